/*
 * Checks the rules by which the stored model types are read from JSON and written back, plus small
 * derived properties of folders, apps and themes. Required keys throw JsonError when missing, and
 * optional ones are left out when unset, so a value has to survive a write and a read unchanged.
 * The last test stands apart: it forks to show that generated ids differ between processes.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "core/ConnectiveApp.hpp"
#include "core/Feedback.hpp"
#include "core/ProjectFolder.hpp"
#include "core/RecentEntry.hpp"
#include "core/RootConfig.hpp"
#include "core/ThemePreference.hpp"

using namespace stackyard;

// Kinds are matched exactly, so "Reveal" is as unknown as "whatever", and an unknown kind falls
// back to app. A missing kind, or a deepLink without its template, is an error instead.
TEST(LaunchKind, Reading) {
    EXPECT_EQ(LaunchKind::fromJson(parseJson(R"({"kind":"Reveal"})")), LaunchKind::app());
    EXPECT_EQ(LaunchKind::fromJson(parseJson(R"({"kind":"reveal"})")), LaunchKind::reveal());
    EXPECT_EQ(LaunchKind::fromJson(parseJson(R"({"kind":"whatever"})")), LaunchKind::app());
    const auto link = LaunchKind::fromJson(parseJson(R"({"kind":"deepLink","template":"x://{path}"})"));
    EXPECT_EQ(link, LaunchKind::deepLink("x://{path}"));
    EXPECT_EQ(writeJson(link.toJson(), JsonStyle::line()), R"({"kind":"deepLink","template":"x://{path}"})");
    EXPECT_THROW(LaunchKind::fromJson(parseJson(R"({"kind":"deepLink"})")), JsonError);
    EXPECT_THROW(LaunchKind::fromJson(parseJson(R"({})")), JsonError);
}

TEST(RootConfig, OptionalKeysAreLeftOutAndRequiredOnesEnforced) {
    const RootConfig root{.id = "code", .name = "Code", .icon = "folder", .colorID = "blue", .rootDir = "~/Code"};
    const Json j = root.toJson();
    for (const char* key : {"templateID", "openerOverrides", "bookmark", "defaultProjectIcon"})
        EXPECT_FALSE(j.contains(key));
    EXPECT_EQ(RootConfig::fromJson(j), root);

    Json missingGit = j;
    // initGit was not set on root, yet toJson writes it and fromJson insists on it: a default in
    // the struct does not make the key optional.
    missingGit.erase("initGit");
    EXPECT_THROW(RootConfig::fromJson(missingGit), JsonError);

    RootConfig full = root;
    full.templateID = "code";
    // The empty override value must come back as an entry and not be dropped as if it were unset.
    full.openerOverrides = OpenerOverrides{{"cmd+return", ""}};
    // The length is given because the literal starts with a NUL. The byte FF is not UTF-8 and the
    // writer would replace it in a plain string, so the round trip holds only if the bytes are
    // stored in an encoded form.
    full.bookmark = std::string("\x00\x01\xff", 3);
    EXPECT_EQ(RootConfig::fromJson(parseJson(writeJson(full.toJson(), JsonStyle::dataFile()))), full);
}

TEST(RecentEntry, InteractionCountIsRequiredAndNullDatesAreAbsent) {
    EXPECT_THROW(RecentEntry::fromJson(parseJson(R"({"path":"~/x","projectName":"x"})")), JsonError);
    const auto entry = RecentEntry::fromJson(
        parseJson(R"({"path":"~/x","projectName":"x","interactionCount":2,"lastOpenedAt":null})"));
    EXPECT_FALSE(entry.lastOpenedAt);
    EXPECT_EQ(entry.interactionCount, 2);
    EXPECT_EQ(ProjectOverride::fromJson(parseJson("{}")), ProjectOverride{});
}

TEST(ProjectFolder, VisibleNameDropsTheDatePrefix) {
    EXPECT_EQ(ProjectFolder{.folderName = "2024-03-05__Launch plan"}.visibleName(), "Launch plan");
    // The date is valid here, but dropping it would leave an empty name, so the folder name is
    // shown whole.
    EXPECT_EQ(ProjectFolder{.folderName = "2024-03-05__"}.visibleName(), "2024-03-05__");
    EXPECT_EQ(ProjectFolder{.folderName = "plain"}.visibleName(), "plain");
}

TEST(ConnectiveApp, ClaudeTest) {
    EXPECT_TRUE(ConnectiveApp{.bundleID = "com.anthropic.claudefordesktop"}.isClaudeApp());
    // Either the bundle id or the exact, case-sensitive app name is enough. The extra parentheses
    // keep the comma inside the braces from splitting the macro's argument.
    EXPECT_TRUE((ConnectiveApp{.bundleID = "other", .appName = "Claude"}.isClaudeApp()));
    EXPECT_FALSE(ConnectiveApp{.appName = "claude"}.isClaudeApp());
    EXPECT_FALSE(ConnectiveApp{}.isClaudeApp());
}

TEST(ThemePreference, RawValuesAndDarkness) {
    EXPECT_EQ(themePreferenceFromRawValue("rose-pine"), ThemePreference::rosePine);
    // "rosePine" is the enumerator's name and not the stored value "rose-pine"; only the latter is
    // read.
    for (const char* bad : {"rosePine", "Dark", ""}) EXPECT_FALSE(themePreferenceFromRawValue(bad)) << bad;
    EXPECT_EQ(allThemePreferences().size(), 21u);
    int dark = 0;
    for (auto t : allThemePreferences()) {
        EXPECT_EQ(themePreferenceFromRawValue(rawValue(t)), t);
        // The boolean adds one for each dark theme. A new theme changes the total of 21 above, and
        // this count too if it is dark.
        dark += isDark(t);
    }
    EXPECT_EQ(dark, 12);
    EXPECT_FALSE(isDark(ThemePreference::system));
    EXPECT_EQ(title(ThemePreference::rosePine), "Rosé Pine");
}

// Request ids and temporary names come from the kernel each time: a generator seeded once
// would give a forked child the very ids its parent goes on to make (and 32 bits of seed
// make them guessable besides).
TEST(Uuid, ForkedProcessesNeverRepeatTheirParentsIds) {
    EXPECT_TRUE(isUuid(makeUuid()));  // the parent has made ids before it forks
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    for (int child = 0; child < 2; ++child) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string id = makeUuid();
            ::_exit(::write(pipeFds[1], id.data(), id.size()) == static_cast<ssize_t>(id.size()) ? 0 : 1);
        }
        // Waiting inside the loop runs the children one after the other. Their ids are short
        // enough to sit in the pipe's buffer, so neither child blocks although nothing is read
        // until later.
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    ::close(pipeFds[1]);
    char buffer[72] = {};
    // Both writes are finished by now, so one read can return the two ids of 36 characters
    // together. The parent's write end is closed beforehand, so a child that wrote nothing leads
    // to a short read and not an endless wait.
    ASSERT_EQ(::read(pipeFds[0], buffer, sizeof buffer), 72);
    ::close(pipeFds[0]);
    // The parent's id is made after the forks, when a generator with copied state would repeat
    // what the first child had produced.
    const std::string first(buffer, 36), second(buffer + 36, 36), parent = makeUuid();
    EXPECT_TRUE(isUuid(first) && isUuid(second));
    EXPECT_NE(first, second);
    EXPECT_NE(first, parent);
    EXPECT_NE(second, parent);
}
