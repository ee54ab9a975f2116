#include "viewsupport/NotificationHub.hpp"

#include <QPointer>

#include "state/AppState.hpp"

namespace stackyard {

NotificationHub::NotificationHub(QObject* parent) : QObject(parent) {}

void NotificationHub::connectState(AppState& state) {
    QPointer<NotificationHub> hub(this);
    state.setRequestDismiss([hub] {
        if (hub) emit hub->dismissRequested();
    });
    state.setRequestFocusSearch([hub] {
        if (hub) emit hub->focusSearchRequested();
    });
    state.setRequestPinnedChange([hub](bool pinned) {
        if (hub) emit hub->pinnedChangeRequested(pinned);
    });
    state.setRequestDockIconChange([hub] {
        if (hub) emit hub->dockIconChangeRequested();
    });
}

bool NotificationHub::post(std::string_view name) {
    if (name == focusSearchFieldName)
        postFocusSearchField();
    else if (name == hotkeyChangedName)
        postHotkeyChanged();
    else
        return false;
    return true;
}

}  // namespace stackyard
