#include "platform/ApplicationFolders.hpp"

#include <glib.h>

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

namespace stackyard {

namespace {

// How deep the folders' sub-folders are looked into for entries.
constexpr int maxApplicationFolderDepth = 8;
// More folders than any desktop's applications folders hold: a tree this large is made to cost.
constexpr std::size_t maxFoldersWalked = 2048;

using FolderIdentity = std::pair<dev_t, ino_t>;

struct DirClose {
    void operator()(DIR* dir) const { ::closedir(dir); }
};
using Dir = std::unique_ptr<DIR, DirClose>;

// The names a folder holds, sorted, without "." and ".."; with each name whether it may be a
// folder (a folder, a link, or unknown without asking). None when it cannot be read.
std::vector<std::pair<std::string, bool>> folderNames(DIR* dir) {
    std::vector<std::pair<std::string, bool>> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name, entry->d_type != DT_REG);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<FolderIdentity> identityOf(DIR* dir) {
    struct stat status {};
    if (::fstat(::dirfd(dir), &status) != 0) return std::nullopt;
    return FolderIdentity{status.st_dev, status.st_ino};
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Walks a folder as GIO does, every link to a folder followed, holding the folders on the way
// down: meeting one of them again is a loop.
class EndlessWalk {
public:
    std::optional<std::string> walk(const std::string& folder) {
        if (++walked_ > maxFoldersWalked) return folder;
        const Dir dir(::opendir(folder.c_str()));
        if (!dir) return std::nullopt;
        const auto identity = identityOf(dir.get());
        if (!identity) return std::nullopt;
        if (std::find(above_.begin(), above_.end(), *identity) != above_.end()) return folder;
        above_.push_back(*identity);
        std::optional<std::string> found;
        for (const auto& [name, mayBeFolder] : folderNames(dir.get())) {
            const std::string path = folder + name + "/";
            if (mayBeFolder && isFolder(path) && (found = walk(path))) break;
        }
        above_.pop_back();
        return found;
    }

private:
    std::vector<FolderIdentity> above_;
    std::size_t walked_ = 0;
};

// Every application of the folders, each folder once.
class ApplicationLister {
public:
    std::vector<ListedApplication> list() && {
        const auto folders = applicationFolders();
        for (std::size_t rank = 0; rank < folders.size(); ++rank) walk(folders[rank], "", rank, 0);
        return std::move(out_);
    }

private:
    std::vector<ListedApplication> out_;
    std::set<std::string> ids_;
    std::set<FolderIdentity> walked_;

    // A sub-folder's files have ids with the sub-folder's name and a dash in front.
    void walk(const std::string& folder, const std::string& idPrefix, std::size_t rank, int depth) {
        const Dir dir(::opendir(folder.c_str()));
        if (!dir) return;
        const auto identity = identityOf(dir.get());
        if (!identity || !walked_.insert(*identity).second) return;
        for (const auto& [name, mayBeFolder] : folderNames(dir.get())) {
            const std::string path = folder + name;
            if (mayBeFolder && isFolder(path)) {
                if (depth < maxApplicationFolderDepth) walk(path + "/", idPrefix + name + "-", rank, depth + 1);
            } else if (name.ends_with(".desktop")) {
                add(path, idPrefix + name, rank);
            }
        }
    }

    void add(const std::string& path, const std::string& id, std::size_t rank) {
        // The first file of an id shadows the others, readable or not.
        if (!ids_.insert(id).second) return;
        if (auto entry = DesktopEntryFile::read(path))
            out_.push_back({.id = id, .folderRank = rank, .entry = std::move(*entry)});
    }
};

}  // namespace

std::vector<std::string> applicationFolders() {
    std::vector<std::string> folders{std::string(g_get_user_data_dir()) + "/applications/"};
    for (const gchar* const* dir = g_get_system_data_dirs(); dir && *dir; ++dir)
        folders.push_back(std::string(*dir) + "/applications/");
    return folders;
}

std::optional<std::string> applicationFileForID(const std::string& id) {
    if (id.empty() || id.find('/') != std::string::npos) return std::nullopt;
    std::vector<std::string> relatives{id};
    for (std::size_t dash = id.find('-'); dash != std::string::npos; dash = id.find('-', dash + 1)) {
        std::string relative = id;
        relative[dash] = '/';
        relatives.push_back(std::move(relative));
    }
    for (const auto& folder : applicationFolders())
        for (const auto& relative : relatives) {
            const std::string path = folder + relative;
            struct stat status {};
            if (::lstat(path.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) continue;
            if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
            return path;
        }
    return std::nullopt;
}

std::string desktopIDOf(const std::string& location) {
    for (const auto& folder : applicationFolders())
        if (location.starts_with(folder) && location.size() > folder.size()) {
            std::string id = location.substr(folder.size());
            std::replace(id.begin(), id.end(), '/', '-');
            return id;
        }
    return location.substr(location.rfind('/') + 1);
}

std::vector<ListedApplication> listApplications() { return ApplicationLister().list(); }

std::optional<std::string> endlessApplicationFolder() {
    EndlessWalk walk;
    for (const auto& folder : applicationFolders())
        if (auto found = walk.walk(folder)) return found;
    return std::nullopt;
}

}  // namespace stackyard
