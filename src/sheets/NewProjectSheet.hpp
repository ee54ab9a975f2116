#pragma once
// The New Project sheet as the person sees it: name, location (cards, a fixed folder, or the
// add-location well), the destination and options, Cancel and the split create button, and
// the opener menu over the sheet. Every decision is NewProjectSheetController's; this view
// draws it, forwards events to it, and keeps the keyboard focus where it says. Its keys and the
// held modifiers come from the sheet host it lies in, as the key router's handler of its window.
#include <QPointer>

#include <functional>
#include <memory>

#include "keys/KeyHandler.hpp"
#include "sheets/NewProjectSheetController.hpp"
#include "theme/KitWidget.hpp"

class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace stackyard {

class CheckChip;
class DestinationText;
class LocationStrip;
class NewProjectAddLocationWell;
class OpenerMenuCard;
class QuietCapsuleButton;
class ScrollingBody;
class SplitCreateButton;
class StateBridge;

class NewProjectSheet : public KitWidget, public KeyHandler {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 460;
    static constexpr int sheetPadding = 20;

    // The sheet for the launcher's newProject overlay. `bridge` tells it when the launcher state
    // changed (a location added, say); without one the owner calls `stateDidChange`.
    NewProjectSheet(AppState& state, const Overlay::NewProject& overlay, StateBridge* bridge,
                    QWidget* parent = nullptr);
    ~NewProjectSheet() override;

    NewProjectSheetController& controller() { return *controller_; }
    // Shows the Edit Location sheet for a new location over this one; when it has gone, the
    // owner calls `addingLocationEnded`.
    void setPresentAddLocation(std::function<void()> present) { presentAddLocation_ = std::move(present); }
    void addingLocationEnded();
    void stateDidChange();

    // The parts, for tests and the gallery.
    QLineEdit* nameField() const { return nameField_; }
    SplitCreateButton* createButton() const { return createButton_; }
    OpenerMenuCard* menuCard() const { return menuCard_; }
    QWidget* menuLayer() const { return menuLayer_; }
    // The name, location and options, between the header and the footer.
    ScrollingBody* body() const { return body_; }
    NewProjectAddLocationWell* addLocationWell() const { return well_; }
    LocationStrip* locationStrip() const { return strip_; }
    CheckChip* gitChip() const { return gitChip_; }
    QString destinationShown() const;
    QWidget* destinationText() const;

    KeyAnswer handleKey(const RoutedKey& key) override;
    void heldModifiersChanged(KeyCombo held) override;
    // The held keys choose the create button's opener: they are followed live.
    bool followsHeldModifiers() const override { return true; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildNameSection(QVBoxLayout* column);
    void buildLocationSection(QVBoxLayout* column);
    void buildOptionsCard(QVBoxLayout* column);
    void buildFooter(QVBoxLayout* column);
    void buildOpenerMenu();
    void refresh();
    void applyFocus();
    void focusMovedTo(QWidget* now);
    void applyInks();
    void placeMenu();

    std::unique_ptr<NewProjectSheetController> controller_;
    std::function<void()> presentAddLocation_;
    bool shownOnce_ = false;
    bool refreshing_ = false;

    ScrollingBody* body_ = nullptr;
    QLineEdit* nameField_ = nullptr;
    QWidget* nameFrame_ = nullptr;
    QStackedWidget* locationStack_ = nullptr;
    NewProjectAddLocationWell* well_ = nullptr;
    QLabel* baseDirectoryLabel_ = nullptr;
    LocationStrip* strip_ = nullptr;
    QWidget* optionsCard_ = nullptr;
    DestinationText* destination_ = nullptr;
    QLabel* destinationRoot_ = nullptr;
    QWidget* templateInfo_ = nullptr;
    QLabel* templateInfoText_ = nullptr;
    CheckChip* templateChip_ = nullptr;
    QHBoxLayout* templateChoices_ = nullptr;
    CheckChip* gitChip_ = nullptr;
    QuietCapsuleButton* cancel_ = nullptr;
    SplitCreateButton* createButton_ = nullptr;
    QWidget* menuLayer_ = nullptr;
    OpenerMenuCard* menuCard_ = nullptr;
    QMetaObject::Connection focusWatch_;
};

}  // namespace stackyard
