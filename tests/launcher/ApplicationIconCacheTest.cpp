/*
 * Tests how an opener leads to the application icon drawn for it. The opener is resolved to a
 * desktop file through the workspace, the icon is loaded from the theme or from a file, and the
 * cache keeps the image until the application's revision changes. Fakes play the desktop, while
 * real files in a temporary folder serve as links, pipes and images. The cache can also be built
 * from four callbacks, which lets a test count loads and move the clock. The search for icon files
 * has a test of its own at the end.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "launcher/ApplicationIconCache.hpp"
#include "launcher/OpeningModel.hpp"
#include "openers/OpenerService.hpp"
#include "platform/FakeApplicationChooser.hpp"
#include "platform/FakeWorkspace.hpp"
#include "platform/IconFiles.hpp"
#include "support/TempDir.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
using namespace std::chrono_literals;

namespace {

// Writes an image of a single colour, so that one pixel read later tells which file was drawn, at
// whatever size. The parent folder is made first because saving an image creates no folders. A
// failed save is reported, yet the path is still returned.
std::string writePNG(const test::TempDir& dir, const std::string& relative, QColor color) {
    std::string path = dir.makeFolder(std::filesystem::path(relative).parent_path().string()) + "/" +
                       std::filesystem::path(relative).filename().string();
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
}

// Builds an opener that is known by its URL scheme alone: it carries no bundle ID, so what the
// fake workspace lists under the scheme decides its application.
ConnectiveApp deepLink(const std::string& id, const std::string& scheme) {
    return {.id = id, .title = id, .compactTitle = id, .launch = LaunchKind::deepLink(scheme + "://open?path={path}")};
}

}  // namespace

TEST(ApplicationIconCache, TwoOpenersOfOneApplicationShareOneEntryAndFallBackToTheIconFile) {
    test::TempDir tree;
    const std::string desktop = tree.writeFile("applications/assistant.desktop", "[Desktop Entry]\n");
    const std::string linked = tree / "assistant-link.desktop";
    // Two schemes now lead to one desktop file by two paths. A cache that compared the paths as
    // given would hold two entries, and the count of one below would fail.
    ASSERT_EQ(::symlink(desktop.c_str(), linked.c_str()), 0);
    const std::string png = writePNG(tree, "icons/assistant.png", Qt::red);

    FakeWorkspace workspace;
    FakeApplicationChooser chooser;
    OpenerService openers(workspace, chooser);
    workspace.schemes = {{"alpha", desktop}, {"beta", linked}};
    // The theme has no such icon (no icon theme here): the entry's file is drawn.
    workspace.icons[std::filesystem::canonical(desktop).string()] = {.themedName = "stackyard-test-no-such-icon",
                                                                     .file = png};

    ApplicationIconCache cache(workspace, openers);
    const QImage first = cache.image(deepLink("a", "alpha"), "/tmp", 20, 2);
    const QImage second = cache.image(deepLink("b", "beta"), "/tmp", 20, 2);
    ASSERT_FALSE(first.isNull());
    // 20 points at a pixel ratio of 2 make 40 by 40 pixels, so the pixel read at (20, 20) lies in
    // the middle of the image.
    EXPECT_EQ(first.size(), QSize(40, 40));
    EXPECT_EQ(first.devicePixelRatio(), 2);
    EXPECT_EQ(first.pixelColor(20, 20), QColor(Qt::red));
    // Copies of a QImage share their cache key until one is modified, so equal keys show that the
    // second opener got the image of the first and not an equal one drawn again.
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    EXPECT_EQ(cache.entryCount(), 1u);

    // Another size is another image of the same entry; no application, no image and no entry.
    EXPECT_EQ(cache.image(deepLink("a", "alpha"), "/tmp", 20, 1).size(), QSize(20, 20));
    // No handler is registered for this scheme, so nothing resolves and the failed lookup leaves
    // the entry count as it was.
    EXPECT_TRUE(cache.image(deepLink("c", "gamma"), "/tmp", 20, 1).isNull());
    EXPECT_EQ(cache.entryCount(), 1u);
}

TEST(ApplicationIconCache, ARevisionIsReadAgainOnlyAfterThirtySeconds) {
    // The test moves this clock by hand; the first reading of the revision happens at its zero.
    ApplicationIconCache::Clock::time_point now{};
    int revisionReads = 0, loads = 0;
    std::string revision = "r1";
    ApplicationIconCache cache({
        .resolveApplication =
            [](const ConnectiveApp&, const std::optional<std::string>&) {
                return std::optional<std::string>("/nonexistent/editor.desktop");
            },
        .loadImage =
            [&](const std::string&, int side) {
                ++loads;
                QImage image(side, side, QImage::Format_ARGB32);
                // The count has already been raised here, so the first load is blue and later ones
                // are green: the colour tells which load an image came from.
                image.fill(loads == 1 ? Qt::blue : Qt::green);
                return image;
            },
        .revision =
            [&](const std::string&) {
                ++revisionReads;
                return std::optional<std::string>(revision);
            },
        .now = [&] { return now; },
    });
    const ConnectiveApp editor{
        .id = "editor", .title = "Editor", .compactTitle = "Editor", .launch = LaunchKind::app()};
    const QImage old = cache.image(editor, std::nullopt, 16, 1);
    revision = "r2";  // updated in place
    now += 29s;
    EXPECT_EQ(cache.image(editor, std::nullopt, 16, 1).cacheKey(), old.cacheKey());
    EXPECT_EQ(revisionReads, 1);
    // 29 s − 60 s puts the clock at −31 s, before the reading taken at 0. The source already says
    // r2, so getting r1 shows that it was not asked again.
    now -= 60s;  // a clock that went backwards keeps the reading
    EXPECT_EQ(cache.cachedRevision("/nonexistent/editor.desktop"), "r1");
    // −31 s + 61 s is exactly 30 s after the reading, and that is already old enough: the limit
    // itself counts as expired.
    now += 61s;
    const QImage fresh = cache.image(editor, std::nullopt, 16, 1);
    EXPECT_EQ(revisionReads, 2);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(fresh.pixelColor(8, 8), QColor(Qt::green));
    EXPECT_EQ(cache.entryCount(), 1u) << "the old revision's icons are dropped";
}

TEST(ApplicationIconCache, RevealAndAppOpenersResolveThroughTheWorkspace) {
    FakeWorkspace workspace;
    FakeApplicationChooser chooser;
    OpenerService openers(workspace, chooser);
    workspace.schemes = {{"file", "/apps/files.desktop"}};
    workspace.bundles = {{"com.example.editor", "/apps/editor.desktop"}};
    const ConnectiveApp files{.id = "finder", .launch = LaunchKind::reveal()};
    const ConnectiveApp editor{.id = "editor", .launch = LaunchKind::app(), .bundleID = "com.example.editor"};
    // A reveal opener names no application, so it takes the handler of the file scheme; the app
    // opener after it is looked up by its bundle ID.
    EXPECT_EQ(resolveIconApplication(workspace, openers, files, std::nullopt), "/apps/files.desktop");
    EXPECT_EQ(resolveIconApplication(workspace, openers, editor, "~/code"), "/apps/editor.desktop");
    EXPECT_EQ(resolveIconApplication(workspace, openers, deepLink("x", "nothing"), std::nullopt), std::nullopt);
    // 15 has the four lowest bits set, and the text names four modifiers; with none set, the key's
    // name stands alone.
    EXPECT_EQ(openKeyDisplayText(KeyCombo{15}), "Control + Alt + Shift + Super + Return");
    EXPECT_EQ(openKeyDisplayText(KeyCombo::none()), "Return");
}

// An icon that is a named pipe, by its path or by its name in hicolor, or that is far too large,
// is drawn as the placeholder: nothing reads it, and the GUI thread never waits on it.
TEST(ApplicationIconCache, IconsThatCannotBeReadSafelyAreThePlaceholder) {
    test::TempDir tree;
    // Both variables point into the temporary folder, so the lookup by name meets the hicolor
    // folder made below instead of depending on what the machine has installed.
    const test::ScopedEnv dataHome("XDG_DATA_HOME", tree.makeFolder("data"));
    const test::ScopedEnv dataDirs("XDG_DATA_DIRS", tree.makeFolder("system"));
    const std::string pipe = tree / "pipe.png";
    // Opening a pipe for reading blocks until something opens it for writing. Nothing here does,
    // so a loader that simply opened the icon would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    tree.makeFolder("data/icons/hicolor/48x48/apps");
    ASSERT_EQ(::mkfifo((tree / "data/icons/hicolor/48x48/apps/stackyard-piped.png").c_str(), 0600), 0);
    // Well-formed SVG padded with 3 MiB of spaces, so that its size is what sets it apart from an
    // icon that could be drawn.
    const std::string huge = tree.writeFile("huge.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\">" +
                                                            std::string(std::size_t{3} * 1024 * 1024, ' ') + "</svg>");
    const std::string fine = writePNG(tree, "fine.png", Qt::blue);

    FakeWorkspace workspace;
    workspace.icons = {{"/apps/piped-file.desktop", {.file = pipe}},
                       {"/apps/piped-theme.desktop", {.themedName = "stackyard-piped"}},
                       {"/apps/huge.desktop", {.file = huge}},
                       {"/apps/fine.desktop", {.themedName = "stackyard-not-in-any-theme", .file = fine}}};
    for (const char* application : {"/apps/piped-file.desktop", "/apps/piped-theme.desktop", "/apps/huge.desktop"})
        EXPECT_TRUE(loadApplicationIconImage(workspace, application, 48).isNull()) << application;
    // The counterpart to the null images above: the same call at the same size draws an ordinary
    // file, so those results come from the icons and not from a loader that draws nothing.
    EXPECT_EQ(loadApplicationIconImage(workspace, "/apps/fine.desktop", 48).pixelColor(24, 24), QColor(Qt::blue));
}

// The files hold plain words instead of image data, which is enough because the search goes by
// name and folder.
TEST(IconFiles, HicolorThenPixmapsInFolderOrder) {
    test::TempDir tree;
    const std::string user = tree / "user/icons", system = tree / "system/icons", pixmaps = tree.makeFolder("pixmaps");
    const std::string small = tree.writeFile("system/icons/hicolor/32x32/apps/editor.png", "png");
    const std::string large = tree.writeFile("system/icons/hicolor/256x256/apps/editor.png", "png");
    const std::string scalable = tree.writeFile("user/icons/hicolor/scalable/apps/terminal.svg", "svg");
    tree.writeFile("system/icons/hicolor/48x48/apps/terminal.png", "png");
    const std::string loose = tree.writeFile("pixmaps/oldtool.xpm", "xpm");
    const std::vector<std::string> themes{user, system};
    // Within one theme folder 256x256 wins over 32x32. For the terminal, the user folder listed
    // first supplies its scalable icon although the system folder has one of 48x48, and pixmaps
    // supplies what hicolor lacks.
    EXPECT_EQ(findIconFile("editor", themes, {pixmaps}), large);
    EXPECT_EQ(findIconFile("editor.png", themes, {pixmaps}), large);
    EXPECT_EQ(findIconFile("terminal", themes, {pixmaps}), scalable);
    EXPECT_EQ(findIconFile("oldtool", themes, {pixmaps}), loose);
    EXPECT_EQ(findIconFile("missing", themes, {pixmaps}), std::nullopt);
    // A name with folder parts in it finds nothing.
    EXPECT_EQ(findIconFile("../32x32/apps/editor", themes, {pixmaps}), std::nullopt);
    (void)small;
}
