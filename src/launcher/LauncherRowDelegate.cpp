#include "launcher/LauncherRowDelegate.hpp"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <chrono>
#include <cmath>

#include "core/DisplayText.hpp"
#include "core/LinuxWords.hpp"
#include "core/UIScale.hpp"
#include "launcher/LauncherListModel.hpp"
#include "launcher/ListRowTexts.hpp"
#include "launcher/OpeningModel.hpp"
#include "launcher/ProjectRowModel.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/FolderChip.hpp"
#include "theme/KeyChip.hpp"
#include "theme/KeyText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/RowChrome.hpp"
#include "theme/SymbolImages.hpp"
#include "theme/ThemeEnvironment.hpp"

namespace stackyard {

namespace {

constexpr double chipSide = 28;
constexpr double rowRadius = 11;

// The list's model, which keeps every row and how it stands.
const LauncherListModel* listModel(const QModelIndex& index) {
    return qobject_cast<const LauncherListModel*>(index.model());
}

void drawText(QPainter& painter, const QRectF& rect, const QFont& font, const Color& color, const QString& text,
              Qt::TextElideMode elide = Qt::ElideRight, int flags = Qt::AlignLeft | Qt::AlignVCenter) {
    painter.setFont(font);
    painter.setPen(toQColor(color));
    const QFontMetricsF metrics(font);
    painter.drawText(rect, flags, metrics.elidedText(text, elide, rect.width()));
}

}  // namespace

LauncherRowDelegate::LauncherRowDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize LauncherRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = option.rect.width();
    const LauncherListModel* model = listModel(index);
    const ListItem* found = model ? model->item(index) : nullptr;
    if (!found) return {width, 0};
    const ListItem& item = *found;
    double height = projectRowHeight();
    if (item.isHeader())
        height = 8 + 2 + std::ceil(16 * currentUIScale());
    else if (std::holds_alternative<ListItem::Create>(item.value) ||
             std::holds_alternative<ListItem::AddFolder>(item.value) ||
             std::holds_alternative<ListItem::PathCreate>(item.value))
        height = smallRowHeight();
    return {width, static_cast<int>(std::ceil(height + rowGap()))};
}

double LauncherRowDelegate::projectRowHeight() { return 52 * currentUIScale(); }
// The small rows hold a 32-point tile with 10 above and below.
double LauncherRowDelegate::smallRowHeight() { return 32 * currentUIScale() + 20; }

QRectF LauncherRowDelegate::chipRect(const QRectF& row) const {
    const double scale = currentUIScale();
    const double side = (chipSide + 8) * scale;  // the chip and its padding of 4 on each side
    return {row.left() + 12, row.center().y() - side / 2, side, side};
}

QRectF LauncherRowDelegate::actionsRect(const QRectF& row) const {
    const double scale = currentUIScale();
    return {row.right() - 12 - 26 * scale, row.center().y() - 15 * scale, 26 * scale, 30 * scale};
}

QRectF LauncherRowDelegate::openingControlsRect(const QRectF& row) const {
    const double scale = currentUIScale();
    const double width = 216 * scale, height = 30 * scale;
    const double right = actionsRect(row).left() - 12 * scale;
    return {right - width, row.center().y() - height / 2, width, height};
}

QRectF LauncherRowDelegate::openButtonRect(const QRectF& row) const {
    const double scale = currentUIScale();
    const QRectF controls = openingControlsRect(row);
    return {controls.left(), controls.top(), 132 * scale, controls.height()};
}

QRectF LauncherRowDelegate::openMenuRect(const QRectF& row) const {
    const double scale = currentUIScale();
    const QRectF button = openButtonRect(row);
    return {button.right() + 4 * scale, button.top(), 24 * scale, button.height()};
}

QRectF LauncherRowDelegate::keyFieldRect(const QRectF& row) const {
    const double scale = currentUIScale();
    const QRectF menu = openMenuRect(row);
    return {menu.right() + 4 * scale, menu.center().y() - 12.5 * scale, 52 * scale, 25 * scale};
}

