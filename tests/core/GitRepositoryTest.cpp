/*
 * Runs initializeGitRepository against folders in a temporary home and compares what is on disk
 * afterwards with an exact list of entries and file contents. The call returns true when it made a
 * repository, false when a .git entry was already there, and throws std::system_error when it
 * cannot finish. Failed writes are provoked in forked children, and the parent then inspects the
 * folders they left behind. The last test hands the result to the installed git.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <system_error>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/GitRepository.hpp"
#include "support/Process.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// Lists everything below the folder by relative path, with a trailing slash on directories so that
// a file cannot pass for a folder of the same name. The set removes the unspecified order of
// directory iteration; an empty folder gives an empty set.
std::set<std::string> treeOf(const std::string& folder) {
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out.insert(e.path().lexically_relative(folder).string() + (e.is_directory() ? "/" : ""));
    return out;
}

// GoogleTest builds a new fixture for each test, so no test sees another's files. The members
// initialise in this order and depend on it: project is created inside home, while git is only a
// path until a test makes something there.
struct GitRepositoryTest : ::testing::Test {
    test::TempHome home;
    std::string project = home.dir().makeFolder("Code/project");
    std::string git = project + "/.git";
};

}  // namespace

TEST_F(GitRepositoryTest, WritesTheLayoutOfAFreshRepository) {
    EXPECT_TRUE(initializeGitRepository(project, "main"));
    // Empty folders are part of the expectation, because git does not recognise a repository
    // without objects/ and refs/.
    EXPECT_EQ(treeOf(git),
              (std::set<std::string>{"HEAD", "config", "description", "hooks/", "info/", "info/exclude", "objects/",
                                     "objects/info/", "objects/pack/", "refs/", "refs/heads/", "refs/tags/"}));
    EXPECT_EQ(test::readTextFile(git + "/HEAD"), "ref: refs/heads/main\n");
    EXPECT_EQ(test::readTextFile(git + "/config"),
              "[core]\n\trepositoryformatversion = 0\n\tfilemode = true\n\tbare = false\n\tlogallrefupdates = true\n");
    const std::string description = test::readTextFile(git + "/description");
    EXPECT_EQ(description, "Unnamed repository; edit this file 'description' to name the repository.\n");
    EXPECT_EQ(description.size(), 73u);
    const std::string exclude = test::readTextFile(git + "/info/exclude");
    EXPECT_EQ(exclude,
              "# git ls-files --others --exclude-from=.git/info/exclude\n# Lines that start with '#' are comments.\n");
    EXPECT_EQ(exclude.size(), 99u);

    // The second call finds the repository and changes nothing.
    const auto before = treeOf(git);
    // A different branch name is passed on purpose: had the call rewritten anything, HEAD would
    // now point to "other".
    EXPECT_FALSE(initializeGitRepository(project, "other"));
    EXPECT_EQ(treeOf(git), before);
    EXPECT_EQ(test::readTextFile(git + "/HEAD"), "ref: refs/heads/main\n");
}

TEST_F(GitRepositoryTest, AnyGitEntryCountsAsARepository) {
    // Linked worktrees and submodules have a .git file like this instead of a folder, so an
    // existence check for a directory alone would miss them.
    home.dir().writeFile("Code/project/.git", "gitdir: ../elsewhere\n");
    EXPECT_FALSE(initializeGitRepository(project, "main"));
    EXPECT_EQ(test::readTextFile(git), "gitdir: ../elsewhere\n");
}

TEST_F(GitRepositoryTest, AMissingFolderIsCreatedWithIt) {
    const std::string fresh = home.home() + "/a/b/c";
    EXPECT_TRUE(initializeGitRepository(fresh, "main"));
    EXPECT_TRUE(fs::is_regular_file(fresh + "/.git/HEAD"));
}

TEST_F(GitRepositoryTest, AFolderThatCannotBeMadeThrowsAndWritesNothing) {
    // A regular file stands where a parent folder is needed, which makes creating "sub" fail with
    // ENOTDIR.
    const std::string file = home.dir().writeFile("Code/plain", "x");
    try {
        initializeGitRepository(file + "/sub", "main");
        FAIL() << "no error";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::not_a_directory);
        // The message names the file that is in the way, with the home folder shortened to "~".
        EXPECT_NE(std::string(e.what()).find("~/Code/plain"), std::string::npos) << e.what();
    }
    EXPECT_EQ(test::readTextFile(file), "x");
}

TEST_F(GitRepositoryTest, AFailedWriteTakesBackEverythingTheCallMade) {
    // In a child whose file-size limit is zero, every file write fails after the folders are
    // made; the call must leave neither `.git` nor the project folders it created.
    const std::string fresh = home.home() + "/new/project";
    const pid_t pid = fork();
    if (pid == 0) {
        // By default SIGXFSZ kills the process that exceeds the limit; ignored, it lets the write
        // fail with EFBIG, which the catch below sees as file_too_large.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits both drop to zero, and an unprivileged process cannot raise a hard
        // limit again, so the test process itself must not do this.
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        try {
            initializeGitRepository(fresh, "main");
            // Exit code 3 means no error was thrown, 4 a different error, 0 the expected one.
            // _exit skips destructors and stdio flushing, which belong to the parent.
            _exit(3);
        } catch (const std::system_error& e) {
            _exit(e.code() == std::errc::file_too_large ? 0 : 4);
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code has a meaning only if the child ended by itself and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(fs::exists(home.home() + "/new"));

    // The same in an existing folder: only the folder's own entries stay.
    home.dir().writeFile("Code/project/keep.txt", "kept");
    const pid_t again = fork();
    if (again == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none{0, 0};
        setrlimit(RLIMIT_FSIZE, &none);
        try {
            initializeGitRepository(project, "main");
        } catch (const std::system_error&) {}
        // This child reports nothing about the call; the parent judges it by the tree.
        _exit(0);
    }
    waitpid(again, &status, 0);
    EXPECT_EQ(treeOf(project), (std::set<std::string>{"keep.txt"}));
    // And the next call succeeds.
    EXPECT_TRUE(initializeGitRepository(project, "main"));
}

TEST_F(GitRepositoryTest, RealGitAcceptsTheSkeleton) {
    ASSERT_TRUE(initializeGitRepository(project, "main"));
    home.dir().writeFile("Code/project/Foo.txt", "x");
    const auto [code, output, ignored] = test::gitStatus(project);
    // 127 is the shell's code for a command that was not found, so the test is skipped instead of
    // failed.
    if (code == 127) GTEST_SKIP() << "git is not installed";
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("On branch main"), std::string::npos) << output;
    EXPECT_NE(output.find("Foo.txt"), std::string::npos) << output;
}
