#pragma once
// The sheets' secondary button (Cancel, say): a neutral capsule with a title, tinted while
// hovered and dimmed while held down, with an optional keyboard shortcut. It follows the
// enabled state of its surroundings and shows no focus look.
#include <QAbstractButton>
#include <QKeySequence>

#include <functional>

namespace stackyard {

class QuietCapsuleButton : public QAbstractButton {
    Q_OBJECT
public:
    QuietCapsuleButton(const QString& title, const QKeySequence& shortcut, std::function<void()> action,
                       QWidget* parent = nullptr);

    bool hovering() const { return hovering_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool hovering_ = false;
};

// A button label's opacity under the sheets' press style: dimmed while held down.
double pressDimStyleOpacity(bool pressed);

}  // namespace stackyard
