#pragma once
// The General tab's rules over the launcher state: the theme, the summon shortcut and its
// capture, the taskbar entry, the start at login and the restore time.
// Every change is written through `AppState` (config.json at once); the start at login lives
// in the autostart file, through the same controller the shell uses.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/ThemePreference.hpp"
#include "settings/AutoStartController.hpp"
#include "settings/SegmentedChoice.hpp"
#include "theme/SummonKeyNote.hpp"

namespace stackyard {

class AppState;
class KeyboardLayout;

// What shows under the Auto start picker.
struct AutoStartNote {
    enum class Kind { none, approvalRequired, error, unavailable };
    Kind kind = Kind::none;
    std::string text;  // the failure's sentence, or "Available from the installed app."

    bool operator==(const AutoStartNote&) const = default;
};

class GeneralSettings {
public:
    static constexpr const char* autoStartUnavailableText = "Available from the installed app.";

    // `hotkeyChanged` runs after a new summon shortcut is saved, so the shell registers it
    // again. The state and the service must outlive the settings.
    GeneralSettings(AppState& state, AutoStartService& autoStart, std::function<void()> hotkeyChanged);
    // Leaving the tab in the middle of a capture ends it without a change.
    ~GeneralSettings();
    GeneralSettings(const GeneralSettings&) = delete;
    GeneralSettings& operator=(const GeneralSettings&) = delete;

    static const std::vector<Segment<bool>>& dockSegments();
    static const std::vector<Segment<bool>>& autoStartSegments();
    static const std::vector<Segment<double>>& restoreSegments();

    // ----- Appearance -----
    ThemePreference themeSelection() const;
    // Stores and saves the theme, the one already chosen too.
    void setThemeSelection(ThemePreference theme);

    // ----- Summon shortcut -----
    bool capturingHotkey() const { return capturingHotkey_; }
    // Told true when a capture starts and false when it ends (reported, cancelled, or the tab
    // left): the shell releases the summon key meanwhile, so pressing it is captured rather
    // than summoning, and holds the stored key again afterwards. The end comes before the
    // announcement of a new key.
    void setOnCaptureChanged(std::function<void(bool capturing)> onCaptureChanged) {
        onCaptureChanged_ = std::move(onCaptureChanged);
    }
    // The current-shortcut button was clicked.
    void beginHotkeyCapture();
    // The capture's report: a key code stores the key and the mask (two changes), saves and
    // tells the shell; none (Escape) changes nothing. The capture ends either way.
    void storeCapturedHotkey(std::optional<std::uint32_t> keyCode, std::uint32_t modifiers);
    std::string hotkeyText(const KeyboardLayout& layout) const;
    // Whether to offer the capture at all: not where the app cannot set a global shortcut.
    static bool offersCapture(SummonKeyAvailability availability) {
        return availability != SummonKeyAvailability::unsupported;
    }

    // ----- Taskbar entry -----
    std::optional<std::size_t> dockSelection() const;
    void chooseDock(bool show);

    // ----- Auto start -----
    AutoStartController& autoStart() { return autoStart_; }
    std::optional<std::size_t> autoStartSelection() const;
    void chooseAutoStart(bool enabled) { autoStart_.setEnabled(enabled); }
    AutoStartNote autoStartNote() const;

    // ----- Restore on reopen -----
    std::optional<std::size_t> restoreSelection() const;
    void chooseRestore(double seconds);

private:
    AppState& state_;
    AutoStartController autoStart_;
    std::function<void()> hotkeyChanged_;
    std::function<void(bool)> onCaptureChanged_;
    bool capturingHotkey_ = false;

    void endHotkeyCapture();
};

}  // namespace stackyard
