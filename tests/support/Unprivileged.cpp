/*
 * Runs a test body without root's rights: directly when the process is not root, otherwise in a
 * forked child whose exit status carries the verdict back.
 */
#include "support/Unprivileged.hpp"

#include <filesystem>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace stackyard::test {

namespace {

constexpr uid_t kNobody = 65534;

// lchown changes a link itself, so a link's target outside the tree keeps its owner.
void handOver(const std::string& tree) {
    namespace fs = std::filesystem;
    std::error_code ec;
    ::lchown(tree.c_str(), kNobody, kNobody);
    for (auto it = fs::recursive_directory_iterator(tree, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        ::lchown(it->path().c_str(), kNobody, kNobody);
}

}  // namespace

void runAsUnprivilegedUser(const std::string& tree, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    handOver(tree);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Groups go first and the user last, because setgroups and setgid need the root rights
        // that setuid gives up.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged part failed (status " << status << ")";
}

}  // namespace stackyard::test
