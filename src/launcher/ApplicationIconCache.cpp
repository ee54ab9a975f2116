#include "launcher/ApplicationIconCache.hpp"

#include <QBuffer>
#include <QIcon>
#include <QImageReader>

#include <cmath>

#include <sys/stat.h>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"
#include "openers/OpenerService.hpp"
#include "platform/IconFiles.hpp"
#include "platform/IconTheme.hpp"
#include "platform/Workspace.hpp"

namespace stackyard {

namespace {

std::optional<std::string> modificationTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

// An icon file larger than this is drawn as the placeholder: no application's icon needs more,
// and decoding tens of megabytes (of SVG above all) would hold the GUI thread for seconds.
constexpr std::size_t maxIconFileBytes = std::size_t{2} * 1024 * 1024;
// Nor does an icon need more pixels than this.
constexpr qint64 maxIconPixels = 4096LL * 4096LL;

QImage readIconFile(const std::string& file, int pixelSide) {
    // Read only when it is a regular file of a sane size, without blocking: a named pipe or a
    // device where an icon belongs gives the placeholder, never a GUI thread waiting for good.
    const auto bytes = readBoundedRegularFile(resolvedPath(file), maxIconFileBytes);
    if (!bytes) return {};
    QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return {};
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    if (natural.isValid() && qint64(natural.width()) * natural.height() > maxIconPixels) return {};
    // Vector images are drawn at the size asked; bitmaps are read whole and scaled below.
    if (natural.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
        (reader.format() == "svg" || reader.format() == "svgz"))
        reader.setScaledSize(natural.scaled(pixelSide, pixelSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) return image;
    if (image.width() != pixelSide && image.height() != pixelSide)
        image = image.scaled(pixelSide, pixelSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace

ApplicationIconCache::ApplicationIconCache(const Workspace& workspace, const OpenerService& openers)
    : ApplicationIconCache(Functions{
          .resolveApplication =
              [&workspace, &openers](const ConnectiveApp& app, const std::optional<std::string>& folder) {
                  return resolveIconApplication(workspace, openers, app, folder);
              },
          .loadImage = [&workspace](const std::string& application,
                                    int side) { return loadApplicationIconImage(workspace, application, side); },
          .revision =
              [&workspace](const std::string& application) { return applicationRevision(workspace, application); },
          .now = [] { return Clock::now(); },
      }) {}

ApplicationIconCache::ApplicationIconCache(Functions functions) : functions_(std::move(functions)) {}

QImage ApplicationIconCache::image(const ConnectiveApp& app, const std::optional<std::string>& folderPath, double side,
                                   double devicePixelRatio) {
    const auto found = functions_.resolveApplication(app, folderPath);
    if (!found) return {};
    const std::string application = resolvedPath(*found);
    const std::string key = application + "#" + cachedRevision(application).value_or("");
    const int pixelSide = std::max(1, static_cast<int>(std::ceil(side * devicePixelRatio)));
    const std::pair<int, int> size{pixelSide, static_cast<int>(std::lround(devicePixelRatio * 100))};
    if (const auto entry = images_.find(key); entry != images_.end())
        if (const auto image = entry->second.find(size); image != entry->second.end()) return image->second;

    QImage loaded = functions_.loadImage(application, pixelSide);
    if (!loaded.isNull()) loaded.setDevicePixelRatio(devicePixelRatio);
    // The icons of the application's older revisions go.
    const std::string prefix = application + "#";
    for (auto it = images_.lower_bound(prefix); it != images_.end() && it->first.starts_with(prefix);)
        it = it->first == key ? std::next(it) : images_.erase(it);
    images_[key][size] = loaded;
    return loaded;
}

std::optional<std::string> ApplicationIconCache::cachedRevision(const std::string& application) {
    const Clock::time_point now = functions_.now();
    if (const auto it = revisions_.find(application); it != revisions_.end()) {
        const auto age = now - it->second.readAt;
        // A clock that went backwards counts as fresh.
        if (age < revisionLifetime) return it->second.value;
    }
    auto value = functions_.revision(application);
    revisions_[application] = {value, now};
    return value;
}

std::optional<std::string> resolveIconApplication(const Workspace& workspace, const OpenerService& openers,
                                                  const ConnectiveApp& app,
                                                  const std::optional<std::string>& folderPath) {
    const std::string folder = folderPath.value_or("/");
    switch (app.launch.kind) {
        case LaunchKind::Kind::app: return openers.applicationURL(app);
        case LaunchKind::Kind::reveal: return workspace.applicationForURL(fileURL(expandingTilde(folder)));
        case LaunchKind::Kind::deepLink: {
            const auto url = OpenerService::launchURL(app.launch.templateText, folder);
            if (!url) return std::nullopt;
            return workspace.applicationForURL(*url);
        }
    }
    return std::nullopt;
}

QImage loadApplicationIconImage(const Workspace& workspace, const std::string& application, int pixelSide) {
    const auto icon = workspace.applicationIcon(application);
    if (!icon) return {};
    // A themed icon's file is found here, not by the toolkit's icon theme, which would read
    // whatever it finds there, a named pipe included.
    std::optional<std::string> file;
    if (icon->themedName)
        file = findThemedIconFile(*icon->themedName, QIcon::themeName().toStdString(), pixelSide, iconThemeFolders(),
                                  pixmapFolders());
    if (!file) file = icon->file;
    if (!file) return {};
    return readIconFile(*file, pixelSide);
}

std::optional<std::string> applicationRevision(const Workspace& workspace, const std::string& application) {
    const auto entry = modificationTime(application);
    if (!entry) return std::nullopt;
    std::string revision = *entry + ";";
    if (const auto icon = workspace.applicationIcon(application); icon && icon->file)
        revision += modificationTime(*icon->file).value_or("");
    return revision;
}

}  // namespace stackyard
