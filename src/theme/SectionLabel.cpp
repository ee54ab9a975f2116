/*
 * Measures and draws one line of caption text. The original text is stored and the shown form is
 * derived again through sectionLabelStyle at each use, so theme and scale changes need no copy
 * brought up to date. Measuring and painting use the same style and DPI, which keeps the hint true
 * to what is drawn.
 */
#include "theme/SectionLabel.hpp"

#include <QPainter>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

SectionLabel::SectionLabel(QString text, QWidget* parent) : KitWidget(parent), text_(std::move(text)) {}

QString SectionLabel::displayedText() const {
    return QString::fromStdString(sectionLabelStyle(tokens(), text_.toStdString(), currentUIScale()).text);
}

QSize SectionLabel::sizeHint() const {
    const SectionLabelStyle style = sectionLabelStyle(tokens(), text_.toStdString(), currentUIScale());
    const TextBox box = measureText(appQFont(style.font, dpiY()), QString::fromStdString(style.text));
    // Rounded up so that a fractional width does not clip the last letter.
    return {static_cast<int>(std::ceil(box.width)), static_cast<int>(std::ceil(box.height))};
}

void SectionLabel::paintEvent(QPaintEvent*) {
    const SectionLabelStyle style = sectionLabelStyle(tokens(), text_.toStdString(), currentUIScale());
    QPainter painter(this);
    painter.setFont(appQFont(style.font, dpiY()));
    painter.setPen(toQColor(style.font.color));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(style.text));
}

}  // namespace stackyard
