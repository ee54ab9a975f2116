/*
 * Checks theme widgets and helpers in three ways: it compares their measured sizes and rectangles,
 * paints them into off-screen images and reads pixels back, and sends real or made-up mouse events
 * to shown windows. A widget's colours come from the theme environment installed on itself or an
 * ancestor, so a themed test installs one on the root before it measures or paints. Two pieces of
 * state outlive a single test: the current UI scale, which a scope object resets, and the shared
 * Return keycap cache, which the tests that count its contents clear first. Sizes are in points,
 * while pixel reads on images with a ratio of 2 use doubled coordinates.
 */
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "theme/BrandMark.hpp"
#include "theme/DesignedToken.hpp"
#include "theme/KeyCap.hpp"
#include "theme/KeyChip.hpp"
#include "theme/KeyText.hpp"
#include "theme/KeycapSentence.hpp"
#include "theme/MenuRowView.hpp"
#include "theme/PrimaryCapsuleButton.hpp"
#include "theme/QtTheme.hpp"
#include "theme/SectionLabel.hpp"
#include "theme/ShadowRoomItem.hpp"
#include "theme/SoftShadow.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/WrappingRowLayout.hpp"

using namespace stackyard;

namespace {

// Sets the process-wide UI scale for one scope, and the destructor runs even when a failed ASSERT
// leaves the test early. It goes back to the default scale, not to the value found on entry, so an
// inner scope would also end the effect of an outer one.
struct ScopedScale {
    explicit ScopedScale(double scale) { setCurrentUIScale(scale); }
    ~ScopedScale() { setCurrentUIScale(defaultUIScale); }
};

// The Return key is a part of its own between two texts, so it can be drawn as a picture, while
// the spoken form spells the key out for screen readers.
TourLine sentence() {
    return {.parts = {std::string("Press "), TourLine::ReturnKey{}, std::string(" to open it.")},
            .spoken = "Press Return to open it."};
}

}  // namespace

TEST(ThemeEnvironment, WidgetsReadTheNearestThemedRoot) {
    QWidget outside;
    EXPECT_EQ(ThemeEnvironment::tokensFor(&outside), defaultTokens());
    QWidget root;
    auto* inner = new QWidget(&root);
    // The chip exists before any environment is installed, so the checks below hold only if tokens
    // are looked up when asked for rather than fixed at construction.
    auto* leaf = new KeyChip("Ctrl", false, false, inner);
    ThemeEnvironment* environment = ThemeEnvironment::install(&root, makeTokens(ThemePreference::cobalt, false));
    EXPECT_EQ(leaf->tokens().theme, ThemePreference::cobalt);
    // A second environment on the inner widget lies nearer to the leaf and hides the root's,
    // although the root's stays installed.
    ThemeEnvironment::install(inner, makeTokens(ThemePreference::sage, false));
    EXPECT_EQ(leaf->tokens().theme, ThemePreference::sage);
    // The spy watches the root's environment. The system theme with the dark flag on resolves to
    // the same tokens as the dark theme, so the second call changes nothing and the count stays at
    // 1.
    QSignalSpy changed(environment, &ThemeEnvironment::tokensChanged);
    environment->setTokens(makeTokens(ThemePreference::system, true));
    environment->setTokens(makeTokens(ThemePreference::dark, false));  // the same resolved tokens
    EXPECT_EQ(changed.count(), 1);
    // The lookup starts at the inner widget's parent, which is the root, so it passes by the sage
    // environment and finds the root's resolved dark theme.
    EXPECT_EQ(ThemeEnvironment::tokensFor(inner->parentWidget()).theme, ThemePreference::dark);
}

TEST(KeyCapWidget, PressedKeepsItsSpaceAndScaleGrowsIt) {
    KeyCap key({.glyph = "↵", .label = QString("Enter")});
    const QSize resting = key.sizeHint();
    // The size hint must not change with the pressed state, otherwise a layout around the key
    // would shift each time it is pressed.
    key.setPressed(true);
    EXPECT_EQ(key.sizeHint(), resting);
    KeyCap glyphOnly({.glyph = "↵"});
    EXPECT_LT(glyphOnly.sizeHint().width(), resting.width());
    // The resting size was taken before this line, at the default scale. The larger scale applies
    // from here to the end of the test, so only the key built below is measured with it.
    ScopedScale big(1.6);
    EXPECT_GT(KeyCap({.glyph = "↵", .label = QString("Enter")}).sizeHint().height(), resting.height());
}

