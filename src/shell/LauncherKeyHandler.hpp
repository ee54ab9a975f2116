#pragma once
// The launcher's handler on the app's key router: a key of the launcher panel is decided by the
// launcher's key table (`decideLauncherKey`) over the state and what the panel shows (the
// focused field, an input method composing in it), and carried out through the same functions
// the views use. While a sheet covers the panel its host, above on the router, delivers the
// panel's keys to the sheet, and this handler never hears them. The held modifiers it hears go
// to the state, for the open rows and the footer.
#include <QPointer>
#include <QWidget>

#include "keys/KeyHandler.hpp"
#include "launcher/LauncherKeyRouting.hpp"

namespace stackyard {

class AppState;

class LauncherKeyHandler : public KeyHandler {
public:
    // On the router from now until it goes.
    LauncherKeyHandler(AppState& state, LauncherKeyEffects& effects, QWidget& panel);
    ~LauncherKeyHandler() override;
    LauncherKeyHandler(const LauncherKeyHandler&) = delete;
    LauncherKeyHandler& operator=(const LauncherKeyHandler&) = delete;

    KeyAnswer handleKey(const RoutedKey& key) override;
    void heldModifiersChanged(KeyCombo held) override;

    // The launcher's view of a key.
    static LauncherKey launcherKey(const RoutedKey& key);

private:
    AppState& state_;
    LauncherKeyEffects& effects_;
    QPointer<QWidget> panel_;
};

}  // namespace stackyard
