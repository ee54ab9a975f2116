#pragma once
// Which of the catalogue's openers this desktop can use: the workspace knows their applications
// or a handler of their links' scheme.
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "platform/Workspace.hpp"

namespace stackyard {

// Whether the opener can be used here. A reveal always can. An opener with a bundle id can
// when the workspace knows that application; a miss is final, the scheme is not tried. Only
// an opener without one (or with an empty one) is judged by a handler of its deep link's
// scheme, so an app opener without a bundle id never counts as installed.
bool isAppInstalled(const ConnectiveApp& app, const Workspace& workspace);

// The standard openers, then the extras, whose ids are not configured and which can be used
// here (a reveal always), leaving out those whose desktop file a configured opener of the same
// launch kind already reaches (one made from the picked entry of that application, say).
std::vector<ConnectiveApp> availableKnownApps(const std::vector<ConnectiveApp>& configured, const Workspace& workspace);

}  // namespace stackyard
