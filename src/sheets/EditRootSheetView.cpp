#include "sheets/EditRootSheetView.hpp"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "sheets/CheckChip.hpp"
#include "sheets/EditRootSheetCardView.hpp"
#include "sheets/IconPickerView.hpp"
#include "sheets/OverlayCardLayer.hpp"
#include "sheets/QuietCapsuleButton.hpp"
#include "sheets/ScrollingBody.hpp"
#include "sheets/SheetText.hpp"
#include "theme/CapsuleLabel.hpp"
#include "theme/DesignedMenuCardBackground.hpp"
#include "theme/DesignedToken.hpp"
#include "theme/IconChip.hpp"
#include "theme/KeyChip.hpp"
#include "theme/PrimaryCapsuleButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RoundedCardBackground.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ShadowRoomItem.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/WrappingRowLayout.hpp"
#include "viewsupport/SheetHost.hpp"

namespace stackyard {

namespace {

using Kind = EditLocationField::Kind;

constexpr int sheetWidth = 460;
constexpr int sheetPadding = 20;

Color faded(Color color, double opacity) {
    color.opacity = opacity;
    return color;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

// A widget that runs a step on a click: the tokens, the disclosure and the icon button.
class Clickable : public QObject {
public:
    Clickable(QWidget* widget, std::function<void()> onClick) : QObject(widget), onClick_(std::move(onClick)) {
        widget->installEventFilter(this);
        widget->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonRelease) return false;
        onClick_();
        return true;
    }

private:
    std::function<void()> onClick_;
};

QWidget* boxed(QLayout* layout) {
    auto* widget = new QWidget;
    widget->setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    return widget;
}

// A symbol centred in a frame, optionally on a rounded fill (a circle when the radius is
// half the frame).
class SymbolView : public KitWidget {
public:
    SymbolView(std::string name, double size, FontWeight weight, Color color, QSize frame,
               std::optional<Color> fill = std::nullopt, double radius = 0)
        : name_(std::move(name)), size_(size), weight_(weight), color_(color), fill_(fill), radius_(radius) {
        setFixedSize(frame);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (fill_) fillRoundedRect(painter, QRectF(rect()), radius_, toQColor(*fill_));
        SymbolImages::paint(painter, QRectF(rect()), name_, size_, toQColor(color_), weight_);
    }

private:
    std::string name_;
    double size_;
    FontWeight weight_;
    Color color_;
    std::optional<Color> fill_;
    double radius_;
};

// One line of text that gives way by shortening (at the end, or in the middle for a path)
// instead of being cut off.
class OneLineText : public QWidget {
public:
    OneLineText(QString text, const QFont& font, Color color, Qt::TextElideMode mode = Qt::ElideRight)
        : text_(std::move(text)), font_(font), color_(color), mode_(mode) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(text_);
        setProperty("text", text_);
    }
    const QString& text() const { return text_; }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font_);
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))) + 1,
                static_cast<int>(std::ceil(metrics.height()))};
    }
    QSize minimumSizeHint() const override { return {std::min(sizeHint().width(), 24), sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font_);
        painter.setPen(toQColor(color_));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(font_).elidedText(text_, mode_, width()));
    }

private:
    QString text_;
    QFont font_;
    Color color_;
    Qt::TextElideMode mode_;
};

OneLineText* oneLine(const QString& text, bool mono, FontWeight weight, double size, Color color,
                     Qt::TextElideMode mode = Qt::ElideRight) {
    return new OneLineText(text, appQFont(mono, weight, size * currentUIScale(), screenDpiY()), color, mode);
}

// A capsule label that takes the focus and acts on a click: "Change…", "Keep" and "Remove".
class FocusCapsule : public CapsuleLabel {
public:
    FocusCapsule(CapsuleKind kind, const QString& title, bool focused, std::function<void()> action)
        : CapsuleLabel(kind, title), action_(std::move(action)) {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFocusedLook(focused);
        setAccessibleName(title);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (rect().contains(event->position().toPoint()) && action_) action_();
    }

private:
    std::function<void()> action_;
};

// "Choose…": the primary capsule with its focus ring while it is the sheet's focus.
class ChooseButton : public PrimaryCapsuleButton {
public:
    ChooseButton(bool focused, std::function<void()> action)
        : PrimaryCapsuleButton(QString::fromUtf8("Choose\u2026"), true, {}, std::move(action)), focused_(focused) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(designedPressStyleOpacity(isDown()));
        CapsuleLabel::paint(painter, capsuleRect(), CapsuleKind::primary, text(),
                            {.enabled = isEnabled(), .focused = focused_, .hovering = underMouse()},
                            ThemeEnvironment::tokensFor(this), currentUIScale(), logicalDpiY());
    }

private:
    bool focused_;
};

