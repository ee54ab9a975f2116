#include "sheets/OpenerMenuCard.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "sheets/ThinScrollBar.hpp"
#include "theme/DesignedMenuCardBackground.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard {

namespace {

const QString kHeader = QStringLiteral("CREATE & OPEN IN");
// The modifier keys as this keyboard labels them.
const QString kHint = QStringLiteral("Hold Ctrl Alt Super Shift to switch apps");
constexpr double kMenuVertical = 5, kMenuRowGap = 2;

QFont menuHeaderFont(double scale, double dpiY) {
    QFont font = appQFont(true, FontWeight::semibold, 9 * scale, dpiY);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    return font;
}
QFont hintFont(double scale, double dpiY) { return appQFont(true, FontWeight::regular, 9.5 * scale, dpiY); }

// The fade over the bottom edge of scrolling rows; clicks pass through it.
class MenuBottomFade : public QWidget {
public:
    explicit MenuBottomFade(OpenerMenuCard* card) : QWidget(card), card_(card) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, toQColor(card_->tokens().surface().withOpacity(0)));
        gradient.setColorAt(1, toQColor(card_->tokens().surface()));
        painter.fillRect(rect(), gradient);
    }

private:
    OpenerMenuCard* card_;
};

}  // namespace

OpenerMenuCard::OpenerMenuCard(std::function<void(int)> onChoose, QWidget* parent)
    : KitWidget(parent), onChoose_(std::move(onChoose)) {
    setAccessibleName(QStringLiteral("Create and open in"));
    scroll_ = makeCardScrollArea(this);
    column_ = new QWidget;
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(kMenuRowGap));
    scroll_->setWidget(column_);
    fade_ = new MenuBottomFade(this);
    fade_->hide();
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showFadeWhileMoreBelow(); });
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { showFadeWhileMoreBelow(); });
    setFixedWidth(static_cast<int>(std::round(cardWidth * currentUIScale())));
}

double OpenerMenuCard::headerHeight() const {
    return kMenuVertical + 6 + measureText(menuHeaderFont(currentUIScale(), dpiY()), kHeader).height + 3 + kMenuRowGap;
}

// The hint wraps rather than losing words: the Linux names of the keys are longer than signs.
static double hintHeight(double cardWidth, double scale, double dpiY) {
    return QFontMetricsF(hintFont(scale, dpiY))
        .boundingRect(QRectF(0, 0, cardWidth - 28, 1000), Qt::TextWordWrap, kHint)
        .height();
}

double OpenerMenuCard::footerHeight() const {
    return kMenuRowGap + 3 + 1 + 3 + hintHeight(width(), currentUIScale(), dpiY()) + 4 + kMenuVertical;
}

int OpenerMenuCard::rowsHeight() const {
    int h = 0;
    for (auto* row : rows_) h += row->sizeHint().height();
    if (!rows_.empty()) h += static_cast<int>(kMenuRowGap) * static_cast<int>(rows_.size() - 1);
    return h;
}

int OpenerMenuCard::heightFor(int available) const {
    const int chrome = static_cast<int>(std::ceil(headerHeight() + footerHeight()));
    return std::min(available, chrome + rowsHeight());
}

bool OpenerMenuCard::scrolls() const { return scroll_->height() < rowsHeight(); }

void OpenerMenuCard::setContent(std::vector<NewProjectOpener::MenuItem> items, std::optional<int> highlighted,
                                bool enabled) {
    if (items == items_ && enabled == enabled_ && highlighted == highlighted_ && !rows_.empty()) return;
    items_ = std::move(items);
    enabled_ = enabled;
    highlighted_ = highlighted;
    // A row's prominent look is part of its entry, so the rows are made again on each change.
    for (auto* row : rows_) delete row;
    rows_.clear();
    auto* layout = static_cast<QVBoxLayout*>(column_->layout());
    while (auto* item = layout->takeAt(0)) delete item;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        MenuEntry entry{.id = item.id(),
                        .kind = MenuEntry::Kind::action,
                        .badge = item.app,
                        .title = displayText(item.app.shownTitle()),
                        .chip = item.combo ? std::optional(item.combo->symbols()) : std::nullopt,
                        .prominent = highlighted_ == static_cast<int>(i)};
        auto* row = new MenuRowView(
            entry, false,
            [this, i] {
                if (enabled_ && onChoose_) onChoose_(static_cast<int>(i));
            },
            [](bool) {}, column_);
        row->setObjectName(toQString(entry.id));
        row->setEnabled(enabled_);
        layout->addWidget(row);
        // Shown now, not on a later turn, so that the layout places it before it is scrolled to.
        row->show();
        rows_.push_back(row);
    }
    layout->addStretch(1);
    update();
    scrollToHighlight();
}

// The highlighted row is kept clear of the fade, which covers the rows' bottom edge.
void OpenerMenuCard::scrollToHighlight() {
    if (!highlighted_ || *highlighted_ < 0 || *highlighted_ >= static_cast<int>(rows_.size())) return;
    column_->layout()->activate();  // rows made anew are placed before they are scrolled to
    scroll_->ensureWidgetVisible(rows_[static_cast<std::size_t>(*highlighted_)], 0, fadeHeight());
}

int OpenerMenuCard::fadeHeight() const { return static_cast<int>(std::round(16 * currentUIScale())); }

// The fade tells that more rows lie below: scrolled to the end, none do, and the last row shows
// whole.
void OpenerMenuCard::showFadeWhileMoreBelow() {
    const QScrollBar* bar = scroll_->verticalScrollBar();
    fade_->setVisible(scrolls() && bar->value() < bar->maximum());
}

void OpenerMenuCard::resizeEvent(QResizeEvent*) {
    const int top = static_cast<int>(std::ceil(headerHeight()));
    const int rowsArea = height() - static_cast<int>(std::ceil(headerHeight() + footerHeight()));
    scroll_->setGeometry(QRect(0, top, width(), rowsArea));
    scroll_->setVerticalScrollBarPolicy(scrolls() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    fade_->setGeometry(0, top + rowsArea - fadeHeight(), width(), fadeHeight());
    fade_->raise();
    scrollToHighlight();
    showFadeWhileMoreBelow();
}

void OpenerMenuCard::paintEvent(QPaintEvent*) {
    const Tokens& t = tokens();
    const double scale = currentUIScale();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The owner draws the card's background under it (DesignedMenuCardBackground), with room
    // for its shadow.
    const QFont header = menuHeaderFont(scale, dpiY());
    painter.setFont(header);
    painter.setPen(toQColor(t.muted()));
    painter.drawText(QRectF(14, kMenuVertical + 6, width() - 28, measureText(header, kHeader).height),
                     Qt::AlignLeft | Qt::AlignVCenter, kHeader);
    const double footerTop = height() - footerHeight();
    painter.fillRect(QRectF(8, footerTop + kMenuRowGap + 3, width() - 16, 1), toQColor(t.border()));
    const QFont hint = hintFont(scale, dpiY());
    painter.setFont(hint);
    painter.setPen(toQColor(t.faint()));
    const double hintTop = footerTop + kMenuRowGap + 3 + 1 + 3;
    painter.drawText(QRectF(14, hintTop, width() - 28, hintHeight(width(), scale, dpiY())),
                     Qt::AlignLeft | Qt::TextWordWrap, kHint);
}

}  // namespace stackyard