TEST(KeycapSentence, OneRenderedReturnImagePerLook) {
    // The cache is shared by the whole process, so entries left by another test would hide a
    // render here. Clearing it makes the first sentence render for certain.
    ReturnKeycapCache& cache = ReturnKeycapCache::shared();
    cache.clear();
    QWidget light;
    ThemeEnvironment::install(&light, makeTokens(ThemePreference::light, false));
    auto* first = new KeycapSentence(sentence(), 12.5, FontWeight::medium, Color::black(), &light);
    auto* second = new KeycapSentence(sentence(), 12.5, FontWeight::medium, Color::black(), &light);
    // Renders are counted from this point on, so the checks do not depend on whether clearing the
    // cache also resets its counter.
    const int before = cache.renderCount();
    // Asking for the document is what needs the keycap's image. Both sentences have the same
    // tokens, font size and scale, so the second finds the first one's image and the count rises
    // by one, not two.
    first->document(300);
    second->document(300);
    EXPECT_EQ(cache.renderCount(), before + 1);
    QWidget dark;
    ThemeEnvironment::install(&dark, makeTokens(ThemePreference::dark, false));
    (new KeycapSentence(sentence(), 12.5, FontWeight::medium, Color::white(), &dark))->document(300);
    // The dark tokens make a different look, so they need one more render even though the text and
    // size are the same.
    EXPECT_EQ(cache.renderCount(), before + 2);
    EXPECT_EQ(first->accessibleName(), "Press Return to open it.");
    const QImage image = cache.image(makeTokens(ThemePreference::light, false), 12.5, 1.15);
    EXPECT_EQ(image.devicePixelRatio(), 2);
    EXPECT_EQ(image.text("Description"), "the Return key");
    // Room of 1.5 × scale points on either side of the keycap.
    const double keyWidth =
        KeyCap::layout({.glyph = "↵", .label = QString("Enter"), .size = 12.5, .compact = true}, 1.15, screenDpiY())
            .size.width;
    // The image has two pixels per point, so its width is halved before the comparison. Beyond the
    // keycap it holds 2 × 1.5 × 1.15 = 3.45 points of room, and the tolerance of 1 leaves space
    // for rounding to whole pixels.
    EXPECT_NEAR(image.width() / 2.0, keyWidth + 3 * 1.15, 1.0);
}

