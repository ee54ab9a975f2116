#include "theme/SymbolTable.hpp"

#include <algorithm>

namespace stackyard::SymbolTable {

namespace {

struct Row {
    std::string_view symbol;
    std::string_view file;
};

constexpr Row kRows[] = {
#define SYMBOL(name, file) {name, file},
#include "theme/SymbolTable.def"
#undef SYMBOL
};

}  // namespace

std::optional<std::string_view> iconFileFor(std::string_view symbolName) {
    const auto* end = std::end(kRows);
    const auto* found = std::lower_bound(std::begin(kRows), end, symbolName,
                                         [](const Row& row, std::string_view name) { return row.symbol < name; });
    if (found == end || found->symbol != symbolName) return std::nullopt;
    return found->file;
}

std::vector<std::string_view> symbolNames() {
    std::vector<std::string_view> names;
    for (const Row& row : kRows) names.push_back(row.symbol);
    return names;
}

const std::vector<std::string_view>& chromeSymbolNames() {
    // Add a name here when a view starts drawing it.
    static const std::vector<std::string_view> names{
        "app", "arrow.clockwise", "arrow.right", "arrow.triangle.branch", "arrow.up", "arrow.up.forward.app",
        "arrow.uturn.backward", "checkmark", "checkmark.circle.fill", "chevron.down", "chevron.left", "chevron.right",
        "chevron.right.circle", "chevron.up", "command", "doc.on.doc", "ellipsis", "ellipsis.circle",
        "exclamationmark.triangle.fill", "folder", "folder.badge.plus", "folder.badge.questionmark", "folder.fill",
        "gearshape", "hand.wave", "info.circle", "keyboard", "lock.open", "magnifyingglass", "menubar.rectangle",
        "nosign", "paintpalette", "pencil", "pin", "pin.fill", "plus", "questionmark.circle", "return",
        "signpost.right", "sparkles", "square.dashed", "square.grid.2x2", "square.on.square", "star.fill", "trash",
        "xmark.circle.fill",
    };
    return names;
}

bool isAsset(std::string_view name) {
    return std::find(assetNames.begin(), assetNames.end(), name) != assetNames.end();
}

}  // namespace stackyard::SymbolTable
