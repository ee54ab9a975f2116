/*
 * Maps weights to face names and names back to family and weight through one table, text faces at
 * 0 to 3 and mono faces at 4 to 7; reordering the table breaks both directions.
 */
#include "theme/AppFonts.hpp"

namespace stackyard {

namespace {

// 0 regular, 1 medium, 2 semibold, 3 bold: the four faces each family ships.
int faceIndex(FontWeight weight) {
    switch (weight) {
        case FontWeight::ultraLight:
        case FontWeight::thin:
        case FontWeight::light:
        case FontWeight::regular: return 0;
        case FontWeight::medium: return 1;
        case FontWeight::semibold: return 2;
        default: return 3;
    }
}

// Same order as faceIndex(), so index 2 is semibold in both.
constexpr int kWeightClasses[] = {400, 500, 600, 700};

}  // namespace

std::string_view appFont(FontWeight weight) { return appFontFileNames[faceIndex(weight)]; }

std::string_view appMonoFont(FontWeight weight) { return appFontFileNames[4 + faceIndex(weight)]; }

FontFace fontFaceForName(std::string_view faceName) {
    for (std::size_t i = 0; i < appFontFileNames.size(); ++i) {
        if (appFontFileNames[i] != faceName) continue;
        // Index 5 gives the mono family and 5 % 4 = 1, weight 500.
        return {.family = i < 4 ? "Hanken Grotesk" : "IBM Plex Mono", .weight = kWeightClasses[i % 4]};
    }
    return {.family = "Hanken Grotesk", .weight = 400};
}

}  // namespace stackyard
