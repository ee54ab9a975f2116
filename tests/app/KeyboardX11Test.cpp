// The keyboard alone in the app's windows, inside this test process on a private X server, with
// a window manager or without one (STACKYARD_TEST_WINDOW_MANAGER=1 starts openbox): sheets
// opened from menus take the keys, the held keys are read afresh on each summon, a captured
// summon key keeps working, and Escape ends a sheet in Settings.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <string>

#include "app/AppDelegate.hpp"
#include "app/InProcessApp.hpp"
#include "app/KeyboardGrab.hpp"
#include "app/XdoKeys.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "core/UIScale.hpp"
#include "launcher/ContextMenuHost.hpp"
#include "launcher/LauncherNavigationBar.hpp"
#include "launcher/LauncherRootView.hpp"
#include "launcher/SearchField.hpp"
#include "settings/GeneralSection.hpp"
#include "settings/HotkeyCaptureView.hpp"
#include "settings/RootsSettingsSection.hpp"
#include "settings/SettingsWindow.hpp"
#include "sheets/EditRootSheetView.hpp"
#include "shell/MainWindowController.hpp"
#include "state/AppState.hpp"
#include "support/Settle.hpp"
#include "support/TestEnvironment.hpp"
#include "support/XServer.hpp"
#include "tour/OnboardingWindow.hpp"
#include "tour/TourModel.hpp"
#include "viewsupport/SheetHost.hpp"

namespace stackyard {
namespace {

test::XServer*& server = test::privateXServer();

void press(const std::string& keys) { test::pressKeys(server->display(), keys); }
void type(const std::string& text) { test::typeText(server->display(), text); }

bool keyboardIsGrabbed() { return test::keyboardIsGrabbed(server->display()); }

class KeyboardX11 : public test::InProcessAppWithCodeTest {
protected:
    AppState& state() { return delegate->state(); }
    QLineEdit* searchField() { return root().findChild<SearchField*>(); }
    // Opens the navigation bar's scope menu with a click, as a person does.
    DesignedMenuView* openScopeMenu() {
        auto* bar = root().findChild<LauncherNavigationBar*>();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->scopeButtonRect().center().toPoint());
        DesignedMenuView* menu = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                menu = bar->scopeMenu();
                return menu && menu->isVisible();
            },
            3000));
        return menu;
    }
    QWidget* topmostSheet() { return root().findChild<SheetHost*>()->topmostSheet(); }
    bool focusIsInSheet() {
        QWidget* sheet = topmostSheet();
        return sheet && sheet->isAncestorOf(QApplication::focusWidget());
    }
};

// The menu closes after its choice: the sheet it opened keeps the keyboard all the same.
TEST_F(KeyboardX11, ASheetOpenedFromTheScopeMenuTakesTheKeyboard) {
    summon();
    // Add location… (the one before the last entry, Manage Code).
    ASSERT_TRUE(openScopeMenu());
    press("Up Up Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return topmostSheet() != nullptr; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusIsInSheet(); }, 3000));
    type("x");
    press("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state().overlay(); }, 3000)) << "Escape ends the sheet";
    // Keys come in the order they were pressed: the x was handled before the Escape.
    EXPECT_EQ(searchField()->text(), "");

    // The entries of Manage Code, counted down from its first one.
    struct Round {
        const char* keys;
        const char* entry;
        const char* overlay;
    } const rounds[] = {
        {"Down Down Down Down Down Return", "Edit location & path…", "editRoot-code"},
        {"Down Down Down Down Return", "Edit open keys…", "editRootKeys-code"},
        {"Down Down Down Down Down Down Return", "Remove location…", "removeRoot-code"},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.entry);
        DesignedMenuView* menu = openScopeMenu();
        ASSERT_TRUE(menu);
        press("Up Right");
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->keysInFlyout(); }, 3000)) << "Manage Code opens";
        press(round.keys);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topmostSheet() != nullptr; }, 3000));
        ASSERT_TRUE(state().overlay());
        EXPECT_EQ(state().overlay()->id(), round.overlay);
        EXPECT_TRUE(QTest::qWaitFor([&] { return focusIsInSheet(); }, 3000));
        type("x");
        press("Escape");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !state().overlay(); }, 3000)) << "Escape ends the sheet";
        EXPECT_EQ(searchField()->text(), "") << "the x went to the sheet";
        ASSERT_EQ(state().config().roots.size(), 1u);
        EXPECT_EQ(state().config().roots.at(0).name, "Code");
    }
}

