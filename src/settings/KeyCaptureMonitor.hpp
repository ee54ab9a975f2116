#pragma once
// The key monitor of a capture view: while it runs, it sees every key of the app before any
// window, menu shortcut or control does (the shortcut-override step included, so Ctrl+Q or
// Ctrl+W are captured rather than run), asks the capture's rule what each key is, consumes
// what the rule takes and reports cancels and captures. Releases and modifier keys pass.
#include <QObject>

#include <functional>

#include "settings/KeyCapture.hpp"

namespace stackyard {

class KeyCaptureMonitor : public QObject {
    Q_OBJECT
public:
    using Decide = std::function<KeyCaptureDecision(const KeyPress&)>;
    using Report = std::function<void(const KeyCaptureDecision&)>;

    KeyCaptureMonitor(Decide decide, Report report, QObject* parent = nullptr);
    ~KeyCaptureMonitor() override;

    void start();
    void stop();
    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Decide decide_;
    Report report_;
    bool running_ = false;
};

}  // namespace stackyard
