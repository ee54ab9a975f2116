#pragma once
// The root view's decisions about what covers the launcher list: which overlays are sheets,
// the texts and actions of the three confirmations, when the focused open ladder shows, and
// folders dropped on the panel.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "state/Overlay.hpp"

namespace stackyard {

class AppState;

struct Confirmation {
    std::string title;
    std::string message;
    std::string confirmLabel;
    bool destructive = true;
    std::function<void(AppState&)> confirm;  // the state's operation; it closes the overlay
};

namespace RootOverlays {
// The overlay when it is shown as a sheet; none for no overlay and the three layers drawn in
// the panel (icon picker, context menu, command palette).
std::optional<Overlay> sheetOverlay(const std::optional<Overlay>& overlay);
// The confirmation of a confirm overlay; none for every other overlay.
std::optional<Confirmation> confirmation(AppState& state, const Overlay& overlay);
// The ladder shows while the open panel has the focus, nothing covers the list and a project
// is selected.
bool showsOpenLadder(const AppState& state);
// A drop's text/uri-list payload: its local folders go to the state, and the drop is
// accepted; without any local file URL nothing happens and the drop is refused.
bool handleFolderDrop(AppState& state, std::string_view uriList);

inline constexpr std::string_view dropTitle = "Add folder to Stackyard";
inline constexpr std::string_view dropSubtitle = "Drop to choose just this folder or a new location";
}  // namespace RootOverlays

namespace ConfirmSheetTexts {
inline constexpr std::string_view cancel = "Cancel";
inline constexpr double width = 380;
}  // namespace ConfirmSheetTexts

}  // namespace stackyard
