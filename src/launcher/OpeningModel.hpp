#pragma once
// The opening controls of the selected project row, and the rows of the focused open ladder
// (shared with the details sheet): which application Return with the held modifiers opens,
// the application menu, and each open row's title, key chip and look.
#include <optional>
#include <string>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/KeyCombo.hpp"
#include "core/ProjectFolder.hpp"
#include "state/OpenPanelRow.hpp"
#include "theme/RowChromeStyle.hpp"

namespace stackyard {

class AppState;

// The keys spoken: "Control + Shift + Return", "Return" alone.
std::string openKeyDisplayText(KeyCombo combo);

struct OpeningControlsModel {
    struct MenuItem {
        enum class Kind { ladder, unbound, divider, otherApplication };
        Kind kind;
        std::string title;  // "Code  Ctrl+↵", an unbound application's title, "Other application…"
        std::optional<ConnectiveApp> app;
        bool operator==(const MenuItem&) const = default;
    };

    std::optional<ConnectiveApp> targetApp;  // what the main button opens; none: nothing
    std::string title;                       // "Open in Code" or "Not assigned" (muted)
    std::string accessibilityLabel;
    std::string accessibilityValue;
    std::string tooltip;
    std::string keyField;  // the held keys, "↵" for none
    std::string menuAccessibilityLabel;
    std::vector<MenuItem> menu;

    static OpeningControlsModel make(AppState& state, const ProjectFolder& project);
    bool operator==(const OpeningControlsModel&) const = default;
};

struct OpenRowModel {
    std::string title;
    bool emphasized = false;  // medium weight: the cursor row
    bool muted = false;       // "Other application…" off the cursor
    std::string chip;         // quiet key chip; empty: none
    RowTreatment treatment = RowTreatment::none;

    static constexpr std::string_view otherApplicationTitle = "Other application…";
    static OpenRowModel make(const OpenPanelRow& row, bool isFirst, bool isCursor, bool chipsVisible, bool hovering);
    bool operator==(const OpenRowModel&) const = default;
};

namespace FocusedOpenLadder {
inline constexpr std::string_view heading = "Opening targets";
inline constexpr double maximumListHeight = 280;
std::string accessibilityLabel(const ProjectFolder& project);
// The rows of the card: the project's open panel rows, the one at the state's open cursor under
// the cursor, none showing its own key; `hovering` by row index.
std::vector<OpenRowModel> rows(AppState& state, const ProjectFolder& project, const std::vector<bool>& hovering = {});
}  // namespace FocusedOpenLadder

}  // namespace stackyard