// The window system hands a key to the window, then Qt offers it as a shortcut and to each
// parent of the focused control: still, a key pressed once acts once in every window.
TEST_F(KeyboardX11, AKeyPressedOnceActsOnce) {
    home->dir().makeFolder("Code/beta");
    home->dir().makeFolder("Code/gamma");
    delegate->state().setScope(Scope::root("code"));
    summon();
    const auto selectedIndex = [&] {
        const auto& items = state().cachedItems();
        for (std::size_t i = 0; i < items.size(); ++i)
            if (state().selectionID() && items[i].hasID(*state().selectionID())) return int(i);
        return -1;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().cachedItems().size() >= 3 && selectedIndex() >= 0; }, 3000));
    const int before = selectedIndex();
    press("Down");
    EXPECT_TRUE(QTest::qWaitFor([&] { return selectedIndex() != before; }, 3000));
    QTest::qWait(200);  // a bounded wait: it shows that no second step follows
    EXPECT_EQ(selectedIndex(), before + 1) << "the launcher";

    delegate->runMenuAction(MenuAction::welcome);
    OnboardingWindow* tour = delegate->welcomeWindow();
    ASSERT_TRUE(tour);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tour->isActiveWindow(); }, 3000));
    const int page = int(tour->model().currentPage().value_or(TourPage::welcome));
    press("Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return int(*tour->model().currentPage()) != page; }, 3000));
    QTest::qWait(200);  // a bounded wait: it shows that no second step follows
    EXPECT_EQ(int(*tour->model().currentPage()), page + 1) << "the tour";
}

// The summon key's modifier is let go where the app may never hear of it: each show reads the
// keys held afresh, so no open key is left lit.
TEST_F(KeyboardX11, NoModifierStaysHeldAcrossSummons) {
    ASSERT_EQ(delegate->hotkey().lastStatus(), HotkeyStatus::ok);
    for (int round = 0; round < 5; ++round) {
        press("alt+space");
        ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000)) << "round " << round;
        EXPECT_TRUE(QTest::qWaitFor([&] { return state().heldModifiers() == KeyCombo::none(); }, 1000))
            << "round " << round << ": " << state().heldModifiers().symbols();
        press("alt+space");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel().isVisible(); }, 3000));
    }
}

// A summon key captured in Settings keeps working after the old one is pressed, and while the
// capture waits it holds the keyboard, let go whichever way the capture ends.
TEST_F(KeyboardX11, ACapturedSummonKeyKeepsWorkingAndTheCaptureLetsTheKeyboardGo) {
    delegate->runMenuAction(MenuAction::settings);
    SettingsWindow* settings = delegate->settingsWindow();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActiveWindow(); }, 3000));
    const auto general = [&] { return dynamic_cast<GeneralSection*>(settings->section()); };
    ASSERT_TRUE(general());
    const auto startCapture = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return general() && general()->shortcutButton(); }, 1000));
        QTest::mouseClick(general()->shortcutButton(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return general()->capture() != nullptr; }, 1000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return keyboardIsGrabbed(); }, 1000)) << "the capture holds the keyboard";
    };
    startCapture();
    press("ctrl+shift+k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return state().config().hotkeyKeyCode == 40; }, 3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboardIsGrabbed(); }, 1000)) << "a captured key ends the grab";
    press("Escape");  // closes Settings
    ASSERT_TRUE(QTest::qWaitFor([&] { return !settings->isVisible(); }, 3000));
    test::settle();  // and what its closing queued: the new key is held again
    press("ctrl+shift+k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000));
    press("ctrl+shift+k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel().isVisible(); }, 3000));
    press("alt+space");
    QTest::qWait(300);  // a bounded wait: it shows that nothing comes of the old key
    EXPECT_FALSE(panel().isVisible()) << "the old key no longer summons";
    press("ctrl+shift+k");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel().isVisible(); }, 3000)) << "the new key still summons";
    press("ctrl+shift+k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel().isVisible(); }, 3000));

    // Escape, another tab, the window closing: each ends the capture and its grab.
    delegate->runMenuAction(MenuAction::settings);
    settings = delegate->settingsWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActiveWindow(); }, 3000));
    startCapture();
    press("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboardIsGrabbed(); }, 1000)) << "Escape";
    EXPECT_TRUE(settings->isVisible()) << "Escape ends the capture only";
    // The tab drawn anew under a waiting capture (the UI scale changed through the
    // configuration): the capture waits on with the keyboard, and Escape still lets it go.
    startCapture();
    QPointer<HotkeyCaptureView> drawnBefore = general()->capture();
    state().editConfig([](ConfigStore::ConfigFile& file) { file.uiScale = largestUIScale; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !drawnBefore && general()->capture(); }, 3000)) << "drawn anew";
    EXPECT_TRUE(keyboardIsGrabbed()) << "the capture drawn anew";
    press("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboardIsGrabbed(); }, 1000)) << "Escape after the tab was drawn anew";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !general()->capture(); }, 1000));
    state().editConfig([](ConfigStore::ConfigFile& file) { file.uiScale = defaultUIScale; });
    startCapture();
    settings->selectTab(SettingsTab::roots);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboardIsGrabbed(); }, 1000)) << "another tab";
    settings->selectTab(SettingsTab::general);
    startCapture();
    delegate->windowController().summon();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboardIsGrabbed(); }, 1000)) << "the window losing the focus";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !general()->capture(); }, 1000));
    delegate->windowController().hidePanel();
    settings->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActiveWindow(); }, 3000));
    startCapture();
    settings->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboardIsGrabbed(); }, 1000)) << "the window closing";
    EXPECT_EQ(state().config().hotkeyKeyCode, 40u);
}