// The header of the open-keys section: a chevron, "OPEN KEYS" and, while collapsed, the
// summary shortened at its end; a ring while it holds the focus.
class DisclosureHeader : public KitWidget {
public:
    DisclosureHeader(bool expanded, bool focused, QString summary)
        : expanded_(expanded), focused_(focused), summary_(std::move(summary)) {
        setObjectName("openKeysDisclosure");
        setFocusPolicy(Qt::StrongFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const double scale = currentUIScale();
        const double text = std::max(QFontMetricsF(titleFont()).height(), QFontMetricsF(summaryFont()).height());
        return {static_cast<int>(std::ceil(6 + 10 * scale + 7 + QFontMetricsF(titleFont()).horizontalAdvance(title()))),
                static_cast<int>(std::ceil(std::max(text, 10 * scale) + 4))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& t = tokens();
        const double scale = currentUIScale();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (focused_) strokeRoundedRectInside(painter, QRectF(rect()), 6, toQColor(t.accent()), 1.5);
        const QRectF inner = QRectF(rect()).adjusted(3, 2, -3, -2);
        double x = inner.x();
        SymbolImages::paint(painter, QRectF(x, inner.y(), 10 * scale, inner.height()),
                            expanded_ ? "chevron.down" : "chevron.right", 8 * scale, toQColor(t.muted()),
                            FontWeight::bold);
        x += 10 * scale + 7;
        painter.setFont(titleFont());
        painter.setPen(toQColor(focused_ ? t.accentSoftText() : t.muted()));
        const double titleWidth = QFontMetricsF(titleFont()).horizontalAdvance(title());
        painter.drawText(QRectF(x, inner.y(), titleWidth + 1, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         title());
        x += titleWidth + 7;
        if (expanded_) return;
        painter.setFont(summaryFont());
        painter.setPen(toQColor(t.muted()));
        const double room = std::max(inner.right() - x, 0.0);
        painter.drawText(QRectF(x, inner.y(), room, inner.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(summaryFont()).elidedText(summary_, Qt::ElideRight, room));
    }

private:
    static QString title() { return QStringLiteral("OPEN KEYS"); }
    QFont titleFont() const {
        QFont font = appQFont(true, FontWeight::semibold, 9.5 * currentUIScale(), dpiY());
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
        return font;
    }
    QFont summaryFont() const { return appQFont(false, FontWeight::regular, 11.5 * currentUIScale(), dpiY()); }

    bool expanded_, focused_;
    QString summary_;
};

// The compact control that adds a key after the rows: a plus on a small rounded square.
class CompactAddControl : public KitWidget {
public:
    explicit CompactAddControl(bool lit) : lit_(lit) {
        const int side = static_cast<int>(std::round(22 * currentUIScale()));
        setFixedSize(side, side);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& t = tokens();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        fillRoundedRect(painter, QRectF(rect()), 6, toQColor(t.surface2()));
        strokeRoundedRectInside(painter, QRectF(rect()), 6, toQColor(lit_ ? t.accent() : t.border()), lit_ ? 1.5 : 1);
        SymbolImages::paint(painter, QRectF(rect()), "plus", 9 * currentUIScale(), toQColor(t.muted()),
                            FontWeight::bold);
    }

private:
    bool lit_;
};

// The well that asks for a folder: a wash of `accentSoft` in a dashed `accent` outline, both
// stronger while a drag is over it.
class FolderWell : public KitWidget {
public:
    explicit FolderWell(bool targeted) : targeted_(targeted) {
        setObjectName("folderWell");
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& t = tokens();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double fill = targeted_ ? 0.7 : (t.isDark ? 0.22 : 0.35);
        fillRoundedRect(painter, QRectF(rect()), 11, toQColor(t.accentSoft().withOpacity(fill)));
        constexpr double line = 1.2;
        QPen pen(toQColor(t.accent().withOpacity(targeted_ ? 1.0 : 0.6)), line);
        pen.setDashPattern({5 / line, 4 / line});  // in line widths: 5 on, 4 off
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(
            roundedRectPath(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 11 - line / 2));
    }

private:
    bool targeted_;
};

// The remove strip's chrome: a rounded wash of the danger colour with its outline.
class RemoveStrip : public KitWidget {
public:
    RemoveStrip() {
        setObjectName("removeStrip");
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& t = tokens();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        fillRoundedRect(painter, area, 11, toQColor(t.dangerColor().withOpacity(t.isDark ? 0.14 : 0.08)));
        strokeRoundedRectCentred(painter, area, 11, toQColor(t.dangerColor().withOpacity(0.35)), 1);
    }
};

// Over the whole sheet while a card is open: nearly clear, so a click beside the card lands
// here (and closes it) rather than on the control under it; draws the card's background.
class CardLayer : public QWidget {
public:
    CardLayer(std::function<void()> onOutsideClick, QWidget* parent)
        : QWidget(parent), onOutsideClick_(std::move(onOutsideClick)) {
        setObjectName("anchoredCardLayer");
    }
    void setCard(QWidget* card) { card_ = card; }

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (onOutsideClick_) onOutsideClick_();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 0, 0, 1));
        if (card_)
            DesignedMenuCardBackground::paint(painter, QRectF(card_->geometry()), ThemeEnvironment::tokensFor(this));
    }

private:
    std::function<void()> onOutsideClick_;
    QWidget* card_ = nullptr;
};

// The picker's shadow, as the launcher's overlay casts under the same card: a sibling just
// under the card that follows its geometry and visibility and takes no clicks.
class PickerShadow : public QWidget {
public:
    static constexpr double blur = 28, offsetY = 10, opacity = 0.25;

    explicit PickerShadow(QWidget* card) : QWidget(card->parentWidget()), card_(card) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        card->installEventFilter(this);
        connect(card, &QObject::destroyed, this, &QObject::deleteLater);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == card_) {
            const auto type = event->type();
            if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide ||
                type == QEvent::ZOrderChange)
                follow();
        }
        return false;
    }
    void paintEvent(QPaintEvent*) override {
        if (!card_) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        SoftShadow::paint(painter, QRectF(card_->geometry().translated(-pos())), OverlayCardLayer::cornerRadius, blur,
                          offsetY, QColor(0, 0, 0, static_cast<int>(std::lround(opacity * 255))));
    }

private:
    void follow() {
        if (!card_) return;
        const int spread = int(std::ceil(blur * 1.5));
        setGeometry(card_->geometry().adjusted(-spread, -spread, spread, spread + int(offsetY)));
        setVisible(card_->isVisible());
        stackUnder(card_);
    }

    QPointer<QWidget> card_;
};

}  // namespace

