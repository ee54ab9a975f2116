#pragma once
// The notice shown in place of rows: no favourites, no locations, the first run, the access card.
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

namespace stackyard {

class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyStateView(QWidget* parent);
    // The notice's texts, and its button's title and action (none without a title).
    void setTexts(QString title, QString body, QString button = {}, std::function<void()> action = {});
    const QString& title() const { return title_; }
    // Where the button is drawn; empty without one.
    QRectF buttonRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Layout {
        double top = 0, titleHeight = 0, bodyHeight = 0;
        QRectF button;
    };
    Layout layout() const;

    QString title_, body_, button_;
    std::function<void()> action_;
};

}  // namespace stackyard
