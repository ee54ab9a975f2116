#pragma once
// Fills a project folder that has just been made: the location's template, a .gitignore,
// editor title-bar colours for editors that read .vscode/settings.json, and a git repository.
// Every step writes only where nothing exists, and a step that fails is skipped silently.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ConnectiveApp.hpp"
#include "core/OpenerCatalog.hpp"
#include "core/RootConfig.hpp"

namespace stackyard {

class TemplateStore;

// The .gitignore of new projects (491 bytes).
extern const std::string_view defaultGitignoreText;
// The branch new repositories start on.
inline constexpr std::string_view defaultBranchName = "main";

// The steps of filling a new project folder.
enum class ScaffoldStep { copyTemplate, writeGitignore, writeEditorColors, initializeGit };

// What a scaffold could not do: each step that was asked for and failed, with its sentence for
// the person. What a failed step had made is removed; every other step it was asked for is
// in place (or was already there).
struct ScaffoldOutcome {
    std::vector<std::pair<ScaffoldStep, std::string>> failures;

    bool failed(ScaffoldStep step) const;
    std::vector<std::string> warnings() const;
    bool operator==(const ScaffoldOutcome&) const = default;
};

struct Scaffolder {
    // A hue in degrees, uniform over [0, 360).
    static double randomHueDefault();
    static Keymap globalKeymapDefault() { return {}; }
    static std::vector<ConnectiveApp> appsDefault() { return {}; }

    std::function<double()> randomHue = randomHueDefault;
    // The configuration's keymap and openers; with the defaults no opener is ever found, so
    // no editor colours are written.
    std::function<Keymap()> globalKeymap = globalKeymapDefault;
    std::function<std::vector<ConnectiveApp>()> apps = appsDefault;

    // Template (when `templateID` is set and not empty), .gitignore, editor colours, git; in
    // that order, so that what a template brings is kept. Never throws: a step that fails is
    // undone and reported, and the later steps still run. A template folder that does not
    // exist copies nothing and is no failure.
    ScaffoldOutcome scaffold(const std::string& projectFolder, const RootConfig& root, bool initGit,
                             bool writeGitignore, const std::optional<std::string>& templateID,
                             const TemplateStore& templates) const;

    // Whether plain Return opens the location's projects in VS Code or an editor built on it.
    static bool wantsEditorColors(const RootConfig& root, const Keymap& keymap, const std::vector<ConnectiveApp>& apps);
};

// "vscode" and "cursor".
const std::set<std::string>& vscodeEditorIDs();
// The bundle ids of those openers in the standard catalogue, plus VS Code Insiders.
const std::set<std::string>& vscodeEditorBundleIDs();

// The whole text of .vscode/settings.json for a hue in degrees (always 300 bytes).
std::string editorColorSettings(double hue);
// "#rrggbb" of a hue in degrees and a saturation and lightness from 0 to 1.
std::string hexColorFromHSL(double hue, double saturation, double lightness);

}  // namespace stackyard