EditRootSheetView::EditRootSheetView(AppState& state, EditRootSheet::Setup setup, QWidget* parent)
    : QWidget(parent), sheet_(std::make_unique<EditRootSheet>(state, std::move(setup))) {
    setObjectName("editRootSheet");
    setAcceptDrops(true);
    setFixedWidth(sheetWidth);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    sheet_->setOnChange([this] { refresh(); });
    sheet_->loadDraft();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    build();
}

EditRootSheetView::~EditRootSheetView() {
    delete picker_.data();  // it lies in the window, not in the sheet
}

void EditRootSheetView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sheet_->setHostWindow(window());
    refresh();  // the theme of the window it now lies in
}

QSize EditRootSheetView::sizeHint() const {
    const int height =
        layout_->hasHeightForWidth() ? layout_->totalHeightForWidth(sheetWidth) : layout_->totalSizeHint().height();
    return {sheetWidth, std::max(height, minimumHeight())};
}

void EditRootSheetView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(ThemeEnvironment::tokensFor(this).base()));
}

QWidget* EditRootSheetView::widgetFor(const EditLocationField& field) const {
    for (const auto& [f, widget] : fields_)
        if (f == field) return widget.data();
    return nullptr;
}

QWidget* EditRootSheetView::widgetFor(Kind kind) const {
    for (const auto& [f, widget] : fields_)
        if (f.kind == kind) return widget.data();
    return nullptr;
}

void EditRootSheetView::refresh() {
    if (building_) return;
    // A control that stands for no focus value (the Git chip, a footer button) is made anew
    // like the rest: the focus goes to the one made at its place in the tab order.
    const auto stops = SheetHost::tabStops(this);
    const auto at = std::find(stops.begin(), stops.end(), QApplication::focusWidget());
    const auto place = at == stops.end() ? -1 : at - stops.begin();
    build();
    applyFocus();
    if (!sheet_->focus() && place >= 0) {
        const auto now = SheetHost::tabStops(this);
        if (place < std::ssize(now)) now[std::size_t(place)]->setFocus(Qt::OtherFocusReason);
    }
    bringOpenKeysIntoView();
}

void EditRootSheetView::applyFocus() {
    const auto& focus = sheet_->focus();
    if (!focus) return;
    if (QWidget* widget = widgetFor(*focus); widget && isVisible()) {
        building_ = true;
        widget->setFocus(Qt::OtherFocusReason);
        building_ = false;
    }
}

void EditRootSheetView::focusChanged(QWidget* now) {
    if (building_ || !now || !isAncestorOf(now)) return;
    std::optional<EditLocationField> field;
    for (const auto& [f, widget] : fields_)
        if (widget == now) field = f;
    // A control of the sheet that is no focus value of it (the Git chip, the footer's
    // buttons) still takes the focus away from a card's owner.
    if (!field && picker_ && picker_->isAncestorOf(now)) return;
    if (sheet_->focus() == field) return;
    sheet_->setFocus(field);
    // The outline and the rings follow the focus.
    refresh();
}

KeyAnswer EditRootSheetView::handleKey(const RoutedKey& key) {
    // Keys typed in the picker are the picker's (Return and Escape end it).
    if (picker_ && picker_->isAncestorOf(QApplication::focusWidget())) return KeyAnswer::pass;
    const bool consumed = routeSheetKey(key, [this](SheetKey sheetKey, bool isRepeat, bool isKeyUp) {
        return sheet_->handleSheetKey(sheetKey, isRepeat, isKeyUp);
    });
    if (consumed) {
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
        return KeyAnswer::handled;
    }
    if (key.isRelease() || key.isRepeat()) return KeyAnswer::pass;
    if (key.is(MacKeyCodes::escape) && !key.holdsCommand()) {
        sheet_->cancelEditLocation();
        return KeyAnswer::handled;
    }
    if (!key.press.macKeyCode || !sheetKeyForKeyCode(*key.press.macKeyCode)) sheet_->otherKeyPressed();
    return KeyAnswer::pass;
}

bool EditRootSheetView::dropUriList(const QByteArray& uriList) {
    std::vector<std::string> urls;
    for (const QByteArray& line : uriList.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#')) urls.push_back(trimmed.toStdString());
    }
    sheet_->setDropTargeted(false);
    const bool taken = sheet_->handleFolderDrop(urls);
    refresh();
    return taken;
}

void EditRootSheetView::dragEnterEvent(QDragEnterEvent* event) {
    if (!sheet_->needsFolder()) return;
    event->acceptProposedAction();
    sheet_->setDropTargeted(true);
    refresh();
}

void EditRootSheetView::dragLeaveEvent(QDragLeaveEvent*) {
    sheet_->setDropTargeted(false);
    refresh();
}

void EditRootSheetView::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    QByteArray list = dropped->data("text/uri-list");
    if (list.isEmpty() && dropped->hasText()) list = dropped->text().toUtf8();
    dropUriList(list);
    event->acceptProposedAction();
}

