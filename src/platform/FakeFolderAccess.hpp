#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/FolderAccess.hpp"

namespace stackyard {

// Tests decide which bookmarks resolve and where access is refused, and read back every call.
class FakeFolderAccess : public FolderAccess {
public:
    std::map<std::string, std::string> resolutions;  // bookmark bytes -> folder; others use the stored folder
    std::set<std::string> unresolvable;              // bookmarks that do not resolve
    std::set<std::string> refused;                   // folders whose access does not start
    std::optional<std::string> bookmarkToMake;

    std::vector<std::string> resolved;  // bookmarks, in call order
    std::vector<std::string> started;   // folders whose access started
    std::vector<std::string> stopped;

    std::optional<std::string> makeBookmark(const std::string&) override { return bookmarkToMake; }
    std::optional<std::string> resolveBookmark(const std::string& bookmark, const std::string& storedFolder) override {
        resolved.push_back(bookmark);
        if (unresolvable.count(bookmark)) return std::nullopt;
        const auto it = resolutions.find(bookmark);
        return it == resolutions.end() ? storedFolder : it->second;
    }
    bool startAccessing(const std::string& folder) override {
        if (refused.count(folder)) return false;
        started.push_back(folder);
        return true;
    }
    void stopAccessing(const std::string& folder) override { stopped.push_back(folder); }
};

}  // namespace stackyard
