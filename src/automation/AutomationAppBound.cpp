// Operations whose effect needs the running app: each checks and resolves its arguments here,
// so that a mistake is reported without starting the app, then sends exactly one request.
#include "automation/ArgumentReaders.hpp"
#include "automation/AutomationService.hpp"
#include "core/FolderNaming.hpp"

namespace stackyard {

using Automation::ActionRequest;
using Automation::Failure;
using Kind = Automation::ActionRequest::Kind;

namespace {

// Blank means nothing but spaces and tabs; a line break counts as text here.
bool isBlankPath(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

// Adding is how a person with only a terminal, or an agent, begins: with no config.json at all
// the request goes on, and the app, started to answer it, writes the default configuration as
// its start-up does. A file that is there but cannot be read still fails, and is left alone.
void AutomationService::requireSetUpOrFirstRun() {
    // The loaded value is dropped; the call is made only for the failure it throws when the file
    // can't be used.
    if (!configurationIsMissing()) loadConfiguration();
}

// Reads the configuration and recents afresh and keeps only the folder found. It suits operations
// that need nothing else from the configuration; openProject loads its own copy because it also
// needs the list of openers.
ProjectFolder AutomationService::resolveProjectForRequest(std::string_view project,
                                                          const std::optional<std::string>& root) {
    const ConfigFile config = loadConfiguration();
    return resolveProject(project, root, config, readRecentsFile());
}

// Arguments are judged in the order project, opener, key, and the first bad one decides the
// failure: an unknown opener together with a bad key reports "unknown_app". An absent opener or
// key isn't checked and goes into the request as absent.
Automation::ActionReport AutomationService::openProject(std::string_view project,
                                                        const std::optional<std::string>& root,
                                                        const std::optional<std::string>& app,
                                                        const std::optional<std::string>& key) {
    const ConfigFile config = loadConfiguration();
    const ProjectFolder folder = resolveProject(project, root, config, readRecentsFile());
    // The match found is only a check. The request carries the opener's text as typed, not the id
    // it resolved to.
    if (app && !Automation::resolveOpener(*app, config.apps)) {
        std::vector<std::string> ids;
        for (const auto& opener : config.apps) ids.push_back(opener.id);
        throw Failure("unknown_app", "No opener " + inQuotes(*app) + ".", std::move(ids));
    }
    std::optional<std::string> keyText;
    if (key) {
        // An empty key text is not the same as an absent one: it parses to nothing and fails as
        // "invalid_key". Unlike the opener, a good key is sent in the form keymapKey() gives, not
        // as typed.
        const auto combo = parseOpenKeyText(*key);
        if (!combo)
            throw Failure(
                "invalid_key",
                inQuotes(*key) +
                    " isn't an open key \u2014 try return, cmd, opt or alt, ctrl or super, shift, or cmd+shift.");
        keyText = combo->keymapKey();
    }
    return send(ActionRequest{.kind = Kind::open, .path = folder.absolutePath, .app = app, .key = keyText});
}

Automation::ActionReport AutomationService::revealProject(std::string_view project,
                                                          const std::optional<std::string>& root) {
    const ProjectFolder folder = resolveProjectForRequest(project, root);
    return send(ActionRequest{.kind = Kind::reveal, .path = folder.absolutePath});
}

Automation::ActionReport AutomationService::renameProject(std::string_view project,
                                                          const std::optional<std::string>& root,
                                                          std::string_view newName) {
    const ProjectFolder folder = resolveProjectForRequest(project, root);
    // The request takes the component returned here, not the raw text, so anything that sends
    // newName directly would bypass this check.
    const auto name = folderNameComponent(newName);
    if (!name)
        throw Failure("invalid_name",
                      "A folder name can't be empty, start with \".\", or contain \"/\" or control characters.");
    return send(ActionRequest{.kind = Kind::rename, .path = folder.absolutePath, .newName = *name});
}

Automation::ActionReport AutomationService::setProjectIcon(std::string_view project,
                                                           const std::optional<std::string>& root,
                                                           const std::optional<std::string>& icon,
                                                           const std::optional<std::string>& color, bool clear) {
    // Only absence counts as missing, so an empty icon text gets past this line and is judged by
    // the catalogue check. An icon or colour given together with clear is accepted, and all three
    // are passed on.
    if (!icon && !color && !clear) throw Failure("missing_icon", "Give an icon, a --color, or --clear.");
    // Both ids are checked before the project is looked up, so a wrong icon is reported even when
    // the project is unknown too.
    Automation::validateIconName(icon);
    Automation::validateColorName(color);
    const ProjectFolder folder = resolveProjectForRequest(project, root);
    return send(
        ActionRequest{.kind = Kind::icon, .path = folder.absolutePath, .icon = icon, .color = color, .clear = clear});
}

// Works only by throwing: a normal return means the fields may be sent, and they go on unchanged.
void AutomationService::validateRootFields(const Automation::RootFields& fields) const {
    Automation::validateIconName(fields.icon);
    Automation::validateColorName(fields.color);
    // The resolved name is discarded. Blank text and "none" pass as well, since neither makes
    // resolveTemplateName throw; the guard spares fetching the template ids when no template was
    // given.
    if (fields.templateID) Automation::resolveTemplateName(fields.templateID, templateIDs());
}

Automation::ActionReport AutomationService::addRoot(std::string_view path, const Automation::RootFields& fields) {
    if (isBlankPath(path)) throw Failure("missing_path", "Give the root folder's path.");
    requireSetUpOrFirstRun();
    validateRootFields(fields);
    // A relative path counts from the current folder of this process, so it must be made absolute
    // before it is sent: "Code" given in /tmp/work leaves as /tmp/work/Code.
    return send(ActionRequest{.kind = Kind::addRoot, .path = normalizedPathArgument(path), .root = fields});
}

Automation::ActionReport AutomationService::editRoot(std::string_view root, const Automation::RootFields& fields) {
    // There is no first-run allowance here, unlike in addRoot: an edit needs a location that is
    // already configured.
    const ConfigFile config = loadConfiguration();
    const RootConfig location = resolveRoot(root, config);
    validateRootFields(fields);
    // The target is the stored id of the location found, so loosely typed text never reaches the
    // request.
    return send(ActionRequest{.kind = Kind::editRoot, .target = location.id, .root = fields});
}

Automation::ActionReport AutomationService::removeRoot(std::string_view root) {
    const ConfigFile config = loadConfiguration();
    const RootConfig location = resolveRoot(root, config);
    return send(ActionRequest{.kind = Kind::removeRoot, .target = location.id});
}

Automation::ActionReport AutomationService::addFolder(std::string_view path) {
    if (isBlankPath(path)) throw Failure("missing_path", "Give the folder's path.");
    requireSetUpOrFirstRun();
    return send(ActionRequest{.kind = Kind::addFolder, .path = normalizedPathArgument(path)});
}

Automation::ActionReport AutomationService::removeFolder(std::string_view folder) {
    const ConfigFile config = loadConfiguration();
    const IndividualFolderConfig individual = resolveFolder(folder, config);
    // Removal names the configured entry by its id, whereas addFolder sends a path because no
    // entry has been resolved at that point.
    return send(ActionRequest{.kind = Kind::removeFolder, .target = individual.id});
}

}  // namespace stackyard
