// Intake and answers: the mailbox folders, the watcher, the drain, the dispatch of a request
// to its handler and the answer file.
#include "app/AutomationBridge.hpp"

#include <algorithm>
#include <cerrno>
#include <set>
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
    std::string path;
    Timestamp created;
};

// When the entry was made: its birth time where the file system keeps one, else the time its
// content was last written (the sender writes a request once, then moves it into place);
// the distant past when neither can be read.
Timestamp creationTime(const std::string& path) {
    struct statx status {};
    if (::statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &status) != 0)
        return Timestamp::min();
    const statx_timestamp* time = (status.stx_mask & STATX_BTIME)   ? &status.stx_btime
                                  : (status.stx_mask & STATX_MTIME) ? &status.stx_mtime
                                                                    : nullptr;
    if (!time) return Timestamp::min();
    return timestampFromUnixTime(time->tv_sec, time->tv_nsec).value_or(Timestamp::min());
}

// The visible entries named "*.json" (the extension exactly so), in listing order. The
// sender's staging files are hidden and never listed. A folder that cannot be listed is empty.
std::vector<RequestEntry> listRequestEntries(const std::string& folder) {
    std::vector<RequestEntry> entries;
    for (auto& name : folderEntryNames(folder).value_or(std::vector<std::string>{})) {
        if (name.starts_with(".") || !name.ends_with(".json")) continue;
        std::string path = joinPath(folder, name);
        entries.push_back({.name = std::move(name), .path = std::move(path)});
    }
    return entries;
}

// Oldest first; equal times keep the listing's order.
std::vector<RequestEntry> waitingRequests(const std::string& folder) {
    auto entries = listRequestEntries(folder);
    for (auto& entry : entries) entry.created = creationTime(entry.path);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const RequestEntry& a, const RequestEntry& b) { return a.created < b.created; });
    return entries;
}

std::optional<ActionRequest> readRequest(const std::string& path) {
    try {
        return Automation::readMailboxRequest(path);
    } catch (const std::exception&) {
        // Unreadable, too large, not ours, a link, not a request: never answered.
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

AutomationBridge::AutomationBridge(AppState& state, MailboxWatcher& watcher, Clock now)
    : state_(state), now_(std::move(now)), lifetime_(std::make_shared<AutomationBridge*>(this)) {
    const std::string mailbox = joinPath(state_.store().directory(), "Automation");
    requestsDirectory_ = joinPath(mailbox, "requests");
    responsesDirectory_ = joinPath(mailbox, "responses");
    // The mailbox holds what this user asks of the app: nobody else may read or add to it.
    // A folder that cannot be made private (a link, someone else's) is used as it is.
    (void)ensurePrivateFolder(mailbox);
    (void)ensurePrivateFolder(requestsDirectory_);
    (void)ensurePrivateFolder(responsesDirectory_);

    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    watching_ = watcher.watch(requestsDirectory_, [alive] {
        if (auto bridge = alive.lock()) (*bridge)->drainRequests();
    });
    drainRequests();
}

AutomationBridge::~AutomationBridge() = default;

bool AutomationBridge::hasPendingRequests(const std::string& dataFolder, Timestamp now) {
    const std::string folder = joinPath(joinPath(dataFolder, "Automation"), "requests");
    for (const auto& entry : listRequestEntries(folder)) {
        const auto request = readRequest(entry.path);
        if (!request) continue;
        try {
            Automation::validateRequest(*request, entry.name, now);
            return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

void AutomationBridge::drainRequests() {
    if (draining_) return;
    const DrainingFlag flag(draining_);
    // Entries that could not be removed stay where they are; they are passed over for the rest
    // of this drain, so one of them never holds up the requests behind it.
    std::set<std::string> stuck;
    for (;;) {
        auto entries = waitingRequests(requestsDirectory_);
        std::erase_if(entries, [&](const RequestEntry& entry) { return stuck.count(entry.name) > 0; });
        if (entries.empty()) return;
        for (const auto& entry : entries) {
            const auto request = readRequest(entry.path);
            // A request is removed before it is carried out, so it is carried out at most once.
            // One that cannot be removed is not carried out; one that vanished meanwhile was
            // withdrawn by its sender.
            if (::unlink(entry.path.c_str()) != 0) {
                if (errno != ENOENT) stuck.insert(entry.name);
                continue;
            }
            if (!request) continue;
            try {
                Automation::validateRequest(*request, entry.name, now_());
            } catch (const Failure& failure) {
                writeResponse(request->id, failure);
                continue;
            }
            performRequest(*request, answerTo(request->id));
        }
    }
}

AutomationBridge::Completion AutomationBridge::answerTo(const std::string& requestID) {
    std::weak_ptr<AutomationBridge*> alive = lifetime_;
    return [alive, requestID](Outcome outcome) {
        if (auto bridge = alive.lock()) (*bridge)->writeResponse(requestID, outcome);
    };
}

void AutomationBridge::performRequest(const ActionRequest& request, Completion done) {
    std::optional<Outcome> outcome;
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
        // Written beside the answer and renamed over its name: the reader never sees half an
        // answer, and a link planted under that name is replaced, not followed.
        replaceFileAtomically(joinPath(responsesDirectory_, requestID + ".json"), Automation::encodeMailboxFile(response),
                              answerFileMode);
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
