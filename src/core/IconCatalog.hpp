#pragma once
// The icons and colours a person can give a location or a favourite project. Only the ids
// are stored (a location's `icon`, `defaultProjectIcon` and `colorID`, a project override's
// `icon` and `colorID`); everything else here is fixed and never changes at run time.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stackyard::IconCatalog {

struct Icon {
    std::string id;                     // lowercase letters and digits, unique in the table
    std::optional<std::string> symbol;  // symbol image name, for example "star.fill"
    std::optional<std::string> asset;   // image of the app's own, used instead of a symbol
    std::vector<std::string> keywords;  // three to five lowercase search words

    bool operator==(const Icon&) const = default;
    std::size_t hash() const;
};

// Colours are RRGGBB in lowercase hexadecimal, without "#".
struct PaletteColor {
    std::string_view id;
    std::string_view hexLight;
    std::string_view hexDark;

    bool operator==(const PaletteColor&) const = default;
    std::size_t hash() const;
};

inline constexpr std::array<PaletteColor, 10> palette{{
    {.id = "teal", .hexLight = "3f9d94", .hexDark = "56b3aa"},
    {.id = "orange", .hexLight = "e08a4b", .hexDark = "e08a4b"},
    {.id = "amber", .hexLight = "c68a1e", .hexDark = "d29e3a"},
    {.id = "olive", .hexLight = "8a8a3f", .hexDark = "a0a055"},
    {.id = "green", .hexLight = "5f9e57", .hexDark = "74b26c"},
    {.id = "blue", .hexLight = "4d6aa8", .hexDark = "7391c9"},
    {.id = "periwinkle", .hexLight = "5b83c9", .hexDark = "7d9fd9"},
    {.id = "plum", .hexLight = "8a63a8", .hexDark = "a181bd"},
    {.id = "red", .hexLight = "c8583a", .hexDark = "d4735a"},
    {.id = "slate", .hexLight = "54535f", .hexDark = "8f8e9c"},
}};

// All 533 icons in display order. Built once, on first use from any thread, then only read;
// the references and pointers handed out stay valid for the life of the process.
const std::vector<Icon>& icons();

// Exact, case-sensitive match on the id; nullptr for no id or an unknown one.
const Icon* iconWithID(std::optional<std::string_view> id);
constexpr const PaletteColor* paletteColorWithID(std::optional<std::string_view> id) {
    if (!id) return nullptr;
    for (const PaletteColor& color : palette) {
        if (color.id == *id) return &color;
    }
    return nullptr;
}

// The icons whose id or keywords contain every search word of the query (each word on its
// own), in table order; a query without words gives the whole table. Fast enough to run on
// every keystroke.
std::vector<const Icon*> searchIcons(std::string_view query);

}  // namespace stackyard::IconCatalog

template <>
struct std::hash<stackyard::IconCatalog::Icon> {
    std::size_t operator()(const stackyard::IconCatalog::Icon& icon) const { return icon.hash(); }
};

template <>
struct std::hash<stackyard::IconCatalog::PaletteColor> {
    std::size_t operator()(const stackyard::IconCatalog::PaletteColor& color) const { return color.hash(); }
};
