/*
 * Turns the status of a global shortcut registration into the sentence a person reads when the
 * shortcut doesn't work. The status is first reduced to an availability and the note is worded
 * from that alone, so the wording doesn't depend on the backend's codes.
 */
#include "theme/SummonKeyNote.hpp"

#include "platform/HotkeyBackend.hpp"

namespace stackyard {

SummonKeyAvailability summonKeyAvailability(std::int32_t registrationStatus) {
    switch (registrationStatus) {
        case HotkeyStatus::ok: return SummonKeyAvailability::registered;
        case HotkeyStatus::badAccess: return SummonKeyAvailability::taken;
        case HotkeyStatus::unknownKey: return SummonKeyAvailability::noSuchKey;
        case HotkeyStatus::noConnection: return SummonKeyAvailability::unsupported;
        // A status without a case of its own counts as a refusal, so it still yields a note
        // instead of passing for a working key.
        default: return SummonKeyAvailability::refused;
    }
}

std::optional<std::string> summonKeyNote(SummonKeyAvailability availability, const std::string& keyText,
                                         SummonKeyNotePlace place) {
    // Shared ending of three notes: "Alt+Space" taken, read elsewhere, ends "Choose another
    // shortcut in Settings › General."; under the shortcut it ends at "shortcut."
    const std::string consequence = std::string(", so it doesn't summon Stackyard. Choose another shortcut") +
                                    (place == SummonKeyNotePlace::elsewhere ? " in Settings \u203a General." : ".");
    switch (availability) {
        case SummonKeyAvailability::registered: return std::nullopt;
        case SummonKeyAvailability::taken: return keyText + " is taken by the desktop or another app" + consequence;
        case SummonKeyAvailability::noSuchKey: return keyText + " names a key this keyboard doesn't have" + consequence;
        case SummonKeyAvailability::refused: return "The desktop refused " + keyText + consequence;
        case SummonKeyAvailability::unsupported:
            // Leaves out the key and the shared ending, since choosing another key would not help
            // here.
            return "This desktop doesn't let apps set a global shortcut. In your desktop's keyboard "
                   "settings, "
                   "bind a shortcut to the command stackyard: it shows or hides Stackyard.";
    }
    return std::nullopt;
}

}  // namespace stackyard