TEST(KeycapSentence, TheReturnKeycapIsCentredAboveTheBaselineAndHasRoomBelowIt) {
    for (const double scale : {1.0, 1.6}) {
        ScopedScale scoped(scale);
        QWidget root;
        ThemeEnvironment::install(&root, makeTokens(ThemePreference::light, false));
        // The line consists of the key alone, so whatever is painted below belongs to the keycap
        // and no letters can disturb the search for its edges.
        auto* line = new KeycapSentence({.parts = {TourLine::ReturnKey{}}, .spoken = "Return"}, 12.5,
                                        FontWeight::medium, Color::black(), &root);
        const auto doc = line->document(300);
        const QTextLine first = doc->begin().layout()->lineAt(0);
        // A text line's y is its top edge, so the baseline lies one ascent further down.
        const double baseline = first.y() + first.ascent();

        QImage painted(400, 100, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        {
            // The painter lives in its own block so that it has finished with the image before the
            // pixels are read.
            QPainter painter(&painted);
            doc->documentLayout()->draw(&painter, {});
        }
        // The top is the first row with any paint and the bottom is one past the last such row, so
        // their mean is the true centre: rows 4 to 9 give 4 and 10, centre 7. A top still at -1
        // means that nothing was painted.
        int top = -1, bottom = -1;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                if (qAlpha(painted.pixel(x, y)) > 0) {
                    if (top < 0) top = y;
                    bottom = y + 1;
                }
        ASSERT_GE(top, 0) << scale;
        // The keycap's centre sits 0.35 of the scaled font size above the baseline: 4.375 points
        // at scale 1 and 7 points at scale 1.6.
        EXPECT_NEAR(baseline - (top + bottom) / 2.0, 0.35 * 12.5 * scale, 1.0) << scale;
        // The height the widget asks for must reach below the last painted row, or the keycap's
        // lower edge would be cut off.
        EXPECT_GE(line->heightForWidth(300), bottom) << scale;
    }
}

TEST(KeycapSentence, TheCacheIsEmptiedWholeWhenItOutgrowsItsBound) {
    ReturnKeycapCache& cache = ReturnKeycapCache::shared();
    cache.clear();
    const Tokens tokens = makeTokens(ThemePreference::light, false);
    // Sixty-five different sizes, from 10 to 26 in steps of a quarter, make 65 separate entries,
    // and the cache still holds them all.
    for (int i = 0; i < 65; ++i) cache.image(tokens, 10 + i * 0.25, 1.15);
    EXPECT_EQ(cache.size(), 65);
    // Size 40 is outside the range used above, so it is a 66th look. Adding it drops the older
    // entries together rather than one by one, and only the new image remains.
    cache.image(tokens, 40, 1.15);
    EXPECT_EQ(cache.size(), 1);
}

TEST(KeycapSentence, ALineWithoutReturnIsPlainText) {
    KeycapSentence line({.parts = {std::string("Just words.")}, .spoken = "Just words."}, 13, FontWeight::regular,
                        Color::black());
    const auto document = line.document(400);
    EXPECT_EQ(document->toPlainText(), "Just words.");
    EXPECT_EQ(line.accessibleName(), "Just words.");
    // In plain text an inline picture appears as the single object replacement character, which
    // shows that the key went in as a picture and not as words.
    EXPECT_EQ(KeycapSentence(sentence(), 13, FontWeight::regular, Color::black()).document(400)->toPlainText(),
              QString("Press ") + QChar(QChar::ObjectReplacementCharacter) + " to open it.");
}

TEST(BrandMark, TileAndFolderColoursByTheme) {
    // Colours are written as red, green and blue without alpha, so the top byte of each pixel read
    // is masked off before it is compared.
    struct Case {
        ThemePreference theme;
        QRgb tile, folder;
    } cases[] = {{ThemePreference::graphite, 0x3B3D42, 0xFFFFFF}, {ThemePreference::cobalt, 0xFFC600, 0x2A2200}};
    for (const auto& c : cases) {
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        BrandMark::paint(painter, QRectF(0, 0, 64, 64), makeTokens(c.theme, false));
        painter.end();
        EXPECT_EQ(image.pixel(6, 32) & 0xFFFFFF, c.tile);     // tile, left of the folder
        EXPECT_EQ(image.pixel(32, 36) & 0xFFFFFF, c.folder);  // the folder's body
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);              // the rounded corner
    }
}

