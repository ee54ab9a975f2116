#pragma once
// One opening target of a project: an open key's application, or "Other application…". The
// focused open ladder lists these rows (the cursor's row marked), as does the details sheet
// (each row with its own key). A click opens the project with the row's application,
// whatever keys are held.
#include "core/ProjectFolder.hpp"
#include "state/OpenPanelRow.hpp"
#include "theme/KitWidget.hpp"

namespace stackyard {

class AppState;

class OpenRowView : public KitWidget {
    Q_OBJECT
public:
    OpenRowView(AppState& state, ProjectFolder project, OpenPanelRow row, bool isFirst, bool isCursor,
                bool chipsVisible, QWidget* parent = nullptr);

    // Shows another row in place; the hover stays.
    void setRow(ProjectFolder project, OpenPanelRow row, bool isFirst, bool isCursor, bool chipsVisible);
    const OpenPanelRow& row() const { return row_; }
    bool isCursor() const { return isCursor_; }
    // What a click does.
    void open();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }
    // "Other application…" has no line limit: in a narrow row it wraps and the row grows.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The title's box in a row of this width, and the key chip's size (empty: none).
    double titleWidth(double rowWidth) const;
    QSizeF chipSize() const;

    AppState& state_;
    ProjectFolder project_;
    OpenPanelRow row_;
    bool isFirst_ = false;
    bool isCursor_ = false;
    bool chipsVisible_ = false;
    bool pressed_ = false;
};

}  // namespace stackyard
