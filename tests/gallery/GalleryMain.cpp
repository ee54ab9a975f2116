// stackyard-gallery OUTDIR: renders every registered scene offscreen into PNG files named
// view-state-theme.png, in light and dark themes and at UI scales 1.0 and 1.6, for people to
// look at. Scenes live in the gallery's other sources, one file per area.
#include <QApplication>
#include <QDir>
#include <QImage>

#include <algorithm>
#include <cstdio>

#include "Gallery.hpp"
#include "core/ThemePreference.hpp"
#include "core/UIScale.hpp"
#include "theme/AppFontRegistry.hpp"
#include "theme/ThemeResolver.hpp"

using namespace stackyard;
using namespace stackyard::gallery;

namespace {

bool save(QWidget& page, const QString& directory, const QString& name) {
    // Views that wrap text settle their heights once laid out at their widths, and layouts
    // act on that only in a shown window: the page is shown (never on a screen) and its
    // layouts get the passes the event loop would give them.
    page.setAttribute(Qt::WA_DontShowOnScreen);
    page.show();
    for (int pass = 0; pass < 3; ++pass) {
        page.adjustSize();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    page.ensurePolished();
    QImage image(page.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    page.render(&image);
    const QString path = QDir(directory).filePath(name + QStringLiteral(".png"));
    if (!image.save(path)) {
        std::fprintf(stderr, "stackyard-gallery: could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s.png\n", qPrintable(name));
    return true;
}

// The app's theme, on a light desktop: "system" is Ember Paper. Real windows take it, as they
// do in the app; the pages carry the same tokens for the kit's pieces.
ThemeResolver* appTheme = nullptr;

void render(const Scene& scene, const QString& out, const QString& state) {
    for (const QString& themeName : scene.themes) {
        const auto theme = themePreferenceFromRawValue(themeName.toStdString());
        if (!theme) {
            std::fprintf(stderr, "stackyard-gallery: scene %s names no theme %s\n", qPrintable(scene.name),
                         qPrintable(themeName));
            continue;
        }
        appTheme->setTheme(*theme);
        Page page(appTheme->tokens());
        scene.build(page);
        save(page, out, scene.name + (state.isEmpty() ? QString() : "-" + state) + "-" + themeName);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: stackyard-gallery OUTDIR\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerAppFonts();
    ThemeResolver resolver;
    appTheme = &resolver;
    const QString out = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "stackyard-gallery: cannot create %s\n", argv[1]);
        return 1;
    }

    std::vector<Scene> scenes = registeredScenes();
    std::stable_sort(scenes.begin(), scenes.end(), [](const Scene& a, const Scene& b) { return a.name < b.name; });
    for (const double scale : {1.0, 1.6}) {
        setCurrentUIScale(scale);
        const QString state = scale == 1.0 ? QStringLiteral("s1.0") : QStringLiteral("s1.6");
        for (const Scene& scene : scenes)
            if (scene.scaled) render(scene, out, state);
    }
    setCurrentUIScale(defaultUIScale);
    for (const Scene& scene : scenes)
        if (!scene.scaled) render(scene, out, {});
    return 0;
}
