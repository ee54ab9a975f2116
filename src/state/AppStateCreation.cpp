// Making new projects: the quick create from the launcher's create row, the fall-back to the
// New Project sheet, and the one creation that the sheet and the quick create share, flat (a
// folder named after the slug of the name) or nested (a typed path of folders, each made in
// turn after checking that it still leads where the person confirmed).
#include <cerrno>
#include <chrono>
#include <system_error>

#include <sys/stat.h>

#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

constexpr const char* kUnknownLocation = "Unknown location";
constexpr const char* kNameFirst = "Name a project first";
constexpr const char* kChooseAgain = "The destination changed or is unavailable. Choose the path again.";
constexpr const char* kDestinationChanged = "The destination changed. Review the project path and try again.";

std::string describeErrno(int code) { return std::error_code(code, std::generic_category()).message(); }

}  // namespace

void AppState::beginNewProject(const std::string& name) {
    const auto request = quickCreateRequest(name);
    if (!request) {
        setOverlay(Overlay{Overlay::NewProject{.prefillName = name}});
        return;
    }
    createProject(*request);
    setQuery("");
}

std::optional<AppState::CreateRequest> AppState::quickCreateRequest(const std::string& name) const {
    const auto location = newProjectTarget();
    if (!location) return std::nullopt;
    // One switch covers the repository and its .gitignore, as in the New Project sheet.
    return CreateRequest{
        .name = name,
        .rootID = location->id,
        .initGit = location->initGit,
        .writeGitignore = location->initGit,
        .templateID = location->templateID,
        .baseDirectory = browseStack_.empty() ? std::nullopt : std::optional(browseStack_.back().absolutePath),
    };
}

bool AppState::createProject(const CreateRequest& request) {
    const auto location = root(request.rootID);
    if (!location) {
        showFeedback(Feedback::Kind::error, kUnknownLocation);
        return false;
    }
    auto opener = appEntry(request.openerID);
    if (!opener) opener = openerForModifiers(KeyCombo::none(), *location);

    // The scaffolder decides on editor colours from the openers as they are now.
    const ProjectCreator creator{
        .scanner = scanner_,
        .scaffolder = Scaffolder{.randomHue = scaffolder_.randomHue,
                                 .globalKeymap = [keymap = config_.keymap] { return keymap; },
                                 .apps = [apps = config_.apps] { return apps; }},
    };
    const std::optional<std::string> templateID = request.templateID ? request.templateID : location->templateID;

    // The new folder shows in its location's listing at once, not after the watch tells.
    retakeListings();
    ProjectCreator::Outcome outcome;
    if (!request.nestedPath) {
        outcome = creator.create(request.name, *location, request.initGit, request.writeGitignore, templateID,
                                 templateStore_, request.baseDirectory, std::chrono::system_clock::now());
    } else {
        const auto confirmed = nestedDestinationPlan(request.name, *location, request.baseDirectory);
        if (!confirmed || request.confirmedPath != confirmed->absolutePath ||
            request.confirmedIdentity != confirmed->canonicalDestination) {
            showFeedback(Feedback::Kind::error, kChooseAgain);
            return false;
        }
        outcome = createNestedProject(request, *location, templateID, creator);
    }

    switch (outcome.kind) {
        case ProjectCreator::Outcome::Kind::created:
            showFeedback(Feedback::Kind::success, "Project created");
            rebuildItems(true);
            setOverlay(std::nullopt);
            if (opener) openProject(*outcome.folder, *opener);
            return true;
        case ProjectCreator::Outcome::Kind::exists:
            showFeedback(Feedback::Kind::success, "Existing project opened");
            if (opener) openProject(*outcome.folder, *opener);
            setOverlay(std::nullopt);
            return true;
        case ProjectCreator::Outcome::Kind::failed: showFeedback(Feedback::Kind::error, outcome.message); return false;
        case ProjectCreator::Outcome::Kind::invalidName: showFeedback(Feedback::Kind::error, kNameFirst); return false;
    }
    return false;
}

ProjectCreator::Outcome AppState::createNestedProject(const CreateRequest& request, const RootConfig& location,
                                                      const std::optional<std::string>& templateID,
                                                      const ProjectCreator& creator) {
    ProjectCreator::NestedDestination destination;
    try {
        destination = creator.planNestedPath(request.name, location, request.baseDirectory);
    } catch (const std::exception& error) {
        return ProjectCreator::Outcome::failed(error.what());
    }
    const ProjectCreator::Plan& plan = destination.plan;
    if (plan.absolutePath != request.confirmedPath || plan.canonicalDestination != request.confirmedIdentity)
        return ProjectCreator::Outcome::failed(kDestinationChanged);
    if (plan.existing) return ProjectCreator::Outcome::exists(*plan.existing);

    // Each folder is made only under a parent that is still the one the person confirmed, so a
    // folder swapped for a link meanwhile cannot lead the creation elsewhere. Every identity
    // is read afresh from the disk, never from a lookup pass, since the loop changes the disk.
    for (const auto& missing : destination.missing) {
        if (canonicalPath(parentPath(missing.path)) != parentPath(missing.identity))
            return ProjectCreator::Outcome::failed(kDestinationChanged);
        if (::mkdir(missing.path.c_str(), 0777) == 0) continue;
        const int error = errno;
        if (error != EEXIST) return ProjectCreator::Outcome::failed(describeErrno(error));
        // Someone else made it meanwhile: taken only when it is the same folder.
        if (!ProjectScanner::isFolder(missing.path)) return ProjectCreator::Outcome::failed(describeErrno(EEXIST));
        if (canonicalPath(missing.path) != missing.identity)
            return ProjectCreator::Outcome::failed(kDestinationChanged);
        if (missing.path == plan.absolutePath)
            return ProjectCreator::Outcome::exists(ProjectCreator::existingProjectFolder(missing.path, location));
    }
    if (canonicalPath(plan.absolutePath) != plan.canonicalDestination)
        return ProjectCreator::Outcome::failed(kDestinationChanged);

    creator.scaffolder.scaffold(plan.absolutePath, location, request.initGit, request.writeGitignore, templateID,
                                templateStore_);
    std::optional<Timestamp> parsedDate;
    if (auto dated = parseDatedFolderName(plan.folderName)) parsedDate = dated->date;
    const Timestamp now = std::chrono::system_clock::now();
    return ProjectCreator::Outcome::created({.path = abbreviatingTilde(plan.absolutePath),
                                             .absolutePath = plan.absolutePath,
                                             .folderName = plan.folderName,
                                             .rootID = location.id,
                                             .parsedDate = parsedDate,
                                             .birthDate = now,
                                             .modifiedDate = now});
}

}  // namespace stackyard
