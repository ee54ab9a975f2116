/*
 * Fills a new project folder in four steps and works out the editor colours one of them needs.
 * Scaffolder::scaffold runs the steps in a fixed order; the file-writing helpers hand back error
 * codes and the git helper turns exceptions into one, so a failed step becomes an entry in the
 * outcome and the next step still runs. The colour step depends on wantsEditorColors, which
 * follows the plain Return key to an opener, and then passes one hue through editorColorSettings
 * to hexColorFromHSL.
 */
#include "core/Scaffolder.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileIO.hpp"
#include "core/GitRepository.hpp"
#include "core/KeyCombo.hpp"
#include "core/Paths.hpp"
#include "core/ProjectScanner.hpp"
#include "core/Random.hpp"
#include "core/TemplateStore.hpp"

namespace stackyard {

// Order matters to git, where the last matching pattern wins: "!.env.example" has to follow
// ".env.*" to bring that file back. The leading slash in "/bin/" ties it to the top folder, so a
// bin folder deeper down is still tracked.
const std::string_view defaultGitignoreText =
    "# OS\n"
    ".DS_Store\n"
    ".AppleDouble\n"
    "Thumbs.db\n"
    "\n"
    "# Editors\n"
    ".idea/\n"
    "*.swp\n"
    "*.swo\n"
    "\n"
    "# Logs & env\n"
    "*.log\n"
    ".env\n"
    ".env.*\n"
    "!.env.example\n"
    "\n"
    "# Node\n"
    "node_modules/\n"
    "dist/\n"
    ".cache/\n"
    "\n"
    "# Python\n"
    "__pycache__/\n"
    "*.py[cod]\n"
    ".venv/\n"
    "venv/\n"
    "\n"
    "# Go\n"
    "/bin/\n"
    "\n"
    "# Rust\n"
    "target/\n"
    "\n"
    "# Java / Kotlin\n"
    "*.class\n"
    "build/\n"
    ".gradle/\n"
    "\n"
    "# .NET\n"
    "obj/\n"
    "\n"
    "# Ruby\n"
    ".bundle/\n"
    "\n"
    "# Terraform\n"
    ".terraform/\n"
    "*.tfstate*\n"
    "\n"
    "# Caches & temp\n"
    "tmp/\n"
    "temp/\n"
    "*.tmp\n"
    "# Video (large media; delete these lines to commit video files)\n"
    "*.mp4\n"
    "*.mov\n"
    "*.m4v\n"
    "*.avi\n"
    "*.mkv\n"
    "*.webm\n"
    "*.wmv\n"
    "*.flv\n"
    "*.mts\n"
    "*.m2ts\n";

namespace {

// Added by hand to the ids that vscodeEditorBundleIDs collects from the standard catalogue.
constexpr std::string_view kVSCodeInsidersBundleID = "com.microsoft.VSCodeInsiders";

// Writes the default .gitignore unless one is there: one that appeared meanwhile (or a
// template's broken link) is kept, and no failure.
std::error_code writeGitignoreFile(const std::string& path) {
    // A file that is already there, such as one the template brought, ends the step before
    // anything is written. The file_exists test below covers one created between this check and
    // the write.
    if (ProjectScanner::exists(path)) return {};
    const auto ec = writeNewFileAtomically(path, defaultGitignoreText);
    return ec == std::errc::file_exists ? std::error_code() : ec;
}

// Writes the editor colour settings, making their folder as needed; the hue is drawn only once
// the folder is there. On failure the folders it made are removed again (only if empty).
std::error_code writeEditorColorsFile(const std::string& settingsFolder, const std::string& settingsPath,
                                      const std::function<double()>& hue) {
    // Collects the folders this call creates, so that the clean-up touches those and leaves alone
    // a .vscode folder that was there before.
    std::vector<std::string> made;
    std::error_code ec = createFolders(settingsFolder, 0755, &made);
    if (!ec) {
        ec = writeNewFileAtomically(settingsPath, editorColorSettings(hue()));
        if (ec == std::errc::file_exists) ec.clear();
    }
    // Removal runs backwards through the list, so that a folder made inside another goes first;
    // rmdir refuses a folder that still has something in it. A settings file that appeared
    // meanwhile has cleared the error by now, so its folder stays.
    if (ec)
        for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    return ec;
}

// Why `git init` failed, or nothing when it did not.
std::optional<std::error_code> initializeGitError(const std::string& projectFolder) {
    // The result is an optional, so the caller tests whether there was an exception and not
    // whether the code is non-zero. The system_error handler must stand first: that type derives
    // from std::exception, and the general handler would swallow its code.
    try {
        (void)initializeGitRepository(projectFolder, defaultBranchName);
    } catch (const std::system_error& error) {
        return error.code();
    } catch (const std::exception&) {
        return std::make_error_code(std::errc::io_error);
    }
    return std::nullopt;
}

}  // namespace

// The factor is below 1, so the hue stays below 360: a draw of 0.25 gives 90 degrees.
double Scaffolder::randomHueDefault() { return randomUnitInterval() * 360.0; }

bool ScaffoldOutcome::failed(ScaffoldStep step) const {
    return std::any_of(failures.begin(), failures.end(), [&](const auto& failure) { return failure.first == step; });
}

// The sentences come out in the order the steps failed, which is the order scaffold runs them.
std::vector<std::string> ScaffoldOutcome::warnings() const {
    std::vector<std::string> out;
    for (const auto& failure : failures) out.push_back(failure.second);
    return out;
}

ScaffoldOutcome Scaffolder::scaffold(const std::string& projectFolder, const RootConfig& root, bool initGit,
                                     bool writeGitignore, const std::optional<std::string>& templateID,
                                     const TemplateStore& templates) const {
    ScaffoldOutcome outcome;
    // Shared by the four steps; it only records the failure, so control goes on to the next step.
    auto failed = [&](ScaffoldStep step, const std::string& what, const std::error_code& ec) {
        outcome.failures.emplace_back(step, what + " couldn't be written (" + ec.message() + "), so it was left out.");
    };

    // The template goes first because the later file steps check for existing files: a .gitignore
    // or settings.json it brings then wins over the default text.
    if (templateID && !templateID->empty()) {
        if (const auto copy = templates.copyTemplate(*templateID, projectFolder); copy.error)
            failed(ScaffoldStep::copyTemplate, "The template " + *templateID, copy.error);
    }

    if (writeGitignore) {
        if (const auto ec = writeGitignoreFile(joinPath(projectFolder, ".gitignore")))
            failed(ScaffoldStep::writeGitignore, "The .gitignore", ec);
    }

    const std::string settingsFolder = joinPath(projectFolder, ".vscode");
    const std::string settingsPath = joinPath(settingsFolder, "settings.json");
    // A std::function may be empty, and calling an empty one throws, so an unset member is
    // replaced by an empty keymap or opener list. Either of these makes wantsEditorColors say no.
    const Keymap keymap = globalKeymap ? globalKeymap() : Keymap{};
    const std::vector<ConnectiveApp> openers = apps ? apps() : std::vector<ConnectiveApp>{};
    // Checking for the settings file here avoids creating a folder or drawing a hue for a project
    // that already has one.
    if (wantsEditorColors(root, keymap, openers) && !ProjectScanner::exists(settingsPath)) {
        const auto hue = [&] { return randomHue ? randomHue() : randomHueDefault(); };
        if (const auto ec = writeEditorColorsFile(settingsFolder, settingsPath, hue))
            failed(ScaffoldStep::writeEditorColors, "The editor colours (.vscode/settings.json)", ec);
    }

    if (initGit) {
        // A project without a repository is still a project; git init can be run later.
        if (const auto ec = initializeGitError(projectFolder))
            failed(ScaffoldStep::initializeGit, "The git repository", *ec);
    }
    return outcome;
}

bool Scaffolder::wantsEditorColors(const RootConfig& root, const Keymap& keymap,
                                   const std::vector<ConnectiveApp>& apps) {
    const std::string key = KeyCombo::none().keymapKey();
    std::string openerID;
    // The location's own entry for the key wins even when its opener id is empty. The empty id
    // then ends in false below, and the global keymap is not asked.
    if (root.openerOverrides && root.openerOverrides->count(key)) {
        openerID = root.openerOverrides->at(key);
    } else if (auto it = keymap.find(key); it != keymap.end()) {
        openerID = it->second;
    } else {
        return false;
    }
    if (openerID.empty()) return false;
    const auto opener =
        std::find_if(apps.begin(), apps.end(), [&](const ConnectiveApp& a) { return a.id == openerID; });
    // An id that no configured opener carries counts as no editor, even if it is "vscode".
    if (opener == apps.end()) return false;
    // A known id is enough; otherwise the bundle id decides, so an opener added under another id
    // is still recognised.
    if (vscodeEditorIDs().count(opener->id)) return true;
    return opener->bundleID && vscodeEditorBundleIDs().count(*opener->bundleID);
}

const std::set<std::string>& vscodeEditorIDs() {
    static const std::set<std::string> ids = {"vscode", "cursor"};
    return ids;
}

const std::set<std::string>& vscodeEditorBundleIDs() {
    // Built once, on the first call, and then handed out by reference. Being a set, it takes an id
    // that is already in the catalogue without harm.
    static const std::set<std::string> bundleIDs = [] {
        std::set<std::string> out;
        for (const auto& app : standardKnownApps())
            if (vscodeEditorIDs().count(app.id) && app.bundleID) out.insert(*app.bundleID);
        out.insert(std::string(kVSCodeInsidersBundleID));
        return out;
    }();
    return bundleIDs;
}

std::string hexColorFromHSL(double hue, double saturation, double lightness) {
    // Out-of-range input is brought into range, so the text is always "#" and six digits.
    if (!std::isfinite(hue)) hue = 0;
    // fmod keeps the sign, so -30 stays -30 and becomes 330 below. A tiny negative hue can round
    // up to exactly 360, which the last branch of the sector chain turns into the same red as 0.
    hue = std::fmod(hue, 360.0);
    if (hue < 0) hue += 360.0;
    const auto unit = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0; };
    const double s = unit(saturation), l = unit(lightness);

