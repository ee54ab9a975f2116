#pragma once
// The one delegate of the launcher list: it sizes and paints every kind of row (project,
// create, add-folder, path-folder, header) and tells where a row's controls lie, so that the
// list's clicks can leave them to the controls. The selected project row carries the opening
// controls: the open button, the application menu's chevron and the held keys. It paints what
// the list model keeps for each row and asks nothing of the state, so painting never reads the
// disk; only relative times are written as the row is painted. Folder chips are painted once
// into pixmaps kept per device pixel ratio; a move to a screen with another ratio drops them.
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <memory>
#include <optional>
#include <vector>

#include "launcher/LauncherRows.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "launcher/RowClicks.hpp"
#include "theme/RowChromeStyle.hpp"

namespace stackyard {

class LauncherListModel;
struct ListItem;
struct OpeningControlsModel;
struct ProjectRowModel;
struct ProjectFolder;
struct Tokens;

class LauncherRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit LauncherRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Space below each row, between it and the next.
    static double rowGap() { return 3; }
    // The controls of a row (its folder chip, the opening controls while it is selected, and
    // its actions button), in the row's own coordinates, for a row painted in `rowRect`
    // (origin at 0,0).
    std::vector<RowClicks::ControlFrame> controls(const ListItem& item, bool selected, const QRectF& rowRect) const;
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
    // The pointer in the list's viewport, for the opening controls' hover; none outside it.
    void setPointer(std::optional<QPointF> point) { pointer_ = point; }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // How many folder chips are kept painted.
    int cachedChipCount() const { return static_cast<int>(chips_.size()); }

private:
    // What a listed project row adds to a sample: its actions button, and its opening controls
    // while it is selected.
    struct Listed {
        const OpeningControlsModel* controls = nullptr;
        const QImage* icon = nullptr;
    };
    void paintHeader(QPainter& painter, const QRectF& row, const ListItem& item, const Tokens& tokens) const;
    void paintProjectRow(QPainter& painter, const QRectF& row, const ProjectRowModel& model, RowTreatment treatment,
                         const Tokens& tokens, const Listed* listed) const;  // listed: null for a sample
    void paintSmallRow(QPainter& painter, const QRectF& row, const ListItem& item, const LauncherRows::Texts& facts,
                       RowTreatment treatment, const Tokens& tokens) const;
    void paintOpeningControls(QPainter& painter, const QRectF& row, const OpeningControlsModel& model,
                              const QImage& icon, const Tokens& tokens) const;
    QPixmap chipPixmap(const std::optional<std::string>& colorID, const std::optional<std::string>& iconID,
                       const Tokens& tokens, double dpr) const;

    RelativeTimeFormatter times_;
    mutable QHash<QString, QPixmap> chips_;
    mutable double chipRatio_ = 0;
    std::optional<QPointF> pointer_;
};

}  // namespace stackyard
