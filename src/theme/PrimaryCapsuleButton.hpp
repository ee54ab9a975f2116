#pragma once
// The sheets' main button: the primary capsule label in a button that runs its action. It
// never shows a focus ring, shows its label at reduced opacity while held down, and is
// disabled (to clicks and to its shortcut) unless `enabled` and its container are. The widget
// is larger than the capsule by the room its shadow needs; only the capsule takes clicks.
#include <QAbstractButton>
#include <QKeySequence>
#include <QMargins>

#include <functional>

#include "theme/Tokens.hpp"

namespace stackyard {

class PrimaryCapsuleButton : public QAbstractButton {
    Q_OBJECT
public:
    PrimaryCapsuleButton(const QString& title, bool enabled, const QKeySequence& shortcut, std::function<void()> action,
                         QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // Where the capsule is drawn inside the widget.
    QRectF capsuleRect() const;
    // The widget's room for the shadow around its capsule.
    static QMargins shadowRoom();

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovering_ = false;
};

// A button label's opacity under the kit's press style.
double designedPressStyleOpacity(bool pressed);

}  // namespace stackyard
