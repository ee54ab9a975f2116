/*
 * Reads the General tab's selections from the launcher's config and writes the choices back,
 * without keeping copies of them. Its own state is the auto start controller and a flag for a
 * running capture. Begin and end check that flag, so the listener hears one true and one false per
 * capture, however often they are called. The theme, the shortcut and the restore time are edited
 * and then saved here, while the taskbar entry is handed to a single AppState call.
 */
#include "settings/GeneralSettings.hpp"

#include "state/AppState.hpp"
#include "theme/HotkeyText.hpp"

namespace stackyard {

GeneralSettings::GeneralSettings(AppState& state, AutoStartService& autoStart, std::function<void()> hotkeyChanged)
    : state_(state), autoStart_(autoStart), hotkeyChanged_(std::move(hotkeyChanged)) {}

// May call the capture listener, so whatever the listener uses must still be alive at this point.
GeneralSettings::~GeneralSettings() { endHotkeyCapture(); }

void GeneralSettings::beginHotkeyCapture() {
    if (capturingHotkey_) return;
    capturingHotkey_ = true;
    if (onCaptureChanged_) onCaptureChanged_(true);
}

void GeneralSettings::endHotkeyCapture() {
    if (!capturingHotkey_) return;
    // Cleared before the listener runs, so a listener that asks already finds the capture over.
    capturingHotkey_ = false;
    if (onCaptureChanged_) onCaptureChanged_(false);
}

// The list is built once and lives until the program ends, so the reference stays valid.
const std::vector<Segment<bool>>& GeneralSettings::dockSegments() {
    static const std::vector<Segment<bool>> segments{{"Show", true}, {"Hide", false}};
    return segments;
}

const std::vector<Segment<bool>>& GeneralSettings::autoStartSegments() {
    static const std::vector<Segment<bool>> segments{{"On", true}, {"Off", false}};
    return segments;
}

const std::vector<Segment<double>>& GeneralSettings::restoreSegments() {
    static const std::vector<Segment<double>> segments{{"Off", 0}, {"30s", 30}, {"1m", 60}, {"2m", 120}};
    return segments;
}

ThemePreference GeneralSettings::themeSelection() const { return state_.config().theme; }

void GeneralSettings::setThemeSelection(ThemePreference theme) {
    state_.editConfig([&](ConfigStore::ConfigFile& config) { config.theme = theme; });
    state_.saveConfig();
}

void GeneralSettings::storeCapturedHotkey(std::optional<std::uint32_t> keyCode, std::uint32_t modifiers) {
    if (keyCode) {
        state_.editConfig([&](ConfigStore::ConfigFile& config) { config.hotkeyKeyCode = *keyCode; });
        state_.editConfig([&](ConfigStore::ConfigFile& config) { config.hotkeyModifiers = modifiers; });
        state_.saveConfig();
    }
    // Runs for a cancelled capture too. With an empty key code nothing is saved, the listener
    // hears false, and hotkeyChanged_ is not called.
    endHotkeyCapture();
    if (keyCode && hotkeyChanged_) hotkeyChanged_();
}

std::string GeneralSettings::hotkeyText(const KeyboardLayout& layout) const {
    return hotkeyDisplayString(state_.config().hotkeyKeyCode, state_.config().hotkeyModifiers, layout);
}

std::optional<std::size_t> GeneralSettings::dockSelection() const {
    return selectedSegment(dockSegments(), state_.config().showDockIcon);
}

void GeneralSettings::chooseDock(bool show) { state_.setShowsDockIcon(show); }

std::optional<std::size_t> GeneralSettings::autoStartSelection() const {
    // Statuses other than on, such as one waiting for approval, count as Off.
    return selectedSegment(autoStartSegments(), autoStart_.status() == AutoStartStatus::on);
}

AutoStartNote GeneralSettings::autoStartNote() const {
    using Kind = AutoStartNote::Kind;
    // The order is the priority: a pending approval hides an error message, and an error hides the
    // unavailable text.
    if (autoStart_.status() == AutoStartStatus::requiresApproval) return {.kind = Kind::approvalRequired};
    if (const auto& error = autoStart_.errorMessage()) return {.kind = Kind::error, .text = *error};
    if (autoStart_.status() == AutoStartStatus::unavailable)
        return {.kind = Kind::unavailable, .text = autoStartUnavailableText};
    return {};
}

std::optional<std::size_t> GeneralSettings::restoreSelection() const {
    return selectedSegment(restoreSegments(), state_.config().restoreGraceSeconds);
}

void GeneralSettings::chooseRestore(double seconds) {
    state_.editConfig([&](ConfigStore::ConfigFile& config) { config.restoreGraceSeconds = seconds; });
    state_.saveConfig();
}

}  // namespace stackyard
