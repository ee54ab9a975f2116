// Creating a project (or previewing it) and starting a git repository in one, written
// directly from the command-line process; only the optional opening goes to the app.
#include <algorithm>
#include <functional>

#include "automation/ArgumentReaders.hpp"
#include "automation/AutomationService.hpp"
#include "automation/ProjectRecord.hpp"
#include "core/FolderNaming.hpp"
#include "core/GitRepository.hpp"
#include "core/Paths.hpp"
#include "core/Scaffolder.hpp"
#include "core/SearchRules.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

using Automation::Failure;

namespace {

constexpr std::string_view noTemplate = "none";

Failure invalidName(std::string_view name) {
    return Failure("invalid_name", inQuotes(name) + " has no letters or numbers to name a folder with.");
}

std::string existsMessage(const std::string& absolutePath) {
    return abbreviatingTilde(absolutePath) + " already exists \u2014 nothing was changed.";
}

// " Similar existing: ~/Code/my-project, ~/Code/My Project."; empty without similar projects.
std::string similarSuffix(const std::vector<Automation::Project>& similar) {
    if (similar.empty()) return {};
    std::string suffix = " Similar existing: ";
    for (std::size_t i = 0; i < similar.size(); ++i) suffix += (i ? ", " : "") + similar[i].path;
    return suffix + ".";
}

std::vector<std::string> openerIDs(const std::vector<ConnectiveApp>& apps) {
    std::vector<std::string> ids;
    ids.reserve(apps.size());
    for (const auto& app : apps) ids.push_back(app.id);
    return ids;
}

// The template a create fills its folder from: the one asked for ("none" for none), else the
// location's own, with a warning when the templates folder has no such template.
std::optional<std::string> chosenTemplate(const std::optional<std::string>& asked, const RootConfig& root,
                                          const std::vector<std::string>& ids, std::vector<std::string>& warnings) {
    if (auto named = Automation::resolveTemplateName(asked, ids)) {
        if (*named == noTemplate) return std::nullopt;
        return named;
    }
    if (!root.templateID || root.templateID->empty()) return std::nullopt;
    if (std::find(ids.begin(), ids.end(), *root.templateID) == ids.end())
        warnings.push_back("Root " + root.id + "'s template " + inQuotes(*root.templateID) +
                           " isn't in Stackyard's Templates folder, so no template files are copied.");
    return root.templateID;
}

void describeFolder(Automation::CreateReport& report, Automation::CreateReport::Status status,
                    const std::string& folderName, const std::string& absolutePath) {
    report.status = status;
    report.folderName = folderName;
    report.path = abbreviatingTilde(absolutePath);
    report.absolutePath = absolutePath;
}

void describeExisting(Automation::CreateReport& report, const ProjectFolder& folder) {
    describeFolder(report, Automation::CreateReport::Status::exists, folder.folderName, folder.absolutePath);
    report.message = existsMessage(folder.absolutePath);
}

// What the create would do, without doing it.
void describePreview(Automation::CreateReport& report, const ProjectCreator::FlatPlan& flat,
                     const Automation::Scaffold& scaffold) {
    const ProjectCreator::Plan& plan = flat.plan;
    if (plan.existing) {
        describeExisting(report, *plan.existing);
        return;
    }
    if (flat.refusal) throw Failure("create_failed", *flat.refusal);  // the create would fail the same way
    describeFolder(report, Automation::CreateReport::Status::wouldCreate, plan.folderName, plan.absolutePath);
    report.scaffold = scaffold;
    report.message = "Would create " + report.path + "." + similarSuffix(report.similar);
}

void describeCreated(Automation::CreateReport& report, const ProjectCreator::Outcome& outcome,
                     const Automation::Scaffold& asked, std::vector<std::string>& warnings) {
    const ProjectFolder& folder = *outcome.folder;
    describeFolder(report, Automation::CreateReport::Status::created, folder.folderName, folder.absolutePath);
    // What was written, not what was asked for: a step that failed (a full disk) is left out
    // and says why among the warnings.
    report.scaffold = Automation::Scaffold{
        .templateID = outcome.scaffold.failed(ScaffoldStep::copyTemplate) ? std::nullopt : asked.templateID,
        .git = asked.git && !outcome.scaffold.failed(ScaffoldStep::initializeGit),
        .gitignore = asked.gitignore && !outcome.scaffold.failed(ScaffoldStep::writeGitignore)};
    for (auto& warning : outcome.scaffold.warnings()) warnings.push_back(std::move(warning));
    report.message = "Created " + report.path + "." + similarSuffix(report.similar);
}

// Why `action` failed, as the end of a sentence; nothing when it succeeded.
std::optional<std::string> failureMessage(const std::function<void()>& action) {
    try {
        action();
    } catch (const Failure& failure) {
        return failure.message;
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an unexpected error.";
    }
    return std::nullopt;
}

}  // namespace

