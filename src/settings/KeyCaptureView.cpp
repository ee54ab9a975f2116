#include "settings/KeyCaptureView.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "settings/KeyCaptureMonitor.hpp"
#include "settings/SettingsControls.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

KeyCaptureView::KeyCaptureView(std::function<void(std::optional<KeyCombo>)> onCapture, std::function<void()> onClear,
                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("openKeyCapture"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const Tokens& tokens = ThemeEnvironment::tokensFor(parent);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(7, 3, 7, 3);
    row->setSpacing(6);
    row->addWidget(settingsText(QString::fromUtf8("press \u21B5 with modifiers\u2026"), true, FontWeight::regular, 9.5,
                                tokens.accentSoftText()));
    clear_ = new SettingsButton(QStringLiteral("clear"),
                                {.mono = true,
                                 .weight = FontWeight::regular,
                                 .size = 9.5,
                                 .foreground = tokens.muted(),
                                 .insetX = 0,
                                 .insetY = 0},
                                std::move(onClear));
    row->addWidget(clear_);
    monitor_ = new KeyCaptureMonitor(
        decideOpenKeyCapture,
        [onCapture = std::move(onCapture)](const KeyCaptureDecision& decision) {
            if (decision.kind == KeyCaptureDecision::Kind::cancel)
                onCapture(std::nullopt);
            else
                onCapture(decision.combo);
        },
        this);
}

bool KeyCaptureView::monitoring() const { return monitor_->running(); }

void KeyCaptureView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    monitor_->start();
}

void KeyCaptureView::hideEvent(QHideEvent* event) {
    monitor_->stop();
    QWidget::hideEvent(event);
}

void KeyCaptureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(capsulePath(QRectF(rect())), toQColor(ThemeEnvironment::tokensFor(this).accentSoft()));
}

}  // namespace stackyard
