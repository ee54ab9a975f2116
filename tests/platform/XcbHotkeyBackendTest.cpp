// The X11 hot keys against a real server (a private Xvfb), pressed with xdotool.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "platform/XcbHotkeyBackend.hpp"
#include "platform/XcbWindowActivation.hpp"
#include "support/Process.hpp"
#include "support/XServer.hpp"

namespace stackyard {
namespace {

// The ID a press is reported under. It plays no part in which keys are grabbed.
constexpr HotkeyID summonKey{fourCharCode("STKY"), 1};
// Key code and modifier mask as registerHotKey takes them. Together they stand for what xdotool
// calls alt+space, and are not X keycodes or X modifier bits.
constexpr std::uint32_t space = 49, option = 0x800;

// The backend and the test share one connection, because X delivers a grabbed key to the client
// that made the grab. xdotool runs as a client of its own. Backends are locals of the test bodies,
// so they are gone before TearDown closes the connection they use.
class XcbHotkeys : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here leaves out the test body but still runs TearDown, which is why connection
        // starts as null and is checked there.
        if (!server.isRunning()) GTEST_SKIP() << server.problem();
        connection = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
    }
    void TearDown() override {
        if (connection) xcb_disconnect(connection);
    }

    // Presses keys with xdotool, then hands every event that arrived to the backend.
    void type(XcbHotkeyBackend& backend, const std::vector<std::string>& keys) {
        // All the keys go to one xdotool run, which presses and releases them in the order given.
        std::vector<std::string> argv = {"xdotool", "key"};
        argv.insert(argv.end(), keys.begin(), keys.end());
        const auto result = test::runProcess(argv, {{"DISPLAY", server.display()}});
        ASSERT_EQ(result.exitCode, 0) << result.err;
        pump(backend);
    }
    void pump(XcbHotkeyBackend& backend) {
        xcb_aux_sync();
        // Polling hands over ownership of each event. The backend only looks at it, and it is
        // freed here whatever the backend answers.
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            backend.handleEvent(event);
            std::free(event);
        }
    }
    void xcb_aux_sync() {
        // The reply to any request proves that the server has handled everything sent before it,
        // such as a new grab or a mapped window.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // After the pause, a second round trip reads in the events the server sent meanwhile, so
        // they are queued when polling starts.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

    test::XServer server;
    xcb_connection_t* connection = nullptr;
};

TEST_F(XcbHotkeys, AltSpaceFiresOncePerPressAlsoWithNumLockOn) {
    XcbHotkeyBackend backend(connection);
    int presses = 0;
    backend.addPressHandler([&](const HotkeyID& id, std::uint32_t time) {
        EXPECT_EQ(id, summonKey);
        // Zero is CurrentTime in X, so a handler must be given the real time of the key press.
        EXPECT_NE(time, 0u);
        ++presses;
    });
    ASSERT_EQ(backend.registerHotKey(summonKey, space, option), HotkeyStatus::ok);
    type(backend, {"alt+space"});
    EXPECT_EQ(presses, 1);
    // Neither half of the combination is enough: Space without Alt, then Alt with another key.
    type(backend, {"space", "alt+x"});
    EXPECT_EQ(presses, 1);
    // X matches a grab against the exact modifier state, and Num Lock is part of that state, so a
    // grab for Alt alone would miss this press. The last Num_Lock switches it off again.
    type(backend, {"Num_Lock", "alt+space", "Num_Lock"});
    EXPECT_EQ(presses, 2);
    backend.unregisterHotKey(summonKey);
    type(backend, {"alt+space"});
    EXPECT_EQ(presses, 2);
}

