#pragma once
// The model behind the settings' "Auto start" switch: the state of the app's start at login,
// turning it on and off, and the last failure to show under the switch.
#include <functional>
#include <optional>
#include <string>

#include "platform/AutoStartService.hpp"

namespace stackyard {

class AutoStartController {
public:
    // Reads the status; the service must outlive the controller.
    explicit AutoStartController(AutoStartService& service);

    AutoStartStatus status() const { return status_; }
    // What the last turn on or off failed with; cleared when a turn starts and by a refresh
    // that finds the item plainly on or off.
    const std::optional<std::string>& errorMessage() const { return errorMessage_; }
    // Called after every change of the status or the message.
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    void refreshStatus();
    // The switch: registers or removes the item when that changes anything; while the system
    // waits for approval, turning it on shows the system's settings instead.
    void setEnabled(bool enabled);

private:
    void changed() const;

    AutoStartService& service_;
    AutoStartStatus status_;
    std::optional<std::string> errorMessage_;
    std::function<void()> onChange_;
};

}  // namespace stackyard
