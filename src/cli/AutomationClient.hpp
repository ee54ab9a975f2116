#pragma once
// The command line's side of the mailbox: a request goes into Automation/requests as a file,
// the app is started when it is not running, and the answer is polled for in
// Automation/responses until the request kind's deadline.
#include <chrono>
#include <functional>
#include <string>

#include "automation/ActionRequest.hpp"
#include "automation/AutomationRecords.hpp"
#include "platform/AppPresence.hpp"

namespace stackyard {

// Time as the client sees it; tests drive it by hand instead of sleeping.
class ClientClock {
public:
    virtual ~ClientClock() = default;
    virtual Timestamp now() = 0;
    virtual void sleep(std::chrono::milliseconds duration) = 0;

    static ClientClock& system();
};

class AutomationClient {
public:
    static constexpr auto pollInterval = std::chrono::milliseconds(50);
    static constexpr auto launchWait = std::chrono::seconds(20);
    static constexpr auto shortDeadline = std::chrono::seconds(30);
    static constexpr auto personDeadline = std::chrono::seconds(300);
    static constexpr auto waitingNoticeAfter = std::chrono::milliseconds(1500);
    // After the deadline, how long the app has to take a withdrawal or give its last answer.
    static constexpr auto withdrawalWait = std::chrono::seconds(5);
    static constexpr std::size_t maxAnswerBytes = 1 << 20;
    static constexpr const char* waitingNotice = "Waiting for you in Stackyard — answer its panel to continue.";
    // Without a display the app shows no panel: a long wait means earlier requests keep it busy.
    static constexpr const char* busyNotice = "Waiting for Stackyard — it is busy with earlier requests.";
    static constexpr const char* timeoutMessage =
        "Stackyard didn't answer in time. Make sure it's running, then try again.";
    // The app runs but never took the request: it waits for an answer in one of its windows
    // (a question another request asked), and takes nothing else meanwhile.
    static constexpr const char* busyTimeoutMessage =
        "Stackyard is waiting for an answer in its window, so this request wasn't carried out. Answer it, then "
        "try again.";
    // The app took a request and let it go undone when the command gave up on it.
    static constexpr const char* panelWithdrawnMessage =
        "Nobody answered Stackyard's panel in time, so it was closed; nothing changed.";
    static constexpr const char* withdrawnMessage = "Stackyard didn't answer in time; nothing changed.";

    // `directory`: the data folder's "Automation".
    AutomationClient(std::string directory, AppPresence& presence, ClientClock& clock = ClientClock::system());

    const std::string& directory() const { return directory_; }
    std::function<void(const std::string&)> onWaitingForPerson;
    // Whether the app can show the person its panels (it has a display); the notice says so.
    bool appShowsPanels = true;

    // Blocks until the app's answer or the deadline. Throws Automation::Failure, or
    // std::system_error when the request file cannot be written. A request the app has taken
    // by the deadline is withdrawn, and what the app did is the outcome: its answer when it
    // carried the request out after all, else "app_timeout" saying that nothing changed.
    Automation::ActionReport sendRequest(const Automation::ActionRequest& request);

    bool isAppRunning();
    std::optional<std::int64_t> appProcessID() { return presence_.runningAppProcessID(); }
    // Returns when the app runs or is still starting after the launch wait; throws
    // "app_not_running" when there is nothing to start or the start failed.
    void ensureAppRunning();

    static std::chrono::seconds deadlineFor(Automation::ActionRequest::Kind kind);
    static bool asksThePerson(Automation::ActionRequest::Kind kind);

private:
    // At the deadline: takes the request back, or withdraws it from the app that took it; the
    // report of an answer that came meanwhile.
    Automation::ActionReport giveUp(const Automation::ActionRequest& request, const std::string& requestPath,
                                    const std::string& answerPath);

    std::string directory_;
    AppPresence& presence_;
    ClientClock& clock_;
};

}  // namespace stackyard