// Another program's window, holding the focus: it counts the presses of a key it gets.
class OtherProgramWindow {
public:
    OtherProgramWindow() : connection_(xcb_connect(server->display().c_str(), nullptr)) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        window_ = xcb_generate_id(connection_);
        const std::uint32_t events = XCB_EVENT_MASK_KEY_PRESS;
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
        xcb_map_window(connection_, window_);
        xcb_flush(connection_);
    }
    ~OtherProgramWindow() { xcb_disconnect(connection_); }
    bool focus() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window_, XCB_CURRENT_TIME);
            auto* reply = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
            const bool focused = reply && reply->focus == window_;
            std::free(reply);
            if (focused) return true;
            QTest::qWait(10);
        }
        return false;
    }
    // The presses of the key with this symbol it got since it was last asked.
    int presses(xcb_keysym_t symbol) {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        int count = 0;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            if ((event->response_type & ~0x80) == XCB_KEY_PRESS &&
                symbolOf(reinterpret_cast<xcb_key_press_event_t*>(event)->detail) == symbol)
                ++count;
            std::free(event);
        }
        return count;
    }

private:
    xcb_keysym_t symbolOf(xcb_keycode_t code) {
        auto* mapping =
            xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, code, 1), nullptr);
        const xcb_keysym_t symbol =
            mapping && mapping->keysyms_per_keycode > 0 ? xcb_get_keyboard_mapping_keysyms(mapping)[0] : 0;
        std::free(mapping);
        return symbol;
    }

    xcb_connection_t* connection_;
    xcb_window_t window_ = XCB_NONE;
};

// Keys sent by xdotool while the app runs on: the test's loop goes on turning meanwhile.
bool sendKeys(const QStringList& commands) {
    QProcess xdotool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(server->display()));
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), commands);
    if (!xdotool.waitForStarted(3000)) return false;
    return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 5000) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

// A letter typed right after the summon key, or while it is still held, goes into the search
// field whatever the panel is doing by then, and never to the program that had the focus.
TEST_F(KeyboardX11, ALetterTypedRightAfterTheSummonKeyGoesToTheSearchField) {
    home->dir().makeFolder("Code/alpha");
    home->dir().makeFolder("Code/beta");
    state().editConfig([](ConfigStore::ConfigFile& config) { config.restoreGraceSeconds = 0; });
    summon();  // the first show lists the folders
    delegate->windowController().hidePanel();
    OtherProgramWindow other;
    // Without xdotool's usual pause after each key.
    const auto keys = [](std::initializer_list<const char*> steps) {
        QStringList commands;
        for (const char* step : steps) {
            const QString word = QString::fromLatin1(step);
            commands << word;
            if (word == "keydown" || word == "keyup" || word == "key")
                commands << "--delay"
                         << "0";
        }
        return commands;
    };
    const QStringList summonKey = keys({"keydown", "alt", "keydown", "space", "keyup", "space", "keyup", "alt"});
    struct Round {
        const char* name;
        QStringList keys;
    } const rounds[] = {
        {"at once", summonKey + keys({"key", "a"})},
        {"3 ms after", summonKey + keys({"sleep", "0.003", "key", "a"})},
        {"20 ms after", summonKey + keys({"sleep", "0.02", "key", "a"})},
        {"while Space is held",
         keys({"keydown", "alt", "keydown", "space", "keydown", "a", "keyup", "a", "keyup", "space", "keyup", "alt"})},
    };
    for (const Round& round : rounds) {
        SCOPED_TRACE(round.name);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !panel().isVisible(); }, 3000));
        ASSERT_TRUE(other.focus());
        // The app has heard that its window lost the focus (Qt tells it a moment later).
        ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == nullptr; }, 3000));
        constexpr xcb_keysym_t letter = 'a';
        other.presses(letter);
        ASSERT_TRUE(sendKeys(round.keys));
        EXPECT_TRUE(QTest::qWaitFor([&] { return searchField()->text() == "a"; }, 3000))
            << searchField()->text().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return searchField()->hasFocus(); }, 3000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return state().query() == "a"; }, 3000)) << state().query();
        EXPECT_EQ(other.presses(letter), 0) << "the other program got the letter";
        EXPECT_FALSE(keyboardIsGrabbed()) << "the keyboard is let go";
        delegate->windowController().hidePanel();
    }
}

