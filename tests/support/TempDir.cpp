/*
 * Creates a uniquely named folder, keeps its resolved path and deletes the tree when the object
 * ends; the members in between join relative names to that path.
 */
#include "support/TempDir.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace stackyard::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "stackyard-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` names the created folder from here on.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // Resolve /tmp links so paths compare equal to resolved ones.
    path_ = fs::canonical(pattern).string();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Make everything writable again so removal cannot fail on a test's read-only folder.
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // The walk enters a folder only on the next increment, so the rights added here already
        // let it in. Links are skipped because the change would reach their targets, perhaps
        // outside the tree.
        if (!it->is_symlink()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
}

std::string TempDir::operator/(std::string_view name) const { return (fs::path(path_) / name).string(); }

std::string TempDir::makeFolder(std::string_view relative) const {
    const auto p = fs::path(path_) / relative;
    fs::create_directories(p);
    return p.string();
}

std::string TempDir::writeFile(std::string_view relative, std::string_view bytes) const {
    const auto p = fs::path(path_) / relative;
    fs::create_directories(p.parent_path());
    // Opening truncates, so a second write to the same name replaces the first.
    std::ofstream out(p, std::ios::binary);
    out << bytes;
    return p.string();
}

std::string TempDir::readFile(std::string_view relative) const {
    return readTextFile((fs::path(path_) / relative).string());
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace stackyard::test
