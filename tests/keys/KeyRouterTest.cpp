// The app's key router on Qt's own delivery of key events, offscreen: a key is read once
// however many receivers Qt hands it to (its shortcut check, the window, the focused control,
// each parent that ignores it), a key a handler takes reaches no control and runs no shortcut,
// and the held modifiers follow every key event, the release of a modifier included.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "keys/KeyRouter.hpp"
#include "platform/MacKeyCodes.hpp"

using namespace stackyard;

namespace {

// A handler that records what it is offered and takes what `takes` says, on the router for as
// long as it lives.
struct Recorder : KeyHandler {
    std::vector<RoutedKey> offered;
    std::vector<KeyCombo> held;
    std::function<bool(const RoutedKey&)> takes = [](const RoutedKey&) { return false; };
    Recorder() { KeyRouter::instance().push(*this); }
    ~Recorder() override { KeyRouter::instance().remove(*this); }
    KeyAnswer handleKey(const RoutedKey& key) override {
        offered.push_back(key);
        return takes(key) ? KeyAnswer::handled : KeyAnswer::pass;
    }
    void heldModifiersChanged(KeyCombo combo) override { held.push_back(combo); }
    std::vector<std::pair<std::uint32_t, bool>> keys() const {
        std::vector<std::pair<std::uint32_t, bool>> out;
        for (const auto& key : offered) out.emplace_back(key.press.macKeyCode.value_or(0), key.isRelease());
        return out;
    }
};

// A window with a text field, a control that takes the focus but no keys, and Return and
// Escape as window shortcuts (a sheet's buttons hold them so).
struct Window {
    QWidget window;
    QLineEdit* field = new QLineEdit;
    QWidget* plain = new QWidget;
    int returns = 0, escapes = 0;
    Window() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        plain->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(plain);
        for (const auto& [key, count] : {std::pair{Qt::Key_Return, &returns}, std::pair{Qt::Key_Escape, &escapes}}) {
            auto* action = new QAction(&window);
            action->setShortcut(key);
            QObject::connect(action, &QAction::triggered, [count = count] { ++*count; });
            window.addAction(action);
        }
        window.show();
        window.activateWindow();
        field->setFocus();
    }
};

// A button of ours in a window of its own: it counts its presses, and a window shortcut may
// hold Return.
struct KeyedButton : QAbstractButton, KeyedControl {
    int presses = 0;
    KeyedButton() {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractButton::clicked, [this] { ++presses; });
    }
    ControlKind controlKind() const override { return ControlKind::button; }
    void applyControlKey(ControlKey) override { click(); }
    void paintEvent(QPaintEvent*) override {}
};

constexpr std::uint32_t returnKey = MacKeyCodes::returnKey, escape = MacKeyCodes::escape, space = MacKeyCodes::space,
                        keyA = 0x00;

}  // namespace

TEST(KeyRouter, EachKeyIsOfferedOnceWhereverQtHandsIt) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    Recorder recorder;
    QTest::keyClick(window.field, Qt::Key_Return);
    QTest::keyClick(window.field, Qt::Key_A);
    QTest::keyClick(window.field, Qt::Key_A);
    // A control that ignores the key hands it on to its parents: still one key.
    window.plain->setFocus();
    QTest::keyClick(window.plain, Qt::Key_Space);
    EXPECT_EQ(recorder.keys(), (std::vector<std::pair<std::uint32_t, bool>>{{returnKey, false},
                                                                            {returnKey, true},
                                                                            {keyA, false},
                                                                            {keyA, true},
                                                                            {keyA, false},
                                                                            {keyA, true},
                                                                            {space, false},
                                                                            {space, true}}));
    for (const auto& key : recorder.offered) EXPECT_EQ(key.window, &window.window);
    EXPECT_EQ(recorder.offered[2].text, "a");
    EXPECT_EQ(recorder.offered[2].unmodifiedText, "a");
    // Passed keys go their usual way, once each.
    EXPECT_EQ(window.field->text(), "aa");
    EXPECT_EQ(window.returns, 1);
}

TEST(KeyRouter, ATakenKeyReachesNoControlAndRunsNoShortcut) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    Recorder below, above;
    below.takes = [](const RoutedKey&) { return true; };
    above.takes = [](const RoutedKey& key) {
        return !key.isRelease() && (key.is(escape) || key.is(space) || key.is(returnKey));
    };
    QTest::keyClick(window.field, Qt::Key_Space);
    QTest::keyClick(window.field, Qt::Key_Return);
    QTest::keyClick(window.field, Qt::Key_Escape);
    EXPECT_EQ(window.field->text(), "");
    EXPECT_EQ(window.returns, 0);
    EXPECT_EQ(window.escapes, 0);
    // The handler on top took them; the one below was never asked.
    EXPECT_EQ(above.offered.size(), 6u);  // presses and releases
    EXPECT_EQ(below.keys(),
              (std::vector<std::pair<std::uint32_t, bool>>{{space, true}, {returnKey, true}, {escape, true}}));
}

