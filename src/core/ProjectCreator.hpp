#pragma once
// Turns a typed project name into a new project folder inside a location, or finds the folder
// that already carries that name and hands it back untouched. New folders are never dated,
// and an existing folder of the same name is always reused unchanged.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Json.hpp"
#include "core/ProjectFolder.hpp"
#include "core/ProjectScanner.hpp"
#include "core/RootConfig.hpp"
#include "core/Scaffolder.hpp"

namespace stackyard {

class TemplateStore;

struct ProjectCreator {
    // Where a project folder goes.
    struct Plan {
        std::string folderName;
        std::string baseDirectory;
        std::string absolutePath;          // baseDirectory joined with folderName
        std::string canonicalDestination;  // resolved path, for comparing destinations
        std::optional<ProjectFolder> existing;
        bool operator==(const Plan&) const = default;
    };

    // What a flat create would do, worked out from one scan of the base directory. A preview
    // and the create itself both use it, so they can never disagree.
    struct FlatPlan {
        Plan plan;  // `existing`: the first scanned folder whose name is the slug in any case
        // Every project folder the scan found, in listing order (for finding similar names).
        std::vector<ProjectFolder> siblings;
        // Why no folder can be made there: something that is no folder under that name, or a
        // name or path too long for the disk. Nothing when it can (or the folder exists).
        std::optional<std::string> refusal;
        bool operator==(const FlatPlan&) const = default;
    };

    // How a creation ended.
    struct Outcome {
        enum class Kind { created, exists, failed, invalidName };
        Kind kind = Kind::invalidName;
        std::optional<ProjectFolder> folder;  // created and exists
        std::string message;                  // failed: the sentence for the person
        ScaffoldOutcome scaffold;             // created: the filling steps that failed

        static Outcome created(ProjectFolder f, ScaffoldOutcome s = {}) {
            return {Kind::created, std::move(f), {}, std::move(s)};
        }
        static Outcome exists(ProjectFolder f) { return {Kind::exists, std::move(f), {}}; }
        static Outcome failed(std::string m) { return {Kind::failed, std::nullopt, std::move(m)}; }
        static Outcome invalidName() { return {Kind::invalidName, std::nullopt, {}}; }
        bool operator==(const Outcome&) const = default;
    };

    // One folder of a typed path that does not exist yet.
    struct MissingFolder {
        std::string path;      // the absolute path to create
        std::string identity;  // its resolved path once every folder exists
        bool operator==(const MissingFolder&) const = default;
    };

    struct NestedDestination {
        Plan plan;
        std::vector<MissingFolder> missing;  // outermost first, the project folder last
        bool operator==(const NestedDestination&) const = default;
    };

    // Why a typed path cannot be planned; what() is the sentence for the person.
    class PathFailure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
        std::string message() const { return what(); }
    };

    ProjectScanner scanner;
    Scaffolder scaffolder;

    // Creates the folder named after the slug of `name` in `baseDirectory` (used as given) or
    // the location's folder, and fills it with the scaffolder. A folder whose name, lower-
    // cased, is the slug (canonically equal: a name stored decomposed counts) is reported as
    // existing and left alone. Never throws. `now` (default: the current time) becomes the
    // new folder's dates.
    Outcome create(std::string_view name, const RootConfig& root, bool initGit, bool writeGitignore,
                   const std::optional<std::string>& templateID, const TemplateStore& templates,
                   const std::optional<std::string>& baseDirectory = std::nullopt,
                   std::optional<Timestamp> now = std::nullopt) const;

    // The flat plan for `name`: nothing for a name with an empty slug. Reads the disk (one scan)
    // and writes nothing; a base directory that does not exist yet scans as empty.
    std::optional<FlatPlan> planFlat(std::string_view name, const RootConfig& root,
                                     const std::optional<std::string>& baseDirectory = std::nullopt) const;
    // Carries a flat plan out: the existing folder, the refusal, or a new filled folder (the
    // base directory made first when it is missing).
    Outcome createPlanned(const FlatPlan& flat, const RootConfig& root, bool initGit, bool writeGitignore,
                          const std::optional<std::string>& templateID, const TemplateStore& templates,
                          std::optional<Timestamp> now = std::nullopt) const;

    // Plans a typed relative path ("client/site/launch") against what is on disk, matching
    // existing folders along the way. Creates nothing. Throws PathFailure with the sentence
    // for the person, or std::system_error when a folder on the route cannot be listed.
    NestedDestination planNestedPath(std::string_view relativePath, const RootConfig& root,
                                     const std::optional<std::string>& baseDirectory = std::nullopt) const;

    // The ProjectFolder of an existing folder, attributed to the location.
    static ProjectFolder existingProjectFolder(const std::string& path, const RootConfig& root);
};

}  // namespace stackyard
