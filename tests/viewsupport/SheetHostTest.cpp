#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "theme/DesignedSheetKeyMonitor.hpp"
#include "viewsupport/SheetHost.hpp"

using namespace stackyard;

namespace {

// A sheet with a text field, Save on Return and Cancel on Escape, and a key monitor that
// records what it is offered and answers `takes`.
struct TestSheet {
    QWidget* widget = new QWidget;
    QLineEdit* field = new QLineEdit;
    QPushButton* save = new QPushButton("Save");
    QPushButton* cancel = new QPushButton("Cancel");
    std::vector<SheetKey>* offered;
    int saves = 0, cancels = 0;
    bool takes = true;

    explicit TestSheet(std::vector<SheetKey>* log) : offered(log) {
        auto* column = new QVBoxLayout(widget);
        column->addWidget(field);
        column->addWidget(save);
        column->addWidget(cancel);
        save->setShortcut(Qt::Key_Return);
        cancel->setShortcut(Qt::Key_Escape);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancels; });
        new DesignedSheetKeyMonitor(widget, [this](SheetKey key, bool, bool isKeyUp) {
            if (!isKeyUp) offered->push_back(key);
            return takes;
        });
    }
};

// A button's shortcut clicks it with an animated click: its signal comes a moment later.
void settle() { QTest::qWait(250); }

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
    auto first = std::make_unique<TestSheet>(&lower);
    auto second = std::make_unique<TestSheet>(&upper);
    std::vector<bool> attachment;
    QObject::connect(panel.host, &SheetHost::attachmentChanged, [&](bool attached) { attachment.push_back(attached); });
    EXPECT_FALSE(panel.host->hasAttachedSheet());

    panel.host->present("rename-/a", first->widget);
    panel.host->present("icon-root-a", second->widget);
    EXPECT_EQ(panel.host->ids(), (std::vector<std::string>{"rename-/a", "icon-root-a"}));
    EXPECT_TRUE(panel.host->hasAttachedSheet());
    EXPECT_TRUE(second->widget->isAncestorOf(QApplication::focusWidget()));
    EXPECT_FALSE(first->widget->isEnabled());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(upper, (std::vector<SheetKey>{SheetKey::escape, SheetKey::down}));
    EXPECT_TRUE(lower.empty());

    // The upper sheet declines: the covered sheet's Cancel does not run either.
    second->takes = false;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(first->cancels, 0);
    EXPECT_EQ(second->cancels, 1);
    EXPECT_TRUE(lower.empty());

    panel.host->dismiss("icon-root-a");
    EXPECT_TRUE(first->widget->isEnabled());
    EXPECT_TRUE(first->widget->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(lower, std::vector<SheetKey>{SheetKey::up});

    panel.host->dismiss("rename-/a");
    EXPECT_FALSE(panel.host->hasAttachedSheet());
    EXPECT_EQ(attachment, (std::vector<bool>{true, false}));
}

TEST(SheetHost, ReturnAndEscapeReachTheMonitorBeforeButtonShortcuts) {
    Panel panel;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel.window));
    std::vector<SheetKey> offered;
    auto sheet = std::make_unique<TestSheet>(&offered);
    panel.host->present("new", sheet->widget);
    ASSERT_EQ(QApplication::focusWidget(), sheet->field);

    QTest::keyClick(sheet->field, Qt::Key_Return);
    QTest::keyClick(sheet->field, Qt::Key_Escape);
    QTest::keyClick(sheet->field, Qt::Key_Return);
    settle();
    EXPECT_EQ(offered, (std::vector<SheetKey>{SheetKey::enter, SheetKey::escape, SheetKey::enter}));
    EXPECT_EQ(sheet->saves, 0);
    EXPECT_EQ(sheet->cancels, 0);

    // Declined keys go on to the buttons, offered once each.
    offered.clear();
    sheet->takes = false;
    QTest::keyClick(sheet->field, Qt::Key_Return);
    QTest::keyClick(sheet->field, Qt::Key_Escape);
    settle();
    EXPECT_EQ(offered, (std::vector<SheetKey>{SheetKey::enter, SheetKey::escape}));
    EXPECT_EQ(sheet->saves, 1);
    EXPECT_EQ(sheet->cancels, 1);

    // A declined Space still reaches the text field, once.
    QTest::keyClick(sheet->field, Qt::Key_Space);
    EXPECT_EQ(sheet->field->text(), " ");
}

TEST(SheetHost, PresentingUnderAnIdThatIsShownReplacesThatSheet) {
    Panel panel;
    std::vector<SheetKey> log;
    auto first = std::make_unique<TestSheet>(&log);
    auto replacement = std::make_unique<TestSheet>(&log);
    panel.host->present("details-/p", first->widget);
    QPointer<QWidget> old(first->widget);
    panel.host->present("details-/p", replacement->widget);
    EXPECT_EQ(panel.host->ids(), std::vector<std::string>{"details-/p"});
    EXPECT_EQ(panel.host->topmostSheet(), replacement->widget);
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
