#pragma once
// A text field in the kit's frame: `searchBG` in corners of 9, outlined in the accent while the
// field has the keyboard and in `border` otherwise, the field itself without a frame of its own.
#include <QWidget>

#include "theme/Tokens.hpp"

class QLineEdit;

namespace stackyard {

// A text field (a line edit or a text view) drawn on the ground of what holds it: no base of its
// own, its text and placeholder in the theme's colours; changed only when they differ, so that
// a holder may apply it at every paint.
void applyFieldInk(QWidget* field, const Tokens& tokens);

class FieldFrame : public QWidget {
    Q_OBJECT
public:
    // `mono` sets the text in the code face; `size` is points × the UI scale.
    FieldFrame(bool mono, double size, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field_;
};

}  // namespace stackyard
