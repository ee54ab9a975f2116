/*
 * Builds the project collections the benchmarks run over, as names, in-memory values, real folders
 * or a recents list. Everything starts from one seeded name generator, and project i goes to
 * location i % roots, so separate calls agree on which folder lies where. The recents list
 * therefore points at folders the tree writer made, provided it gets that writer's returned
 * locations in their order. With a non-zero count there must be at least one location, since the
 * index is taken modulo their number.
 */
#include "FixtureTree.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "core/Paths.hpp"

namespace stackyard::bench {

std::vector<std::string> projectNames(std::size_t count) {
    static const char* words[] = {"launch", "Plan",   "api",       "Server", "notes",  "video",
                                  "draft",  "Client", "mobile",    "web",    "design", "Research",
                                  "budget", "café",   "Übersicht", "東京",   "demo",   "v2"};
    // The fixed seed and a draw order independent of `count` make a shorter list a prefix of a
    // longer one: projectNames(8)[7] equals projectNames(5000)[7].
    std::mt19937 random(42);
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string name;
        // Every fifth name gets a date whose month stays within 1 to 9: i = 5 gives
        // "2024-06-15__", i = 25 gives "2024-08-15__".
        if (i % 5 == 0) name += "2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + "__";
        const int wordCount = 1 + static_cast<int>(random() % 3);
        for (int w = 0; w < wordCount; ++w) {
            if (w) name += (random() % 2) ? " " : "-";
            name += words[random() % std::size(words)];
        }
        // The index keeps names unique when the drawn words repeat; otherwise two projects could
        // share one folder and the tree would hold fewer than `count`.
        name += "_" + std::to_string(i);
        names.push_back(std::move(name));
    }
    return names;
}

std::vector<ProjectFolder> projectFolders(std::size_t count, std::size_t roots) {
    const auto names = projectNames(count);
    std::vector<ProjectFolder> out;
    out.reserve(count);
    const auto now = std::chrono::system_clock::now();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string root = "root" + std::to_string(i % roots);
        // Each date is a minute older than the last, so the list already runs from newest to
        // oldest.
        out.push_back({.path = "~/" + root + "/" + names[i],
                       .absolutePath = "/home/u/" + root + "/" + names[i],
                       .folderName = names[i],
                       .rootID = root,
                       .modifiedDate = now - std::chrono::minutes(i)});
    }
    return out;
}

std::vector<std::string> writeTree(const std::string& folder, std::size_t count, std::size_t roots) {
    const auto names = projectNames(count);
    std::vector<std::string> rootFolders;
    for (std::size_t r = 0; r < roots; ++r) rootFolders.push_back(folder + "/root" + std::to_string(r));
    // Location folders appear only as parents of projects: 2 projects over 3 roots return root2
    // without creating it.
    for (std::size_t i = 0; i < count; ++i)
        std::filesystem::create_directories(rootFolders[i % roots] + "/" + names[i]);
    return rootFolders;
}

ConfigStore::RecentsFile fullRecents(const std::vector<std::string>& rootFolders, std::size_t count) {
    ConfigStore::RecentsFile recents;
    const auto names = projectNames(count);
    for (std::size_t i = 0; i < std::min<std::size_t>(ConfigStore::maxSavedRecents, count); ++i) {
        const std::string path = abbreviatingTilde(rootFolders[i % rootFolders.size()] + "/" + names[i]);
        recents.recents.push_back(RecentEntry{.path = path,
                                              .projectName = names[i],
                                              .lastOpenedAt = std::chrono::system_clock::now() - std::chrono::hours(i),
                                              .interactionCount = 1});
        // The override is keyed by the same string as the recent entry's path.
        if (i % 3 == 0) recents.overrides[path] = ProjectOverride{.icon = "star"};
    }
    return recents;
}

}  // namespace stackyard::bench
