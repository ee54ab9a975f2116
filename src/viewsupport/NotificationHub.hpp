#pragma once
// The app's in-process notifications and the launcher state's requests to the window layer,
// as Qt signals in one place: "Stackyard.focusSearchField" (posted by the panel's controller,
// heard by the search field), "Stackyard.hotkeyChanged" (posted by the settings window, heard
// by the application shell), and the state's dismiss, focus-search, pinned-mode and taskbar
// requests. Posting is synchronous: every listener has run when `post` returns.
#include <QObject>

#include <string_view>

namespace stackyard {

class AppState;

class NotificationHub : public QObject {
    Q_OBJECT
public:
    static constexpr std::string_view focusSearchFieldName = "Stackyard.focusSearchField";
    static constexpr std::string_view hotkeyChangedName = "Stackyard.hotkeyChanged";

    explicit NotificationHub(QObject* parent = nullptr);

    // Installs the state's four window-layer callbacks, each emitting its signal here. They do
    // nothing once the hub is gone.
    void connectState(AppState& state);

    // Posts a notification by its name; false for a name the app does not use.
    bool post(std::string_view name);
    void postFocusSearchField() { emit focusSearchField(); }
    void postHotkeyChanged() { emit hotkeyChanged(); }

signals:
    void focusSearchField();
    void hotkeyChanged();
    void dismissRequested();
    void focusSearchRequested();
    void pinnedChangeRequested(bool pinned);
    void dockIconChangeRequested();
};

}  // namespace stackyard
