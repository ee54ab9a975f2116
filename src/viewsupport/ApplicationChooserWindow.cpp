/*
 * Shows a dialog with a filter field above a list of applications and keeps the location of the
 * one chosen. The constructor creates a row per application; filtering then hides and shows rows
 * without removing them. Icons are fetched in small batches by a timer that starts when the window
 * is shown, and the row delegate paints what has arrived. The Choose button, activating a row and
 * the answer key all end in chooseCurrent, which stores the location and accepts the dialog.
 */
#include "viewsupport/ApplicationChooserWindow.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/DisplayText.hpp"
#include "core/UIScale.hpp"
#include "keys/DialogKeys.hpp"
#include "openers/ChosenApplicationOpener.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/CapsuleButton.hpp"
#include "theme/FieldFrame.hpp"
#include "theme/FocusRing.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "viewsupport/DialogTexts.hpp"
#include "viewsupport/WindowKeys.hpp"

namespace stackyard {

namespace {

constexpr double iconSide = 24, rowHeight = 36, rowRadius = 7;
// The number of rows handled per timer tick, so input and painting get their turn in between: 30
// applications take three ticks of 12, 12 and 6.
constexpr int iconsPerTurn = 12;

// One application: its icon (the generic one until it is loaded) and its name; the current row
// on the accent's soft tint, outlined while the list has the keyboard.
class ApplicationRowDelegate : public QStyledItemDelegate {
public:
    explicit ApplicationRowDelegate(QListWidget* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Rounded up so that a scaled row is never cut short: at scale 1.15, 36 becomes 41.4 and
        // then 42.
        return {0, static_cast<int>(std::ceil(rowHeight * currentUIScale()))};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(list_);
        const double scale = currentUIScale();
        // The view passes the same painter from row to row, so the hint, font and pen set here are
        // undone at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRectF row = QRectF(option.rect).adjusted(2, 1, -2, -1);
        const bool current = option.state.testFlag(QStyle::State_Selected);
        if (current)
            fillRoundedRect(*painter, row, rowRadius, toQColor(tokens.accentSoft()));
        else if (option.state.testFlag(QStyle::State_MouseOver))
            fillRoundedRect(*painter, row, rowRadius, toQColor(tokens.translucentSurface2()));
        if (current && list_->hasFocus()) paintFocusRing(*painter, row, rowRadius, tokens);
        const double side = iconSide * scale;
        const QRectF icon(row.left() + 8, row.center().y() - side / 2, side, side);
        ApplicationIcon::paintImage(*painter, icon, index.data(ApplicationChooserWindow::iconRole).value<QImage>(),
                                    tokens);
        const QFont font = appQFont(false, FontWeight::medium, 12.5 * scale, list_->logicalDpiY());
        // The 18 taken off the width is the gap of 10 after the icon plus a margin of 8 at the
        // right edge.
        const QRectF text(icon.right() + 10, row.top(), row.right() - icon.right() - 18, row.height());
        painter->setFont(font);
        painter->setPen(toQColor(current ? tokens.accentSoftText() : tokens.text()));
        painter->drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetricsF(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        painter->restore();
    }

private:
    QListWidget* list_;
};

}  // namespace

ApplicationChooserWindow::ApplicationChooserWindow(const ApplicationChooserOptions& options,
                                                   const std::vector<DesktopApplication>& applications, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("applicationChooser"));
    setWindowTitle(QString::fromStdString(options.title));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The window keeps 440 by 520 up to a scale of 1.15 and grows in proportion above it: a scale
    // of 2.3 gives 880 by 1040.
    const double grow = std::max(1.0, currentUIScale() / 1.15);
    resize(static_cast<int>(440 * grow), static_cast<int>(520 * grow));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 18);
    column->setSpacing(10);
    column->addWidget(dialogText(options.title, FontWeight::semibold, 15, "chooserTitle"));
    if (!options.message.empty())
        column->addWidget(dialogText(options.message, FontWeight::regular, 12, "chooserMessage"));

    auto* frame = new FieldFrame(false, 12.5);
    filter_ = frame->field();
    filter_->setObjectName(QStringLiteral("chooserFilter"));
    filter_->setPlaceholderText(QStringLiteral("Filter"));
    filter_->setClearButtonEnabled(true);
    column->addSpacing(4);
    column->addWidget(frame);

