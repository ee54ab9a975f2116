/*
 * Builds the wording and the app choices of the tour. parseTourLine makes one text into parts to
 * draw and a sentence to speak, and tourPageTitle runs the page titles through it; spokenKeyName
 * and spokenLadderSentence word key combinations for speech. returnKeyApp finds the app bound to
 * plain Return in the configuration, while tourAppTiles narrows configured and extra apps down to
 * those worth offering. The functions keep no state of their own and work on what they are passed.
 */
#include "tour/TourContent.hpp"

#include <algorithm>
#include <set>

#include "core/LinuxWords.hpp"
#include "core/Unicode.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

constexpr std::string_view terminalBundleID = "com.apple.Terminal";

// The first character may take several bytes, so the rest is cut at its original byte length; its
// uppercase form may have a different one.
std::string uppercasingFirstCharacter(const std::string& text) {
    const auto characters = unicode::characters(text);
    if (characters.empty()) return text;
    const std::string_view first = characters.front();
    return unicode::uppercased(first) + text.substr(first.size());
}

}  // namespace

// Walks from placeholder to placeholder and fills both forms in step: the key becomes a ReturnKey
// part in `parts` and the words of `spokenKey` in `spoken`. "Choose the app {return} opens" gives
// the parts "Choose the app ", the key and " opens"; with "Alt Return" as `spokenKey` it is spoken
// as "Choose the app Alt Return opens". Empty pieces, as before a leading placeholder, add no
// part.
TourLine parseTourLine(std::string_view text, std::string_view spokenKey) {
    TourLine line;
    size_t start = 0;
    for (;;) {
        const size_t mark = text.find(tourReturnPlaceholder, start);
        const std::string_view piece =
            text.substr(start, mark == std::string_view::npos ? std::string_view::npos : mark - start);
        if (!piece.empty()) {
            line.parts.emplace_back(std::string(piece));
            line.spoken += piece;
        }
        if (mark == std::string_view::npos) break;
        line.parts.emplace_back(TourLine::ReturnKey{});
        line.spoken += spokenKey;
        start = mark + tourReturnPlaceholder.size();
    }
    // Here the spoken sentence begins with the key's name, which may be lower case because it is
    // also used inside sentences. The drawn parts stay as they are.
    if (text.starts_with(tourReturnPlaceholder)) line.spoken = uppercasingFirstCharacter(line.spoken);
    return line;
}

TourLine tourPageTitle(TourPage page) {
    switch (page) {
        case TourPage::welcome: return parseTourLine("Welcome to Stackyard");
        case TourPage::location: return parseTourLine("Your first location");
        case TourPage::returnApp: return parseTourLine("Choose the app {return} opens");
        case TourPage::search: return parseTourLine("Search, or name something new");
        case TourPage::openKeys: return parseTourLine("Hold a key to choose the app");
        case TourPage::newProject: return parseTourLine("New Project in one panel");
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new page has no title.
    return {};
}

std::string spokenKeyName(KeyCombo combo) {
    // The keys as this keyboard names them (Command is Ctrl, Option Alt, Control Super), in
    // the order they are written.
    static const std::pair<KeyCombo, const char*> words[] = {{KeyCombo::cmd(), "Control"},
                                                             {KeyCombo::opt(), "Alt"},
                                                             {KeyCombo::shift(), "Shift"},
                                                             {KeyCombo::ctrl(), "Super"}};
    std::string name;
    // The table fixes the order of the words, however the combination was built: KeyCombo::cmd()
    // with KeyCombo::shift() reads "Control Shift Return". No modifier at all leaves the name
    // empty and gives "The Return key".
    for (const auto& [modifier, word] : words) {
        if (!combo.contains(modifier)) continue;
        if (!name.empty()) name += ' ';
        name += word;
    }
    return name.empty() ? "The Return key" : name + " Return";
}

// Keeps the order of the list: no modifier with "Files", then KeyCombo::cmd() with "Terminal",
// gives "The Return key opens Files, Control Return opens Terminal". An empty list gives an empty
// text.
std::string spokenLadderSentence(const std::vector<std::pair<KeyCombo, std::string>>& keysAndApps) {
    std::string sentence;
    for (const auto& [combo, appName] : keysAndApps) {
        if (!sentence.empty()) sentence += ", ";
        sentence += spokenKeyName(combo) + " opens " + appName;
    }
    return sentence;
}

std::optional<ConnectiveApp> returnKeyApp(const AppState& state) {
    const auto& keymap = state.config().keymap;
    // The entry without modifiers is plain Return; its value is the id by which the app is looked
    // up.
    const auto bound = keymap.find(KeyCombo::none().keymapKey());
    if (bound == keymap.end()) return std::nullopt;
    return state.appEntry(bound->second);
}

std::vector<ConnectiveApp> tourAppTiles(const std::vector<ConnectiveApp>& configuredApps,
                                        const std::vector<ConnectiveApp>& extraApps,
                                        const std::optional<std::string>& returnID, const InstalledTest& isInstalled) {
    // Remembered separately because `candidates` below mixes both sources, and the last reason for
    // keeping an app holds for configured ones only.
    std::set<std::string> configuredIDs;
    for (const auto& app : configuredApps) configuredIDs.insert(app.id);

    std::vector<ConnectiveApp> candidates = configuredApps;
    for (const auto& extra : extraApps) {
        // Compares with the growing list, so repeats among the extras are dropped as well and a
        // configured app wins over an extra one. The bundle id must be present to count: two
        // absent ones compare equal and would make unrelated apps look the same.
        const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const ConnectiveApp& c) {
            return c.id == extra.id || (extra.bundleID && c.bundleID == extra.bundleID);
        });
        if (!known) candidates.push_back(extra);
    }

    // An application the desktop cannot be asked about (no bundle id, no scheme to probe)
    // that the person configured stays on offer.
    const auto unverifiable = [](const ConnectiveApp& app) {
        return !app.launch.isReveal() && (!app.bundleID || app.bundleID->empty()) && !launchURLScheme(app);
    };
    std::vector<ConnectiveApp> kept, finders;
    for (auto& app : candidates) {
        // One reason is enough: the app is the current Return app, even if not installed, it is
        // the file manager, the test finds it, or it is configured and cannot be checked. Without
        // an `isInstalled` test the other three still apply.
        const bool keep = (returnID && *returnID == app.id) || app.id == LinuxWords::fileManagerOpenerID ||
                          (isInstalled && isInstalled(app)) || (configuredIDs.count(app.id) && unverifiable(app));
        if (!keep) continue;
        (app.id == LinuxWords::fileManagerOpenerID ? finders : kept).push_back(std::move(app));
    }
    // The file manager goes last wherever it was configured, even when it is the Return app; the
    // others keep their order, configured before extra.
    kept.insert(kept.end(), finders.begin(), finders.end());
    return kept;
}

// Also true for an empty list. An app without a bundle id counts only if it is the file manager.
bool isOnlySystemApps(const std::vector<ConnectiveApp>& tiles) {
    return std::all_of(tiles.begin(), tiles.end(), [](const ConnectiveApp& app) {
        return app.id == LinuxWords::fileManagerOpenerID ||
               app.bundleID == std::optional<std::string>(terminalBundleID);
    });
}

}  // namespace stackyard
