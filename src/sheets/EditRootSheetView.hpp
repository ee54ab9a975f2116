#pragma once
// The Edit Location sheet's widgets: the header, the name with its icon button, the folder
// well or row, the new-projects row, the open keys, and the footer or the remove strip, with
// the open anchored card drawn over them. Everything shown is read from `EditRootSheet`;
// clicks, keys, drops and focus changes are handed to it and the sheet is drawn again. Its keys
// come from the sheet host it lies in, as the key router's handler of its window.
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "keys/KeyHandler.hpp"
#include "sheets/EditRootSheet.hpp"
#include "sheets/EditRootSheetCardView.hpp"
#include "sheets/IconPickerView.hpp"  // complete for the QPointer the picker is kept in

class QLayout;
class QLineEdit;
class QVBoxLayout;

namespace stackyard {

class ScrollingBody;

class EditRootSheetView : public QWidget, public KeyHandler {
    Q_OBJECT
public:
    EditRootSheetView(AppState& state, EditRootSheet::Setup setup, QWidget* parent = nullptr);
    ~EditRootSheetView() override;

    EditRootSheet& sheet() { return *sheet_; }
    // As tall as the content at the sheet's width (the open-key rows wrap).
    QSize sizeHint() const override;
    // Draws the sheet's state again.
    void refresh();
    // The control that stands for a focus value, when it is shown.
    QWidget* widgetFor(const EditLocationField& field) const;
    // The first control of a kind (an open-key row's token: the first row's).
    QWidget* widgetFor(EditLocationField::Kind kind) const;
    // The open anchored card, when there is one.
    EditRootSheetCardView* cardView() const { return card_; }
    // The sections between the header and the footer.
    ScrollingBody* body() const { return body_; }
    // The icon and colour picker, while it is shown.
    IconPickerView* pickerView() const { return picker_; }
    // A drop of a text/uri-list payload on the folder well.
    bool dropUriList(const QByteArray& uriList);

    // The keys of its window while it is the topmost sheet: the sheet's own routing; a key it
    // does not route cancels an armed folder key, and Escape it lets through cancels.
    KeyAnswer handleKey(const RoutedKey& key) override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void buildFrame();
    void orderTabStops();
    QLayout* buildHeader();
    QWidget* buildNameSection();
    void updateNameSection();
    QLayout* buildFolderSection();
    QWidget* buildNewProjectsSection();
    QWidget* buildOpenKeysSection();
    QWidget* buildBottomBar();
    void buildCard();
    void placeCard();
    void layOutNow();
    void placePicker();
    void applyFocus();
    void bringOpenKeysIntoView();
    void focusChanged(QWidget* now);

    std::unique_ptr<EditRootSheet> sheet_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* stack_ = nullptr;     // the header, the body and the footer, in content_
    ScrollingBody* body_ = nullptr;    // the sections, scrolling when the sheet is held short
    QVBoxLayout* sections_ = nullptr;  // in the body
    // Made anew on each redraw: the header, the sections above the name (a new location's
    // folder) and below it, and the footer.
    QPointer<QWidget> header_, above_, below_, footer_;
    QWidget* nameRow_ = nullptr;
    QPointer<QWidget> iconButton_;
    QLineEdit* nameField_ = nullptr;  // made once
    QWidget* cardLayer_ = nullptr;    // over the whole sheet while a card is open; a click on it closes the card
    EditRootSheetCardView* card_ = nullptr;
    QPointer<IconPickerView> picker_;
    QPointer<QWidget> saveButton_;  // follows the name as it is typed
    std::vector<std::pair<EditLocationField, QPointer<QWidget>>> fields_;
    bool building_ = false;
    QPointer<QWidget> openKeysSection_;  // made anew with the sections below the name
    bool openKeysInView_ = false;        // the expanded open keys were scrolled into view
};

}  // namespace stackyard
