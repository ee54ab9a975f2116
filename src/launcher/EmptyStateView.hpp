#pragma once
// The notice shown in place of rows: no favourites, no locations, the first run, the access card.
#include <QString>
#include <QWidget>

namespace stackyard {

class EmptyStateView : public QWidget {
    Q_OBJECT
public:
    explicit EmptyStateView(QWidget* parent);
    void setTexts(QString title, QString body, QString button = {});
    const QString& title() const { return title_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_, body_, button_;
};

}  // namespace stackyard
