#pragma once
// The tour window's keyboard, decided without a toolkit. Key presses in the tour's own window,
// without Ctrl (the Command of stored keys), of Return, keypad Enter, Escape, Space and the
// arrows are offered to the tour, which consumes a key by answering true. While tracking,
// changes of the held modifiers are reported as open-key combinations, each change once.
#include <cstdint>
#include <functional>
#include <optional>

#include "core/KeyCombo.hpp"
#include "tour/TourKey.hpp"

namespace stackyard {

struct TourKeyEvent {
    enum class Type { keyDown, keyUp, modifiersChanged };
    Type type = Type::keyDown;
    std::uint32_t macKeyCode = 0;
    std::uint32_t qtModifiers = 0;  // the modifiers held after the event (QtModifier bits)
    bool isAutoRepeat = false;
    const void* window = nullptr;  // the window the event is for
};

class TourKeyRouter {
public:
    using OnKey = std::function<bool(TourKey key, bool isRepeat)>;
    using OnModifiers = std::function<void(KeyCombo held)>;

    TourKeyRouter(OnKey onKey, OnModifiers onModifiers)
        : onKey_(std::move(onKey)), onModifiers_(std::move(onModifiers)) {}

    // True when the event is consumed. `hostWindow` is the tour's window (null when it is in
    // none); events of other windows pass untouched. Modifier changes are never consumed.
    bool handle(const TourKeyEvent& event, const void* hostWindow);

    // Turns modifier reports on or off; each turn forgets the last report. True when tracking
    // has just begun: the caller then reports the modifiers held now on the next turn of its
    // event loop (reportCurrentModifiers), so keys held already light up without a key event.
    bool setTracking(bool on);
    bool tracking() const { return tracking_; }
    void reportCurrentModifiers(std::uint32_t qtModifiers);

    // The monitor is gone: nothing is offered or reported any more.
    void remove();
    bool removed() const { return removed_; }

private:
    void report(KeyCombo combo);

    OnKey onKey_;
    OnModifiers onModifiers_;
    bool tracking_ = false;
    bool removed_ = false;
    std::optional<KeyCombo> lastCombo_;
};

}  // namespace stackyard
