// The Edit Location sheet's widgets over a real launcher state on a temporary data folder:
// clicks, typing, keys and drops reach config.json as the person means them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <filesystem>

#include <QListView>
#include "core/FileIO.hpp"
#include "core/ProjectScanner.hpp"
#include "core/UIScale.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "sheets/IconPickerView.hpp"
#include "state/StateFixture.hpp"
#include "state/UriList.hpp"
#include "support/Settle.hpp"
#include "theme/DesignedToken.hpp"
#include "viewsupport/SheetHost.hpp"

namespace stackyard::test {
namespace {

using F = EditLocationField::Kind;

class EditLocationSheetViewTest : public StateTest {
protected:
    std::unique_ptr<QWidget> window;
    EditRootSheetView* view = nullptr;
    bool dismissed = false;

    EditRootSheetView& open(EditRootSheet::Setup setup = {}) {
        const std::string templates = home.dataFolder() + "/Templates";
        std::filesystem::create_directories(templates + "/a/src");
        writeFileAtomically(templates + "/a/README.md", "a");
        makeState();
        setup.onDismiss = [this] { dismissed = true; };
        // Hosted as the launcher and the settings window host it: its keys come through the host.
        window = std::make_unique<QWidget>();
        window->resize(640, 720);
        auto* host = new SheetHost(window.get());
        view = new EditRootSheetView(*state, std::move(setup));
        host->present("editRoot", view);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
        return *view;
    }
    EditRootSheetView& openExisting() {
        config.roots = {location("code", "Code Projects", "~/Code")};
        return open({.rootID = "code"});
    }
    // The deferred steps of the sheet and the redraws they ask for.
    void settle() { test::settle(fakes.scheduler); }
    void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), k);
        settle();
    }
    QWidget* field(F kind) { return view->widgetFor(kind); }
    QAbstractButton* button(const QString& text) {
        for (auto* b : view->findChildren<QAbstractButton*>())
            if (b->text() == text && b->isVisible()) return b;
        return nullptr;
    }
    // The sheet and every shown part of it that lays out others are at least as tall as they ask.
    void expectNothingSquashed(const char* when) {
        QList<QWidget*> parts = view->findChildren<QWidget*>();
        parts.prepend(view);
        for (QWidget* part : parts) {
            if (!part->isVisible() || !part->layout()) continue;
            const int wanted =
                part->hasHeightForWidth() ? part->heightForWidth(part->width()) : part->sizeHint().height();
            EXPECT_GE(part->height(), wanted)
                << when << ": " << part->metaObject()->className() << " " << part->objectName().toStdString();
        }
    }
    // The text a one-line text of the sheet shows in full.
    std::string labelText(const char* name) {
        for (auto* w : view->findChildren<QWidget*>(name))
            if (w->isVisible()) return w->property("text").toString().toStdString();
        return {};
    }
};

TEST_F(EditLocationSheetViewTest, ChooseANameAndReturnAddTheLocation) {
    open();
    fakes.folderChooser.answers.push_back(path("Work/Clients"));  // created by the save
    ASSERT_NE(field(F::choose), nullptr);
    QTest::mouseClick(field(F::choose), Qt::LeftButton);
    settle();
    EXPECT_EQ(labelText("folderPath"), "~/Work/Clients");
    auto* name = qobject_cast<QLineEdit*>(field(F::name));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_EQ(name->text(), "Clients");
    // The button follows the name as it is typed.
    QAbstractButton* add = button("Add location");
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isEnabled());
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_FALSE(add->isEnabled());
    QTest::keyClicks(name, "Client Work");
    EXPECT_TRUE(add->isEnabled());
    key(Qt::Key_Return);
    const auto roots = storedConfig().roots;
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].id, "client_work");
    EXPECT_EQ(roots[0].name, "Client Work");
    EXPECT_EQ(roots[0].rootDir, "~/Work/Clients");
    EXPECT_TRUE(ProjectScanner::isFolder(path("Work/Clients")));
    EXPECT_TRUE(dismissed);
}

// Every key the sheet watches (Space, the arrows, Escape) and every redraw leaves the name field
// as it is: the caret, the selection and the undo history stay, and typing goes where the caret is.
TEST_F(EditLocationSheetViewTest, TypingInTheNameIsNeverUndoneByARedraw) {
    openExisting();
    auto* name = qobject_cast<QLineEdit*>(field(F::name));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->setText("CodeProjects");
    name->setCursorPosition(4);
    for (const char* typed : {" ", "n", "e", "w"}) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        settle();
    }
    EXPECT_EQ(field(F::name), name) << "the same field";
    EXPECT_EQ(name->text(), "Code newProjects");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    settle();
    QTest::keyClicks(QApplication::focusWidget(), "Client Work");
    settle();
    EXPECT_EQ(name->text(), "Client Work");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_NE(name->text(), "Client Work") << "the undo history stays";
    name->selectAll();
    QTest::keyClicks(name, "Client Work");
    key(Qt::Key_Return);
    EXPECT_EQ(storedConfig().roots.at(0).name, "Client Work");
}

