#include "core/GitRepository.hpp"

#include <cerrno>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/Paths.hpp"

namespace stackyard {

// No `ignorecase` or `precomposeunicode`: on a case-sensitive file system `ignorecase = true`
// makes git lose track of files renamed only in case.
const std::string_view gitConfigText =
    "[core]\n"
    "\trepositoryformatversion = 0\n"
    "\tfilemode = true\n"
    "\tbare = false\n"
    "\tlogallrefupdates = true\n";

namespace {

constexpr std::string_view kDescription = "Unnamed repository; edit this file 'description' to name the repository.\n";
constexpr std::string_view kExclude =
    "# git ls-files --others --exclude-from=.git/info/exclude\n"
    "# Lines that start with '#' are comments.\n";

// Everything one call made, so that a failure can take it back: a half-written `.git` would
// otherwise make every later call report an existing repository.
class Creation {
public:
    ~Creation() {
        if (committed_) return;
        for (auto it = files_.rbegin(); it != files_.rend(); ++it) ::unlink(it->c_str());
        // rmdir only removes empty folders: nothing this call did not make is lost.
        for (auto it = folders_.rbegin(); it != folders_.rend(); ++it) ::rmdir(it->c_str());
    }

    // Creates `path` and its missing parents, remembering the ones made here.
    void makeFolders(const std::string& path) {
        if (const auto ec = createFolders(path, 0755, &folders_)) fail(path, ec, "Can't create ");
    }

    // Creates exactly `path`; an entry already there is an error, never adopted.
    void makeNewFolder(const std::string& path) {
        if (::mkdir(path.c_str(), 0755) != 0) fail(path, "Can't create ");
        folders_.push_back(path);
    }

    void writeFile(const std::string& path, std::string_view bytes) {
        if (auto ec = writeFileAtomically(path, bytes)) fail(path, ec, "Can't write ");
        files_.push_back(path);
    }

    void commit() { committed_ = true; }

private:
    [[noreturn]] static void fail(const std::string& path, const char* verb) {
        fail(path, std::error_code(errno, std::generic_category()), verb);
    }
    [[noreturn]] static void fail(const std::string& path, std::error_code ec, const char* verb) {
        throw std::system_error(ec, verb + abbreviatingTilde(path));
    }

    std::vector<std::string> folders_;
    std::vector<std::string> files_;
    bool committed_ = false;
};

}  // namespace

bool initializeGitRepository(const std::string& folder, std::string_view branch) {
    const std::string gitFolder = joinPath(folder, ".git");
    struct stat st {};
    if (::stat(gitFolder.c_str(), &st) == 0) return false;

    Creation creation;
    creation.makeFolders(folder);
    creation.makeNewFolder(gitFolder);
    for (const char* sub : {"objects/info", "objects/pack", "refs/heads", "refs/tags", "info", "hooks"})
        creation.makeFolders(joinPath(gitFolder, sub));

    creation.writeFile(joinPath(gitFolder, "HEAD"), "ref: refs/heads/" + std::string(branch) + "\n");
    creation.writeFile(joinPath(gitFolder, "config"), gitConfigText);
    creation.writeFile(joinPath(gitFolder, "description"), kDescription);
    creation.writeFile(joinPath(gitFolder, "info/exclude"), kExclude);
    creation.commit();
    return true;
}

}  // namespace stackyard
