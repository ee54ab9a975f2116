/*
 * Paints a rounded frame around a line edit and keeps the edit's palette in step with the theme.
 * The frame watches the edit's focus events, and a change merely schedules a repaint; paintEvent
 * then reads the theme and the focus afresh, so no copy of either is stored.
 */
#include "theme/FieldFrame.hpp"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>

#include "core/UIScale.hpp"
#include "theme/AppFonts.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {
constexpr double frameRadius = 9;
}

void applyFieldInk(QWidget* field, const Tokens& tokens) {
    const QColor text = toQColor(tokens.text());
    const QColor placeholder = toQColor(tokens.faint());
    const QPalette& current = field->palette();
    // Setting a palette can notify and repaint the field, and paintEvent calls this each time, so
    // an unchanged field is left alone.
    if (current.color(QPalette::Base) == Qt::transparent && current.color(QPalette::Text) == text &&
        current.color(QPalette::PlaceholderText) == placeholder)
        return;
    QPalette palette = current;
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    field->setPalette(palette);
}

FieldFrame::FieldFrame(bool mono, double size, QWidget* parent) : QWidget(parent), field_(new QLineEdit(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(11, 8, 11, 8);
    field_->setFrame(false);
    field_->setFont(appQFont(mono, FontWeight::regular, size * currentUIScale(), screenDpiY()));
    // The field stands on the frame's ground.
    applyFieldInk(field_, ThemeEnvironment::tokensFor(this));
    field_->installEventFilter(this);
    row->addWidget(field_);
    // Focus given to the frame goes to the line edit, which is why painting asks `field_` whether
    // it has the focus.
    setFocusProxy(field_);
}

bool FieldFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    // The event is only observed here; the field still receives it and handles its own focus.
    return QWidget::eventFilter(watched, event);
}

void FieldFrame::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    applyFieldInk(field_, tokens);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    fillRoundedRect(p, rect(), frameRadius, toQColor(tokens.searchBG()));
    strokeRoundedRectInside(p, rect(), frameRadius, toQColor(field_->hasFocus() ? tokens.accent() : tokens.border()),
                            field_->hasFocus() ? 1.5 : 1);
}

}  // namespace stackyard