// Tab moves the accent outline off the name field and the focus ring onto the control it reaches.
TEST_F(EditLocationSheetViewTest, TheFocusedControlShowsTheFocusAfterTab) {
    openExisting();
    auto* name = qobject_cast<QLineEdit*>(field(F::name));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    settle();
    const QString focusedLook = name->styleSheet();
    key(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), name);
    EXPECT_NE(name->styleSheet(), focusedLook) << "the name field loses its accent outline";
    EXPECT_EQ(view->sheet().focus(), EditLocationField::of(F::change));
    EXPECT_EQ(QApplication::focusWidget(), field(F::change)) << "the control drawn with the ring has the focus";
}

TEST_F(EditLocationSheetViewTest, TheTemplateCardOpensWithDownAndReturnChooses) {
    openExisting();
    ASSERT_EQ(QApplication::focusWidget(), field(F::name));
    key(Qt::Key_Tab);  // Change…
    key(Qt::Key_Tab);  // the template token
    ASSERT_EQ(QApplication::focusWidget(), field(F::templateToken));
    EXPECT_EQ(view->cardView(), nullptr);
    key(Qt::Key_Down);
    ASSERT_NE(view->cardView(), nullptr);
    EXPECT_TRUE(view->cardView()->isVisible());
    EXPECT_NE(view->cardView()->rowWidget(0), nullptr);
    EXPECT_TRUE(view->rect().contains(view->cardView()->geometry()));  // the whole card lies on the sheet
    key(Qt::Key_Up);  // from "empty folder" to the template "a" above it
    key(Qt::Key_Return);
    EXPECT_EQ(view->cardView(), nullptr);
    EXPECT_EQ(view->sheet().draft().templateID, "a");
    key(Qt::Key_Return);  // saves
    const auto roots = storedConfig().roots;
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].templateID, "a");
    EXPECT_TRUE(dismissed);
}

TEST_F(EditLocationSheetViewTest, ADroppedFileIsRefusedAndADroppedFolderApplied) {
    const std::string file = home.dir().writeFile("notes.txt", "x");
    folder("My Clients");
    open();
    EXPECT_FALSE(view->dropUriList(QByteArray::fromStdString(fileURLFromLocalPath(file) + "\r\n")));
    EXPECT_EQ(labelText("dropMessage"), "Drop a folder, not a file");
    EXPECT_EQ(view->sheet().draft().rootDir, "");
    EXPECT_TRUE(view->dropUriList(QByteArray::fromStdString(fileURLFromLocalPath(path("My Clients")) + "\r\n")));
    settle();
    EXPECT_EQ(labelText("folderPath"), "~/My Clients");
    EXPECT_EQ(qobject_cast<QLineEdit*>(field(F::name))->text(), "My Clients");
}

TEST_F(EditLocationSheetViewTest, TheRemoveStripSwallowsReturnAndSpaceOnRemoveRemoves) {
    openExisting();
    QAbstractButton* remove = button(QString::fromUtf8("Remove location\u2026"));
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    settle();
    ASSERT_NE(field(F::keep), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field(F::keep));
    key(Qt::Key_Return);
    EXPECT_EQ(storedConfig().roots.size(), 1u);
    EXPECT_TRUE(view->sheet().removeConfirm().isConfirming);
    field(F::confirmRemove)->setFocus();
    settle();
    key(Qt::Key_Space);
    EXPECT_TRUE(storedConfig().roots.empty());
}

}  // namespace
}  // namespace stackyard::test