// The parts of the sheet other than the name field are made anew on each redraw; the name field
// is made once, so that nothing is undone under the person's typing (the caret, the selection,
// the undo history).
void EditRootSheetView::build() {
    building_ = true;
    if (!content_) buildFrame();
    for (QPointer<QWidget>* part : {&header_, &above_, &below_, &footer_}) {
        if (!*part) continue;
        (*part)->parentWidget()->layout()->removeWidget(*part);
        (*part)->hide();
        (*part)->deleteLater();
    }
    delete stack_->takeAt(stack_->count() - 1);  // the stretch
    fields_.clear();
    const auto column = [](QWidget* widget) {
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        return layout;
    };
    header_ = boxed(buildHeader());
    stack_->insertWidget(0, header_);
    updateNameSection();
    // A new location asks for its folder first.
    if (sheet_->isNew()) {
        above_ = new QWidget;
        column(above_)->addLayout(buildFolderSection());
        sections_->insertWidget(0, above_);
    }
    below_ = new QWidget;
    QVBoxLayout* below = column(below_);
    if (!sheet_->isNew()) below->addLayout(buildFolderSection());
    below->addWidget(buildNewProjectsSection());
    QWidget* openKeys = buildOpenKeysSection();
    below->addWidget(openKeys);
    sections_->addWidget(below_);
    // The footer row keeps room for the save button's shadow on every side; the room hangs into
    // the sheet's padding, so the row's capsules line up with the sections above.
    footer_ = buildBottomBar();
    if (sheet_->removeConfirm().isConfirming)
        stack_->addWidget(footer_);
    else
        ShadowRoomItem::add(stack_, footer_, PrimaryCapsuleButton::shadowRoom());
    // A part put into a sheet already shown stays hidden until a later turn, and the layouts
    // would size the sheet without it, squashing the others into what is left: shown now.
    for (QWidget* part : {header_.data(), above_.data(), below_.data(), footer_.data()})
        if (part) part->show();
    stack_->addStretch(1);  // a sheet held taller (under the picker) keeps its sections together
    orderTabStops();

    body_->updateGeometry();  // its sections changed: so did the height it asks for, now
    layout_->activate();
    content_->layout()->activate();
    buildCard();
    adjustSize();
    layOutNow();
    placeCard();
    placePicker();
    building_ = false;
    openKeysSection_ = openKeys;
}

// Open keys that have just expanded (or that the sheet opened with, "Edit open keys…") would
// otherwise lie below what a short sheet shows until the person scrolls: the body scrolls to
// them once, on a later turn, when the host has given the sheet its height and after the
// focused control was scrolled into view (the section is what the person asked for).
void EditRootSheetView::bringOpenKeysIntoView() {
    if (!sheet_->moreExpanded()) {
        openKeysInView_ = false;
        return;
    }
    if (openKeysInView_) return;
    QTimer::singleShot(0, this, [this] {
        if (!openKeysSection_ || !isVisible() || openKeysInView_) return;
        ScrollingBody::scrollToShowWhole(body_, openKeysSection_);
        openKeysInView_ = true;
    });
}

// The header and the footer stay; the sections between them scroll when the sheet is held
// shorter than they are (a large interface scale in a small window).
void EditRootSheetView::buildFrame() {
    content_ = new QWidget(this);
    stack_ = new QVBoxLayout(content_);
    stack_->setContentsMargins(sheetPadding, sheetPadding, sheetPadding, sheetPadding);
    stack_->setSpacing(16);
    auto* sections = new QWidget;
    sections_ = new QVBoxLayout(sections);
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(16);
    sections_->addWidget(buildNameSection());
    body_ = new ScrollingBody(sections, sheetWidth - 2 * sheetPadding);
    stack_->addWidget(body_);
    stack_->addStretch(1);
    layout_->addWidget(content_);
    content_->show();
}

// The name field is made once: its place in the tab order follows the folder section of a new
// location, which comes before it.
void EditRootSheetView::orderTabStops() {
    if (!above_) return;
    QWidget* last = nullptr;
    for (QWidget* widget : above_->findChildren<QWidget*>())
        if (widget->focusPolicy() & Qt::TabFocus) last = widget;
    if (last) QWidget::setTabOrder(last, nameField_);
}

QLayout* EditRootSheetView::buildHeader() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    if (sheet_->isNew())
        row->addWidget(new SymbolView("plus", 11, FontWeight::bold, tokens.accentSoftText(), QSize(22, 22),
                                      tokens.accentSoft(), 11));
    row->addWidget(textLabel(q(sheet_->title()), false, FontWeight::semibold, 15, tokens.text()));
    row->addStretch();
    return row;
}

QWidget* EditRootSheetView::buildNameSection() {
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(5);
    column->addWidget(new SectionLabel("Name"));
    nameRow_ = new QWidget;
    auto* row = new QHBoxLayout(nameRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    nameField_ = new QLineEdit(q(sheet_->draft().name));
    nameField_->setObjectName("nameField");
    connect(nameField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        sheet_->setName(text.toStdString());
        if (saveButton_) saveButton_->setEnabled(sheet_->canSaveLocation());
    });
    row->addWidget(nameField_, 1);
    column->addWidget(nameRow_);
    return section;
}

