#pragma once
// The one delegate of the launcher list: it sizes and paints every kind of row (project,
// create, add-folder, path-folder, header) and tells where a row's controls lie, so that the
// list's clicks can leave them to the controls. The selected project row carries the opening
// controls: the open button, the application menu's chevron and the held keys. Folder chips are painted once into
// pixmaps kept per device pixel ratio; a move to a screen with another ratio drops them.
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>
#include <vector>

#include "launcher/RelativeTimeFormatter.hpp"
#include "launcher/RowClicks.hpp"
#include "theme/RowChromeStyle.hpp"

namespace stackyard {

class AppState;
struct ListItem;
struct ProjectRowModel;
struct ProjectFolder;
struct Tokens;

class LauncherRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LauncherRowDelegate(AppState& state, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Space below each row, between it and the next.
    static double rowGap() { return 3; }
    // The controls of a row (its folder chip, the opening controls while it is selected, and
    // its actions button), in the row's own coordinates, for a row painted in `rowRect`
    // (origin at 0,0).
    std::vector<RowClicks::ControlFrame> controls(const ListItem& item, const QRectF& rowRect) const;
    QRectF chipRect(const QRectF& rowRect) const;
    QRectF actionsRect(const QRectF& rowRect) const;
    // Row heights before the gap: project rows, and the smaller create and folder rows.
    static double projectRowHeight();
    static double smallRowHeight();
    // Rows painted outside the list, as samples of it (the tour): the caller gives what the
    // row shows and its treatment. A sample project row has no actions button.
    void paintSampleProject(QPainter& painter, const QRectF& row, const ProjectRowModel& model, RowTreatment treatment,
                            const Tokens& tokens) const;
    void paintSampleRow(QPainter& painter, const QRectF& row, const ListItem& item, RowTreatment treatment,
                        const Tokens& tokens) const;
    // The opening controls of the selected row, and their open button, menu chevron and key field.
    QRectF openingControlsRect(const QRectF& rowRect) const;
    QRectF openButtonRect(const QRectF& rowRect) const;
    QRectF openMenuRect(const QRectF& rowRect) const;
    QRectF keyFieldRect(const QRectF& rowRect) const;
    // Whether the item's row is the selected one (it then shows the opening controls).
    bool isSelected(const ListItem& item) const;
    // The pointer in the list's viewport, for the opening controls' hover; none outside it.
    void setPointer(std::optional<QPointF> point) { pointer_ = point; }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // How many folder chips are kept painted.
    int cachedChipCount() const { return static_cast<int>(chips_.size()); }

private:
    void paintProject(QPainter& painter, const QRectF& row, const ListItem& item, bool selected, bool hovered,
                      const Tokens& tokens) const;
    void paintHeader(QPainter& painter, const QRectF& row, const ListItem& item, const Tokens& tokens) const;
    void paintProjectRow(QPainter& painter, const QRectF& row, const ProjectRowModel& model, RowTreatment treatment,
                         const Tokens& tokens, const ProjectFolder* listed) const;  // listed: null for a sample
    void paintSmallRow(QPainter& painter, const QRectF& row, const ListItem& item, RowTreatment treatment,
                       const Tokens& tokens) const;
    void paintOpeningControls(QPainter& painter, const QRectF& row, const ProjectFolder& project,
                              const Tokens& tokens) const;
    QPixmap chipPixmap(const std::optional<std::string>& colorID, const std::optional<std::string>& iconID,
                       const Tokens& tokens, double dpr) const;

    AppState& state_;
    RelativeTimeFormatter times_;
    mutable QHash<QString, QPixmap> chips_;
    mutable double chipRatio_ = 0;
    std::optional<QPointF> pointer_;
};

}  // namespace stackyard
