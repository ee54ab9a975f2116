#pragma once
// The tour window's keyboard in Qt: watches the application's key events and hands those of
// the tour's own window to a TourKeyRouter, dropping the keys the tour consumes before any
// control sees them. While tracking, modifier changes are reported, and the modifiers held
// when tracking starts are reported once on the next turn of the event loop.
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "tour/TourKeyRouter.hpp"

class QKeyEvent;

namespace stackyard {

class TourKeyMonitor : public QObject {
    Q_OBJECT
public:
    // Watches keys for `host`'s window from now until it is destroyed.
    TourKeyMonitor(QWidget* host, TourKeyRouter::OnKey onKey, TourKeyRouter::OnModifiers onModifiers);
    ~TourKeyMonitor() override;

    void setTracking(bool on);
    bool tracking() const { return router_.tracking(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool route(QWidget* receiver, const QKeyEvent& event, bool isKeyUp);

    QPointer<QWidget> host_;
    TourKeyRouter router_;
};

}  // namespace stackyard
