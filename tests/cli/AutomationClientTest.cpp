#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "automation/AutomationRecords.hpp"
#include "cli/AutomationClient.hpp"
#include "platform/FakeAppPresence.hpp"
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
    int sleeps = 0;
    std::function<void(int)> onSleep;

    Timestamp now() override { return current; }
    void sleep(std::chrono::milliseconds d) override {
        current += d;
        ++sleeps;
        if (onSleep) onSleep(sleeps);
    }
};

struct AutomationClientTest : ::testing::Test {
    test::TempDir dir;
    FakeAppPresence presence;
    ManualClock clock;
    AutomationClient client{dir / "Automation", presence, clock};
    std::vector<std::pair<std::string, Timestamp>> notices;

    AutomationClientTest() {
        presence.running = true;
        client.onWaitingForPerson = [this](const std::string& text) { notices.emplace_back(text, clock.now()); };
    }

    ActionRequest request(ActionRequest::Kind kind) const {
        ActionRequest r;
        r.kind = kind;
        r.sentAt = std::chrono::floor<std::chrono::seconds>(clock.current);  // files keep whole seconds
        r.path = "/tmp/x";
        r.target = "code";
        return r;
    }
    std::string requestFile(const ActionRequest& r) const { return dir / ("Automation/requests/" + r.id + ".json"); }
    std::string answerFile(const ActionRequest& r) const { return dir / ("Automation/responses/" + r.id + ".json"); }
    void answer(const ActionRequest& r, const Automation::ActionResponse& response) const {
        dir.writeFile("Automation/responses/" + r.id + ".json", Automation::encodeMailboxFile(response));
    }
    static Automation::ActionReport report() { return {.action = "edit_root", .status = "edited", .message = "Edited."}; }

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

TEST_F(AutomationClientTest, ShortKindsTimeOutAfterThirtySecondsWithoutNotice) {
    const auto r = request(ActionRequest::Kind::editRoot);
    const Timestamp start = clock.current;
    const auto failure = failureOf(r);
    EXPECT_EQ(failure.code, "app_timeout");
    EXPECT_EQ(failure.message, "Stackyard didn't answer in time. Make sure it's running, then try again.");
    EXPECT_FALSE(failure.choices);
    EXPECT_EQ(clock.current - start, 30s);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(fs::exists(requestFile(r)));  // given up: the request is taken back
}

TEST_F(AutomationClientTest, PersonKindsWaitFiveMinutesAndNoticeOnceAfterOnePointFiveSeconds) {
    for (auto kind : {ActionRequest::Kind::addRoot, ActionRequest::Kind::removeRoot, ActionRequest::Kind::addFolder,
                      ActionRequest::Kind::removeFolder}) {
        notices.clear();
        const auto r = request(kind);
        const Timestamp start = clock.current;
        EXPECT_EQ(failureOf(r).code, "app_timeout");
        EXPECT_EQ(clock.current - start, 300s);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].first, "Waiting for you in Stackyard — answer its panel to continue.");
        EXPECT_GT(notices[0].second - start, 1500ms);
        EXPECT_LE(notices[0].second - start, 1550ms);
    }
}

TEST_F(AutomationClientTest, RequestIsWrittenWhereTheAppLooksAndPrivately) {
    const auto r = request(ActionRequest::Kind::editRoot);
    clock.onSleep = [&](int) {
        EXPECT_EQ(Automation::decodeMailboxRequest(dir.readFile("Automation/requests/" + r.id + ".json")), r);
        answer(r, {.id = r.id, .report = report()});
    };
    EXPECT_EQ(client.sendRequest(r), report());
    EXPECT_FALSE(fs::exists(answerFile(r)));  // taken
    struct stat st{};
    ASSERT_EQ(::stat((dir / "Automation/requests").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(AutomationClientTest, UndecodableAnswersAreIgnoredUntilAValidOneArrives) {
    const auto r = request(ActionRequest::Kind::rename);
    clock.onSleep = [&](int n) {
        if (n == 1) dir.writeFile("Automation/responses/" + r.id + ".json", "{\"id\":");
        if (n == 3) {
            EXPECT_TRUE(fs::exists(answerFile(r)));  // still there, read again
        }
        if (n == 5) answer(r, {.id = r.id, .report = report()});
    };
    EXPECT_EQ(client.sendRequest(r), report());
    EXPECT_EQ(clock.sleeps, 5);
}

TEST_F(AutomationClientTest, AnswersAreFailuresWhenTheyAreTheAppsFailureOrAnotherRequests) {
    const auto r = request(ActionRequest::Kind::open);
    const Automation::Failure appFailure("not_found", "No project named x.", std::vector<std::string>{"~/a"});
    clock.onSleep = [&](int) { answer(r, {.id = r.id, .error = appFailure}); };
    EXPECT_EQ(failureOf(r), appFailure);

    const auto other = request(ActionRequest::Kind::open);
    clock.onSleep = [&](int) { answer(other, {.id = makeUuid(), .report = report()}); };
    EXPECT_EQ(failureOf(other).code, "bad_response");
}

TEST_F(AutomationClientTest, AnswersThatAreNotPlainBoundedFilesCountAsNotThereYet) {
    const auto r = request(ActionRequest::Kind::icon);
    dir.makeFolder("Automation/responses");
    ASSERT_EQ(::mkfifo(answerFile(r).c_str(), 0600), 0);  // would block a plain open
    EXPECT_EQ(failureOf(r).code, "app_timeout");

    const auto big = request(ActionRequest::Kind::icon);
    dir.writeFile("Automation/responses/" + big.id + ".json", std::string(AutomationClient::maxAnswerBytes + 1, ' '));
    EXPECT_EQ(failureOf(big).code, "app_timeout");
}

TEST_F(AutomationClientTest, AnAppThatCannotStartFailsAtOnceAndTakesTheRequestBack) {
    presence.running = false;
    presence.startFailure = "it quit with status 1 before it was ready";
    const auto r = request(ActionRequest::Kind::open);
    const auto failure = failureOf(r);
    EXPECT_EQ(failure.code, "app_not_running");
    EXPECT_EQ(failure.message, "Couldn't start Stackyard: it quit with status 1 before it was ready");
    EXPECT_EQ(clock.sleeps, 0);
    EXPECT_FALSE(fs::exists(requestFile(r)));
}

TEST_F(AutomationClientTest, ARequestThatFailsItsChecksWritesNothing) {
    auto r = request(ActionRequest::Kind::open);
    r.sentAt = clock.current - 121s;
    EXPECT_EQ(failureOf(r).code, "expired");
    EXPECT_FALSE(fs::exists(dir / "Automation"));
}
