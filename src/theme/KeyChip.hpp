#pragma once
// A key or key combination on a small rounded chip, plain or on an accent fill (prominent).
#include <optional>

#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

class KeyChip : public KitWidget {
    Q_OBJECT
public:
    KeyChip(QString text, bool prominent, bool quiet, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    static QSizeF measure(const QString& text, const Tokens& tokens, bool prominent, bool quiet, double scale,
                          double dpiY);
    // `ground`, when given, is the colour the chip lies on (see keyChipStyle).
    static void paint(QPainter& painter, const QPointF& topLeft, const QString& text, const Tokens& tokens,
                      bool prominent, bool quiet, double scale, double dpiY, const std::optional<Color>& ground = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    bool prominent_, quiet_;
};

}  // namespace stackyard
