#pragma once
// Gives a sheet the first look at the key presses of its own window, before the focused
// control: while it exists, Escape, the up and down arrows, Space and Return or Enter are
// offered to the callback, which consumes the key by answering true. Presses in other windows
// and Command combinations are never touched, and each press is offered once. A press is
// offered before any shortcut of the window can take it (a button's Return or Escape): only
// a key the sheet declines goes on to the shortcuts and then to the focused control.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "theme/SheetKeyRouting.hpp"

namespace stackyard {

class DesignedSheetKeyMonitor : public QObject {
    Q_OBJECT
public:
    // Starts monitoring the window of `host` (the sheet).
    DesignedSheetKeyMonitor(QWidget* host, SheetKeyCallback onKey);
    ~DesignedSheetKeyMonitor() override;

    // The sheet's latest callback, so it always sees the sheet's current state.
    void setOnKey(SheetKeyCallback onKey) { onKey_ = std::move(onKey); }
    // Stops monitoring; safe to repeat.
    void remove();
    bool isActive() const { return active_; }
    // A sheet covered by another sheet keeps its monitor but is offered nothing meanwhile.
    void setSuspended(bool suspended) { suspended_ = suspended; }
    bool isSuspended() const { return suspended_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> host_;
    SheetKeyCallback onKey_;
    bool active_ = false;
    bool suspended_ = false;
    // The press offered at its shortcut check, so that its key event is not offered again.
    struct OfferedPress {
        int qtKey = 0;
        quint64 timestamp = 0;
        bool handled = false;
    };
    std::optional<OfferedPress> offered_;
};

}  // namespace stackyard
