// The app's one theme in Qt: the resolver feeding every window, dialog, menu and drop-down,
// and the kit's style for what Qt draws itself (menus, scroll bars, the generic application).
#include <gtest/gtest.h>

#include <QDialog>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include "core/UIScale.hpp"
#include "platform/FakeSystemAppearance.hpp"
#include "theme/ApplicationIcon.hpp"
#include "theme/BrandMark.hpp"
#include "theme/KitStyle.hpp"
#include "theme/MenuText.hpp"
#include "theme/QtTheme.hpp"
#include "theme/ThemeEnvironment.hpp"
#include "theme/ThemeResolver.hpp"
#include "theme/WindowLook.hpp"

using namespace stackyard;

namespace {

// Counts the theme change events a widget receives.
class ChangeCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == ThemeEnvironment::changeEventType()) ++count;
        return false;
    }
};

QColor windowGround(const QWidget& window) { return window.palette().color(QPalette::Window); }

Color colorAt(const QImage& image, int x, int y) {
    const QRgb pixel = image.pixel(x, y);
    return Color::rgb255(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

}  // namespace

TEST(ThemeResolver, EveryWindowTakesTheThemeAndFollowsTheDesktopAndTheSettings) {
    FakeSystemAppearance desktop(false);
    QDialog before;  // a window made before the theme
    ThemeResolver theme(&desktop);
    ASSERT_EQ(ThemeResolver::application(), &theme);
    setCurrentUIScale(1.0);
    theme.setTheme(ThemePreference::system);
    EXPECT_EQ(windowGround(before), toQColor(makeTokens(ThemePreference::light, false).base()));

    QDialog dialog;
    auto* field = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(field);
    QMenu menu;
    menu.addAction(QStringLiteral("Open"));
    dialog.show();
    menu.ensurePolished();
    ChangeCounter changes;
    field->installEventFilter(&changes);
    QSignalSpy changed(&theme, &ThemeResolver::changed);

    desktop.setDark(true);
    const Tokens dark = makeTokens(ThemePreference::dark, false);
    EXPECT_EQ(theme.tokens(), dark) << "the system theme follows the desktop";
    EXPECT_EQ(windowGround(dialog), toQColor(dark.base()));
    EXPECT_EQ(field->palette().color(QPalette::Text), toQColor(dark.text()));
    EXPECT_EQ(field->palette().color(QPalette::Highlight), toQColor(dark.accentSoft()));
    EXPECT_EQ(windowGround(menu), toQColor(popupGround(dark)));
    EXPECT_EQ(ThemeEnvironment::tokensFor(field), dark) << "outside a themed root, the app's theme";
    EXPECT_EQ(changes.count, 1);

    theme.setTheme(ThemePreference::sand);
    EXPECT_EQ(windowGround(dialog), toQColor(makeTokens(ThemePreference::sand, false).base()))
        << "a chosen theme stands on a dark desktop";
    theme.setTheme(ThemePreference::sand);
    EXPECT_EQ(changed.count(), 2) << "the same settings again change nothing";

    setCurrentUIScale(1.6);  // as the launcher state does when its setting changes
    theme.setTheme(ThemePreference::sand);
    EXPECT_EQ(dialog.font(), windowFont(1.6, dialog.logicalDpiY()));
    EXPECT_EQ(changes.count, 3) << "a new UI scale reaches every view";

    EXPECT_FALSE(theme.resolved().reducesTransparency);
    desktop.setContrast(PortalContrast::high);
    EXPECT_TRUE(theme.resolved().reducesTransparency);
    EXPECT_EQ(changed.count(), 4);
    setCurrentUIScale(defaultUIScale);
    theme.setTheme(ThemePreference::system);
}

TEST(MenuText, EveryAmpersandShowsAsItself) {
    for (const char* title : {"Set icon & color…", "R&D Projects", "&", "&&x", "Plain"}) {
        const QString text = menuText(title);
        EXPECT_EQ(shownMenuText(text), QString::fromUtf8(title)) << title;
        EXPECT_TRUE(QKeySequence::mnemonic(text).isEmpty()) << title << ": no mnemonic";
    }
    EXPECT_EQ(shownMenuText(QStringLiteral("&Open")), QStringLiteral("Open"));
    EXPECT_EQ(shownMenuText(QStringLiteral("Save && quit")), QStringLiteral("Save & quit"));
}

// Native menus are the kit's card: its ground and ink, cut to the rounded outline by a mask
// (nothing else keeps the corners clear without a compositor), "&" shown as itself.
TEST(KitStyle, AMenuIsTheKitsRoundedCard) {
    ThemeResolver theme;
    for (const ThemePreference chosen : {ThemePreference::light, ThemePreference::dark}) {
        theme.setTheme(chosen);
        const Tokens& tokens = theme.tokens();
        QMenu menu;
        menu.addAction(menuText("Set icon & color…"));
        menu.addSeparator();
        menu.addAction(menuText("R&D Projects"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        EXPECT_FALSE(menu.mask().contains(QPoint(0, 0))) << rawValue(chosen);
        EXPECT_TRUE(menu.mask().contains(menu.rect().center()));
        const QImage picture = menu.grab().toImage();
        EXPECT_EQ(QColor(picture.pixel(menu.width() / 2, 3)), toQColor(popupGround(tokens))) << rawValue(chosen);
        const QRect row = menu.actionGeometry(menu.actions().first());
        double best = 1;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                best = std::max(best, contrastRatio(colorAt(picture, x, y), popupGround(tokens)));
        EXPECT_GE(best, 4.5) << rawValue(chosen);
        menu.close();
    }
}

// Every scroll bar is the kit's thin one: no arrow buttons, the thumb along the whole track,
// kept clear of the ends (further where the track runs into a rounded corner).
TEST(KitStyle, ScrollBarsAreThinWithoutArrowButtons) {
    ThemeResolver theme;
    QScrollBar bar(Qt::Vertical);
    bar.setRange(0, 100);
    bar.setPageStep(100);
    bar.resize(bar.sizeHint().width(), 200);
    EXPECT_EQ(bar.sizeHint().width(), KitStyle::scrollBarExtent);
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Vertical;
    option.minimum = 0;
    option.maximum = 100;
    option.pageStep = 100;
    option.sliderPosition = 100;
    option.rect = QRect(0, 0, KitStyle::scrollBarExtent, 200);
    QStyle* style = bar.style();
    for (const auto arrows : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(style->subControlRect(QStyle::CC_ScrollBar, &option, arrows, &bar).isEmpty());
    const QRect thumb = style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    EXPECT_EQ(thumb.height(), 97) << "half the track of 194";
    EXPECT_EQ(thumb.bottom(), 196) << "at the end, 3 from the edge";
    KitStyle::setScrollBarEndInset(&bar, 10);
    EXPECT_EQ(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar).bottom(), 189);
}

// An application without an icon is drawn as a generic application (a window), never as the
// empty square that reads as an unchecked checkbox.
TEST(ApplicationIcon, WithoutAnIconAGenericApplicationStands) {
    if (!QIcon::fromTheme(QStringLiteral("application-x-executable")).isNull())
        GTEST_SKIP() << "the icon theme's generic application stands in";
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const ConnectiveApp app{.id = "none", .title = "None", .compactTitle = "None", .launch = LaunchKind::app()};
    ApplicationIcon::paint(painter, QRectF(0, 0, 64, 64), app, std::nullopt, defaultTokens());
    painter.end();
    // The window's first dot, inside its frame, where a plain square is empty.
    EXPECT_GT(qAlpha(image.pixel(17, 21)), 128);
    EXPECT_EQ(qAlpha(image.pixel(32, 40)), 0);
}

TEST(BrandMark, TheAppsIconIsNeverBlank) {
    const QIcon icon = brandMarkIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage picture = icon.pixmap(QSize(32, 32)).toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(qAlpha(picture.pixel(16, 16)), 255);
}
