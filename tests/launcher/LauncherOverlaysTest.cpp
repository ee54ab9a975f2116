// The launcher's overlays offscreen in the real root view, over a real state on a temporary
// data folder with fake platform services: the command palette, the icon picker over the
// launcher, and the details, classify and rename sheets.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include "StateFixture.hpp"
#include "core/Paths.hpp"
#include "core/ProjectScanner.hpp"
#include "core/UIScale.hpp"
#include "launcher/CommandPaletteView.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/LauncherOverlayHost.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/OpenRowView.hpp"
#include "launcher/ProjectDetailsSheetView.hpp"
#include "platform/FakeMotionPreference.hpp"
#include "sheets/ClassifyFolderSheetView.hpp"
#include "sheets/IconPickerView.hpp"
#include "sheets/OverlayCardLayer.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/RenameSheetView.hpp"
#include "support/LauncherViewFixture.hpp"
#include "support/MacWords.hpp"
#include "support/PipeWatch.hpp"
#include "support/ShownText.hpp"
#include "theme/FolderChip.hpp"
#include "theme/IconChip.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/PrimaryCapsuleButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/SheetHost.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

class LauncherOverlaysTest : public LauncherViewTest {
protected:
    void SetUp() override {
        folder("Code/site");
        folder("Code/other");
        folder("Code/repo/.git");
        config.roots = {location("code", "Code", "~/Code")};
        config.apps = {opener("zed", "Zed"), opener("vim", "Vim"), opener("nano", "Nano")};
        for (const auto& app : config.apps) fakes.workspace.bundles[*app.bundleID] = "/apps/" + app.id + ".desktop";
        config.keymap = {{"return", "zed"}, {"cmd+return", "vim"}};
        recents.recents = {RecentEntry{.path = "~/Code/site",
                                       .rootID = "code",
                                       .projectName = "site",
                                       .lastOpenedAt = at("2024-05-01T10:00:00Z"),
                                       .interactionCount = 2}};
        favourite(path("Code/site"), "star");
        showView(720, 520);
    }
    void openPalette(const std::string& relative) {
        state->setSelectionID(path(relative));
        state->setPaletteIndex(0);
        state->setOverlay(Overlay{Overlay::CommandPalette{}});
        settle();
    }
    CommandPaletteView* palette() const { return view->overlayHost()->palette(); }
    QWidget* paletteRow(const std::string& idPrefix) const {
        for (int i = 0; palette() && i < palette()->rowCount(); ++i)
            if (palette()->row(i)->objectName().startsWith(QString::fromStdString(idPrefix))) return palette()->row(i);
        return nullptr;
    }
    QWidget* sheet() const { return view->sheetHost()->topmostSheet(); }
    template <typename T>
    T* sheetAs() const {
        return dynamic_cast<T*>(sheet());
    }
    static QString labelText(QWidget* root, const char* name) {
        auto* label = root->findChild<QLabel*>(name);
        return label ? label->text() : QString();
    }
    std::string feedbackText() const {
        const auto& feedback = state->feedback();
        if (!feedback) return "";
        return (feedback->kind == Feedback::Kind::error ? "error:" : "ok:") + feedback->message;
    }
};

}  // namespace

TEST_F(LauncherOverlaysTest, ThePaletteListsTheProjectsActionsAndItsHighlightFollowsTheIndex) {
    state->setPaletteIndex(4);
    openPalette("Code/site");
    ASSERT_TRUE(palette());
    EXPECT_TRUE(view->overlayHost()->paletteLayer()->isVisible());
    // Showing the card starts at the first row.
    EXPECT_EQ(state->paletteIndex(), 0);
    EXPECT_EQ(palette()->highlightedRow(), 0);
    // Zed and Vim by their keys, then Nano, which no key opens; then the project's own rows.
    ASSERT_EQ(palette()->rowCount(), 3 + 8);
    EXPECT_TRUE(palette()->row(0)->objectName().startsWith("open-"));
    EXPECT_TRUE(palette()->row(2)->objectName().startsWith("openwith-"));
    EXPECT_EQ(palette()->row(10)->objectName(), "trash");

    // The list is at most 320 high: the last row is scrolled to the middle when highlighted.
    const QScrollArea* list = palette()->list();
    EXPECT_LE(list->height(), CommandPaletteView::maximumListHeight);
    state->setPaletteIndex(10);
    settle();
    EXPECT_EQ(palette()->highlightedRow(), 10);
    const QRect last(palette()->row(10)->mapTo(list->viewport(), QPoint(0, 0)), palette()->row(10)->size());
    EXPECT_TRUE(list->viewport()->rect().contains(last));
    EXPECT_GT(list->verticalScrollBar()->value(), 0);

    // Shown again, it starts over.
    state->setOverlay(std::nullopt);
    settle();
    EXPECT_FALSE(palette());
    openPalette("Code/site");
    EXPECT_EQ(state->paletteIndex(), 0);
    EXPECT_EQ(list == palette()->list(), false);  // a new card
}

