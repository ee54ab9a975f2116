#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "keys/KeyRouter.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "viewsupport/SheetHost.hpp"

using namespace stackyard;

namespace {

// A sheet with a text field, Save on Return and Cancel on Escape (window shortcuts, as buttons
// hold them), that steers its own keys: it records the sheet keys it is offered and takes
// them while `takes`.
class TestSheet : public QWidget, public KeyHandler {
public:
    QLineEdit* field = new QLineEdit;
    QPushButton* save = new QPushButton("Save");
    QPushButton* cancel = new QPushButton("Cancel");
    std::vector<SheetKey>* offered;
    int saves = 0, cancels = 0;
    bool takes = true;

    explicit TestSheet(std::vector<SheetKey>* log) : offered(log) {
        auto* column = new QVBoxLayout(this);
        column->addWidget(field);
        column->addWidget(save);
        column->addWidget(cancel);
        for (const auto& [key, count] : {std::pair{Qt::Key_Return, &saves}, std::pair{Qt::Key_Escape, &cancels}}) {
            auto* action = new QAction(this);
            action->setShortcut(key);
            QObject::connect(action, &QAction::triggered, [count = count] { ++*count; });
            addAction(action);
        }
    }
    KeyAnswer handleKey(const RoutedKey& key) override {
        return routeSheetKey(key,
                             [this](SheetKey sheetKey, bool, bool isKeyUp) {
                                 if (!isKeyUp) offered->push_back(sheetKey);
                                 return takes;
                             })
                   ? KeyAnswer::handled
                   : KeyAnswer::pass;
    }
};

struct Panel {
    QWidget window;
    SheetHost* host;
    Panel() {
        window.resize(600, 400);
        host = new SheetHost(&window);
        window.show();
        window.activateWindow();
    }
};

}  // namespace

TEST(SheetHost, OnlyTheTopmostSheetActs) {
    Panel panel;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel.window));
    std::vector<SheetKey> lower, upper;
    auto* first = new TestSheet(&lower);
    auto* second = new TestSheet(&upper);
    std::vector<bool> attachment;
    QObject::connect(panel.host, &SheetHost::attachmentChanged, [&](bool attached) { attachment.push_back(attached); });
    EXPECT_FALSE(panel.host->hasAttachedSheet());

    panel.host->present("rename-/a", first);
    panel.host->present("icon-root-a", second);
    EXPECT_EQ(panel.host->ids(), (std::vector<std::string>{"rename-/a", "icon-root-a"}));
    EXPECT_TRUE(panel.host->hasAttachedSheet());
    EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(first->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(upper, (std::vector<SheetKey>{SheetKey::escape, SheetKey::down}));
    EXPECT_TRUE(lower.empty());

    // The upper sheet declines: the covered sheet's Cancel does not run either.
    second->takes = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(first->cancels, 0);
    EXPECT_EQ(second->cancels, 1);
    EXPECT_TRUE(lower.empty());

    panel.host->dismiss("icon-root-a");
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(first->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(lower, std::vector<SheetKey>{SheetKey::up});

    panel.host->dismiss("rename-/a");
    EXPECT_FALSE(panel.host->hasAttachedSheet());
    EXPECT_EQ(attachment, (std::vector<bool>{true, false}));
}

TEST(SheetHost, ReturnAndEscapeReachTheSheetBeforeButtonShortcuts) {
    Panel panel;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel.window));
    std::vector<SheetKey> offered;
    auto* sheet = new TestSheet(&offered);
    panel.host->present("new", sheet);
    ASSERT_EQ(QApplication::focusWidget(), sheet->field);

    QTest::keyClick(sheet->field, Qt::Key_Return);
    QTest::keyClick(sheet->field, Qt::Key_Escape);
    QTest::keyClick(sheet->field, Qt::Key_Return);
    EXPECT_EQ(offered, (std::vector<SheetKey>{SheetKey::enter, SheetKey::escape, SheetKey::enter}));
    EXPECT_EQ(sheet->saves, 0);
    EXPECT_EQ(sheet->cancels, 0);

    // Declined keys go on to the buttons, offered once each.
    offered.clear();
    sheet->takes = false;
    QTest::keyClick(sheet->field, Qt::Key_Return);
    QTest::keyClick(sheet->field, Qt::Key_Escape);
    EXPECT_EQ(offered, (std::vector<SheetKey>{SheetKey::enter, SheetKey::escape}));
    EXPECT_EQ(sheet->saves, 1);
    EXPECT_EQ(sheet->cancels, 1);

    // A declined Space still reaches the text field, once.
    QTest::keyClick(sheet->field, Qt::Key_Space);
    EXPECT_EQ(sheet->field->text(), " ");
}

