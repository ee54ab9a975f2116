// Icons by name in an icon theme of our own: sizes, inheritance, hicolor and the pixmaps, and
// an index that is a named pipe passed over without blocking.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/IconTheme.hpp"
#include "support/TempDir.hpp"

using namespace stackyard;

namespace {

struct IconThemeTest : ::testing::Test {
    test::TempDir tree;
    std::string icons = tree.makeFolder("icons");
    std::string pixmaps = tree.makeFolder("pixmaps");

    void SetUp() override {
        tree.writeFile("icons/Bold/index.theme",
                       "[Icon Theme]\nName=Bold\nInherits=Middle\nDirectories=16x16/apps,48x48/apps,scalable/apps\n\n"
                       "[16x16/apps]\nSize=16\nType=Fixed\n\n[48x48/apps]\nSize=48\nType=Fixed\n\n"
                       "[scalable/apps]\nSize=64\nType=Scalable\nMinSize=56\nMaxSize=512\n");
        tree.writeFile("icons/Middle/index.theme",
                       "[Icon Theme]\nName=Middle\nInherits=Bold,hicolor\nDirectories=32x32/apps\n\n"
                       "[32x32/apps]\nSize=32\n");
        tree.writeFile("icons/hicolor/index.theme",
                       "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Threshold\n");
        for (const char* file :
             {"Bold/16x16/apps/editor.png", "Bold/48x48/apps/editor.png", "Bold/scalable/apps/editor.svg",
              "Middle/32x32/apps/terminal.png", "hicolor/48x48/apps/player.png"})
            tree.writeFile(std::string("icons/") + file, "icon");
        tree.writeFile("pixmaps/legacy.xpm", "icon");
    }
    std::optional<std::string> find(std::string_view name, std::string_view theme, int side) const {
        return findThemedIconFile(name, theme, side, {icons}, {pixmaps});
    }
};

}  // namespace

TEST_F(IconThemeTest, TheClosestSizeOfTheFirstThemeThatHasTheIcon) {
    struct Case {
        std::string name, theme;
        int side;
        std::optional<std::string> file;
    } cases[] = {
        {"editor", "Bold", 16, "Bold/16x16/apps/editor.png"},
        {"editor", "Bold", 48, "Bold/48x48/apps/editor.png"},
        {"editor", "Bold", 128, "Bold/scalable/apps/editor.svg"},
        {"editor", "Bold", 20, "Bold/16x16/apps/editor.png"},
        {"editor.png", "Bold", 48, "Bold/48x48/apps/editor.png"},
        // Inherited themes (a loop of them read once), then hicolor, then the pixmaps.
        {"terminal", "Bold", 48, "Middle/32x32/apps/terminal.png"},
        {"player", "Bold", 48, "hicolor/48x48/apps/player.png"},
        {"player", "", 48, "hicolor/48x48/apps/player.png"},
        {"legacy", "Bold", 48, std::nullopt},
        {"none", "Bold", 48, std::nullopt},
        {"../Bold/16x16/apps/editor", "Bold", 16, std::nullopt},
    };
    for (const auto& c : cases) {
        auto expected = c.file ? std::optional(icons + "/" + *c.file) : std::nullopt;
        if (c.name == "legacy") expected = pixmaps + "/legacy.xpm";
        EXPECT_EQ(find(c.name, c.theme, c.side), expected) << c.name << " in " << c.theme << " at " << c.side;
    }
}

TEST_F(IconThemeTest, AnIndexThatIsANamedPipeIsPassedOver) {
    tree.makeFolder("icons/Piped/48x48/apps");
    ASSERT_EQ(::mkfifo((icons + "/Piped/index.theme").c_str(), 0600), 0);
    tree.writeFile("icons/Piped/48x48/apps/editor.png", "icon");
    // Without its index the theme has no folders; hicolor and the pixmaps still answer.
    EXPECT_EQ(find("editor", "Piped", 48), std::nullopt);
    EXPECT_EQ(find("player", "Piped", 48), icons + "/hicolor/48x48/apps/player.png");
    // An icon file that is a named pipe is found: reading it is the reader's care.
    ASSERT_EQ(::mkfifo((icons + "/hicolor/48x48/apps/piped.png").c_str(), 0600), 0);
    EXPECT_EQ(find("piped", "Bold", 48), icons + "/hicolor/48x48/apps/piped.png");
}
