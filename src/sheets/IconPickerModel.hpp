#pragma once
// The icon and colour picker without its widgets: the current icon and colour, the search
// and its matching catalogue icons, and what each pick reports to the host. The picker
// stores nothing itself; every pick goes to the host at once, always as the whole pair.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/IconCatalog.hpp"
#include "theme/Color.hpp"
#include "theme/Tokens.hpp"

namespace stackyard {

struct IconColorPickerSelection {
    std::optional<std::string> icon;
    std::optional<std::string> color;
    bool operator==(const IconColorPickerSelection&) const = default;
};

// A project's picker: a custom icon makes the project a favorite, which the card explains.
enum class IconColorPickerContext { standard, projectFavorite };

class IconPickerModel {
public:
    struct Callbacks {
        std::function<void(const std::optional<std::string>& icon, const std::optional<std::string>& color)> onSelect;
        std::function<void()> onClear;
        std::function<void()> onDone;
    };

    // Starts from the initial icon and colour (orange when there is none); that start is not
    // reported to the host.
    IconPickerModel(std::optional<std::string> initialIcon, std::optional<std::string> initialColor,
                    IconColorPickerContext context, Callbacks callbacks);

    const IconColorPickerSelection& selection() const { return selection_; }
    IconColorPickerContext context() const { return context_; }
    bool showsFavoritesNote() const { return context_ == IconColorPickerContext::projectFavorite; }

    const std::string& query() const { return query_; }
    void setQuery(std::string query);
    // The catalogue icons the search matches, in catalogue order; all of them for a query
    // without words.
    const std::vector<const IconCatalog::Icon*>& matchingIcons() const { return matches_; }
    std::string matchCountText() const { return std::to_string(matches_.size()); }

    bool isIconSelected(std::string_view iconID) const { return selection_.icon == iconID; }
    bool isColorSelected(std::string_view colorID) const { return selection_.color == colorID; }
    // The colour the preview and the selected cell are drawn in: accent without a colour.
    Color selectionColor(const Tokens& tokens) const { return tokens.colorForColorID(selection_.color.value_or("")); }

    void pickIcon(const std::string& iconID);
    void pickColor(const std::string& colorID);
    void clear();
    void done();
    // Escape inside the card: as "Done".
    void exitCommand() { done(); }

    static std::string iconAccessibilityLabel(std::string_view iconID);
    static std::string colorAccessibilityLabel(std::string_view colorID) { return std::string(colorID) + " color"; }

private:
    IconColorPickerSelection selection_;
    IconColorPickerContext context_;
    Callbacks callbacks_;
    std::string query_;
    std::vector<const IconCatalog::Icon*> matches_;
};

}  // namespace stackyard
