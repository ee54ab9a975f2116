#pragma once
// The app's side of the automation mailbox. The command line and the MCP server leave
// requests in Automation/requests; the bridge takes them oldest first, removes each, checks
// it, carries it out through the launcher state and writes the answer into
// Automation/responses under the request's file name, where the waiting command reads it.
//
// Plain C++: the watcher and every dialog come in through interfaces, so the whole road from
// request file to answer file is tested without a display.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "automation/AutomationRecords.hpp"
#include "core/ProjectFolder.hpp"
#include "core/RootConfig.hpp"
#include "shell/MailboxWatcher.hpp"

namespace stackyard {

class AppState;

class AutomationBridge {
public:
    using Outcome = std::variant<Automation::ActionReport, Automation::Failure>;
    // Receives the outcome of one request, exactly once.
    using Completion = std::function<void(Outcome)>;
    using Clock = std::function<Timestamp()>;
    // Whether the app is about to quit (a signal came): no further request is taken then.
    using QuitCheck = std::function<bool()>;

    // Creates the mailbox folders (private to this user), starts watching the requests folder
    // and answers the requests already waiting. `state` and `watcher` outlive the bridge.
    // Nothing is read, removed or written in a mailbox folder that is not this user's own
    // real folder of mode 0700.
    AutomationBridge(AppState& state, MailboxWatcher& watcher, Clock now = systemNow, QuitCheck quitPending = {});
    ~AutomationBridge();
    AutomationBridge(const AutomationBridge&) = delete;
    AutomationBridge& operator=(const AutomationBridge&) = delete;

    // Whether a request that reads and passes the checks waits in the data folder's mailbox.
    // Looks only: nothing is created, removed or answered.
    static bool hasPendingRequests(const std::string& dataFolder, Timestamp now);

    const std::string& requestsDirectory() const { return requestsDirectory_; }
    bool isWatching() const { return watching_; }

    // How many waiting requests one turn of the event loop takes at most.
    static constexpr std::size_t requestsPerTurn = 16;

    // Takes the waiting requests one at a time, oldest first, at most requestsPerTurn of them,
    // and posts another batch to the scheduler when more wait or it took any, so the rest and
    // requests that arrive meanwhile are taken in later turns of the event loop. A call made
    // while a drain runs (from inside a dialog of a request) returns at once. Stops between
    // requests once a quit is pending: the rest stay.
    void drainRequests();

    // Carries out a request that passed the checks. Most kinds complete before this returns;
    // open and reveal complete when the launch has finished.
    void performRequest(const Automation::ActionRequest& request, const Completion& done);

    // The requests folder changed: a sender may have withdrawn the request whose question is
    // open (the question closes), and new requests may wait (they are taken).
    void requestsChanged();

    static Timestamp systemNow();

private:
    // A request's path with "~" expanded and "." and ".." resolved; nothing unless that is an
    // absolute path. The same text serves every check, the access step and the record.
    static std::optional<std::string> absoluteRequestPath(const std::optional<std::string>& path);

    // Project requests.
    ProjectFolder resolveFolderArgument(const Automation::ActionRequest& request);
    void handleOpen(const Automation::ActionRequest& request, const Completion& done);
    void handleReveal(const Automation::ActionRequest& request, const Completion& done);
    Automation::ActionReport handleRename(const Automation::ActionRequest& request);
    Automation::ActionReport handleIcon(const Automation::ActionRequest& request);

    // Location and folder requests.
    Automation::ActionReport handleAddRoot(const Automation::ActionRequest& request);
    Automation::ActionReport handleEditRoot(const Automation::ActionRequest& request);
    Automation::ActionReport handleRemoveRoot(const Automation::ActionRequest& request);
    Automation::ActionReport handleAddFolder(const Automation::ActionRequest& request);
    Automation::ActionReport handleRemoveFolder(const Automation::ActionRequest& request);
    RootConfig requireRoot(const std::optional<std::string>& id) const;
    std::optional<RootConfig> rootAtPath(const std::string& path);
    Automation::ActionReport existingRootReport(const std::string& action, const RootConfig& root);
    void requireFreeRootID(const std::string& id) const;
    // The folder to use: the one asked for, made when missing and allowed, or the person's choice.
    struct GrantedFolder {
        std::string path;
        bool created = false;  // it did not exist and was made just now
    };
    GrantedFolder requestAccessPanel(const std::string& path, bool mayCreate, const std::string& message);
    // Whether the sender of `requestID` has withdrawn it (it gave up waiting).
    bool isWithdrawn(const std::string& requestID) const;
    // After a question to the person: a request withdrawn meanwhile is left undone, whatever
    // the answer was.
    void requireNotWithdrawn() const;
    void removeStaleWithdrawals();
    void confirmRemoval(const std::string& title, const std::string& text, const std::string& button);
    Automation::Root rootRecord(const RootConfig& root) const;
    std::optional<std::string> resolveRootTemplate(const std::optional<std::string>& text,
                                                   const std::optional<std::string>& fallback) const;

    // The message of the toast the state showed since `before` (the toast's id then), else
    // `fallback`: an older toast is never taken for this request's reason.
    std::string toastSince(const std::optional<std::string>& before, const std::string& fallback) const;
    std::optional<std::string> currentToastID() const;

    bool quitIsPending() const;
    void postNextBatch();
    void writeResponse(const std::string& requestID, const Outcome& outcome);
    // A completion that writes the answer while the bridge exists.
    Completion answerTo(const std::string& requestID);
    // `done`, but an outcome reported as done while a write of the app's files failed becomes
    // the failure it is: the change holds only until the app quits.
    Completion failingUnsaved(const Completion& done);

    AppState& state_;
    Clock now_;
    QuitCheck quitPending_;
    std::string dataFolder_;
    std::string requestsDirectory_;
    std::string responsesDirectory_;
    bool watching_ = false;
    // The request being carried out, while its handler runs (and may ask the person).
    std::optional<std::string> inHand_;
    bool draining_ = false;
    // The names of the requests listed at the start of the current run of batches, oldest
    // first, not yet taken: the folder is listed again only once they are.
    std::deque<std::string> listed_;
    bool batchPosted_ = false;
    // Completions of launches hold this weakly: one that finishes after the bridge is gone
    // does nothing.
    std::shared_ptr<AutomationBridge*> lifetime_;
};

}  // namespace stackyard