// What the name section shows of the sheet's state, on the widgets it keeps: the icon button
// is made anew, the field only follows a name set from elsewhere (a chosen folder names it).
void EditRootSheetView::updateNameSection() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    EditRootSheet& sheet = *sheet_;
    if (iconButton_) {
        iconButton_->hide();
        iconButton_->deleteLater();
    }
    const Color wellFill = faded(tokens.surface(), tokens.isDark ? 0.55 : 0.75);
    iconButton_ = new QWidget;
    iconButton_->setObjectName("iconButton");
    iconButton_->setAccessibleName(q(sheet.iconButtonAccessibilityLabel()));
    auto* iconRow = new QHBoxLayout(iconButton_);
    iconRow->setContentsMargins(5, 0, 8, 0);
    iconRow->setSpacing(5);
    iconRow->addWidget(new IconChip({.symbol = "folder",
                                     .iconID = sheet.draft().icon,
                                     .color = tokens.colorForColorID(sheet.draft().colorID),
                                     .size = 24}));
    iconRow->addWidget(new SymbolView("chevron.down", 7 * scale, FontWeight::bold, tokens.muted(),
                                      QSize(int(std::ceil(7 * scale)), int(std::ceil(7 * scale)))));
    iconButton_->setStyleSheet(QString("#iconButton{background:%1;border:1px solid %2;border-radius:9px;}")
                                   .arg(styleSheetColor(wellFill), styleSheetColor(tokens.border())));
    iconButton_->setAttribute(Qt::WA_StyledBackground);
    new Clickable(iconButton_, [this] {
        sheet_->setPickerShown(true);
        refresh();
    });
    static_cast<QHBoxLayout*>(nameRow_->layout())->insertWidget(0, iconButton_);
    iconButton_->show();  // counted by the name row's layout from the start

    const QString name = q(sheet.draft().name);
    if (nameField_->text() != name) nameField_->setText(name);
    nameField_->setPlaceholderText(q(sheet.namePlaceholder()));
    nameField_->setFont(appQFont(false, FontWeight::regular, 14 * scale, screenDpiY()));
    const bool focused = sheet.focus() == EditLocationField::of(Kind::name);
    nameField_->setStyleSheet(
        QString("QLineEdit{background:%1;color:%2;border:%3px solid %4;border-radius:9px;padding:8px 11px;}")
            .arg(styleSheetColor(tokens.searchBG()), styleSheetColor(tokens.text()))
            .arg(focused ? 1.5 : 1)
            .arg(styleSheetColor(focused ? tokens.accent() : tokens.border())));
    fields_.emplace_back(EditLocationField::of(Kind::name), nameField_);
    if (sheet.needsFolder() != (nameRow_->graphicsEffect() != nullptr)) {
        QGraphicsOpacityEffect* effect = nullptr;
        if (sheet.needsFolder()) {
            effect = new QGraphicsOpacityEffect(nameRow_);
            effect->setOpacity(0.6);
        }
        nameRow_->setGraphicsEffect(effect);
    }
}

// Folder: the well while a new location has none, else the chosen folder.
QLayout* EditRootSheetView::buildFolderSection() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    EditRootSheet& sheet = *sheet_;
    const auto remember = [this](EditLocationField field, QWidget* widget) { fields_.emplace_back(field, widget); };
    const Color wellFill = faded(tokens.surface(), tokens.isDark ? 0.55 : 0.75);
    auto* folderSection = new QVBoxLayout;
    folderSection->setSpacing(5);
    folderSection->addWidget(new SectionLabel("Folder"));
    if (sheet.needsFolder()) {
        auto* well = new FolderWell(sheet.dropTargeted());
        auto* column = new QVBoxLayout(well);
        column->setContentsMargins(9, 9, 8, 9);
        column->setSpacing(8);
        auto* row = new QHBoxLayout;
        row->setSpacing(11);
        column->addLayout(row);
        const int tile = int(std::round(34 * scale));
        row->addWidget(new SymbolView("folder.badge.plus", 15 * scale, FontWeight::medium, tokens.accentSoftText(),
                                      QSize(tile, tile), tokens.accentSoft(), 9));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* question =
            textLabel("Which folder holds the projects?", false, FontWeight::semibold, 12.5, tokens.text());
        question->setObjectName("wellQuestion");
        texts->addWidget(question);
        auto* hint = sheet.dropMessage()
                         ? textLabel(q(*sheet.dropMessage()), false, FontWeight::regular, 11, tokens.dangerColor())
                         : textLabel("Choose one, or drop it here", false, FontWeight::regular, 11, tokens.muted());
        hint->setObjectName("dropMessage");
        texts->addWidget(hint);
        row->addLayout(texts, 1);
        auto* choose = new ChooseButton(sheet.focus() == EditLocationField::of(Kind::choose), [this] {
            sheet_->setFocus(EditLocationField::of(Kind::choose));
            sheet_->openFolderPanel();
            refresh();
        });
        choose->setAccessibleName("Choose folder");
        choose->setFocusPolicy(Qt::StrongFocus);
        remember(EditLocationField::of(Kind::choose), choose);
        // The texts keep one line each: where the UI scale leaves them too little room beside
        // "Choose…", the button goes under them.
        const int room = sheetWidth - 2 * sheetPadding - 9 - 8 - tile - 11;
        const auto width = [](const QLabel* label) { return label->fontMetrics().horizontalAdvance(label->text()); };
        const int needed = std::max(width(question), width(hint));
        if (needed + 11 + 6 + choose->sizeHint().width() <= room) {
            row->addWidget(choose);
        } else {
            column->addWidget(choose, 0, Qt::AlignRight);
        }
        // A refused drop's reason longer than a line wraps rather than being cut: it must stay
        // readable.
        question->setWordWrap(width(question) > room);
        hint->setWordWrap(width(hint) > room);
        folderSection->addWidget(well);
    } else {
        auto* rowWidget = new QWidget;
        rowWidget->setObjectName("folderRow");
        rowWidget->setAttribute(Qt::WA_StyledBackground);
        rowWidget->setStyleSheet(QString("#folderRow{background:%1;border:1px solid %2;border-radius:9px;}")
                                     .arg(styleSheetColor(wellFill), styleSheetColor(tokens.border())));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(11, 5, 5, 5);
        row->setSpacing(8);
        const int frame = int(std::ceil(14 * scale));
        row->addWidget(
            new SymbolView("folder.fill", 11 * scale, FontWeight::regular, tokens.muted(), QSize(frame, frame)));
        auto* path = oneLine(q(displayText(sheet.draft().rootDir)), true, FontWeight::medium, 11.5, tokens.text(),
                             Qt::ElideMiddle);
        path->setObjectName("folderPath");
        path->setToolTip(plainToolTip(path->text()));
        path->setAccessibleName("Folder");
        path->setAccessibleDescription(path->text());
        row->addWidget(path, 1);
        auto* change = new FocusCapsule(CapsuleKind::small, QString::fromUtf8("Change\u2026"),
                                        sheet.focus() == EditLocationField::of(Kind::change), [this] {
                                            sheet_->setFocus(EditLocationField::of(Kind::change));
                                            sheet_->openFolderPanel();
                                            refresh();
                                        });
        change->setAccessibleName("Change folder");
        remember(EditLocationField::of(Kind::change), change);
        row->addWidget(change);
        folderSection->addWidget(rowWidget);
    }
    return folderSection;
}

