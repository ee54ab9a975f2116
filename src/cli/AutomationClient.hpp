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
    static constexpr std::size_t maxAnswerBytes = 1 << 20;
    static constexpr const char* waitingNotice = "Waiting for you in Stackyard — answer its panel to continue.";
    // Without a display the app shows no panel: a long wait means earlier requests keep it busy.
    static constexpr const char* busyNotice = "Waiting for Stackyard — it is busy with earlier requests.";

    // `directory`: the data folder's "Automation".
    AutomationClient(std::string directory, AppPresence& presence, ClientClock& clock = ClientClock::system());

    const std::string& directory() const { return directory_; }
    std::function<void(const std::string&)> onWaitingForPerson;
    // Whether the app can show the person its panels (it has a display); the notice says so.
    bool appShowsPanels = true;

    // Blocks until the app's answer or the deadline. Throws Automation::Failure, or
    // std::system_error when the request file cannot be written.
    Automation::ActionReport sendRequest(const Automation::ActionRequest& request);

    bool isAppRunning();
    std::optional<std::int64_t> appProcessID() { return presence_.runningAppProcessID(); }
    // Returns when the app runs or is still starting after the launch wait; throws
    // "app_not_running" when there is nothing to start or the start failed.
    void ensureAppRunning();

    static std::chrono::seconds deadlineFor(Automation::ActionRequest::Kind kind);
    static bool asksThePerson(Automation::ActionRequest::Kind kind);

private:
    std::string directory_;
    AppPresence& presence_;
    ClientClock& clock_;
};

}  // namespace stackyard
