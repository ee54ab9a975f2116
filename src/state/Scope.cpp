/*
 * Names each focus panel with the text that its std::hash feeds on.
 */
#include "state/Scope.hpp"

namespace stackyard {

std::string_view focusPanelText(FocusPanel panel) {
    switch (panel) {
        case FocusPanel::roots: return "roots";
        case FocusPanel::projects: return "projects";
        case FocusPanel::open: return "open";
    }
    // Reached only by a value outside the enum.
    return "projects";
}

}  // namespace stackyard
