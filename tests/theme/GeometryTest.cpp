/*
 * Checks the measures, shapes and colours that the theme works out before anything is drawn. The
 * functions under test take tokens, sizes and a scale and return plain values, so no window or
 * font is needed; text is stood for by boxes of fixed size. Keycaps go through two steps, metrics
 * first and then a layout made from them, and the colour tests compare each style with the tokens
 * it was built from. Expected numbers are written out, or built from the token and its opacity, so
 * a changed proportion or a swapped colour role fails here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "theme/CapsuleStyles.hpp"
#include "theme/ChipStyles.hpp"
#include "theme/FolderMarkPath.hpp"
#include "theme/KeyCapLayout.hpp"
#include "theme/RowChromeStyle.hpp"

using namespace stackyard;

namespace {

// Rounds to three decimals so that computed products can be compared by EXPECT_EQ. A whole number
// divided by 1000 gives the same double as the literal: 4784 / 1000 equals 4.784 exactly as
// written.
double round3(double v) { return std::round(v * 1000) / 1000; }

// The box around the end points of a path. An arc counts by its `point` alone, not by its centre
// or its bulge, which is enough for corners whose ends already touch the outer edges. An empty
// path would give a negative width and height.
RectF bounds(const std::vector<PathElement>& path) {
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const PathElement& e : path) {
        // Closing only leads back to a point that was already counted.
        if (e.kind == PathElement::Kind::close) continue;
        minX = std::min(minX, e.point.x), maxX = std::max(maxX, e.point.x);
        minY = std::min(minY, e.point.y), maxY = std::max(maxY, e.point.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Width, height and ascent. The two ascents differ, so aligning by top edge and aligning by
// baseline give different places.
const TextBox glyph{10, 14, 11};
const TextBox word{30, 10, 8};

}  // namespace

TEST(KeyCap, MeasuresAtTheGivenSizes) {
    // 13 × 1.15 = 14.95, and each measure is a share of that: the radius 0.32 × 14.95 = 4.784, the
    // face height 1.42 × 14.95 = 21.229, the depth 0.1 × 14.95 = 1.495.
    const KeyCapMetrics normal = KeyCapMetrics::make(13, false, false, 1.15);
    EXPECT_EQ(round3(normal.cornerRadius), 4.784);
    EXPECT_EQ(round3(normal.minimumFaceHeight), 21.229);
    EXPECT_EQ(round3(normal.horizontalSpace), 6.578);
    EXPECT_EQ(round3(normal.depth), 1.495);
    // Compact takes smaller shares of the same 14.95: 0.28 for the radius gives 4.186, and 1.18
    // for the face height gives 17.641.
    const KeyCapMetrics compact = KeyCapMetrics::make(13, true, false, 1.15);
    EXPECT_EQ(round3(compact.cornerRadius), 4.186);
    EXPECT_EQ(round3(compact.minimumFaceHeight), 17.641);
    EXPECT_EQ(round3(compact.verticalSpace), 0.598);
    const KeyCapMetrics stacked = KeyCapMetrics::make(10, true, true, 1.0);
    EXPECT_EQ(stacked.horizontalSpace, 5);
    EXPECT_EQ(stacked.verticalSpace, 3);
    // A tiny keycap keeps a one-point ledge.
    EXPECT_EQ(KeyCapMetrics::make(5, false, false, 1.0).depth, 1);
    EXPECT_EQ(KeyCapMetrics::make(5, true, false, 1.0).depth, 1);
}

// The layout around a keycap must not move when the key goes down, so the size and the base stay
// equal and the face alone drops by the depth, onto the base. The glyph travels with the face.
TEST(KeyCap, PressedTakesTheSameSpaceAndOnlyTheFaceSinks) {
    const KeyCapMetrics m = KeyCapMetrics::make(13, false, false, 1.15);
    const KeyCapLayout resting = layoutKeyCap(m, glyph, word, false, false, std::nullopt);
    const KeyCapLayout pressed = layoutKeyCap(m, glyph, word, false, true, std::nullopt);
    EXPECT_EQ(resting.size, pressed.size);
    EXPECT_EQ(resting.base, pressed.base);
    EXPECT_EQ(resting.face.y, 0);
    EXPECT_EQ(pressed.face.y, m.depth);
    EXPECT_EQ(resting.base.y, m.depth);
    // The ledge below the face is part of the size, which leaves the pressed face room to sink.
    EXPECT_DOUBLE_EQ(resting.size.height, resting.face.height + m.depth);
    EXPECT_DOUBLE_EQ(pressed.glyph.y - resting.glyph.y, m.depth);
}

TEST(KeyCap, ContentAndFrames) {
    const KeyCapMetrics m = KeyCapMetrics::make(10, false, false, 1.0);
    // Glyph alone: no room for a label, at least the minimum height, centred.
    const KeyCapLayout alone = layoutKeyCap(m, glyph, std::nullopt, false, false, std::nullopt);
    EXPECT_FALSE(alone.label);
    // With size 10 at scale 1, the horizontal space is 4.4 and the vertical space 1.4 on either
    // side, so the face is 18.8 wide and 16.8 high.
    EXPECT_DOUBLE_EQ(alone.face.width, 10 + 2 * 4.4);
    EXPECT_DOUBLE_EQ(alone.face.height, 14 + 2 * 1.4);
    // A glyph 8 high needs only 8 + 2.8 = 10.8, less than the minimum face height of 1.42 × 10 =
    // 14.2, so the minimum wins.
    EXPECT_DOUBLE_EQ(layoutKeyCap(m, {4, 8, 6}, std::nullopt, false, false, std::nullopt).face.height, 14.2);
    EXPECT_DOUBLE_EQ(alone.glyph.x, 4.4);
    // Beside: one baseline, 2.6 apart.
    const KeyCapLayout beside = layoutKeyCap(m, glyph, word, false, false, std::nullopt);
    EXPECT_DOUBLE_EQ(beside.face.width, 10 + 2.6 + 30 + 8.8);
    // The ascents are 11 and 8, so on a common baseline the label's box starts 3 lower than the
    // glyph's.
    EXPECT_DOUBLE_EQ(beside.glyph.y + glyph.ascent, beside.label->y + word.ascent);
    // Stacked: glyph over label, centred.
    const KeyCapLayout stacked =
        layoutKeyCap(KeyCapMetrics::make(10, false, true, 1.0), glyph, word, true, false, std::nullopt);
    EXPECT_DOUBLE_EQ(stacked.label->y - stacked.glyph.maxY(), 1.2);
    EXPECT_DOUBLE_EQ(stacked.glyph.midX(), stacked.label->midX());
    // A minimum width widens the face only.
    EXPECT_DOUBLE_EQ(layoutKeyCap(m, glyph, std::nullopt, false, false, 80.0).face.width, 80);
    // A minimum below the content's own 18.8 changes nothing.
    EXPECT_DOUBLE_EQ(layoutKeyCap(m, glyph, std::nullopt, false, false, 5.0).face.width, 18.8);
}

TEST(KeyCap, ColoursAndCacheKey) {
    const Tokens light = makeTokens(ThemePreference::light, false), dark = makeTokens(ThemePreference::dark, false);
    EXPECT_EQ(keyCapColors(light, false).base, light.text().withOpacity(0.16));
    EXPECT_EQ(keyCapColors(dark, false).base, Color::black(0.55));
    EXPECT_EQ(keyCapColors(light, true).face, light.accentSoft());
    EXPECT_EQ(keyCapColors(light, true).outlineWidth, 1.5);
    // The key spells out what the picture depends on: size, scale, four colours as decimal numbers
    // and whether the theme is dark. Sizes keep a decimal even when whole, so 13 becomes "13.0".
    // The two themes get different keys and can't share a cached picture.
    EXPECT_EQ(returnKeycapCacheKey(light, 13, 1.15), "13.0|1.15|16777215|15130578|2828066|9209210|false");
    EXPECT_EQ(returnKeycapCacheKey(dark, 12.5, 1), "12.5|1.0|3025704|3485739|15723234|10129798|true");
}

// The mark is designed in a 24 × 24 box. The scale is the smaller of width / 24 and height / 24,
// and the space left over is split evenly.
TEST(FolderMark, DesignBoxScalesEvenlyAroundTheCentre) {
    const auto design = folderMarkPath({0, 0, 24, 24});
    EXPECT_EQ(design.front().point, (PointF{6, 6}));
    EXPECT_EQ(design[1].point, (PointF{10.2, 6}));
    // A rounded corner of radius 2: the arc ends at (20, 10), two to the right of its centre.
    EXPECT_EQ(design[4].center, (PointF{18, 10}));
    EXPECT_EQ(design[4].point, (PointF{20, 10}));
    // The mark doesn't fill its box: it spans 4 to 20 across and 6 to 19 down.
    EXPECT_EQ(bounds(design), (RectF{4, 6, 16, 13}));
    EXPECT_EQ(design.back().kind, PathElement::Kind::close);
    // 48 × 24: drawn at s = 1, centred horizontally.
    EXPECT_EQ(bounds(folderMarkPath({0, 0, 48, 24})), (RectF{16, 6, 16, 13}));
    // Not stretched: a tall rectangle keeps the width's scale.
    const RectF tall = bounds(folderMarkPath({10, 0, 12, 40}));
    EXPECT_DOUBLE_EQ(tall.width, 8);
    EXPECT_DOUBLE_EQ(tall.x, 12);
    const auto arcs = std::count_if(design.begin(), design.end(),
                                    [](const PathElement& e) { return e.kind == PathElement::Kind::arc; });
    EXPECT_EQ(arcs, 4);
}

TEST(FolderMark, BrandMark) {
    const BrandMarkLayout mark = brandMarkLayout(64);
    // Shares of the side: 0.2237 × 64 = 14.3168 for the radius and 0.56 × 64 = 35.84 for the
    // folder, which is centred at (64 − 35.84) / 2 = 14.08.
    EXPECT_DOUBLE_EQ(mark.cornerRadius, 14.3168);
    EXPECT_DOUBLE_EQ(mark.folder.width, 35.84);
    EXPECT_DOUBLE_EQ(mark.folder.x, 14.08);
    const Tokens graphite = makeTokens(ThemePreference::graphite, false),
                 cobalt = makeTokens(ThemePreference::cobalt, false);
    EXPECT_EQ(graphite.accent(), paletteColor(0x3B3D42));
    EXPECT_EQ(graphite.accentText(), paletteColor(0xFFFFFF));
    EXPECT_EQ(cobalt.accent(), paletteColor(0xFFC600));
    EXPECT_EQ(cobalt.accentText(), paletteColor(0x2A2200));
}

TEST(Chips, SectionLabelAndKeyChip) {
    const Tokens light = makeTokens(ThemePreference::light, false);
    EXPECT_EQ(sectionLabelStyle(light, "Name", 1.15).text, "NAME");
    // Upper-casing may lengthen the text, as ß becomes SS, so the result can't be built letter for
    // letter.
    EXPECT_EQ(sectionLabelStyle(light, "Größe", 1).text, "GRÖSSE");
    EXPECT_DOUBLE_EQ(sectionLabelStyle(light, "x", 1.6).font.size, 16);
    struct Case {
        ThemePreference theme;
        Color background;
    } cases[] = {
        {ThemePreference::light, Color::black(0.15)},
        {ThemePreference::dark, Color::white(0.25)},
        {ThemePreference::cobalt, Color::white(0.25)},
        {ThemePreference::graphite, Color::black(0.15)},
    };
    // A prominent chip lies on the accent colour, so its text is the accent text and its
    // background a see-through black or white, chosen by theme. A plain chip has a solid fill from
    // the tokens.
    for (const auto& c : cases) {
        const Tokens t = makeTokens(c.theme, false);
        EXPECT_EQ(keyChipStyle(t, true, false, 1).background, c.background) << rawValue(c.theme);
        EXPECT_EQ(keyChipStyle(t, true, false, 1).font.color, t.accentText());
        EXPECT_EQ(keyChipStyle(t, false, false, 1).background, t.surface2());
    }
    KeyChipStyle quiet = keyChipStyle(light, false, true, 1), plain = keyChipStyle(light, false, false, 1);
    EXPECT_EQ(quiet.font.weight, FontWeight::medium);
    EXPECT_EQ(plain.font.weight, FontWeight::semibold);
    // With the weight made equal the fonts must match completely, which shows that the weight is
    // the only difference.
    quiet.font.weight = plain.font.weight;
    EXPECT_EQ(quiet.font, plain.font);
    EXPECT_EQ(quiet.background, plain.background);

    // On a ground of its own fill (a selected row in a dark theme) a plain chip sinks into the
    // base; on any other ground, and a prominent chip always, it keeps its look.
    const Tokens dark = makeTokens(ThemePreference::dark, false);
    EXPECT_EQ(keyChipStyle(dark, false, false, 1, dark.surface2()).background, dark.base());
    // If the two colours were equal, the check above would pass without the chip having changed.
    EXPECT_NE(dark.base(), dark.surface2());
    EXPECT_EQ(keyChipStyle(dark, false, false, 1, dark.surface()).background, dark.surface2());
    // The ground here equals the prominent chip's own fill, the very case in which a plain chip
    // would change.
    EXPECT_EQ(keyChipStyle(dark, true, false, 1, Color::white(0.25)).background, Color::white(0.25));
}

// The field of the held keys on the selected row: in Ember Dark its outline is lost on the
// row's fill, so it sinks into the base; where the outline shows it keeps its light fill.
TEST(Chips, TheHeldKeysFieldReadsAsAKeyOnEverySelectedRow) {
    for (const auto theme : {ThemePreference::light, ThemePreference::dark, ThemePreference::cobalt,
                             ThemePreference::sand, ThemePreference::graphite, ThemePreference::abyss}) {
        const Tokens t = makeTokens(theme, false);
        for (const auto treatment : {RowTreatment::cursor, RowTreatment::resting}) {
            // The ground comes from the row style itself, so a changed row colour is tested
            // against the field at once.
            const Color ground = rowChromeStyle(t, treatment).fill;
            const HeldKeysFieldStyle field = heldKeysFieldStyle(t, ground);
            const bool sunk = field.fill == t.base();
            // Either answer is accepted here: the field sinks into the base, or its outline has a
            // contrast of at least 1.1 with the row.
            EXPECT_TRUE(sunk || contrastRatio(field.outline, ground) >= 1.1) << rawValue(theme);
            if (!sunk) {
                EXPECT_EQ(field.fill, t.surface().withOpacity(0.28)) << rawValue(theme);
            }
        }
    }
    // The loop would also pass if the field sank in every theme, so one theme of each kind is
    // pinned down here.
    const Tokens dark = makeTokens(ThemePreference::dark, false), light = makeTokens(ThemePreference::light, false);
    EXPECT_EQ(heldKeysFieldStyle(dark, rowChromeStyle(dark, RowTreatment::cursor).fill).fill, dark.base());
    EXPECT_EQ(heldKeysFieldStyle(light, rowChromeStyle(light, RowTreatment::cursor).fill),
              (HeldKeysFieldStyle{
                  .fill = light.surface().withOpacity(0.28), .outline = light.border(), .text = light.muted()}));
}

TEST(Chips, IconAndFolderChips) {
    const Tokens light = makeTokens(ThemePreference::light, false), dark = makeTokens(ThemePreference::dark, false);
    const Color tint = paletteColor(0x3f9d94);
    EXPECT_EQ(iconChipStyle(light, tint, 24, true, 1).background, tint.withOpacity(0.14));
    EXPECT_EQ(iconChipStyle(dark, tint, 24, true, 1).background, tint.withOpacity(0.22));
    EXPECT_TRUE(iconChipStyle(dark, tint, 24, false, 1).background.isClear());
    // The corner follows the scaled size: 20 × 1.5 = 30, and 0.3 of that is 9.
    EXPECT_DOUBLE_EQ(iconChipStyle(light, tint, 20, true, 1.5).cornerRadius, 9);

    struct Case {
        bool hasIcon;
        // Unset means that the icon decides: a folder with an icon is solid, one without is an
        // outline. A set value overrides this, and a glyph shows only when the folder is solid and
        // has an icon.
        std::optional<bool> filled;
        bool solid, glyph;
    } cases[] = {
        {false, std::nullopt, false, false},  // a tinted outline
        {true, std::nullopt, true, true},
        {true, false, false, false},  // outline, icon not drawn
        {false, true, true, false},   // solid folder without a glyph
    };
    for (const auto& c : cases) {
        const FolderChipStyle s = folderChipStyle(light, tint, c.hasIcon, c.filled, 24, 0.035, 1);
        EXPECT_EQ(s.filled, c.solid);
        EXPECT_EQ(s.showsGlyph, c.glyph);
        // An outline width is there exactly when the chip isn't solid, so callers have to check
        // before reading it.
        EXPECT_EQ(s.outlineWidth.has_value(), !c.solid);
    }
    // The outline grows far more slowly than the chip: 1.3 at a scaled size of 11.5, and 2 at 40.
    EXPECT_DOUBLE_EQ(*folderChipStyle(light, tint, false, std::nullopt, 10, 0, 1.15).outlineWidth, 1.3);
    EXPECT_DOUBLE_EQ(*folderChipStyle(light, tint, false, std::nullopt, 40, 0, 1).outlineWidth, 2);
    EXPECT_EQ(folderChipStyle(dark, tint, false, std::nullopt, 10, 0, 1).fill, tint.withOpacity(0.16));
    EXPECT_EQ(folderChipStyle(light, tint, false, std::nullopt, 10, 0, 1).fill, tint.withOpacity(0.10));
    EXPECT_EQ(folderChipStyle(dark, tint, true, std::nullopt, 28, 0.035, 1).glyphColor, Color::rgb255(251, 244, 232));
    // The drop is given as a share of the size: 0.05 × 20 = 1.
    EXPECT_DOUBLE_EQ(folderChipStyle(dark, tint, true, std::nullopt, 20, 0.05, 1).glyphDrop, 1);
    EXPECT_EQ(cardBackgroundStyle(light).fill, light.surface().withOpacity(0.75));
    EXPECT_EQ(cardBackgroundStyle(dark).fill, dark.surface().withOpacity(0.55));
}

TEST(RowChrome, TreatmentTable) {
    const Tokens light = makeTokens(ThemePreference::cloud, false), dark = makeTokens(ThemePreference::abyss, false);
    const RowChromeStyle cursorLight = rowChromeStyle(light, RowTreatment::cursor);
    // The cursor row stands out by its fill and shadow in a light theme; in a dark one it also
    // gets an accent outline and a shadow twice as strong.
    EXPECT_TRUE(cursorLight.outline.isClear());
    EXPECT_EQ(cursorLight.shadow, Color::black(0.12));
    EXPECT_EQ(cursorLight.fill, light.surface());
    const RowChromeStyle cursorDark = rowChromeStyle(dark, RowTreatment::cursor);
    EXPECT_EQ(cursorDark.outline, dark.accent().withOpacity(0.45));
    EXPECT_EQ(cursorDark.shadow, Color::black(0.24));
    EXPECT_EQ(cursorDark.bar, dark.accent());
    const RowChromeStyle restingLight = rowChromeStyle(light, RowTreatment::resting);
    EXPECT_TRUE(restingLight.fill.isClear());
    EXPECT_EQ(restingLight.outline, light.border());
    EXPECT_EQ(restingLight.bar, light.faint());
    // The shadow is optional, and a resting row has none at all, not a clear one.
    EXPECT_FALSE(restingLight.shadow);
    EXPECT_EQ(rowChromeStyle(dark, RowTreatment::resting).fill, dark.surface2().withOpacity(0.6));
    // Hover and none differ only in their fill.
    const RowChromeStyle hover = rowChromeStyle(light, RowTreatment::hover),
                         none = rowChromeStyle(light, RowTreatment::none);
    EXPECT_EQ(hover.fill, light.surface2().withOpacity(0.55));
    EXPECT_TRUE(none.fill.isClear());
    EXPECT_EQ(hover.outline, none.outline);
    EXPECT_EQ(hover.bar, none.bar);
    EXPECT_EQ(hover.shadow, none.shadow);
    // The bar keeps 9 × scale free above and below: at 1.6 that is 14.4, which leaves 40 − 28.8 =
    // 11.2.
    const RectF bar = rowChromeBar({0, 0, 300, 40}, 1.6);
    EXPECT_DOUBLE_EQ(bar.height, 11.2);
    EXPECT_DOUBLE_EQ(bar.y, 14.4);
    EXPECT_DOUBLE_EQ(bar.x, 1.5);
    // A row 10 high would leave 10 − 18 = −8, so the height stops at zero.
    EXPECT_EQ(rowChromeBar({0, 0, 300, 10}, 1).height, 0);
}

TEST(Capsules, LabelTable) {
    const Tokens light = makeTokens(ThemePreference::light, false), dark = makeTokens(ThemePreference::nocturne, false);
    // Disabled wins over hovering: the capsule goes flat, with no overlay and no shadow.
    const auto primaryOff = capsuleLabelStyle(light, CapsuleKind::primary, {.enabled = false, .hovering = true}, 1);
    EXPECT_EQ(primaryOff.font.color, light.muted());
    // The fill is either a flat colour or a gradient, and std::get throws if it holds the other
    // kind, so this also checks which one was chosen.
    EXPECT_EQ(std::get<Color>(primaryOff.fill), light.surface2());
    EXPECT_EQ(primaryOff.border, (StrokeStyle{light.border(), 1}));
    EXPECT_FALSE(primaryOff.shadow);
    EXPECT_TRUE(primaryOff.hoverOverlay.isClear());
    // `enabled` is left out and defaults to true, so this is the live look with hover and focus at
    // once.
    const auto primaryOn = capsuleLabelStyle(light, CapsuleKind::primary, {.focused = true, .hovering = true}, 1.15);
    EXPECT_EQ(std::get<LinearGradient>(primaryOn.fill), light.accentGradient());
    EXPECT_EQ(primaryOn.hoverOverlay, Color::white(0.1));
    EXPECT_EQ(primaryOn.focusRing, light.accentText().withOpacity(0.85));
    EXPECT_EQ(primaryOn.shadow, light.accentWash());
    EXPECT_DOUBLE_EQ(primaryOn.height, 30 * 1.15);
    EXPECT_FALSE(capsuleLabelStyle(dark, CapsuleKind::primary, {}, 1).shadow);  // the wash is clear in dark themes

    const auto quiet = capsuleLabelStyle(light, CapsuleKind::quiet, {.focused = true}, 1);
    const auto small = capsuleLabelStyle(light, CapsuleKind::small, {.focused = true}, 1);
    EXPECT_EQ(quiet.border, (StrokeStyle{light.accent(), 1.5}));
    // Quiet and small share their looks and differ in their measures, so fill and border are
    // compared with each other.
    EXPECT_EQ(quiet.fill, small.fill);
    EXPECT_EQ(quiet.border, small.border);
    EXPECT_EQ(small.height, 24);
    EXPECT_EQ(small.sideMargin, 10);
    EXPECT_EQ(small.font.size, 11.5);
    EXPECT_EQ(capsuleLabelStyle(light, CapsuleKind::quiet, {}, 1).border, (StrokeStyle{light.border(), 1}));

    EXPECT_EQ(capsuleLabelStyle(light, CapsuleKind::destructive, {}, 1).font.color, Color::white());
    EXPECT_EQ(capsuleLabelStyle(dark, CapsuleKind::destructive, {}, 1).font.color, dark.base());
    // The focus ring lies inside the capsule's fill and so takes the label's colour at 85%, not
    // the accent.
    EXPECT_EQ(capsuleLabelStyle(dark, CapsuleKind::destructive, {.focused = true}, 1).focusRing,
              dark.base().withOpacity(0.85));
}

TEST(Capsules, DesignedTokenBorders) {
    const Tokens t = makeTokens(ThemePreference::sage, false);
    // The states form a ranking: open or focused gives the accent border of 1.5, then comes
    // warning, then accent, then the plain border. The second row sets open and warning together,
    // the fourth warning and accent, to show which one wins.
    struct Case {
        DesignedTokenState state;
        StrokeStyle border;
    } cases[] = {
        {{}, {t.border(), 1}},
        {{.open = true, .warning = true}, {t.accent(), 1.5}},
        {{.focused = true}, {t.accent(), 1.5}},
        {{.warning = true, .accent = true}, {t.dangerColor().withOpacity(0.5), 1}},
        {{.accent = true}, {t.accent().withOpacity(0.45), 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(designedTokenStyle(t, c.state, 1).border, c.border);
    // The text ranks differently from the border: danger shows even while the token is open, and
    // it wins over muted.
    const auto warning = designedTokenStyle(t, {.open = true, .warning = true, .muted = true}, 1);
    EXPECT_EQ(warning.font.color, t.dangerColor());
    const auto accent = designedTokenStyle(t, {.accent = true}, 1);
    EXPECT_EQ(accent.font.weight, FontWeight::semibold);
    EXPECT_EQ(accent.sideMargin, 7);
    EXPECT_EQ(accent.fill, t.accentSoft());
    const auto mono = designedTokenStyle(t, {.mono = true, .muted = true}, 1.6);
    EXPECT_TRUE(mono.font.mono);
    // 11 × 1.6 = 17.6 for the font and 22 × 1.6 = 35.2 for the height, so text and capsule grow
    // together.
    EXPECT_DOUBLE_EQ(mono.font.size, 17.6);
    EXPECT_EQ(mono.font.color, t.muted());
    EXPECT_DOUBLE_EQ(mono.height, 35.2);
}
