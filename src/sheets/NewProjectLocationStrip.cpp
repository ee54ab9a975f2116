/*
 * Shows one card per location in a row that scrolls sideways and keeps the selected card near the
 * middle. Data comes in through setLocations, which rebuilds the cards only when the list differs,
 * then updates their looks and scrolls if the selection moved. A card's callback only passes its
 * location to the select action; the new look follows when setLocations is called with the new id.
 * Resizing lays the cards out again and centres without gliding.
 */
#include "sheets/NewProjectLocationStrip.hpp"

#include <QPropertyAnimation>
#include <QScrollBar>

#include <algorithm>

#include "core/DisplayText.hpp"
#include "sheets/AccessibleValue.hpp"
#include "sheets/RootCard.hpp"

namespace stackyard {

namespace {
constexpr int kGap = 8, kMargin = 2;
}

LocationStrip::LocationStrip(Actions actions, QWidget* parent) : QScrollArea(parent), actions_(std::move(actions)) {
    // First, before anything asks assistive technology about the strip.
    setAccessibleValue(this, QStringLiteral("None selected"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(stripHeight);
    setAccessibleName(QStringLiteral("Location"));
    setAccessibleDescription(QStringLiteral("Use the Left and Right Arrow keys to select a location."));
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    row_ = new QWidget;
    row_->setAttribute(Qt::WA_TranslucentBackground);
    setWidget(row_);
    // The scroll area makes its content fill its background; the row must not claim to be
    // opaque, or the sheet beneath is not painted there and what lay under the sheet shows
    // around the cards.
    row_->setAutoFillBackground(false);
}

void LocationStrip::setLocations(const std::vector<RootConfig>& roots, const std::optional<std::string>& currentID,
                                 bool focused) {
    if (roots != roots_) {
        roots_ = roots;
        for (auto* card : cards_) delete card;
        cards_.clear();
        for (const auto& root : roots_) {
            auto* card = new RootCard(
                root,
                [this, root] {
                    // The callback holds its own copy of the location, so it does not depend on
                    // roots_, which a later call replaces.
                    if (actions_.select) actions_.select(root);
                },
                row_);
            card->setObjectName(QString::fromStdString(root.id));
            // A child added to a parent that is already visible stays hidden until it is shown.
            card->show();
            cards_.push_back(card);
        }
        layoutCards();
    }
    for (auto* card : cards_) {
        const bool selected = currentID && card->root().id == *currentID;
        card->setLook(selected, selected && focused);
    }
    const std::optional<std::string> name =
        currentID ? std::optional(std::find_if(roots_.begin(), roots_.end(),
                                               [&](const RootConfig& r) { return r.id == *currentID; })
                                      ->displayName())
                  : std::nullopt;
    setAccessibleValue(this, QString::fromStdString(name ? displayText(*name) : "None selected"));
    // While no id has been centred the strip jumps to the card; after that a changed selection
    // glides.
    if (currentID != centredID_) centre(currentID, centredID_.has_value());
}

void LocationStrip::layoutCards() {
    const int columns = std::clamp(static_cast<int>(cards_.size()), 1, 3);
    const int available = viewport()->width();
    // The 4 is both margins. In a viewport 400 wide, one card gets 396 and three get (400 - 4 -
    // 16) / 3 = 126 each; five cards keep the 126 and scroll. The lower bound of 1 covers a
    // viewport too narrow for the gaps.
    const int cardWidth = std::max(1, (available - 4 - kGap * (columns - 1)) / columns);
    int x = kMargin;
    for (auto* card : cards_) {
        card->setGeometry(x, kMargin, cardWidth, stripHeight - 2 * kMargin);
        x += cardWidth + kGap;
    }
    // After the loop x lies one gap past the last card. Five cards of 126 end with x at 672, so
    // the row is 672 - 8 + 2 = 666 wide.
    row_->resize(std::max(available, x - kGap + kMargin), stripHeight);
}

void LocationStrip::centre(const std::optional<std::string>& id, bool animated) {
    // Remembered even when no card matches, so that resizeEvent can centre the same id again.
    centredID_ = id;
    if (!id) return;
    for (auto* card : cards_) {
        if (card->root().id != *id) continue;
        // Relies on layoutCards having sized the row, which sets the scroll bar's maximum. In the
        // example of five cards the third has its centre at 332, giving 132; the second would give
        // -2 and is held at 0.
        const int target =
            std::clamp(card->geometry().center().x() - viewport()->width() / 2, 0, horizontalScrollBar()->maximum());
        if (!animated || !isVisible()) {
            horizontalScrollBar()->setValue(target);
            return;
        }
        // A change of selection glides the card to the centre.
        if (!scroll_) scroll_ = new QPropertyAnimation(horizontalScrollBar(), "value", this);
        // The one animation is reused: stopping it and starting from the bar's present value lets
        // quick changes of selection continue from where the strip stands.
        scroll_->stop();
        scroll_->setDuration(140);
        scroll_->setEasingCurve(QEasingCurve::OutQuad);
        scroll_->setStartValue(horizontalScrollBar()->value());
        scroll_->setEndValue(target);
        scroll_->start();
    }
}

void LocationStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // The card widths depend on the viewport, so the layout comes first and the centring then uses
    // the new positions.
    layoutCards();
    centre(centredID_, false);
}

void LocationStrip::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    if (actions_.focusTaken) actions_.focusTaken();
}

}  // namespace stackyard
