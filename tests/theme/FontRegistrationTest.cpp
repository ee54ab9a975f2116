/*
 * Checks that the app's fonts can be asked for by weight and that registering a folder of fonts
 * copes with missing and damaged files. The first test depends on fonts registered before it runs
 * and reads back what Qt matched; the second fills its own folder and registers it twice. Log
 * messages are caught by a Qt message handler that appends to one shared list, which belongs to
 * the newest CapturedLog.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include "theme/AppFontRegistry.hpp"
#include "theme/AppFonts.hpp"
#include "theme/QtTheme.hpp"

using namespace stackyard;

namespace {

// Qt takes a plain function pointer as its message handler, which can carry no state, so the
// messages have to go to a global.
QStringList gMessages;

void collect(QtMsgType, const QMessageLogContext&, const QString& message) { gMessages << message; }

// Two of these may live in one test. The second saves `collect` as its previous handler, and as
// locals are destroyed in reverse order, the first puts the original handler back last.
struct CapturedLog {
    QtMessageHandler previous;
    CapturedLog() : previous(qInstallMessageHandler(collect)) { gMessages.clear(); }
    ~CapturedLog() { qInstallMessageHandler(previous); }
};

}  // namespace

TEST(AppFontRegistry, EveryFaceIsFoundAfterRegistration) {
    // main() registered the embedded fonts, as the app does at launch.
    struct Case {
        bool mono;
        FontWeight weight;
        const char* family;
        const char* style;
    } cases[] = {
        {false, FontWeight::regular, "Hanken Grotesk", "Regular"},
        {false, FontWeight::medium, "Hanken Grotesk", "Medium"},
        {false, FontWeight::semibold, "Hanken Grotesk", "SemiBold"},
        {false, FontWeight::bold, "Hanken Grotesk", "Bold"},
        {false, FontWeight::light, "Hanken Grotesk", "Regular"},
        {true, FontWeight::regular, "IBM Plex Mono", "Regular"},
        {true, FontWeight::medium, "IBM Plex Mono", "Medium"},
        {true, FontWeight::semibold, "IBM Plex Mono", "SemiBold"},
        {true, FontWeight::heavy, "IBM Plex Mono", "Bold"},
    };
    for (const auto& c : cases) {
        // QFontInfo describes the font Qt really matched, while a QFont only repeats the request,
        // so a substituted face shows up here.
        const QFontInfo info(appQFont(c.mono, c.weight, 13));
        EXPECT_EQ(info.family().toStdString(), c.family) << c.family << " " << c.style;
        EXPECT_EQ(info.styleName().toStdString(), c.style) << c.family << " " << c.style;
    }
    // Sizes are pixels, fractional ones kept: 10 × 1.6 is drawn at 16 pixels.
    EXPECT_NEAR(QFontInfo(appQFont(false, FontWeight::regular, 10 * 1.6, 96)).pixelSize(), 16, 0.5);
    // 12.5 pixels at 96 dots per inch are 12.5 × 72 / 96 = 9.375 points; rounding to whole pixels
    // first would give another value.
    EXPECT_DOUBLE_EQ(appQFont(false, FontWeight::regular, 12.5, 96).pointSizeF(), 12.5 * 72 / 96);
}

TEST(AppFontRegistry, AMissingFileIsSkippedSilentlyAndARefusedOneLogged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const std::string_view face : appFontFileNames) {
        const QString name = toQString(face) + QStringLiteral(".ttf");
        if (face == "IBMPlexMono-Medium") continue;  // missing
        if (face == "HankenGrotesk-Bold") {
            QFile broken(dir.filePath(name));
            ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
            broken.write("not a font");
            // Leaving the loop body destroys `broken`, which closes the file and writes its bytes
            // out before the folder is registered.
            continue;
        }
        ASSERT_TRUE(QFile::copy(QStringLiteral(":/fonts/") + name, dir.filePath(name)));
    }
    CapturedLog log;
    const FontRegistration result = registerAppFonts(dir.path());
    EXPECT_EQ(result.registered, (QStringList{"HankenGrotesk-Regular", "HankenGrotesk-Medium", "HankenGrotesk-SemiBold",
                                              "IBMPlexMono-Regular", "IBMPlexMono-SemiBold", "IBMPlexMono-Bold"}));
    EXPECT_EQ(result.failed, QStringList{"HankenGrotesk-Bold"});
    // Stops the test when nothing was logged, since the next check reads the first message.
    ASSERT_EQ(gMessages.size(), 1);
    EXPECT_TRUE(gMessages[0].startsWith("AppFont: could not register HankenGrotesk-Bold: "))
        << gMessages[0].toStdString();

    QFile::remove(dir.filePath("HankenGrotesk-Bold.ttf"));
    // Its constructor also empties the list, so the message from the first pass doesn't count
    // here. Two faces are now missing, and the other six register again.
    CapturedLog quiet;
    EXPECT_EQ(registerAppFonts(dir.path()).registered.size(), 6);
    EXPECT_TRUE(gMessages.isEmpty());
}
