#pragma once
// The search page's demonstration: a miniature launcher with a search bar holding a query and,
// under it, sample rows painted by the launcher list's own delegate (project rows and the
// create row), so the sample looks like the real list in every theme and scale.
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "launcher/ProjectRowModel.hpp"
#include "state/ListItem.hpp"
#include "theme/RowChromeStyle.hpp"
#include "tour/TourMiniWindow.hpp"

namespace stackyard {

class LauncherRowDelegate;

class TourMiniLauncher : public TourMiniWindow {
    Q_OBJECT
public:
    struct Row {
        std::variant<ProjectRowModel, ListItem> content;  // a project row, or a create row
        RowTreatment treatment = RowTreatment::none;
        std::optional<QString> chip;  // a key hint at the end of a project row shown as the cursor
    };

    // `width` is the design width in points at the default UI scale.
    TourMiniLauncher(QString query, std::vector<Row> rows, double width, QWidget* parent = nullptr);
    ~TourMiniLauncher() override;

    const std::vector<Row>& rows() const { return rows_; }
    // Where each row is painted, in the widget's coordinates.
    std::vector<QRectF> rowRects() const;

protected:
    void paintContent(QPainter& painter, const QRectF& card, const Tokens& tokens) override;

private:
    QRectF searchBarRect() const;

    std::unique_ptr<LauncherRowDelegate> delegate_;
    QString query_;
    std::vector<Row> rows_;
};

}  // namespace stackyard
