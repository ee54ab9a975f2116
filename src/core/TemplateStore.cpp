#include "core/TemplateStore.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

// The names in an open folder, "." and ".." left out; nothing when it cannot be listed. Read
// whole before anything is copied, so entries made by the copy itself are never visited.
std::optional<std::vector<std::string>> entryNames(int folderFd) { return folderEntryNames(folderFd); }

using FolderIdentity = std::pair<dev_t, ino_t>;

// Copies entries without following links and without replacing anything: links are copied
// as links, files and folders are created exclusively, anything else (a FIFO, a socket, a
// device) is skipped. Every file system error is kept (the first one), and everything the copy
// made can be taken back, so that a copy cut short (a full disk) leaves nothing half-made.
class TreeCopier {
public:
    TreeCopier(int projectFolder, FolderIdentity projectIdentity) : project_(projectFolder) {
        identities_.insert(projectIdentity);  // a template that contains the project is never copied into itself
    }

    // `relative`: where the target folder lies inside the project folder ("" for the project).
    void copy(int sourceFolder, int targetFolder, const std::string& relative, const std::string& name) {
        struct stat st {};
        if (::fstatat(sourceFolder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) fail();  // an entry removed meanwhile is no longer part of the template
            return;
        }
        const std::string path = relative.empty() ? name : relative + "/" + name;
        if (S_ISLNK(st.st_mode))
            copyLink(sourceFolder, targetFolder, path, name, st);
        else if (S_ISREG(st.st_mode))
            copyFile(sourceFolder, targetFolder, path, name);
        else if (S_ISDIR(st.st_mode))
            copyFolder(sourceFolder, targetFolder, path, name);
    }

    const std::error_code& error() const { return error_; }

    // Removes what the copy made, newest first.
    void takeBack() const {
        for (auto it = made_.rbegin(); it != made_.rend(); ++it)
            ::unlinkat(project_, it->first.c_str(), it->second ? AT_REMOVEDIR : 0);
    }

private:
    void fail(std::error_code ec = lastSystemError()) {
        if (!error_) error_ = ec;
    }

