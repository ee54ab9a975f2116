/*
 * Gives tests a throwaway home folder and an AutomationService working on it, so they can check
 * both the reports it returns and the requests it sends. ServiceTest keeps the configuration in
 * memory, and it reaches the store when saveConfig is called. The send function records a request,
 * then throws the prepared failure or returns the prepared reply, so a test sets those before it
 * calls the service. FixtureTreeTest fills the home with dated folders, templates, a configuration
 * and recents before its tests, and compares reports with stored text once the temporary path is
 * replaced.
 */
#pragma once
// A service over a temporary home: a configuration store in its data folder, a fake folder
// access layer and a send function that records every request it is handed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "AutomationPrinters.hpp"
#include "automation/AutomationService.hpp"
#include "core/OpenerCatalog.hpp"
#include "platform/FakeFolderAccess.hpp"
#include "support/FileTimes.hpp"
#include "support/TempDir.hpp"
#include "support/TestEnvironment.hpp"
#include "support/Unprivileged.hpp"

namespace stackyard::test {

// Looks in the standard list first, so an id found in both lists gives the standard entry. An
// unknown id throws, so a misspelt id stops the test instead of saving an empty app.
inline ConnectiveApp knownApp(const std::string& id) {
    for (const auto& app : standardKnownApps())
        if (app.id == id) return app;
    for (const auto& app : extraKnownApps())
        if (app.id == id) return app;
    throw std::runtime_error("no opener " + id);
}

inline RootConfig location(const std::string& id, const std::string& name, const std::string& rootDir) {
    return RootConfig{.id = id, .name = name, .icon = "folder", .colorID = "blue", .rootDir = rootDir};
}

class ServiceTest : public ::testing::Test {
protected:
    // Declaration order matters from here on: the store needs the home, and makeService runs as
    // the initializer of `service`, so the store and the access layer must already exist.
    // Destruction runs the other way, so the service goes first.
    TempHome home;
    // Reports show local dates: a zone with a half-hour offset catches UTC slipping in.
    ScopedTimeZone zone{"Asia/Kolkata"};
    ConfigStore store{home.dataFolder()};
    std::shared_ptr<FakeFolderAccess> access = std::make_shared<FakeFolderAccess>();

    std::vector<Automation::ActionRequest> sent;
    // While this holds a value, sending throws a copy of it; an empty one lets `reply` through.
    std::optional<Automation::Failure> sendFailure;
    Automation::ActionReport reply{.action = "open", .status = "opened", .message = "Opened app."};
    std::unique_ptr<AutomationService> service = makeService();

    ConfigStore::ConfigFile config;

    // The send function captures this fixture, so the service must not outlive it. Calling this
    // again gives a second service that shares the store, the access layer and the list of sent
    // requests.
    std::unique_ptr<AutomationService> makeService() {
        return std::make_unique<AutomationService>(
            store,
            [this](const Automation::ActionRequest& request) {
                // Recorded before the throw, so a request whose sending fails can still be
                // inspected.
                sent.push_back(request);
                if (sendFailure) throw *sendFailure;
                return reply;
            },
            [] { return false; }, access);
    }

    const std::string& homePath() const { return home.home(); }
    std::string path(const std::string& relative) const { return home.dir() / relative; }
    std::string folder(const std::string& relative, const char* modified = nullptr) const {
        std::string p = home.dir().makeFolder(relative);
        // Fill a folder before dating it: adding an entry later changes its modification time
        // again.
        if (modified) setModified(p, modified);
        return p;
    }

    void saveConfig() const { store.saveConfig(config); }
    void saveRecents(const ConfigStore::RecentsFile& recents) const { store.saveRecents(recents); }

