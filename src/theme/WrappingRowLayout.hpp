#pragma once
// A Qt layout that sets its items left to right at their ideal sizes and wraps to a new row
// at the right edge (the rules of WrappingHStack).
#include <QLayout>
#include <QList>

#include "theme/WrappingHStack.hpp"

namespace stackyard {

class WrappingRowLayout : public QLayout {
public:
    WrappingRowLayout(double spacing, double lineSpacing, QWidget* parent = nullptr);
    ~WrappingRowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    std::vector<SizeF> itemSizes() const;

    WrappingHStack stack_;
    QList<QLayoutItem*> items_;
};

}  // namespace stackyard