// While an input method composes in the search field, Return commits the composition and opens
// nothing, and the launcher asking for the field keeps the caret where the person put it; once
// the composition is over, Return is the launcher's again (here: New Project for the text typed).
TEST_F(KeyboardX11, ReturnWhileComposingCommitsTheTextAndOpensNothing) {
    summon();
    type("zz");
    ASSERT_TRUE(test::settleUntil([&] { return state().query() == "zz"; }, "the query typed"));
    QLineEdit* field = searchField();
    field->setCursorPosition(1);
    QInputMethodEvent composing(QStringLiteral("かな"), {});
    QApplication::sendEvent(field, &composing);
    delegate->windowController().focusSearch();
    EXPECT_EQ(field->cursorPosition(), 1) << "the caret moved under the composition";

    press("Return");
    EXPECT_TRUE(test::settleUntil([&] { return state().query() == "zかなz"; }, "the composition committed"))
        << state().query();
    EXPECT_FALSE(state().overlay().has_value()) << "Return opened something while composing";
    EXPECT_TRUE(panel().isVisible());

    press("Return");
    EXPECT_TRUE(test::settleUntil([&] { return topmostSheet() != nullptr; }, "the New Project sheet"));
}

// Another program's grab of Ctrl+Alt+J, as a desktop's shortcut holds it.
class CtrlAltJGrab {
public:
    CtrlAltJGrab() : connection_(xcb_connect(server->display().c_str(), nullptr)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        constexpr std::uint8_t jKeyCode = 44;
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_grab_key_checked(connection_, 0, root, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1, jKeyCode,
                                              XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        held_ = error == nullptr;
        std::free(error);
    }
    ~CtrlAltJGrab() { xcb_disconnect(connection_); }
    bool held() const { return held_; }

private:
    xcb_connection_t* connection_;
    bool held_ = false;
};

TEST_F(KeyboardX11, AKeyAnotherProgramHoldsReachesTheCaptureAndIsReportedTaken) {
    CtrlAltJGrab grab;
    ASSERT_TRUE(grab.held());
    delegate->runMenuAction(MenuAction::settings);
    SettingsWindow* settings = delegate->settingsWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActiveWindow(); }, 3000));
    auto* general = dynamic_cast<GeneralSection*>(settings->section());
    ASSERT_TRUE(general);
    QTest::mouseClick(general->shortcutButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keyboardIsGrabbed(); }, 1000));
    press("ctrl+alt+j");
    EXPECT_TRUE(QTest::qWaitFor([&] { return state().config().hotkeyKeyCode == 38; }, 3000));
    EXPECT_EQ(delegate->hotkey().lastStatus(), HotkeyStatus::badAccess);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !keyboardIsGrabbed(); }, 1000));
}

TEST_F(KeyboardX11, EscapeEndsTheEditLocationSheetOfSettingsFromTheNameField) {
    delegate->runMenuAction(MenuAction::settings);
    SettingsWindow* settings = delegate->settingsWindow();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->isActiveWindow(); }, 3000));
    settings->selectTab(SettingsTab::roots);
    auto* locations = dynamic_cast<RootsSettingsSection*>(settings->section());
    ASSERT_TRUE(locations);
    QTest::mouseClick(locations->editButton("code"), Qt::LeftButton);
    auto* host = settings->findChild<SheetHost*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host->hasAttachedSheet(); }, 3000));
    auto* sheet = dynamic_cast<EditRootSheetView*>(host->topmostSheet());
    ASSERT_TRUE(sheet);
    auto* name = sheet->findChild<QLineEdit*>();
    ASSERT_TRUE(name);
    name->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return name->hasFocus(); }, 1000));
    press("Escape");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host->hasAttachedSheet(); }, 3000));
    EXPECT_TRUE(settings->isVisible()) << "the sheet's Escape leaves the window open";
}

}  // namespace
}  // namespace stackyard

int main(int argc, char** argv) { return stackyard::test::runOnPrivateXServer(argc, argv); }