TEST_F(LauncherOverlaysTest, AGitRepositoryHasNoGitRowAndWithoutASelectionNothingShows) {
    openPalette("Code/repo");
    ASSERT_TRUE(palette());
    EXPECT_EQ(paletteRow("git"), nullptr);
    EXPECT_EQ(palette()->row(palette()->rowCount() - 1)->objectName(), "trash");
    // Nothing selected (no project matches): the card goes, whatever the overlay says.
    state->setQuery("zzzzzz");
    settle();
    ASSERT_FALSE(state->selectedProject());
    EXPECT_FALSE(palette());
    // The layer fades out, then goes, and takes no clicks meanwhile.
    OverlayCardLayer* layer = view->overlayHost()->paletteLayer();
    EXPECT_TRUE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(settleUntil([&] { return !layer->isVisible(); }, "!layer->isVisible()"));
    EXPECT_FALSE(layer->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(LauncherOverlaysTest, AClickRunsItsRowWhereverTheHighlightIs) {
    openPalette("Code/site");
    state->setPaletteIndex(1);
    settle();
    QWidget* copy = paletteRow("copy");
    ASSERT_TRUE(copy);
    QTest::mouseClick(copy, Qt::LeftButton, {}, QPoint(copy->width() - 4, copy->height() / 2));
    EXPECT_EQ(fakes.clipboard.text, "~/Code/site");
    EXPECT_EQ(feedbackText(), "ok:Path copied");
    EXPECT_EQ(state->overlay(), std::nullopt);
    EXPECT_EQ(state->paletteIndex(), 1);
    settle();
    EXPECT_FALSE(palette());
}

TEST_F(LauncherOverlaysTest, ABackdropClickClosesThePaletteAndThePicker) {
    openPalette("Code/site");
    OverlayCardLayer* layer = view->overlayHost()->paletteLayer();
    QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(state->overlay(), std::nullopt);

    state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::root("code")}});
    settle();
    ASSERT_TRUE(view->overlayHost()->iconPicker());
    // A click on the card itself keeps it.
    QWidget* card = view->overlayHost()->pickerLayer()->card();
    QTest::mouseClick(view->overlayHost()->pickerLayer(), Qt::LeftButton, {}, card->geometry().center());
    EXPECT_TRUE(state->overlay());
    QTest::mouseClick(view->overlayHost()->pickerLayer(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(state->overlay(), std::nullopt);
    settle();
    EXPECT_FALSE(view->overlayHost()->iconPicker());
}

TEST_F(LauncherOverlaysTest, TheLayersFadeUnlessTheDesktopAsksForLessMotion) {
    FakeMotionPreference motion(false);
    view->setMotionPreference(&motion);
    OverlayCardLayer* palette = view->overlayHost()->paletteLayer();
    OverlayCardLayer* picker = view->overlayHost()->pickerLayer();
    const auto fading = [](QWidget* layer) {
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(layer->graphicsEffect());
        return effect && effect->opacity() < 1;
    };

    openPalette("Code/site");
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(fading(palette));
    EXPECT_TRUE(settleUntil([&] { return !palette->graphicsEffect(); }, "!palette->graphicsEffect()"));
    state->setOverlay(std::nullopt);
    settle();
    EXPECT_TRUE(palette->isVisible());  // still fading out
    EXPECT_TRUE(settleUntil([&] { return !palette->isVisible(); }, "!palette->isVisible()"));

    // Less motion: each layer is there at once and gone at once, the palette and the picker.
    motion.setReduced(true);
    for (OverlayCardLayer* layer : {palette, picker}) {
        if (layer == palette)
            openPalette("Code/site");
        else
            state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::root("code")}});
        settle();
        EXPECT_TRUE(layer->isVisible()) << layer->objectName().toStdString();
        EXPECT_FALSE(layer->graphicsEffect()) << layer->objectName().toStdString();
        state->setOverlay(std::nullopt);
        settle();
        EXPECT_FALSE(layer->isVisible()) << layer->objectName().toStdString();
        EXPECT_FALSE(layer->card());
    }
}

