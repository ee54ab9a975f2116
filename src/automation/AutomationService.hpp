#pragma once
// The object behind every operation of the command line and the MCP server. It runs in their
// process, not in the app: it reads the app's configuration and recents straight from the
// data folder, lists the templates, scans locations, and hands whatever needs the running
// app to the send function it is built with. It never touches the mailbox files itself.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/AutomationRecords.hpp"
#include "automation/PathIdentity.hpp"
#include "core/ConfigStore.hpp"
#include "core/FolderListing.hpp"
#include "core/ProjectCreator.hpp"
#include "core/ProjectFolder.hpp"
#include "core/ProjectScanner.hpp"
#include "core/ResolvedPaths.hpp"
#include "core/TemplateStore.hpp"
#include "platform/FolderAccess.hpp"

namespace stackyard {

class AutomationService {
public:
    // Hands one request to the running app and returns its report; throws Automation::Failure
    // (the app's answer, a time-out, an app that cannot be started) or the mailbox's own
    // file error, which the operations pass on unchanged.
    using SendAction = std::function<Automation::ActionReport(const Automation::ActionRequest&)>;
    using IsAppRunning = std::function<bool()>;
    // The running app's process id, when it can be told.
    using AppProcessID = std::function<std::optional<std::int64_t>()>;

    using ConfigFile = ConfigStore::ConfigFile;
    using RecentsFile = ConfigStore::RecentsFile;
    using Overrides = std::map<std::string, ProjectOverride>;

    // The arguments of one create. An absent template is the location's default ("none" in
    // any letter case for no template); absent git and gitignore are the location's.
    struct CreateRequest {
        std::string name;
        std::string root;
        std::optional<std::string> templateID;
        std::optional<bool> git;
        std::optional<bool> gitignore;
        bool dryRun = false;
        bool open = false;               // after a real create, ask the app to open the folder
        std::optional<std::string> app;  // the opener to open it with, as the caller wrote it
        bool operator==(const CreateRequest&) const = default;
    };

    // Without a send function, sending fails with "app_not_running"; without a running test,
    // the app counts as not running. Without a folder access layer, the platform's is used.
    // The templates folder is created when missing (an error is ignored), unless the store leaves
    // its folders as they are.
    explicit AutomationService(const ConfigStore& store, SendAction sendAction = {}, IsAppRunning isAppRunning = {},
                               std::shared_ptr<FolderAccess> folderAccess = {});
    // Ends the access to every folder whose access this service started.
    ~AutomationService();
    AutomationService(const AutomationService&) = delete;
    AutomationService& operator=(const AutomationService&) = delete;

    void setSendAction(SendAction sendAction);
    void setIsAppRunning(IsAppRunning isAppRunning);
    // How the caller adds a location, named where a missing configuration is reported: the
    // command by default; the MCP server names its tool.
    void setAddRootHint(std::string hint) { addRootHint_ = std::move(hint); }
    // For the status report; without it no process id is reported.
    void setAppProcessID(AppProcessID appProcessID) { appProcessID_ = std::move(appProcessID); }
    const SendAction& sendAction() const { return sendAction_; }
    const IsAppRunning& isAppRunning() const { return isAppRunning_; }

    const ConfigStore& store() const { return store_; }
    const TemplateStore& templateStore() const { return templateStore_; }
    const ProjectScanner& scanner() const { return scanner_; }
    // The folders whose access this service started, under "root:ID:HASH" or "folder:ID:HASH".
    const std::map<std::string, std::string>& accessedFolders() const { return accessedFolders_; }

    // ---- Configuration access

    // config.json as stored (nothing repaired, migrated on disk or set aside), after starting
    // access to every location's and individual folder's bookmark. Throws Failure
    // "not_set_up" when the file is missing or cannot be read or decoded.
    ConfigFile loadConfiguration();
    // True when there is no config.json at all (not one that cannot be read): the app writes
    // the default configuration when it starts.
    bool configurationIsMissing() const;
    // Resolves the bookmark and starts access once per key ("root:ID" or "folder:ID" with the
    // hash of the bookmark bytes); silently does nothing when either step fails.
    void startAccessingBookmark(const std::optional<std::string>& bookmark, const std::string& key,
                                const std::string& storedFolder);
    // recents.json with duplicates merged; no recents, no overrides and version 1 when it
    // cannot be read or decoded. Never writes.
    RecentsFile readRecentsFile() const;

