#include "sheets/IconPickerView.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include <QIcon>
#include "core/UIScale.hpp"
#include "keys/KeyRouter.hpp"
#include "keys/SheetKeyRouting.hpp"
#include "sheets/SheetText.hpp"
#include "theme/CatalogIconGlyph.hpp"
#include "theme/FolderChip.hpp"
#include "theme/IconChip.hpp"
#include "theme/LabelInk.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

constexpr int columns = 6;
constexpr int columnSpacing = 8;
constexpr int rowSpacing = 8;

QColor colorOfHex(std::string_view hex) {
    if (hex.starts_with('#')) hex.remove_prefix(1);
    return QColor::fromRgb(QString::fromLatin1(hex.data(), int(hex.size())).toUInt(nullptr, 16) | 0xff000000u);
}

constexpr double swatchSpacing = 6;
// The ring lies 3 points outside the swatch and is 2 wide, centred on its circle.
constexpr double ringGap = 3, ringWidth = 2, ringReach = ringGap + ringWidth / 2;

double swatchDiameter() { return 22 * currentUIScale(); }

// One palette colour: a filled circle with a ring while it is the selection's colour. The
// widget reaches as far as the ring, beyond the circle that takes part in the row's spacing.
class Swatch : public QAbstractButton {
public:
    Swatch(const IconCatalog::PaletteColor& color, IconPickerModel& model, QWidget* parent)
        : QAbstractButton(parent), color_(color), model_(model) {
        const int side = int(std::ceil(swatchDiameter() + 2 * ringReach));
        setFixedSize(side, side);
        setToolTip(QString::fromUtf8(color.id.data(), int(color.id.size())));
        setAccessibleName(QString::fromStdString(IconPickerModel::colorAccessibilityLabel(color.id)));
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double d = swatchDiameter();
        const QRectF circle((width() - d) / 2, (height() - d) / 2, d, d);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorOfHex(tokens.isDark ? color_.hexDark : color_.hexLight));
        painter.drawEllipse(circle);
        if (model_.isColorSelected(color_.id)) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(toQColor(tokens.text()), ringWidth));
            painter.drawEllipse(circle.adjusted(-ringGap, -ringGap, ringGap, ringGap));
        }
    }

private:
    const IconCatalog::PaletteColor& color_;
    IconPickerModel& model_;
};

