// The Welcome window offscreen over a real launcher state in a temporary home: its keys, its
// footer, and what reaches config.json when it closes (and not before).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "sheets/SplitCreateButton.hpp"
#include "state/StateFixture.hpp"
#include "support/MacWords.hpp"
#include "theme/KeycapSentence.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "tour/OnboardingWindow.hpp"
#include "tour/TourControls.hpp"
#include "tour/TourLadderCard.hpp"
#include "tour/TourMiniLauncher.hpp"

namespace stackyard::test {
namespace {

class OnboardingWindowTest : public StateTest {
protected:
    std::unique_ptr<OnboardingWindow> window;
    std::vector<bool> ended;  // the summon flag of each end

    void open(TourMode mode) {
        if (!state) {
            config.apps = {
                opener("zed"),
                opener("code"),
                opener("vim"),
                {.id = "finder", .title = "Finder", .compactTitle = "Finder", .launch = LaunchKind::reveal()}};
            for (const char* id : {"zed", "code", "vim"})
                fakes.workspace.bundles[std::string("com.example.") + id] = id;
            makeState();
        }
        window = std::make_unique<OnboardingWindow>(*state, mode, [this](bool summon) { ended.push_back(summon); });
        window->setDocumentsFolder(path("Documents"));
        window->show();
        QApplication::processEvents();
    }
    // A key pressed in the window, as the focused widget (or the window) receives it.
    void press(Qt::Key key, bool autoRepeat = false, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window.get();
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
        QApplication::processEvents();
    }
    ConfigStore::ConfigFile saved() const { return ConfigStore(home.dataFolder()).loadConfig(); }
    QString rightButton() const {
        auto* button = window->findChild<QAbstractButton*>("tourRightButton");
        return button ? button->text() : QString();
    }
    QAbstractButton* button(const char* name) const { return window->findChild<QAbstractButton*>(name); }
};

TEST_F(OnboardingWindowTest, ReturnWalksThePagesOnceAPressAndTheLastPageSummons) {
    open(TourMode::firstRun());
    EXPECT_EQ(window->model().currentPage(), TourPage::welcome);
    EXPECT_TRUE(window->lastAnnouncement().isEmpty());  // nothing said as the window opens
    press(Qt::Key_Return);
    EXPECT_EQ(window->model().currentPage(), TourPage::location);
    EXPECT_EQ(window->lastAnnouncement(), "Step 2 of 6. Where should your work live?");
    EXPECT_EQ(rightButton(), "Skip for now");
    press(Qt::Key_Return, true);  // held down: swallowed
    EXPECT_EQ(window->model().currentPage(), TourPage::location);
    press(Qt::Key_Return, false, Qt::ControlModifier);  // Ctrl+Return is not the tour's
    EXPECT_EQ(window->model().currentPage(), TourPage::location);
    press(Qt::Key_Enter, false, Qt::KeypadModifier);  // keypad Enter, like Return
    EXPECT_EQ(window->model().currentPage(), TourPage::returnApp);
    while (!window->model().isLastPage()) press(Qt::Key_Return);
    EXPECT_EQ(rightButton(), "Start using Stackyard");
    EXPECT_FALSE(saved().hasOnboarded);
    press(Qt::Key_Return);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(ended, std::vector<bool>{true});
    EXPECT_TRUE(saved().hasOnboarded);
}

// Every page, and the intro of an updated tour, in Linux words: the tray, the file manager (as
// an older configuration stored it, "Finder"), Ctrl; spoken names included.
TEST_F(OnboardingWindowTest, EveryPageSpeaksLinux) {
    for (const TourMode mode : {TourMode::firstRun(), TourMode::updated(1)}) {
        open(mode);
        for (;;) {
            EXPECT_EQ(macTextsIn(*window), std::vector<std::string>{}) << "step " << window->model().stepNumber();
            if (window->model().isLastPage()) break;
            press(Qt::Key_Return);
        }
        window->close();
    }
}

// Where the desktop refused the summon key, the pages that name it say why, as Settings does,
// instead of showing a key that does nothing; where it works, they show the key.
TEST_F(OnboardingWindowTest, ThePagesThatNameTheSummonKeySayWhenItIsRefused) {
    const auto labelTexts = [&] {
        QStringList texts;
        for (auto* label : window->findChildren<QLabel*>()) texts << label->text();
        return texts;
    };
    const auto note = [&]() -> QString {
        auto* label = window->findChild<QLabel*>("summonKeyNote");
        return label ? label->text() : QString();
    };
    for (const auto availability : {SummonKeyAvailability::registered, SummonKeyAvailability::taken}) {
        open(TourMode::firstRun());
        window->setSummonKeyAvailability([availability] { return availability; });
        const QString key = window->hotkeyText();
        const QString expected = QString::fromStdString(
            summonKeyNote(availability, key.toStdString(), SummonKeyNotePlace::elsewhere).value_or(""));
        // The welcome page's steps.
        EXPECT_EQ(note(), expected);
        EXPECT_EQ(labelTexts().contains("summon"), availability == SummonKeyAvailability::registered);
        // The last page's line about the tray.
        while (window->model().currentPage() != TourPage::newProject) press(Qt::Key_Return);
        EXPECT_EQ(note(), expected);
        EXPECT_EQ(labelTexts().contains(key), availability == SummonKeyAvailability::registered);
        EXPECT_EQ(labelTexts().contains("opens it any time."), availability == SummonKeyAvailability::registered);
        window->close();
    }
}

// Tab goes from control to control that shows it, never to the invisible scroll area around
// the page.
TEST_F(OnboardingWindowTest, TabReachesTheLocationPagesButtonsFirst) {
    open(TourMode::firstRun());
    press(Qt::Key_Return);
    ASSERT_EQ(window->model().currentPage(), TourPage::location);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    std::vector<QWidget*> stops;
    for (QWidget* next = window->nextInFocusChain(); next != window.get() && stops.size() < 20;
         next = next->nextInFocusChain())
        if (next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)) stops.push_back(next);
    ASSERT_GE(stops.size(), 2u);
    std::vector<QString> titles;
    for (QWidget* stop : stops) {
        auto* buttonStop = qobject_cast<QAbstractButton*>(stop);
        EXPECT_TRUE(buttonStop) << "a Tab stop that draws no focus: " << stop->metaObject()->className();
        if (buttonStop) titles.push_back(buttonStop->text());
    }
    EXPECT_EQ(titles, (std::vector<QString>{QString::fromUtf8("Create \u201CStackyard\u201D in Documents"),
                                            QString::fromUtf8("Choose a folder I already have\u2026")}));
}

TEST_F(OnboardingWindowTest, EscapeClosesWithoutSummoningAndStillCommits) {
    for (const TourMode mode : {TourMode::firstRun(), TourMode::updated(1)}) {
        ended.clear();
        open(mode);
        press(Qt::Key_Escape, true);  // a repeat does nothing
        EXPECT_TRUE(window->isVisible());
        press(Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(ended, std::vector<bool>{false});
        EXPECT_TRUE(saved().hasOnboarded);
    }
}

TEST_F(OnboardingWindowTest, ArrowsChooseTheUsualAppWhichIsSavedAtTheCommit) {
    open(TourMode::firstRun());
    while (window->model().currentPage() != TourPage::returnApp) press(Qt::Key_Return);
    const auto& tiles = window->model().tiles();
    ASSERT_GE(tiles.size(), 3u);
    const std::string before = saved().keymap.count("return") ? saved().keymap.at("return") : "";
    // The focus starts on today's application; left stops at the first tile.
    for (int i = 0; i < 6; ++i) press(Qt::Key_Left);
    EXPECT_EQ(window->model().tileIndex(), 0);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    auto* tile = window->findChild<TourAppTile*>("tourTile2");
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->keyboardFocused());
    EXPECT_TRUE(tile->selected());
    // The chosen application's name is semibold, the others' medium.
    for (auto* other : window->findChildren<TourAppTile*>()) {
        if (!other->app()) continue;
        EXPECT_EQ(other->nameFont().weight(), other->selected() ? QFont::DemiBold : QFont::Medium)
            << other->objectName().toStdString();
    }
    const std::string chosen = tiles[2].id;
    ASSERT_TRUE(window->model().returnApp(*state));
    EXPECT_EQ(window->model().returnApp(*state)->id, chosen);
    // The key card follows the run's choice at once: Return's entry names the chosen app.
    auto* card = window->findChild<QWidget*>("keyCard");
    ASSERT_TRUE(card);
    const QString spoken = card->accessibleName();
    EXPECT_TRUE(spoken.contains(QString::fromStdString(LinuxWords::openerTitle(chosen, tiles[2].title))))
        << spoken.toStdString();
    EXPECT_EQ(saved().keymap.count("return") ? saved().keymap.at("return") : "", before);
    // Space on a focused app tile selects it again.
    press(Qt::Key_Space);
    EXPECT_EQ(window->model().returnApp(*state)->id, chosen);
    window->close();
    EXPECT_EQ(ended, std::vector<bool>{false});
    EXPECT_EQ(saved().keymap.at("return"), chosen);
}

TEST_F(OnboardingWindowTest, ClickingATileRemovesTheKeyboardRing) {
    open(TourMode::firstRun());
    while (window->model().currentPage() != TourPage::returnApp) press(Qt::Key_Return);
    press(Qt::Key_Right);
    auto* first = window->findChild<TourAppTile*>("tourTile0");
    ASSERT_TRUE(first);
    QTest::mouseClick(first, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window->model().tileKeyboardActive());
    EXPECT_TRUE(window->findChild<TourAppTile*>("tourTile0")->selected());
}

// "Other app…", reached with the arrows and pressed with Space, asks over the tour window.
TEST_F(OnboardingWindowTest, TheOtherAppChooserIsHostedByTheTourWindow) {
    open(TourMode::firstRun());
    while (window->model().currentPage() != TourPage::returnApp) press(Qt::Key_Return);
    for (std::size_t i = 0; i <= window->model().tiles().size(); ++i) press(Qt::Key_Right);
    press(Qt::Key_Space);
    ASSERT_EQ(fakes.applicationChooser.shown.size(), 1u);
    EXPECT_EQ(fakes.applicationChooser.shown[0].hostWindow, static_cast<QWidget*>(window.get()));
}

TEST_F(OnboardingWindowTest, CreatingStackyardInDocumentsIsSavedOnlyWhenTheWindowCloses) {
    open(TourMode::firstRun());
    press(Qt::Key_Return);
    ASSERT_EQ(window->model().currentPage(), TourPage::location);
    const std::string target = path("Documents/Stackyard");
    fakes.folderChooser.answers.push_back(target);
    auto* create = button("createInDocuments");
    ASSERT_TRUE(create);
    QTest::mouseClick(create, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(fakes.folderChooser.shown.size(), 1u);
    EXPECT_EQ(fakes.folderChooser.shown[0].mode, FolderChooserMode::save);
    EXPECT_EQ(fakes.folderChooser.shown[0].directory, path("Documents"));
    EXPECT_EQ(fakes.folderChooser.shown[0].selectedName, "Stackyard");
    // The dialog belongs to the tour's window, so it cannot open behind it.
    EXPECT_EQ(fakes.folderChooser.shown[0].hostWindow, static_cast<QWidget*>(window.get()));
    EXPECT_TRUE(std::filesystem::is_directory(target));
    ASSERT_TRUE(window->model().createdRoot());
    auto* card = window->findChild<QWidget*>("locationCard");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->accessibleName(), "First location, Stackyard, ~/Documents/Stackyard");
    EXPECT_EQ(rightButton(), "Continue");
    EXPECT_TRUE(saved().roots.empty());

    // "Change…" asks with the open dialog; cancelling keeps the card.
    QTest::mouseClick(button("changeLocation"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(fakes.folderChooser.shown.size(), 2u);
    EXPECT_EQ(fakes.folderChooser.shown[1].mode, FolderChooserMode::open);
    EXPECT_EQ(fakes.folderChooser.shown[1].hostWindow, static_cast<QWidget*>(window.get()));
    EXPECT_TRUE(window->findChild<QWidget*>("locationCard"));

    press(Qt::Key_Escape);
    const auto roots = saved().roots;
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].rootDir, "~/Documents/Stackyard");
    EXPECT_EQ(roots[0].name, "Stackyard");
    EXPECT_EQ(roots[0].colorID, "orange");
}

TEST_F(OnboardingWindowTest, AFolderThatIsNotThereIsNotAdoptedAndTheErrorNamesIt) {
    open(TourMode::firstRun());
    press(Qt::Key_Return);
    // The save answer cannot be made: its parent is a file.
    home.dir().writeFile("blocker", "x");
    fakes.folderChooser.answers.push_back(path("blocker/Stackyard"));
    QTest::mouseClick(button("createInDocuments"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(window->model().createdRoot());
    auto* error = window->findChild<QLabel*>("locationError");
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->text().contains(QString::fromStdString(path("blocker/Stackyard"))) ||
                error->text().contains("blocker/Stackyard"));
    window->close();
    EXPECT_TRUE(saved().roots.empty());
}

// A location or an application whose stored name is thousands of marks on one letter, or holds
// a right-to-left override, shows as its display text on every page that names it: bounded
// before any layout, and never reordering what is around it.
TEST_F(OnboardingWindowTest, StoredNamesShowAsTheirDisplayText) {
    std::string marks = "x";
    for (int i = 0; i < 10000; ++i) marks += "\u0301";
    for (const std::string& name : {marks, std::string("exe\u202Etxt.sh")}) {
        SCOPED_TRACE(name.substr(0, 12));
        window.reset();
        config.apps = {{.id = "odd",
                        .title = name,
                        .compactTitle = name,
                        .launch = LaunchKind::app(),
                        .bundleID = "com.example.odd"}};
        config.keymap = {{"return", "odd"}};
        fakes.workspace.bundles["com.example.odd"] = "odd";
        makeState();
        open(TourMode::firstRun());
        const QString raw = QString::fromStdString(name), shown = QString::fromStdString(displayText(name));
        // No text of the page holds the raw name; some label shows it as display text.
        const auto expectShownOnly = [&](const char* page) {
            bool seen = false;
            for (auto* widget : window->findChildren<QWidget*>()) {
                EXPECT_FALSE(widget->accessibleName().contains(raw)) << page;
                if (auto* label = qobject_cast<QLabel*>(widget)) {
                    EXPECT_FALSE(label->text().contains(raw)) << page;
                    seen |= label->text() == shown;
                }
            }
            EXPECT_TRUE(seen) << page;
        };

        press(Qt::Key_Return);
        ASSERT_EQ(window->model().currentPage(), TourPage::location);
        window->model().adoptLocation(folder("Work"), name, *state);
        QApplication::processEvents();
        auto* card = window->findChild<QWidget*>("locationCard");
        ASSERT_TRUE(card);
        EXPECT_EQ(card->accessibleName(), "First location, " + shown + ", ~/Work");
        expectShownOnly("location");

        press(Qt::Key_Return);
        ASSERT_EQ(window->model().currentPage(), TourPage::returnApp);
        bool tileShown = false;
        for (auto* tile : window->findChildren<TourAppTile*>())
            tileShown |= tile->app() && tile->app()->id == "odd" && tile->accessibleName() == shown;
        EXPECT_TRUE(tileShown);
        expectShownOnly("returnApp");

        while (window->model().currentPage() != TourPage::newProject) press(Qt::Key_Return);
        auto* demo = window->findChild<QWidget*>("newProjectDemo");
        ASSERT_TRUE(demo);
        EXPECT_TRUE(demo->accessibleName().contains(" in " + shown + ", Git repo on, and Create and open in " + shown))
            << demo->accessibleName().toStdString();
        EXPECT_FALSE(demo->accessibleName().contains(raw));
    }
}

TEST_F(OnboardingWindowTest, OpenKeysPageLightsTheModifiersHeld) {
    open(TourMode::firstRun());
    while (window->model().currentPage() != TourPage::openKeys) press(Qt::Key_Return);
    QApplication::processEvents();
    // As the display reports them: the modifiers before the key changed them.
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.get(), &shiftDown);
    QApplication::processEvents();
    EXPECT_EQ(window->model().held(), KeyCombo::shift());
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.get(), &shiftUp);
    QApplication::processEvents();
    EXPECT_EQ(window->model().held(), KeyCombo::none());
}

