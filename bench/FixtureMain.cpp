// `stackyard-fixture HOME [PROJECTS] [LOCATIONS]`: writes a person's home for timing the
// command line: PROJECTS project folders (10000) spread over LOCATIONS location folders (20)
// under HOME/work, and a data folder under HOME/.local/share/Stackyard whose configuration
// names those locations, with a full recents list and favourites to match. Prints the
// location folders, one a line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FixtureTree.hpp"
#include "core/ConfigStore.hpp"
#include "core/Paths.hpp"

using namespace stackyard;

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] != '/') {
        std::fputs("usage: stackyard-fixture HOME [PROJECTS] [LOCATIONS]   (HOME an absolute path)\n", stderr);
        return 2;
    }
    const std::string home = argv[1];
    const std::size_t projects = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
    const std::size_t locations = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 20;
    if (projects == 0 || locations == 0) return 2;

    setenv("HOME", home.c_str(), 1);
    const auto folders = bench::writeTree(joinPath(home, "work"), projects, locations);
    const ConfigStore store(joinPath(home, ".local/share/Stackyard"));

    // Every standard opener counts as installed, so the keymap binds keys as on a full desktop.
    ConfigStore::ConfigFile config =
        ConfigStore(store.directory(), [](const ConnectiveApp&) { return true; }).defaultConfig();
    for (std::size_t i = 0; i < folders.size(); ++i)
        config.roots.push_back(RootConfig{.id = "root" + std::to_string(i),
                                          .name = "Root " + std::to_string(i),
                                          .icon = "folder",
                                          .colorID = "blue",
                                          .rootDir = abbreviatingTilde(folders[i])});
    config.hasOnboarded = true;
    store.saveConfig(config);

    store.saveRecents(bench::fullRecents(folders, projects));

    for (const auto& folder : folders) std::printf("%s\n", folder.c_str());
    return 0;
}
