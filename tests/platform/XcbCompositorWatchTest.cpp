// Whether a compositor runs, against a real server (a private Xvfb): a second client takes
// and gives up the compositor's selection, as a compositing manager does when it starts and
// stops.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/XcbCompositorWatch.hpp"
#include "support/XServer.hpp"

namespace stackyard {
namespace {

class XcbCompositorWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.isRunning()) GTEST_SKIP() << server.problem();
        connection = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(connection));
    }
    void TearDown() override {
        if (compositor) xcb_disconnect(compositor);
        if (connection) xcb_disconnect(connection);
    }

    // A stand-in compositing manager on its own connection: a window owning the selection.
    void startCompositor() {
        compositor = xcb_connect(server.display().c_str(), nullptr);
        ASSERT_FALSE(xcb_connection_has_error(compositor));
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(compositor)).data;
        owner = xcb_generate_id(compositor);
        xcb_create_window(compositor, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const std::string name = "_NET_WM_CM_S0";
        auto* atom =
            xcb_intern_atom_reply(compositor, xcb_intern_atom(compositor, 0, name.size(), name.c_str()), nullptr);
        ASSERT_TRUE(atom);
        xcb_set_selection_owner(compositor, owner, atom->atom, XCB_CURRENT_TIME);
        std::free(atom);
        std::free(xcb_get_input_focus_reply(compositor, xcb_get_input_focus(compositor), nullptr));
    }
    // Hands every event that arrived to the watch; whether one was about the selection.
    bool pump(XcbCompositorWatch& watch) {
        bool noticed = false;
        for (int round = 0; round < 2; ++round) {
            std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                noticed = watch.handleEvent(event) || noticed;
                std::free(event);
            }
        }
        return noticed;
    }

    test::XServer server;
    xcb_connection_t* connection = nullptr;
    xcb_connection_t* compositor = nullptr;
    xcb_window_t owner = XCB_NONE;
};

TEST(XcbCompositorWatch, WithoutAConnectionNoCompositorRuns) {
    XcbCompositorWatch watch(nullptr, 0);
    EXPECT_FALSE(watch.running());
    EXPECT_FALSE(watch.handleEvent(nullptr));
}

TEST_F(XcbCompositorWatchTest, FollowsTheCompositorStartingAndStopping) {
    XcbCompositorWatch watch(connection, 0);
    EXPECT_FALSE(watch.running());

    startCompositor();
    EXPECT_TRUE(pump(watch));
    EXPECT_TRUE(watch.running());

    // A compositor that goes away without a word (its client ends) is noticed too.
    xcb_disconnect(compositor);
    compositor = nullptr;
    EXPECT_TRUE(pump(watch));
    EXPECT_FALSE(watch.running());
}

TEST_F(XcbCompositorWatchTest, ACompositorAlreadyRunningIsSeenAtOnce) {
    startCompositor();
    XcbCompositorWatch watch(connection, 0);
    EXPECT_TRUE(watch.running());
    // Another screen's selection is another compositor's.
    XcbCompositorWatch other(connection, 1);
    EXPECT_FALSE(other.running());
}

}  // namespace
}  // namespace stackyard