    list_ = new QListWidget;
    list_->setObjectName(QStringLiteral("chooserList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setItemDelegate(new ApplicationRowDelegate(list_));
    list_->setMouseTracking(true);
    list_->setUniformItemSizes(true);
    // Neither the viewport nor the list fills its background, so the card drawn in paintEvent
    // shows through behind the rows.
    list_->viewport()->setAutoFillBackground(false);
    list_->setAutoFillBackground(false);
    for (const auto& application : applications) {
        auto* item = new QListWidgetItem(QString::fromStdString(displayText(application.name)), list_);
        item->setData(locationRole, QString::fromStdString(application.location));
        // ids_ runs parallel to the rows: loadIcons uses one index for both. Sorting, inserting or
        // removing rows without changing ids_ alike would put icons on the wrong applications.
        ids_.push_back(application.id);
    }
    column->addWidget(list_, 1);
    new WindowKeys(*this, [this](const RoutedKey& key) { return windowKey(key); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    auto* cancel = new CapsuleButton(CapsuleKind::quiet, QStringLiteral("Cancel"), [this] { reject(); });
    cancel->setObjectName(QStringLiteral("chooserCancel"));
    choose_ =
        new CapsuleButton(CapsuleKind::primary, QString::fromStdString(options.prompt), [this] { chooseCurrent(); });
    choose_->setObjectName(QStringLiteral("chooserChoose"));
    // Nothing is current yet. From here on the button follows the current row, and is enabled only
    // while that row exists and is not hidden.
    choose_->setEnabled(false);
    buttons->addWidget(cancel, 0, Qt::AlignVCenter);
    buttons->addWidget(choose_, 0, Qt::AlignVCenter);
    column->addLayout(buttons);
    setTabOrder(filter_, list_);
    setTabOrder(list_, cancel);
    setTabOrder(cancel, choose_);

    connect(filter_, &QLineEdit::textChanged, this, &ApplicationChooserWindow::applyFilter);
    connect(list_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* now) { choose_->setEnabled(now && !now->isHidden()); });
    connect(list_, &QListWidget::itemActivated, this, [this] { chooseCurrent(); });
    // An interval of zero fires once per turn of the event loop, after the waiting events, until
    // loadIcons stops it.
    iconLoader_.setInterval(0);
    connect(&iconLoader_, &QTimer::timeout, this, &ApplicationChooserWindow::loadIcons);
}

void ApplicationChooserWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    filter_->setFocus(Qt::OtherFocusReason);
    // iconsLoaded_ keeps its place between showings, so a window shown again resumes where it
    // stopped and does not restart once every row has been handled.
    if (ApplicationIcon::source() && iconsLoaded_ < list_->count()) iconLoader_.start();
}

void ApplicationChooserWindow::loadIcons() {
    ApplicationIconSource* source = ApplicationIcon::source();
    const double side = iconSide * currentUIScale();
    const int end = std::min(list_->count(), iconsLoaded_ + iconsPerTurn);
    // The counter advances for a row without an id or without an image too, so such a row keeps
    // the generic icon and is not tried again.
    for (; source && iconsLoaded_ < end; ++iconsLoaded_) {
        const std::string& id = ids_[static_cast<std::size_t>(iconsLoaded_)];
        if (id.empty()) continue;
        // The lookup needs an application object, so a minimal one is built from the id, which
        // also fills the name; the row's own text is untouched.
        const ConnectiveApp app = connectiveAppFromDesktopEntry({.id = id, .name = id});
        const QImage image = source->icon(app, std::nullopt, side, devicePixelRatioF());
        if (!image.isNull()) list_->item(iconsLoaded_)->setData(iconRole, image);
    }
    // Without this stop the zero-interval timer would go on firing with nothing left to load.
    if (!source || iconsLoaded_ >= list_->count()) iconLoader_.stop();
}

QListWidgetItem* ApplicationChooserWindow::firstShown() const {
    for (int row = 0; row < list_->count(); ++row)
        if (!list_->item(row)->isHidden()) return list_->item(row);
    return nullptr;
}

void ApplicationChooserWindow::applyFilter(const QString& text) {
    int shown = 0;
    for (int row = 0; row < list_->count(); ++row) {
        // Matches the displayed name anywhere and in either case, so "term" finds "Terminal". An
        // empty filter matches every row and brings all of them back.
        const bool hidden = !list_->item(row)->text().contains(text, Qt::CaseInsensitive);
        list_->item(row)->setHidden(hidden);
        shown += hidden ? 0 : 1;
    }
    // The one application left is the one Return picks.
    if (shown == 1) list_->setCurrentItem(firstShown());
    // Hiding a row does not stop it being current and sends no change signal, so the button has to
    // be updated here. The row stays current and can be chosen again once the filter lets it
    // through.
    QListWidgetItem* current = list_->currentItem();
    choose_->setEnabled(current && !current->isHidden());
}

void ApplicationChooserWindow::chooseCurrent() {
    QListWidgetItem* item = list_->currentItem();
    // The keyboard and row activation come here without passing the button, so its disabled state
    // does not cover them and the row is checked again.
    if (!item || item->isHidden()) return;
    // Stored before accept(), which announces the result at once: a handler of that signal may
    // already read the choice.
    chosen_ = item->data(locationRole).toString().toStdString();
    accept();
}

KeyAnswer ApplicationChooserWindow::windowKey(const RoutedKey& key) {
    // Maps the focused widget to the three places filteredListKey distinguishes; a button, or no
    // focus at all, counts as elsewhere. Keys it gives no meaning to are passed on.
    const QWidget* focus = focusWidget();
    const FilteredListFocus where = focus == filter_ ? FilteredListFocus::filter
                                    : focus == list_ ? FilteredListFocus::list
                                                     : FilteredListFocus::elsewhere;
    switch (filteredListKey(key, where)) {
        case DialogKey::enterList: enterList(); return KeyAnswer::handled;
        case DialogKey::answer: chooseCurrent(); return KeyAnswer::handled;
        default: return KeyAnswer::pass;
    }
}

void ApplicationChooserWindow::enterList() {
    QListWidgetItem* current = list_->currentItem();
    // Keeps the current row if it is still visible, else takes the first one shown. When the
    // filter hides everything, the focus stays where it was.
    if (!current || current->isHidden()) current = firstShown();
    if (!current) return;
    list_->setCurrentItem(current);
    list_->setFocus(Qt::TabFocusReason);
}

void ApplicationChooserWindow::paintEvent(QPaintEvent*) {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    QPainter painter(this);
    paintDialogGround(*this, painter, "chooserTitle");
    painter.setRenderHint(QPainter::Antialiasing);
    // The list lies on the card's surface.
    const QRectF card = QRectF(list_->geometry()).adjusted(-4, -4, 4, 4);
    fillRoundedRect(painter, card, 11, toQColor(tokens.surface().withOpacity(tokens.isDark ? 0.55 : 0.75)));
    strokeRoundedRectInside(painter, card, 11, toQColor(tokens.border()), 1);
}

}  // namespace stackyard
