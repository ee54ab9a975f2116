#pragma once
// Access to folders the person chose, through the bookmarks stored with them. Some platforms
// only let a process read such a folder after resolving its stored bookmark and starting
// access on the result; on Linux a folder is read with the process's own permissions, no
// bookmark is ever made, and stored bookmarks are carried along untouched.
#include <optional>
#include <string>

namespace stackyard {

class FolderAccess {
public:
    virtual ~FolderAccess() = default;

    // A bookmark to store with a folder the person chose; nothing where the platform keeps none.
    virtual std::optional<std::string> makeBookmark(const std::string& folder) = 0;

    // The folder a stored bookmark grants, or nothing when the bookmark does not resolve.
    // `storedFolder` is the folder stored beside the bookmark, "~" already expanded.
    virtual std::optional<std::string> resolveBookmark(const std::string& bookmark,
                                                       const std::string& storedFolder) = 0;

    // Starts access to a resolved folder; false when access is refused. Every start that
    // succeeded is ended with exactly one stopAccessing.
    virtual bool startAccessing(const std::string& folder) = 0;
    virtual void stopAccessing(const std::string& folder) = 0;
};

}  // namespace stackyard
