#pragma once
// The capsule labels of the sheets: primary (accent gradient), quiet, small and destructive.
// Display only: the owner puts one in a button or makes it clickable and passes `focused`.
#include "theme/CapsuleStyles.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

class CapsuleLabel : public KitWidget {
    Q_OBJECT
public:
    CapsuleLabel(CapsuleKind kind, QString title, QWidget* parent = nullptr);

    void setFocusedLook(bool focused);
    QSize sizeHint() const override;

    static QSizeF measure(CapsuleKind kind, const QString& title, const Tokens& tokens, double scale, double dpiY);
    static void paint(QPainter& painter, const QRectF& rect, CapsuleKind kind, const QString& title,
                      const CapsuleState& state, const Tokens& tokens, double scale, double dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CapsuleKind kind_;
    QString title_;
    bool focused_ = false;
};

}  // namespace stackyard
