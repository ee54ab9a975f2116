// The state side of the settings window, the tour and the template controls: template
// folders, the applications and their keys in the global key map, the Dock icon, and the two
// tour steps that write the configuration.
#include <algorithm>

#include "core/Paths.hpp"
#include "state/AppState.hpp"

namespace stackyard {

namespace {

constexpr std::string_view emptyTemplateNameMessage = "Enter a template name";
constexpr std::string_view templateGoneMessage = "That template folder is no longer available";

}  // namespace

// ----- Templates -----

TemplateStore::CreateResult AppState::createTemplate(const std::string& name, bool reveal) {
    auto result = templateStore_.createTemplate(name);
    switch (result.kind) {
        case TemplateStore::CreateResult::Kind::created:
        case TemplateStore::CreateResult::Kind::exists: {
            setTemplates(templateStore_.list());
            if (reveal) revealTemplates(result.text);
            const bool created = result.kind == TemplateStore::CreateResult::Kind::created;
            showFeedback(Feedback::Kind::success,
                         "Template " + result.text + (created ? " created" : " already exists"));
            break;
        }
        case TemplateStore::CreateResult::Kind::failed: showFeedback(Feedback::Kind::error, result.text); break;
        case TemplateStore::CreateResult::Kind::invalidName:
            showFeedback(Feedback::Kind::error, std::string(emptyTemplateNameMessage));
            break;
    }
    return result;
}

void AppState::revealTemplates(const std::optional<std::string>& templateID) {
    std::string path = templateStore_.directory();
    if (templateID) path = joinPath(path, *templateID);
    path = expandingTilde(path);
    // Whether the folder is there is left to the file manager; only a reveal it refused is told.
    std::weak_ptr<AppState*> alive = lifetime_;
    Scheduler& scheduler = services_.scheduler;
    services_.workspace.reveal(path, [alive, &scheduler, path](const std::optional<std::string>& error) {
        if (!error) return;
        scheduler.post([alive, path] {
            if (auto state = alive.lock())
                (*state)->showFeedback(Feedback::Kind::error,
                                       "Couldn't reveal " + abbreviatingTilde(path) + " in the file manager");
        });
    });
}

bool AppState::setRootTemplate(const std::optional<std::string>& templateID, const std::string& rootID) {
    const auto entry =
        std::find_if(config_.roots.begin(), config_.roots.end(), [&](const RootConfig& r) { return r.id == rootID; });
    if (entry == config_.roots.end()) return false;
    const auto index = static_cast<std::size_t>(entry - config_.roots.begin());
    const std::optional<std::string> wanted = templateID && !templateID->empty() ? templateID : std::nullopt;
    if (wanted &&
        std::none_of(templates_.begin(), templates_.end(), [&](const TemplateInfo& t) { return t.id == *wanted; })) {
        showFeedback(Feedback::Kind::error, std::string(templateGoneMessage));
        return false;
    }
    if (entry->templateID == wanted) return true;

    editConfig([&](ConfigFile& c) { c.roots[index].templateID = wanted; });
    const std::string label = config_.roots[index].displayName();
    saveConfig();
    showFeedback(Feedback::Kind::success,
                 wanted ? label + " now uses " + *wanted : label + " now starts without a template");
    return true;
}

// ----- Applications and their keys -----

void AppState::setAppOpenKey(const std::optional<std::string>& appID, KeyCombo combo) {
    // Keys are told apart as key combinations: a hand-written "cmd" is the same key as
    // "cmd+return", so every spelling of the key goes, and with it every key the application
    // held before, whatever its spelling.
    editConfig([&](ConfigFile& c) {
        std::erase_if(c.keymap, [&](const auto& binding) {
            return KeyCombo::fromOpenKey(binding.first) == combo || (appID && binding.second == *appID);
        });
        if (appID) c.keymap[combo.keymapKey()] = *appID;
    });
    saveConfig();
}

std::optional<KeyCombo> AppState::openKeyForApp(const std::string& appID) const {
    for (const auto& [key, opener] : config_.keymap)
        if (opener == appID)
            if (auto combo = KeyCombo::fromOpenKey(key)) return combo;
    return std::nullopt;
}

void AppState::addApp(const ConnectiveApp& app) {
    if (appEntry(app.id)) return;
    editConfig([&](ConfigFile& c) { c.apps.push_back(app); });
    saveConfig();
}

void AppState::updateApp(const ConnectiveApp& app) {
    const auto entry =
        std::find_if(config_.apps.begin(), config_.apps.end(), [&](const ConnectiveApp& a) { return a.id == app.id; });
    if (entry == config_.apps.end()) return;
    const auto index = static_cast<std::size_t>(entry - config_.apps.begin());
    editConfig([&](ConfigFile& c) { c.apps[index] = app; });
    saveConfig();
}

void AppState::removeApp(const std::string& appID) {
    // The exceptions of single projects (in recents.json) and the top-level opener stay: an
    // opener they name that no longer exists simply opens nothing.
    editConfig([&](ConfigFile& c) {
        std::erase_if(c.apps, [&](const ConnectiveApp& a) { return a.id == appID; });
        std::erase_if(c.keymap, [&](const auto& binding) { return binding.second == appID; });
        for (auto& location : c.roots)
            if (location.openerOverrides)
                std::erase_if(*location.openerOverrides, [&](const auto& binding) { return binding.second == appID; });
    });
    saveConfig();
}

// ----- Settings and the tour -----

void AppState::setShowsDockIcon(bool show) {
    if (config_.showDockIcon == show) return;
    editConfig([&](ConfigFile& c) { c.showDockIcon = show; });
    saveConfig();
    if (requestDockIconChange_) requestDockIconChange_();
}

void AppState::completeOnboarding(const std::optional<RootConfig>& createdRoot) {
    if (createdRoot) {
        saveRoot(*createdRoot);
        setScope(Scope::root(createdRoot->id));
        scrollSelectionIntoView_ = true;
        setSelectionID(firstSelectableItemID());
    }
    editConfig([&](ConfigFile& c) {
        c.hasOnboarded = true;
        c.tourSeenVersion = currentTourVersion;
    });
    writeConfigFile();
}

void AppState::adoptTourApp(const ConnectiveApp& app, const Keymap& keymap) {
    const bool addsApp = !appEntry(app.id);
    const bool changesKeymap = config_.keymap != keymap;
    if (!addsApp && !changesKeymap) return;
    editConfig([&](ConfigFile& c) {
        if (addsApp) c.apps.push_back(app);
        if (changesKeymap) c.keymap = keymap;
    });
    writeConfigFile();
}

}  // namespace stackyard
