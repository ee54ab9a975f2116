#pragma once
// A compact on/off option: a check box and a label on a borderless chip that tints while
// hovered. The value belongs to the owner (the New Project sheet's Git option, say): the chip
// reads it through `isOn` and writes the opposite through `setOn` on each activation. Tab
// reaches it, and it shows the kit's focus ring while the keyboard is on it.
#include <QAbstractButton>

#include <functional>

#include "theme/FocusRing.hpp"
#include "theme/Tokens.hpp"

class QPainter;

namespace stackyard {

class CheckChip : public QAbstractButton {
    Q_OBJECT
public:
    CheckChip(QString label, const QString& accessibilityLabel, std::function<bool()> isOn,
              std::function<void(bool)> setOn, bool allowsLabelTruncation, QWidget* parent = nullptr);

    bool isOn() const { return isOn_ ? isOn_() : false; }
    bool hovering() const { return hovering_; }
    // Shows the owner's value again after the owner changed it.
    void refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static void paint(QPainter& painter, const QRectF& rect, const QString& label, bool on, bool hovering,
                      const Tokens& tokens, double scale, double dpiY, bool focusRing = false);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void nextCheckState() override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString label_;
    std::function<bool()> isOn_;
    std::function<void(bool)> setOn_;
    bool allowsLabelTruncation_;
    bool hovering_ = false;
    KeyboardFocusLook focusLook_;
};

}  // namespace stackyard