// The row of swatches as the card lays it out: the circles, 6 apart, from its left edge. The
// swatches themselves are the card's children, laid over the row: each reaches as far as its
// ring, past the row's ends into the card's margin and over its neighbours, so that a selected
// swatch's ring is drawn whole.
class SwatchRow : public QWidget {
public:
    using QWidget::QWidget;
    void add(Swatch* swatch) {
        swatches_.push_back(swatch);
        updateGeometry();
    }
    QSize sizeHint() const override {
        const double count = static_cast<double>(swatches_.size());
        const double width = count * swatchDiameter() + std::max(count - 1, 0.0) * swatchSpacing;
        return {int(std::ceil(width)), int(std::ceil(swatchDiameter() + 2 * ringReach))};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void moveEvent(QMoveEvent*) override { placeSwatches(); }
    void resizeEvent(QResizeEvent*) override { placeSwatches(); }

private:
    void placeSwatches() {
        const double left = x() - ringReach;
        for (std::size_t i = 0; i < swatches_.size(); ++i)
            swatches_[i]->move(int(std::round(left + static_cast<double>(i) * (swatchDiameter() + swatchSpacing))),
                               y());
    }
    std::vector<Swatch*> swatches_;
};

// A grid cell: the glyph on a rounded tile, tinted and outlined in the selection's colour
// while it is the selected icon.
class IconCellDelegate : public QStyledItemDelegate {
public:
    IconCellDelegate(const IconPickerModel& model, QWidget* view)
        : QStyledItemDelegate(view), model_(model), view_(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const Tokens& tokens = ThemeEnvironment::tokensFor(view_);
        const std::string id = index.data(Qt::DisplayRole).toString().toStdString();
        const bool selected = model_.isIconSelected(id);
        const QColor tint = toQColor(model_.selectionColor(tokens));
        // The cell is a column wide; the tile leaves half the column spacing on each side.
        const QRectF tile =
            QRectF(option.rect).adjusted(columnSpacing / 2.0 + 0.5, 0.5, -columnSpacing / 2.0 - 0.5, -rowSpacing - 0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        QColor fill = selected ? tint : toQColor(tokens.surface());
        fill.setAlphaF(selected ? 0.14 : 0.6);
        painter->setPen(Qt::NoPen);
        painter->fillPath(roundedRectPath(tile, 8), fill);
        painter->setPen(QPen(selected ? tint : toQColor(tokens.border()), selected ? 1.5 : 1));
        painter->drawPath(roundedRectPath(tile, 8));
        CatalogIconGlyph::paint(*painter, tile, id, "folder", 15 * currentUIScale(),
                                selected ? tint : toQColor(tokens.muted()), FontWeight::medium);
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return static_cast<QListView*>(view_->parentWidget())->gridSize();
    }

private:
    const IconPickerModel& model_;
    QWidget* view_;
};

int cellHeight() { return int(38 * currentUIScale()) + rowSpacing; }
int gridHeight() { return int(230 * currentUIScale()); }

// The grid keeps six columns over whatever width its viewport has.
class IconGridView : public QListView {
public:
    using QListView::QListView;
    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override {
        const int width = std::max(10 + columnSpacing, viewport()->width() / columns);
        setGridSize(QSize(width, cellHeight()));
        QListView::resizeEvent(event);
        if (resized) resized();
    }
};

// The grid's place: 230 high where the card has the room. Where the panel cannot hold the
// whole card, the grid is what gives way, down to a row of cells; it scrolls the rest.
class GridPlace : public QWidget {
public:
    GridPlace() {
        setObjectName("gridPlace");
        setMinimumHeight(std::min(cellHeight(), gridHeight()));
        setMaximumHeight(gridHeight());
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    }
    QSize sizeHint() const override { return {QWidget::sizeHint().width(), gridHeight()}; }
    QSize minimumSizeHint() const override { return {0, minimumHeight()}; }
};

}  // namespace

IconGridModel::IconGridModel(const IconPickerModel& picker, QObject* parent)
    : QAbstractListModel(parent), picker_(picker) {}

int IconGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(picker_.matchingIcons().size());
}

const IconCatalog::Icon* IconGridModel::iconAt(int row) const {
    const auto& icons = picker_.matchingIcons();
    return row >= 0 && row < int(icons.size()) ? icons[std::size_t(row)] : nullptr;
}

QVariant IconGridModel::data(const QModelIndex& index, int role) const {
    const IconCatalog::Icon* icon = iconAt(index.row());
    if (!icon) return {};
    switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return QString::fromStdString(icon->id);
        case Qt::AccessibleTextRole: return QString::fromStdString(IconPickerModel::iconAccessibilityLabel(icon->id));
        default: return {};
    }
}

void IconGridModel::reload() {
    beginResetModel();
    endResetModel();
}