QWidget* EditRootSheetView::buildNewProjectsSection() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    EditRootSheet& sheet = *sheet_;
    const auto remember = [this](EditLocationField field, QWidget* widget) { fields_.emplace_back(field, widget); };
    auto* section = new QVBoxLayout;
    section->setSpacing(5);
    section->addWidget(new SectionLabel("New projects"));
    auto* card = new RoundedCardBackground;
    card->setObjectName("newProjectsCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(11, 6, 4, 7);
    column->setSpacing(5);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    const auto choice = sheet.currentTemplateChoice();
    const bool isTemplate = choice.kind != EditLocationTemplateChoice::Kind::empty;
    const int iconFrame = int(std::ceil(14 * scale));
    row->addWidget(new SymbolView(
        choice.kind == EditLocationTemplateChoice::Kind::templateFolder ? "square.on.square" : "square.dashed",
        10 * scale, FontWeight::medium, tokens.faint(), QSize(iconFrame, iconFrame)));
    auto* token = new DesignedToken({.text = q(sheet.templateTokenText()),
                                     .mono = isTemplate,
                                     .open = sheet.openCard() == EditLocationCard::templateCard(),
                                     .focused = sheet.focus() == EditLocationField::of(Kind::templateToken),
                                     .warning = choice.kind == EditLocationTemplateChoice::Kind::missing});
    token->setObjectName("templateToken");
    token->setFocusPolicy(Qt::StrongFocus);
    token->setAccessibleName(q(sheet.templateTokenAccessibilityLabel()));
    new Clickable(token, [this] {
        sheet_->setFocus(EditLocationField::of(Kind::templateToken));
        sheet_->toggleTemplateCard();
        refresh();
    });
    remember(EditLocationField::of(Kind::templateToken), token);
    auto* lead =
        textLabel(isTemplate ? "Start from the" : "Start as an", false, FontWeight::regular, 11.5, tokens.muted());
    auto* trail = isTemplate ? textLabel("template", false, FontWeight::regular, 11.5, tokens.muted()) : nullptr;
    auto* git = new CheckChip(
        "Git repo", "Git repository (includes .gitignore)", [this] { return sheet_->gitRepo(); },
        [this](bool on) { sheet_->setGitRepo(on); }, false);
    // The long sentence when it fits beside the chip, else the token and its last word.
    const int offered = sheetWidth - 2 * sheetPadding - 11 - 4 - iconFrame - 6 - 6 - git->sizeHint().width() - 6;
    const int longWidth =
        lead->sizeHint().width() + 5 + token->sizeHint().width() + (trail ? 5 + trail->sizeHint().width() : 0);
    auto* sentence = new QHBoxLayout;
    sentence->setSpacing(5);
    if (longWidth <= offered) {
        sentence->addWidget(lead);
    } else {
        delete lead;
    }
    sentence->addWidget(token);
    if (trail) sentence->addWidget(trail);
    row->addLayout(sentence);
    row->addStretch();
    row->addWidget(git);
    column->addLayout(row);
    if (const auto status = sheet.templateStatusLine()) {
        auto* line = oneLine(q(status->text), false, FontWeight::regular, 10.5,
                             status->isWarning ? tokens.dangerColor() : tokens.faint());
        line->setObjectName("templateStatus");
        line->setContentsMargins(0, 0, 0, 0);
        auto* indent = new QHBoxLayout;
        indent->setContentsMargins(int(std::round(14 * scale + 6)), 0, 8, 0);
        indent->addWidget(line, 1);
        column->addLayout(indent);
    }
    section->addWidget(card);
    return boxed(section);
}