TEST(KeyRouter, AHeldKeyRepeatsItsPressesAndComesUpOnce) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    Recorder recorder;
    QTest::keyPress(window.field, Qt::Key_Down);
    // The window system sends a held key as releases and presses marked as repeats.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window.field, &repeatUp);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(window.field, &repeatDown);
    QTest::keyRelease(window.field, Qt::Key_Down);
    ASSERT_EQ(recorder.offered.size(), 3u);
    EXPECT_FALSE(recorder.offered[0].isRepeat());
    EXPECT_TRUE(recorder.offered[1].isRepeat());
    EXPECT_TRUE(recorder.offered[2].isRelease());
    EXPECT_FALSE(recorder.offered[2].isRepeat());
}

// The release of a modifier still carries it as X reports it: the router counts it as let go.
TEST(KeyRouter, TheHeldModifiersFollowEveryKeyEvent) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    Recorder recorder;
    recorder.held.clear();
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(window.field, &altDown);
    EXPECT_EQ(KeyRouter::instance().heldModifiers(), KeyCombo::opt());
    QKeyEvent shiftDown(QEvent::KeyPress, Qt::Key_Shift, Qt::AltModifier);
    QApplication::sendEvent(window.field, &shiftDown);
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier | Qt::ShiftModifier);
    QApplication::sendEvent(window.field, &altUp);
    QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(window.field, &shiftUp);
    EXPECT_EQ(recorder.held, (std::vector<KeyCombo>{KeyCombo::opt(), KeyCombo::opt() | KeyCombo::shift(),
                                                    KeyCombo::shift(), KeyCombo{}}));
    EXPECT_EQ(KeyRouter::instance().heldModifiers(), KeyCombo{});
}

TEST(KeyRouter, KeysOfAnotherWindowCarryThatWindow) {
    Window first, second;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second.window));
    Recorder recorder;
    QTest::keyClick(second.field, Qt::Key_Space);
    ASSERT_FALSE(recorder.offered.empty());
    EXPECT_EQ(recorder.offered.front().window, &second.window);
    EXPECT_EQ(KeyRouter::windowOf(second.field), &second.window);
}

// The launcher types a key into its search field this way: the field takes it as typed, and
// nothing is offered a second time.
TEST(KeyRouter, AKeyResentToAnotherWidgetIsNotRoutedAgain) {
    Window window;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    auto* target = new QLineEdit(&window.window);
    Recorder recorder;
    recorder.takes = [&](const RoutedKey& key) {
        if (key.isRelease()) return false;
        KeyRouter::instance().resendCurrentKey(target);
        return true;
    };
    window.plain->setFocus();
    QTest::keyClick(window.plain, Qt::Key_X);
    EXPECT_EQ(target->text(), "x");
    EXPECT_EQ(window.field->text(), "");
    EXPECT_EQ(recorder.offered.size(), 2u);          // the press and its release
    KeyRouter::instance().resendCurrentKey(target);  // outside routing: nothing
    EXPECT_EQ(target->text(), "x");
}

// A key no handler takes reaches a focused control of ours as what it does there, once; a key a
// handler takes never does, one a handler delivers does, and a window shortcut still comes
// first, as it does for any control.
TEST(KeyRouter, AFocusedKeyedControlIsToldWhatAKeyLeftToItDoes) {
    Window window;
    auto* button = new KeyedButton;
    window.window.layout()->addWidget(button);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
    button->setFocus();
    Recorder recorder;
    std::function<KeyAnswer(const RoutedKey&)> answer = [](const RoutedKey&) { return KeyAnswer::pass; };
    struct Answering : KeyHandler {
        std::function<KeyAnswer(const RoutedKey&)>* answer;
        KeyAnswer handleKey(const RoutedKey& key) override { return (*answer)(key); }
    } answering;
    answering.answer = &answer;
    KeyRouter::instance().push(answering);

    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(button->presses, 1);
    EXPECT_EQ(window.returns, 0);
    answer = [](const RoutedKey&) { return KeyAnswer::deliver; };
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(button->presses, 2);
    answer = [](const RoutedKey& key) { return key.isReturn() ? KeyAnswer::handled : KeyAnswer::pass; };
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(button->presses, 2);
    answer = [](const RoutedKey&) { return KeyAnswer::pass; };
    QTest::keyClick(button, Qt::Key_Return);  // the window's shortcut holds plain Return
    EXPECT_EQ(button->presses, 2);
    EXPECT_EQ(window.returns, 1);
    QTest::keyClick(button, Qt::Key_Return, Qt::ShiftModifier);  // no key of the button's
    EXPECT_EQ(button->presses, 2);
    KeyRouter::instance().remove(answering);
}
