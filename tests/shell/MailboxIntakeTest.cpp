// Intake and answers: the mailbox folders, which entries are taken and in what order, what is
// answered, what is dropped, and the pending check made before the bridge exists.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "BridgeFixture.hpp"

namespace stackyard::test {
namespace {

using namespace std::chrono_literals;

unsigned modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

class MailboxIntakeTest : public BridgeTest {
protected:
    std::string web;

    void SetUp() override {
        web = folder("Code/web");
        config.roots = {location("code", "Code", "~/Code")};
    }
    // A request that succeeds without anything of the person's: colouring a project.
    ActionRequest colour(const std::string& color = "teal") {
        return ActionRequest{.kind = Kind::icon, .path = web, .color = color};
    }
};

TEST_F(MailboxIntakeTest, TheMailboxFoldersArePrivateAndWatched) {
    // A requests folder left readable by an older start is closed again.
    ASSERT_FALSE(createFolders(requestsFolder(), 0755));
    ::chmod(requestsFolder().c_str(), 0755);
    makeBridge();
    EXPECT_EQ(modeOf(mailbox()), 0700u);
    EXPECT_EQ(modeOf(requestsFolder()), 0700u);
    EXPECT_EQ(modeOf(responsesFolder()), 0700u);
    EXPECT_TRUE(bridge->isWatching());
    EXPECT_EQ(watcher.folder, requestsFolder());

    watcher.watchable = false;
    makeBridge();
    EXPECT_FALSE(bridge->isWatching());
}

TEST_F(MailboxIntakeTest, WaitingRequestsAreAnsweredAtCreationAndNewOnesWhenTheFolderChanges) {
    makeState();
    const std::string early = leave(colour());
    makeBridge();
    ASSERT_TRUE(answer(early));
    EXPECT_EQ(answer(early)->report->status, "updated");
    EXPECT_FALSE(exists(requestFile(early)));

    const std::string later = leave(colour("plum"));
    EXPECT_FALSE(answer(later));
    watcher.fire();
    ASSERT_TRUE(answer(later));
    EXPECT_EQ(state->projectOverride(web)->colorID, "plum");
}

TEST_F(MailboxIntakeTest, StagingFilesAndOtherNamesStayUntouched) {
    makeBridge();
    const std::string staging = joinPath(requestsFolder(), "." + makeUuid() + ".tmp");
    const std::string capitals = joinPath(requestsFolder(), makeUuid() + ".JSON");
    const std::string text = joinPath(requestsFolder(), "notes.txt");
    for (const auto& path : {staging, capitals, text})
        ASSERT_FALSE(writeFileAtomically(path, Automation::encodeMailboxFile(colour()), 0600));
    watcher.fire();
    watcher.fire();
    for (const auto& path : {staging, capitals, text}) EXPECT_TRUE(exists(path)) << path;
}

TEST_F(MailboxIntakeTest, UnreadableEntriesAreRemovedWithoutAnAnswer) {
    makeBridge();
    const auto write = [&](const std::string& id, const std::string& bytes) {
        EXPECT_FALSE(writeFileAtomically(requestFile(id), bytes, 0600));
        return id;
    };
    std::vector<std::string> ids;
    ids.push_back(write(makeUuid(), std::string(65537, ' ')));
    ids.push_back(write(makeUuid(), "{\"id\": not json"));
    ids.push_back(write(makeUuid(), Automation::encodeMailboxFile(colour())));  // its id is another
    {
        Json wrongVersion = Json::parse(Automation::encodeMailboxFile(colour()));
        wrongVersion["kind"] = "delete_everything";
        ids.push_back(write(wrongVersion["id"].get<std::string>(), wrongVersion.dump()));
    }
    const std::string link = makeUuid();
    const std::string target = home.dir().writeFile("elsewhere.json", Automation::encodeMailboxFile(colour()));
    ASSERT_EQ(::symlink(target.c_str(), requestFile(link).c_str()), 0);
    ids.push_back(link);
    const std::string fifo = makeUuid();
    ASSERT_EQ(::mkfifo(requestFile(fifo).c_str(), 0600), 0);
    ids.push_back(fifo);

    const std::string good = leave(colour());
    watcher.fire();
    for (const auto& id : ids) {
        EXPECT_FALSE(exists(requestFile(id))) << id;
        EXPECT_FALSE(answer(id)) << id;
    }
    EXPECT_TRUE(exists(target));  // a link is removed, never what it points at
    EXPECT_TRUE(answer(good));
}

TEST_F(MailboxIntakeTest, RequestsOutsideTheTimeWindowAreAnsweredExpired) {
    makeBridge();
    auto late = colour("plum");
    late.sentAt = std::chrono::system_clock::now() - 121s;
    auto early = colour("red");
    early.sentAt = std::chrono::system_clock::now() + 4s;
    leave(late);
    leave(early);
    watcher.fire();
    const auto expired = answer(late.id);
    ASSERT_TRUE(expired && expired->error);
    EXPECT_EQ(expired->error->code, "expired");
    EXPECT_EQ(expired->error->message, "The request timestamp is outside the safe execution window; nothing changed.");
    EXPECT_TRUE(answer(early.id)->report);
    EXPECT_EQ(state->projectOverride(web)->colorID, "red");
}

TEST_F(MailboxIntakeTest, AnOpenWithARepeatedModifierIsRefusedUnperformed) {
    makeBridge();
    const std::string id = leave(ActionRequest{.kind = Kind::open, .path = web, .key = "cmd+cmd+return"});
    watcher.fire();
    EXPECT_EQ(answer(id)->error->code, "invalid_key");
    EXPECT_TRUE(fakes.workspace.launches.empty());
}

TEST_F(MailboxIntakeTest, OlderRequestsAreCarriedOutFirst) {
    makeBridge();
    const std::string writtenFirst = leave(colour("red"));
    std::this_thread::sleep_for(20ms);
    const std::string writtenLater = leave(colour("plum"));
    // Where the file system keeps no birth time, the last write decides: the later file is
    // made to look older.
    const timespec times[2] = {{1'000'000, 0}, {1'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, requestFile(writtenLater).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    struct statx status {};
    ASSERT_EQ(::statx(AT_FDCWD, requestFile(writtenLater).c_str(), 0, STATX_BTIME, &status), 0);
    const bool birthTimes = status.stx_mask & STATX_BTIME;
    watcher.fire();
    // The request carried out last decides the colour.
    EXPECT_EQ(state->projectOverride(web)->colorID, birthTimes ? "plum" : "red");
    EXPECT_TRUE(answer(writtenFirst) && answer(writtenLater));
}

// A full mailbox is taken a bounded slice per turn of the event loop, so the hot key, a second
// start and the socket are served between slices; the oldest requests are answered first.
TEST_F(MailboxIntakeTest, AFullMailboxIsTakenASlicePerTurnOldestFirst) {
    makeBridge();
    const std::size_t slice = AutomationBridge::requestsPerTurn;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < 2 * slice + 3; ++i) {
        ids.push_back(leave(colour()));
        // Distinct creation times: file times move in steps of the kernel's clock tick, up to 10 ms.
        std::this_thread::sleep_for(11ms);
    }
    const auto answeredCount = [&] {
        return static_cast<std::size_t>(
            std::count_if(ids.begin(), ids.end(), [&](const auto& id) { return static_cast<bool>(answer(id)); }));
    };
    watcher.fire();
    EXPECT_EQ(answeredCount(), slice);
    for (std::size_t i = 0; i < slice; ++i) EXPECT_TRUE(answer(ids[i])) << i;
    // The rest waits for a later turn, and so does a second look at the folder meanwhile.
    EXPECT_EQ(fakes.scheduler.pendingCount(), 1u);
    watcher.fire();
    EXPECT_EQ(answeredCount(), 2 * slice);
    fakes.scheduler.runDue();
    EXPECT_EQ(answeredCount(), ids.size());
    EXPECT_EQ(fakes.scheduler.pendingCount(), 0u);
}

TEST_F(MailboxIntakeTest, AFolderNamedLikeARequestIsRemovedWithoutFollowingItsLinks) {
    makeBridge();
    const std::string keep = home.dir().writeFile("keep/notes.txt", "keep");
    const std::string blocked = makeUuid();
    ASSERT_FALSE(createFolders(joinPath(requestFile(blocked), "inside/deeper"), 0700));
    ASSERT_FALSE(writeFileAtomically(joinPath(requestFile(blocked), "inside/file.json"), "{}", 0600));
    ASSERT_EQ(::symlink(parentPath(keep).c_str(), joinPath(requestFile(blocked), "inside/to-folder").c_str()), 0);
    ASSERT_EQ(::symlink(keep.c_str(), joinPath(requestFile(blocked), "to-file").c_str()), 0);
    const std::string good = leave(colour("plum"));
    watcher.fire();
    EXPECT_TRUE(answer(good));
    EXPECT_FALSE(exists(requestFile(blocked)));
    EXPECT_FALSE(answer(blocked));
    EXPECT_EQ(home.dir().readFile("keep/notes.txt"), "keep");
}

// A mailbox folder turned into a link, before the app starts or while it runs, must never
// make the app read, remove or write anything where the link leads.
TEST_F(MailboxIntakeTest, AMailboxFolderThatIsALinkIsNeverUsed) {
    const struct {
        const char* what;
        bool whileRunning;
        const char* linked;  // the folder under the data folder replaced by a link
    } cases[] = {
        {"requests linked before start", false, "Automation/requests"},
        {"requests linked while running", true, "Automation/requests"},
        {"Automation linked while running", true, "Automation"},
        {"Automation linked before start", false, "Automation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bridge.reset();
        state.reset();
        const std::string name = "Project-" + std::to_string(&c - cases);
        const std::string project = folder(name);
        // What the link leads to: a project's files, and a request named as the app takes them.
        const std::string id = makeUuid();
        ActionRequest planted = colour("plum");
        planted.id = id;
        const std::vector<std::string> files = {
            home.dir().writeFile(name + "/package.json", "{}"),
            home.dir().writeFile(name + "/tsconfig.json", "{}"),
            home.dir().writeFile(name + "/" + id + ".json", Automation::encodeMailboxFile(planted)),
        };
        ::chmod(project.c_str(), 0700);
        const std::string linked = joinPath(home.dataFolder(), c.linked);
        const auto plantLink = [&] {
            const auto removed = removeEntryAt(AT_FDCWD, linked);
            ASSERT_TRUE(!removed || removed == std::errc::no_such_file_or_directory) << removed.message();
            ASSERT_FALSE(createFolders(parentPath(linked)));
            ASSERT_EQ(::symlink(project.c_str(), linked.c_str()), 0);
        };
        if (c.whileRunning) {
            makeBridge();
            plantLink();
            watcher.fire();
            fakes.scheduler.runDue();
        } else {
            plantLink();
            EXPECT_FALSE(AutomationBridge::hasPendingRequests(home.dataFolder(), std::chrono::system_clock::now()));
            makeBridge();
        }
        for (const auto& file : files) EXPECT_TRUE(exists(file)) << file;
        EXPECT_FALSE(state->projectOverride(web));
        EXPECT_FALSE(exists(joinPath(project, "responses")));
        ASSERT_FALSE(removeEntryAt(AT_FDCWD, linked));
    }
}

TEST_F(MailboxIntakeTest, AnswersAreNeverWrittenThroughALinkedResponsesFolder) {
    makeBridge();
    const std::string elsewhere = folder("Elsewhere");
    ::chmod(elsewhere.c_str(), 0700);
    ASSERT_FALSE(removeEntryAt(AT_FDCWD, responsesFolder()));
    ASSERT_EQ(::symlink(elsewhere.c_str(), responsesFolder().c_str()), 0);
    const std::string id = leave(colour("plum"));
    watcher.fire();
    EXPECT_EQ(folderEntryNames(elsewhere)->size(), 0u);
    EXPECT_FALSE(exists(requestFile(id)));  // taken and carried out; only its answer is lost
}

// A steady stream of requests must not hold off quitting: the drain stops between requests
// once a quit is pending, and the requests not taken wait for the next start.
TEST_F(MailboxIntakeTest, APendingQuitStopsTheDrainBetweenRequests) {
    makeState();
    std::vector<std::string> ids;
    ids.reserve(20);
    for (int i = 0; i < 20; ++i) ids.push_back(leave(colour(i % 2 ? "plum" : "red")));
    // Quitting is asked once the first request has been carried out.
    bridge = std::make_unique<AutomationBridge>(*state, watcher, AutomationBridge::systemNow,
                                                [&] { return static_cast<bool>(state->projectOverride(web)); });
    watcher.fire();
    fakes.scheduler.runDue();
    std::size_t answered = 0;
    std::size_t waiting = 0;
    for (const auto& id : ids) {
        answered += answer(id) ? 1 : 0;
        waiting += exists(requestFile(id)) ? 1 : 0;
    }
    EXPECT_EQ(answered, 1u);
    EXPECT_EQ(waiting, ids.size() - 1);
}

TEST_F(MailboxIntakeTest, ARequestThatArrivesDuringAQuestionIsTakenInTheNextBatch) {
    config.individualFolders = {{.id = "F", .path = "~/Loose"}};
    folder("Loose");
    makeBridge();
    std::string during;
    fakes.prompter.answers = {true};
    fakes.prompter.whileShown = [&] {
        during = leave(colour("plum"));
        watcher.fire();  // a second drain while the first waits in the dialog returns at once
        EXPECT_FALSE(answer(during));
    };
    const std::string removal = leave(ActionRequest{.kind = Kind::removeFolder, .target = "F"});
    watcher.fire();
    EXPECT_EQ(answer(removal)->report->status, "removed");
    // The drain gave the event loop a turn before it listed the folder again.
    EXPECT_FALSE(answer(during));
    fakes.scheduler.runDue();
    ASSERT_TRUE(answer(during));
    EXPECT_EQ(answer(during)->report->status, "updated");
}

TEST_F(MailboxIntakeTest, TwoRequestsWrittenTogetherAreEachAnsweredOnce) {
    makeBridge();
    const std::string a = leave(colour("plum"));
    const std::string b = leave(colour("red"));
    watcher.fire();
    ASSERT_TRUE(answer(a) && answer(b));
    ::unlink(answerFile(a).c_str());
    ::unlink(answerFile(b).c_str());
    watcher.fire();
    EXPECT_FALSE(answer(a));
    EXPECT_FALSE(answer(b));
}

TEST_F(MailboxIntakeTest, AnAnswerReplacesALinkPlantedUnderItsName) {
    makeBridge();
    const std::string victim = home.dir().writeFile("victim.txt", "keep");
    const ActionRequest request = colour();
    ASSERT_EQ(::symlink(victim.c_str(), answerFile(request.id).c_str()), 0);
    leave(request);
    watcher.fire();
    EXPECT_EQ(home.dir().readFile("victim.txt"), "keep");
    EXPECT_TRUE(answer(request.id)->report);
    EXPECT_EQ(modeOf(answerFile(request.id)), 0600u);
}

TEST_F(MailboxIntakeTest, ARequestOfAnotherUserIsDropped) {
    if (::geteuid() != 0) GTEST_SKIP() << "handing a file to another user needs root";
    makeBridge();
    const std::string id = leave(colour("plum"));
    ASSERT_EQ(::chown(requestFile(id).c_str(), 65534, 65534), 0);
    watcher.fire();
    EXPECT_FALSE(exists(requestFile(id)));
    EXPECT_FALSE(answer(id));
    EXPECT_FALSE(state->projectOverride(web));
}

TEST_F(MailboxIntakeTest, PendingRequestsAreOnlyValidOnesAndLookingChangesNothing) {
    const std::string data = home.dataFolder();
    EXPECT_FALSE(AutomationBridge::hasPendingRequests(data, std::chrono::system_clock::now()));
    auto stale = colour();
    stale.sentAt = std::chrono::system_clock::now() - 200s;
    leave(stale);
    ASSERT_FALSE(writeFileAtomically(requestFile(makeUuid()), "garbage", 0600));
    EXPECT_FALSE(AutomationBridge::hasPendingRequests(data, std::chrono::system_clock::now()));
    const std::string fresh = leave(colour());
    EXPECT_TRUE(AutomationBridge::hasPendingRequests(data, std::chrono::system_clock::now()));
    EXPECT_TRUE(exists(requestFile(stale.id)) && exists(requestFile(fresh)));
    EXPECT_FALSE(exists(responsesFolder()));

    // The first drain answers the expired one and drops the garbage.
    makeBridge();
    EXPECT_EQ(answer(stale.id)->error->code, "expired");
    EXPECT_TRUE(answer(fresh)->report);
}

TEST_F(MailboxIntakeTest, AWatcherEventAfterTheBridgeIsGoneDoesNothing) {
    makeBridge();
    bridge.reset();
    const std::string id = leave(colour());
    watcher.fire();
    EXPECT_TRUE(exists(requestFile(id)));
}

TEST_F(MailboxIntakeTest, AnErrorInsideAHandlerIsAnsweredFailed) {
    config.individualFolders = {{.id = "F", .path = "~/Loose"}};
    makeBridge();
    fakes.prompter.whileShown = [] { throw std::runtime_error("the dialog broke"); };
    const std::string id = leave(ActionRequest{.kind = Kind::removeFolder, .target = "F"});
    watcher.fire();
    const auto reply = answer(id);
    ASSERT_TRUE(reply && reply->error);
    EXPECT_EQ(reply->error->code, "failed");
    EXPECT_EQ(reply->error->message, "the dialog broke");
    // The drain is over and the next request is taken.
    fakes.prompter.whileShown = nullptr;
    const std::string next = leave(colour());
    watcher.fire();
    EXPECT_TRUE(answer(next));
}

}  // namespace
}  // namespace stackyard::test
