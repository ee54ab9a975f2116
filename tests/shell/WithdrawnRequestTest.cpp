// The command line's client and the app's bridge over one mailbox, as when `stackyard roots
// remove` waits for the person: when the command gives up while the confirmation is open, the
// app closes it and removes nothing, and the command says so; no answer is left behind.
// The client runs on a thread of its own with a clock that moves only while the question is
// open and the withdrawal not yet written, so the deadline falls exactly there.
#include <atomic>
#include <filesystem>
#include <thread>

#include "BridgeFixture.hpp"
#include "cli/AutomationClient.hpp"
#include "platform/FakeAppPresence.hpp"

namespace stackyard::test {
namespace {

namespace fs = std::filesystem;

class QuestionClock : public ClientClock {
public:
    std::atomic<bool> questionOpen = false;
    std::string withdrawal;  // the file whose presence stops the clock

    Timestamp now() override { return current_.load(); }
    void sleep(std::chrono::milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (questionOpen && !fs::exists(withdrawal)) current_ = current_.load() + std::chrono::seconds(1);
    }

private:
    std::atomic<Timestamp> current_ = std::chrono::system_clock::now();
};

class WithdrawnRequestTest : public BridgeTest {
protected:
    void SetUp() override {
        folder("Code/web");
        config.roots = {location("code", "Code", "~/Code")};
        presence.running = true;
    }

    // Sends "remove_root code" from another thread, plays the app until the client is done,
    // and returns what the command was told. `answerWhenWithdrawn`: the person's answer at the
    // moment the withdrawal arrives; nothing: the app closes the question itself.
    std::variant<ActionReport, Failure> removeWhileTheCommandGivesUp(std::optional<bool> answerWhenWithdrawn) {
        makeBridge();
        const ActionRequest request{.kind = Kind::removeRoot, .target = "code"};
        clock.withdrawal = joinPath(requestsFolder(), request.id + ".withdrawn");
        std::optional<std::variant<ActionReport, Failure>> told;
        std::atomic<bool> done = false;
        std::thread command([&] {
            AutomationClient client(mailbox(), presence, clock);
            try {
                told = client.sendRequest(request);
            } catch (const Failure& failure) {
                told = failure;
            }
            done = true;
        });
        fakes.prompter.whileShown = [&] {
            clock.questionOpen = true;
            while (!fs::exists(clock.withdrawal)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (answerWhenWithdrawn)
                fakes.prompter.answers = {*answerWhenWithdrawn};
            else
                watcher.fire();  // the event loop under the dialog sees the folder change
        };
        while (!done) {
            watcher.fire();
            fakes.scheduler.runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        command.join();
        return *told;
    }

    FakeAppPresence presence;
    QuestionClock clock;
};

TEST_F(WithdrawnRequestTest, TheConfirmationIsClosedAndNothingIsRemoved) {
    const auto told = removeWhileTheCommandGivesUp(std::nullopt);
    ASSERT_TRUE(std::holds_alternative<Failure>(told));
    EXPECT_EQ(std::get<Failure>(told),
              Failure("app_timeout", "Nobody answered Stackyard's panel in time, so it was closed; nothing changed."));
    EXPECT_TRUE(fakes.prompter.dismissed) << "the app closed its question";
    EXPECT_TRUE(state->root("code"));
    EXPECT_TRUE(fs::is_empty(responsesFolder())) << "no answer is left behind";
    EXPECT_TRUE(fs::is_empty(requestsFolder()));
}

// The person presses Remove as the withdrawal comes in: too late, since the command has given
// up and will report that nothing happened.
TEST_F(WithdrawnRequestTest, AConsentAfterTheCommandGaveUpRemovesNothing) {
    const auto told = removeWhileTheCommandGivesUp(true);
    ASSERT_TRUE(std::holds_alternative<Failure>(told));
    EXPECT_EQ(std::get<Failure>(told).code, "app_timeout");
    EXPECT_TRUE(state->root("code"));
    EXPECT_TRUE(fs::is_empty(responsesFolder()));
    EXPECT_TRUE(fs::is_empty(requestsFolder()));
}

// An app that ended before it came to a withdrawn request leaves the withdrawal behind; the
// next start clears it, and never takes it for a request.
TEST_F(WithdrawnRequestTest, AWithdrawalLeftBehindIsClearedAtTheNextStart) {
    ASSERT_FALSE(createFolders(requestsFolder(), 0700));
    const std::string stale = joinPath(requestsFolder(), makeUuid() + ".withdrawn");
    ASSERT_FALSE(writeFileAtomically(stale, "", 0600));
    makeBridge();
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::is_empty(responsesFolder()));
}

}  // namespace
}  // namespace stackyard::test