    void copyLink(int sourceFolder, int targetFolder, const std::string& path, const std::string& name,
                  const struct stat& st) {
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlinkat(sourceFolder, name.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) >= target.size()) return fail();
        target.resize(static_cast<size_t>(n));
        if (::symlinkat(target.c_str(), targetFolder, name.c_str()) != 0) return fail();
        made_.emplace_back(path, false);
    }

    void copyFile(int sourceFolder, int targetFolder, const std::string& path, const std::string& name) {
        // O_NONBLOCK: an entry swapped for a FIFO since the stat must not hang the copy.
        FileDescriptor in(::openat(sourceFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (!in || ::fstat(in.get(), &st) != 0) return fail();
        if (!S_ISREG(st.st_mode)) return;
        FileDescriptor out(::openat(targetFolder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                    st.st_mode & 0777));
        if (!out) return fail();
        made_.emplace_back(path, false);
        if (const auto ec = copyBytes(in.get(), out.get())) return fail(ec);
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        (void)::futimens(out.get(), times);
        if (const auto ec = out.close()) fail(ec);
    }

    static std::error_code copyBytes(int in, int out) {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(in, buffer, sizeof buffer);
            if (n == 0) return {};
            if (n < 0) {
                if (errno == EINTR) continue;
                return lastSystemError();
            }
            if (const auto ec = writeAll(out, std::string_view(buffer, static_cast<size_t>(n)))) return ec;
        }
    }

    void copyFolder(int sourceFolder, int targetFolder, const std::string& path, const std::string& name) {
        FileDescriptor source(::openat(sourceFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        if (!source || ::fstat(source.get(), &st) != 0) return fail();
        if (identities_.count({st.st_dev, st.st_ino})) return;
        std::error_code listing;
        const auto names = folderEntryNames(source.get(), &listing);
        if (!names) return fail(listing);
        // Owner-writable while it is filled; its own permissions are applied at the end.
        if (::mkdirat(targetFolder, name.c_str(), 0700) != 0) return fail();
        made_.emplace_back(path, true);
        FileDescriptor target(::openat(targetFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat made {};
        if (!target || ::fstat(target.get(), &made) != 0) return fail();
        identities_.insert({made.st_dev, made.st_ino});
        for (const auto& child : *names) {
            if (error_) return;  // cut short: what is there is taken back anyway
            copy(source.get(), target.get(), path, child);
        }
        (void)::fchmod(target.get(), st.st_mode & 0777);
    }

    int project_;
    std::set<FolderIdentity> identities_;
    std::vector<std::pair<std::string, bool>> made_;  // path inside the project, and whether a folder
    std::error_code error_;
};

bool isFolderAt(int folderFd, const char* name) {
    struct stat st {};
    return ::fstatat(folderFd, name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

TemplateStore::TemplateStore(std::optional<std::string> directory, bool create)
    : directory_(directory ? std::move(*directory) : joinPath(dataFolder(), folderName)) {
    if (create) (void)createFolders(directory_);
}

bool TemplateStore::isUsableTemplateID(std::string_view id) {
    return !id.empty() && id.front() != '.' && id.find('/') == std::string_view::npos &&
           id.find("..") == std::string_view::npos && id.find('\0') == std::string_view::npos;
}

std::vector<TemplateStore::TemplateInfo> TemplateStore::list() const {
    std::vector<TemplateInfo> result;
    FileDescriptor folder(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return result;
    const auto names = entryNames(folder.get());
    if (!names) return result;
    for (const auto& name : *names) {
        if (name.front() == '.') continue;
        if (auto info = templateInfo(joinPath(directory_, name))) result.push_back(std::move(*info));
    }
    std::stable_sort(result.begin(), result.end(), [](const TemplateInfo& a, const TemplateInfo& b) {
        return unicode::compareNames(a.id, b.id) < 0;
    });
    return result;
}

std::size_t TemplateStore::count() const {
    FileDescriptor folder(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return 0;
    const auto names = entryNames(folder.get());
    if (!names) return 0;
    return static_cast<std::size_t>(std::count_if(names->begin(), names->end(), [&](const std::string& name) {
        return name.front() != '.' && isFolderAt(folder.get(), name.c_str());
    }));
}

std::optional<TemplateStore::TemplateInfo> TemplateStore::templateInfo(const std::string& entryPath) const {
    struct stat st {};
    if (::stat(entryPath.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    TemplateInfo info{.id = lastPathComponent(entryPath)};

    // Opening the path follows its links, so a template that is a link lists its target.
    FileDescriptor folder(::open(entryPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const auto names = folder ? entryNames(folder.get()) : std::nullopt;
    if (!names) return info;  // an unreadable template shows as empty

    std::vector<std::pair<std::string, bool>> entries;
    for (const auto& name : *names) {
        if (name == ignoredEntryName) continue;
        entries.emplace_back(name, isFolderAt(folder.get(), name.c_str()));
    }
    info.itemCount = static_cast<int>(entries.size());
    info.previewItems = previewItemsOrder(std::move(entries));
    if (info.previewItems.size() > maxPreviewItems) info.previewItems.resize(maxPreviewItems);
    return info;
}

TemplateStore::CreateResult TemplateStore::createTemplate(std::string_view name) const {
    const std::string id = slugify(name);
    if (id.empty()) return CreateResult::invalidName();
    const std::string path = joinPath(directory_, id);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return CreateResult::exists(id);
        return CreateResult::failed("A file named " + id + " already exists in Templates.");
    }
    if (const auto ec = createFolders(path))
        return CreateResult::failed("Could not create " + id + ": " + ec.message());
    return CreateResult::created(id);
}

bool TemplateStore::applyTemplate(std::string_view id, const std::string& projectFolder) const {
    return copyTemplate(id, projectFolder).found;
}

TemplateStore::TemplateCopy TemplateStore::copyTemplate(std::string_view id, const std::string& projectFolder) const {
    if (!isUsableTemplateID(id)) return {};
    const std::string templatePath = joinPath(directory_, id);
    FileDescriptor source(::open(templatePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!source) return {};
    const auto names = entryNames(source.get());
    if (!names) return {};

    FileDescriptor target(::open(projectFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat projectStat {};
    if (!target || ::fstat(target.get(), &projectStat) != 0)
        return {.found = true};  // found and listed; nothing copied
    TreeCopier copier(target.get(), {projectStat.st_dev, projectStat.st_ino});
    for (const auto& name : *names) {
        if (copier.error()) break;
        if (name == ignoredEntryName) continue;
        struct stat existing {};
        if (::fstatat(target.get(), name.c_str(), &existing, 0) == 0) continue;  // never replaced or merged
        copier.copy(source.get(), target.get(), "", name);
    }
    if (copier.error()) copier.takeBack();
    return {.found = true, .error = copier.error()};
}

void TemplateStore::seedBuiltIns() const {
    if (!list().empty()) return;
    for (const auto& builtIn : Templates::builtIns()) installBuiltIn(builtIn);
}

void TemplateStore::installBuiltIn(const Templates::Template& builtIn) const {
    const std::string folder = joinPath(directory_, builtIn.id);
    if (itemExists(folder)) return;
    if (::mkdir(folder.c_str(), 0755) != 0) return;
    for (const auto& sub : builtIn.folders) {
        const std::string path = joinPath(folder, sub);
        if (!itemExists(path)) (void)::mkdir(path.c_str(), 0755);
    }
    for (const auto& file : builtIn.files) {
        const std::string path = joinPath(folder, file.name);
        if (!itemExists(path)) (void)writeFileExclusively(path, file.contents);
    }
}

std::vector<std::string> previewItemsOrder(std::vector<std::pair<std::string, bool>> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return !a.second;  // plain entries first
        return unicode::compareNames(a.first, b.first) < 0;
    });
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (auto& [name, isFolder] : entries) names.push_back(isFolder ? name + "/" : std::move(name));
    return names;
}

}  // namespace stackyard