IconPickerView::IconPickerView(const QString& title, std::optional<std::string> initialIcon,
                               std::optional<std::string> initialColor, IconColorPickerContext context,
                               IconPickerModel::Callbacks callbacks, QWidget* parent)
    : QWidget(parent), model_(std::move(initialIcon), std::move(initialColor), context, std::move(callbacks)) {
    setObjectName("iconPicker");
    setAttribute(Qt::WA_StyledBackground);
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    const double scale = currentUIScale();
    setFixedWidth(int(330 * scale));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(9);
    preview_ = makePreview(tokens);
    header->addWidget(preview_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    // At most two lines: a long name must not push the card's rows apart.
    auto* heading = new LineLimitedLabel(title, 2);
    heading->setObjectName("pickerTitle");
    withInk(styledTextLabel(heading, false, FontWeight::semibold, 13, tokens.text()), LabelInk::text);
    titles->addWidget(heading);
    titles->addWidget(withInk(textLabel("changes apply as you pick", false, FontWeight::regular, 10, tokens.muted()),
                              LabelInk::muted));
    header->addLayout(titles, 1);
    done_ = new QPushButton("Done");
    done_->setFont(appQFont(false, FontWeight::semibold, 11.5 * scale, screenDpiY()));
    done_->setAccessibleDescription("Closes the picker and keeps your choices.");
    connect(done_, &QPushButton::clicked, this, [this] { model_.done(); });
    header->addWidget(done_);
    stack->addLayout(header);

    clear_ = new QPushButton("Clear icon && color");
    clear_->setFlat(true);
    clear_->setToolTip("Restore the default icon and color");
    clear_->setFont(appQFont(false, FontWeight::regular, 10.5 * scale, screenDpiY()));
    connect(clear_, &QPushButton::clicked, this, [this] {
        model_.clear();
        selectionChanged();
    });
    stack->addWidget(clear_, 0, Qt::AlignLeft);

    if (model_.showsFavoritesNote()) {
        // A disclosure, closed when the card opens.
        auto* about = new QVBoxLayout;
        about->setSpacing(3);
        favoritesToggle_ = new QPushButton(QStringLiteral("About Favorites"));
        favoritesToggle_->setObjectName("aboutFavorites");
        favoritesToggle_->setCheckable(true);
        favoritesToggle_->setFlat(true);
        favoritesToggle_->setFont(appQFont(false, FontWeight::regular, 10.5 * scale, screenDpiY()));
        const int chevron = int(std::ceil(8 * scale));
        favoritesToggle_->setIconSize(QSize(chevron, chevron));
        about->addWidget(favoritesToggle_, 0, Qt::AlignLeft);
        favoritesNote_ = textLabel(
            "A custom icon adds this project to Favorites. Color alone does not. Clear icon & color removes "
            "the custom choices and the Favorite.",
            false, FontWeight::regular, 10.5, tokens.text());
        favoritesNote_->setObjectName("favoritesNote");
        withInk(favoritesNote_, LabelInk::text);
        favoritesNote_->setWordWrap(true);
        favoritesNote_->setVisible(false);
        about->addWidget(favoritesNote_);
        connect(favoritesToggle_, &QPushButton::toggled, this, [this](bool open) {
            favoritesNote_->setVisible(open);
            paintFavoritesChevron(ThemeEnvironment::tokensFor(this));
        });
        stack->addLayout(about);
    }

    auto* swatches = new SwatchRow(this);
    swatches->setObjectName("swatches");
    for (const auto& color : IconCatalog::palette) {
        auto* swatch = new Swatch(color, model_, this);
        connect(swatch, &QAbstractButton::clicked, this, [this, id = std::string(color.id)] {
            model_.pickColor(id);
            selectionChanged();
        });
        swatches->add(swatch);
    }
    stack->addWidget(swatches, 0, Qt::AlignLeft);

    searchRow_ = new QWidget;
    searchRow_->setObjectName("searchRow");
    searchRow_->setAttribute(Qt::WA_StyledBackground);
    auto* search = new QHBoxLayout(searchRow_);
    search->setContentsMargins(9, 6, 9, 6);
    search->setSpacing(6);
    glass_ = new QLabel;
    const int glassSide = int(std::ceil(10 * scale));
    glass_->setFixedSize(glassSide, glassSide);
    search->addWidget(glass_);
    search_ = new QLineEdit;
    search_->setFrame(false);
    search_->setPlaceholderText(QString::fromUtf8("Search 500+ objects\u2026"));
    search_->setFont(appQFont(false, FontWeight::regular, 11.5 * scale, screenDpiY()));
    search->addWidget(search_, 1);
    count_ = withInk(
        textLabel(QString::fromStdString(model_.matchCountText()), true, FontWeight::medium, 9.5, tokens.faint()),
        LabelInk::faint);
    count_->setObjectName("matchCount");
    search->addWidget(count_);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.setQuery(text.toStdString());
        count_->setText(QString::fromStdString(model_.matchCountText()));
        if (gridModel_) {
            gridModel_->reload();
            showScrollBarWhenNeeded();
        }
    });
    stack->addWidget(searchRow_);

    // The grid's place, filled when the card is first shown.
    stack->addWidget(new GridPlace);
    applyTheme();
}