// One brand mark: the installed icon (and so the tray's and the windows') is the tile the app
// draws, in the default theme's light colours, with a margin of 16 of 256 around it.
TEST(BrandMark, TheApplicationIconIsTheBrandMarkOfTheDefaultTheme) {
    // The icon is read from a Qt resource path, so the theme's resources have to be in place
    // before it is opened.
    ensureThemeResources();
    const QImage icon = QIcon(QStringLiteral(":/brand/stackyard.svg"))
                            .pixmap(256, 256)
                            .toImage()
                            .convertToFormat(QImage::Format_ARGB32);
    // An icon may hand back a pixmap smaller than the size asked for, and the fixed pixel
    // positions below make sense only at 256 by 256.
    ASSERT_EQ(icon.size(), QSize(256, 256));
    // Both images use the same unpremultiplied format, so their pixel values can be compared
    // directly.
    QImage drawn(256, 256, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    const Tokens tokens = makeTokens(ThemePreference::system, false);
    // A margin of 16 on each side leaves 256 - 2 × 16 = 224 for the tile.
    BrandMark::paint(painter, QRectF(16, 16, 224, 224), tokens);
    painter.end();
    EXPECT_EQ(icon.pixel(40, 128) & 0xFFFFFF, toQColor(tokens.accent()).rgb() & 0xFFFFFF);       // the tile
    EXPECT_EQ(icon.pixel(128, 140) & 0xFFFFFF, toQColor(tokens.accentText()).rgb() & 0xFFFFFF);  // the folder
    EXPECT_EQ(qAlpha(icon.pixel(4, 4)), 0);                                                      // the margin
    // Inside and outside the folder alike, away from its edges.
    for (const QPoint point : {QPoint(40, 128), QPoint(128, 140), QPoint(100, 100), QPoint(120, 100), QPoint(150, 96),
                               QPoint(20, 20), QPoint(236, 236), QPoint(128, 180)})
        EXPECT_EQ(icon.pixel(point), drawn.pixel(point)) << point.x() << "," << point.y();
}

TEST(SoftShadow, AShadowTooLargeToCacheIsStillDrawnWhole) {
    // At two pixels per point this shadow's image outgrows the whole shadow cache.
    const QRectF card(0, 0, 1200, 900);
    // The second pass paints the same shadow again, so the result must not depend on what the
    // first pass did or did not leave in the cache.
    for (int pass = 0; pass < 2; ++pass) {
        QImage image(QSize(1300, 1000) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Moved by 40, the card covers 40 to 1240 across and 40 to 940 down. The canvas of 1300 by
        // 1000 points therefore has room for the blur on every side.
        SoftShadow::paint(painter, card.translated(40, 40), 12, 22, 8, QColor(0, 0, 0, 255));
        painter.end();
        // Reading a pixel takes device pixels, so positions in points are doubled. The point (640,
        // 500) is near the card's centre, 945 is 5 points below its lower edge, and pixel (2, 2)
        // is only 1 point from the canvas corner.
        EXPECT_EQ(qAlpha(image.pixel(2 * 640, 2 * 500)), 255) << pass;  // under the card
        EXPECT_GT(qAlpha(image.pixel(2 * 640, 2 * 945)), 0) << pass;    // the blur below its edge
        EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0) << pass;                // far outside
    }
}

TEST(KitWidgets, SectionLabelAndKeyChipFollowTheScale) {
    EXPECT_EQ(SectionLabel("Name").displayedText(), "NAME");
    // The normal size is stored before the scale changes, since a hint taken later would already
    // use the larger scale.
    const QSize normal = KeyChip("Ctrl+↵", false, false).sizeHint();
    ScopedScale big(1.6);
    EXPECT_GT(KeyChip("Ctrl+↵", false, false).sizeHint().height(), normal.height());
}

TEST(PrimaryCapsuleButton, RunsItsActionOnlyWhenEnabled) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    int runs = 0;
    auto* enabled = new PrimaryCapsuleButton("Create", true, QKeySequence(Qt::Key_F5), [&] { ++runs; });
    // The disabled button would add 100 instead of 1, so a wrong run shows in the total: 101 means
    // that both ran, 100 that only the disabled one did.
    auto* disabled = new PrimaryCapsuleButton("Create", false, QKeySequence(Qt::Key_F6), [&] { runs += 100; });
    layout->addWidget(enabled);
    layout->addWidget(disabled);
    window.show();
    // Waiting until the window is exposed lets the layout give the buttons their geometry before
    // any click is aimed at them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(enabled, Qt::LeftButton);
    QTest::mouseClick(disabled, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    // An animated click holds the button down and releases it from a timer, so the action runs
    // later and the test has to keep the event loop going until the count reaches 2.
    enabled->animateClick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs == 2; }));
    // Disabling the window disables its children too, so the click that follows must leave the
    // count at 2.
    window.setEnabled(false);
    EXPECT_FALSE(enabled->isEnabled());
    QTest::mouseClick(enabled, Qt::LeftButton);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(enabled->focusPolicy(), Qt::NoFocus);
    EXPECT_DOUBLE_EQ(designedPressStyleOpacity(true), 0.72);
    EXPECT_DOUBLE_EQ(designedPressStyleOpacity(false), 1.0);
}

// The capsule's shadow (blur 6, 2 down) spreads 9 points around it and 11 below: the widget
// keeps that room so nothing cuts the shadow off, and the room takes no clicks.
TEST(PrimaryCapsuleButton, KeepsRoomForItsShadowOutsideTheCapsule) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    int runs = 0;
    auto* button = new PrimaryCapsuleButton("Create project", true, {}, [&] { ++runs; });
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The rectangle is in the button's own coordinates and is read after the window is shown, when
    // the layout has set the button's size.
    const QRectF capsule = button->capsuleRect();
    // The spread of 9 is moved down by 2, which gives 9 - 2 = 7 points above the capsule and 9 + 2
    // = 11 below, while the sides keep 9.
    EXPECT_GE(capsule.left(), 9);
    EXPECT_GE(capsule.top(), 7);
    EXPECT_LE(capsule.right(), button->width() - 9);
    EXPECT_LE(capsule.bottom(), button->height() - 11);
    // Two points above the widget's lower edge is inside the widget but within the 11 points of
    // shadow room, so the click must run nothing.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() / 2, button->height() - 2));
    EXPECT_EQ(runs, 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, capsule.center().toPoint());
    EXPECT_EQ(runs, 1);
}

