#pragma once
// The New Project sheet's watch on the keys of its own window: the held modifiers (from each
// key event, from the window system when the window gains the focus, and from a poll 30 times
// a second, so that a release the window never saw, such as Super let go over the desktop's
// overview, leaves no key stuck), Return with the keys of its press, and the menu keys, all
// seen before the focused control and the window's shortcuts. A sheet covered by another
// (disabled by its host) is offered nothing.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

#include "sheets/ModifierKeyRouting.hpp"

namespace stackyard {

class ModifierKeyMonitor : public QObject {
    Q_OBJECT
public:
    // Starts monitoring the window of `host` and reports the modifiers held now at once.
    // `composing` says whether an input method is composing text in the sheet.
    ModifierKeyMonitor(QWidget* host, ModifierKeyCallbacks callbacks, std::function<bool()> composing);
    ~ModifierKeyMonitor() override;

    void stop();
    bool isMonitoring() const { return monitoring_; }
    // Reads the modifiers from the window system now.
    void poll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void publishQtModifiers(std::uint32_t qtModifiers);

    QPointer<QWidget> host_;
    ModifierKeyCallbacks callbacks_;
    std::function<bool()> composing_;
    HeldComboPublisher publisher_;
    QTimer timer_;
    bool monitoring_ = false;
    struct OfferedPress {
        int qtKey = 0;
        quint64 timestamp = 0;
        bool handled = false;
    };
    std::optional<OfferedPress> offered_;
};

}  // namespace stackyard
