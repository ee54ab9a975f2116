/*
 * Decides which keys the tour is offered and filters repeated modifier reports, with both report
 * paths meeting in report().
 */
#include "tour/TourKeyRouter.hpp"

namespace stackyard {

KeyAnswer TourKeyRouter::handleKey(const RoutedKey& key) {
    if (key.window != window_ || key.isRelease() || !key.press.macKeyCode) return KeyAnswer::pass;
    // Ctrl combinations belong to menus and shortcuts.
    if (key.holdsCommand()) return KeyAnswer::pass;
    const auto tourKey = tourKeyForKeyCode(*key.press.macKeyCode);
    if (!tourKey || !onKey_) return KeyAnswer::pass;
    return onKey_(*tourKey, key.isRepeat()) ? KeyAnswer::handled : KeyAnswer::pass;
}

void TourKeyRouter::heldModifiersChanged(KeyCombo held) {
    if (tracking_) report(held);
}

bool TourKeyRouter::setTracking(bool on) {
    // Asking for the current state again returns false and keeps the last report, so the caller
    // schedules no second initial report.
    if (on == tracking_) return false;
    tracking_ = on;
    lastCombo_.reset();
    return on;
}

void TourKeyRouter::reportCurrentModifiers(KeyCombo held) {
    if (tracking_) report(held);
}

void TourKeyRouter::report(KeyCombo combo) {
    // An empty lastCombo_ equals no combination, so the first report after a turn goes out even
    // when no modifier is held.
    if (lastCombo_ == combo) return;
    lastCombo_ = combo;
    if (onModifiers_) onModifiers_(combo);
}

}  // namespace stackyard
