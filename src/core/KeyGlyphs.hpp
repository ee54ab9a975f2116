#pragma once
// The glyphs and key names the app shows for keys, in one place so the display can change
// in one place. The modifier glyphs keep the system's own signs; on this platform ⌘ is Ctrl,
// ⌥ is Alt and ⌃ is Super.
#include <string_view>

namespace stackyard::KeyGlyphs {

inline constexpr std::string_view control = "⌃";
inline constexpr std::string_view option = "⌥";
inline constexpr std::string_view shift = "⇧";
inline constexpr std::string_view command = "⌘";
inline constexpr std::string_view returnKey = "↵";
inline constexpr std::string_view tab = "⇥";
inline constexpr std::string_view escape = "⎋";
inline constexpr std::string_view space = "Space";

}  // namespace stackyard::KeyGlyphs