TEST_F(LauncherOverlaysTest, TheOpenPickerTakesAChangedTheme) {
    const Tokens light = makeTokens(ThemePreference::light, false);
    const Tokens dark = makeTokens(ThemePreference::dark, true);
    ThemeEnvironment* environment = ThemeEnvironment::install(view.get(), light);
    state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::root("code")}});
    settle();
    IconPickerView* picker = view->overlayHost()->iconPicker();
    ASSERT_TRUE(picker);
    // A point of the card's own background (inside its padding) and its title's ink.
    const QPoint padding(picker->width() / 2, 6);
    auto* title = picker->findChild<QLabel*>();
    ASSERT_TRUE(title);
    EXPECT_EQ(picker->grab().toImage().pixelColor(padding * picker->devicePixelRatioF()), toQColor(light.base()));

    environment->setTokens(dark);
    const auto cardColour = [&] { return picker->grab().toImage().pixelColor(padding * picker->devicePixelRatioF()); };
    EXPECT_TRUE(
        settleUntil([&] { return cardColour() == toQColor(dark.base()); }, "the card painted in the dark theme"))
        << cardColour().name().toStdString();
    EXPECT_EQ(view->overlayHost()->iconPicker(), picker);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), toQColor(dark.text()));
}

TEST_F(LauncherOverlaysTest, OtherApplicationInTheFlyoutOpensWithTheChoosersApplication) {
    fakes.applicationChooser.answer = "/apps/chosen.desktop";
    state->setOverlay(Overlay{Overlay::ContextMenu{MenuTarget::project(project(path("Code/site"))), {20, 20}}});
    settle();
    auto row = [&](const std::string& id) -> MenuRowView* {
        for (auto* r : view->findChildren<MenuRowView*>())
            if (r->entry().id == id && r->isVisible()) return r;
        return nullptr;
    };
    ASSERT_TRUE(row("openwith"));
    QTest::mouseClick(row("openwith"), Qt::LeftButton);
    ASSERT_TRUE(row("ow-other"));
    QTest::mouseClick(row("ow-other"), Qt::LeftButton);
    fakes.scheduler.runDue();
    ASSERT_EQ(fakes.workspace.launches.size(), 1u);
    EXPECT_EQ(fakes.workspace.launches[0].application, "/apps/chosen.desktop");
    EXPECT_EQ(fakes.workspace.launches[0].items, std::vector<std::string>{path("Code/site")});
}