IconPickerView::~IconPickerView() {
    if (QCoreApplication::instance()) KeyRouter::instance().remove(*this);
}

QString IconPickerView::countText() const { return count_->text(); }

QSize IconPickerView::sizeHint() const {
    QSize size = QWidget::sizeHint();
    if (layout()->hasHeightForWidth()) size.setHeight(layout()->totalHeightForWidth(minimumWidth()));
    return size;
}

void IconPickerView::showEvent(QShowEvent* event) {
    // Built outside the window it now lies in, the card may have taken another theme's colours.
    applyTheme();
    QWidget::showEvent(event);
    if (!grid_) buildGrid();
    KeyRouter::instance().push(*this);
}

void IconPickerView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    KeyRouter::instance().remove(*this);
}

void IconPickerView::buildGrid() {
    auto* place = findChild<QWidget*>("gridPlace", Qt::FindDirectChildrenOnly);
    auto* grid = new IconGridView(place);
    grid->resized = [this] { showScrollBarWhenNeeded(); };
    grid_ = grid;
    grid_->setObjectName("iconGrid");
    grid_->setViewMode(QListView::IconMode);
    grid_->setFlow(QListView::LeftToRight);
    grid_->setWrapping(true);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setUniformItemSizes(true);
    grid_->setMovement(QListView::Static);
    grid_->setSpacing(0);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->viewport()->setAutoFillBackground(false);
    applyGridTheme(ThemeEnvironment::tokensFor(this));
    gridModel_ = new IconGridModel(model_, grid_);
    grid_->setModel(gridModel_);
    grid_->setItemDelegate(new IconCellDelegate(model_, grid_->viewport()));
    // Six columns (set on each resize); the tiles keep the spacing inside their cells.
    grid_->setGridSize(QSize(int(330 * currentUIScale()) / columns, cellHeight()));
    connect(grid_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const auto* icon = gridModel_->iconAt(index.row())) {
            model_.pickIcon(icon->id);
            selectionChanged();
        }
    });
    place->layout()->addWidget(grid_);
    showScrollBarWhenNeeded();
}

// The bar is kept, or taken away, before the six columns are measured over the rest of the
// width (a bar that came and went on its own would leave five columns or a full-length handle).
// The grid is as high as the card leaves it: the bar is decided again at each new height.
void IconPickerView::showScrollBarWhenNeeded() {
    if (!gridModel_) return;
    const int rows = (gridModel_->rowCount() + columns - 1) / columns;
    const bool scrolls = rows * cellHeight() > grid_->parentWidget()->height();
    const auto policy = scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (grid_->verticalScrollBarPolicy() != policy) grid_->setVerticalScrollBarPolicy(policy);
}

void IconPickerView::selectionChanged() {
    replacePreview(ThemeEnvironment::tokensFor(this));
    update();
    if (grid_) grid_->viewport()->update();
}

// A project is previewed as its folder (a favourite's look); a location or an app as an icon.
QWidget* IconPickerView::makePreview(const Tokens& tokens) const {
    const Color color = model_.selectionColor(tokens);
    if (model_.context() == IconColorPickerContext::projectFavorite)
        return new FolderChip(
            {.color = color, .catalogIconID = model_.selection().icon, .size = 32, .bodyDrop = 0.035});
    return new IconChip({.symbol = "folder", .iconID = model_.selection().icon, .color = color, .size = 32});
}

void IconPickerView::paintFavoritesChevron(const Tokens& tokens) {
    if (!favoritesToggle_) return;
    const double ratio = devicePixelRatioF();
    QPixmap image = QPixmap::fromImage(SymbolImages::image(
        favoritesToggle_->isChecked() ? "chevron.down" : "chevron.right", favoritesToggle_->iconSize().width(),
        toQColor(tokens.muted()), ratio, FontWeight::semibold));
    image.setDevicePixelRatio(ratio);
    favoritesToggle_->setIcon(QIcon(image));
}

