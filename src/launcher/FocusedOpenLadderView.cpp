/*
 * Keeps the card of opening targets in step with AppState. sync() asks RootOverlays whether the
 * card shows, compares the selected project and its panel rows with the copies kept from the last
 * pass, and then either refills the rows or just moves the cursor mark. It goes on to measure the
 * rows, fix the scroll area's height and bring a moved cursor into view. rescale() forgets the
 * kept project, so the same pass refreshes every row.
 */
#include "launcher/FocusedOpenLadderView.hpp"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/UIScale.hpp"
#include "launcher/OpenRowView.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/RootOverlays.hpp"
#include "state/AppState.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

// Unscaled pixels. cardInset serves both the layout margins and the list width that sync()
// measures with, so the two have to change together.
constexpr double cardInset = 7, cardRadius = 12, stackSpacing = 5;

// "Opening targets", inset 8 on every side, in the card's text colour.
class LadderHeading : public QWidget {
public:
    explicit LadderHeading(QWidget* parent) : QWidget(parent) { fitHeight(); }
    static QFont font() { return appQFont(false, FontWeight::semibold, 12 * currentUIScale()); }

protected:
    bool event(QEvent* event) override {
        if (event->type() == ThemeEnvironment::changeEventType()) fitHeight();
        return QWidget::event(event);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(font());
        p.setPen(toQColor(ThemeEnvironment::tokensFor(this).text()));
        p.drawText(QRectF(rect()).adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignVCenter,
                   toQString(FocusedOpenLadder::heading));
    }

private:
    // The 16 is the inset of 8 that paintEvent() takes off at the top and at the bottom; rounding
    // up keeps the line from being cut.
    void fitHeight() { setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(font()).height() + 16))); }
};

}  // namespace

FocusedOpenLadderView::FocusedOpenLadderView(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
    const double margin = shadowMargin();
    // Only the card's 260 follows the UI scale, the shadow margin does not: 308 wide at scale 1,
    // 373 at 1.25.
    setFixedWidth(static_cast<int>(std::ceil(260 * currentUIScale() + 2 * margin)));
    auto* layout = new QVBoxLayout(this);
    const int inset = static_cast<int>(margin + cardInset);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(static_cast<int>(stackSpacing));
    layout->addWidget(new LadderHeading(this));
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setAttribute(Qt::WA_TranslucentBackground);
    list_ = new QWidget(scroll_);
    list_->setAutoFillBackground(false);
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    listLayout_->setSpacing(static_cast<int>(stackSpacing));
    scroll_->setWidget(list_);
    // The scroll area fills what it holds by default; the rows lie on the card.
    list_->setAutoFillBackground(false);
    layout->addWidget(scroll_);
    // Starting hidden makes the first sync() that shows the card count as its coming on screen.
    hide();
}

double FocusedOpenLadderView::shadowMargin() { return 24; }

void FocusedOpenLadderView::rescale() {
    setFixedWidth(static_cast<int>(std::ceil(260 * currentUIScale() + 2 * shadowMargin())));
    // Without a kept project sync() cannot find the rows unchanged, so each one goes through
    // setRow() again at the new scale.
    project_.reset();
    sync();
}

void FocusedOpenLadderView::sync() {
    // Must come before the dereference of selectedProject() below, which relies on this test
    // failing when no project is selected.
    if (!RootOverlays::showsOpenLadder(state_)) {
        hide();
        project_.reset();
        cursor_ = -1;
        return;
    }
    const ProjectFolder project = *state_.selectedProject();
    const std::vector<OpenPanelRow> panelRows = state_.openPanelRows(project);
    const int cursor = state_.openCursor();
    // Read before show() further down, since the scrolling at the end needs to know how the pass
    // began.
    const bool cameOn = isHidden();
    const bool sameRows = project_ && project_->absolutePath == project.absolutePath && panelRows == panelRows_;
    if (!sameRows) {
        // Rows keep their identity by position: existing ones are reused, so their hover stays.
        while (rows_.size() > panelRows.size()) {
            // Deleting a row also takes it out of its parent and layout; the pointer has to leave
            // rows_ with it.
            delete rows_.back();
            rows_.pop_back();
        }
        for (std::size_t i = 0; i < panelRows.size(); ++i) {
            const bool isCursor = cursor == static_cast<int>(i);
            if (i < rows_.size()) {
                rows_[i]->setRow(project, panelRows[i], i == 0, isCursor, false);
            } else {
                // list_ owns the row as its parent. rows_ only points to it, in the same order as
                // the layout.
                auto* row = new OpenRowView(state_, project, panelRows[i], i == 0, isCursor, false, list_);
                listLayout_->addWidget(row);
                rows_.push_back(row);
            }
        }
        project_ = project;
        panelRows_ = panelRows;
    } else {
        // Only the rows whose mark changes are touched: a cursor going from 1 to 2 updates those
        // two.
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i]->isCursor() != (cursor == static_cast<int>(i)))
                rows_[i]->setRow(project, panelRows[i], i == 0, cursor == static_cast<int>(i), false);
    }
    setAccessibleName(toQString(FocusedOpenLadder::accessibilityLabel(project)));

    // Takes in added and removed rows now, so that the measuring below does not see the old
    // arrangement.
    listLayout_->activate();
    // "Other application…" may wrap: measure the rows at the width the card gives them.
    const int listWidth = static_cast<int>(std::floor(260 * currentUIScale() - 2 * cardInset));
    const int listHeight =
        listLayout_->hasHeightForWidth() ? listLayout_->heightForWidth(listWidth) : listLayout_->sizeHint().height();
    scroll_->setFixedHeight(std::min(listHeight, static_cast<int>(FocusedOpenLadder::maximumListHeight)));
    adjustSize();
    if (cameOn) show();
    // Only a move of the cursor scrolls, never the card's coming on screen.
    if (!cameOn && cursor != cursor_ && cursor >= 0 && cursor < static_cast<int>(rows_.size())) {
        // ensureWidgetVisible() works from the row's current position, so the list gets its size
        // and layout here instead of waiting for the event loop.
        list_->resize(scroll_->viewport()->width(), listHeight);
        listLayout_->activate();
        scroll_->ensureWidgetVisible(rows_[static_cast<std::size_t>(cursor)], 0, 0);
    }
    cursor_ = cursor;
}

QSize FocusedOpenLadderView::sizeHint() const { return QWidget::sizeHint(); }

void FocusedOpenLadderView::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double margin = shadowMargin();
    const QRectF card = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    SoftShadow::paint(p, card, cardRadius, 18, 6, QColor(0, 0, 0, static_cast<int>(0.18 * 255)));
    fillRoundedRect(p, card, cardRadius, toQColor(tokens.surface()));
    strokeRoundedRectInside(p, card, cardRadius, toQColor(tokens.border()), 1);
}

}  // namespace stackyard