    // ---- Resolving projects, locations and folders

    // A project named by folder name, visible name, ROOT/FOLDER or path. Throws Failure
    // "missing_project", "not_found", "ambiguous_project" or a failure of resolveRoot.
    ProjectFolder resolveProject(std::string_view text, const std::optional<std::string>& rootText,
                                 const ConfigFile& config, const RecentsFile& recents) const;
    // Every project the person has, each folder once (by resolved path): the locations'
    // projects newest first, the individual folders, the recent projects, the folders with
    // an override; in that order.
    std::vector<ProjectFolder> allProjectCandidates(const ConfigFile& config, const std::vector<RecentEntry>& recents,
                                                    const Overrides& overrides) const;
    // The record of the folder at an absolute path; nothing when no folder is there.
    std::optional<ProjectFolder> projectFolderAtPath(const std::string& path, const ConfigFile& config,
                                                     const std::optional<std::string>& rootID) const;
    // A location by id, path or name key. Throws "missing_root", "ambiguous_root", "unknown_root".
    static RootConfig resolveRoot(std::string_view text, const ConfigFile& config);
    // Throws "no_access" when the location's folder cannot be read.
    static void requireReadableRoot(const RootConfig& root);
    // An individual folder by id, path or last path component. Throws "unknown_folder",
    // "ambiguous_folder".
    static IndividualFolderConfig resolveFolder(std::string_view text, const ConfigFile& config);

    // ---- Listing and search

    Automation::ProjectsReport listProjects(const std::optional<std::string>& root,
                                            std::optional<std::int64_t> limit = std::nullopt);
    // Throws "missing_query" (before reading anything) when the query holds no word.
    Automation::ProjectsReport searchProjects(std::string_view query, const std::optional<std::string>& root,
                                              bool exact = false, std::optional<std::int64_t> limit = std::nullopt);
    // Sentences about unreadable locations and unreachable individual folders; nothing when
    // everything can be reached.
    static std::optional<std::vector<std::string>> accessWarnings(const ConfigFile& config);

    // ---- Reports

    Automation::RootsReport listRoots();
    Automation::TemplatesReport listTemplates();
    Automation::AppsReport listApps();
    static Automation::App appRecord(const ConnectiveApp& app, const ConfigFile& config);
    static Automation::IconsReport listIcons(const std::optional<std::string>& query);
    // Never fails, reads the configuration without starting any access, and writes nothing.
    Automation::StatusReport status() const;

    // ---- Creation and git

    // Throws Failure, or passes on a send error that is not a Failure.
    Automation::CreateReport createProject(const CreateRequest& request);
    std::vector<Automation::Project> similarProjects(const ProjectCreator::Plan& plan, const RootConfig& root) const;
    // The same among folders already scanned: the plan's siblings.
    static std::vector<Automation::Project> similarProjects(const ProjectCreator::Plan& plan,
                                                            const std::vector<ProjectFolder>& siblings);
    Automation::ActionReport initializeGit(std::string_view project, const std::optional<std::string>& root);

    // ---- Requests for the running app: checked locally, then sent once

    Automation::ActionReport openProject(std::string_view project, const std::optional<std::string>& root,
                                         const std::optional<std::string>& app, const std::optional<std::string>& key);
    Automation::ActionReport revealProject(std::string_view project, const std::optional<std::string>& root);
    Automation::ActionReport renameProject(std::string_view project, const std::optional<std::string>& root,
                                           std::string_view newName);
    Automation::ActionReport setProjectIcon(std::string_view project, const std::optional<std::string>& root,
                                            const std::optional<std::string>& icon,
                                            const std::optional<std::string>& color, bool clear);
    Automation::ActionReport addRoot(std::string_view path, const Automation::RootFields& fields);
    Automation::ActionReport editRoot(std::string_view root, const Automation::RootFields& fields);
    Automation::ActionReport removeRoot(std::string_view root);
    Automation::ActionReport addFolder(std::string_view path);
    Automation::ActionReport removeFolder(std::string_view folder);
    // Icon, colour and template of the location settings to send; throws the first failure.
    void validateRootFields(const Automation::RootFields& fields) const;