std::vector<RowClicks::ControlFrame> LauncherRowDelegate::controls(const ListItem& item, bool selected,
                                                                   const QRectF& row) const {
    if (!item.project()) return {};
    const auto frame = [](const QRectF& r) { return RectF{r.x(), r.y(), r.width(), r.height()}; };
    std::vector<RowClicks::ControlFrame> found{{RowControl::folderChip, frame(chipRect(row))}};
    if (selected) {
        found.push_back({RowControl::openButton, frame(openButtonRect(row))});
        found.push_back({RowControl::openMenu, frame(openMenuRect(row))});
        // The rest of the opening controls (the gaps and the field of held keys) is theirs too.
        found.push_back({RowControl::heldKeys, frame(openingControlsRect(row))});
    }
    found.push_back({RowControl::actions, frame(actionsRect(row))});
    return found;
}

bool LauncherRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    const LauncherListModel* model = listModel(index);
    const ListItem* item = model ? model->item(index) : nullptr;
    if (!event || !view || !item || !item->project()) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QRectF row(option.rect.x(), option.rect.y(), option.rect.width(), option.rect.height() - rowGap());
    const QPointF point = event->pos();
    QString tip;
    if (chipRect(row).contains(point)) {
        tip = toQString(model->rows().project(static_cast<std::size_t>(index.row())).chipTooltip);
    } else if (actionsRect(row).contains(point)) {
        tip = toQString(ProjectRowModel::actionsTooltip);
    } else if (model->isSelected(index.row()) && model->openingControls() && openButtonRect(row).contains(point)) {
        tip = toQString(model->openingControls()->tooltip);
    }
    if (tip.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    QToolTip::showText(event->globalPos(), tip, view);
    return true;
}

QPixmap LauncherRowDelegate::chipPixmap(const std::optional<std::string>& colorID,
                                        const std::optional<std::string>& iconID, const Tokens& tokens,
                                        double dpr) const {
    if (dpr != chipRatio_) {
        chips_.clear();
        chipRatio_ = dpr;
    }
    const double scale = currentUIScale();
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(toQString(colorID.value_or("")), toQString(iconID.value_or("")))
                            .arg(scale)
                            .arg(static_cast<int>(tokens.theme))
                            .arg(tokens.isDark);
    if (auto found = chips_.constFind(key); found != chips_.constEnd()) return *found;
    const double side = chipSide * scale;
    QPixmap pixmap(static_cast<int>(std::ceil(side * dpr)), static_cast<int>(std::ceil(side * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        FolderChipOptions options;
        options.color = colorID ? tokens.colorForColorID(*colorID) : tokens.muted();
        options.catalogIconID = iconID;
        options.size = chipSide;
        FolderChip::paint(p, {0, 0}, options, tokens, scale);
    }
    chips_.insert(key, pixmap);
    return pixmap;
}

void LauncherRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const LauncherListModel* model = listModel(index);
    const ListItem* item = model ? model->item(index) : nullptr;
    if (!item) return;
    const auto at = static_cast<std::size_t>(index.row());
    const Tokens& tokens = ThemeEnvironment::tokensFor(option.widget);
    const QRectF row(option.rect.x(), option.rect.y(), option.rect.width(), option.rect.height() - rowGap());
    const RowTreatment treatment = model->treatment(index.row(), option.state & QStyle::State_MouseOver);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    if (item->isHeader()) {
        paintHeader(*painter, row, *item, tokens);
    } else if (item->project()) {
        const bool selected = model->isSelected(index.row());
        const Listed listed{.controls = selected && model->openingControls() ? &*model->openingControls() : nullptr,
                            .icon = &model->openingIcon()};
        paintProjectRow(*painter, row, model->rows().project(at), treatment, tokens, &listed);
    } else {
        paintSmallRow(*painter, row, *item, model->rows().texts(at), treatment, tokens);
    }
    painter->restore();
}

void LauncherRowDelegate::paintSampleProject(QPainter& painter, const QRectF& row, const ProjectRowModel& model,
                                             RowTreatment treatment, const Tokens& tokens) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintProjectRow(painter, row, model, treatment, tokens, nullptr);
    painter.restore();
}

void LauncherRowDelegate::paintSampleRow(QPainter& painter, const QRectF& row, const ListItem& item,
                                         RowTreatment treatment, const Tokens& tokens) const {
    if (item.isHeader() || item.project()) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintSmallRow(painter, row, item, LauncherRows::Texts{}, treatment, tokens);
    painter.restore();
}

