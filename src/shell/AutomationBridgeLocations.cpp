// Requests that change the locations and individual folders. Adding may need the person to
// grant a folder in a dialog, removing needs their consent; without a display neither can be
// given, and the dialogs answer as the person's Cancel would.
#include "automation/ArgumentReaders.hpp"
#include "automation/ProjectRecord.hpp"
#include "core/DisplayText.hpp"
#include "core/FileIO.hpp"
#include "core/FolderNaming.hpp"
#include "core/Paths.hpp"
#include "core/ProjectScanner.hpp"
#include "shell/AutomationBridge.hpp"
#include "state/AppState.hpp"

namespace stackyard {

using Automation::ActionReport;
using Automation::ActionRequest;
using Automation::Failure;

namespace {

constexpr const char* defaultRootIcon = "folder";
constexpr const char* defaultRootColor = "orange";
// The template a new location gets when the request names none and the store has it.
constexpr const char* preferredRootTemplate = "code";

Failure pathNotAbsolute() { return Failure("invalid_path", "Give the folder's absolute path; nothing changed."); }

}  // namespace

// Returns a copy, so a handler can go on using the record while a dialog is open and after the
// location has been removed. An id that matches nothing, or no id at all, ends the request here,
// and the failure carries the ids that do exist so the sender can pick one.
RootConfig AutomationBridge::requireRoot(const std::optional<std::string>& id) const {
    if (auto location = state_.root(id)) return *location;
    std::vector<std::string> ids;
    for (const auto& location : state_.config().roots) ids.push_back(location.id);
    throw Failure("unknown_root", "No root " + id.value_or("") + ".", std::move(ids));
}

// Both sides go through the state's canonicalPath before they are compared, because stored
// locations are kept in their abbreviated "~" form while requests arrive as full paths. Only the
// location's own folder matches, not a folder inside it; the first match in config order is
// returned.
std::optional<RootConfig> AutomationBridge::rootAtPath(const std::string& path) {
    const std::string wanted = state_.canonicalPath(path);
    for (const auto& location : state_.config().roots)
        if (state_.canonicalPath(location.rootDir) == wanted) return location;
    return std::nullopt;
}

// An add that finds its folder already present is answered as a report with status "exists", not
// as a failure. The action is passed in because handleAddFolder also ends here when the path it
// was given is itself a location.
ActionReport AutomationBridge::existingRootReport(const std::string& action, const RootConfig& root) {
    return {.action = action,
            .status = "exists",
            .message = root.rootDir + " is already the root " + root.id + ".",
            .root = rootRecord(root)};
}

// handleAddRoot calls this before and after the access dialog, since a location with the same id
// can appear while the dialog is open. Saving without the second call could meet an id that is
// already in use.
void AutomationBridge::requireFreeRootID(const std::string& id) const {
    if (!state_.root(id)) return;
    std::vector<std::string> ids;
    for (const auto& location : state_.config().roots) ids.push_back(location.id);
    throw Failure("root_id_taken", "A root with id " + id + " already exists \u2014 pass a different --id.",
                  std::move(ids));
}

Automation::Root AutomationBridge::rootRecord(const RootConfig& root) const {
    return Automation::rootRecord(root, state_.scanner());
}

// Three results are possible: the fallback when the name resolves to nothing, no template at all
// when it resolves to the word "none", and otherwise the resolved id. The caller's fallback
// decides what leaving the field out means: the default template when adding, the stored one when
// editing.
std::optional<std::string> AutomationBridge::resolveRootTemplate(const std::optional<std::string>& text,
                                                                 const std::optional<std::string>& fallback) const {
    std::vector<std::string> ids;
    for (const auto& info : state_.templateStore().list()) ids.push_back(info.id);
    auto resolved = Automation::resolveTemplateName(text, ids);
    if (!resolved) return fallback;
    if (*resolved == "none") return std::nullopt;
    return resolved;
}

// Everything that can be refused from the request alone is checked before requestAccessPanel, so a
// bad icon, color, name or id never makes the person answer a dialog first. Nothing is saved until
// that step has returned a folder; each refusal or cancel leaves by an exception.
ActionReport AutomationBridge::handleAddRoot(const ActionRequest& request) {
    if (!request.path) throw Failure("missing_path", "Give the root folder's path.");
    const auto path = absoluteRequestPath(request.path);
    if (!path) throw pathNotAbsolute();
    const Automation::RootFields fields = request.root.value_or(Automation::RootFields{});
    Automation::validateIconName(fields.icon);
    Automation::validateColorName(fields.color);

    if (const auto existing = rootAtPath(*path)) return existingRootReport("add_root", *existing);

    // A name of nothing but whitespace counts as missing. For the path /srv/Client Work without a
    // usable name, the location is called "Client Work".
    const std::string name =
        fields.name && !trimmingWhitespace(*fields.name).empty() ? *fields.name : lastPathComponent(*path);
    // An id given in the request is slugified like a name, so the stored id can differ from the
    // text that was sent; the report's message shows the one in use. Text that leaves nothing
    // after slugify is refused, as an empty id could not be used to address the location later.
    const std::string id = slugify(fields.id ? *fields.id : name);
    if (id.empty()) throw Failure("invalid_name", "Give the root a name with letters or numbers.");
    requireFreeRootID(id);

    // The preferred template becomes the fallback only if the store lists it now; otherwise the
    // fallback stays empty and the location is saved without a template, rather than pointing at
    // one that isn't there.
    std::optional<std::string> fallback;
    for (const auto& info : state_.templateStore().list())
        if (info.id == preferredRootTemplate) fallback = info.id;
    const auto templateID = resolveRootTemplate(fields.templateID, fallback);

    const GrantedFolder granted =
        requestAccessPanel(*path, true,
                           "A command asked Stackyard to add " + displayText(abbreviatingTilde(*path)) +
                               " as a root. Choose it to grant access, or Cancel.");
    const std::string& folder = granted.path;
    // The person may have chosen another folder, and the launcher stays usable while the
    // dialog is open: the checks are made again for what is now true.
    if (const auto existing = rootAtPath(folder)) return existingRootReport("add_root", *existing);
    // Name and id still come from the path in the request, even when the person chose another
    // folder. A request for /srv/alpha without a name, answered by choosing /srv/beta, gives a
    // location named "alpha" whose folder is /srv/beta.
    requireFreeRootID(id);

    const RootConfig location{
        .id = id,
        .name = name,
        .icon = fields.icon.value_or(defaultRootIcon),
        .colorID = fields.color.value_or(defaultRootColor),
        .rootDir = abbreviatingTilde(folder),
        .useDatePrefix = false,
        .idempotentCreate = true,
        .initGit = fields.git.value_or(true),
        .writeGitignore = fields.gitignore.value_or(true),
        .templateID = templateID,
        .bookmark = state_.services().folderAccess.makeBookmark(folder),
    };
    state_.saveRoot(location);
    state_.showFeedback(Feedback::Kind::success, "Root added");
    // A folder made for the request is said so: a mistyped path shows at once.
    return {.action = "add_root",
            .status = "added",
            .message = granted.created ? "Created the folder " + location.rootDir + " and added it as root " + id + "."
                                       : "Added root " + id + " at " + location.rootDir + ".",
            .root = rootRecord(location)};
}

// Works on a copy of the stored record and overwrites just the fields the request carries, so
// settings it leaves out survive. The id and the folder are not editable here: saveRoot gets the
// same id back, and no access dialog is needed because the folder stays the same.
ActionReport AutomationBridge::handleEditRoot(const ActionRequest& request) {
    const RootConfig stored = requireRoot(request.target);
    const Automation::RootFields fields = request.root.value_or(Automation::RootFields{});
    Automation::validateIconName(fields.icon);
    Automation::validateColorName(fields.color);

    RootConfig edited = stored;
    // The name is trimmed, and a blank one leaves the old name in place: "  Work " is stored as
    // "Work", while "   " changes nothing.
    if (fields.name)
        if (std::string trimmed = trimmingWhitespace(*fields.name); !trimmed.empty()) edited.name = std::move(trimmed);
    if (fields.icon) edited.icon = *fields.icon;
    if (fields.color) edited.colorID = *fields.color;
    if (fields.git) edited.initGit = *fields.git;
    if (fields.gitignore) edited.writeGitignore = *fields.gitignore;
    // The stored template is the fallback, so an edit that names none keeps it, and "none" takes
    // it away.
    edited.templateID = resolveRootTemplate(fields.templateID, stored.templateID);

    state_.saveRoot(edited);
    state_.showFeedback(Feedback::Kind::success, "Root updated");
    return {.action = "edit_root",
            .status = "updated",
            .message = "Updated root " + stored.id + ".",
            .root = rootRecord(edited)};
}

// confirmRemoval returns only when the person agreed, so whatever follows it runs with consent.
// The copy taken first supplies the id and path for the closing message, when the location is no
// longer in the config.
ActionReport AutomationBridge::handleRemoveRoot(const ActionRequest& request) {
    const RootConfig location = requireRoot(request.target);
    confirmRemoval("Remove the root \u201C" + displayText(location.displayName()) + "\u201D from Stackyard?",
                   "A command asked to remove it. " + displayText(location.rootDir) +
                       " and everything in it stay on disk \u2014 Stackyard just stops listing them.",
                   "Remove Root");
    // Removed in the launcher while the question was open: nothing left to remove.
    requireRoot(location.id);
    state_.removeRoot(location.id);
    return {.action = "remove_root",
            .status = "removed",
            .message = "Removed root " + location.id + " from Stackyard; " + location.rootDir + " is untouched."};
}

// Looks for ways the folder may already be present before asking for access: as a location, as an
// individual folder, then as a direct child of a location. Each of these answers "exists" with the
// matching kind of record and changes nothing.
ActionReport AutomationBridge::handleAddFolder(const ActionRequest& request) {
    if (!request.path) throw Failure("missing_path", "Give the folder's path.");
    const auto path = absoluteRequestPath(request.path);
    if (!path) throw pathNotAbsolute();
    const std::string canonical = state_.canonicalPath(*path);

    if (const auto existing = rootAtPath(*path)) return existingRootReport("add_folder", *existing);
    for (const auto& entry : state_.config().individualFolders)
        if (state_.canonicalPath(entry.path) == canonical)
            return {.action = "add_folder",
                    .status = "exists",
                    .message = entry.path + " is already in Stackyard.",
                    .folder = Automation::folderRecord(entry)};
    // Only the direct parent counts. With a location at /srv/code, the folder /srv/code/app is
    // already listed through it, but /srv/code/app/docs is not and can be added by itself. When no
    // project can be made from the path, the request goes on to the access step.
    if (const auto location = rootAtPath(parentPath(canonical))) {
        auto project = state_.projectFolderForPath(*path);
        if (!project) project = state_.makeProjectFolder(*path, std::nullopt);
        if (project)
            return {.action = "add_folder",
                    .status = "exists",
                    .message = project->path + " is already listed through the " + location->id + " root.",
                    .project = Automation::projectRecord(*project, state_.projectOverride(project->absolutePath))};
    }

    const std::string folder =
        requestAccessPanel(*path, false,
                           "A command asked Stackyard to keep " + displayText(abbreviatingTilde(*path)) +
                               ". Choose it to grant access, or Cancel.")
            .path;
    const std::string displayPath = abbreviatingTilde(standardizedPath(folder));
    const auto bookmark = state_.services().folderAccess.makeBookmark(folder);

    // Noted before addFolder runs, so that toastSince can tell a toast raised by this call from
    // one that was already showing.
    const auto toastBefore = currentToastID();
    const auto added = state_.addFolder(displayPath, bookmark, true);
    // Built after addFolder because it reads the toast that call may have left. Both failing exits
    // below throw this same value.
    const Failure failed("add_failed", toastSince(toastBefore, "Couldn't add the folder."));
    if (!added) throw failed;
    const std::string addedPath = state_.canonicalPath(added->absolutePath);
    // addFolder returns a project folder, while the answer needs the stored config entry, so that
    // entry is looked up again by canonical path.
    for (const auto& entry : state_.config().individualFolders)
        if (state_.canonicalPath(entry.path) == addedPath)
            return {.action = "add_folder",
                    .status = "added",
                    .message = "Added " + entry.path + " to Stackyard.",
                    .folder = Automation::folderRecord(entry)};
    // The state made the folder available another way, through a location.
    throw failed;
}

// The lookup is run twice, before the question and after it. The first result is a copy, so its
// path and id stay usable for the removal and the message.
ActionReport AutomationBridge::handleRemoveFolder(const ActionRequest& request) {
    auto requireFolder = [&] {
        if (auto entry = state_.individualFolder(request.target)) return *entry;
        std::vector<std::string> paths;
        for (const auto& entry : state_.config().individualFolders) paths.push_back(entry.path);
        throw Failure("unknown_folder", "No individual folder " + request.target.value_or("") + ".", std::move(paths));
    };
    const IndividualFolderConfig entry = requireFolder();
    confirmRemoval("Remove " + displayText(entry.path) + " from Stackyard?",
                   "A command asked to remove it. The folder stays on disk; Stackyard forgets it, including its "
                   "Recent entry and icon.",
                   "Remove Folder");
    // Fails with unknown_folder if the entry went away while the question was open, instead of
    // reporting a removal that this request did not make.
    requireFolder();
    state_.removeIndividualFolder(entry.id);
    return {.action = "remove_folder",
            .status = "removed",
            .message = "Removed " + entry.path + " from Stackyard; the folder is untouched."};
}

// Tries the ways that need no person first: use the folder if it is readable, or make it if it is
// missing and the caller allows that. Only then does the dialog open. A normal return means there
// is a folder to use, and it may differ from the one asked for, so callers must go on with the
// returned path.
AutomationBridge::GrantedFolder AutomationBridge::requestAccessPanel(const std::string& path, bool mayCreate,
                                                                     const std::string& message) {
    // Only a folder can be a location or an individual folder: a readable file goes to the
    // dialog like a folder that is out of reach.
    if (ProjectScanner::isFolder(path) && isReadable(path)) return {.path = path};
    // A result from createFolders that tests false is taken as success. If making the folder
    // fails, or the new folder can't be read, the request falls through to the dialog.
    if (mayCreate && !itemExists(path) && !createFolders(path) && isReadable(path))
        return {.path = path, .created = true};
    // Choosing another folder would not make this one exist.
    if (!mayCreate && !itemExists(path))
        throw Failure("not_found", abbreviatingTilde(path) + " doesn't exist; nothing changed.");

    // The dialog opens at the nearest ancestor that exists. For /srv/a/b when only /srv is there,
    // the walk goes /srv/a/b, /srv/a, /srv. It ends at "/" at the latest, which relies on the path
    // being absolute.
    std::string start = path;
    while (start != "/" && !ProjectScanner::isFolder(start)) start = parentPath(start);
    const auto chosen = state_.services().folderChooser.chooseFolderAndWait({
        .prompt = "Grant Access",
        .message = message,
        .directory = start,
        .canCreateDirectories = mayCreate,
    });
    requireNotWithdrawn();
    if (chosen) return {.path = standardizedPath(*chosen)};
    throw Failure("access_declined",
                  "Access to " + abbreviatingTilde(path) + " wasn't granted in Stackyard; nothing changed.");
}

// Reports refusal by throwing, so callers have no result to check and must call this before they
// change anything. Both refusals use the code "declined"; only the text tells a sender whether
// someone said no or nobody could be asked.
void AutomationBridge::confirmRemoval(const std::string& title, const std::string& text, const std::string& button) {
    // Without a display nobody declined: nobody could be asked.
    if (!state_.services().prompter.canAsk())
        throw Failure("declined",
                      "Not removed \u2014 removing needs Stackyard's window to confirm, and no display is available; "
                      "nothing changed.");
    const bool confirmed = state_.services().prompter.confirmAndWait({
        .title = title,
        .message = text,
        .confirmTitle = button,
        .cancelTitle = "Cancel",
        .destructive = true,
    });
    // Comes before the answer is looked at, so consent given to a withdrawn request has no effect.
    requireNotWithdrawn();
    if (!confirmed) throw Failure("declined", "Not removed \u2014 it was declined in Stackyard.");
}

}  // namespace stackyard
