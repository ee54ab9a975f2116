#pragma once
// The strip over the list: the scope's title opening the scope menu, the focus marks of the
// Locations and Projects panels, and the Favorites filter.
#include <QRectF>
#include <QWidget>

namespace stackyard {

class AppState;

class LauncherNavigationBar : public QWidget {
    Q_OBJECT
public:
    LauncherNavigationBar(AppState& state, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont titleFont() const;
    QString titleText() const;
    QRectF titleRect() const;
    QRectF favoritesRect() const;

    AppState& state_;
};

}  // namespace stackyard