QWidget* EditRootSheetView::buildOpenKeysSection() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    EditRootSheet& sheet = *sheet_;
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    const auto disclosureField = EditLocationField::of(Kind::disclosure);
    auto* header =
        new DisclosureHeader(sheet.moreExpanded(), sheet.focus() == disclosureField, q(sheet.openKeysSummary()));
    header->setAccessibleName("Open keys");
    header->setAccessibleDescription(q(sheet.openKeysAccessibilityValue()));
    new Clickable(header, [this, disclosureField] {
        sheet_->setFocus(disclosureField);
        sheet_->toggleOpenKeysExpanded();
        refresh();
    });
    fields_.emplace_back(disclosureField, header);
    column->addWidget(header);
    if (!sheet.moreExpanded()) return section;

    const auto addField = EditLocationField::of(Kind::addKey);
    const bool addLit = sheet.openCard() == EditLocationCard::addKey() || sheet.focus() == addField;
    const auto wireAdd = [this, addField](QWidget* control) {
        control->setObjectName("addKeyControl");
        control->setFocusPolicy(Qt::StrongFocus);
        control->setAccessibleName("Add a custom key");
        new Clickable(control, [this, addField] {
            sheet_->setFocus(addField);
            sheet_->toggleAddKeyCard();
            refresh();
        });
        fields_.emplace_back(addField, control);
    };

    auto* content = new QWidget;
    content->setObjectName("openKeysContent");
    const int lead = int(std::round(10 * scale + 10));
    const auto rows = sheet.openKeyRows();
    if (rows.empty()) {
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(lead, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(textLabel("Same as everywhere", false, FontWeight::regular, 11.5, tokens.muted()));
        auto* wide = new DesignedToken({.text = "Custom key",
                                        .open = sheet.openCard() == EditLocationCard::addKey(),
                                        .focused = sheet.focus() == addField,
                                        .leadingSymbol = "plus"});
        wireAdd(wide);
        row->addWidget(wide);
        row->addStretch();
    } else {
        // The wrapping layout fills its whole rectangle, so the lead-in is the outer row's.
        auto* indent = new QHBoxLayout(content);
        indent->setContentsMargins(lead, 0, 0, 0);
        auto* rowsWidget = new QWidget;
        indent->addWidget(rowsWidget, 1);
        auto* wrap = new WrappingRowLayout(10, 6, rowsWidget);
        for (const KeyCombo combo : rows) {
            const auto field = EditLocationField::exception(combo);
            const auto look = sheet.openKeyToken(combo);
            auto* rowWidget = new QWidget;
            rowWidget->setObjectName(QString("openKeyRow-%1").arg(combo.rawValue));
            auto* row = new QHBoxLayout(rowWidget);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(5);
            row->addWidget(new KeyChip(q(combo.symbols()), false, false));
            auto* token = new DesignedToken({.text = q(look.text),
                                             .open = sheet.openCard() == EditLocationCard::app(combo),
                                             .focused = sheet.focus() == field,
                                             .accent = look.accent,
                                             .app = look.app,
                                             .symbol = look.symbol,
                                             .muted = look.muted});
            token->setObjectName("openKeyToken");
            token->setFocusPolicy(Qt::StrongFocus);
            token->setAccessibleName(q(sheet.openKeyAccessibilityLabel(combo)));
            new Clickable(token, [this, combo, field] {
                sheet_->setFocus(field);
                sheet_->toggleAppCard(combo);
                refresh();
            });
            fields_.emplace_back(field, token);
            row->addWidget(token);
            rowWidget->setFixedSize(rowWidget->sizeHint());
            wrap->addWidget(rowWidget);
        }
        if (!sheet.openKeysToAdd().empty()) {
            auto* compact = new CompactAddControl(addLit);
            wireAdd(compact);
            wrap->addWidget(compact);
        }
    }
    column->addWidget(content);
    return section;
}

QWidget* EditRootSheetView::buildBottomBar() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    EditRootSheet& sheet = *sheet_;
    if (sheet.removeConfirm().isConfirming) {
        auto* strip = new RemoveStrip;
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(12, 8, 7, 8);
        row->setSpacing(8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        // Wrapped rather than shortened at a large UI scale: the question has to be read whole.
        auto* title = textLabel(q(sheet.removeStripTitle()), false, FontWeight::semibold, 12.5, tokens.text());
        title->setObjectName("removeStripTitle");
        title->setWordWrap(true);
        texts->addWidget(title);
        auto* note = textLabel("Its folder and projects stay on disk.", false, FontWeight::regular, 11, tokens.muted());
        note->setWordWrap(true);
        texts->addWidget(note);
        row->addLayout(texts, 1);
        auto* keep =
            new FocusCapsule(CapsuleKind::quiet, "Keep", sheet.focus() == EditLocationField::of(Kind::keep), [this] {
                sheet_->setFocus(EditLocationField::of(Kind::keep));
                sheet_->keepLocation();
                refresh();
            });
        keep->setAccessibleName("Keep location");
        fields_.emplace_back(EditLocationField::of(Kind::keep), keep);
        row->addWidget(keep);
        auto* remove = new FocusCapsule(CapsuleKind::destructive, "Remove",
                                        sheet.focus() == EditLocationField::of(Kind::confirmRemove), [this] {
                                            sheet_->setFocus(EditLocationField::of(Kind::confirmRemove));
                                            sheet_->removeLocation();
                                        });
        remove->setAccessibleName("Remove location");
        fields_.emplace_back(EditLocationField::of(Kind::confirmRemove), remove);
        row->addWidget(remove);
        return strip;
    }
    auto* bar = new QWidget;
    auto* outer = new QHBoxLayout(bar);
    outer->setContentsMargins(PrimaryCapsuleButton::shadowRoom());
    outer->setSpacing(10);
    auto* save = new PrimaryCapsuleButton(q(sheet.saveButtonTitle()), sheet.canSaveLocation(), {}, [this] {
        if (sheet_->canSaveLocation()) sheet_->saveLocation();
    });
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    outer->addLayout(row, 1);
    if (!sheet.isNew()) {
        auto* link = new QPushButton(QString::fromUtf8("Remove location\u2026"));
        link->setObjectName("removeLocationLink");
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        link->setFocusPolicy(Qt::NoFocus);
        link->setFont(appQFont(false, FontWeight::medium, 12 * scale, screenDpiY()));
        link->setFixedHeight(int(30 * scale));
        link->setStyleSheet(QString("QPushButton{color:%1;border:none;padding:0 3px;background:transparent;}")
                                .arg(styleSheetColor(tokens.dangerColor())));
        connect(link, &QPushButton::clicked, this, [this] {
            sheet_->beginRemoveConfirmation();
            refresh();
            sheet_->focusKeepWhenShown();
            applyFocus();
        });
        row->addWidget(link);
    }
    row->addStretch();
    row->addWidget(new QuietCapsuleButton("Cancel", QKeySequence(), [this] { sheet_->cancelEditLocation(); }));
    // The capsule, not its shadow's room, is what lines up with the rest of the row.
    ShadowRoomItem::add(outer, save, PrimaryCapsuleButton::shadowRoom());
    saveButton_ = save;
    return bar;
}

}  // namespace stackyard

