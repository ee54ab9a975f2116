#pragma once
// What the New Project sheet shows in place of location cards while there is no location: a
// dashed, tinted well saying "No locations yet" with an "Add a location" capsule. A click asks
// to add one; so does Space, which the sheet's keys decide, as they do Up (to the name field).
#include <functional>

#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

class NewProjectAddLocationWell : public KitWidget {
    Q_OBJECT
public:
    explicit NewProjectAddLocationWell(std::function<void()> onAdd, QWidget* parent = nullptr);

    // The sheet's focus value is `roots` (the well's keyboard look).
    void setFocusedLook(bool focused);
    bool focusedLook() const { return focused_; }
    // The capsule lies under the texts when the wide row does not fit.
    bool usesNarrowLayout() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void focusTaken();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    double wideWidth() const;
    std::function<void()> onAdd_;
    bool focused_ = false;
};

}  // namespace stackyard
