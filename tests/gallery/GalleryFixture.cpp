/*
 * Fills a temporary home with folders, files and fake applications, and makes the launcher state
 * over it. A scene's fixture prepares the home and the fakes first, then calls start(), which
 * saves the configuration and recents before the state is made on that same store, and the bridge
 * on the state.
 */
#include "GalleryFixture.hpp"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <utility>

#include "core/UIScale.hpp"
#include "theme/QtTheme.hpp"

namespace stackyard::gallery {

void GalleryFixture::makeFolders(std::initializer_list<const char*> folders) const {
    for (const char* folder : folders) QDir().mkpath(home.filePath(folder));
}

void GalleryFixture::writeFile(const char* relative, const std::string& text) const {
    const QString path = home.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    std::ofstream(path.toStdString()) << text;
}

void GalleryFixture::addApplication(const std::string& bundleID, QColor color, const QString& letter) {
    const std::string entry = home.filePath(QString::fromStdString(bundleID) + ".desktop").toStdString();
    std::ofstream(entry) << "[Desktop Entry]\n";
    const QString file = home.filePath(QString::fromStdString(bundleID) + ".png");
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(8, 8, 112, 112), 26, 26);
    p.setPen(Qt::white);
    p.setFont(appQFont(false, FontWeight::bold, 64));
    p.drawText(QRectF(0, 0, 128, 128), Qt::AlignCenter, letter);
    p.end();
    image.save(file);
    // Two steps lead to the icon: bundle ID to entry path, then entry path to image. An opener
    // from galleryApp() finds it only if `bundleID` here is "org.example." and its id.
    fakes.workspace.bundles[bundleID] = entry;
    fakes.workspace.icons[entry] = {.file = file.toStdString()};
}

void GalleryFixture::start(const ConfigStore::ConfigFile& config, const ConfigStore::RecentsFile& recents) {
    ConfigStore store(root() + "/data");
    store.saveConfig(config);
    store.saveRecents(recents);
    // Fixtures are made in the middle of a run, so without putting the scale back a picture named
    // s1.6 could be drawn at the configuration's scale.
    const double scale = currentUIScale();
    state = std::make_unique<AppState>(store, fakes.services());
    setCurrentUIScale(scale);
    bridge = std::make_unique<StateBridge>(*state);
}

ConnectiveApp galleryApp(const std::string& id, std::string title, std::string compact, LaunchKind launch) {
    return ConnectiveApp{.id = id,
                         .title = std::move(title),
                         .compactTitle = std::move(compact),
                         .launch = std::move(launch),
                         .bundleID = "org.example." + id};
}

}  // namespace stackyard::gallery
