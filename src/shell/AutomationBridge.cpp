// Intake and answers: the mailbox folders, the watcher, the drain, the dispatch of a request
// to its handler and the answer file.
#include "shell/AutomationBridge.hpp"

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "automation/MailboxRequests.hpp"
#include "core/FileIO.hpp"
#include "core/Json.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"

namespace stackyard {

using Automation::ActionRequest;
using Automation::Failure;
using Kind = ActionRequest::Kind;

namespace {

// Written only by this user, for this user: nobody else may read an answer.
constexpr unsigned answerFileMode = 0600;

struct RequestEntry {
    std::string name;
    Timestamp created;
};

// The mailbox folders as the app uses them: only when they are this user's own (real folders,
// not links, mode 0700), so that nothing outside them is ever read, removed or written.
FileDescriptor openMailboxFolder(const std::string& dataFolder, const char* name) {
    return openPrivateFolders(dataFolder, {"Automation", name});
}

// When the entry was made: its birth time where the file system keeps one, else the time its
// content was last written (the sender writes a request once, then moves it into place);
// the distant past when neither can be read.
Timestamp creationTime(int folderFd, const std::string& name) {
    struct statx status {};
    if (::statx(folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &status) != 0)
        return Timestamp::min();
    const statx_timestamp* time = (status.stx_mask & STATX_BTIME)   ? &status.stx_btime
                                  : (status.stx_mask & STATX_MTIME) ? &status.stx_mtime
                                                                    : nullptr;
    if (!time) return Timestamp::min();
    return timestampFromUnixTime(time->tv_sec, time->tv_nsec).value_or(Timestamp::min());
}

// The visible entries named "*.json" (the extension exactly so), in listing order. The
// sender's staging files are hidden and never listed. A folder that cannot be listed is empty.
std::vector<RequestEntry> listRequestEntries(int folderFd) {
    std::vector<RequestEntry> entries;
    for (auto& name : folderEntryNames(folderFd).value_or(std::vector<std::string>{})) {
        if (name.starts_with(".") || !name.ends_with(".json")) continue;
        entries.push_back({.name = std::move(name)});
    }
    return entries;
}

// Oldest first; equal times keep the listing's order.
std::vector<RequestEntry> waitingRequests(int folderFd) {
    auto entries = listRequestEntries(folderFd);
    for (auto& entry : entries) entry.created = creationTime(folderFd, entry.name);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RequestEntry& a, const RequestEntry& b) { return a.created < b.created; });
    return entries;
}

std::optional<ActionRequest> readRequest(int folderFd, const std::string& name) {
    try {
        return Automation::readMailboxRequestAt(folderFd, name);
    } catch (const std::exception&) {
        // Unreadable, too large, not ours, a link, a folder, not a request: never answered.
        return std::nullopt;
    }
}

// Clears the flag however the drain ends, an exception included.
class DrainingFlag {
public:
    explicit DrainingFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~DrainingFlag() { flag_ = false; }
    DrainingFlag(const DrainingFlag&) = delete;
    DrainingFlag& operator=(const DrainingFlag&) = delete;

private:
    bool& flag_;
};

}  // namespace

Timestamp AutomationBridge::systemNow() { return std::chrono::system_clock::now(); }

AutomationBridge::AutomationBridge(AppState& state, MailboxWatcher& watcher, Clock now, QuitCheck quitPending)
    : state_(state),
      now_(std::move(now)),
      quitPending_(std::move(quitPending)),
      dataFolder_(state_.store().directory()),
      lifetime_(std::make_shared<AutomationBridge*>(this)) {
    const std::string mailbox = joinPath(dataFolder_, "Automation");
    requestsDirectory_ = joinPath(mailbox, "requests");
    responsesDirectory_ = joinPath(mailbox, "responses");
    // The mailbox holds what this user asks of the app: nobody else may read or add to it.
    // A folder that cannot be made private (a link, someone else's) is left as it is, and
    // the drain and the answers never use it.
    if (!ensurePrivateFolder(mailbox)) {
        (void)ensurePrivateFolder(requestsDirectory_);
        (void)ensurePrivateFolder(responsesDirectory_);
    }

    removeStaleWithdrawals();
    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    watching_ = watcher.watch(requestsDirectory_, [alive] {
        if (auto bridge = alive.lock()) (*bridge)->requestsChanged();
    });
    drainRequests();
}

