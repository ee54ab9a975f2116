#pragma once
// What a second start of the app tells the running one over its socket, one line each way.
// "reopen" asks it to show the launcher; a start that has a display says so and passes on the
// desktop's activation token, so the running app may take the focus with it. A running app
// without a display answers such a start with "handover": it exits, and the start with the
// display becomes the app.
#include <optional>
#include <string>
#include <string_view>

namespace stackyard {

struct AppMessage {
    bool fromDisplay = false;     // the sender runs on a display
    std::string activationToken;  // XDG_ACTIVATION_TOKEN of the sender, if any
    std::string startupID;        // DESKTOP_STARTUP_ID of the sender, if any
    bool atLogin = false;         // started at login: the running app shows nothing
    bool operator==(const AppMessage&) const = default;
};

// The line sent: "reopen", then " display", " login", " token=…" and " startup=…" as present; a token
// that is not plain printable text without spaces (or longer than 400 bytes) is left out.
std::string appMessageLine(const AppMessage& message);
// The message of a line (with or without its newline); none for anything else.
std::optional<AppMessage> parseAppMessage(std::string_view line);

// The running app's answers.
inline constexpr std::string_view shownReply = "shown\n";
inline constexpr std::string_view handoverReply = "handover\n";

// The longest line either side sends.
inline constexpr std::size_t maxAppMessageBytes = 1024;

}  // namespace stackyard