TEST(DesignedToken, ItemsInOrder) {
    const ConnectiveApp app{.id = "code", .title = "Code", .compactTitle = "Code"};
    // The app and the symbol are both set, and the app's icon takes the symbol's place: no
    // "nosign" appears in the result.
    EXPECT_EQ(DesignedToken::items({.text = "Code", .app = app, .symbol = std::string("nosign")}),
              (QStringList{"app:code", "chevron.down"}));
    // Without an app, the leading symbol comes first, then the warning, then the symbol. The
    // chevron closes the list and stays the same when the token is open.
    EXPECT_EQ(DesignedToken::items({.text = "None",
                                    .open = true,
                                    .warning = true,
                                    .symbol = std::string("nosign"),
                                    .leadingSymbol = std::string("plus")}),
              (QStringList{"plus", "exclamationmark.triangle.fill", "nosign", "chevron.down"}));
    // Long texts are shown whole: the token grows.
    const QSizeF shortToken = DesignedToken::measure({.text = "a"}, defaultTokens(), 1, 96);
    const QSizeF longToken = DesignedToken::measure({.text = "a much longer template name"}, defaultTokens(), 1, 96);
    // Only the width follows the text. The height stays at 22 points at scale 1.
    EXPECT_GT(longToken.width(), shortToken.width() + 100);
    EXPECT_EQ(longToken.height(), 22);
}