TEST_F(LauncherOverlaysTest, RenamingFromThePaletteMovesTheFolderWithItsRecentsAndIcon) {
    openPalette("Code/site");
    QTest::mouseClick(paletteRow("rename"), Qt::LeftButton);
    settle();
    auto* rename = sheetAs<RenameSheetView>();
    ASSERT_TRUE(rename);
    EXPECT_FALSE(palette());
    EXPECT_EQ(rename->nameField()->text(), "site");

    // A taken name is refused: the sheet stays with the typed text.
    rename->nameField()->setText("other");
    QTest::keyClick(rename->nameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(feedbackText(), "error:other already exists");
    ASSERT_EQ(sheetAs<RenameSheetView>(), rename);
    EXPECT_EQ(rename->nameField()->text(), "other");
    EXPECT_TRUE(ProjectScanner::exists(path("Code/site")));

    rename->nameField()->setText("site-renamed");
    QTest::keyClick(rename->nameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(feedbackText(), "ok:Renamed");
    EXPECT_EQ(state->overlay(), std::nullopt);
    EXPECT_FALSE(sheetAs<RenameSheetView>());
    EXPECT_FALSE(ProjectScanner::exists(path("Code/site")));
    EXPECT_TRUE(ProjectScanner::exists(path("Code/site-renamed")));
    const auto stored = storedRecents();
    ASSERT_EQ(stored.recents.size(), 1u);
    EXPECT_EQ(stored.recents[0].path, "~/Code/site-renamed");
    EXPECT_EQ(stored.overrides.count(path("Code/site")), 0u);
    ASSERT_EQ(stored.overrides.count(path("Code/site-renamed")), 1u);
    EXPECT_EQ(stored.overrides.at(path("Code/site-renamed")).icon, "star");
}

// Rename's capsule, not the room kept for its shadow, stands level with Cancel's.
TEST_F(LauncherOverlaysTest, RenamesCapsuleLinesUpWithCancel) {
    for (const double scale : {1.0, largestUIScale}) {
        setCurrentUIScale(scale);
        state->setOverlay(Overlay{Overlay::Rename{project(path("Code/site"))}});
        settle();
        auto* rename = sheetAs<RenameSheetView>();
        ASSERT_TRUE(rename);
        const QRectF cancel(rename->cancelButton()->mapTo(rename, QPoint(0, 0)), rename->cancelButton()->size());
        const QRectF capsule =
            rename->renameButton()->capsuleRect().translated(rename->renameButton()->mapTo(rename, QPoint(0, 0)));
        EXPECT_NEAR(capsule.center().y(), cancel.center().y(), 0.5) << scale;
        EXPECT_NEAR(capsule.height(), cancel.height(), 1) << scale;
        // The capsule ends where the sheet's content does.
        EXPECT_NEAR(capsule.right(), rename->width() - 20, 1) << scale;
        state->setOverlay(std::nullopt);
        settle();
    }
    setCurrentUIScale(defaultUIScale);
}

TEST_F(LauncherOverlaysTest, RenameWithTheUnchangedNameClosesWithoutAToastAndEscapeCancels) {
    state->setOverlay(Overlay{Overlay::Rename{project(path("Code/site"))}});
    settle();
    auto* rename = sheetAs<RenameSheetView>();
    ASSERT_TRUE(rename);
    QTest::keyClick(rename->nameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(state->overlay(), std::nullopt);
    EXPECT_EQ(feedbackText(), "");
    EXPECT_TRUE(ProjectScanner::exists(path("Code/site")));

    state->setOverlay(Overlay{Overlay::Rename{project(path("Code/site"))}});
    settle();
    ASSERT_TRUE(sheetAs<RenameSheetView>());
    // Escape is Cancel's shortcut, which clicks it a moment later.
    QTest::keyClick(sheetAs<RenameSheetView>()->nameField(), Qt::Key_Escape);
    EXPECT_TRUE(settleUntil([&] { return !state->overlay(); }, "!state->overlay()"));
}

TEST_F(LauncherOverlaysTest, ClassifysReturnAddsTheFolderToTheConfiguration) {
    const std::string loose = folder("Loose/notes");
    state->setOverlay(Overlay{Overlay::ClassifyFolder{FolderCandidate{.path = "~/Loose/notes"}}});
    settle();
    auto* classify = sheetAs<ClassifyFolderSheetView>();
    ASSERT_TRUE(classify);
    QTest::keyClick(classify, Qt::Key_Return);
    settle();
    const auto stored = storedConfig();
    ASSERT_EQ(stored.individualFolders.size(), 1u);
    EXPECT_EQ(expandingTilde(stored.individualFolders[0].path), loose);
    EXPECT_EQ(stored.roots.size(), 1u);  // never a location
    EXPECT_EQ(state->overlay(), std::nullopt);
    EXPECT_EQ(feedbackText(), "ok:Folder added");

    // "Use as a location" hands the same folder to the Add Location sheet.
    folder("Loose/more");
    state->setOverlay(Overlay{Overlay::ClassifyFolder{FolderCandidate{.path = "~/Loose/more"}}});
    settle();
    ASSERT_TRUE(sheetAs<ClassifyFolderSheetView>());
    QTest::mouseClick(sheet()->findChild<QWidget*>("Use as a location"), Qt::LeftButton);
    ASSERT_TRUE(state->overlay());
    ASSERT_TRUE(state->overlay()->as<Overlay::AddRootFromFolder>());
    EXPECT_EQ(state->overlay()->as<Overlay::AddRootFromFolder>()->candidate.path, "~/Loose/more");
}

// What the sheets, menus and notices say, spoken names and tooltips included, is in Linux words,
// also with the file manager as an older configuration stored it ("Finder").
TEST_F(LauncherOverlaysTest, TheSheetsMenusAndNoticesSpeakLinux) {
    state->editConfig([](ConfigStore::ConfigFile& c) {
        c.apps.push_back({.id = "finder", .title = "Finder", .compactTitle = "Finder", .launch = LaunchKind::reveal()});
        c.keymap = {{"return", "finder"}, {"cmd+return", "zed"}};
    });
    const ProjectFolder site = project(path("Code/site"));
    state->setSelectionID(path("Code/site"));
    const std::vector<Overlay> overlays{
        Overlay{Overlay::ClassifyFolder{FolderCandidate{.path = "~/Code/other"}}},
        Overlay{Overlay::NewProject{.rootID = "code"}},
        Overlay{Overlay::EditRoot{.rootID = "code"}},
        Overlay{Overlay::Rename{site}},
        Overlay{Overlay::IconPicker{IconTarget::project(site)}},
        Overlay{Overlay::ProjectDetails{site}},
        Overlay{Overlay::ContextMenu{MenuTarget::project(site), {20, 20}}},
        Overlay{Overlay::CommandPalette{}},
    };
    for (const Overlay& overlay : overlays) {
        state->setOverlay(overlay);
        settle();
        EXPECT_EQ(macTextsIn(*view), std::vector<std::string>{}) << overlay.id();
    }
    state->setOverlay(std::nullopt);
    // A location that cannot be read.
    state->editConfig([](auto& c) { c.roots.push_back(location("gone", "Gone", "~/Missing")); });
    state->setScope(Scope::root("gone"));
    settle();
    EXPECT_EQ(macTextsIn(*view), std::vector<std::string>{});
}

TEST_F(LauncherOverlaysTest, TheDetailsShowTheProjectsTextsAndCopyKeepsTheSheet) {
    state->setOverlay(Overlay{Overlay::ProjectDetails{project(path("Code/site"))}});
    settle();
    auto* details = sheetAs<ProjectDetailsSheetView>();
    ASSERT_TRUE(details);
    EXPECT_EQ(labelText(details, "location"), "Code");
    EXPECT_EQ(labelText(details, "openCount"), "2 opens");
    EXPECT_FALSE(labelText(details, "lastOpened").isEmpty());
    auto* pathText = details->findChild<QTextEdit*>("path");
    ASSERT_TRUE(pathText);
    EXPECT_EQ(pathText->toPlainText(), "~/Code/site");
    EXPECT_EQ(pathText->accessibleName(), "Folder path, ~/Code/site");
    // One row per opening target, the launcher's own open rows, each with its key: Zed, Vim,
    // then "Other application…".
    QStringList rows;
    for (auto* row : details->findChildren<OpenRowView*>()) {
        rows << row->accessibleName();
        EXPECT_FALSE(row->isCursor());
    }
    EXPECT_EQ(rows, (QStringList{"Open in Zed", "vim app", QString::fromUtf8("Other application…")}));

    // A project never opened has no activity lines.
    state->setOverlay(Overlay{Overlay::ProjectDetails{project(path("Code/other"))}});
    settle();
    details = sheetAs<ProjectDetailsSheetView>();
    ASSERT_TRUE(details);
    EXPECT_FALSE(details->findChild<QLabel*>("openCount"));
    EXPECT_FALSE(details->findChild<QLabel*>("lastOpened"));

    QWidget* copy = nullptr;
    for (auto* button : details->findChildren<QAbstractButton*>())
        if (button->text() == "Copy path") copy = button;
    ASSERT_TRUE(copy);
    QTest::mouseClick(copy, Qt::LeftButton, {}, copy->rect().center());
    EXPECT_EQ(fakes.clipboard.text, "~/Code/other");
    EXPECT_EQ(feedbackText(), "ok:Path copied");
    settle();
    EXPECT_EQ(sheetAs<ProjectDetailsSheetView>(), details);
    QTest::keyClick(details, Qt::Key_Escape);
    EXPECT_TRUE(settleUntil([&] { return !state->overlay(); }, "!state->overlay()"));
    settle();
    EXPECT_FALSE(sheet());
}

TEST_F(LauncherOverlaysTest, SetIconFromTheDetailsReplacesTheSheetByThePicker) {
    state->setOverlay(Overlay{Overlay::ProjectDetails{project(path("Code/site"))}});
    settle();
    ASSERT_TRUE(sheetAs<ProjectDetailsSheetView>());
    QAbstractButton* setIcon = nullptr;
    for (auto* button : sheet()->findChildren<QAbstractButton*>())
        if (button->text().startsWith("Set icon")) setIcon = button;
    ASSERT_TRUE(setIcon);
    QTest::mouseClick(setIcon, Qt::LeftButton, {}, setIcon->rect().center());
    settle();
    EXPECT_FALSE(sheet());
    ASSERT_TRUE(view->overlayHost()->iconPicker());
    // The project's own icon and colour: the star it has, in its location's colour.
    EXPECT_EQ(view->overlayHost()->iconPicker()->model().selection().icon, "star");
    EXPECT_EQ(view->overlayHost()->iconPicker()->model().selection().color, "blue");
}

// A project's picker previews its folder and keeps "About Favorites" closed until asked; a
// location's previews an icon and has no such row. The card is as tall as what it shows.
TEST_F(LauncherOverlaysTest, AProjectsPickerPreviewsItsFolderAndDisclosesFavoritesOnRequest) {
    state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::project(project(path("Code/site")))}});
    settle();
    IconPickerView* picker = view->overlayHost()->iconPicker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(qobject_cast<FolderChip*>(picker->preview()));
    ASSERT_TRUE(picker->favoritesToggle() && picker->favoritesNote());
    EXPECT_EQ(picker->favoritesToggle()->text(), "About Favorites");
    EXPECT_FALSE(picker->favoritesNote()->isVisible());
    QWidget* grid = picker->findChild<QWidget*>("gridPlace");
    const int closedHeight = picker->height();

    QTest::mouseClick(picker->favoritesToggle(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(picker->favoritesNote()->isVisible());
    EXPECT_GT(picker->height(), closedHeight);
    // The grid keeps its height under the note where the card has the room; this view is lower
    // than the panel, and what the card lacks is taken from the grid alone.
    const int lacking = picker->sizeHint().height() - picker->height();
    EXPECT_GE(lacking, 0);
    EXPECT_EQ(grid->height(), int(230 * currentUIScale()) - lacking);
    EXPECT_GE(picker->favoritesNote()->height(),
              picker->favoritesNote()->heightForWidth(picker->favoritesNote()->width()));
    // Picking keeps the folder preview, in the picked colour.
    picker->model().pickColor("teal");
    settle();
    EXPECT_TRUE(qobject_cast<FolderChip*>(view->overlayHost()->iconPicker()->preview()));
    QTest::mouseClick(picker->favoritesToggle(), Qt::LeftButton);
    EXPECT_FALSE(picker->favoritesNote()->isVisible());

    state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::root("code")}});
    settle();
    picker = view->overlayHost()->iconPicker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(qobject_cast<IconChip*>(picker->preview()));
    EXPECT_FALSE(picker->favoritesToggle());
}

