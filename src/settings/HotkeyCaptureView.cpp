#include "settings/HotkeyCaptureView.hpp"

#include <QCoreApplication>
#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "keys/KeyRouter.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {
const QString prompt = QString::fromUtf8("press keys\u2026");
QFont promptFont(const QWidget* widget) {
    return appQFont(true, FontWeight::regular, 9.5 * currentUIScale(), widget->logicalDpiY());
}
}  // namespace

HotkeyCaptureView::HotkeyCaptureView(OnCapture onCapture, QWidget* parent)
    : QWidget(parent),
      cancel_([onCapture] { onCapture(std::nullopt, 0); }),
      keys_(decideHotkeyCapture, [onCapture = std::move(onCapture)](const KeyCaptureDecision& decision) {
          if (decision.kind == KeyCaptureDecision::Kind::cancel)
              onCapture(std::nullopt, 0);
          else
              onCapture(decision.keyCode, decision.modifiers);
      }) {
    setObjectName(QStringLiteral("hotkeyCapture"));
    setAccessibleName(prompt);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

HotkeyCaptureView::~HotkeyCaptureView() { stop(); }

bool HotkeyCaptureView::capturing() const { return KeyRouter::instance().holds(keys_); }

QSize HotkeyCaptureView::sizeHint() const {
    const TextBox box = measureText(promptFont(this), prompt);
    return {static_cast<int>(std::ceil(box.width + 14)), static_cast<int>(std::ceil(box.height + 6))};
}

void HotkeyCaptureView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeyRouter::instance().push(keys_);
    // The whole keyboard while it waits: a combination another program holds for itself comes
    // here all the same, and is then reported as taken.
    grabKeyboard();
}

bool HotkeyCaptureView::event(QEvent* event) {
    // The window lost the focus (another window was clicked): the capture gives up and lets the
    // keyboard go. Later, since giving up takes this view away.
    if (event->type() == QEvent::WindowDeactivate && capturing())
        QMetaObject::invokeMethod(
            this, [this] { cancel_(); }, Qt::QueuedConnection);
    return QWidget::event(event);
}

void HotkeyCaptureView::hideEvent(QHideEvent* event) {
    stop();
    QWidget::hideEvent(event);
}

void HotkeyCaptureView::stop() {
    if (QWidget::keyboardGrabber() == this) releaseKeyboard();
    if (QCoreApplication::instance()) KeyRouter::instance().remove(keys_);
}

void HotkeyCaptureView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(capsulePath(QRectF(rect())), toQColor(tokens.accentSoft()));
    painter.setFont(promptFont(this));
    painter.setPen(toQColor(tokens.accentSoftText()));
    painter.drawText(QRectF(rect()), Qt::AlignCenter, prompt);
}

}  // namespace stackyard
