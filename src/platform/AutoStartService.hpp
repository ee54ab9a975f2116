#pragma once
// Starting the app when the person logs in: whether it will, and turning it on and off.
#include <optional>
#include <string>

namespace stackyard {

// `requiresApproval`: the system waits for the person to allow it (not a state every platform
// has); `unavailable`: the app cannot be set to start here.
enum class AutoStartStatus { off, on, requiresApproval, unavailable };

class AutoStartService {
public:
    virtual ~AutoStartService() = default;

    virtual AutoStartStatus status() const = 0;
    // Nothing when it worked, else a sentence that says what failed.
    virtual std::optional<std::string> registerItem() = 0;
    virtual std::optional<std::string> unregisterItem() = 0;
    // Shows the system's settings of the programs started at login, where there are such.
    virtual void openLoginItemsSettings() = 0;
};

}  // namespace stackyard