void LauncherRowDelegate::paintHeader(QPainter& painter, const QRectF& row, const ListItem& item,
                                      const Tokens& tokens) const {
    const auto& header = std::get<ListItem::Header>(item.value);
    const double scale = currentUIScale();
    const QRectF text = row.adjusted(6, 8, -6, -2);
    const bool path = ListRowTexts::headerIsPath(header.primary);
    const QFont primary =
        path ? appQFont(true, FontWeight::medium, 11 * scale) : appQFont(false, FontWeight::semibold, 10.5 * scale);
    // Shown as every stored name is (a typed path leads to folders of any name).
    QString primaryText = toQString(stackyard::displayText(header.primary));
    if (!path) primaryText = primaryText.toUpper();
    const double primaryWidth = std::min(QFontMetricsF(primary).horizontalAdvance(primaryText), text.width());
    drawText(painter, text, primary, tokens.muted(), primaryText, path ? Qt::ElideMiddle : Qt::ElideRight);
    if (!header.secondary.empty()) {
        const QRectF rest = text.adjusted(primaryWidth + 6, 0, 0, 0);
        drawText(painter, rest, appQFont(true, FontWeight::regular, 10 * scale), tokens.faint(),
                 toQString(header.secondary));
    }
}

void LauncherRowDelegate::paintSmallRow(QPainter& painter, const QRectF& row, const ListItem& item,
                                        const LauncherRows::Texts& facts, RowTreatment treatment,
                                        const Tokens& tokens) const {
    const double scale = currentUIScale();
    const bool selected = treatment == RowTreatment::cursor || treatment == RowTreatment::resting;
    const bool hovered = treatment == RowTreatment::hover;
    const double dpi = 96;
    // The trailing Return chip, standard look; returns where the text must end.
    const auto returnChip = [&](double right) {
        const QString key = toQString(LinuxWords::returnKey);
        const QSizeF size = KeyChip::measure(key, tokens, false, false, scale, dpi);
        KeyChip::paint(painter, QPointF(right - size.width(), row.center().y() - size.height() / 2), key, tokens, false,
                       false, scale, dpi);
        return right - size.width() - 8;
    };
    // Two lines, one under the other (3 apart), centred on the row.
    const auto twoLines = [&](const QRectF& area, const QFont& titleFont, const Color& titleColor, const QString& title,
                              Qt::TextElideMode titleElide, const QFont& subFont, const Color& subColor,
                              const QString& subtitle) {
        const double titleHeight = QFontMetricsF(titleFont).height();
        const double subHeight = subtitle.isEmpty() ? 0 : QFontMetricsF(subFont).height() + 3;
        const double top = area.center().y() - (titleHeight + subHeight) / 2;
        drawText(painter, QRectF(area.left(), top, area.width(), titleHeight), titleFont, titleColor, title,
                 titleElide);
        if (!subtitle.isEmpty())
            drawText(painter, QRectF(area.left(), top + titleHeight + 3, area.width(), subHeight - 3), subFont,
                     subColor, subtitle, Qt::ElideMiddle);
    };
    const double tileSide = 32 * scale;
    const QRectF tile(row.left() + 12, row.center().y() - tileSide / 2, tileSide, tileSide);
    const double textLeft = tile.right() + 12;

    const auto* create = std::get_if<ListItem::Create>(&item.value);
    const auto* pathCreate = std::get_if<ListItem::PathCreate>(&item.value);
    if (create || pathCreate) {
        // The create row has its own look: a tinted fill and an accent outline when selected.
        const std::string& name = create ? create->name : pathCreate->choice.name;
        const std::string& preview = create ? create->preview : pathCreate->choice.preview;
        const std::string& subtitle = create ? create->subtitle : pathCreate->choice.subtitle;
        if (selected)
            fillRoundedRect(painter, row, rowRadius, toQColor(tokens.accentSoft()));
        else if (hovered)
            fillRoundedRect(painter, row, rowRadius, toQColor(tokens.accentSoft().withOpacity(0.5)));
        if (selected) strokeRoundedRectInside(painter, row, rowRadius, toQColor(tokens.accent().withOpacity(0.4)), 1);
        fillRoundedRect(painter, tile, 9, toQColor(tokens.accentSoft()));
        strokeRoundedRectInside(painter, tile, 9, toQColor(tokens.accent().withOpacity(0.45)), 1);
        SymbolImages::paint(painter, tile, "plus", 12 * scale, toQColor(tokens.accentSoftText()), FontWeight::medium);
        double right = row.right() - 12;
        if (ListRowTexts::createShowsReturnChip(name, selected)) right = returnChip(right);
        const auto title = ListRowTexts::createTitle(name, preview);
        const QFont titleFont = title.placeholder ? appQFont(false, FontWeight::medium, 13.5 * scale)
                                                  : appQFont(true, FontWeight::medium, 12.5 * scale);
        twoLines(QRectF(textLeft, row.top(), right - textLeft, row.height()), titleFont,
                 title.placeholder ? tokens.muted() : tokens.accentSoftText(), toQString(title.text), Qt::ElideMiddle,
                 appQFont(false, FontWeight::regular, 11 * scale), tokens.muted(), toQString(subtitle));
        return;
    }

    RowChrome::paintBehind(painter, row, tokens, treatment, rowRadius);
    if (const auto* add = std::get_if<ListItem::AddFolder>(&item.value)) {
        fillRoundedRect(painter, tile, 9, toQColor(tokens.accentSoft()));
        SymbolImages::paint(painter, tile, "folder.badge.plus", 14 * scale, toQColor(tokens.accentSoftText()),
                            FontWeight::medium);
        double right = row.right() - 12;
        if (selected) right = returnChip(right);
        twoLines(QRectF(textLeft, row.top(), right - textLeft, row.height()),
                 appQFont(false, FontWeight::medium, 13.5 * scale), tokens.text(), toQString(facts.title),
                 Qt::ElideRight, appQFont(true, FontWeight::regular, 10.5 * scale), tokens.muted(),
                 toQString(add->path));
    } else if (const auto* pathFolder = std::get_if<ListItem::PathFolder>(&item.value)) {
        const double chip = chipSide * scale;
        const QPointF chipAt(row.left() + 12, row.center().y() - chip / 2);
        painter.drawPixmap(chipAt,
                           chipPixmap(facts.colorID, std::nullopt, tokens, painter.device()->devicePixelRatioF()));
        const double chevron = 10 * scale;
        double right = row.right() - 12 - chevron;
        SymbolImages::paint(painter, QRectF(right, row.center().y() - chevron / 2, chevron, chevron), "chevron.right",
                            chevron, toQColor(tokens.muted()));
        right -= 12 * scale;
        if (selected) {
            right = returnChip(right) + 8 - 12 * scale;
            const QFont continueFont = appQFont(false, FontWeight::medium, 11 * scale);
            const double w = QFontMetricsF(continueFont).horizontalAdvance(QStringLiteral("Continue"));
            drawText(painter, QRectF(right - w, row.top(), w + 1, row.height()), continueFont, tokens.text(),
                     QStringLiteral("Continue"));
            right -= w + 8;
        }
        const double left = chipAt.x() + chip + 12;
        twoLines(QRectF(left, row.top(), right - left, row.height()), appQFont(false, FontWeight::medium, 13.5 * scale),
                 tokens.text(), toQString(stackyard::displayText(pathFolder->folder.folderName)), Qt::ElideMiddle,
                 appQFont(true, FontWeight::regular, 10.5 * scale), tokens.muted(), toQString(facts.subtitle));
    }
    RowChrome::paintOver(painter, row, tokens, treatment, rowRadius, scale);
}

