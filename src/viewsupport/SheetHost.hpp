#pragma once
// Sheets inside a window rather than windows of their own (a second window would take the
// focus from the summoned panel): the host lies over the whole panel, keeps a stack of sheets
// keyed by their overlay's id, dims what lies under each sheet, shows each sheet on the kit's
// card (corners of 14, outlined in `border`, a soft shadow below), and lets only the topmost
// one act. Covered sheets are disabled (their buttons and shortcuts do nothing). While it holds
// a sheet, the host is a handler on the key router: the keys of its window go first to the
// topmost sheet (a sheet that steers its own keys is a `KeyHandler`), and Tab and Shift+Tab
// move the focus round that sheet's controls, never behind it. Every other key of its window
// goes to the sheet's controls, and no handler below the host (the launcher's) is asked.
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

#include "keys/KeyHandler.hpp"
#include "theme/Color.hpp"

namespace stackyard {

class SheetHost : public QWidget, private KeyHandler {
    Q_OBJECT
public:
    // A host over `panel`, which it follows in size; hidden while it holds no sheet.
    explicit SheetHost(QWidget* panel);
    ~SheetHost() override;

    // The controls inside `sheet` that take the focus by tabbing, in their tab order.
    static std::vector<QWidget*> tabStops(const QWidget* sheet);

    // Shows `sheet` under `id` on top of the stack, taking it over, and gives it the focus. A
    // sheet already shown under `id` is replaced where it stands.
    void present(const std::string& id, QWidget* sheet);
    // Closes the sheet of `id` (deleted later); the sheet under it acts again and gets back the
    // focus it had. Nothing happens for an id that is not shown.
    void dismiss(const std::string& id);
    void dismissAll();

    bool hasAttachedSheet() const { return !stack_.empty(); }
    std::vector<std::string> ids() const;
    QWidget* sheet(const std::string& id) const;
    QWidget* topmostSheet() const;

    // The dim over what a sheet covers.
    static Color backdropColor(bool dark) { return Color::black(dark ? 0.45 : 0.28); }
    static constexpr double cornerRadius = 14;

signals:
    void attachmentChanged(bool attached);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyAnswer handleKey(const RoutedKey& key) override;
    // Told on to every sheet it holds that shows them.
    void heldModifiersChanged(KeyCombo held) override;
    bool followsHeldModifiers() const override;
    // Tab within the topmost sheet, round from its last control to its first.
    void moveFocusInSheet(QWidget* sheet, bool forward);

    struct Layer {
        std::string id;
        QWidget* backdrop = nullptr;  // the dim, with the card's shadow
        QWidget* outline = nullptr;   // the card's outline, over the sheet's edge
        QPointer<QWidget> sheet;
        QPointer<QWidget> focusBefore;  // the focus when the sheet came, given back when it goes
    };
    void restack();
    void placeSheets();
    void placeSheet(QWidget* sheet) const;

    std::vector<Layer> stack_;
};

}  // namespace stackyard
