#pragma once
// The face of an "Add a location" button: a plus, the words and a Return key chip on an accent
// capsule, with a white wash while hovered and a ring while focused. Both flags come from the
// owner (the New Project sheet's well, the launcher's empty state); the label keeps none.
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

class AddLocationCapsuleLabel : public KitWidget {
    Q_OBJECT
public:
    explicit AddLocationCapsuleLabel(QWidget* parent = nullptr);

    void setFocusedLook(bool focused);
    void setHoveringLook(bool hovering);
    QSize sizeHint() const override;

    static constexpr double shadowBlur = 6, shadowOffsetY = 2;
    static QSizeF measure(const Tokens& tokens, double scale, double dpiY);
    static void paint(QPainter& painter, const QRectF& capsule, bool focused, bool hovering, const Tokens& tokens,
                      double scale, double dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool focused_ = false;
    bool hovering_ = false;
};

}  // namespace stackyard
