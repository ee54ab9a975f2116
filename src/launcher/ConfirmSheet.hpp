#pragma once
// A confirmation before a destructive action: its title, message, Cancel and the confirm
// button. Return confirms, Escape cancels; the confirm operation closes the overlay itself.
#include <QWidget>

#include "keys/KeyHandler.hpp"
#include "launcher/RootOverlays.hpp"

namespace stackyard {

class AppState;

class ConfirmSheet : public QWidget, public KeyHandler {
    Q_OBJECT
public:
    ConfirmSheet(AppState& state, Confirmation confirmation);

    KeyAnswer handleKey(const RoutedKey& key) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void confirmed();
    void cancelled();

    AppState& state_;
    Confirmation confirmation_;
};

}  // namespace stackyard
