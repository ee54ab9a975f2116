/*
 * Draws a card of actions for one project: a header, a thin line and a scrolling column of rows.
 * The rows are built from paletteActions, and each keeps its position there, which is what a click
 * passes to runPaletteAction. The highlight is not stored here: rows read the index from the app
 * state as they paint, so after a change of index followIndex has to repaint them and bring the
 * chosen one to the middle. A refresh replaces the rows only when the action ids or their order
 * differ.
 */
#include "launcher/CommandPaletteView.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "launcher/PaletteActions.hpp"
#include "state/AppState.hpp"
#include "theme/IconChip.hpp"
#include "theme/KeyChip.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// Used both to fix a row's height and to draw its title, so that the measured text and the painted
// text agree; both take the widget's own DPI.
QFont paletteTitleFont(double scale, const QWidget* widget) {
    return appQFont(false, FontWeight::medium, 12.5 * scale, widget->logicalDpiY());
}

// The card's top: the project's folder chip and name, and the Esc hint.
class PaletteHeader : public QWidget {
public:
    PaletteHeader(QString name, QWidget* parent) : QWidget(parent), name_(std::move(name)) {
        const double scale = currentUIScale();
        const double text = QFontMetricsF(appQFont(false, FontWeight::semibold, 12.5 * scale, logicalDpiY())).height();
        // The tallest of chip, name and Esc hint, plus 10 above and below: at scale 1, with name
        // and hint under 22, the header is 42 high.
        setFixedHeight(static_cast<int>(std::ceil(20 + std::max({22 * scale, text, chipSize().height()}))));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double cy = height() / 2.0;
        const double chip = 22 * scale;
        IconChip::paint(p, QPointF(14, cy - chip / 2),
                        {.symbol = "folder", .color = tokens.accent(), .size = 22, .filled = true}, tokens, scale);
        const QSizeF esc = chipSize();
        const double escX = width() - 14 - esc.width();
        KeyChip::paint(p, QPointF(escX, cy - esc.height() / 2), escText(), tokens, false, false, scale, logicalDpiY());
        const QFont font = appQFont(false, FontWeight::semibold, 12.5 * scale, logicalDpiY());
        p.setFont(font);
        p.setPen(toQColor(tokens.text()));
        const QRectF nameRect(14 + chip + 8, 0, escX - 8 - (14 + chip + 8), height());
        p.drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(name_, Qt::ElideRight, nameRect.width()));
    }

private:
    static QString escText() { return toQString(LinuxWords::escape); }
    QSizeF chipSize() const {
        return KeyChip::measure(escText(), ThemeEnvironment::tokensFor(this), false, false, currentUIScale(),
                                logicalDpiY());
    }
    QString name_;
};

class PaletteSeparator : public QWidget {
public:
    explicit PaletteSeparator(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), toQColor(ThemeEnvironment::tokensFor(this).border()));
    }
};

}  // namespace

// One action: its symbol, title and key hint on a rounded highlight while it is the state's
// palette index. The whole rounded rectangle takes the click.
class PaletteRow : public QWidget {
public:
    PaletteRow(AppState& state, const ProjectFolder& project, int index, const PaletteAction& action, QWidget* parent)
        : QWidget(parent), state_(state), project_(project), index_(index), action_(action) {
        setObjectName(QString::fromStdString(action.id));
        setAccessibleName(toQString(action.title));
        setCursor(Qt::PointingHandCursor);
        const double scale = currentUIScale();
        // The symbol's box is 16 at every scale, so the content is never lower than that; with 7
        // above and below, a row is at least 30 high.
        double content = std::max(QFontMetricsF(paletteTitleFont(scale, this)).height(), 16.0);
        if (action.chip) content = std::max(content, chipSize().height());
        setFixedHeight(static_cast<int>(std::ceil(content + 14)));
    }

    const PaletteAction& action() const { return action_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
        // A click runs this row, wherever the highlight is; the card may go with it.
        runPaletteAction(state_, project_, index_);
    }
    // QWidget ignores a press by default, which would send it and the release on to the parent;
    // accepting it makes this row receive the release.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        const double scale = currentUIScale();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (state_.paletteIndex() == index_) fillRoundedRect(p, rect(), 8, toQColor(tokens.accentSoft()));
        const QColor ink = toQColor(action_.destructive ? tokens.dangerColor() : tokens.text());
        const QColor symbolInk = toQColor(action_.destructive ? tokens.dangerColor() : tokens.muted());
        const double cy = height() / 2.0;
        SymbolImages::paint(p, QRectF(10, cy - 8, 16, 16), action_.symbol, 11, symbolInk, FontWeight::medium);
        // The title's right edge moves inwards as the hint takes its place: in a row 300 wide with
        // a chip of 30 it goes from 290 to 260 to 251, which leaves the title 216 from its start
        // at 35.
        double trailing = width() - 10;
        if (action_.chip) {
            const QSizeF chip = chipSize();
            trailing -= chip.width();
            KeyChip::paint(p, QPointF(trailing, cy - chip.height() / 2), toQString(*action_.chip), tokens, false, false,
                           scale, logicalDpiY());
            trailing -= 9;
        }
        const QFont font = paletteTitleFont(scale, this);
        p.setFont(font);
        p.setPen(ink);
        const QRectF title(10 + 16 + 9, 0, trailing - (10 + 16 + 9), height());
        p.drawText(title, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetricsF(font).elidedText(toQString(action_.title), Qt::ElideRight, title.width()));
    }

