#pragma once
// A workspace for tests: applications come from tables, launches are recorded, and any kind
// of launch can be made to fail or to finish only when told to.
#include <map>
#include <set>

#include "platform/Workspace.hpp"

namespace stackyard {

class FakeWorkspace : public Workspace {
public:
    enum class Call { openURL, openFolders, launchApplication, reveal };

    struct Launch {
        Call call;
        std::string application;         // empty for openURL and reveal
        std::vector<std::string> items;  // the URL, folders, arguments or revealed path

        bool operator==(const Launch&) const = default;
    };

    std::map<std::string, std::string> bundles;        // bundle id -> application
    std::map<std::string, std::string> named;          // application name -> application
    std::map<std::string, std::string> schemes;        // URL scheme ("file" for file URLs) -> application
    std::map<std::string, ApplicationIconInfo> icons;  // application -> icon
    std::map<std::string, DesktopEntry> entries;       // application -> desktop entry
    std::map<std::string, std::string> refusals;       // application -> why it is not launched
    mutable int iconLookups = 0;

    std::set<Call> failing;    // these calls report an error
    bool finishLater = false;  // completions wait for `finish`

    std::vector<Launch> launches;

    std::optional<std::string> applicationForBundleID(const std::string& bundleID) const override;
    std::optional<std::string> applicationNamed(const std::string& name) const override;
    std::optional<std::string> applicationForURL(const std::string& url) const override;

    void openURL(const std::string& url, Completion done) override;
    void openFolders(const std::string& application, const std::vector<std::string>& folders, Completion done) override;
    std::optional<std::string> launchRefusal(const std::string& application) const override;
    void launchApplication(const std::string& application, const std::vector<std::string>& arguments,
                           Completion done) override;
    void reveal(const std::string& path, Completion done) override;
    std::optional<ApplicationIconInfo> applicationIcon(const std::string& application) const override;
    std::optional<DesktopEntry> desktopEntry(const std::string& application) const override;

    // Runs the completions held back by `finishLater`, including those they add in turn.
    void finish();

private:
    void record(Launch launch, Completion done);
    std::vector<std::pair<Call, Completion>> pending_;
};

}  // namespace stackyard