namespace stackyard::test {
namespace {

TEST_F(EditLocationSheetViewTest, ThePickersSearchForXyzzyShowsNoIcons) {
    openExisting();
    QWidget* iconButton = view->findChild<QWidget*>("iconButton");
    ASSERT_NE(iconButton, nullptr);
    QTest::mouseClick(iconButton, Qt::LeftButton);
    settle();
    IconPickerView* picker = view->pickerView();
    ASSERT_NE(picker, nullptr);
    ASSERT_NE(picker->grid(), nullptr);  // built once shown
    EXPECT_GT(picker->grid()->model()->rowCount(), 100);
    QTest::keyClicks(picker->searchField(), "xyzzy");
    EXPECT_EQ(picker->grid()->model()->rowCount(), 0);
    EXPECT_EQ(picker->countText(), "0");
    // A colour picked changes only the sheet's copy.
    picker->model().pickColor("teal");
    settle();
    EXPECT_EQ(view->sheet().draft().colorID, "teal");
    EXPECT_EQ(view->pickerView(), picker);
    EXPECT_EQ(storedConfig().roots[0].colorID, "blue");

    // Return and Escape in the search end the picker only: the sheet neither saves nor closes.
    for (const Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
        if (!view->pickerView()) {
            QTest::mouseClick(iconButton = view->findChild<QWidget*>("iconButton"), Qt::LeftButton);
            settle();
        }
        ASSERT_NE(view->pickerView(), nullptr);
        view->pickerView()->searchField()->setFocus();
        settle();
        key(k);
        EXPECT_EQ(view->pickerView(), nullptr) << k;
        EXPECT_FALSE(dismissed) << k;
    }
    EXPECT_EQ(storedConfig().roots[0].colorID, "blue");
}

}  // namespace
}  // namespace stackyard::test

namespace stackyard::test {
namespace {

TEST_F(EditLocationSheetViewTest, OpenKeyRowsTheirCardsAndANewKeyReachConfig) {
    config.apps = {opener("zed", "Zed"), opener("cursor", "Cursor")};
    config.keymap = {{"return", "zed"}};
    RootConfig code = location("code", "Code Projects", "~/Code");
    code.openerOverrides = OpenerOverrides{{"cmd+return", "zed"}, {"shift+return", ""}};
    config.roots = {code};
    open({.rootID = "code", .openKeysExpanded = true});

    // Command opens Zed, Shift nothing; the plus adds another key.
    std::vector<std::string> tokens;
    for (auto* token : view->findChildren<DesignedToken*>("openKeyToken"))
        if (token->isVisible()) tokens.push_back(token->accessibleName().toStdString());
    EXPECT_EQ(tokens, (std::vector<std::string>{"Control Return opens in Zed, menu",
                                                "Shift Return opens in Not assigned, menu"}));
    // The header folds the rows away on a click and back with Space.
    QTest::mouseClick(field(F::disclosure), Qt::LeftButton);
    settle();
    EXPECT_EQ(view->widgetFor(EditLocationField::exception(KeyCombo::cmd())), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), field(F::disclosure));
    key(Qt::Key_Space);
    ASSERT_NE(view->widgetFor(EditLocationField::exception(KeyCombo::cmd())), nullptr);

    QWidget* add = field(F::addKey);
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isVisible());

