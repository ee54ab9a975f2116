/*
 * Looks up the artwork of a symbol name in a constant table and works out which icon file draws
 * it. A caller takes the icon from artFor and the style from styleFor, then joins the two with
 * iconFile. The table is searched by bisection, so its rows have to stay sorted by name. Asset
 * names are kept apart from the table and are checked with isAsset.
 */
#include "theme/SymbolTable.hpp"

#include <algorithm>

namespace stackyard::SymbolTable {

namespace {

struct Row {
    std::string_view symbol;
    SymbolArt art;
};

// Each entry of the included list expands to one row; SYMBOL leaves the badge empty. Entries must
// be in ascending byte order of their names, or artFor misses some that are present.
constexpr Row kRows[] = {
#define SYMBOL(name, icon) {name, {icon, {}}},
#define BADGED(name, icon, badge) {name, {icon, badge}},
#include "theme/SymbolTable.def"
#undef BADGED
#undef SYMBOL
};

}  // namespace

std::optional<SymbolArt> artFor(std::string_view symbolName) {
    const auto* end = std::end(kRows);
    // Finds the first row whose name is not less than the one asked. For an unknown name that is a
    // neighbour or the end, hence the check for equality below.
    const auto* found = std::lower_bound(std::begin(kRows), end, symbolName,
                                         [](const Row& row, std::string_view name) { return row.symbol < name; });
    if (found == end || found->symbol != symbolName) return std::nullopt;
    return found->art;
}

SymbolStyle styleFor(std::string_view symbolName, FontWeight weight) {
    // Tested before the weight, so "pin.fill" is drawn filled even at thin, while "pin" follows
    // the weight.
    if (symbolName.ends_with(".fill")) return SymbolStyle::fill;
    switch (weight) {
        case FontWeight::ultraLight:
        case FontWeight::thin: return SymbolStyle::thin;
        case FontWeight::light: return SymbolStyle::light;
        case FontWeight::regular:
        case FontWeight::medium: return SymbolStyle::regular;
        case FontWeight::semibold:
        case FontWeight::bold:
        case FontWeight::heavy:
        case FontWeight::black: return SymbolStyle::bold;
    }
    return SymbolStyle::regular;
}

std::string iconFile(std::string_view icon, SymbolStyle style) {
    // Indexed by the value of SymbolStyle, so the order must match its enumerators.
    static constexpr std::string_view names[] = {"thin", "light", "regular", "bold", "fill"};
    const std::string_view styleName = names[static_cast<int>(style)];
    std::string file{styleName};
    file += '/';
    file += icon;
    // The style is both folder and suffix, except that regular has no suffix: "cat" gives
    // "bold/cat-bold.svg" but "regular/cat.svg".
    if (style != SymbolStyle::regular) {
        file += '-';
        file += styleName;
    }
    return file + ".svg";
}

// Keeps the table's order; the views point at constant data and stay valid for the whole run.
std::vector<std::string_view> symbolNames() {
    std::vector<std::string_view> names;
    for (const Row& row : kRows) names.push_back(row.symbol);
    return names;
}

const std::vector<std::string_view>& chromeSymbolNames() {
    // Add a name here when a view starts drawing it.
    static const std::vector<std::string_view> names{
        "app",
        "arrow.clockwise",
        "arrow.right",
        "arrow.triangle.branch",
        "arrow.up",
        "arrow.up.forward.app",
        "arrow.uturn.backward",
        "checkmark",
        "checkmark.circle.fill",
        "chevron.down",
        "chevron.left",
        "chevron.right",
        "chevron.right.circle",
        "chevron.up",
        "command",
        "doc.on.doc",
        "ellipsis",
        "ellipsis.circle",
        "exclamationmark.triangle.fill",
        "folder",
        "folder.badge.plus",
        "folder.badge.questionmark",
        "folder.fill",
        "gearshape",
        "hand.wave",
        "info.circle",
        "keyboard",
        "lock.open",
        "magnifyingglass",
        "menubar.rectangle",
        "nosign",
        "paintpalette",
        "pencil",
        "pin",
        "pin.fill",
        "plus",
        "questionmark.circle",
        "return",
        "signpost.right",
        "sparkles",
        "square.dashed",
        "square.grid.2x2",
        "square.on.square",
        "star.fill",
        "trash",
        "xmark.circle.fill",
    };
    return names;
}

// Compares the whole name, case included, so "catalogegg" is not an asset.
bool isAsset(std::string_view name) {
    return std::find(assetNames.begin(), assetNames.end(), name) != assetNames.end();
}

}  // namespace stackyard::SymbolTable
