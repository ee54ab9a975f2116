#pragma once
// The application chooser as the kit's card: the caller's title and the line that says what
// the choice is for, a filter field, the desktop's applications each with its icon (from the
// launcher's icon cache, filled in after the window shows, so nothing is read while painting),
// and the kit's Cancel and confirming capsules. The keyboard: typing filters; the one
// application left is the one Return picks; Down goes on into the list at its first
// application shown; Return in the list picks the row; Escape cancels.
#include <QDialog>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

#include "keys/KeyHandler.hpp"
#include "platform/ApplicationChooser.hpp"
#include "platform/GioWorkspace.hpp"

class QListWidget;
class QListWidgetItem;
class QLineEdit;

namespace stackyard {

class CapsuleButton;

class ApplicationChooserWindow : public QDialog {
    Q_OBJECT
public:
    ApplicationChooserWindow(const ApplicationChooserOptions& options,
                             const std::vector<DesktopApplication>& applications, QWidget* parent = nullptr);

    // The chosen application's desktop file, once the window was accepted.
    const std::optional<std::string>& chosen() const { return chosen_; }
    QLineEdit* filterField() const { return filter_; }
    QListWidget* list() const { return list_; }
    CapsuleButton* chooseButton() const { return choose_; }

    // The item roles: the desktop file, and the icon once it is loaded (a QImage).
    static constexpr int locationRole = Qt::UserRole;
    static constexpr int iconRole = Qt::UserRole + 1;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyFilter(const QString& text);
    void chooseCurrent();
    KeyAnswer windowKey(const RoutedKey& key);
    // Down in the filter: the list takes the keyboard at its current row, else its first shown.
    void enterList();
    QListWidgetItem* firstShown() const;
    // Loads the icons of a few more rows, and goes on in a later turn until every row has one.
    void loadIcons();

    QLineEdit* filter_;
    QListWidget* list_;
    CapsuleButton* choose_;
    std::optional<std::string> chosen_;
    std::vector<std::string> ids_;  // the desktop-file id of each row, for its icon
    int iconsLoaded_ = 0;
    QTimer iconLoader_;
};

}  // namespace stackyard
