#pragma once
// A capsule of the kit as a button the keyboard reaches: the label of its kind (primary, quiet,
// small, destructive), tinted while hovered and dimmed while held down, with the kind's focus
// look while it holds the focus the keyboard gave it. Space, Return and Enter press it (Return
// and Enter through the key router). A
// primary capsule keeps room around it for its shadow; only the capsule takes clicks.
#include <QAbstractButton>

#include <functional>

#include "keys/KeyedControl.hpp"
#include "theme/CapsuleStyles.hpp"
#include "theme/FocusRing.hpp"

namespace stackyard {

class CapsuleButton : public QAbstractButton, public KeyedControl {
    Q_OBJECT
public:
    CapsuleButton(CapsuleKind kind, const QString& title, std::function<void()> action, QWidget* parent = nullptr);

    CapsuleKind kind() const { return kind_; }
    QSize sizeHint() const override;
    // Where the capsule is drawn inside the widget.
    QRectF capsuleRect() const;

    ControlKind controlKind() const override { return ControlKind::button; }
    void applyControlKey(ControlKey) override { click(); }

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QMargins room() const;

    CapsuleKind kind_;
    bool hovering_ = false;
    KeyboardFocusLook focusLook_;
};

}  // namespace stackyard
