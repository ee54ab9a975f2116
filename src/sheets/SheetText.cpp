/*
 * Makes plain-text labels whose fonts follow the UI scale, and a label that wraps and shortens its
 * text to a line limit. That label keeps the full text apart from what it shows: heights are
 * worked out from the full text for whatever width a layout asks about, and each resize or font
 * change wraps it afresh.
 */
#include "sheets/SheetText.hpp"

#include <QEvent>
#include <QFontMetricsF>
#include <QPalette>

#include <cmath>

#include "core/UIScale.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

QLabel* textLabel(const QString& text, bool mono, FontWeight weight, double size, const Color& color) {
    return styledTextLabel(new QLabel(text), mono, weight, size, color);
}

QLabel* styledTextLabel(QLabel* label, bool mono, FontWeight weight, double size, const Color& color) {
    label->setTextFormat(Qt::PlainText);
    label->setFont(appQFont(mono, weight, size * currentUIScale(), screenDpiY()));
    setLabelColor(label, color);
    return label;
}

LineLimitedLabel::LineLimitedLabel(QString text, int maxLines, QWidget* parent)
    : QLabel(parent), fullText_(std::move(text)), maxLines_(maxLines) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setTextFormat(Qt::PlainText);
    setText(fullText_);
}

int LineLimitedLabel::heightForWidth(int width) const {
    const auto lines = wrappedLines(fullText_, font(), width, maxLines_);
    // Counts at least one line, so an empty text still keeps a line's height.
    const auto lineCount = static_cast<double>(std::max<qsizetype>(lines.size(), 1));
    return static_cast<int>(std::ceil(lineCount * QFontMetricsF(font()).lineSpacing()));
}

QSize LineLimitedLabel::sizeHint() const {
    const int width = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(fullText_)));
    return {width, heightForWidth(width)};
}

// A least width of 1 lets a layout squeeze the label, which then wraps or shortens its text.
QSize LineLimitedLabel::minimumSizeHint() const { return {1, heightForWidth(width())}; }

void LineLimitedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    fit();
}

void LineLimitedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) fit();
}

void LineLimitedLabel::fit() {
    // Starts from the full text, not the shown one, so words cut at a narrow width return when the
    // label widens.
    setText(wrappedLines(fullText_, font(), width(), maxLines_).join(QLatin1Char('\n')));
    // Asks for one line more than allowed: with a limit of 2, getting 3 lines back means the text
    // was cut.
    const bool cut = wrappedLines(fullText_, font(), width(), maxLines_ + 1).size() > maxLines_;
    setToolTip(cut ? plainToolTip(fullText_) : QString());
}

}  // namespace stackyard