namespace stackyard {

void EditRootSheetView::buildCard() {
    if (cardLayer_) {
        cardLayer_->hide();
        cardLayer_->deleteLater();
        cardLayer_ = nullptr;
        card_ = nullptr;
    }
    const auto& open = sheet_->openCard();
    // Drawn only beside a control that is shown (a collapsed section shows none); its keys
    // still reach the sheet.
    if (!open || !widgetFor(open->owner())) return;
    auto* layer = new CardLayer(
        [this] {
            sheet_->closeCard();
            QMetaObject::invokeMethod(
                this, [this] { refresh(); }, Qt::QueuedConnection);
        },
        this);
    cardLayer_ = layer;
    const EditLocationCard card = *open;
    card_ = new EditRootSheetCardView(
        q(sheet_->cardHeader(card)), anchoredCardWidth(card), double(sheetWidth - 2 * sheetPadding) / currentUIScale(),
        sheet_->cardRows(card), sheet_->displayedCardHighlight(card),
        [this, card](int index) {
            sheet_->chooseCardRow(card, index);
            QMetaObject::invokeMethod(
                this, [this] { refresh(); }, Qt::QueuedConnection);
        },
        layer);
    layer->setCard(card_);
}

// The layouts of a sheet that is not shown yet, or whose new controls are not shown yet,
// have not placed them: each is placed again, outer first, so the card finds its control and
// a sheet drawn off screen is drawn as laid out.
void EditRootSheetView::layOutNow() {
    if (!content_) return;
    layout_->invalidate();
    layout_->setGeometry(rect());
    QList<QWidget*> widgets = content_->findChildren<QWidget*>();
    widgets.prepend(content_);
    // Controls a layout took while the sheet was not shown are shown only on a later turn;
    // until then the layouts pass them over.
    for (QWidget* widget : widgets)
        if (!widget->testAttribute(Qt::WA_WState_ExplicitShowHide)) widget->show();
    for (QWidget* widget : widgets) {
        // A scroll area places its page in its own resize: it is given one now.
        if (auto* area = qobject_cast<QScrollArea*>(widget)) {
            QResizeEvent resized(area->size(), area->size());
            QCoreApplication::sendEvent(area, &resized);
        }
        if (!widget->layout()) continue;
        widget->layout()->invalidate();
        widget->layout()->setGeometry(widget->contentsRect());
    }
}

// Beside the control that owns the card, above it unless the room there is short.
void EditRootSheetView::placeCard() {
    if (!cardLayer_ || !card_) return;
    QWidget* owner = widgetFor(sheet_->openCard()->owner());
    if (!owner) return;
    cardLayer_->setGeometry(rect());
    layOutNow();
    const QRect anchor(owner->mapTo(this, QPoint(0, 0)), owner->size());
    const auto placement =
        anchoredCardPlacement({double(width()), double(height())},
                              {double(anchor.x()), double(anchor.y()), double(anchor.width()), double(anchor.height())},
                              card_->width() / currentUIScale(), currentUIScale());
    const int cardHeight = card_->heightFor(int(std::floor(placement.maxCardHeight)));
    const double y = placement.above ? placement.frameY + placement.frameHeight - cardHeight : placement.frameY;
    card_->setGeometry(int(std::round(placement.x)), int(std::round(y)), card_->width(), cardHeight);
    cardLayer_->show();
    cardLayer_->raise();
    card_->show();
    if (picker_) picker_->raise();
}

void EditRootSheetView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCard();
}

}  // namespace stackyard

namespace stackyard {

// The picker lies over the sheet under the icon button while `pickerShown`; it outlives the
// sheet's redraws after each pick, so its search stays.
void EditRootSheetView::placePicker() {
    if (!sheet_->pickerShown()) {
        if (picker_) picker_->deleteLater();
        picker_ = nullptr;
        return;
    }
    if (!picker_) {
        IconPickerModel::Callbacks callbacks{
            .onSelect =
                [this](const std::optional<std::string>& icon, const std::optional<std::string>& color) {
                    sheet_->pickIconColor(icon, color);
                    QMetaObject::invokeMethod(
                        this, [this] { refresh(); }, Qt::QueuedConnection);
                },
            .onClear =
                [this] {
                    sheet_->clearIconColor();
                    QMetaObject::invokeMethod(
                        this, [this] { refresh(); }, Qt::QueuedConnection);
                },
            .onDone =
                [this] {
                    sheet_->setPickerShown(false);
                    QMetaObject::invokeMethod(
                        this, [this] { refresh(); }, Qt::QueuedConnection);
                },
        };
        // The card is wider than the sheet at a large UI scale, so it lies in the sheet's
        // window, as a popover would, rather than inside the sheet.
        QWidget* host = window();
        picker_ = new IconPickerView(q(sheet_->pickerTitle()), sheet_->draft().icon, sheet_->draft().colorID,
                                     IconColorPickerContext::standard, std::move(callbacks), host);
        picker_->adjustSize();
        picker_->show();
        new PickerShadow(picker_);
    }
    // Under the icon button, as a popover hangs from it.
    QWidget* host = picker_->parentWidget();
    QPoint at = mapTo(host, QPoint(sheetPadding, 56));
    if (iconButton_) at = iconButton_->mapTo(host, QPoint(0, iconButton_->height() + 6));
    // Kept inside the window: moved left, then up, when it would pass its edges; in a window
    // too low for the whole card its grid gives way.
    constexpr int margin = 8;
    picker_->resize(picker_->width(), std::min(picker_->sizeHint().height(), host->height() - 2 * margin));
    picker_->move(std::max(0, std::min(at.x(), host->width() - picker_->width() - margin)),
                  std::max(margin, std::min(at.y(), host->height() - picker_->height() - margin)));
    picker_->raise();
}

}  // namespace stackyard
