/*
 * Turns a notification's name into the matching signal, and answers false without emitting for a
 * name it does not know.
 */
#include "viewsupport/NotificationHub.hpp"

namespace stackyard {

NotificationHub::NotificationHub(QObject* parent) : QObject(parent) {}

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