    // The one request sent so far.
    const Automation::ActionRequest& onlyRequest() const {
        EXPECT_EQ(sent.size(), 1u);
        return sent.front();
    }
};

// The shared fixture of the report files: three locations (one missing), two individual
// folders (one missing), two templates, recents with overrides, and fixed folder dates.
class FixtureTreeTest : public ServiceTest {
protected:
    void SetUp() override {
        folder("Code/app", "2024-05-03T10:00:00Z");
        folder("Code/2024-05-01__Site", "2024-05-01T08:00:00Z");
        folder("Code/my-project", "2024-04-20T12:00:00Z");
        folder("Code/Api Gateway", "2024-03-15T09:30:00Z");
        // Neither this hidden folder nor the plain file below gets a fixed date.
        folder("Code/.hidden");
        home.dir().writeFile("Code/notes.txt", "not a project");
        folder("Notes/2023-11-20__Trip plan", "2023-11-21T18:45:00Z");
        folder("Notes/recipes", "2024-01-05T07:00:00Z");
        folder("Solo", "2024-02-02T02:02:02Z");
        // Lies outside the three locations and is not an individual folder; it is named again by
        // an override alone.
        folder("Elsewhere/thing", "2022-12-31T23:59:59Z");
        // The first location uses the template "code", none uses "web", and "video-kit", named by
        // the third, gets no folder here.
        home.dir().writeFile(".local/share/Stackyard/Templates/code/README.md", "# Project\n");
        home.dir().makeFolder(".local/share/Stackyard/Templates/code/src");
        home.dir().makeFolder(".local/share/Stackyard/Templates/web");

        config.roots = {
            RootConfig{.id = "code",
                       .name = "Code Projects",
                       .icon = "code",
                       .colorID = "blue",
                       .rootDir = "~/Code",
                       .initGit = true,
                       .writeGitignore = true,
                       .templateID = "code"},
            RootConfig{.id = "notes",
                       .name = "Notes",
                       .icon = "book",
                       .colorID = "amber",
                       .rootDir = "~/Notes",
                       .templateID = ""},
            RootConfig{.id = "video",
                       .name = "Video",
                       .icon = "video",
                       .colorID = "red",
                       .rootDir = "~/Video",
                       .writeGitignore = true,
                       .templateID = "video-kit"},
        };
        config.individualFolders = {{.id = "solo", .path = "~/Solo"}, {.id = "gone", .path = "~/Gone"}};
        config.apps = {knownApp("finder"), knownApp("vscode"), knownApp("claude-code")};
        // Covers an app with two shortcuts (vscode), an app with none (claude-code) and a shortcut
        // with an empty app id.
        config.keymap = {{"return", "finder"}, {"cmd", "vscode"}, {"opt+shift+return", "vscode"}, {"ctrl+return", ""}};
        saveConfig();
        // The overrides set both icon and color, a color alone, and an icon alone for a folder
        // that is not among the recents.
        saveRecents(ConfigStore::RecentsFile{
            .recents = {RecentEntry{.path = "~/Code/app",
                                    .rootID = "code",
                                    .rootName = "Code Projects",
                                    .projectName = "app",
                                    .lastOpenedAt = at("2024-06-01T09:00:00Z"),
                                    .interactionCount = 3},
                        RecentEntry{.path = "~/Notes/recipes",
                                    .rootID = "notes",
                                    .rootName = "Notes",
                                    .projectName = "recipes",
                                    .lastOpenedAt = at("2024-05-30T20:00:00Z"),
                                    .interactionCount = 1}},
            .overrides = {{"~/Code/app", ProjectOverride{.icon = "star", .colorID = "teal"}},
                          {"~/Notes/recipes", ProjectOverride{.colorID = "green"}},
                          {"~/Elsewhere/thing", ProjectOverride{.icon = "flag"}}},
        });
    }

    // The report as the command line's --json prints it, with the temporary home shown as
    // "$HOME", compared with tests/data/automation/NAME. STACKYARD_UPDATE_GOLDEN=1 rewrites it.
    void expectGolden(const Json& report, const std::string& name) const {
        std::string text = writeJson(report, JsonStyle::report());
        // The search goes on from the replaced spot and ends because "$HOME" cannot contain the
        // absolute path it stands for. With a home of /tmp/h, "/tmp/h/Code" becomes "$HOME/Code".
        for (auto at = text.find(homePath()); at != std::string::npos; at = text.find(homePath(), at))
            text.replace(at, homePath().size(), "$HOME");
        text += "\n";
        const std::string file = std::string(STACKYARD_TEST_DATA) + "/automation/" + name;
        // Any value counts, even an empty one. The temporary stream is closed at the end of this
        // statement, so the comparison below reads the new text and passes.
        if (std::getenv("STACKYARD_UPDATE_GOLDEN")) std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(text, readTextFile(file)) << "golden file " << file;
    }
};

}  // namespace stackyard::test
