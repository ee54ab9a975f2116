// Where the running app listens for a second start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app/AppSocket.hpp"
#include "core/Paths.hpp"
#include "support/TempDir.hpp"

namespace stackyard::test {
namespace {

TEST(AppSocket, EachDataFolderHasItsOwnSocketInThePrivateRuntimeFolder) {
    TempDir dir;
    const std::string runtime = dir.makeFolder("run");
    ::chmod(runtime.c_str(), 0700);
    const auto first = appSocketPath("/home/ann/.local/share/Stackyard", runtime);
    const auto second = appSocketPath("/tmp/other/Stackyard", runtime);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(parentPath(*first), runtime);
    EXPECT_EQ(appSocketPath("/home/ann/.local/share/Stackyard", runtime), first);

    // No runtime folder, a relative one, or one that others can enter: this user's private
    // folder in the temporary folder, the same for the app and a second start.
    const std::string tmp = dir.makeFolder("tmp");
    const std::string own = joinPath(tmp, "stackyard-" + std::to_string(::geteuid()));
    const std::string open = dir.makeFolder("open");
    ::chmod(open.c_str(), 0755);
    for (const std::optional<std::string>& folder : {std::optional<std::string>(), std::optional<std::string>("run"),
                                                     std::optional<std::string>(open)}) {
        const auto path = appSocketPath("/data/Stackyard", folder, tmp);
        ASSERT_TRUE(path);
        EXPECT_EQ(parentPath(*path), own);
        EXPECT_EQ(lastPathComponent(*path), lastPathComponent(*appSocketPath("/data/Stackyard", runtime)));
    }
    struct stat status {};
    ASSERT_EQ(::lstat(own.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 07777, 0700u);
    EXPECT_EQ(status.st_uid, ::geteuid());

    // A link in its place is not followed: the private mailbox then.
    ASSERT_EQ(::rmdir(own.c_str()), 0);
    ASSERT_EQ(::symlink(open.c_str(), own.c_str()), 0);
    EXPECT_EQ(appSocketPath("/data/Stackyard", std::nullopt, tmp), "/data/Stackyard/Automation/app.sock");
    EXPECT_FALSE(appSocketPath("/" + std::string(200, 'x'), std::nullopt, tmp));
}

}  // namespace
}  // namespace stackyard::test