// A name too long for the card's title takes two lines and ends in "…", the whole name its
// tooltip; a short one takes one.
TEST_F(LauncherOverlaysTest, ThePickersTitleTakesAtMostTwoLines) {
    const std::string longName =
        "quarterly planning for the northwind account with every appendix and each draft attached";
    folder("Code/" + longName);
    for (const std::string& name : {longName, std::string("site")}) {
        state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::project(project(path("Code/" + name)))}});
        settle();
        IconPickerView* picker = view->overlayHost()->iconPicker();
        ASSERT_TRUE(picker);
        auto* title = picker->findChild<QLabel*>("pickerTitle");
        ASSERT_TRUE(title);
        const QStringList lines = title->text().split('\n');
        if (name == longName) {
            EXPECT_EQ(lines.size(), 2) << title->text().toStdString();
            EXPECT_TRUE(lines.back().endsWith(QString::fromUtf8("\u2026")));
            EXPECT_EQ(shownCharacters(title->toolTip(), Qt::AutoText).toStdString(), name);
        } else {
            EXPECT_EQ(title->text(), "site");
            EXPECT_TRUE(title->toolTip().isEmpty());
        }
        EXPECT_GE(title->height(), title->heightForWidth(title->width()));
    }
}

// The selected swatch's ring, 3 outside its circle and 2 wide, lies whole inside what the
// swatch draws on; the circles are 6 apart and start where the card's other rows do.
TEST_F(LauncherOverlaysTest, TheSelectedSwatchsRingIsDrawnWhole) {
    state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::root("code")}});
    settle();
    IconPickerView* picker = view->overlayHost()->iconPicker();
    ASSERT_TRUE(picker);
    std::vector<QWidget*> swatches;
    for (auto* button : picker->findChildren<QAbstractButton*>())
        if (button->accessibleName().endsWith(" color")) swatches.push_back(button);
    ASSERT_EQ(swatches.size(), 10u);
    const double diameter = 22 * currentUIScale();
    QPushButton* clear = nullptr;
    for (auto* button : picker->findChildren<QPushButton*>())
        if (button->text().startsWith("Clear icon")) clear = button;
    ASSERT_TRUE(clear);
    const auto circleOf = [&](QWidget* swatch) {
        const QRectF rect(swatch->mapTo(picker, QPoint(0, 0)), swatch->size());
        return QRectF(rect.center() - QPointF(diameter / 2, diameter / 2), QSizeF(diameter, diameter));
    };
    for (QWidget* swatch : swatches) {
        const QRectF rect(swatch->mapTo(picker, QPoint(0, 0)), swatch->size());
        EXPECT_TRUE(rect.contains(circleOf(swatch).adjusted(-4, -4, 4, 4))) << swatch->accessibleName().toStdString();
    }
    EXPECT_NEAR(circleOf(swatches[0]).left(), clear->mapTo(picker, QPoint(0, 0)).x(), 1);
    for (std::size_t i = 1; i < swatches.size(); ++i)
        EXPECT_NEAR(circleOf(swatches[i]).left() - circleOf(swatches[i - 1]).right(), 6, 1);
}

