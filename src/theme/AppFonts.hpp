#pragma once
// The app's two typefaces, Hanken Grotesk for text and IBM Plex Mono for code and keys, four
// weights each, shipped with the app, and the face that stands for a requested weight.
#include <array>
#include <string_view>

namespace stackyard {

enum class FontWeight { ultraLight, thin, light, regular, medium, semibold, bold, heavy, black };

// Face names in registration order; each font file is the face name plus ".ttf".
inline constexpr std::array<std::string_view, 8> appFontFileNames{
    "HankenGrotesk-Regular", "HankenGrotesk-Medium", "HankenGrotesk-SemiBold", "HankenGrotesk-Bold",
    "IBMPlexMono-Regular",   "IBMPlexMono-Medium",   "IBMPlexMono-SemiBold",   "IBMPlexMono-Bold",
};

// Light and lighter draw with the regular face, heavier than semibold with the bold one.
std::string_view appFont(FontWeight weight);
std::string_view appMonoFont(FontWeight weight);

// How a face is found among the registered fonts: its family and its OpenType weight class.
struct FontFace {
    std::string_view family;
    int weight = 400;

    bool operator==(const FontFace&) const = default;
};
// The family and weight of one of the eight face names; the regular text face otherwise.
FontFace fontFaceForName(std::string_view faceName);

}  // namespace stackyard
