#pragma once
// A keyboard key drawn as a small three-dimensional keycap: a rounded face with a glyph (and
// maybe a word) on a darker base that shows as a ledge, sinking onto it while pressed.
#include <QString>

#include <optional>

#include "theme/KeyCapLayout.hpp"
#include "theme/KitWidget.hpp"

class QPainter;

namespace stackyard {

struct KeyCapSpec {
    QString glyph;
    std::optional<QString> label;
    double size = 13;  // points before the UI scale
    bool stacked = false;
    bool pressed = false;
    std::optional<double> minWidth;  // points before the UI scale
    bool compact = false;            // the form used inside text

    bool operator==(const KeyCapSpec&) const = default;
};

class KeyCap : public KitWidget {
    Q_OBJECT
public:
    explicit KeyCap(KeyCapSpec spec, QWidget* parent = nullptr);

    const KeyCapSpec& spec() const { return spec_; }
    void setSpec(KeyCapSpec spec);
    void setPressed(bool pressed);
    QSize sizeHint() const override;

    static KeyCapLayout layout(const KeyCapSpec& spec, double scale, double dpiY);
    static void paint(QPainter& painter, const QPointF& topLeft, const KeyCapSpec& spec, const Tokens& tokens,
                      double scale, double dpiY);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KeyCapSpec spec_;
};

}  // namespace stackyard
