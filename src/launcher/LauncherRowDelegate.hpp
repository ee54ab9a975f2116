#pragma once
// The one delegate of the launcher list: it sizes and paints every kind of row (project,
// create, add-folder, path-folder, header) and tells where a row's controls lie, so that the
// list's clicks can leave them to the controls. The selected project row carries the opening
// controls: the open button, the application menu's chevron and the held keys. It paints what
// the list model keeps for each row and asks nothing of the state, so painting never reads the
// disk; only relative times are written as the row is painted. Folder chips are painted once
// into pixmaps kept per device pixel ratio; a move to a screen with another ratio drops them.
//
// A project's name and a path header take a second line when one is too short for them, so a
// row's height depends on its width, and a project row's on whether it is selected (the
// opening controls take room from its name).
#include <QFont>
#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>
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
    ~LauncherRowDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of row `row`'s cell in a list `width` wide: one of the few a row can have (a
    // project's name on one line or two, beside the opening controls or not; a header; a small
    // row), with the list's padding and the gap below it.
    int rowHeight(const LauncherListModel& model, int row, double width) const;
    // How many rows were measured since the delegate was made.
    long measuredRows() const { return measuredRows_; }

    // The list's padding: 8 above its first row (none when that row is a header, which has
    // room above its text of its own), 10 below its last, 3 between two rows.
    static constexpr double listTopPadding = 8, listBottomPadding = 10, rowGap = 3;
    // Where the row of `index` is painted inside its cell `cell`: the cell without the list's
    // padding and the gap below it.
    QRectF rowRect(const QRect& cell, const QModelIndex& index) const;

    // The controls of a row (its folder chip, the opening controls while it is selected, and
    // its actions button), in the row's own coordinates, for a row painted in `rowRect`
    // (origin at 0,0). `opening`: the selected project row's opening controls, else null.
    // `openingWidth`: the opening controls' width in that row (openingWidth), 0 for the usual.
    std::vector<RowClicks::ControlFrame> controls(const ListItem& item, const OpeningControlsModel* opening,
                                                  const QRectF& rowRect, double openingWidth = 0) const;
    QRectF chipRect(const QRectF& rowRect) const;
    QRectF actionsRect(const QRectF& rowRect) const;
    // Row heights before the gap at one line: project rows, and the smaller create and folder rows.
    static double projectRowHeight();
    static double smallRowHeight();
    // Rows painted outside the list, as samples of it (the tour): the caller gives what the
    // row shows and its treatment. A sample project row has no actions button.
    void paintSampleProject(QPainter& painter, const QRectF& row, const ProjectRowModel& model, RowTreatment treatment,
                            const Tokens& tokens) const;
    void paintSampleRow(QPainter& painter, const QRectF& row, const ListItem& item, RowTreatment treatment,
                        const Tokens& tokens) const;

    // The opening controls of the selected row: the open button, the menu chevron and the field
    // of the held keys `keys`, `width` wide (0: their usual width). The field fits its keys and
    // takes its room from the button, which at its usual width holds "Open in File Manager" whole
    // at rest.
    struct OpeningLayout {
        QRectF controls, button, menu, keys;
        QFont keyFont;  // smaller only when the keys would not fit even then
    };
    OpeningLayout openingLayout(const QRectF& rowRect, const QString& keys, double width = 0) const;
    QRectF openingControlsRect(const QRectF& rowRect, double width = 0) const;
    // The width of the opening controls in the selected row `row` of `model`, painted in
    // `rowRect`: their usual width, which keeps one width from row to row, unless the row's
    // name or subtitle would then be cut; they then give way as far as what they hold now (the
    // title and the held keys) allows.
    double openingWidth(const LauncherListModel& model, int row, const QRectF& rowRect) const;
    // The pointer in the list's viewport, for the opening controls' hover; none outside it.
    void setPointer(std::optional<QPointF> point) { pointer_ = point; }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

private:
    // The fonts and sizes of one UI scale, made again when the scale changes.
    struct Metrics;
    const Metrics& metrics() const;
    // What a listed project row adds to a sample: its actions button, and its opening controls
    // while it is selected.
    struct Listed {
        const OpeningControlsModel* controls = nullptr;
        const QImage* icon = nullptr;
        double nameWidth = 0;     // keptNameWidth of the row
        double openingWidth = 0;  // of its opening controls, while it is selected
    };
    // The width of a project row's name: beside opening controls `controlsWidth` wide, or with
    // none (0) up to the actions button.
    double nameWidth(const QRectF& row, double controlsWidth) const;
    // The width the subtitle takes on one line, as written at `now`.
    double subtitleWidth(const ProjectRowModel& model, Timestamp now) const;
    // A project row's name in at most `maxLines` lines of `width`.
    QStringList nameLines(const QString& name, double width, int maxLines) const;
    int nameLineCount(const LauncherListModel& model, int row, double width) const;
    // The width a project row's name takes on one line, or a little more, measured once.
    double keptNameWidth(const LauncherRows& rows, std::size_t at) const;
    // The width a name takes on one line, or a little more; `shown` gives it as shown.
    double oneLineNameWidth(const std::string& stored, const std::function<QString()>& shown) const;
    double projectHeight(int nameLines) const;
    // A header: its text's width, and its primary text in lines (a path takes two at most).
    double headerTextWidth(double rowWidth, const ListItem& item) const;
    QStringList headerLines(const QString& title, bool path, double width) const;
    double headerHeight(const QStringList& lines, bool path) const;
    void paintHeader(QPainter& painter, const QRectF& row, const ListItem& item, const LauncherRows::Texts& texts,
                     const Tokens& tokens) const;
    void paintProjectRow(QPainter& painter, const QRectF& row, const ProjectRowModel& model, RowTreatment treatment,
                         const Tokens& tokens, const Listed* listed) const;  // listed: null for a sample
    void paintSubtitle(QPainter& painter, const ProjectRowModel& model, double left, double right, double y,
                       const Tokens& tokens) const;
    void paintSmallRow(QPainter& painter, const QRectF& row, const ListItem& item, const LauncherRows::Texts& facts,
                       RowTreatment treatment, const Tokens& tokens) const;
    void paintCreateRow(QPainter& painter, const QRectF& row, const std::string& name, const std::string& preview,
                        const std::string& subtitle, RowTreatment treatment, const Tokens& tokens) const;
    void paintAddFolderRow(QPainter& painter, const QRectF& row, const ListItem::AddFolder& add,
                           const LauncherRows::Texts& facts, bool selected, const Tokens& tokens) const;
    void paintPathFolderRow(QPainter& painter, const QRectF& row, const ListItem::PathFolder& pathFolder,
                            const LauncherRows::Texts& facts, bool selected, const Tokens& tokens) const;
    void paintOpeningControls(QPainter& painter, const QRectF& row, const OpeningControlsModel& model,
                              const QImage& icon, RowTreatment treatment, const Tokens& tokens, double width) const;
    QPixmap chipPixmap(const std::optional<std::string>& colorID, const std::optional<std::string>& iconID,
                       const Tokens& tokens, double dpr) const;

    RelativeTimeFormatter times_;
    mutable std::unique_ptr<Metrics> metrics_;
    mutable QHash<QString, QPixmap> chips_;
    mutable double chipRatio_ = 0;
    mutable long measuredRows_ = 0;
    std::optional<QPointF> pointer_;
};

}  // namespace stackyard