TEST_F(LauncherOverlaysTest, ThePickerWritesEachPickAtOnceAndClearGivesALocationItsDefaults) {
    state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::project(project(path("Code/other")))}});
    settle();
    IconPickerView* picker = view->overlayHost()->iconPicker();
    ASSERT_TRUE(picker);
    // A project without a colour of its own opens in its location's.
    EXPECT_EQ(picker->model().selection().color, "blue");
    picker->model().pickIcon("bolt");
    settle();
    EXPECT_EQ(view->overlayHost()->iconPicker(), picker);  // the card stays
    auto stored = storedRecents();
    ASSERT_EQ(stored.overrides.count(path("Code/other")), 1u);
    EXPECT_EQ(stored.overrides.at(path("Code/other")).icon, "bolt");
    EXPECT_EQ(stored.overrides.at(path("Code/other")).colorID, "blue");

    state->setOverlay(Overlay{Overlay::IconPicker{IconTarget::root("code")}});
    settle();
    picker = view->overlayHost()->iconPicker();
    ASSERT_TRUE(picker);
    picker->model().pickIcon("bolt");
    picker->model().pickColor("teal");
    ASSERT_EQ(storedConfig().roots[0].icon, "bolt");
    QPushButton* clear = nullptr;
    for (auto* button : picker->findChildren<QPushButton*>())
        if (button->text().startsWith("Clear icon")) clear = button;
    ASSERT_TRUE(clear);
    QTest::mouseClick(clear, Qt::LeftButton);
    const auto written = storedConfig();
    EXPECT_EQ(written.roots[0].icon, "folder");
    EXPECT_EQ(written.roots[0].colorID, "orange");
    // Escape in the card closes it and undoes nothing.
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_EQ(state->overlay(), std::nullopt);
    EXPECT_EQ(storedConfig().roots[0].colorID, "orange");
}

