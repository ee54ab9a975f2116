/*
 * Reads the release notes built into the program as Qt resources and hands their names and bytes,
 * with the separate announcements file and the running version, to releaseNotesFromFiles, which
 * produces the list.
 */
#include "shell/BundledReleaseNotes.hpp"

#include <QDir>
#include <QFile>

#include <optional>
#include <string>

// The resources live in a static library: they are registered on first use.
static void initReleaseResources() { Q_INIT_RESOURCE(releases); }

namespace stackyard {

namespace {

std::optional<std::string> resourceBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

}  // namespace

std::vector<ReleaseNote> loadBundledReleaseNotes(const AppVersion& running) {
    // A static initializer runs once, so later calls skip the registration; it must precede the
    // folder listing below.
    static const bool registered = (initReleaseResources(), true);
    (void)registered;
    const QString folder = QStringLiteral(":/releases");
    std::vector<ReleaseNoteFile> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        // Passed separately below, so it must not count as a note.
        if (name == QLatin1String("announcements.json")) continue;
        if (auto bytes = resourceBytes(folder + QLatin1Char('/') + name))
            files.push_back({name.toStdString(), std::move(*bytes)});
    }
    return releaseNotesFromFiles(files, resourceBytes(folder + QStringLiteral("/announcements.json")), running);
}

}  // namespace stackyard
