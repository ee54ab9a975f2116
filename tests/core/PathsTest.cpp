/*
 * Checks the path helpers on text alone and against a real temporary folder tree. HOME and
 * XDG_DATA_HOME are replaced through scoped objects, so each expectation holds just while its
 * override is alive.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/Paths.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;

TEST(Tilde, AbbreviateAndExpandAgainstTheHome) {
    test::ScopedEnv home("HOME", "/Users/ann");
    EXPECT_EQ(abbreviatingTilde("/Users/ann"), "~");
    EXPECT_EQ(abbreviatingTilde("/Users/ann/Code/x"), "~/Code/x");
    // The home must match as a whole path component: "/Users/anna" begins with the same letters
    // but is another folder.
    EXPECT_EQ(abbreviatingTilde("/Users/anna"), "/Users/anna");
    EXPECT_EQ(abbreviatingTilde("/Users/anna/x"), "/Users/anna/x");
    EXPECT_EQ(abbreviatingTilde("/tmp"), "/tmp");
    EXPECT_EQ(expandingTilde("~"), "/Users/ann");
    EXPECT_EQ(expandingTilde("~/Code"), "/Users/ann/Code");
    // A tilde expands just when it is the entire path or is followed by a slash, so the "~user"
    // form stays as typed.
    EXPECT_EQ(expandingTilde("~ann/Code"), "~ann/Code");
    EXPECT_EQ(expandingTilde("/~/x"), "/~/x");
    EXPECT_EQ(expandingTilde("Code"), "Code");
}

TEST(Home, FallsBackToTheUserDatabaseWhenHomeIsNotAbsolute) {
    test::ScopedEnv home("HOME", "relative/home");
    EXPECT_EQ(homeFolder().front(), '/');
}

TEST(DataFolder, FollowsXdgDataHome) {
    test::ScopedEnv home("HOME", "/home/ann");
    {
        test::ScopedEnv xdg("XDG_DATA_HOME", "/data");
        EXPECT_EQ(dataFolder(), "/data/Stackyard");
    }
    test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(dataFolder(), "/home/ann/.local/share/Stackyard");
}

TEST(ResolvedPath, StandardisesThenResolvesLinks) {
    test::TempHome home;
    const auto& dir = home.dir();
    dir.makeFolder("Code/real");
    std::filesystem::create_directory_symlink(dir / "Code/real", dir / "link");
    EXPECT_EQ(resolvedPath("~/Code/real"), dir / "Code/real");
    EXPECT_EQ(resolvedPath(dir / "link"), dir / "Code/real");
    EXPECT_EQ(resolvedPath(dir / "Code/./x/../real/"), dir / "Code/real");
    // A path that does not exist comes back unchanged rather than as an error.
    EXPECT_EQ(resolvedPath(dir / "missing/child"), dir / "missing/child");
    EXPECT_EQ(resolvedPath("~"), home.home());
}

TEST(PathComponents, JoinLastAndParent) {
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a", "b"), "/a/b");
    EXPECT_EQ(joinPath("/", "b"), "/b");
    EXPECT_EQ(lastPathComponent("/a/b/"), "b");
    EXPECT_EQ(parentPath("/a/b"), "/a");
    EXPECT_EQ(parentPath("/a"), "/");
    // Going above the root stays at the root: "/a/../.." becomes "/", then "b", the empty
    // component and "c" give "/b/c", and the final dot disappears.
    EXPECT_EQ(standardizedPath("/a/../../b//c/."), "/b/c");
}
