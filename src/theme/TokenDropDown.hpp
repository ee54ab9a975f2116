#pragma once
// A drop-down whose closed face is the kit's designed token: the chosen entry's text and a
// chevron, tinted while hovered, outlined in the accent while its list is open or while the
// keyboard is on it (not after a click); a value that needs attention shows the warning sign.
// Its open list is the kit's menu card. It lays out at the token's size.
#include <QComboBox>

#include "theme/FocusRing.hpp"

namespace stackyard {

class TokenDropDown : public QComboBox {
    Q_OBJECT
public:
    explicit TokenDropDown(QWidget* parent = nullptr);

    // The chosen value needs attention (a default whose folder is gone, say).
    void setWarning(bool warning);
    bool warning() const { return warning_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool warning_ = false;
    bool open_ = false;
    bool hovering_ = false;
    KeyboardFocusLook focusLook_;
};

}  // namespace stackyard