    // The program this process runs, for the status report.
    static std::string executablePath();
    // The command line that starts the MCP server: the executable in double quotes (with the
    // characters a shell still reads there escaped), a blank and "mcp".
    static std::string mcpCommandLine(std::string_view executable);

private:
    // A project with its identity (its resolved path), worked out once per call: a folder of a
    // location that is no link is the location's resolved path and its name, so each location
    // is resolved once and each of its projects costs only the scan's one statx.
    struct Candidate {
        ProjectFolder folder;
        const std::string* resolvedParent = nullptr;  // the location's resolved path, or
        const std::string* resolvedPath = nullptr;    // the whole resolved path (links, other sources)
        PathIdentity identity() const {
            return resolvedParent ? PathIdentity{*resolvedParent, folder.folderName} : PathIdentity{*resolvedPath, {}};
        }
    };
    // Which candidates a caller keeps whole; the others only take their folder (a search keeps
    // only names that pass its word filter). Nothing keeps all.
    using CandidateFilter = std::function<bool(const ProjectFolder&)>;
    // Candidates in gathering order, one group per location, then one of the other sources; a
    // listing of thousands is never copied into one list.
    struct Candidates {
        std::vector<std::vector<Candidate>> groups;
        std::vector<std::shared_ptr<const FolderListing>> listings;  // what the candidates point into
        std::vector<Candidate*> all();
    };
    // allProjectCandidates and the projects of one location (newest first), with identities.
    Candidates projectCandidates(const ConfigFile& config, const std::vector<RecentEntry>& recents,
                                 const Overrides& overrides, ResolvedPaths& resolved,
                                 const CandidateFilter& keep = {}) const;
    // Adds the location's group to `into`.
    void addRootCandidates(const RootConfig& root, Candidates& into, const CandidateFilter& keep = {},
                           PathIdentitySet* taken = nullptr) const;
    // The location folder's listing, in date order: the one an earlier call read, its dates read
    // again, while the folder's stamp tells its entries are the same; else read afresh.
    std::shared_ptr<const FolderListing> locationListing(const std::string& folder,
                                                         const std::optional<std::string>& rootID) const;
    // readRecentsFile, remembering each entry's resolved path.
    RecentsFile readRecentsFile(ResolvedPaths& resolved) const;
    Candidates candidatesInScope(const std::optional<std::string>& root, const ConfigFile& config,
                                 const RecentsFile& recents, ResolvedPaths& resolved,
                                 Automation::ProjectsReport& report, const CandidateFilter& keep = {}) const;

    std::vector<std::string> templateIDs() const;
    Automation::ActionReport send(const Automation::ActionRequest& request) const;
    static void requireUtf8(const Automation::ActionRequest& request);
    // The load of adding a location or folder: nothing when config.json is missing.
    void requireSetUpOrFirstRun();
    ProjectFolder resolveProjectForRequest(std::string_view project, const std::optional<std::string>& root);
    std::vector<ProjectFolder> rootProjects(const RootConfig& root) const;

    const ConfigStore& store_;
    TemplateStore templateStore_;
    ProjectScanner scanner_;
    SendAction sendAction_;
    IsAppRunning isAppRunning_;
    AppProcessID appProcessID_;
    std::string addRootHint_ = "`stackyard roots add ~/Code`";
    std::shared_ptr<FolderAccess> folderAccess_;
    std::map<std::string, std::string> accessedFolders_;
    // Kept from one call to the next (a server answers many); a stamp not yet settled when it was
    // read (the folder changed within the clock's coarse tick of the reading) is not trusted.
    struct KeptListing {
        std::shared_ptr<const FolderListing> listing;
        std::optional<FolderStamp> stamp;
    };
    mutable std::map<std::pair<std::string, std::optional<std::string>>, KeptListing> keptListings_;
};

}  // namespace stackyard
