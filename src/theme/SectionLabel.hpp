#pragma once
// The upper-case caption above a group of fields, in the monospaced face.
#include "theme/KitWidget.hpp"

namespace stackyard {

class SectionLabel : public KitWidget {
    Q_OBJECT
public:
    explicit SectionLabel(QString text, QWidget* parent = nullptr);

    QString displayedText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace stackyard
