#pragma once
// What the app tells a person whose summon key does not work as a global shortcut: the same
// line wherever the key is named (Settings, General; the tour's pages), saying why.
#include <cstdint>
#include <optional>
#include <string>

namespace stackyard {

// Whether the stored summon key works as a global shortcut here: held; taken by another
// program (the desktop's own shortcuts included); naming a key this keyboard lacks; refused by
// the desktop for another reason; or impossible to set from the app (Wayland without the
// global-shortcuts portal).
enum class SummonKeyAvailability { registered, taken, noSuchKey, refused, unsupported };

// The availability that a registration's status (HotkeyStatus) means.
SummonKeyAvailability summonKeyAvailability(std::int32_t registrationStatus);

// Where the note is read: under the shortcut it is about, or away from it (the tour), where it
// says where another is chosen.
enum class SummonKeyNotePlace { underTheShortcut, elsewhere };

// The note for a key that does not work, or none while it is held. `keyText` is the key as
// shown ("Alt+Space").
std::optional<std::string> summonKeyNote(SummonKeyAvailability availability, const std::string& keyText,
                                         SummonKeyNotePlace place = SummonKeyNotePlace::underTheShortcut);

}  // namespace stackyard