    // Here c is the spread between the strongest and weakest channel, x the middle channel, and m
    // the amount added to all three to reach the lightness. Hue 210, saturation 0.45 and lightness
    // 0.28 give c = 0.252, h = 3.5, x = 0.126 and m = 0.154; the channels become 39, 71 and 104,
    // so "#274768".
    const double c = (1 - std::fabs(2 * l - 1)) * s;
    const double h = hue / 60;
    const double hMod2 = h - 2 * std::trunc(h / 2);
    const double x = c * (1 - std::fabs(hMod2 - 1));
    double r = 0, g = 0, b = 0;
    if (h < 1)
        r = c, g = x;
    else if (h < 2)
        r = x, g = c;
    else if (h < 3)
        g = c, b = x;
    else if (h < 4)
        g = x, b = c;
    else if (h < 5)
        r = x, b = c;
    else
        r = c, b = x;
    const double m = l - c / 2;
    const auto channel = [m](double v) { return static_cast<int>(std::clamp(std::round((v + m) * 255), 0.0, 255.0)); };
    // Eight bytes hold "#", six digits and the closing zero. That fits only because channel clamps
    // to 0..255, which is two hex digits at most.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(r), channel(g), channel(b));
    return text;
}

// The three shades share one hue and differ in saturation and lightness. Each is seven characters
// long, so the length of the text does not depend on the hue.
std::string editorColorSettings(double hue) {
    const std::string active = hexColorFromHSL(hue, 0.45, 0.28);
    const std::string inactive = hexColorFromHSL(hue, 0.3, 0.2);
    const std::string border = hexColorFromHSL(hue, 0.5, 0.4);
    return "{\n"
           "  \"workbench.colorCustomizations\": {\n"
           "    \"titleBar.activeBackground\": \"" +
           active +
           "\",\n"
           "    \"titleBar.activeForeground\": \"#f4f0e8\",\n"
           "    \"titleBar.inactiveBackground\": \"" +
           inactive +
           "\",\n"
           "    \"titleBar.inactiveForeground\": \"#b6a58f\",\n"
           "    \"activityBar.border\": \"" +
           border +
           "\",\n"
           "    \"statusBar.background\": \"" +
           inactive +
           "\"\n"
           "  }\n"
           "}\n";
}

}  // namespace stackyard