namespace stackyard::test {
namespace {

// Tab goes round each sheet's controls in reading order, top to bottom and then left to right,
// and comes back to where it started without ever leaving the sheet; Shift+Tab goes back the
// same way. A control is told by its place (a sheet may draw its controls anew as the focus moves).
TEST_F(LauncherOverlaysTest, TabGoesRoundEachSheetInReadingOrder) {
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    const ProjectFolder site = project(path("Code/site"));
    const std::vector<std::pair<const char*, Overlay>> sheets{
        {"new project", Overlay{Overlay::NewProject{.prefillName = "Notes", .rootID = "code"}}},

        {"edit location", Overlay{Overlay::EditRoot{"code"}}},
        {"add location", Overlay{Overlay::EditRoot{}}},
        {"open keys", Overlay{Overlay::EditRootOpenKeys{"code"}}},
        {"classify", Overlay{Overlay::ClassifyFolder{FolderCandidate{.path = path("Code/other")}}}},
        {"remove location", Overlay{Overlay::ConfirmRemoveRoot{"code"}}},
        {"trash", Overlay{Overlay::ConfirmTrash{site}}},
        {"rename", Overlay{Overlay::Rename{site}}},
        {"details", Overlay{Overlay::ProjectDetails{site}}},
    };
    const auto focused = [&] {
        QWidget* now = QApplication::focusWidget();
        EXPECT_TRUE(now && sheet()->isAncestorOf(now)) << "the focus left the sheet";
        return now ? QRect(now->mapTo(sheet(), QPoint(0, 0)), now->size()) : QRect();
    };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    };
    const auto goRound = [&](const char* name, const Overlay& overlay) {
        SCOPED_TRACE(name);
        state->setOverlay(overlay);
        settle();
        ASSERT_NE(sheet(), nullptr);
        std::vector<QRect> forward{focused()};
        for (int i = 0; i < 40; ++i) {
            press(Qt::Key_Tab);
            const QRect now = focused();
            if (now == forward.front() || HasFailure()) break;
            forward.push_back(now);
        }
        EXPECT_EQ(focused(), forward.front()) << "Tab comes round";
        // Reading order, from the control nearest the top.
        const auto first = std::min_element(forward.begin(), forward.end(), [](const QRect& a, const QRect& b) {
            return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left());
        });
        std::rotate(forward.begin(), first, forward.end());
        for (std::size_t i = 1; i < forward.size(); ++i) {
            const QRect& before = forward[i - 1];
            const QRect& after = forward[i];
            const bool sameRow = after.top() < before.bottom() && before.top() < after.bottom();
            EXPECT_TRUE(sameRow ? after.left() > before.left() : after.top() >= before.bottom())
                << "stop " << i << " at " << after.x() << "," << after.y() << " after " << before.x() << ","
                << before.y();
        }
        const QRect start = focused();
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), start) << "Shift+Tab goes back";
        state->setOverlay(std::nullopt);
        settle();
    };
    for (const auto& [name, overlay] : sheets) goRound(name, overlay);
    // The New Project sheet of a location whose projects start from a template, with its chip.
    ASSERT_FALSE(state->templates().empty());
    state->editConfig([&](ConfigStore::ConfigFile& file) { file.roots[0].templateID = state->templates().front().id; });
    settle();
    goRound("new project with a template", Overlay{Overlay::NewProject{.prefillName = "Notes", .rootID = "code"}});
}

