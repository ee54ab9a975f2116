#pragma once
// The notice shown in place of rows: no favourites, no locations, the first run, the access card.
// Each kind has its own mark, type sizes, spacing and button.
#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>

namespace stackyard {

class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { noFavorites, firstRun, addLocation, grantAccess };

    explicit EmptyStateView(QWidget* parent);
    // The notice's kind and texts, and its button's title and action (the add-location and
    // access notices have a button; the add-location button draws its own words).
    void setTexts(Kind kind, QString title, QString body, QString button = {}, std::function<void()> action = {});
    Kind kind() const { return kind_; }
    const QString& title() const { return title_; }
    // Where the button is drawn; empty without one.
    QRectF buttonRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Layout {
        QRectF mark, title, body, button;
    };
    Layout layout() const;
    void setButtonHovered(bool hovered);

    Kind kind_ = Kind::noFavorites;
    QString title_, body_, button_;
    std::function<void()> action_;
    bool buttonHovered_ = false;
};

}  // namespace stackyard