TEST_F(OnboardingWindowTest, DemonstrationsUseTheRealControlsAndIgnoreClicks) {
    config.keymap["return"] = "code";
    open(TourMode::firstRun());
    const auto goTo = [&](TourPage page) {
        while (window->model().currentPage() != page) press(Qt::Key_Return);
        QApplication::processEvents();
    };
    goTo(TourPage::search);
    auto* search = window->findChild<TourMiniLauncher*>("searchDemo");
    ASSERT_TRUE(search);
    ASSERT_EQ(search->rows().size(), 3u);
    // No location yet: the sample names the one the tour would make.
    const auto& create = std::get<ListItem>(search->rows()[2].content);
    EXPECT_EQ(std::get<ListItem::Create>(create.value).subtitle, "New project in Stackyard");

    goTo(TourPage::openKeys);
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.get(), &shiftDown);
    QApplication::processEvents();
    auto* ladder = window->findChild<TourLadderCard*>("ladderCard");
    ASSERT_TRUE(ladder);
    for (const auto& row : ladder->rows())
        EXPECT_EQ(row.prominent, row.combo == KeyCombo::shift() && row.app) << row.id;
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(window->focusWidget() ? window->focusWidget() : window.get(), &shiftUp);

    goTo(TourPage::newProject);
    auto* demo = window->findChild<QWidget*>("newProjectDemo");
    ASSERT_TRUE(demo);
    auto* button = demo->findChild<SplitCreateButton*>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->look().app->id, "code");
    EXPECT_TRUE(button->shownTitle().contains("code"));
    // One picture for assistive technology: the sheet's controls inside are not elements.
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(demo);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->childCount(), 0);
    EXPECT_TRUE(picture->text(QAccessible::Name).startsWith("Example: New Project named Q4 planning"));
    const auto page = window->model().currentPage();
    for (QWidget* part : demo->findChildren<QWidget*>()) {
        EXPECT_TRUE(part->testAttribute(Qt::WA_TransparentForMouseEvents));
        EXPECT_EQ(part->focusPolicy(), Qt::NoFocus);
    }
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, demo->mapTo(window.get(), button->geometry().center()));
    QApplication::processEvents();
    EXPECT_EQ(window->model().currentPage(), page);
    EXPECT_FALSE(std::filesystem::exists(path("Documents/Stackyard/q4_planning")));
}

