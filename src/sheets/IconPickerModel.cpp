/*
 * Keeps the picker's selection and search matches, and passes each pick to the host's callbacks
 * before updating its own selection. A callback left empty is skipped.
 */
#include "sheets/IconPickerModel.hpp"

#include <algorithm>

namespace stackyard {

namespace {
constexpr std::string_view startColor = "orange";
}

// With no initial colour, picking an icon first reports that icon together with orange.
IconPickerModel::IconPickerModel(std::optional<std::string> initialIcon, std::optional<std::string> initialColor,
                                 IconColorPickerContext context, Callbacks callbacks)
    : selection_{.icon = std::move(initialIcon),
                 .color = initialColor ? std::move(initialColor) : std::string(startColor)},
      context_(context),
      callbacks_(std::move(callbacks)),
      matches_(IconCatalog::searchIcons("")) {}

void IconPickerModel::setQuery(std::string query) {
    query_ = std::move(query);
    // Replaces the whole list, so a view over matchingIcons must be reloaded after each call.
    matches_ = IconCatalog::searchIcons(query_);
}

void IconPickerModel::pickIcon(const std::string& iconID) {
    if (callbacks_.onSelect) callbacks_.onSelect(iconID, selection_.color);
    selection_.icon = iconID;
}

void IconPickerModel::pickColor(const std::string& colorID) {
    if (callbacks_.onSelect) callbacks_.onSelect(selection_.icon, colorID);
    selection_.color = colorID;
}

void IconPickerModel::clear() {
    if (callbacks_.onClear) callbacks_.onClear();
    // Both halves become empty, not orange: an icon picked next is reported without a colour.
    selection_ = {};
}

void IconPickerModel::done() {
    if (callbacks_.onDone) callbacks_.onDone();
}

std::string IconPickerModel::iconAccessibilityLabel(std::string_view iconID) {
    std::string label(iconID);
    std::replace(label.begin(), label.end(), '-', ' ');
    return label;
}

}  // namespace stackyard
