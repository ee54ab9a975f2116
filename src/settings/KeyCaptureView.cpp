/*
 * Shows a capsule that waits for Return with modifiers and ties the wait to its own visibility.
 * Showing the view pushes its key handler on the router, and hiding or destroying it takes the
 * handler off again. Keys reach the caller through that handler, while a click on the clear button
 * calls its own callback directly.
 */
#include "settings/KeyCaptureView.hpp"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include "keys/KeyRouter.hpp"
#include "settings/SettingsControls.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

KeyCaptureView::KeyCaptureView(std::function<void(std::optional<KeyCombo>)> onCapture, std::function<void()> onClear,
                               QWidget* parent)
    : QWidget(parent),
      keys_(decideOpenKeyCapture, [onCapture = std::move(onCapture)](const KeyCaptureDecision& decision) {
          // No value means the user gave up; plain Return arrives as a combo without modifiers, so
          // the callback must tell the two apart.
          if (decision.kind == KeyCaptureDecision::Kind::cancel)
              onCapture(std::nullopt);
          else
              onCapture(decision.combo);
      }) {
    setObjectName(QStringLiteral("openKeyCapture"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The text colours are read once, here, whereas the capsule's fill is looked up at each paint.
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
}

// The router must not keep a handler that is about to go. The base destructor can no longer reach
// this class's hideEvent, so the removal is done here, and skipped once the application object is
// gone.
KeyCaptureView::~KeyCaptureView() {
    if (QCoreApplication::instance()) KeyRouter::instance().remove(keys_);
}

bool KeyCaptureView::capturing() const { return KeyRouter::instance().holds(keys_); }

void KeyCaptureView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeyRouter::instance().push(keys_);
}

void KeyCaptureView::hideEvent(QHideEvent* event) {
    KeyRouter::instance().remove(keys_);
    QWidget::hideEvent(event);
}

void KeyCaptureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(capsulePath(QRectF(rect())), toQColor(ThemeEnvironment::tokensFor(this).accentSoft()));
}

}  // namespace stackyard
