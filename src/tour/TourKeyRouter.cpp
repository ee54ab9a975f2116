#include "tour/TourKeyRouter.hpp"

namespace stackyard {

bool TourKeyRouter::handle(const TourKeyEvent& event, const void* hostWindow) {
    if (removed_ || event.window != hostWindow) return false;
    switch (event.type) {
        case TourKeyEvent::Type::modifiersChanged:
            if (tracking_) report(keyComboFromModifierFlags(event.qtModifiers));
            return false;
        case TourKeyEvent::Type::keyUp: return false;
        case TourKeyEvent::Type::keyDown: break;
    }
    // Ctrl combinations belong to menus and shortcuts.
    if (event.qtModifiers & QtModifier::control) return false;
    const auto key = tourKeyForKeyCode(event.macKeyCode);
    if (!key || !onKey_) return false;
    return onKey_(*key, event.isAutoRepeat);
}

bool TourKeyRouter::setTracking(bool on) {
    if (removed_ || on == tracking_) return false;
    tracking_ = on;
    lastCombo_.reset();
    return on;
}

void TourKeyRouter::reportCurrentModifiers(std::uint32_t qtModifiers) {
    if (removed_ || !tracking_) return;
    report(keyComboFromModifierFlags(qtModifiers));
}

void TourKeyRouter::remove() {
    removed_ = true;
    tracking_ = false;
}

void TourKeyRouter::report(KeyCombo combo) {
    if (lastCombo_ == combo) return;
    lastCombo_ = combo;
    if (onModifiers_) onModifiers_(combo);
}

}  // namespace stackyard
