/*
 * Drives two small sheet controls with simulated input and checks what reaches their owner. The
 * chip is given a getter and a setter, so the value stays in the test's own variable, and the
 * chip, its accessible interface and the click must all agree on it. The button is given a
 * callback, which a shortcut or a mouse click has to run. Both controls are built directly,
 * without a sheet or an application state around them.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "sheets/CheckChip.hpp"
#include "sheets/QuietCapsuleButton.hpp"

using namespace stackyard;

TEST(CheckChip, EachClickFlipsTheOwnersValueOnce) {
    bool gitRepo = true;
    int writes = 0;
    CheckChip chip(
        "Git repo", "Git repository (includes .gitignore)", [&] { return gitRepo; },
        [&](bool value) {
            gitRepo = value;
            ++writes;
        },
        false);
    // The chip is not in a layout, so it gets its size by hand; the simulated click goes to its
    // centre.
    chip.resize(chip.sizeHint());
    // Assistive technology reads the label as the name and On or Off as the value, of a check
    // box whose toggle action flips the value like a click.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&chip);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Git repository (includes .gitignore)");
    EXPECT_EQ(spoken->text(QAccessible::Value), "On");
    EXPECT_TRUE(spoken->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(spoken->role(), QAccessible::CheckBox);
    EXPECT_TRUE(spoken->state().checkable && spoken->state().checked);
    // The same interface pointer is read again after the click, so its value and state have to be
    // live, not a copy from when it was queried.
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_FALSE(gitRepo);
    EXPECT_EQ(spoken->text(QAccessible::Value), "Off");
    EXPECT_FALSE(spoken->state().checked);
    ASSERT_NE(spoken->actionInterface(), nullptr);
    spoken->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(gitRepo);
    // One write for the mouse click (true to false) and one for the toggle action (false to true).
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(chip.isChecked());
}

TEST(CheckChip, OnlyATruncatingChipMayBecomeNarrowerThanItsLabel) {
    auto chip = [](bool truncates) {
        return std::make_unique<CheckChip>(
            "Apply the location's template", "Template", [] { return false; }, [](bool) {}, truncates);
    };
    const auto whole = chip(false), shortened = chip(true);
    // Without truncation the minimum equals the preferred size, so a layout can't cut the label.
    EXPECT_EQ(whole->minimumSizeHint(), whole->sizeHint());
    EXPECT_LT(shortened->minimumSizeHint().width(), shortened->sizeHint().width() / 2);
    EXPECT_EQ(shortened->minimumSizeHint().height(), shortened->sizeHint().height());
}

TEST(QuietCapsuleButton, RunsOnItsShortcutOrOnAClick) {
    QWidget window;
    int cancels = 0, keeps = 0;
    new QuietCapsuleButton(
        "Cancel", QKeySequence(Qt::Key_Escape), [&] { ++cancels; }, &window);
    auto* keep = new QuietCapsuleButton(
        "Keep", {}, [&] { ++keeps; }, &window);
    keep->move(0, 40);
    window.show();
    window.activateWindow();
    // Qt delivers shortcuts in the active window only, so the keys have to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    // "Keep" has an empty key sequence, so its initial must not trigger it.
    QTest::keyClick(&window, Qt::Key_K);
    // A shortcut clicks with an animated click, which runs the button when it ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return cancels == 1; }));
    EXPECT_EQ(keeps, 0);
    QTest::mouseClick(keep, Qt::LeftButton);
    EXPECT_EQ(keeps, 1);
    EXPECT_EQ(pressDimStyleOpacity(true), 0.72);
    EXPECT_EQ(pressDimStyleOpacity(false), 1.0);
}
