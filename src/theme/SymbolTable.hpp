#pragma once
// One table maps every symbol name the app draws (the catalogue icons' symbols and the names
// its own views use) to the SVG that stands for it. Two catalogue icons have images of the
// app's own instead of symbols.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace stackyard::SymbolTable {

// The bootstrap-icons file (without ".svg") drawn for a symbol name; none for an unknown name.
std::optional<std::string_view> iconFileFor(std::string_view symbolName);

// Every symbol name in the table, sorted.
std::vector<std::string_view> symbolNames();

// The names the app's own views draw (not the catalogue's); every one must be in the table.
const std::vector<std::string_view>& chromeSymbolNames();

// The app's own images, drawn as templates like the symbols.
inline constexpr std::array<std::string_view, 2> assetNames{"CatalogEgg", "CatalogPawn"};
bool isAsset(std::string_view name);

}  // namespace stackyard::SymbolTable
