// The scenery the gallery's views stand on: a temporary home, the fake services, and a launcher
// state over a data folder in that home, with its bridge to the views. A scene's own fixture
// makes its folders and configuration, then calls start().
#pragma once

#include <QColor>
#include <QString>
#include <QTemporaryDir>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/ConfigStore.hpp"
#include "state/AppState.hpp"
#include "state/FakeAppServices.hpp"
#include "viewsupport/StateBridge.hpp"

namespace stackyard::gallery {

struct GalleryFixture {
    QTemporaryDir home;
    FakeAppServices fakes;
    std::unique_ptr<AppState> state;
    std::unique_ptr<StateBridge> bridge;

    // The home's path, as a configuration names the folders in it.
    std::string root() const { return home.path().toStdString(); }
    // Makes each folder, named from the home, with the folders above it.
    void makeFolders(std::initializer_list<const char*> folders) const;
    // Writes a file, named from the home, making the folders above it.
    void writeFile(const char* relative, const std::string& text) const;
    // Gives the fake workspace a desktop entry for `bundleID` with an icon of its own: a rounded
    // square in `color` with `letter` on it, drawn here as a file beside the entry.
    void addApplication(const std::string& bundleID, QColor color, const QString& letter);
    // Saves the configuration and the recents into the home's data folder and makes the state
    // and its bridge over them. The state takes its interface scale from the configuration: the
    // gallery's own scale stands.
    void start(const ConfigStore::ConfigFile& config, const ConfigStore::RecentsFile& recents = {});
};

// An opener for a configuration: an application named org.example.<id> on the desktop.
ConnectiveApp galleryApp(const std::string& id, std::string title, std::string compact,
                         LaunchKind launch = LaunchKind::app());

}  // namespace stackyard::gallery
