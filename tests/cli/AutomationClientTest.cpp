/*
 * Checks a client that leaves request files in a mailbox folder and polls for answer files, with
 * the tests playing the app. sendRequest runs on the test's own thread against a manual clock, so
 * waits of minutes take no real time, and a callback run during each simulated sleep writes
 * answers, removes files or changes whether the app runs. The callback, the clock and the fake
 * presence last for a whole test, so loops set them again for each case. The closing tests use
 * real locks, scripts and signals to check how a running app is detected and started, and they
 * wait in real time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "automation/AutomationRecords.hpp"
#include "cli/AutomationClient.hpp"
#include "platform/FakeAppPresence.hpp"
#include "platform/LinuxAppPresence.hpp"
#include "support/TempDir.hpp"

using namespace stackyard;
using namespace std::chrono_literals;
using Automation::ActionRequest;
namespace fs = std::filesystem;

namespace {

// Time moves only when the client sleeps; `onSleep` plays the app between two polls.
class ManualClock : public ClientClock {
public:
    Timestamp current = std::chrono::system_clock::now();
    // Counts over the whole test, not per request.
    int sleeps = 0;
    std::function<void(int)> onSleep;

    Timestamp now() override { return current; }
    void sleep(std::chrono::milliseconds d) override {
        // Time and count move before the callback runs, so it sees the moment at which the client
        // wakes, and its first call gets 1.
        current += d;
        ++sleeps;
        if (onSleep) onSleep(sleeps);
    }
};

struct AutomationClientTest : ::testing::Test {
    test::TempDir dir;
    FakeAppPresence presence;
    ManualClock clock;
    // Keeps to the presence and clock declared above it, so they must be constructed first. The
    // mailbox folder is not created here.
    AutomationClient client{dir / "Automation", presence, clock};
    std::vector<std::pair<std::string, Timestamp>> notices;

    AutomationClientTest() {
        // Most requests meet a running app; tests about starting it switch this off first.
        presence.running = true;
        // Stores the simulated time with the text, so a test can measure how long the client
        // waited before speaking up.
        client.onWaitingForPerson = [this](const std::string& text) { notices.emplace_back(text, clock.now()); };
    }

    ActionRequest request(ActionRequest::Kind kind) const {
        ActionRequest r;
        r.kind = kind;
        // A fraction of a second would be lost in the file, and the test that compares the decoded
        // request with the original would fail.
        r.sentAt = std::chrono::floor<std::chrono::seconds>(clock.current);  // files keep whole seconds
        r.path = "/tmp/x";
        r.target = "code";
        return r;
    }
    std::string requestFile(const ActionRequest& r) const { return dir / ("Automation/requests/" + r.id + ".json"); }
    std::string answerFile(const ActionRequest& r) const { return dir / ("Automation/responses/" + r.id + ".json"); }
    // The file is named after the request, while the id inside comes from the response, so a test
    // can make the two disagree.
    void answer(const ActionRequest& r, const Automation::ActionResponse& response) const {
        dir.writeFile("Automation/responses/" + r.id + ".json", Automation::encodeMailboxFile(response));
    }
    static Automation::ActionReport report() {
        return {.action = "edit_root", .status = "edited", .message = "Edited."};
    }

    // Returns the failure for closer checks. If the request succeeds, the test is marked as failed
    // and goes on with an empty failure; an exception of another type passes through.
    Automation::Failure failureOf(const ActionRequest& r) {
        try {
            client.sendRequest(r);
        } catch (const Automation::Failure& failure) {
            return failure;
        }
        ADD_FAILURE() << "no failure";
        return {};
    }
};

}  // namespace

// A request the app never took: an app that still runs is held by a window waiting for the
// person (a question another request asked); one that went away may be started again.
TEST_F(AutomationClientTest, ShortKindsTimeOutAfterThirtySecondsWithoutNoticeSayingWhyTheAppDidNotTakeThem) {
    for (const bool stillRunning : {true, false}) {
        SCOPED_TRACE(stillRunning);
        // The app runs when the request is sent, and in the second case it is gone from the first
        // sleep on. Were it gone before that, the client would try to start it, which is why the
        // loop sets it running again at the end.
        clock.onSleep = [&](int) { presence.running = stillRunning; };
        const auto r = request(ActionRequest::Kind::editRoot);
        const Timestamp start = clock.current;
        const auto failure = failureOf(r);
        EXPECT_EQ(failure.code, "app_timeout");
        EXPECT_EQ(failure.message,
                  stillRunning ? "Stackyard is waiting for an answer in its window, so this request wasn't carried "
                                 "out. Answer it, then try again."
                               : "Stackyard didn't answer in time. Make sure it's running, then try again.");
        EXPECT_FALSE(failure.choices);
        // Exact equality is possible because sleeping alone moves the clock: the client's sleeps
        // must add up to 30 seconds.
        EXPECT_EQ(clock.current - start, 30s);
        EXPECT_TRUE(notices.empty());
        EXPECT_FALSE(fs::exists(requestFile(r)));  // given up: the request is taken back
        presence.running = true;
    }
}

TEST_F(AutomationClientTest, PersonKindsWaitFiveMinutesAndNoticeOnceAfterOnePointFiveSeconds) {
    for (auto kind : {ActionRequest::Kind::addRoot, ActionRequest::Kind::removeRoot, ActionRequest::Kind::addFolder,
                      ActionRequest::Kind::removeFolder}) {
        // The fixture lives through all four kinds, so without this the second pass would count
        // two notices.
        notices.clear();
        const auto r = request(kind);
        const Timestamp start = clock.current;
        EXPECT_EQ(failureOf(r).code, "app_timeout");
        EXPECT_EQ(clock.current - start, 300s);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first, "Waiting for you in Stackyard — answer its panel to continue.");
        // The two bounds leave a window of 50 ms: a notice at exactly 1500 ms fails, one at 1550
        // ms passes. The client therefore has to wake often enough to hit it.
        EXPECT_GT(notices[0].second - start, 1500ms);
        EXPECT_LE(notices[0].second - start, 1550ms);
    }
}

TEST_F(AutomationClientTest, WithoutPanelsTheNoticeSaysTheAppIsBusy) {
    // The notice still comes once and the failure code stays the same; the flag changes the
    // wording.
    client.appShowsPanels = false;
    const auto r = request(ActionRequest::Kind::removeRoot);
    EXPECT_EQ(failureOf(r).code, "app_timeout");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].first, "Waiting for Stackyard — it is busy with earlier requests.");
}

// At the deadline a request the app has taken is withdrawn; what the app then does is the
// outcome, never a failure reported for something that happens afterwards.
TEST_F(AutomationClientTest, ARequestTheAppTookIsWithdrawnAtTheDeadlineAndTheAppsLastWordCounts) {
    // The first app drops the request without an answer, the second answers and then drops it, and
    // the third leaves the withdrawal lying there.
    enum class App { letsItGo, carriesItOut, isStuck };
    for (const App app : {App::letsItGo, App::carriesItOut, App::isStuck}) {
        SCOPED_TRACE(static_cast<int>(app));
        const auto r = request(ActionRequest::Kind::removeRoot);
        const std::string withdrawal = dir / ("Automation/requests/" + r.id + ".withdrawn");
        bool withdrawalSeen = false;
        // Before the deadline this merely takes the request file; removing a file that is already
        // gone does nothing. Once the withdrawal appears, the app reacts a single time.
        clock.onSleep = [&](int) {
            fs::remove(requestFile(r));  // the app takes it and asks the person
            if (!fs::exists(withdrawal) || withdrawalSeen) return;
            withdrawalSeen = true;
            // Answer and removal happen within one sleep, so the client next finds the withdrawal
            // gone and an answer present. The answer has to win, or work that was done would be
            // reported as nothing changed.
            if (app == App::carriesItOut)
                answer(r, {.id = r.id,
                           .report = Automation::ActionReport{
                               .action = "remove_root", .status = "removed", .message = "Removed root code."}});
            if (app != App::isStuck) fs::remove(withdrawal);
        };
        const Timestamp start = clock.current;
        if (app == App::carriesItOut) {
            // The report is returned normally even though it was written after the deadline.
            EXPECT_EQ(client.sendRequest(r).status, "removed");
        } else {
            const auto failure = failureOf(r);
            EXPECT_EQ(failure.code, "app_timeout");
            EXPECT_EQ(failure.message,
                      app == App::letsItGo
                          ? "Nobody answered Stackyard's panel in time, so it was closed; nothing changed."
                          : "Stackyard didn't answer in time. Make sure it's running, then try again.");
            // A lower bound, not an equality as for untaken requests: after withdrawing, the
            // client sleeps at least once more to let the app react.
            EXPECT_GE(clock.current - start, 300s);
        }
        EXPECT_TRUE(withdrawalSeen);
        EXPECT_FALSE(fs::exists(answerFile(r)));
        // Left only for an app that did not react, which must not act on it later.
        EXPECT_EQ(fs::exists(withdrawal), app == App::isStuck);
        fs::remove(withdrawal);
    }
    // A request the running app never took is taken back; nothing is withdrawn.
    clock.onSleep = nullptr;
    // With no callback the request file stays where it was written. That is what sets this case
    // apart from the ones above: same kind and same running app, but a different message.
    const auto r = request(ActionRequest::Kind::removeRoot);
    EXPECT_EQ(failureOf(r).message,
              "Stackyard is waiting for an answer in its window, so this request wasn't carried out. Answer it, then "
              "try again.");
    EXPECT_FALSE(fs::exists(requestFile(r)));
    EXPECT_FALSE(fs::exists(dir / ("Automation/requests/" + r.id + ".withdrawn")));
}

TEST_F(AutomationClientTest, RequestIsWrittenWhereTheAppLooksAndPrivately) {
    const auto r = request(ActionRequest::Kind::editRoot);
    // Runs during the first sleep, so the request must be complete on disk before the client
    // starts to wait.
    clock.onSleep = [&](int) {
        EXPECT_EQ(Automation::decodeMailboxRequest(dir.readFile("Automation/requests/" + r.id + ".json")), r);
        answer(r, {.id = r.id, .report = report()});
    };
    EXPECT_EQ(client.sendRequest(r), report());
    EXPECT_FALSE(fs::exists(answerFile(r)));  // taken
    struct stat st {};
    ASSERT_EQ(::stat((dir / "Automation/requests").c_str(), &st), 0);
    // The mask drops the file type, which st_mode also holds, and leaves the permission bits: full
    // access for the owner, none for others.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// A mailbox folder made earlier (by hand, or by an older build) with wider permissions is
// narrowed; one that is a symbolic link or another user's is refused before any request is
// written into it.
TEST_F(AutomationClientTest, AnExistingMailboxFolderIsMadePrivateOrRefused) {
    const auto r = request(ActionRequest::Kind::editRoot);
    clock.onSleep = [&](int) { answer(r, {.id = r.id, .report = report()}); };
    dir.makeFolder("Automation/requests");
    dir.makeFolder("Automation/responses");
    // Set explicitly because permissions given when a folder is created are cut down by the
    // process's umask; this makes sure they really start out too wide.
    for (const char* folder : {"Automation", "Automation/requests", "Automation/responses"})
        ASSERT_EQ(::chmod((dir / folder).c_str(), 0777), 0);
    EXPECT_EQ(client.sendRequest(r), report());
    for (const char* folder : {"Automation", "Automation/requests", "Automation/responses"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / folder).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }

    const std::string elsewhere = dir.makeFolder("elsewhere");
    // The real folder has to go first, since a link cannot be created under a name that is taken.
    fs::remove_all(dir / "Automation/requests");
    fs::create_directory_symlink(elsewhere, dir / "Automation/requests");
    // Nobody answers from here on, so the failures below must come from the check of the folder.
    clock.onSleep = nullptr;
    const auto linked = failureOf(request(ActionRequest::Kind::editRoot));
    EXPECT_EQ(linked.code, "unsafe_mailbox");
    EXPECT_NE(linked.message.find("Automation/requests: it is a symbolic link"), std::string::npos) << linked.message;
    // Nothing was written through the link either.
    EXPECT_TRUE(fs::is_empty(elsewhere));

    if (::geteuid() == 0) {  // only root can give a folder to another user
        // Removes the link itself, not the folder it points to, so a real folder can take its
        // place.
        fs::remove(dir / "Automation/requests");
        dir.makeFolder("Automation/requests");
        ASSERT_EQ(::chown((dir / "Automation/requests").c_str(), 65534, 65534), 0);
        const auto foreign = failureOf(request(ActionRequest::Kind::editRoot));
        EXPECT_EQ(foreign.code, "unsafe_mailbox");
        EXPECT_NE(foreign.message.find("belongs to another user"), std::string::npos) << foreign.message;
        EXPECT_TRUE(fs::is_empty(dir / "Automation/requests"));
    }
}

TEST_F(AutomationClientTest, UndecodableAnswersAreIgnoredUntilAValidOneArrives) {
    const auto r = request(ActionRequest::Kind::rename);
    // A cut-off answer appears in the first sleep, must still be there in the third, and is
    // replaced by a complete one in the fifth. Deleting or rejecting it early would lose an answer
    // that is still being written.
    clock.onSleep = [&](int n) {
        if (n == 1) dir.writeFile("Automation/responses/" + r.id + ".json", "{\"id\":");
        if (n == 3) {
            EXPECT_TRUE(fs::exists(answerFile(r)));  // still there, read again
        }
        if (n == 5) answer(r, {.id = r.id, .report = report()});
    };
    EXPECT_EQ(client.sendRequest(r), report());
    // The valid answer is picked up right after the sleep in which it was written, with no sixth
    // one.
    EXPECT_EQ(clock.sleeps, 5);
}

TEST_F(AutomationClientTest, AnswersAreFailuresWhenTheyAreTheAppsFailureOrAnotherRequests) {
    const auto r = request(ActionRequest::Kind::open);
    const Automation::Failure appFailure("not_found", "No project named x.", std::vector<std::string>{"~/a"});
    clock.onSleep = [&](int) { answer(r, {.id = r.id, .error = appFailure}); };
    // Compares the whole failure, so the code, the message and the list of choices must all come
    // through the file unchanged.
    EXPECT_EQ(failureOf(r), appFailure);

    const auto other = request(ActionRequest::Kind::open);
    // The file name fits the request but the id inside is a fresh one. Unlike text that cannot be
    // decoded, a readable answer with the wrong id ends the wait at once.
    clock.onSleep = [&](int) { answer(other, {.id = makeUuid(), .report = report()}); };
    EXPECT_EQ(failureOf(other).code, "bad_response");
}

TEST_F(AutomationClientTest, AnswersThatAreNotPlainBoundedFilesCountAsNotThereYet) {
    const auto r = request(ActionRequest::Kind::icon);
    // The client has not run yet and mkfifo creates no parent folders, so the folder is made here.
    dir.makeFolder("Automation/responses");
    ASSERT_EQ(::mkfifo(answerFile(r).c_str(), 0600), 0);  // would block a plain open
    EXPECT_EQ(failureOf(r).code, "app_timeout");

    const auto big = request(ActionRequest::Kind::icon);
    // One byte over the limit; the client carries on as if no answer existed, until its time is
    // up.
    dir.writeFile("Automation/responses/" + big.id + ".json", std::string(AutomationClient::maxAnswerBytes + 1, ' '));
    EXPECT_EQ(failureOf(big).code, "app_timeout");
}

TEST_F(AutomationClientTest, AnAppThatCannotStartFailsAtOnceAndTakesTheRequestBack) {
    // `starts` is the number of start attempts expected: one when the app can be started but
    // fails, none when there is nothing to start.
    const struct {
        const char* what;
        bool startable;
        std::optional<std::string> startFailure;
        const char* message;
        int starts;
    } cases[] = {
        {"the start fails", true, "it quit with status 1 before it was ready",
         "Couldn't start Stackyard: it quit with status 1 before it was ready", 1},
        {"nothing to start", false, std::nullopt, "Stackyard isn't running — open it and try again.", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The presence is shared by both cases, so its fields and its counter are set anew for
        // each.
        presence.running = false;
        presence.startable = c.startable;
        presence.startFailure = c.startFailure;
        presence.startCount = 0;
        const auto r = request(ActionRequest::Kind::open);
        EXPECT_EQ(failureOf(r), Automation::Failure("app_not_running", c.message));
        EXPECT_EQ(presence.startCount, c.starts);
        // The failure must come before any polling. The count is not reset between cases, so zero
        // here covers them both.
        EXPECT_EQ(clock.sleeps, 0);
        EXPECT_FALSE(fs::exists(requestFile(r)));
    }
}

TEST_F(AutomationClientTest, AStartStillPendingAfterTheLaunchWaitIsNoFailure) {
    presence.running = false;
    // The start reports no failure, yet the app does not show as running afterwards. The client
    // must keep polling, and the answer comes in the tenth sleep.
    presence.startMakesItRun = false;
    const auto r = request(ActionRequest::Kind::reveal);
    clock.onSleep = [&](int n) {
        if (n == 10) answer(r, {.id = r.id, .report = report()});
    };
    EXPECT_EQ(client.sendRequest(r), report());
    // The app is started once, not again at each poll while it still seems absent.
    EXPECT_EQ(presence.startCount, 1);
}

TEST_F(AutomationClientTest, ARequestThatFailsItsChecksWritesNothing) {
    auto r = request(ActionRequest::Kind::open);
    // Slightly over two minutes old, which already counts as expired. The missing mailbox folder
    // below shows that the age is checked before anything is created.
    r.sentAt = clock.current - 121s;
    EXPECT_EQ(failureOf(r).code, "expired");
    EXPECT_FALSE(fs::exists(dir / "Automation"));
}

TEST(LinuxAppPresenceTest, TheAppRunsWhileItHoldsItsLock) {
    test::TempDir dir;
    const std::string lockPath = dir / "app.lock";
    LinuxAppPresence presence(lockPath);
    EXPECT_FALSE(presence.isAppRunning());
    EXPECT_FALSE(fs::exists(lockPath));  // looking creates nothing
    {
        // The lock lasts until the end of this block, where the object's destruction releases it.
        auto lock = AppLock::acquire(lockPath);
        ASSERT_TRUE(lock);
        // Works within one process because a flock lock belongs to the opened file, not to the
        // process: a second open of the same path meets it like a stranger's.
        EXPECT_TRUE(presence.isAppRunning());
        EXPECT_EQ(presence.runningAppProcessID(), ::getpid());  // which process to stop
        EXPECT_FALSE(AppLock::acquire(lockPath));               // a second instance
        // The refused second attempt must leave both the lock and the process id in the file
        // intact.
        EXPECT_EQ(presence.runningAppProcessID(), ::getpid());
    }
    EXPECT_FALSE(presence.isAppRunning());
    // The file stays with the last process id in it, which means nothing without the lock.
    EXPECT_EQ(presence.runningAppProcessID(), std::nullopt);
}

TEST(LinuxAppPresenceTest, AnAppStartingWhileACommandLooksStillTakesItsLock) {
    test::TempDir dir;
    const std::string lockPath = dir / "app.lock";
    const int probe = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(probe, 0);
    // A shared lock keeps out an exclusive one for as long as it is held. LOCK_NB makes the call
    // fail instead of wait if the lock cannot be had.
    ASSERT_EQ(::flock(probe, LOCK_SH | LOCK_NB), 0);  // what isAppRunning holds for a moment
    // Closing the descriptor frees the lock after about 15 ms, so acquire has to try again for at
    // least that long instead of giving up at the first refusal.
    std::thread release([probe] {
        std::this_thread::sleep_for(15ms);
        ::close(probe);
    });
    // An EXPECT, not an ASSERT: returning here with the thread not yet joined would end the whole
    // test program.
    EXPECT_TRUE(AppLock::acquire(lockPath));
    release.join();
}

TEST(LinuxAppPresenceTest, AStartThatEndsBeforeTakingTheLockFailsAtOnce) {
    test::TempDir dir;
    // Scripts need the execute permission, or the start would fail for that reason and not for the
    // one under test.
    const auto script = [&](const std::string& name, const std::string& body) {
        std::string path = dir.writeFile(name, "#!/bin/sh\n" + body);
        ::chmod(path.c_str(), 0700);
        return path;
    };
    // Anything written to the error output takes the place of the exit status, as in "marked 1"
    // from a script that exits with 3. In the three-line case the "stackyard: " prefix goes, the
    // blank line is dropped, the indent is trimmed and the rest is joined with a space. A silent
    // exit is described by its status or signal.
    const struct {
        std::string executable;
        std::string failure;
    } cases[] = {
        {"/bin/false", "it quit with status 1 before it was ready"},
        {dir / "missing", "No such file or directory"},
        // What the app says on its way out is the reason, as one line.
        {script("unloadable",
                "echo 'stackyard: the app could not be loaded (libstackyard-app.so: cannot open shared "
                "object file)' >&2\necho >&2\necho '  see `stackyard help`.' >&2\nexit 1\n"),
         "the app could not be loaded (libstackyard-app.so: cannot open shared object file) see `stackyard help`."},
        // The app learns that a command line started it, and nothing else it runs does.
        {script("marked", "echo \"marked $STACKYARD_BACKGROUND_START\" >&2\nexit 3\n"), "marked 1"},
        {script("killed", "kill -TERM $$\n"), "it was stopped by signal Terminated before it was ready"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.executable);
        LinuxAppPresence presence(dir / "app.lock", c.executable);
        const auto start = std::chrono::steady_clock::now();
        // startApp returns the reason for a failure and nothing on success, so an unexpected
        // success fails this check too.
        EXPECT_EQ(presence.startApp(20s), std::optional<std::string>(c.failure));
        EXPECT_FALSE(presence.isAppRunning());
        // The start may take up to 20 seconds; ending within 10 shows that the exit itself was
        // noticed and the limit was not waited out.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    }
    // An empty path means there is no app to start.
    EXPECT_FALSE(LinuxAppPresence(dir / "app.lock", "").canStartApp());
}

TEST(LinuxAppPresenceTest, AStartedAppThatTakesTheLockRuns) {
    test::TempDir dir;
    const std::string lockPath = dir / "app.lock";
    const std::string pidPath = dir / "app.pid";
    const std::string cwdPath = dir / "app.cwd";
    // Stands in for the app: takes the lock, then lives on until it is ended.
    const std::string app = dir.writeFile("app", "#!/bin/sh\nexec 9>'" + lockPath + "'\nflock -x 9\npwd > '" + cwdPath +
                                                     "'\necho $$ > '" + pidPath + "'\nexec sleep 30\n");
    ASSERT_EQ(::chmod(app.c_str(), 0700), 0);
    LinuxAppPresence presence(lockPath, app);
    // No value means success: the lock was taken within the time allowed.
    EXPECT_EQ(presence.startApp(20s), std::nullopt);
    EXPECT_TRUE(presence.isAppRunning());
    // The script takes the lock before it writes its files, so startApp can return while they are
    // still missing; this waits up to 100 times 10 ms, about one second. The folder is written
    // before the process id, so once the id is there the folder is too.
    for (int i = 0; i < 100 && test::readTextFile(pidPath).empty(); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(test::readTextFile(cwdPath), "/\n");  // keeps no caller's folder busy
    // The script ends with exec, so sleep keeps the shell's process id and its open lock file.
    // Ending this one process therefore releases the lock.
    const pid_t pid = std::stoi(test::readTextFile(pidPath));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ::waitpid(pid, nullptr, 0);
    // The lock file itself remains; the lock went with the process that held it.
    EXPECT_FALSE(presence.isAppRunning());
}
