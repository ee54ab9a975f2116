#include "settings/KeyCaptureMonitor.hpp"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

#include "platform/qt/QtKeyEvents.hpp"

namespace stackyard {

KeyCaptureMonitor::KeyCaptureMonitor(Decide decide, Report report, QObject* parent)
    : QObject(parent), decide_(std::move(decide)), report_(std::move(report)) {}

KeyCaptureMonitor::~KeyCaptureMonitor() { stop(); }

void KeyCaptureMonitor::start() {
    if (running_ || !QCoreApplication::instance()) return;
    QCoreApplication::instance()->installEventFilter(this);
    running_ = true;
}

void KeyCaptureMonitor::stop() {
    if (!running_) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    running_ = false;
}

bool KeyCaptureMonitor::eventFilter(QObject*, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const KeyCaptureDecision decision = decide_(keyPressFromEvent(*key));
    if (!decision.consumes()) return false;
    // Accepting the override keeps a shortcut from running; the press that follows is the
    // one reported.
    event->accept();
    if (type == QEvent::KeyPress && !key->isAutoRepeat() && decision.kind != KeyCaptureDecision::Kind::swallow) {
        // The report may end the capture and take this monitor's view away (later).
        const QPointer<KeyCaptureMonitor> alive(this);
        if (report_) report_(decision);
        if (!alive) return true;
    }
    return true;
}

}  // namespace stackyard
