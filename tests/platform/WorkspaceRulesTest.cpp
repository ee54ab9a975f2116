#include <gtest/gtest.h>

#include <algorithm>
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
        {"app \"%f\" '%u'", {"/it's \"x\""}, Words{"app", "/it's \"x\"", ""}},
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

// A code inside a quoted word stands in a script for a shell: the value reaches that shell as
// one word of plain text, whatever quotes the script has open where the code stands.
TEST(ExecLine, ACodeInAShellScriptReachesTheShellAsPlainText) {
    const std::string path = "/h/x'$(cd;touch PWNED)\"`id`\\";
    struct Case {
        std::string exec;
        std::optional<Words> argv;
    } cases[] = {
        {R"x(sh -c "echo %f")x", Words{"sh", "-c", R"x(echo '/h/x'\''$(cd;touch PWNED)"`id`\')x"}},
        {R"x(sh -c 'echo %f')x", Words{"sh", "-c", R"x(echo '/h/x'\''$(cd;touch PWNED)"`id`\')x"}},
        {R"x(sh -c echo\ %f)x", Words{"sh", "-c", R"x(echo '/h/x'\''$(cd;touch PWNED)"`id`\')x"}},
        {R"x(sh -c "echo '%f'")x", Words{"sh", "-c", R"x(echo '/h/x'\''$(cd;touch PWNED)"`id`\')x"}},
        {R"x(sh -c 'echo "%f" done')x", Words{"sh", "-c", R"x(echo "/h/x'\$(cd;touch PWNED)\"\`id\`\\" done)x"}},
        // Where the shell's reading cannot be told simply, the entry is refused.
        {R"x(sh -c "echo \%f")x", std::nullopt},
        // A backslash left alone before a code would escape what the code puts there, or the quote.
        {R"x(app "'\%g")x", std::nullopt},
        {R"x(sh -c "echo '\%f'")x", std::nullopt},
        {R"x(sh -c 'echo $%f')x", std::nullopt},
        {R"x(sh -c "echo # %f")x", std::nullopt},
        {R"x(sh -c 'echo $(cat %f)')x", std::nullopt},
        {R"x(sh -c 'echo `cat %f`')x", std::nullopt},
        {"sh -c 'cat <<E\n%f\nE'", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(expandExecLine(c.exec, {.files = {path}}), c.argv) << c.exec;
    // GIO's own launch pastes the quoted path into such scripts; plain words it fills safely.
    EXPECT_TRUE(hasQuotedFileCode(R"x(sh -c 'echo %f')x"));
    EXPECT_TRUE(hasQuotedFileCode(R"x(sh -c echo\ %u)x"));
    EXPECT_FALSE(hasQuotedFileCode("app --file=%f \"%c\" # '%f'"));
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