    // Pick plain Return in the add-key card: its application card follows, on the sheet.
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    ASSERT_NE(view->cardView(), nullptr);
    EXPECT_EQ(view->cardView()->accessibleName(), "Customize A Key");
    QTest::mouseClick(view->cardView()->rowWidget(0), Qt::LeftButton);
    settle();
    ASSERT_NE(view->cardView(), nullptr);
    EXPECT_TRUE(view->rect().contains(view->cardView()->geometry()));
    EXPECT_EQ(QApplication::focusWidget(), view->widgetFor(EditLocationField::exception(KeyCombo::none())));
    // A click beside the card closes it, and the key that got nothing goes again.
    QTest::mouseClick(view->cardView()->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    settle();
    EXPECT_EQ(view->cardView(), nullptr);
    EXPECT_EQ(view->widgetFor(EditLocationField::exception(KeyCombo::none())), nullptr);

    // Command's card: Cursor replaces Zed; Return saves.
    QWidget* cmd = view->widgetFor(EditLocationField::exception(KeyCombo::cmd()));
    ASSERT_NE(cmd, nullptr);
    QTest::mouseClick(cmd, Qt::LeftButton);
    settle();
    ASSERT_NE(view->cardView(), nullptr);
    QTest::mouseClick(view->cardView()->rowWidget(2), Qt::LeftButton);  // the usual, Zed, Cursor
    settle();
    EXPECT_EQ(view->cardView(), nullptr);
    key(Qt::Key_Return);
    EXPECT_TRUE(dismissed);
    const auto stored = storedConfig().roots.at(0).openerOverrides;
    EXPECT_EQ(stored, (std::optional<OpenerOverrides>{{{"cmd+return", "cursor"}, {"shift+return", ""}}}));
}

// The sections are remade around the name field on each redraw, also while the sheet is shown.
TEST_F(EditLocationSheetViewTest, NoSectionIsSquashedBeforeOrAfterARedraw) {
    const std::string file = home.dir().writeFile("notes.txt", "x");
    open();  // the folder well, its question and hint wrapping
    expectNothingSquashed("a new location");
    view->dropUriList(QByteArray::fromStdString(fileURLFromLocalPath(file) + "\r\n"));
    settle();
    expectNothingSquashed("a refused drop");

    config.roots = {location("code", "Code Projects", "~/Code")};
    config.roots[0].templateID = "a";  // the new-projects card with its second line
    open({.rootID = "code"});
    expectNothingSquashed("an existing location");
    key(Qt::Key_Tab);
    expectNothingSquashed("after Tab");
    QTest::keyClicks(field(F::name), "s");
    settle();
    expectNothingSquashed("after typing");
}

// Outside a sheet host the sheet sizes itself, as it is drawn again on being shown.
// The well's question and its hint keep one line each at every scale: at a large one "Choose…"
// leaves them the room by going under them.
TEST_F(EditLocationSheetViewTest, TheWellsTextsKeepOneLineEachAtEveryScale) {
    for (const double scale : {1.0, largestUIScale}) {
        config.uiScale = scale;
        open();
        for (const char* name : {"wellQuestion", "dropMessage"}) {
            auto* label = view->findChild<QLabel*>(name);
            ASSERT_TRUE(label) << name;
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << name << " at " << scale;
            EXPECT_LT(label->height(), 2 * label->fontMetrics().lineSpacing()) << name << " at " << scale;
        }
        window.reset();
    }
    setCurrentUIScale(defaultUIScale);
}

TEST_F(EditLocationSheetViewTest, ASheetThatSizesItselfKeepsItsSectionsWhole) {
    config.roots = {location("code", "Code Projects", "~/Code")};
    config.roots[0].templateID = "a";
    makeState();
    window = std::make_unique<QWidget>();
    view = new EditRootSheetView(*state, {.rootID = "code", .onDismiss = [] {}}, window.get());
    window->resize(view->width(), view->height());
    window->show();
    settle();
    expectNothingSquashed("shown");
}

TEST_F(EditLocationSheetViewTest, ALocationRemovedMeanwhileSavesNothingAndSaysSo) {
    openExisting();
    state->removeRoot("code");  // through the command line, say, while the sheet is open
    clearToast();
    auto* name = qobject_cast<QLineEdit*>(field(F::name));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, " again");
    QAbstractButton* save = button("Save");
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    settle();
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(toast(), "error:That location is no longer in Stackyard");
    EXPECT_TRUE(storedConfig().roots.empty());
}

}  // namespace
}  // namespace stackyard::test

namespace stackyard::test {
namespace {

// A card given less room than its rows scrolls, keeps the highlighted row in view and fades
// at its bottom edge; one with room enough does neither.
TEST(EditRootSheetCardViewTest, ScrollsOnlyWhenShortOfRoomAndKeepsTheHighlightInView) {
    std::vector<EditRootSheet::CardRow> rows;
    rows.reserve(20);
    for (int i = 0; i < 20; ++i)
        rows.push_back({.kind = EditRootSheet::CardRow::Kind::templateRow,
                        .index = i,
                        .title = "t" + std::to_string(i),
                        .mono = true});
    QWidget window;
    auto* tall = new EditRootSheetCardView(
        "NEW PROJECTS START FROM", 236, 420, rows, 19, [](int) {}, &window);
    const int natural = tall->heightFor(10000);
    tall->resize(tall->width(), tall->heightFor(150));
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(tall->height(), 150);
    EXPECT_TRUE(tall->scrolls());
    QWidget* last = tall->rowWidget(19);
    ASSERT_NE(last, nullptr);
    QWidget* viewport = last->parentWidget()->parentWidget();
    const QRect shown = QRect(last->mapTo(viewport, QPoint(0, 0)), last->size());
    EXPECT_TRUE(viewport->rect().contains(shown));
    EXPECT_EQ(tall->accessibleName(), "New Projects Start From");

    rows.resize(3);
    auto* shortCard = new EditRootSheetCardView(
        "CUSTOMIZE A KEY", 220, 420, rows, 7, [](int) {}, &window);
    shortCard->resize(shortCard->width(), shortCard->heightFor(10000));
    shortCard->show();
    QApplication::processEvents();
    EXPECT_FALSE(shortCard->scrolls());
    EXPECT_LT(shortCard->height(), natural);
}

}  // namespace
}  // namespace stackyard::test
