// The launcher's overlays in the real app, inside this test process on a private X server
// without a compositor: the panel's backdrop is the opaque base colour until a compositor
// takes its selection, and Ctrl+K, the arrows and Return run the palette's rows.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QTest>

#include <cstdlib>
#include <string>

#include "app/AppDelegate.hpp"
#include "app/InProcessApp.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"
#include "launcher/CommandPaletteView.hpp"
#include "launcher/LauncherGlassBackground.hpp"
#include "launcher/LauncherOverlayHost.hpp"
#include "launcher/LauncherRootView.hpp"
#include "support/Process.hpp"
#include "support/TestEnvironment.hpp"
#include "support/XServer.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {
namespace {

test::XServer*& server = test::privateXServer();

void press(const std::string& keys) {
    const auto result = test::runProcess({"xdotool", "key", "--delay", "40", keys}, {{"DISPLAY", server->display()}});
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

using LauncherOverlaysX11 = test::InProcessAppWithCodeTest;

TEST_F(LauncherOverlaysX11, WithoutACompositorTheBackdropIsTheOpaqueBaseColour) {
    // The alpha channel is asked for before the panel is first shown.
    EXPECT_TRUE(panel().testAttribute(Qt::WA_TranslucentBackground));
    summon();
    const Tokens& tokens = ThemeEnvironment::tokensFor(&root());
    EXPECT_FALSE(root().glass()->backdrop(tokens).translucent);
    // A pixel of the header's margin, as the server shows it (inside the rounded outline: the
    // corners outside it are cleared).
    const QPoint corner = root().mapToGlobal(QPoint(root().width() / 2, 4));
    const QImage shot = panel().screen()->grabWindow(0, corner.x(), corner.y(), 1, 1).toImage();
    ASSERT_FALSE(shot.isNull());
    const QColor base = toQColor(tokens.base());
    const QColor seen = shot.pixelColor(0, 0);
    EXPECT_NEAR(seen.red(), base.red(), 2);
    EXPECT_NEAR(seen.green(), base.green(), 2);
    EXPECT_NEAR(seen.blue(), base.blue(), 2);

    // A compositor taking its selection makes the backdrop translucent; gone, opaque again.
    xcb_connection_t* compositor = xcb_connect(server->display().c_str(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(compositor));
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(compositor)).data;
    const xcb_window_t owner = xcb_generate_id(compositor);
    xcb_create_window(compositor, XCB_COPY_FROM_PARENT, owner, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    auto* atom = xcb_intern_atom_reply(compositor, xcb_intern_atom(compositor, 0, 13, "_NET_WM_CM_S0"), nullptr);
    ASSERT_TRUE(atom);
    xcb_set_selection_owner(compositor, owner, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    xcb_flush(compositor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return root().glass()->backdrop(tokens).translucent; }, 3000));
    xcb_disconnect(compositor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !root().glass()->backdrop(tokens).translucent; }, 3000));
}

TEST_F(LauncherOverlaysX11, CtrlKThenCopyPathPutsThePathOnTheClipboard) {
    delegate->state().setScope(Scope::root("code"));
    summon();
    ASSERT_TRUE(delegate->state().selectedProject());
    press("ctrl+k");
    ASSERT_TRUE(QTest::qWaitFor([&] { return root().overlayHost()->palette() != nullptr; }, 3000));
    CommandPaletteView* palette = root().overlayHost()->palette();
    int copy = -1;
    for (int i = 0; i < palette->rowCount(); ++i)
        if (palette->row(i)->objectName() == "copy") copy = i;
    ASSERT_GT(copy, 0);
    // One Down too many at the end would stay on the last row; these stop on "Copy path".
    for (int i = 0; i < copy; ++i) press("Down");
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->state().paletteIndex() == copy; }, 3000));
    EXPECT_EQ(palette->highlightedRow(), copy);
    press("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return delegate->state().feedback().has_value(); }, 3000));
    EXPECT_EQ(delegate->state().feedback()->message, "Path copied");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), delegate->state().selectedProject()->path);
    EXPECT_FALSE(delegate->state().overlay());
}

}  // namespace
}  // namespace stackyard

int main(int argc, char** argv) { return stackyard::test::runOnPrivateXServer(argc, argv); }