std::string opening(const QString& text) { return text.left(40).toStdString(); }

bool pastTheSides(const QWidget* text, const QWidget& page) {
    const int left = text->mapTo(&page, QPoint(0, 0)).x();
    return left < 0 || left + text->width() > page.width();
}

// A label cut at its end (one line) or at its last lines (wrapped).
std::optional<std::string> cutLabel(const QLabel* label) {
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            return "its last lines cut: " + opening(label->text());
        return std::nullopt;
    }
    QTextDocument shown;
    shown.setDefaultFont(label->font());
    shown.setDocumentMargin(0);
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
        shown.setHtml(label->text());
    else
        shown.setPlainText(label->text());
    if (std::ceil(shown.idealWidth()) > label->contentsRect().width() - 2 * label->margin() + 1)
        return "cut at its end: " + opening(label->text());
    return std::nullopt;
}

// A line of a wrapped sentence that holds marks alone ("?" below the line it ends).
bool hasALineOfMarksAlone(const QTextDocument& document) {
    const auto wordless = [](const QString& words) {
        return !words.trimmed().isEmpty() && std::none_of(words.begin(), words.end(), [](QChar c) {
            return c.isLetterOrNumber() || c == QChar::ObjectReplacementCharacter;
        });
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            if (wordless(block.text().mid(line.textStart(), line.textLength()))) return true;
        }
    return false;
}

