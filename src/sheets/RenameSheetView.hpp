#pragma once
// The Rename sheet on screen: the title, the name field (the folder's name on disk, focused),
// the note and Cancel and Rename. Rename and Return in the field hand the text as typed to the
// launcher state, which judges it; a refused name stays in the field to be corrected.
#include <QWidget>

#include "keys/KeyHandler.hpp"
#include "sheets/RenameSheet.hpp"

class QLineEdit;

namespace stackyard {

class AppState;
class PrimaryCapsuleButton;
class QuietCapsuleButton;

class RenameSheetView : public QWidget, public KeyHandler {
    Q_OBJECT
public:
    RenameSheetView(AppState& state, ProjectFolder project, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return field_; }
    QuietCapsuleButton* cancelButton() const { return cancelButton_; }
    PrimaryCapsuleButton* renameButton() const { return renameButton_; }
    void submit();
    KeyAnswer handleKey(const RoutedKey& key) override;

    static constexpr int sheetWidth = 400;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    AppState& state_;
    RenameSheet sheet_;
    QLineEdit* field_ = nullptr;
    QuietCapsuleButton* cancelButton_ = nullptr;
    PrimaryCapsuleButton* renameButton_ = nullptr;
};

}  // namespace stackyard
