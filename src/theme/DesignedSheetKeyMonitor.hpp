#pragma once
// Gives a sheet the first look at the key presses of its own window, before the focused
// control: while it exists, Escape, the up and down arrows, Space and Return or Enter are
// offered to the callback, which consumes the key by answering true. Presses in other windows
// and Command combinations are never touched, and each press is offered once.
#include <QObject>
#include <QPointer>
#include <QWidget>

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> host_;
    SheetKeyCallback onKey_;
    bool active_ = false;
};

}  // namespace stackyard
