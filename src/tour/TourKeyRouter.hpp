#pragma once
// The tour window's handler on the app's key router, decided without a toolkit. Key presses in
// the tour's own window, without Ctrl (the Command of stored keys), of Return, keypad Enter,
// Escape, Space and the arrows are offered to the tour, which takes a key by answering true.
// While tracking, changes of the held modifiers are reported as open-key combinations, each
// change once.
#include <functional>
#include <optional>

#include "core/KeyCombo.hpp"
#include "keys/KeyHandler.hpp"
#include "tour/TourKey.hpp"

namespace stackyard {

class TourKeyRouter : public KeyHandler {
public:
    using OnKey = std::function<bool(TourKey key, bool isRepeat)>;
    using OnModifiers = std::function<void(KeyCombo held)>;

    TourKeyRouter(OnKey onKey, OnModifiers onModifiers)
        : onKey_(std::move(onKey)), onModifiers_(std::move(onModifiers)) {}

    // The tour's window (none: it is in none yet); keys of other windows pass untouched.
    void setWindow(const void* window) { window_ = window; }

    KeyAnswer handleKey(const RoutedKey& key) override;
    void heldModifiersChanged(KeyCombo held) override;
    bool followsHeldModifiers() const override { return tracking_; }

    // Turns modifier reports on or off; each turn forgets the last report. True when tracking
    // has just begun: the caller then reports the modifiers held now on the next turn of its
    // event loop (reportCurrentModifiers), so keys held already light up without a key event.
    bool setTracking(bool on);
    bool tracking() const { return tracking_; }
    void reportCurrentModifiers(KeyCombo held);

private:
    void report(KeyCombo combo);

    OnKey onKey_;
    OnModifiers onModifiers_;
    const void* window_ = nullptr;
    bool tracking_ = false;
    std::optional<KeyCombo> lastCombo_;
};

}  // namespace stackyard
