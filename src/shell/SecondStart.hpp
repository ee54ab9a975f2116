#pragma once
// A second start of the app, the quick way: before anything graphical is loaded, the start
// looks whether an app holds the lock and listens, and passes its wish on with a plain local
// socket. Only when that cannot be done at once (no app, or one still starting) does the start
// load the app and take the full way, which waits for a starting app.
#include <chrono>
#include <optional>
#include <string>

#include "shell/AppMessage.hpp"

namespace stackyard {

// The message of this start, from its environment.
AppMessage secondStartMessage(bool asLoginItem);

// Sends `message` to the app listening at `socketPath` and returns its answer line (empty
// when it sent none within `replyTimeout`); none when nothing listens there now.
std::optional<std::string> tellRunningApp(const std::string& socketPath, const AppMessage& message,
                                          std::chrono::milliseconds replyTimeout);

// What `main` does before it loads the app: true when a running app took the message and this
// start is done. After a "handover" answer it waits (at most `handoverWait`) for the app to
// let its lock go and returns false, so this start becomes the app.
bool passToRunningApp(bool asLoginItem, std::chrono::milliseconds handoverWait = std::chrono::seconds(2));

}  // namespace stackyard
