#pragma once
// The open-keys page's demonstration: the open ladder of a sample project on a designed menu
// card, one menu row per key slot. The slot of exactly the keys held is drawn prominent and
// slots without an application are dimmed, so the card follows the keys the person holds.
#include <QString>
#include <QWidget>

#include <vector>

#include "tour/TourDemos.hpp"

namespace stackyard {

class TourLadderCard : public QWidget {
    Q_OBJECT
public:
    // Room for the card's shadow around it.
    static constexpr double shadowSide = 18, shadowTop = 12, shadowBottom = 26;

    // `width` is the design width in points at the default UI scale.
    TourLadderCard(QString project, std::vector<TourLadderRow> rows, double width, QWidget* parent = nullptr);

    const std::vector<TourLadderRow>& rows() const { return rows_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF cardRect() const;
    double headerHeight() const;

    QString project_;
    std::vector<TourLadderRow> rows_;
};

}  // namespace stackyard