// The faults of the texts as the window shows them on `page`: cut at their end or their last
// lines, reaching past the page's sides, or a line of a sentence with marks alone.
std::vector<std::string> textFaults(const QWidget& window, const QWidget& page) {
    std::vector<std::string> faults;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        if (const auto cut = cutLabel(label)) faults.push_back(*cut);
        if (pastTheSides(label, page)) faults.push_back("past the page's side: " + opening(label->text()));
    }
    for (const KeycapSentence* sentence : window.findChildren<KeycapSentence*>()) {
        if (!sentence->isVisible()) continue;
        const std::string name = opening(sentence->accessibleName());
        const auto document = sentence->document(sentence->width());
        if (sentence->heightForWidth(sentence->width()) > sentence->height())
            faults.push_back("its last lines cut: " + name);
        if (document->idealWidth() > sentence->width() + 1) faults.push_back("cut at its end: " + name);
        if (pastTheSides(sentence, page)) faults.push_back("past the page's side: " + name);
        if (hasALineOfMarksAlone(*document)) faults.push_back("a line of marks alone: " + name);
    }
    return faults;
}

// Every page of a first run, a replay and an updated tour (its intro too), and the pages that
// say the summon key was refused, at the usual and the largest UI scale: every text is shown
// whole in the 560-point window (a long page scrolls, it is never cut).
TEST_F(OnboardingWindowTest, EveryPageShowsItsTextsWholeAtEveryScale) {
    struct TourRun {
        TourMode mode;
        SummonKeyAvailability summonKey;
        const char* name;
    };
    const std::vector<TourRun> runs{
        {TourMode::firstRun(), SummonKeyAvailability::registered, "first run"},
        {TourMode::replay(), SummonKeyAvailability::registered, "replay"},
        {TourMode::updated(1), SummonKeyAvailability::registered, "updated"},
        {TourMode::firstRun(), SummonKeyAvailability::taken, "first run, summon key taken"},
    };
    for (const double scale : {defaultUIScale, largestUIScale}) {
        setCurrentUIScale(scale);
        for (const TourRun& run : runs) {
            open(run.mode);
            window->setSummonKeyAvailability([summonKey = run.summonKey] { return summonKey; });
            for (;;) {
                QApplication::processEvents();
                auto* scroll = window->findChild<QScrollArea*>();
                ASSERT_TRUE(scroll && scroll->widget());
                EXPECT_EQ(textFaults(*window, *scroll->viewport()), std::vector<std::string>{})
                    << run.name << ", step " << window->model().stepNumber() << " at " << scale;
                if (window->model().isLastPage()) break;
                press(Qt::Key_Return);
            }
            window->close();
        }
    }
    setCurrentUIScale(defaultUIScale);
}

TEST_F(OnboardingWindowTest, AtTheLargestScaleTheFooterButtonsLeaveTheDotsUncovered) {
    setCurrentUIScale(largestUIScale);
    open(TourMode::firstRun());
    while (!window->model().isLastPage()) press(Qt::Key_Return);
    QApplication::processEvents();
    auto* dots = window->findChild<QWidget*>("pageDots");
    auto* right = button("tourRightButton");
    auto* left = button("tourLeftButton");
    ASSERT_TRUE(dots && right && left);
    EXPECT_EQ(right->text(), "Start using Stackyard");
    EXPECT_LE(dots->geometry().right(), right->geometry().left());
    EXPECT_GE(dots->geometry().left(), left->geometry().right());
    setCurrentUIScale(defaultUIScale);
}

}  // namespace
}  // namespace stackyard::test
