/*
 * Computes a keycap's proportions, frames and colours without painting anything.
 * KeyCapMetrics::make turns a point size into scaled measures, and layoutKeyCap combines them with
 * measured text boxes into frames relative to the keycap's top-left corner. keyCapColors picks the
 * matching colours, and returnKeycapCacheKey names a look for caching. All results depend on the
 * arguments alone.
 */
#include "theme/KeyCapLayout.hpp"

#include <algorithm>
#include <charconv>

namespace stackyard {

KeyCapMetrics KeyCapMetrics::make(double size, bool compact, bool stacked, double scale) {
    // Every measure is a share of this scaled size, so proportions hold at any scale. Only the
    // depth has a floor: a compact cap of 10 at scale 1 would get 0.08 * 10 = 0.8 and is raised to
    // 1, which keeps the ledge visible.
    const double s = size * scale;
    KeyCapMetrics m{
        .cornerRadius = (compact ? 0.28 : 0.32) * s,
        .horizontalSpace = (compact ? 0.36 : 0.44) * s,
        .verticalSpace = (compact ? 0.04 : 0.14) * s,
        .minimumFaceHeight = (compact ? 1.18 : 1.42) * s,
        .depth = std::max((compact ? 0.08 : 0.1) * s, 1.0),
        .glyphFontSize = 0.86 * s,
        .labelFontSize = 0.64 * s,
        .stackedGap = 0.12 * s,
        .besideGap = 0.26 * s,
    };
    // Stacked spacing replaces the compact and the normal values alike; the corner, height and
    // depth still follow `compact`.
    if (stacked) {
        m.horizontalSpace = 0.5 * s;
        m.verticalSpace = 0.3 * s;
    }
    return m;
}

KeyCapLayout layoutKeyCap(const KeyCapMetrics& metrics, const TextBox& glyph, const std::optional<TextBox>& label,
                          bool stacked, bool pressed, std::optional<double> minimumWidth) {
    // Content boxes relative to the content's top-left corner.
    RectF glyphBox{0, 0, glyph.width, glyph.height};
    std::optional<RectF> labelBox;
    SizeF content{glyph.width, glyph.height};
    // Stacked: the wider of the two boxes sets the content width and the narrower is centred over
    // or under it.
    if (label && stacked) {
        content = {std::max(glyph.width, label->width), glyph.height + metrics.stackedGap + label->height};
        glyphBox.x = (content.width - glyph.width) / 2;
        labelBox =
            RectF{(content.width - label->width) / 2, glyph.height + metrics.stackedGap, label->width, label->height};
    } else if (label) {
        // Side by side, the larger ascent sets the common baseline and the other box moves down to
        // it. With ascents 12 and 9, the glyph stays at y 0 and the label starts at y 3.
        const double baseline = std::max(glyph.ascent, label->ascent);
        glyphBox.y = baseline - glyph.ascent;
        labelBox = RectF{glyph.width + metrics.besideGap, baseline - label->ascent, label->width, label->height};
        content = {labelBox->maxX(), std::max(glyphBox.maxY(), labelBox->maxY())};
    }

    // A minimum wider than the content adds equal space left and right, since the content is
    // centred in the face below.
    const double faceWidth = std::max(content.width + 2 * metrics.horizontalSpace, minimumWidth.value_or(0));
    const double faceHeight = std::max(content.height + 2 * metrics.verticalSpace, metrics.minimumFaceHeight);
    // Moves the face and its content together by the depth. The base and the total size ignore it,
    // so a press never shifts the surrounding layout.
    const double drop = pressed ? metrics.depth : 0;
    const double contentX = (faceWidth - content.width) / 2, contentY = drop + (faceHeight - content.height) / 2;

    KeyCapLayout layout{
        .face = {0, drop, faceWidth, faceHeight},
        .base = {0, metrics.depth, faceWidth, faceHeight},
        .glyph = {contentX + glyphBox.x, contentY + glyphBox.y, glyphBox.width, glyphBox.height},
        .size = {faceWidth, faceHeight + metrics.depth},
    };
    if (labelBox)
        layout.label = RectF{contentX + labelBox->x, contentY + labelBox->y, labelBox->width, labelBox->height};
    return layout;
}

KeyCapColors keyCapColors(const Tokens& tokens, bool pressed) {
    // The base colour alone is independent of `pressed`; it changes with the dark flag.
    return {
        .glyph = pressed ? tokens.accentSoftText() : tokens.text(),
        .label = pressed ? tokens.accentSoftText() : tokens.muted(),
        .face = pressed ? tokens.accentSoft() : tokens.surface(),
        .outline = pressed ? tokens.accent() : tokens.border(),
        .base = tokens.isDark ? Color::black(0.55) : tokens.text().withOpacity(0.16),
        .outlineWidth = pressed ? 1.5 : 1,
    };
}

namespace {

// Shortest text that reads back as the same double, always with a fractional part.
std::string decimal(double value) {
    // 64 characters are more than the shortest form of any double needs, so the conversion can't
    // run out of room.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // 13 comes out as "13" and becomes "13.0". Text with an exponent is left alone, and the "n"
    // catches "inf" and "nan".
    if (text.find_first_of(".eEn") == std::string::npos) text += ".0";
    return text;
}

}  // namespace

std::string returnKeycapCacheKey(const Tokens& tokens, double size, double scale) {
    // These four colours and the dark flag are what an unpressed keycap is coloured from. If the
    // look comes to depend on another value, it must join the key, or the cache would return a
    // picture of the old look.
    const ThemePalette& p = tokens.themePalette;
    return decimal(size) + "|" + decimal(scale) + "|" + std::to_string(p.surface) + "|" + std::to_string(p.border) +
           "|" + std::to_string(p.text) + "|" + std::to_string(p.muted) + "|" + (tokens.isDark ? "true" : "false");
}

}  // namespace stackyard
