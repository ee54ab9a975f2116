#pragma once
// The base of the kit's widgets: reads the tokens of its environment and keeps the private
// hover flag, which follows the pointer at once.
#include <QWidget>

#include "theme/Tokens.hpp"

namespace stackyard {

class KitWidget : public QWidget {
    Q_OBJECT
public:
    explicit KitWidget(QWidget* parent = nullptr);

    const Tokens& tokens() const;
    bool hovering() const { return hovering_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    double dpiY() const;

private:
    bool hovering_ = false;
};

}  // namespace stackyard
