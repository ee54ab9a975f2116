// Where the running app listens for a second start.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "shell/AppSocket.hpp"
#include "shell/SecondStart.hpp"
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
    for (const std::optional<std::string>& folder :
         {std::optional<std::string>(), std::optional<std::string>("run"), std::optional<std::string>(open)}) {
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

// The quick second start: the line goes over a plain socket and the app's answer comes back;
// nothing listening, or an app that never answers, is told apart.
TEST(SecondStart, TheMessageReachesTheListeningAppAndItsAnswerComesBack) {
    TempDir dir;
    const std::string path = dir / "app.sock";
    const AppMessage message{.fromDisplay = true, .activationToken = "tok-1"};
    EXPECT_EQ(tellRunningApp(path, message, std::chrono::milliseconds(200)), std::nullopt) << "nobody listens";

    FileDescriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener.get(), 4), 0);
    for (const bool answers : {true, false}) {
        std::string received;
        std::thread app([&] {
            FileDescriptor connection(::accept(listener.get(), nullptr, nullptr));
            char buffer[256];
            while (received.find('\n') == std::string::npos) {
                const ssize_t got = ::recv(connection.get(), buffer, sizeof buffer, 0);
                if (got <= 0) break;
                received.append(buffer, static_cast<std::size_t>(got));
            }
            if (answers) (void)!::send(connection.get(), shownReply.data(), shownReply.size(), MSG_NOSIGNAL);
            // Held open: the start stops waiting at its own limit.
            std::this_thread::sleep_for(std::chrono::milliseconds(answers ? 0 : 300));
        });
        const auto reply = tellRunningApp(path, message, std::chrono::milliseconds(answers ? 2000 : 100));
        app.join();
        EXPECT_EQ(received, appMessageLine(message));
        EXPECT_EQ(reply, answers ? std::optional<std::string>(shownReply) : std::optional<std::string>("")) << answers;
    }
}

}  // namespace
}  // namespace stackyard::test