void LauncherRowDelegate::paintProjectRow(QPainter& painter, const QRectF& row, const ProjectRowModel& model,
                                          RowTreatment treatment, const Tokens& tokens, const Listed* listed) const {
    const double scale = currentUIScale();
    RowChrome::paintBehind(painter, row, tokens, treatment, rowRadius);

    const QRectF chip = chipRect(row);
    const QPixmap pixmap = chipPixmap(model.colorID, model.iconID, tokens, painter.device()->devicePixelRatioF());
    painter.drawPixmap(QPointF(chip.left() + 4 * scale, chip.top() + 4 * scale), pixmap);

    const QRectF actions = actionsRect(row);
    if (listed)
        SymbolImages::paint(painter, actions, "ellipsis", 12 * scale, toQColor(tokens.muted()), FontWeight::medium);

    const bool showsControls =
        listed && listed->controls && (treatment == RowTreatment::cursor || treatment == RowTreatment::resting);
    if (showsControls) paintOpeningControls(painter, row, *listed->controls, *listed->icon, tokens);
    const double columnRight = (showsControls ? openingControlsRect(row).left() : actions.left()) - 12 * scale;
    const double left = chip.right() + 12 * scale - 4 * scale;
    const QRectF column(left, row.top() + 8, columnRight - left, row.height() - 16);
    const QFont nameFont = appQFont(false, FontWeight::medium, 13.5 * scale);
    const QFont subFont = appQFont(true, FontWeight::regular, 10.5 * scale);
    const double nameHeight = QFontMetricsF(nameFont).height();
    const double subHeight = QFontMetricsF(subFont).height();
    const double top = column.center().y() - (nameHeight + (model.subtitle.empty() ? 0 : 4 + subHeight)) / 2;
    drawText(painter, QRectF(column.left(), top, column.width(), nameHeight), nameFont, tokens.text(),
             toQString(model.title));
    double x = column.left();
    const double y = top + nameHeight + 4;
    const QFontMetricsF sub(subFont);
    painter.setFont(subFont);
    const auto now = std::chrono::system_clock::now();
    for (std::size_t i = 0; i < model.subtitle.size() && x < column.right(); ++i) {
        const auto& piece = model.subtitle[i];
        if (i > 0) {
            painter.setPen(toQColor(tokens.faint()));
            painter.drawText(QPointF(x, y + sub.ascent()), QStringLiteral("·"));
            x += sub.horizontalAdvance(QStringLiteral("·")) + 4;
        }
        Color color = tokens.faint();
        if (piece.kind == ProjectRowModel::Piece::Kind::location && piece.colorID)
            color = tokens.colorForColorID(*piece.colorID).withOpacity(0.85);
        else if (piece.kind == ProjectRowModel::Piece::Kind::individualFolder)
            color = tokens.muted();
        const QString text = sub.elidedText(toQString(piece.shown(now, times_)), Qt::ElideRight, column.right() - x);
        painter.setPen(toQColor(color));
        painter.drawText(QPointF(x, y + sub.ascent()), text);
        x += sub.horizontalAdvance(text) + 4;
    }
    RowChrome::paintOver(painter, row, tokens, treatment, rowRadius, scale);
}

