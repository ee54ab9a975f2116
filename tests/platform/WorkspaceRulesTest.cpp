#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/DesktopExec.hpp"
#include "platform/GioWorkspace.hpp"

using namespace stackyard;
using Words = std::vector<std::string>;

TEST(ExecLine, FilesTakeThePlaceOfTheFirstFileCode) {
    struct Case {
        std::string exec;
        Words files;
        std::optional<Words> argv;
    } cases[] = {
        {"code --unity-launch %F", {"/a b"}, Words{"code", "--unity-launch", "/a b"}},
        {"app %U --then %f", {"/p"}, Words{"app", "/p", "--then"}},
        {"app %i %c %k --name=%c 100%%", {"/p"}, Words{"app", "--name=", "100%", "/p"}},
        {"app --file=%f %U", {"/a b"}, Words{"app", "--file=/a b"}},
        {"app --in=%F:end", {"/a", "/b"}, Words{"app", "--in=/a", "/b:end"}},
        {"app \"--quoted\" %f \"100%%\"", {"/it's \"x\""}, Words{"app", "--quoted", "/it's \"x\"", "100%"}},
        {"term", {"/p"}, Words{"term", "/p"}},
        {"term", {}, Words{"term"}},
        {"term # a comment %f", {"/p"}, Words{"term", "/p"}},
        // A program never made of a field code, nor a line that does not parse.
        {"%U", {"/p"}, std::nullopt},
        {"", {"/p"}, std::nullopt},
        {"\"\" %f", {"/p"}, std::nullopt},
        {"app 'open", {"/p"}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(expandExecLine(c.exec, {.files = c.files}), c.argv) << c.exec;
}

TEST(ExecLine, NameIconAndLocationCodes) {
    const ExecFields fields{.files = {"/p"}, .name = "My App", .icon = "my-app", .location = "/apps/my app.desktop"};
    EXPECT_EQ(expandExecLine("app %i %c %k %f", fields),
              (Words{"app", "--icon", "my-app", "My App", "/apps/my app.desktop", "/p"}));
    EXPECT_EQ(expandExecLine("app --title=%c%i", fields), (Words{"app", "--title=My App", "/p"}));
}

// A code inside a quoted argument stands in text that a shell, or another language, reads again:
// no quoting of a path is right for every such reader, so the entry is refused, saying why.
TEST(ExecLine, ACodeInsideAQuotedArgumentOrBesideShellCharactersIsRefused) {
    const std::string quoted = "inside a quoted argument", shell = "beside shell characters";
    struct Case {
        std::string exec;
        std::string why;
    } cases[] = {
        {R"x(sh -c "%f")x", quoted},
        {R"x(sh -c '%f')x", quoted},
        {R"x(sh -c "echo %f")x", quoted},
        {R"x(sh -c 'cd %u && make')x", quoted},
        {R"x(sh -c echo\ %f)x", quoted},
        {R"x(sh -c 'cd '%f)x", quoted},
        {R"x(python3 -c "import os; os.listdir('%f')")x", quoted},
        {R"x(perl -e 'print "%f"')x", quoted},
        {R"x(awk 'BEGIN { print "%F" }')x", quoted},
        {R"x(app "%f")x", quoted},
        {R"x(app --title="%c")x", quoted},
        {R"x(sh -c "echo \%f")x", quoted},
        {"sh -c echo;%f", shell},
        {"app --x=$%f", shell},
        {"app %f|tee", shell},
        {"sh -c $(%f)", shell},
        {"app 'open", "no command that can be run"},
        // Files after a line without a code would be glued to its last argument.
        {"sh -c echo\\", "ends in a backslash"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(expandExecLine(c.exec, {.files = {"/p"}}), std::nullopt) << c.exec;
        EXPECT_NE(execLineRefusal(c.exec).value_or("").find(c.why), std::string::npos) << c.exec;
    }
    // Quotes and shell characters away from the codes, and a comment, are the entry's own.
    for (const std::string exec : {R"x(sh -c "date +%%Y; exec app \"$@\"" app %F)x", "app --a=b;c %f # '%f'"})
        EXPECT_EQ(execLineRefusal(exec), std::nullopt) << exec;
}

// A line is read once, whatever it holds: one with tens of thousands of codes is answered at
// once (refused, since no entry uses that many).
TEST(ExecLine, ALineOfEightyThousandCodesIsAnsweredAtOnce) {
    std::string exec = "app";
    for (int i = 0; i < 80000; ++i) exec += " %f";
    std::string quoted = "sh -c '";
    for (int i = 0; i < 80000; ++i) quoted += "%f ";
    quoted += "'";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(expandExecLine(exec, {.files = {"/p"}}), std::nullopt);
    EXPECT_NE(execLineRefusal(exec).value_or("").find("more than"), std::string::npos);
    EXPECT_EQ(expandExecLine(quoted, {.files = {"/p"}}), std::nullopt);
    // Only a hang fails this: the work is a few milliseconds even on a sanitizer build.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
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
