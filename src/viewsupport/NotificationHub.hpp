#pragma once
// The app's in-process notifications as Qt signals in one place: "Stackyard.focusSearchField"
// (posted by the panel's controller, heard by the search field) and "Stackyard.hotkeyChanged"
// (posted by the settings window, heard by the application shell). Posting is synchronous:
// every listener has run when `post` returns.
#include <QObject>

#include <string_view>

namespace stackyard {

class NotificationHub : public QObject {
    Q_OBJECT
public:
    static constexpr std::string_view focusSearchFieldName = "Stackyard.focusSearchField";
    static constexpr std::string_view hotkeyChangedName = "Stackyard.hotkeyChanged";

    explicit NotificationHub(QObject* parent = nullptr);

    // Posts a notification by its name; false for a name the app does not use.
    bool post(std::string_view name);
    void postFocusSearchField() { emit focusSearchField(); }
    void postHotkeyChanged() { emit hotkeyChanged(); }

signals:
    void focusSearchField();
    void hotkeyChanged();
};

}  // namespace stackyard