AutomationBridge::~AutomationBridge() = default;

bool AutomationBridge::hasPendingRequests(const std::string& dataFolder, Timestamp now) {
    const FileDescriptor folder = openMailboxFolder(dataFolder, "requests");
    if (!folder) return false;
    for (const auto& entry : listRequestEntries(folder.get())) {
        const auto request = readRequest(folder.get(), entry.name);
        if (!request) continue;
        try {
            Automation::validateRequest(*request, entry.name, now);
            return true;
        } catch (const std::exception&) {}
    }
    return false;
}

bool AutomationBridge::quitIsPending() const { return quitPending_ && quitPending_(); }

void AutomationBridge::requestsChanged() {
    // The drain is held while a question is open; a withdrawal is seen all the same.
    if (inHand_ && isWithdrawn(*inHand_)) {
        state_.services().prompter.dismiss();
        state_.services().folderChooser.dismiss();
    }
    drainRequests();
}

bool AutomationBridge::isWithdrawn(const std::string& requestID) const {
    const FileDescriptor folder = openMailboxFolder(dataFolder_, "requests");
    struct stat status {};
    return folder && ::fstatat(folder.get(), Automation::withdrawalFileName(requestID).c_str(), &status,
                               AT_SYMLINK_NOFOLLOW) == 0;
}

void AutomationBridge::requireNotWithdrawn() const {
    if (inHand_ && isWithdrawn(*inHand_))
        throw Failure("withdrawn", "The command stopped waiting before this was answered; nothing changed.");
}

// A withdrawal left behind by a sender whose app ended before it came to the request: no
// request of this app is in hand yet.
void AutomationBridge::removeStaleWithdrawals() {
    const FileDescriptor folder = openMailboxFolder(dataFolder_, "requests");
    if (!folder) return;
    for (const auto& name : folderEntryNames(folder.get()).value_or(std::vector<std::string>{}))
        if (name.ends_with(".withdrawn")) (void)removeEntryAt(folder.get(), name);
}

void AutomationBridge::drainRequests() {
    if (draining_ || quitIsPending()) return;
    const DrainingFlag flag(draining_);
    // Opened afresh for every batch: a folder replaced by a link since the last one is refused.
    const FileDescriptor folder = openMailboxFolder(dataFolder_, "requests");
    if (!folder) return;
    if (listed_.empty())
        for (auto& entry : waitingRequests(folder.get())) listed_.push_back(std::move(entry.name));
    // Entries that cannot be removed stay where they are and are passed over, so one of them
    // never holds up the requests behind it.
    bool took = false;
    for (std::size_t count = 0; count < requestsPerTurn && !listed_.empty(); ++count) {
        // Quitting wins over a full folder: what is not taken yet waits for the next start.
        if (quitIsPending()) return;
        const std::string name = std::move(listed_.front());
        listed_.pop_front();
        const auto request = readRequest(folder.get(), name);
        // A request is removed before it is carried out, so it is carried out at most once.
        // One that cannot be removed is not carried out; one that vanished meanwhile was
        // withdrawn by its sender.
        if (removeEntryAt(folder.get(), name)) continue;
        took = true;
        if (!request) continue;
        try {
            Automation::validateRequest(*request, name, now_());
        } catch (const Failure& failure) {
            writeResponse(request->id, failure);
            continue;
        }
        performRequest(*request, answerTo(request->id));
    }
    // The rest, and requests that came meanwhile, are taken in later turns of the event loop,
    // so a full folder or a steady stream of requests never keeps the hot key, a signal or a
    // second start waiting.
    if (took || !listed_.empty()) postNextBatch();
}

void AutomationBridge::postNextBatch() {
    if (batchPosted_) return;
    batchPosted_ = true;
    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    state_.services().scheduler.post([alive] {
        if (auto bridge = alive.lock()) {
            (*bridge)->batchPosted_ = false;
            (*bridge)->drainRequests();
        }
    });
}

AutomationBridge::Completion AutomationBridge::answerTo(const std::string& requestID) {
    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    return [alive, requestID](const Outcome& outcome) {
        if (auto bridge = alive.lock()) (*bridge)->writeResponse(requestID, outcome);
    };
}

