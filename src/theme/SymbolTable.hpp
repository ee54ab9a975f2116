#pragma once
// One table maps every symbol name the app draws (the catalogue icons' symbols and the names
// its own views use) to the Phosphor icon that stands for it, and a symbol weight to the
// Phosphor style drawn. Two catalogue icons have images of the app's own instead of symbols.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "theme/AppFonts.hpp"

namespace stackyard::SymbolTable {

// The artwork of a symbol: one Phosphor icon, and for a few names that Phosphor has no single
// icon for, a second one drawn small at its lower right corner (a folder with a question mark).
struct SymbolArt {
    std::string_view icon;
    std::string_view badge;  // empty for none

    bool operator==(const SymbolArt&) const = default;
};

// The artwork for a symbol name; none for an unknown name.
std::optional<SymbolArt> artFor(std::string_view symbolName);

// Phosphor's five styles.
enum class SymbolStyle { thin, light, regular, bold, fill };

// The style a symbol is drawn in: a name ending in ".fill" in the fill style, whatever the
// weight; otherwise ultralight and thin as thin, light as light, regular and medium as
// regular, semibold, bold, heavy and black as bold.
SymbolStyle styleFor(std::string_view symbolName, FontWeight weight);

// The file of an icon in a style, as Phosphor names it: "regular/cat.svg", "bold/cat-bold.svg".
std::string iconFile(std::string_view icon, SymbolStyle style);

// Every symbol name in the table, sorted.
std::vector<std::string_view> symbolNames();

// The names the app's own views draw (not the catalogue's); every one must be in the table.
const std::vector<std::string_view>& chromeSymbolNames();

// The app's own images, drawn as templates like the symbols.
inline constexpr std::array<std::string_view, 2> assetNames{"CatalogEgg", "CatalogPawn"};
bool isAsset(std::string_view name);

}  // namespace stackyard::SymbolTable