void LauncherRowDelegate::paintOpeningControls(QPainter& painter, const QRectF& row, const OpeningControlsModel& model,
                                               const QImage& image, const Tokens& tokens) const {
    const double scale = currentUIScale();
    const QRectF controls = openingControlsRect(row);
    if (pointer_ && controls.contains(*pointer_))
        fillRoundedRect(painter, controls, 8, toQColor(tokens.translucentSurface2().withOpacity(0.5)));

    // The open button: the application's icon and "Open in …", or "Not assigned".
    const QRectF button = openButtonRect(row);
    const double iconSide = 21 * scale;
    const QRectF icon(button.left() + 5 * scale, button.center().y() - iconSide / 2, iconSide, iconSide);
    if (model.targetApp)
        ApplicationIcon::paintImage(painter, icon, image, tokens);
    else
        SymbolImages::paint(painter, icon, "app", iconSide * 0.8, toQColor(tokens.muted()));
    const double titleLeft = icon.right() + 7 * scale;
    drawText(painter, QRectF(titleLeft, button.top(), button.right() - 5 * scale - titleLeft, button.height()),
             appQFont(false, FontWeight::medium, 11.5 * scale), model.targetApp ? tokens.text() : tokens.muted(),
             toQString(model.title));

    SymbolImages::paint(painter, openMenuRect(row), "chevron.down", 9 * scale, toQColor(tokens.muted()));

    // The held keys, "↵" when none is held.
    const QRectF keys = keyFieldRect(row);
    fillRoundedRect(painter, keys, 6, toQColor(tokens.surface().withOpacity(0.28)));
    strokeRoundedRectInside(painter, keys, 6, toQColor(tokens.border()), 1);
    KeyText::draw(painter, keys, appQFont(false, FontWeight::regular, 10.5 * scale), toQColor(tokens.muted()),
                  toQString(model.keyField), 10.5 * scale, FontWeight::regular);
}

}  // namespace stackyard
