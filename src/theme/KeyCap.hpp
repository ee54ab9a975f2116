#pragma once
// A keyboard key drawn as a small three-dimensional keycap: a rounded face with a glyph (and
// maybe a word) on a darker base that shows as a ledge, sinking onto it while pressed.
#include <QString>

#include <optional>

#include "theme/KeyCapLayout.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

struct KeyCapOptions {
    QString glyph;
    std::optional<QString> label;
    double size = 13;  // points before the UI scale
    bool stacked = false;
    bool pressed = false;
    std::optional<double> minWidth;  // points before the UI scale
    bool compact = false;            // the form used inside text

    bool operator==(const KeyCapOptions&) const = default;
};

class KeyCap : public KitWidget {
    Q_OBJECT
public:
    explicit KeyCap(KeyCapOptions options, QWidget* parent = nullptr);

    const KeyCapOptions& options() const { return options_; }
    void setOptions(KeyCapOptions options);
    void setPressed(bool pressed);
    QSize sizeHint() const override;

    static KeyCapLayout layout(const KeyCapOptions& options, double scale, double dpiY);
    static void paint(QPainter& painter, const QPointF& topLeft, const KeyCapOptions& options, const Tokens& tokens,
                      double scale, double dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyCapOptions options_;
};

}  // namespace stackyard