TEST(MenuRowView, ReportsHoverAndRunsItsAction) {
    QWidget window;
    std::vector<bool> hovers;
    int runs = 0;
    auto* row = new MenuRowView(
        {.id = "copy", .title = "Copy path", .chip = std::string("Ctrl+C")}, false, [&] { ++runs; },
        [&](bool inside) { hovers.push_back(inside); }, &window);
    // The row has a parent but no layout, so it has to be given its size by hand before it can be
    // clicked.
    row->resize(row->sizeHint());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(row, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    // Showing the window and clicking may already have caused hover reports, so the list is
    // emptied to leave just the two events sent below.
    hovers.clear();
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
    window.setEnabled(false);
    // The enter event goes straight to the disabled row, which must not report it, so the list
    // keeps its two entries.
    QApplication::sendEvent(row, &enter);
    EXPECT_EQ(hovers.size(), 2u);
}

// The Return arrow is the symbol set's, one font size square, not a fallback font's glyph;
// alone on a keycap its ink sits in the middle of the face.
TEST(KeyCap, TheReturnArrowIsASymbolCentredOnTheFace) {
    const QFont font = appQFont(true, FontWeight::semibold, 11, 96);
    const QFontMetricsF metrics(font);
    // The arrow counts as exactly one font size, 11, whatever the font says about that character.
    // In a mixed text it is added to the advance of the ordinary characters around it.
    EXPECT_DOUBLE_EQ(KeyText::measure(font, "↵", 11).width, 11);
    EXPECT_DOUBLE_EQ(KeyText::measure(font, "Ctrl+↵", 11).width, metrics.horizontalAdvance("Ctrl+") + 11);
    EXPECT_DOUBLE_EQ(KeyText::measure(font, "Tab", 11).width, metrics.horizontalAdvance("Tab"));

    for (const double scale : {1.0, 1.6}) {
        const KeyCapOptions options{.glyph = "↵", .size = 16};
        const Tokens& tokens = defaultTokens();
        const KeyCapLayout frames = KeyCap::layout(options, scale, 96);
        // The sizes are rounded up and 4 spare pixels added, so the paint is not clipped at the
        // image's right or lower edge.
        QImage image(static_cast<int>(std::ceil(frames.size.width)) + 4,
                     static_cast<int>(std::ceil(frames.size.height)) + 4, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            KeyCap::paint(painter, QPointF(0, 0), options, tokens, scale, 96);
        }
        // The ink: pixels nearer the glyph colour than the face colour.
        const QColor ink = toQColor(tokens.text()), face = toQColor(tokens.surface());
        // The distance is the sum of the differences in red, green and blue, from 0 for equal
        // colours to 765 between black and white.
        const auto distance = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        QRect inked;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Blended edge pixels are left out: a pixel counts as ink only when it is opaque
                // and less than half as far from the ink as from the face. Distances of 100 and
                // 300 pass, 200 and 300 do not.
                if (pixel.alpha() == 255 && distance(pixel, ink) < distance(pixel, face) / 2)
                    inked |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(inked.isEmpty()) << scale;
        const QRectF faceRect = toQRectF(frames.face);
        // The conversion to floating point matters: the centre of an integer rectangle 10 pixels
        // wide starting at 0 is 4, while the converted one gives 5.
        EXPECT_NEAR(QRectF(inked).center().x(), faceRect.center().x(), 1.5) << scale;
        EXPECT_NEAR(QRectF(inked).center().y(), faceRect.center().y(), 1.5) << scale;
    }
}

// The title's stack keeps the spacing, a spacer of at least 10 and the spacing again before
// the trailing items: 26 points, or 18 before the inner edge when there are none.
TEST(MenuRowView, TheTitleEndsTwentySixPointsBeforeTheTrailingItems) {
    const QRectF row(0, 0, 300, 30);
    // The insets of 5 and 9 do not grow with the scale, so the inner edge is at 286 in both rounds
    // of the loop.
    const double innerRight = 300 - 5 - 9;
    for (const double scale : {1.0, 1.6}) {
        const QRectF chevron =
            MenuRowView::titleRect(row, {.title = "Open with", .chevron = true}, defaultTokens(), scale, 96);
        // The chevron's 8.5 points scale but the gap of 26 does not: the title ends at 251.5 at
        // scale 1 and at 246.4 at scale 1.6.
        EXPECT_DOUBLE_EQ(chevron.right(), innerRight - 8.5 * scale - 26) << scale;
        const QRectF bare = MenuRowView::titleRect(row, {.title = "Details…"}, defaultTokens(), scale, 96);
        EXPECT_DOUBLE_EQ(bare.right(), innerRight - 18) << scale;
        const QRectF symbol = MenuRowView::titleRect(row, {.symbol = std::string("folder"), .title = "Open with"},
                                                     defaultTokens(), scale, 96);
        // A leading symbol takes a column of 20 scaled points, followed by a fixed gap of 8, so
        // the title starts at 42 at scale 1 and at 54 at scale 1.6.
        EXPECT_DOUBLE_EQ(symbol.left(), 5 + 9 + 20 * scale + 8) << scale;
    }
}

TEST(WrappingRowLayout, PlacesWidgetsInWrappedRows) {
    QWidget host;
    auto* layout = new WrappingRowLayout(4, 6, &host);
    std::vector<QWidget*> chips;
    for (int i = 0; i < 3; ++i) {
        auto* w = new QWidget;
        w->setFixedSize(40, 20);
        layout->addWidget(w);
        chips.push_back(w);
    }
    // With no width limit the three widgets share a row: 3 × 40 plus 2 gaps of 4 is 128.
    EXPECT_EQ(layout->sizeHint(), QSize(128, 20));
    // Two widgets need 84 and fit into 90, a third would need 128 and wraps. Two rows of 20 with 6
    // between them make 46.
    EXPECT_EQ(layout->heightForWidth(90), 46);
    // The host is never shown, so the layout is given its rectangle directly. The second widget
    // then starts at 40 + 4 = 44, the third at 20 + 6 = 26 down.
    layout->setGeometry(QRect(0, 0, 90, 46));
    EXPECT_EQ(chips[1]->geometry(), QRect(44, 0, 40, 20));
    EXPECT_EQ(chips[2]->geometry(), QRect(0, 26, 40, 20));
}

// A footer row inside a sheet's margin: the capsule, not the room kept for its shadow, lines up
// with the content's edge and is centred on the row's other controls; the room hangs outside.
TEST(ShadowRoomItem, TheCapsuleLinesUpWithTheContentAndItsRoomHangsIntoTheMargin) {
    QWidget sheet;
    auto* column = new QVBoxLayout(&sheet);
    column->setContentsMargins(20, 20, 20, 20);
    auto* row = new QHBoxLayout;
    auto* other = new QWidget;
    other->setFixedSize(60, 20);
    row->addWidget(other);
    row->addStretch(1);
    auto* save = new PrimaryCapsuleButton("Save", true, {}, {});
    // The row belongs to no widget yet. The button gets its parent once the row joins the sheet's
    // column, which the parent check below confirms.
    ShadowRoomItem::add(row, save, PrimaryCapsuleButton::shadowRoom());
    column->addLayout(row);
    sheet.resize(400, 120);
    // The sheet is never shown, so the layout has to be activated by hand before positions can be
    // read.
    column->activate();

    // The capsule's rectangle is relative to the button, so it is moved by the button's position
    // to compare it with the sheet's edges.
    const QRectF capsule = save->capsuleRect().translated(save->pos());
    EXPECT_NEAR(capsule.right(), 400 - 20, 1);
    EXPECT_NEAR(capsule.center().y(), QRectF(other->geometry()).center().y(), 1);
    EXPECT_EQ(save->parentWidget(), &sheet);
    const QMargins room = PrimaryCapsuleButton::shadowRoom();
    // The right edge of an integer rectangle is its last pixel, one less than left plus width,
    // which explains the -1: content ending at 380 has its last pixel at 379.
    EXPECT_EQ(save->geometry().right(), 400 - 20 - 1 + room.right()) << "the shadow's room lies in the margin";
    // The uneven room gives the centring check its meaning. With 7 above and 11 below, centring
    // the whole widget would put the capsule 2 points too high, beyond the tolerance of 1.
    EXPECT_GT(room.bottom(), room.top());
}

// Wrapped text: a path too long for its lines keeps its start and its end and loses its middle;
// one that fits is only wrapped; a plain wrap cuts the end of the last line.
TEST(TextWrapping, APathTooLongLosesItsMiddleAndKeepsBothEnds) {
    const QFont font = appQFont(true, FontWeight::medium, 11, 96);
    const QString path = QStringLiteral("~/Code/clients/northwind/quarterly-planning/appendix/drafts/final-review");
    // Each line holds a quarter of the path, so two lines have room for about half of it and
    // something has to go.
    const double width = QFontMetricsF(font).horizontalAdvance(path) / 4;
    const QStringList cut = wrappedLinesCutInTheMiddle(path, font, width, 2);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut.front().startsWith(QStringLiteral("~/Code"))) << cut.front().toStdString();
    EXPECT_TRUE(cut.back().endsWith(QStringLiteral("review"))) << cut.back().toStdString();
    // U+2026 is the ellipsis that marks the cut. The lines are joined first because it may stand
    // in either of them.
    EXPECT_TRUE(cut.join(QString()).contains(QChar(0x2026)));
    for (const QString& line : cut) EXPECT_LE(QFontMetricsF(font).horizontalAdvance(line), width + 0.5);

    // At three quarters of the path's width, two lines offer one and a half times the room needed,
    // so nothing is cut.
    const QStringList whole = wrappedLinesCutInTheMiddle(path, font, width * 3, 2);
    ASSERT_EQ(whole.size(), 2);
    // The path contains no spaces, so removing them discards only what wrapping could have added,
    // and every character of the path must still be there in order.
    EXPECT_EQ(whole.join(QString()).remove(' '), path);
    EXPECT_EQ(wrappedLinesCutInTheMiddle(path, font, width, 0), QStringList());

    // Characters outside the basic plane are never split.
    const QString emoji = QString::fromUtf8("~/😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀/end");
    // The narrow width of 60 forces breaks and a cut inside the run of emoji, each of which takes
    // two UTF-16 units.
    for (const QString& line : wrappedLinesCutInTheMiddle(emoji, font, 60, 2))
        for (qsizetype i = 0; i < line.size(); ++i)
            if (line.at(i).isHighSurrogate()) {
                // A high surrogate must have its partner in the same line. The index then steps
                // over that partner, so a low surrogate met in the other branch is one that lost
                // its first half.
                ASSERT_LT(i + 1, line.size());
                EXPECT_TRUE(line.at(++i).isLowSurrogate());
            } else {
                EXPECT_FALSE(line.at(i).isLowSurrogate());
            }
}