void IconPickerView::replacePreview(const Tokens& tokens) {
    QWidget* fresh = makePreview(tokens);
    if (auto* item = preview_->parentWidget() ? layout()->itemAt(0)->layout() : nullptr) {
        // The layout hands back the old chip's item, which is ours to delete.
        delete static_cast<QHBoxLayout*>(item)->replaceWidget(preview_, fresh);
        // At once, not on a later turn: the old one must not be seen beside the new.
        fresh->setVisible(true);
    }
    preview_->hide();
    preview_->deleteLater();
    preview_ = fresh;
}

void IconPickerView::applyTheme() {
    const Tokens& tokens = ThemeEnvironment::tokensFor(this);
    if (appliedTokens_ == tokens) return;
    const bool built = appliedTokens_.has_value();
    appliedTokens_ = tokens;
    setStyleSheet(QString("#iconPicker{background:%1;border:1px solid %2;border-radius:12px;}")
                      .arg(styleSheetColor(tokens.base()), styleSheetColor(tokens.border())));
    done_->setStyleSheet(QString("QPushButton{background:%1;color:%2;border:none;border-radius:7px;padding:7px 12px;}")
                             .arg(styleSheetColor(tokens.buttonBG()), styleSheetColor(tokens.buttonText())));
    clear_->setStyleSheet(
        QString("QPushButton{color:%1;border:none;text-align:left;padding:0;}").arg(styleSheetColor(tokens.muted())));
    if (favoritesToggle_) {
        favoritesToggle_->setStyleSheet(
            QString("QPushButton{color:%1;border:none;text-align:left;padding:0;background:transparent;}")
                .arg(styleSheetColor(tokens.muted())));
        paintFavoritesChevron(tokens);
    }
    searchRow_->setStyleSheet(QString("#searchRow{background:%1;border:1px solid %2;border-radius:8px;}")
                                  .arg(styleSheetColor(tokens.searchBG()), styleSheetColor(tokens.border())));
    search_->setStyleSheet(
        QString("QLineEdit{background:transparent;color:%1;border:none;}").arg(styleSheetColor(tokens.text())));
    const double ratio = devicePixelRatioF();
    QPixmap glassImage = QPixmap::fromImage(
        SymbolImages::image("magnifyingglass", glass_->width(), toQColor(tokens.muted()), ratio, FontWeight::medium));
    glassImage.setDevicePixelRatio(ratio);
    glass_->setPixmap(glassImage);
    applyLabelInks(this, tokens);
    if (grid_) applyGridTheme(tokens);
    // The preview's colour is the selection's colour in this theme.
    if (built) replacePreview(tokens);
}

// A thin indicator in the theme's colours rather than the platform's bar.
void IconPickerView::applyGridTheme(const Tokens& tokens) {
    grid_->setStyleSheet(QString("QListView{background:transparent;}"
                                 "QScrollBar:vertical{background:transparent;width:7px;margin:0;}"
                                 "QScrollBar::handle:vertical{background:%1;border-radius:3px;min-height:24px;}"
                                 "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                                 "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")
                             .arg(styleSheetColor(tokens.faint())));
}

void IconPickerView::paintEvent(QPaintEvent* event) {
    applyTheme();
    QWidget::paintEvent(event);
}

// Return and Escape belong to the card while the focus is in it: they end the picker, once
// however long they are held.
KeyAnswer IconPickerView::handleKey(const RoutedKey& key) {
    QWidget* focus = QApplication::focusWidget();
    if (key.window != KeyRouter::windowOf(this) || !focus || (focus != this && !isAncestorOf(focus)))
        return KeyAnswer::pass;
    const auto done = [this] { model_.done(); };
    return routeConfirmingSheetKey(key, {.confirm = done, .cancel = done}) ? KeyAnswer::handled : KeyAnswer::pass;
}

}  // namespace stackyard