// The launcher's handler lies below the host on the router: while a sheet covers the panel it
// hears none of the panel's keys, those the sheet declines included; those still reach the
// sheet's controls.
TEST(SheetHost, AHandlerBelowHearsNoKeyOfTheCoveredWindow) {
    Panel panel;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel.window));
    struct Below : KeyHandler {
        int heard = 0;
        KeyAnswer handleKey(const RoutedKey& key) override {
            if (!key.isRelease()) ++heard;
            return KeyAnswer::pass;
        }
    } below;
    KeyRouter::instance().push(below);
    std::vector<SheetKey> offered;
    auto* sheet = new TestSheet(&offered);
    sheet->takes = false;
    panel.host->present("new", sheet);
    QTest::keyClick(sheet->field, Qt::Key_Down);
    QTest::keyClick(sheet->field, Qt::Key_Escape);
    QTest::keyClicks(sheet->field, "ab");
    EXPECT_EQ(below.heard, 0);
    EXPECT_EQ(sheet->field->text(), "ab");
    EXPECT_EQ(sheet->cancels, 1);

    panel.host->dismiss("new");
    QTest::keyClick(&panel.window, Qt::Key_Down);
    EXPECT_EQ(below.heard, 1);
    KeyRouter::instance().remove(below);
}

TEST(SheetHost, PresentingUnderAnIdThatIsShownReplacesThatSheet) {
    Panel panel;
    std::vector<SheetKey> log;
    auto* first = new TestSheet(&log);
    auto* replacement = new TestSheet(&log);
    panel.host->present("details-/p", first);
    QPointer<QWidget> old(first);
    panel.host->present("details-/p", replacement);
    EXPECT_EQ(panel.host->ids(), std::vector<std::string>{"details-/p"});
    EXPECT_EQ(panel.host->topmostSheet(), replacement);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    panel.host->dismissAll();
    EXPECT_FALSE(panel.host->hasAttachedSheet());
}

// A sheet of a fixed width whose content asks for more (long texts at a large UI scale) is
// still centred at its own width.
TEST(SheetHost, ASheetNarrowerThanItsContentAsksStaysCentred) {
    Panel panel;
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    auto* wide = new QWidget;
    wide->setMinimumSize(500, 40);
    column->addWidget(wide);
    sheet->setMaximumWidth(300);
    panel.host->present("wide", sheet);
    QCoreApplication::processEvents();
    EXPECT_EQ(sheet->width(), 300);
    EXPECT_EQ(sheet->geometry().center().x(), panel.host->rect().center().x());
    panel.host->dismissAll();
}

// Tab and Shift+Tab go round the topmost sheet's controls and never reach what it covers.
TEST(SheetHost, TabGoesRoundTheTopmostSheet) {
    Panel panel;
    auto* behind = new QLineEdit(&panel.window);
    behind->lower();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel.window));
    std::vector<SheetKey> log;
    auto* sheet = new TestSheet(&log);
    panel.host->present("rename-/a", sheet);
    ASSERT_EQ(QApplication::focusWidget(), sheet->field);
    std::vector<QWidget*> visited;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{sheet->save, sheet->cancel, sheet->field}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), sheet->cancel);
    // Lost behind the sheet, the focus comes back into it with the next Tab.
    behind->setFocus();
    QTest::keyClick(behind, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet->field);
    EXPECT_EQ(behind->text(), "");
}
