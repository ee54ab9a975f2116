#pragma once
#include <string>
#include <string_view>

namespace stackyard::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const;

    // Helpers for building fixture trees; parents are created as needed.
    std::string makeFolder(std::string_view relative) const;
    std::string writeFile(std::string_view relative, std::string_view bytes) const;
    std::string readFile(std::string_view relative) const;

private:
    std::string path_;
};

// The whole content of a file (a golden file, say); empty when it cannot be read.
std::string readTextFile(const std::string& path);

}  // namespace stackyard::test
