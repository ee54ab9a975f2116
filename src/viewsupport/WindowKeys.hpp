#pragma once
// A window's handler on the key router while the window is shown: the keys of the window go to
// the window's own decision, those of other windows pass. The app's dialogs take their keys so.
#include <QObject>
#include <QPointer>

#include <functional>

#include "keys/KeyHandler.hpp"

class QWidget;

namespace stackyard {

class WindowKeys : public QObject, private KeyHandler {
public:
    using Handle = std::function<KeyAnswer(const RoutedKey&)>;
    // Owned by `window`.
    WindowKeys(QWidget& window, Handle handle);
    ~WindowKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyAnswer handleKey(const RoutedKey& key) override;

    QPointer<QWidget> window_;
    Handle handle_;
};

// What a dialog with a default answer gives for Return (see `defaultAnswerKey`).
struct DefaultAnswer {
    std::function<void()> give;
    std::function<bool()> available;      // none: always
    std::function<bool()> focusTakesKey;  // a control other than ours with the keyboard takes Return itself
};

// Return (or keypad Enter) in `dialog` gives its default answer, unless the focused control
// answers it itself (a button presses itself).
void takeDefaultAnswerKeys(QWidget& dialog, DefaultAnswer answer);

}  // namespace stackyard