private:
    QSizeF chipSize() const {
        return KeyChip::measure(toQString(action_.chip.value_or("")), ThemeEnvironment::tokensFor(this), false, false,
                                currentUIScale(), logicalDpiY());
    }

    AppState& state_;
    const ProjectFolder& project_;
    int index_;
    PaletteAction action_;
};

CommandPaletteView::CommandPaletteView(AppState& state, ProjectFolder project, QWidget* parent)
    : QWidget(parent), state_(state), project_(std::move(project)) {
    setObjectName("commandPalette");
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    header_ = new PaletteHeader(toQString(displayText(project_.visibleName())), this);
    stack->addWidget(header_);
    stack->addWidget(new PaletteSeparator(this));
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    // Has no parent until setWidget hands it to the scroll area, which then owns it and turns its
    // background fill on; the fill can therefore be switched off only after that call.
    content_ = new QWidget;
    rowsLayout_ = new QVBoxLayout(content_);
    rowsLayout_->setContentsMargins(8, 8, 8, 8);
    rowsLayout_->setSpacing(1);
    scroll_->setWidget(content_);
    content_->setAutoFillBackground(false);  // the scroll area fills its widget; the card shows through
    stack->addWidget(scroll_);
    setFixedWidth(cardWidth);
    rebuild();
}

QWidget* CommandPaletteView::row(int index) const {
    return index >= 0 && index < rowCount() ? rows_[static_cast<std::size_t>(index)] : nullptr;
}

// Gives -1 when the state's index names none of the rows, as with an empty list.
int CommandPaletteView::highlightedRow() const {
    const int index = state_.paletteIndex();
    return index >= 0 && index < rowCount() ? index : -1;
}

void CommandPaletteView::rebuild() {
    // Old rows leave the layout and are hidden at once, but are deleted only when control is back
    // in the event loop, so a rebuild reached from a row's own mouse handler does not destroy that
    // row under the running call.
    for (auto* row : rows_) {
        rowsLayout_->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    rows_.clear();
    ids_.clear();
    const auto actions = paletteActions(state_, project_);
    int index = 0;
    for (const auto& action : actions) {
        auto* row = new PaletteRow(state_, project_, index++, action, content_);
        rowsLayout_->addWidget(row);
        rows_.push_back(row);
        ids_.push_back(action.id);
    }
    // Must match the layout's margins (8 above and below) and its spacing of 1: three rows 30 high
    // give 16 + 2 + 90 = 108. Past the maximum the list scrolls.
    int listHeight = 16 + std::max(0, rowCount() - 1);
    for (auto* row : rows_) listHeight += row->height();
    scroll_->setFixedHeight(std::min(listHeight, maximumListHeight));
    updateGeometry();
}

void CommandPaletteView::refresh() {
    std::vector<std::string> ids;
    for (const auto& action : paletteActions(state_, project_)) ids.push_back(action.id);
    if (ids != ids_) rebuild();
    followIndex();
}

void CommandPaletteView::followIndex() {
    // Both the row that lost the highlight and the one that gained it need redrawing, and the
    // former index is not kept.
    for (auto* row : rows_) row->update();
    const int index = state_.paletteIndex();
    if (!row(index)) return;
    // From the rows' fixed heights rather than their geometry, which a card not yet laid out
    // does not have.
    int top = 8;
    for (int i = 0; i < index; ++i) top += rows_[static_cast<std::size_t>(i)]->height() + 1;
    const int middle = top + row(index)->height() / 2;
    const int content = rowsLayout_->sizeHint().height();
    QScrollBar* bar = scroll_->verticalScrollBar();
    // The range is set first because setValue clamps to it. Ten rows 30 high make 325 of content,
    // so a list 200 high scrolls from 0 to 125: row 4, its middle at 147, scrolls to 47, while row
    // 0 would need -77 and stays at 0, and row 9 would need 202 and stops at 125.
    bar->setRange(0, std::max(0, content - scroll_->height()));
    bar->setValue(middle - scroll_->height() / 2);
}

// The 1 is the separator between header and list.
QSize CommandPaletteView::sizeHint() const { return {cardWidth, header_->height() + 1 + scroll_->height()}; }

void CommandPaletteView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each showing starts at the first row.
    state_.setPaletteIndex(0);
    followIndex();
}

}  // namespace stackyard
