#pragma once
// The words a person reads for keys and for the desktop's own places, as Linux names them.
// Every text that shows a key or names the file manager takes them from here, so that no
// Mac sign or word reaches the screen. Stored values (open keys such as "cmd+return", the
// opener id "finder") keep their own form; only what is shown changes.
#include <string>
#include <string_view>

namespace stackyard::LinuxWords {

// Keys as PC keyboards label them. The system's Command is Ctrl, Option is Alt and Control is
// Super; Return keeps its arrow.
inline constexpr std::string_view ctrl = "Ctrl";
inline constexpr std::string_view alt = "Alt";
inline constexpr std::string_view shift = "Shift";
inline constexpr std::string_view super = "Super";
inline constexpr std::string_view returnKey = "↵";
inline constexpr std::string_view tab = "Tab";
inline constexpr std::string_view escape = "Esc";
inline constexpr std::string_view space = "Space";
inline constexpr std::string_view keySeparator = "+";

// The modifiers' full names, written small under their labels on a large keycap.
inline constexpr std::string_view ctrlName = "control";
inline constexpr std::string_view altName = "alternate";
inline constexpr std::string_view shiftName = "shift";
inline constexpr std::string_view superName = "super";
// The word under the arrow of the Return keycap: PC keyboards label that key Enter.
inline constexpr std::string_view returnName = "Enter";

// The modifiers held with a key, by the system's names for them.
struct HeldModifiers {
    bool command = false;
    bool option = false;
    bool control = false;
    bool shift = false;
};

// A key combination written PC style: the held modifiers in the order Ctrl, Alt, Shift, Super,
// then the key, joined by "+" ("Ctrl+Shift+K", "Alt+Space", "Ctrl+↵"); the key alone when no
// modifier is held.
std::string keyCombination(HeldModifiers held, std::string_view key);

// The key with Ctrl, as a menu or palette entry shows its shortcut ("Ctrl+C").
inline std::string commandCombination(std::string_view key) { return keyCombination({.command = true}, key); }

// The desktop's file manager, which the built-in opener `finder` reveals a folder in.
inline constexpr std::string_view fileManagerOpenerID = "finder";
inline constexpr std::string_view fileManagerTitle = "File Manager";

// The title shown for an opener. The file-manager opener of an older configuration still
// stores the Mac's name for it ("Finder"), or a short title of an earlier build ("Files"); it
// shows its one Linux title wherever it is named. Every other title shows as stored.
std::string openerTitle(std::string_view openerID, const std::string& storedTitle);
std::string openerCompactTitle(std::string_view openerID, const std::string& storedCompactTitle);

}  // namespace stackyard::LinuxWords
