/*
 * Drives a sheet's key monitor with synthetic key events and checks which ones its callback hears
 * about. A key it handles is offered to the callback before the focused widget, and the return
 * value decides what follows: true keeps the key, false lets it through. The fixture records
 * presses and can switch that answer in mid-test. Each test waits for a window to be exposed
 * before it sends the first key.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "theme/DesignedSheetKeyMonitor.hpp"

using namespace stackyard;

namespace {

struct Call {
    SheetKey key;
    bool isRepeat, isKeyUp;
    bool operator==(const Call&) const = default;
};

// Declaration order matters: members are destroyed in reverse, so the monitor goes before the
// calls and answer its callback uses, and before the window it was built on. The layout parents
// both child widgets to the window, which then deletes them.
struct Sheet {
    QWidget window;
    QLineEdit* field = new QLineEdit;
    QWidget* plain = new QWidget;  // takes focus but handles no keys
    std::vector<Call> calls;
    bool answer = true;
    std::unique_ptr<DesignedSheetKeyMonitor> monitor;

    Sheet() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        plain->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(plain);
        monitor = std::make_unique<DesignedSheetKeyMonitor>(&window, [this](SheetKey key, bool isRepeat, bool isKeyUp) {
            // keyClick sends a press and a release; dropping the release leaves one entry for each
            // click.
            if (!isKeyUp) calls.push_back({key, isRepeat, isKeyUp});
            return answer;
        });
        window.show();
        window.activateWindow();
        field->setFocus();
    }
};

}  // namespace

TEST(DesignedSheetKeyMonitor, OffersTheFiveKeysOncePerPress) {
    Sheet sheet;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet.window));
    QTest::keyClick(sheet.field, Qt::Key_Return);
    QTest::keyClick(sheet.field, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(sheet.field, Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(sheet.field, Qt::Key_Up, Qt::AltModifier);
    // Passed on untouched: Command combinations, Tab, letters, left and right.
    QTest::keyClick(sheet.field, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(sheet.field, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(sheet.field, Qt::Key_Tab);
    QTest::keyClick(sheet.field, Qt::Key_A);
    QTest::keyClick(sheet.field, Qt::Key_Left);
    EXPECT_EQ(sheet.calls, (std::vector<Call>{{SheetKey::enter, false, false},
                                              {SheetKey::enter, false, false},
                                              {SheetKey::escape, false, false},
                                              {SheetKey::up, false, false}}));
    EXPECT_EQ(sheet.field->text(), "a");

    // A widget that ignores the key hands it on to its parents; the sheet still sees it once.
    sheet.calls.clear();
    // With false the key goes on to plain, which ignores it, so Qt offers it to the parent next. A
    // single entry shows that this second delivery is not reported again.
    sheet.answer = false;
    sheet.plain->setFocus();
    QTest::keyClick(sheet.plain, Qt::Key_Space);
    EXPECT_EQ(sheet.calls, (std::vector<Call>{{SheetKey::space, false, false}}));
}

TEST(DesignedSheetKeyMonitor, ConsumedKeysNeverReachTheFocusedControl) {
    Sheet sheet;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet.window));
    QTest::keyClick(sheet.field, Qt::Key_Space);
    EXPECT_EQ(sheet.field->text(), "");
    sheet.answer = false;
    QTest::keyClick(sheet.field, Qt::Key_Space);
    EXPECT_EQ(sheet.field->text(), " ");
}

TEST(DesignedSheetKeyMonitor, HoldingAKeyRepeatsItThenReleasesIt) {
    Sheet sheet;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet.window));
    std::vector<Call> all;
    sheet.monitor->setOnKey([&](SheetKey key, bool isRepeat, bool isKeyUp) {
        all.push_back({key, isRepeat, isKeyUp});
        return true;
    });
    QTest::sendKeyEvent(QTest::Press, sheet.field, Qt::Key_Down, QString(), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Press, sheet.field, Qt::Key_Down, QString(), Qt::NoModifier, -1);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(sheet.field, &repeat);
    // The event has its autorepeat flag set, yet the call expected for a release has isRepeat
    // false.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(sheet.field, &release);
    // Two plain presses, one repeat and one release; asserting the count first keeps the indexing
    // below in range.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], (Call{SheetKey::down, false, false}));
    EXPECT_EQ(all[2], (Call{SheetKey::down, true, false}));
    EXPECT_EQ(all[3], (Call{SheetKey::down, false, true}));
}

TEST(DesignedSheetKeyMonitor, OtherWindowsAndRemovedMonitorsAreLeftAlone) {
    Sheet sheet;
    QWidget settings;
    auto* settingsField = new QLineEdit(&settings);
    settings.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&settings));
    settingsField->setFocus();
    // The sheet's answer is still true, so if its monitor took this window's keys, the space would
    // be missing from the field.
    QTest::keyClick(settingsField, Qt::Key_Return);
    QTest::keyClick(settingsField, Qt::Key_Space);
    EXPECT_TRUE(sheet.calls.empty());
    EXPECT_EQ(settingsField->text(), " ");

    sheet.monitor->remove();
    // A second removal must change nothing, and the monitor must also be destructible after it was
    // removed.
    sheet.monitor->remove();
    QTest::keyClick(sheet.field, Qt::Key_Return);
    sheet.monitor.reset();
    QTest::keyClick(sheet.field, Qt::Key_Escape);
    EXPECT_TRUE(sheet.calls.empty());
}
