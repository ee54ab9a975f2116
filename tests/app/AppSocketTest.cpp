// Where the running app listens for a second start.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

    // No runtime folder, a relative one, or one that others can enter: the private mailbox.
    const std::string open = dir.makeFolder("open");
    ::chmod(open.c_str(), 0755);
    for (const std::optional<std::string>& folder : {std::optional<std::string>(), std::optional<std::string>("run"),
                                                     std::optional<std::string>(open)})
        EXPECT_EQ(appSocketPath("/data/Stackyard", folder), "/data/Stackyard/Automation/app.sock");
    EXPECT_FALSE(appSocketPath("/" + std::string(200, 'x'), std::nullopt));
}

}  // namespace
}  // namespace stackyard::test