// Names written as markup: a folder in Code, the same name in ~/Loose (an individual folder),
// and a location of that name.
class MarkupNamesTest : public LauncherOverlaysTest {
protected:
    const std::string markup = "<h1><font color=red>SPOOF";
    void SetUp() override {
        folder("Code/" + markup);
        folder("Loose/" + markup);
        LauncherOverlaysTest::SetUp();
        state->editConfig([&](ConfigStore::ConfigFile& c) {
            c.roots.push_back(location("spoof", markup + "</font></h1>", "~/Loose"));
            c.individualFolders.push_back({.id = "loose", .path = "~/Loose/" + markup});
        });
        settle();
    }
};

// Wherever a sheet or card shows a stored name, it shows its characters: nothing of it is laid
// out as a heading, a colour or anything else markup could make of it.
TEST_F(MarkupNamesTest, EverySheetShowsTheNameAsItsCharacters) {
    const ProjectFolder spoof = project(path("Code/" + markup));
    const FolderCandidate loose{.path = "~/Loose/" + markup};
    const std::pair<const char*, Overlay> places[] = {
        {"move to trash", Overlay{Overlay::ConfirmTrash{spoof}}},
        {"remove location", Overlay{Overlay::ConfirmRemoveRoot{"spoof"}}},
        {"remove folder", Overlay{Overlay::ConfirmRemoveIndividualFolder{"loose"}}},
        {"add folder", Overlay{Overlay::ClassifyFolder{loose}}},
        {"add folder as a location", Overlay{Overlay::AddRootFromFolder{loose}}},
        {"project's icon", Overlay{Overlay::IconPicker{IconTarget::project(spoof)}}},
        {"location's icon", Overlay{Overlay::IconPicker{IconTarget::root("spoof")}}},
        {"details", Overlay{Overlay::ProjectDetails{spoof}}},
        {"rename", Overlay{Overlay::Rename{spoof}}},
        {"edit location", Overlay{Overlay::EditRoot{.rootID = "spoof"}}},
        {"new project", Overlay{Overlay::NewProject{.rootID = "spoof"}}},
    };
    for (const auto& [place, overlay] : places) {
        state->setOverlay(overlay);
        settle();
        view->grab();  // laid out and painted, as a person would see it
        // The card or sheet of this place alone: the one before may still be fading out.
        const QWidget* shown = view->overlayHost()->iconPicker();
        if (!shown) shown = sheet();
        ASSERT_TRUE(shown) << place;
        EXPECT_TRUE(showsCharacters(*shown, QString::fromStdString(markup))) << place;
    }
}

// Markup that names an image would have the image read when laid out: a named pipe there would
// hold the app for good, /dev/zero would fill its memory.
TEST_F(LauncherOverlaysTest, AnImageNamedInALocationsNameIsNeverRead) {
    const std::string pipePath = home.dir() / "pipe";
    const std::string name = "<img src=\"" + pipePath + "\">";
    state->editConfig([&](ConfigStore::ConfigFile& c) { c.roots.push_back(location("pipe", name, "~/Code")); });
    for (const Overlay& overlay :
         {Overlay{Overlay::ConfirmRemoveRoot{"pipe"}}, Overlay{Overlay::EditRoot{.rootID = "pipe"}},
          Overlay{Overlay::IconPicker{IconTarget::root("pipe")}}}) {
        PipeWatch pipe(pipePath);
        ASSERT_TRUE(pipe.made());
        state->setOverlay(overlay);
        settle();
        view->grab();
        EXPECT_FALSE(pipe.opened()) << overlay.id();
    }
}

}  // namespace
}  // namespace stackyard::test
