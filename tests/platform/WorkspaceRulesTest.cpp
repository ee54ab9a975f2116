#include <gtest/gtest.h>

#include <algorithm>

#include "platform/GioWorkspace.hpp"

using namespace stackyard;
using Words = std::vector<std::string>;

TEST(ExecArguments, ArgumentsTakeThePlaceOfTheFirstFileCode) {
    struct Case {
        Words exec, arguments, argv;
    } cases[] = {
        {{"code", "--unity-launch", "%F"}, {"/a b"}, {"code", "--unity-launch", "/a b"}},
        {{"app", "%U", "--then", "%f"}, {"/p"}, {"app", "/p", "--then"}},
        {{"app", "%i", "%c", "%k", "--name=%c", "100%%"}, {"/p"}, {"app", "--name=", "100%", "/p"}},
        {{"app", "--file=%f", "%U"}, {"/a b"}, {"app", "--file=/a b"}},
        {{"app", "--in=%F:end"}, {"/a", "/b"}, {"app", "--in=/a", "/b:end"}},
        {{"term"}, {"/p"}, {"term", "/p"}},
        {{"term"}, {}, {"term"}},
        // Never a command made of the arguments alone.
        {{"%U"}, {"/p"}, {}},
        {{}, {"/p"}, {}},
        {{""}, {"/p"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(execArguments(c.exec, c.arguments), c.argv) << ::testing::PrintToString(c.exec);
}

TEST(DesktopIds, KnownBuildsFirstThenTheBundleIdItself) {
    EXPECT_EQ(desktopIdsForBundleID("com.microsoft.VSCode", ""),
              (Words{"code.desktop", "com.visualstudio.code.desktop", "com.microsoft.VSCode.desktop"}));
    EXPECT_EQ(desktopIdsForBundleID("dev.zed.Zed", ""), (Words{"dev.zed.Zed.desktop", "zed.desktop"}));
    EXPECT_EQ(desktopIdsForBundleID("com.example.Tool", ""), Words{"com.example.Tool.desktop"});

    const auto kde = desktopIdsForBundleID("com.apple.Terminal", "KDE");
    const auto gnome = desktopIdsForBundleID("com.apple.Terminal", "ubuntu:GNOME");
    EXPECT_EQ(kde.front(), "org.kde.konsole.desktop");
    EXPECT_EQ(gnome.front(), "org.gnome.Terminal.desktop");
    EXPECT_EQ(std::count(gnome.begin(), gnome.end(), "org.gnome.Terminal.desktop"), 1);
    EXPECT_EQ(kde.size(), gnome.size());
}

TEST(FileURL, EncodesEverythingButUnreservedCharactersAndSlashes) {
    EXPECT_EQ(fileURL("/home/ann/my project/%#?\xC3\xBC~"), "file:///home/ann/my%20project/%25%23%3F%C3%BC~");
}
