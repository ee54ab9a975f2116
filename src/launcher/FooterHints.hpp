#pragma once
// The key hints along the launcher's footer, in three variants from the widest: all labels;
// only "move", "continue", "Other application…" and "dismiss"; glyphs alone. The footer shows
// the first variant whose ideal width fits.
#include <string>
#include <vector>

namespace stackyard {

class AppState;

struct FooterHint {
    std::string glyph;
    std::string label;      // empty: the glyph alone
    bool leading = false;   // before the flexible gap ("back"); the rest sit at the trailing edge
    bool isButton = false;  // "Other application…": opens the selected project elsewhere
    bool enabled = true;
    std::string accessibilityLabel;  // in every variant: "Ctrl+K actions"; the button's "Other application…"
    bool operator==(const FooterHint&) const = default;
};

namespace FooterHints {
inline constexpr int variantCount = 3;
// 16, 12, 10.
double spacing(int variant);
std::vector<FooterHint> hints(const AppState& state, int variant);
// The first variant whose ideal width fits the width offered; the last when none does.
int chooseVariant(const std::vector<double>& idealWidths, double offered);
// The button's action: opens the selected project with an application the person picks.
void openWithOtherApplication(AppState& state);
}  // namespace FooterHints

}  // namespace stackyard
