/*
 * Turns an icon target into what the picker card needs and carries the card's answers back to the
 * launcher state. iconPickerHostSetup takes a snapshot of title, starting icon and colour, and
 * context; the callbacks then write through a pointer to the same AppState. Each target kind is
 * handled by a visitor or a variant check, so a new kind has to be considered in each of them.
 */
#include "sheets/IconPickerHost.hpp"

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "state/AppState.hpp"
#include "state/Overloaded.hpp"

namespace stackyard {

namespace {

// What a new location starts with, and what "Clear icon & color" returns a location to, as
// the Edit Location sheet does.
constexpr const char* locationDefaultIcon = "folder";
// Stored when a location is cleared. The model's startColor has the same value but another role:
// it fills in a missing starting colour.
constexpr const char* locationDefaultColor = "orange";

// Cuts out each " Projects", wherever it stands: "Work Projects" gives "Work" and "My Projects
// Old" gives "My Old". The leading space is part of the match, so a plain "Projects" stays whole,
// and a name that would end up empty is returned unchanged.
std::string withoutProjectsSuffix(const std::string& name) {
    static constexpr std::string_view suffix = " Projects";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = name.find(suffix, from)) != std::string::npos; from = at + suffix.size())
        out.append(name, from, at - from);
    // The rest after the last match, or the whole name when there was none.
    out.append(name, from);
    return out.empty() ? name : out;
}

}  // namespace

std::string iconPickerTitle(const AppState& state, const IconTarget& target) {
    return displayText(std::visit(Overloaded{
                                      [&](const IconTarget::Root& r) -> std::string {
                                          const auto location = state.root(r.rootID);
                                          return location ? withoutProjectsSuffix(location->name) : "location";
                                      },
                                      [](const IconTarget::Project& p) { return p.folder.visibleName(); },
                                      [&](const IconTarget::App& a) -> std::string {
                                          const auto app = state.appEntry(a.appID);
                                          return app ? LinuxWords::openerCompactTitle(app->id, app->compactTitle)
                                                     : "app";
                                      },
                                  },
                                  target.value));
}

std::optional<std::string> iconPickerFallbackColor(const AppState& state, const IconTarget& target) {
    // The visitors name their return type because nullopt and a colour id differ in type, and
    // std::visit needs one type from all of them.
    return std::visit(Overloaded{
                          [&](const IconTarget::Root& r) -> std::optional<std::string> {
                              const auto location = state.root(r.rootID);
                              if (!location) return std::nullopt;
                              return location->colorID;
                          },
                          [&](const IconTarget::Project& p) -> std::optional<std::string> {
                              auto location = state.root(p.folder.rootID);
                              // Reached only when the project's rootID finds no location; the
                              // folder's path is the second try.
                              if (!location) location = state.rootForPath(p.folder.absolutePath);
                              if (!location) return std::nullopt;
                              return location->colorID;
                          },
                          [](const IconTarget::App&) -> std::optional<std::string> { return std::nullopt; },
                      },
                      target.value);
}

IconPickerHostSetup iconPickerHostSetup(AppState& state, const IconTarget& target) {
    // The target's own choice. A missing icon is passed on as missing, while a missing colour is
    // replaced by the fallback, which may itself be empty.
    const auto choice = state.iconFor(target);
    // Only projects get the context that shows the favorites note and previews a folder chip.
    const bool isProject = std::holds_alternative<IconTarget::Project>(target.value);
    return {.title = iconPickerTitle(state, target),
            .initialIcon = choice.icon,
            .initialColor = choice.colorID ? choice.colorID : iconPickerFallbackColor(state, target),
            .context = isProject ? IconColorPickerContext::projectFavorite : IconColorPickerContext::standard};
}

IconPickerModel::Callbacks iconPickerHostCallbacks(AppState& state, const IconTarget& target) {
    // The callbacks hold this pointer and their own copy of the target, so the state must outlive
    // them but the caller's target need not.
    AppState* s = &state;
    const bool isLocation = std::holds_alternative<IconTarget::Root>(target.value);
    return {
        .onSelect = [s, target](const std::optional<std::string>& icon,
                                const std::optional<std::string>& color) { s->setIcon(target, icon, color); },
        .onClear =
            [s, target, isLocation] {
                // Given nothing, the state keeps a location's icon and colour, and the card
                // would show cleared what is still stored.
                if (isLocation)
                    s->setIcon(target, std::string(locationDefaultIcon), std::string(locationDefaultColor));
                else
                    s->setIcon(target, std::nullopt, std::nullopt);
            },
        .onDone = [s] { dismissIconPicker(*s); },
    };
}

std::unique_ptr<IconPickerModel> makeHostedIconPicker(AppState& state, const IconTarget& target) {
    auto setup = iconPickerHostSetup(state, target);
    // The strings are moved out of setup, so it must not be read for them afterwards.
    return std::make_unique<IconPickerModel>(std::move(setup.initialIcon), std::move(setup.initialColor), setup.context,
                                             iconPickerHostCallbacks(state, target));
}

// Also what "Done" runs. Picks were stored as they were made, so closing has nothing left to save.
void dismissIconPicker(AppState& state) { state.setOverlay(std::nullopt); }

}  // namespace stackyard
