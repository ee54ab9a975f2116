#pragma once
// Starting at login through the freedesktop autostart folder: the entry
// ${XDG_CONFIG_HOME:-~/.config}/autostart/stackyard.desktop runs the app with --login-item.
#include <optional>
#include <string>
#include <string_view>

#include "platform/AutoStartService.hpp"

namespace stackyard {

class LinuxAutoStartService : public AutoStartService {
public:
    // `executable`: the program the entry starts; nothing when its path is unknown.
    explicit LinuxAutoStartService(std::optional<std::string> executable) : executable_(std::move(executable)) {}

    // On while the entry exists and is not turned off (Hidden=true, or
    // X-GNOME-Autostart-enabled=false); without one, off, or unavailable when the program's
    // path is unknown. Never requiresApproval: nobody approves autostart entries here.
    AutoStartStatus status() const override;
    // Writes the entry whole, replacing one that was turned off.
    std::optional<std::string> registerItem() override;
    // Removes the entry; none there is no failure.
    std::optional<std::string> unregisterItem() override;
    // Desktops have no common settings page for it: nothing happens.
    void openLoginItemsSettings() override {}

    // Where the entry lives, read from the environment at each call.
    static std::string entryPath();
    // The program this process runs, unless it was deleted or replaced since it started.
    static std::optional<std::string> runningExecutable();

private:
    std::optional<std::string> executable_;
};

// The argument as the Exec key of a desktop entry holds it: in double quotes, with `"`, `` ` ``,
// `$` and `\` escaped, when it has a reserved character; "%" doubled in any case.
std::string desktopExecArgument(std::string_view argument);

// The text of the autostart entry that starts `executable` at login.
std::string autoStartEntryText(const std::string& executable);

}  // namespace stackyard