AutomationBridge::Completion AutomationBridge::failingUnsaved(const Completion& done) {
    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    return [alive, before = state_.failedWrites().count, done](Outcome outcome) {
        const auto bridge = alive.lock();
        const auto* report = std::get_if<Automation::ActionReport>(&outcome);
        if (bridge && report && (*bridge)->state_.failedWrites().count > before) {
            std::string said = report->message, unsaved = (*bridge)->state_.failedWrites().lastMessage;
            if (said.ends_with(".")) said.pop_back();
            if (unsaved.starts_with("C")) unsaved.front() = 'c';  // "Couldn't save …" goes on the sentence
            outcome =
                Failure("save_failed", said + ", but " + unsaved + "; the change holds only until Stackyard quits.");
        }
        done(std::move(outcome));
    };
}

void AutomationBridge::performRequest(const ActionRequest& request, const Completion& reportTo) {
    const Completion done = failingUnsaved(reportTo);
    std::optional<Outcome> outcome;
    // Kept for the handler's run, a nested one's (from inside a question) included.
    struct InHand {
        std::optional<std::string>& slot;
        std::optional<std::string> outer;
        ~InHand() { slot = outer; }
    } inHand{inHand_, std::exchange(inHand_, request.id)};
    try {
        switch (request.kind) {
            case Kind::open: handleOpen(request, done); break;
            case Kind::reveal: handleReveal(request, done); break;
            case Kind::rename: outcome = handleRename(request); break;
            case Kind::icon: outcome = handleIcon(request); break;
            case Kind::addRoot: outcome = handleAddRoot(request); break;
            case Kind::editRoot: outcome = handleEditRoot(request); break;
            case Kind::removeRoot: outcome = handleRemoveRoot(request); break;
            case Kind::addFolder: outcome = handleAddFolder(request); break;
            case Kind::removeFolder: outcome = handleRemoveFolder(request); break;
        }
    } catch (const Failure& failure) {
        outcome = failure;
    } catch (const std::exception& error) {
        outcome = Failure("failed", error.what());
    }
    // Outside the handlers' try: a completion is called once, whatever it does.
    if (outcome) done(std::move(*outcome));
}

void AutomationBridge::writeResponse(const std::string& requestID, const Outcome& outcome) {
    try {
        Automation::validateRequestIdentifier(requestID);
        Automation::ActionResponse response{.id = requestID};
        if (const auto* report = std::get_if<Automation::ActionReport>(&outcome)) {
            response.report = *report;
        } else {
            response.error = std::get<Failure>(outcome);
        }
        // A sender that withdrew the request reads the withdrawal's removal as "nothing was
        // done": an answer is written only for what was done, before the removal, and none
        // is left behind for a sender that no longer reads it.
        const FileDescriptor requests = openMailboxFolder(dataFolder_, "requests");
        const std::string withdrawal = Automation::withdrawalFileName(requestID);
        struct stat status {};
        const bool withdrawn =
            requests && ::fstatat(requests.get(), withdrawal.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
        // Written beside the answer and renamed over its name: the reader never sees half an
        // answer, and a link planted under that name is replaced, not followed. Only into
        // the app's own responses folder, never through a link put in its place.
        const FileDescriptor folder = openMailboxFolder(dataFolder_, "responses");
        if (folder && !(withdrawn && response.error))
            (void)replaceFileAtomicallyAt(folder.get(), requestID + ".json", Automation::encodeMailboxFile(response),
                                          answerFileMode);
        if (withdrawn) (void)removeEntryAt(requests.get(), withdrawal);
    } catch (const std::exception&) {
        // Nothing to answer with: the sender runs into its time-out.
    }
}

std::optional<std::string> AutomationBridge::currentToastID() const {
    const auto& toast = state_.feedback();
    return toast ? std::optional(toast->id) : std::nullopt;
}

std::string AutomationBridge::toastSince(const std::optional<std::string>& before, const std::string& fallback) const {
    const auto& toast = state_.feedback();
    if (toast && (!before || toast->id != *before)) return toast->message;
    return fallback;
}

}  // namespace stackyard
