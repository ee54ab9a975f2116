/*
 * Checks how one location is listed as project folders: which entries count, what paths and dates
 * they get, and what happens when something cannot be read. The tests build real files, links and
 * permissions in a temporary home, scan, and look entries up by name. Unreadable folders and
 * unusual timestamps must shorten the result or leave fields empty rather than fail the scan.
 * Permission checks are run as an unprivileged user, since root would get past them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/FolderNaming.hpp"
#include "core/ProjectScanner.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// Sorting makes the comparison independent of the order that the scan returns. The order is by
// byte, so capitals come before small letters: "Beta", "Tool.app", "alpha".
std::vector<std::string> sortedFolderNames(const std::vector<ProjectFolder>& folders) {
    std::vector<std::string> out;
    out.reserve(folders.size());
    for (const auto& f : folders) out.push_back(f.folderName);
    std::sort(out.begin(), out.end());
    return out;
}

// Returns a pointer into the given vector, or null when no name matches. The vector has to outlive
// the pointer and stay unchanged, so a temporary must not be passed.
const ProjectFolder* named(const std::vector<ProjectFolder>& folders, const std::string& name) {
    for (const auto& f : folders)
        if (f.folderName == name) return &f;
    return nullptr;
}

Timestamp fromSeconds(std::int64_t s) { return Timestamp(std::chrono::seconds(s)); }

// Runs `check` as a user whom permissions bind: in a child process as nobody when the tests
// run as root (who reads everything), else right here.
bool asUnprivilegedUser(const std::function<bool()>& check) {
    if (geteuid() != 0) return check();
    const pid_t pid = fork();
    if (pid == 0) {
        // The group is changed first, because after setuid the process no longer has the right to
        // change it. Status 2 makes a failed switch count as a failed check instead of running it
        // as root.
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        // _exit ends the child without running destructors, so the temporary home stays in place
        // for the parent.
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that was killed by a signal, or that exited with 1 or 2, gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct ProjectScannerTest : ::testing::Test {
    test::TempHome home;
    std::string location = home.dir().makeFolder("Code");
    ProjectScanner scanner;
};

}  // namespace

TEST_F(ProjectScannerTest, ListsDirectSubFoldersOnlyLeavingOutHiddenEntriesFilesAndLinksToFiles) {
    home.dir().makeFolder("Code/alpha/nested");  // never recursed into
    home.dir().makeFolder("Code/Beta");
    home.dir().makeFolder("Code/Tool.app/Contents");
    home.dir().makeFolder("Code/.git");
    home.dir().makeFolder("Code/.hidden project");
    home.dir().writeFile("Code/.DS_Store", "x");
    home.dir().writeFile("Code/notes.txt", "x");
    const std::string elsewhere = home.dir().makeFolder("Elsewhere");
    home.dir().writeFile("Elsewhere/file.txt", "x");
    // Of the four odd entries made here, just this link is listed, since it leads to a folder. The
    // link to a file, the link to nothing and the named pipe are left out.
    fs::create_directory_symlink(elsewhere, location + "/linked");
    fs::create_symlink(elsewhere + "/file.txt", location + "/file-link");
    fs::create_symlink(location + "/gone", location + "/broken-link");
    mkfifo((location + "/pipe").c_str(), 0644);

    const auto folders = scanner.scan(location, "code");
    EXPECT_EQ(sortedFolderNames(folders), (std::vector<std::string>{"Beta", "Tool.app", "alpha", "linked"}));
    for (const auto& f : folders) {
        EXPECT_EQ(f.rootID, "code");
        // For the linked folder this means that the path of the link is reported, not the path of
        // its target.
        EXPECT_EQ(f.absolutePath, location + "/" + f.folderName);
        EXPECT_EQ(f.path, "~/Code/" + f.folderName);
    }
    EXPECT_TRUE(scanner.scan(location, std::nullopt).front().rootID == std::nullopt);
}

TEST_F(ProjectScannerTest, DatesComeFromTheEntryItselfEvenForALink) {
    const std::string target = home.dir().makeFolder("Elsewhere");
    const std::string plain = home.dir().makeFolder("Code/plain");
    const std::string link = location + "/link";
    fs::create_directory_symlink(target, link);
    // In each pair the first time is the access time and the second the modification time. The
    // three modification times differ, so reading the link's target by mistake would show up.
    const timespec folderTimes[2] = {{1000, 0}, {1700000000, 123456789}};
    const timespec targetTimes[2] = {{1000, 0}, {1600000000, 0}};
    const timespec linkTimes[2] = {{1000, 0}, {1650000000, 5}};
    ASSERT_EQ(utimensat(AT_FDCWD, plain.c_str(), folderTimes, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, target.c_str(), targetTimes, 0), 0);
    // Without AT_SYMLINK_NOFOLLOW this would change the target's times and leave the link's own
    // untouched.
    ASSERT_EQ(utimensat(AT_FDCWD, link.c_str(), linkTimes, AT_SYMLINK_NOFOLLOW), 0);

    const auto folders = scanner.scan(location, std::nullopt);
    ASSERT_EQ(folders.size(), 2u);
    const auto* p = named(folders, "plain");
    const auto* l = named(folders, "link");
    ASSERT_TRUE(p && l);
    // The nanoseconds have to survive, so a scan that rounds to whole seconds fails here.
    EXPECT_EQ(p->modifiedDate, fromSeconds(1700000000) + std::chrono::nanoseconds(123456789));
    EXPECT_EQ(l->modifiedDate, fromSeconds(1650000000) + std::chrono::nanoseconds(5));
    EXPECT_EQ(l->absolutePath, link);

    // The creation date is there exactly when the file system records one.
    struct statx sx {};
    ASSERT_EQ(statx(AT_FDCWD, link.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx), 0);
    // The mask tells which fields the file system really filled in, and stx_btime means something
    // just when its bit is set.
    if (sx.stx_mask & STATX_BTIME) {
        EXPECT_EQ(l->birthDate, fromSeconds(sx.stx_btime.tv_sec) + std::chrono::nanoseconds(sx.stx_btime.tv_nsec));
    } else {
        EXPECT_FALSE(l->birthDate);
    }
    // Reading the dates of a single entry has to agree with what the scan found for it.
    EXPECT_EQ(ProjectScanner::entryDates(link), (FileDates{l->birthDate, l->modifiedDate}));
}

// A file system may hold modification times the clock cannot (ext4 goes to 2446): such a
// time is left out, and the folder still listed and sorted after every dated one.
TEST_F(ProjectScannerTest, TimesTheClockCannotHoldAreLeftOut) {
    using namespace std::chrono;
    // A signed 64-bit count of nanoseconds ends at about 9223372036.85 seconds. The limit stays
    // one whole second below that, so any fraction still fits.
    constexpr std::int64_t clockLimit = 9223372035;  // whole seconds either side of 1970
    // The years sit on both sides of the clock's range, which runs from September 1677 to April
    // 2262. June 1677 is just too early and June 2262 just too late, while June of 1678 and 2261
    // fit.
    const int years[] = {0, 1677, 1678, 2261, 2262, 9999};
    for (const int year : years) {
        const std::string name = "year" + std::to_string(year);
        const std::string folder = home.dir().makeFolder("Code/" + name);
        const auto june = sys_days{std::chrono::year{year} / June / 1}.time_since_epoch();
        // UTIME_OMIT leaves the access time alone. The date goes from days straight to seconds,
        // since a detour through nanoseconds would overflow for years such as 0 and 9999.
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(duration_cast<seconds>(june).count()), 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    }
    const auto folders = scanner.scan(location, std::nullopt);
    ASSERT_EQ(folders.size(), std::size(years));
    for (const int year : years) {
        const std::string name = "year" + std::to_string(year);
        // A file system may store another time than the one requested, so the expectation is
        // worked out from what it reports now, not from the year in the name.
        struct stat st {};
        ASSERT_EQ(stat((location + "/" + name).c_str(), &st), 0);  // as the file system kept it
        const bool holdable = st.st_mtim.tv_sec >= -clockLimit && st.st_mtim.tv_sec <= clockLimit;
        const auto* folder = named(folders, name);
        ASSERT_TRUE(folder);
        EXPECT_EQ(folder->modifiedDate.has_value(), holdable) << name << " stored as " << st.st_mtim.tv_sec;
        if (holdable) {
            EXPECT_EQ(folder->modifiedDate, fromSeconds(st.st_mtim.tv_sec)) << name;
        }
    }
}

TEST_F(ProjectScannerTest, DatedNamesKeepTheirWholeNameAndGetTheParsedDate) {
    // The fixed zone applies to the scan and to the expected date alike, so the result does not
    // depend on the machine's setting.
    test::ScopedTimeZone zone("Europe/Berlin");
    home.dir().makeFolder("Code/2024-03-05__Launch plan");
    // 2023 is not a leap year, so this day does not exist. The folder is still listed, but without
    // a parsed date.
    home.dir().makeFolder("Code/2023-02-29__x");
    const auto folders = scanner.scan(location, std::nullopt);
    const auto* dated = named(folders, "2024-03-05__Launch plan");
    const auto* impossible = named(folders, "2023-02-29__x");
    ASSERT_TRUE(dated && impossible);
    EXPECT_EQ(dated->parsedDate, parseDatedFolderName("2024-03-05__Launch plan")->date);
    EXPECT_EQ(dated->visibleName(), "Launch plan");
    EXPECT_FALSE(impossible->parsedDate);
}

TEST_F(ProjectScannerTest, PathsStartWithTheFolderAsPassed) {
    home.dir().makeFolder("Code/x");
    // The trailing slash is not doubled when the entry's name is added.
    EXPECT_EQ(scanner.scan(location + "/", std::nullopt).front().absolutePath, location + "/x");
    EXPECT_EQ(scanner.scan(location, std::nullopt).front().path, "~/Code/x");

    // A location that is itself a link is listed through it, under the link's path.
    const std::string alias = home.home() + "/CodeLink";
    fs::create_directory_symlink(location, alias);
    // The scan goes through the link without replacing it, so stored paths keep the spelling of
    // the configured location.
    EXPECT_EQ(scanner.scan(alias, std::nullopt).front().absolutePath, alias + "/x");
}

TEST_F(ProjectScannerTest, WhatCannotBeListedGivesTheEmptyList) {
    // An empty folder, a missing one and a regular file all give the same result, so a caller
    // cannot tell them apart by it.
    EXPECT_TRUE(scanner.scan(location, std::nullopt).empty());
    EXPECT_TRUE(scanner.scan(home.home() + "/missing", std::nullopt).empty());
    EXPECT_TRUE(scanner.scan(home.dir().writeFile("file.txt", "x"), std::nullopt).empty());
}

TEST_F(ProjectScannerTest, AFolderWithoutReadPermissionGivesTheEmptyList) {
    // Root reads everything, so the check runs as an unprivileged user, who can list a
    // readable folder next to it: the empty result is the permission's doing.
    chmod(home.home().c_str(), 0755);
    chmod(location.c_str(), 0755);
    home.dir().makeFolder("Code/readable/project");
    chmod((location + "/readable").c_str(), 0755);
    const std::string locked = home.dir().makeFolder("Code/locked");
    home.dir().makeFolder("Code/locked/project");
    // This has to come after the inner project is made, because mode 0 would stop an ordinary user
    // from adding it.
    chmod(locked.c_str(), 0);
    const std::string readable = location + "/readable";
    EXPECT_TRUE(asUnprivilegedUser([&] {
        return ProjectScanner{}.scan(readable, std::nullopt).size() == 1 &&
               ProjectScanner{}.scan(locked, std::nullopt).empty();
    }));
}

TEST_F(ProjectScannerTest, AFolderWhoseDatesCannotBeReadIsListedWithoutThem) {
    // A folder that may be listed but not searched: its entries' names and types are known,
    // their attributes are not.
    chmod(home.home().c_str(), 0755);
    chmod(location.c_str(), 0755);
    const std::string listOnly = home.dir().makeFolder("Code/list-only");
    home.dir().makeFolder("Code/list-only/project");
    // 0444 grants reading without searching: the names can be listed, but looking up the
    // attributes of an entry is refused.
    chmod(listOnly.c_str(), 0444);
    // The entry still has to appear with its name and root id, so a failed date lookup must not
    // drop it.
    EXPECT_TRUE(asUnprivilegedUser([&] {
        const auto folders = ProjectScanner{}.scan(listOnly, "code");
        return folders.size() == 1 && folders[0].folderName == "project" && !folders[0].birthDate &&
               !folders[0].modifiedDate && folders[0].rootID == "code";
    }));
}
