// Intake and answers: the mailbox folders, the watcher, the drain, the dispatch of a request
// to its handler and the answer file.
#include "app/AutomationBridge.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "automation/MailboxRequests.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"

namespace stackyard {

using Automation::ActionRequest;
using Automation::Failure;
using Kind = ActionRequest::Kind;

namespace {

// The mailbox holds what this user asks of the app: nobody else may read or add to it.
constexpr unsigned mailboxFolderMode = 0700;
constexpr unsigned answerFileMode = 0600;

// Creates the folder when missing and takes back any access others had to it. A folder that is
// a link or belongs to someone else is left as it is.
void preparePrivateFolder(const std::string& path) {
    if (createFolders(path, mailboxFolderMode)) return;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) return;
    if ((status.st_mode & 07777) != mailboxFolderMode) ::chmod(path.c_str(), mailboxFolderMode);
}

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
    statx_timestamp time{};
    if (status.stx_mask & STATX_BTIME) {
        time = status.stx_btime;
    } else if (status.stx_mask & STATX_MTIME) {
        time = status.stx_mtime;
    } else {
        return Timestamp::min();
    }
    return Timestamp(std::chrono::duration_cast<Timestamp::duration>(std::chrono::seconds(time.tv_sec) +
                                                                     std::chrono::nanoseconds(time.tv_nsec)));
}

// The visible entries named "*.json" (the extension exactly so), in listing order. The
// sender's staging files are hidden and never listed. A folder that cannot be listed is empty.
std::vector<RequestEntry> listRequestEntries(const std::string& folder) {
    std::vector<RequestEntry> entries;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.starts_with(".") || !name.ends_with(".json")) continue;
        entries.push_back({.name = name, .path = joinPath(folder, name)});
    }
    ::closedir(dir);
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
    preparePrivateFolder(mailbox);
    preparePrivateFolder(requestsDirectory_);
    preparePrivateFolder(responsesDirectory_);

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
