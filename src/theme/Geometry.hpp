#pragma once
// Plain points, sizes and rectangles in logical pixels, for the kit's layout rules that are
// worked out before any toolkit draws them.

namespace stackyard {

struct PointF {
    double x = 0, y = 0;
    bool operator==(const PointF&) const = default;
};

struct SizeF {
    double width = 0, height = 0;
    bool operator==(const SizeF&) const = default;
};

struct RectF {
    double x = 0, y = 0, width = 0, height = 0;

    double maxX() const { return x + width; }
    double maxY() const { return y + height; }
    double midX() const { return x + width / 2; }
    double midY() const { return y + height / 2; }
    RectF insetBy(double d) const { return {x + d, y + d, width - 2 * d, height - 2 * d}; }
    bool operator==(const RectF&) const = default;
};

// A run of text as laid out: its advance width, line height and ascent above the baseline.
struct TextBox {
    double width = 0, height = 0, ascent = 0;
    bool operator==(const TextBox&) const = default;
};

}  // namespace stackyard