std::vector<Automation::Project> AutomationService::similarProjects(const ProjectCreator::Plan& plan,
                                                                    const RootConfig& root) const {
    return similarProjects(plan, scanner_.scan(plan.baseDirectory, root.id));
}

std::vector<Automation::Project> AutomationService::similarProjects(const ProjectCreator::Plan& plan,
                                                                    const std::vector<ProjectFolder>& siblings) {
    const std::string key = normalizedSearchText(undatedTitle(plan.folderName));
    // The folder a create would reuse is never listed: it is the plan's own (names compared as
    // the creator compares them, so a name stored decomposed is that folder too).
    const std::string reused = unicode::nfc(unicode::lowercased(plan.folderName));
    std::vector<ProjectFolder> similar;
    for (const auto& folder : siblings)
        if (unicode::nfc(unicode::lowercased(folder.folderName)) != reused &&
            normalizedSearchText(folder.visibleName()) == key)
            similar.push_back(folder);
    sortProjectsByDate(similar);
    std::vector<Automation::Project> records;
    records.reserve(similar.size());
    for (const auto& folder : similar) records.push_back(Automation::projectRecord(folder, std::nullopt));
    return records;
}

Automation::CreateReport AutomationService::createProject(const CreateRequest& request) {
    const ConfigFile config = loadConfiguration();
    const RootConfig root = resolveRoot(request.root, config);

    const std::string baseDirectory = expandingTilde(root.rootDir);
    // A missing folder passes: the creator makes it.
    if (ProjectScanner::exists(baseDirectory) && !isReadable(baseDirectory)) requireReadableRoot(root);

    std::vector<std::string> warnings;
    const std::optional<std::string> templateID = chosenTemplate(request.templateID, root, templateIDs(), warnings);

    if (request.open && request.app && !Automation::resolveOpener(*request.app, config.apps))
        throw Failure("unknown_app", "No opener " + inQuotes(*request.app) + ".", openerIDs(config.apps));

    const bool git = request.git.value_or(root.initGit);
    const bool gitignore = request.gitignore.value_or(root.writeGitignore);
    const ProjectCreator creator{
        .scanner = scanner_,
        .scaffolder = Scaffolder{.randomHue = Scaffolder::randomHueDefault,
                                 .globalKeymap = [keymap = config.keymap] { return keymap; },
                                 .apps = [apps = config.apps] { return apps; }},
    };

    // One plan, from one scan, for the preview and the create alike.
    const auto flat = creator.planFlat(request.name, root);
    if (!flat) throw invalidName(request.name);

    Automation::CreateReport report{
        .dryRun = request.dryRun,
        .root = root.id,
        .name = request.name,
        .similar = similarProjects(flat->plan, flat->siblings),
    };
    const Automation::Scaffold scaffold{.templateID = templateID, .git = git, .gitignore = gitignore};

    if (request.dryRun) {
        describePreview(report, *flat, scaffold);
        report.warnings = std::move(warnings);
        return report;
    }

    const auto outcome = creator.createPlanned(*flat, root, git, gitignore, templateID, templateStore_);
    switch (outcome.kind) {
        case ProjectCreator::Outcome::Kind::invalidName: throw invalidName(request.name);
        case ProjectCreator::Outcome::Kind::failed: throw Failure("create_failed", outcome.message);
        case ProjectCreator::Outcome::Kind::exists: describeExisting(report, *outcome.folder); break;
        case ProjectCreator::Outcome::Kind::created: describeCreated(report, outcome, scaffold, warnings); break;
    }

    if (request.open) {
        // The folder is on disk now: whatever goes wrong while opening it, the create itself
        // succeeded and is reported, with the failure as a warning.
        const Automation::ActionRequest open{
            .kind = Automation::ActionRequest::Kind::open, .path = report.absolutePath, .app = request.app};
        if (const auto openFailure = failureMessage([&] { report.opened = send(open); }))
            warnings.push_back("The folder is ready, but opening it failed: " + *openFailure);
    }
    report.warnings = std::move(warnings);
    return report;
}

Automation::ActionReport AutomationService::initializeGit(std::string_view project,
                                                          const std::optional<std::string>& root) {
    const ConfigFile config = loadConfiguration();
    const RecentsFile recents = readRecentsFile();
    const ProjectFolder folder = resolveProject(project, root, config, recents);
    bool created = false;
    try {
        created = initializeGitRepository(folder.absolutePath, defaultBranchName);
    } catch (const std::exception& error) {
        throw Failure("git_failed", std::string("Git init failed: ") + error.what());
    }
    return Automation::ActionReport{
        .action = "git_init",
        .status = created ? "initialized" : "exists",
        .message =
            created ? "Started a git repo in " + folder.path + "." : folder.path + " is already a git repository.",
        .project = Automation::projectRecord(folder, std::nullopt),
    };
}

}  // namespace stackyard