// A grab let go while a key it caught was on its way (the app gave it up as its window took
// the focus): the key is not lost but readdressed to the focused window.
TEST_F(XcbHotkeys, AKeyCaughtByAGrabLetGoMeanwhileGoesToTheFocusedWindow) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t window = xcb_generate_id(connection);
    // The value mask is 0, so the window selects no events of its own. Key events on this
    // connection therefore come from the grab.
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 100, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection, window);
    // The server refuses the focus to a window that is not viewable, so the mapping has to be done
    // first.
    xcb_aux_sync();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);

    constexpr HotkeyID escapeHotkey{fourCharCode("STKE"), 1};
    constexpr std::uint32_t escapeKey = 0x35;
    XcbHotkeyBackend backend(connection);
    int presses = 0;
    backend.addPressHandler([&](const HotkeyID&, std::uint32_t) { ++presses; });
    ASSERT_EQ(backend.registerHotKey(escapeHotkey, escapeKey, 0), HotkeyStatus::ok);
    // Not type(), which would hand the events to the backend while the grab still stands. Here
    // they must wait in the queue.
    const auto result = test::runProcess({"xdotool", "key", "Escape"}, {{"DISPLAY", server.display()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    xcb_aux_sync();
    // The order is the point of the test: the key is already queued, and only now is its grab
    // given up.
    backend.unregisterHotKey(escapeHotkey);

    std::vector<std::pair<int, xcb_window_t>> keys;  // type and window, as the toolkit sees them
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        // The top bit marks events sent by another client. Without it the plain event type is
        // left.
        const int type = event->response_type & ~0x80;
        // False from handleEvent means the event is passed on to the toolkit. The window is read
        // after that call, because the backend changes the event in place.
        if ((type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) && !backend.handleEvent(event))
            keys.emplace_back(type, reinterpret_cast<xcb_key_press_event_t*>(event)->event);
        std::free(event);
    }
    EXPECT_EQ(presses, 0);
    const std::vector<std::pair<int, xcb_window_t>> expected{{XCB_KEY_PRESS, window}, {XCB_KEY_RELEASE, window}};
    EXPECT_EQ(keys, expected);
}

TEST_F(XcbHotkeys, ACombinationAnotherClientHoldsIsRefusedAndFreedWhenItLetsGo) {
    xcb_connection_t* other = xcb_connect(server.display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(other));
    // Alt+Space alone, as a desktop's window menu takes it.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    // The checked request waits for the server's verdict, and null means no error. The grab is
    // thus in place before the backend tries for the same keys. 65 is the server's own keycode for
    // Space.
    ASSERT_EQ(xcb_request_check(other, xcb_grab_key_checked(other, 0, root, XCB_MOD_MASK_1, 65, XCB_GRAB_MODE_ASYNC,
                                                            XCB_GRAB_MODE_ASYNC)),
              nullptr);

    XcbHotkeyBackend backend(connection);
    EXPECT_EQ(backend.registerHotKey(summonKey, space, option), HotkeyStatus::badAccess);
    // Let go with a checked request: once it is answered the server has freed the key (a
    // disconnect would be processed at some later time).
    ASSERT_EQ(xcb_request_check(other, xcb_ungrab_key_checked(other, 65, root, XCB_MOD_MASK_1)), nullptr);
    // The same ID and keys succeed on the same backend, so a refused attempt must not leave the ID
    // marked as taken.
    EXPECT_EQ(backend.registerHotKey(summonKey, space, option), HotkeyStatus::ok);
    xcb_disconnect(other);
}

TEST(XcbHotkeysWithoutDisplay, EveryRegistrationSaysThereIsNoConnection) {
    XcbHotkeyBackend backend(nullptr);
    EXPECT_EQ(backend.registerHotKey(summonKey, space, option), HotkeyStatus::noConnection);
    EXPECT_FALSE(backend.handleEvent(nullptr));
}

}  // namespace
}  // namespace stackyard

namespace stackyard {
namespace {

// The time is the run of digits between "_TIME" and the end of the ID. No digits, a trailing
// letter or a zero give no time, so a caller never takes 0, CurrentTime in X, for a real moment.
TEST(StartupIdTime, TheTimeAtTheEndOfAStartupID) {
    using XcbWindowActivation::startupIdTime;
    EXPECT_EQ(startupIdTime("host;1702-0-stackyard_TIME123456"), 123456u);
    EXPECT_EQ(startupIdTime("_TIME7"), 7u);
    EXPECT_EQ(startupIdTime("host;1702-0-stackyard"), std::nullopt);
    EXPECT_EQ(startupIdTime("x_TIME"), std::nullopt);
    EXPECT_EQ(startupIdTime("x_TIME12a"), std::nullopt);
    EXPECT_EQ(startupIdTime("x_TIME0"), std::nullopt);
    EXPECT_EQ(startupIdTime("x_TIME99999999999"), std::nullopt);  // beyond 32 bits
}

}  // namespace
}  // namespace stackyard
