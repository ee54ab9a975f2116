#pragma once
// A bridge over the launcher state's test fixture (temporary home, fake services), with a
// watcher fired by hand, a sender that writes request files as the command line does, and
// helpers that carry out one request and hand back its outcome.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "automation/AutomationRecords.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "shell/AutomationBridge.hpp"
#include "shell/FakeMailboxWatcher.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {

using Automation::ActionReport;
using Automation::ActionRequest;
using Automation::Failure;
using Kind = ActionRequest::Kind;

class BridgeTest : public StateTest {
protected:
    FakeMailboxWatcher watcher;
    std::unique_ptr<AutomationBridge> bridge;

    AutomationBridge& makeBridge() {
        if (!state) makeState();
        bridge = std::make_unique<AutomationBridge>(*state, watcher);
        return *bridge;
    }
    std::string mailbox() const { return joinPath(home.dataFolder(), "Automation"); }
    std::string requestsFolder() const { return joinPath(mailbox(), "requests"); }
    std::string responsesFolder() const { return joinPath(mailbox(), "responses"); }
    std::string requestFile(const std::string& id) const { return joinPath(requestsFolder(), id + ".json"); }
    std::string answerFile(const std::string& id) const { return joinPath(responsesFolder(), id + ".json"); }

    // Leaves a request in the mailbox as the command line does: written hidden, then moved.
    std::string leave(const ActionRequest& request) {
        EXPECT_FALSE(createFolders(requestsFolder(), 0700));
        const std::string hidden = joinPath(requestsFolder(), "." + request.id + ".tmp");
        EXPECT_FALSE(writeFileAtomically(hidden, Automation::encodeMailboxFile(request), 0600));
        EXPECT_EQ(std::rename(hidden.c_str(), requestFile(request.id).c_str()), 0);
        return request.id;
    }
    std::optional<Automation::ActionResponse> answer(const std::string& id) const {
        const auto bytes = readFile(answerFile(id));
        if (!bytes) return std::nullopt;
        return Automation::decodeMailboxResponse(*bytes);
    }

    // Carries out one request and runs the scheduled follow-ups until it has completed.
    AutomationBridge::Outcome perform(const ActionRequest& request) {
        if (!bridge) makeBridge();
        std::optional<AutomationBridge::Outcome> outcome;
        int calls = 0;
        bridge->performRequest(request, [&](AutomationBridge::Outcome o) {
            ++calls;
            outcome = std::move(o);
        });
        fakes.scheduler.runDue();
        EXPECT_EQ(calls, 1);
        if (!outcome) return Failure("test", "no outcome");
        return *outcome;
    }
    ActionReport reportOf(const ActionRequest& request) {
        auto outcome = perform(request);
        if (auto* failure = std::get_if<Failure>(&outcome)) {
            ADD_FAILURE() << "failed: " << failure->code << ": " << failure->message;
            return {};
        }
        return std::get<ActionReport>(outcome);
    }
    Failure failureOf(const ActionRequest& request) {
        auto outcome = perform(request);
        if (auto* report = std::get_if<ActionReport>(&outcome)) {
            ADD_FAILURE() << "succeeded: " << report->status << ": " << report->message;
            return {};
        }
        return std::get<Failure>(outcome);
    }
};

}  // namespace stackyard::test
