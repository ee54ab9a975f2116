#include "cli/AutomationClient.hpp"

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

#include "automation/MailboxRequests.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"

namespace stackyard {

using Automation::ActionRequest;

namespace {

class SystemClientClock : public ClientClock {
public:
    Timestamp now() override { return std::chrono::system_clock::now(); }
    void sleep(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
};

// The answer the app left for a request, taken out of the folder; nothing while there is none
// (or only part of one).
std::optional<Automation::ActionResponse> takeAnswer(const std::string& answerPath) {
    const auto bytes = readBoundedRegularFile(answerPath, AutomationClient::maxAnswerBytes);
    if (!bytes) return std::nullopt;
    try {
        auto response = Automation::decodeMailboxResponse(*bytes);
        std::remove(answerPath.c_str());
        return response;
    } catch (const std::exception&) {
        // Not a whole answer yet (or garbage): read it again at the next poll.
        return std::nullopt;
    }
}

void throwIfFailed(std::error_code ec, const std::string& what) {
    if (ec) throw std::system_error(ec, what);
}

// The mailbox holds what this user asks of the app: nobody else may read or add to it. A
// folder that is wider is narrowed; one that is a link, or another user's, is refused, since
// requests written there could be read, changed or answered by someone else.
void requirePrivateFolder(const std::string& folder) {
    const auto ec = ensurePrivateFolder(folder);
    if (!ec) return;
    const std::string shown = abbreviatingTilde(folder);
    if (ec == std::errc::too_many_symbolic_link_levels)
        throw Automation::Failure("unsafe_mailbox", "Stackyard won't use the mailbox folder " + shown +
                                                        ": it is a symbolic link. Remove the link and try again.");
    if (ec == std::errc::operation_not_permitted)
        throw Automation::Failure("unsafe_mailbox", "Stackyard won't use the mailbox folder " + shown +
                                                        ": it belongs to another user. Remove it and try again.");
    throw std::system_error(ec, "Couldn't create the mailbox folder " + folder);
}

}  // namespace

ClientClock& ClientClock::system() {
    static SystemClientClock clock;
    return clock;
}

AutomationClient::AutomationClient(std::string directory, AppPresence& presence, ClientClock& clock)
    : directory_(std::move(directory)), presence_(presence), clock_(clock) {}

bool AutomationClient::asksThePerson(ActionRequest::Kind kind) {
    switch (kind) {
        case ActionRequest::Kind::addRoot:
        case ActionRequest::Kind::removeRoot:
        case ActionRequest::Kind::addFolder:
        case ActionRequest::Kind::removeFolder: return true;
        default: return false;
    }
}

std::chrono::seconds AutomationClient::deadlineFor(ActionRequest::Kind kind) {
    return asksThePerson(kind) ? personDeadline : shortDeadline;
}

bool AutomationClient::isAppRunning() { return presence_.isAppRunning(); }

void AutomationClient::ensureAppRunning() {
    if (presence_.isAppRunning()) return;
    if (!presence_.canStartApp())
        throw Automation::Failure("app_not_running", "Stackyard isn't running — open it and try again.");
    if (const auto error = presence_.startApp(launchWait))
        throw Automation::Failure("app_not_running", "Couldn't start Stackyard: " + *error);
}

Automation::ActionReport AutomationClient::sendRequest(const ActionRequest& request) {
    Automation::validateRequest(request, std::nullopt, clock_.now());

    const std::string requests = joinPath(directory_, "requests");
    const std::string responses = joinPath(directory_, "responses");
    for (const auto& folder : {directory_, requests, responses}) requirePrivateFolder(folder);

    const std::string fileName = request.id + ".json";
    const std::string hidden = joinPath(requests, "." + request.id + ".tmp");
    const std::string requestPath = joinPath(requests, fileName);
    throwIfFailed(writeFileExclusively(hidden, Automation::encodeMailboxFile(request), 0600),
                  "Couldn't write the request " + hidden);
    if (std::rename(hidden.c_str(), requestPath.c_str()) != 0)
        throw std::system_error(errno, std::generic_category(), "Couldn't move the request into place " + requestPath);

    try {
        ensureAppRunning();
    } catch (...) {
        // Nobody will answer: a request left behind could be carried out later by an app
        // started for something else, after this caller was told it failed.
        std::remove(requestPath.c_str());
        throw;
    }

    const std::string answerPath = joinPath(responses, fileName);
    const Timestamp start = clock_.now();
    const Timestamp deadline = start + deadlineFor(request.kind);
    bool noticeShown = !asksThePerson(request.kind);
    while (clock_.now() < deadline) {
        if (const auto response = takeAnswer(answerPath)) return Automation::checkResponse(*response, request.id);
        if (!noticeShown && clock_.now() - start > waitingNoticeAfter) {
            noticeShown = true;
            if (onWaitingForPerson) onWaitingForPerson(appShowsPanels ? waitingNotice : busyNotice);
        }
        clock_.sleep(pollInterval);
    }
    return giveUp(request, requestPath, answerPath);
}

Automation::ActionReport AutomationClient::giveUp(const ActionRequest& request, const std::string& requestPath,
                                                  const std::string& answerPath) {
    const Automation::Failure timedOut("app_timeout", timeoutMessage);
    // Still in the folder: the app never took it, and now never will. An app that runs all the
    // same is held by a window waiting for the person.
    if (std::remove(requestPath.c_str()) == 0 || errno != ENOENT)
        throw presence_.isAppRunning() ? Automation::Failure("app_timeout", busyTimeoutMessage) : timedOut;
    // The app has it, and may be asking the person about it: saying "failed" while a panel
    // stays open that can still carry it out would be untrue. It is withdrawn, and the app's
    // last word is the outcome: its answer when it was carried out after all, or the
    // withdrawal taken (the file gone) when nothing was done.
    const std::string withdrawal =
        joinPath(joinPath(directory_, "requests"), Automation::withdrawalFileName(request.id));
    if (writeFileExclusively(withdrawal, "", 0600)) throw timedOut;
    const Timestamp end = clock_.now() + withdrawalWait;
    for (;;) {
        if (const auto response = takeAnswer(answerPath)) {
            std::remove(withdrawal.c_str());
            return Automation::checkResponse(*response, request.id);
        }
        if (!itemExists(withdrawal)) {
            // The app answers before it takes the withdrawal: a last look for that answer.
            if (const auto response = takeAnswer(answerPath)) return Automation::checkResponse(*response, request.id);
            throw Automation::Failure("app_timeout",
                                      asksThePerson(request.kind) ? panelWithdrawnMessage : withdrawnMessage);
        }
        if (clock_.now() >= end) break;
        clock_.sleep(pollInterval);
    }
    // The app does not react: the withdrawal stays, so that it does nothing once it comes to it.
    throw timedOut;
}

}  // namespace stackyard
