#pragma once
// What the tour says and offers, apart from drawing: its sentences with inline Return keycaps,
// the page titles, the spoken names of open keys, and the applications offered as tiles on
// the usual-app page.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "core/OpenerCatalog.hpp"
#include "theme/TourLine.hpp"
#include "tour/TourPage.hpp"

namespace stackyard {

class AppState;

// The mark of the Return keycap in the texts lines are made from.
inline constexpr std::string_view tourReturnPlaceholder = "{return}";
// How a screen reader names the keycap in most lines.
inline constexpr std::string_view spokenReturnKey = "the Return key";

// Text pieces and a Return keycap at every "{return}"; spoken with `spokenKey` in its place,
// capitalised when the text begins with the keycap.
TourLine parseTourLine(std::string_view text, std::string_view spokenKey = spokenReturnKey);

// The page's title line ("Choose the app {return} opens" and so on).
TourLine tourPageTitle(TourPage page);

// "The Return key" for plain Return, else the modifiers' words and " Return".
std::string spokenKeyName(KeyCombo combo);
// "<key> opens <app>" for each pair, joined by ", ".
std::string spokenLadderSentence(const std::vector<std::pair<KeyCombo, std::string>>& keysAndApps);

// The configured application bound to plain Return, if any.
std::optional<ConnectiveApp> returnKeyApp(const AppState& state);

// The tiles of the usual-app page: the configured applications, then the extras that are
// neither configured by id nor by bundle id; kept when bound to Return, Finder, installed,
// or configured and not verifiable here. Finder goes last.
std::vector<ConnectiveApp> tourAppTiles(const std::vector<ConnectiveApp>& configuredApps,
                                        const std::vector<ConnectiveApp>& extraApps,
                                        const std::optional<std::string>& returnID, const InstalledTest& isInstalled);

// Whether every tile is Finder or Terminal (true for no tiles): no code editor was found.
bool isOnlySystemApps(const std::vector<ConnectiveApp>& tiles);

}  // namespace stackyard
