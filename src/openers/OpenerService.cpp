#include "openers/OpenerService.hpp"

#include <filesystem>

#include "core/OpenerCatalog.hpp"
#include "core/Paths.hpp"

namespace stackyard {

namespace {

std::string notInstalled(const ConnectiveApp& app) { return app.title + " isn't installed on this computer"; }

// The folder as the workspace receives it: "~" expanded and made absolute, so that it can
// never be read as an option by the application it is handed to.
std::string folderOf(const std::string& folderPath) {
    std::string expanded = expandingTilde(folderPath);
    if (expanded.empty() || expanded.front() != '/') {
        std::error_code ec;
        const auto cwd = std::filesystem::current_path(ec);
        expanded = joinPath(ec ? std::string("/") : cwd.string(), expanded);
    }
    return expanded;
}

std::string replacingAll(std::string text, std::string_view placeholder, const std::string& value) {
    size_t at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
    return text;
}

// Whether the URL begins with a scheme ("codex:"), the part that names its application. A
// template without one fills to a relative reference, which no application handles.
bool hasScheme(std::string_view url) {
    const std::size_t colon = url.find(':');
    return colon != std::string_view::npos && colon > 0 && colon < url.find_first_of("/?#");
}

}  // namespace

OpenerService::OpenerService(Workspace& workspace, ApplicationChooser& chooser)
    : workspace_(workspace), chooser_(chooser) {}

std::string OpenerService::percentEncodedPath(std::string_view path) {
    // Only the unreserved characters stay: a path must never add query or fragment syntax.
    return percentEncoded(path, "-_.!~*'()");
}

std::optional<std::string> OpenerService::launchURL(const std::string& launchTemplate, const std::string& folderPath) {
    const std::string expanded = expandingTilde(folderPath);
    // Filled in this order, an inserted path (which holds no braces once encoded) is never
    // taken for a placeholder again.
    std::string url = replacingAll(launchTemplate, "{physicalPath}", percentEncodedPath(resolvedPath(expanded)));
    url = replacingAll(std::move(url), "{path}", percentEncodedPath(expanded));
    if (!hasScheme(url) || !isValidURL(url)) return std::nullopt;
    return url;
}

std::optional<std::string> OpenerService::applicationURL(const ConnectiveApp& app) const {
    if (app.bundleID)
        if (auto found = workspace_.applicationForBundleID(*app.bundleID)) return found;
    std::vector<std::string> names;
    if (app.appName) names.push_back(*app.appName);
    names.push_back(app.title);
    names.push_back(app.compactTitle);
    for (const auto& name : names)
        if (auto found = workspace_.applicationNamed(name)) return found;
    return std::nullopt;
}

void OpenerService::open(const std::string& folderPath, const ConnectiveApp& app, Completion done) {
    if (!done) done = [](const std::optional<std::string>&) {};
    const std::string folder = folderOf(folderPath);

    if (app.launch.isReveal()) {
        // Nothing may open folders on this computer, or its file manager may fail to start:
        // saying "Opened" then would be untrue.
        const std::string compactTitle = app.compactTitle;
        workspace_.openURL(fileURL(folder), [compactTitle, done](const std::optional<std::string>& error) {
            if (error)
                done(compactTitle + " couldn't open the folder");
            else
                done(std::nullopt);
        });
        return;
    }

    if (app.launch.isDeepLink()) {
        const auto url = launchURL(app.launch.templateText, folderPath);
        if (!url) return done("Bad launch URL for " + app.title);
        if (!workspace_.applicationForURL(*url)) return done(notInstalled(app));
        const std::string title = app.title;
        workspace_.openURL(*url, [title, done](const std::optional<std::string>& error) {
            if (error)
                done(title + " didn't accept the link \u2014 check its launch template in Settings");
            else
                done(std::nullopt);
        });
        return;
    }

    const auto application = applicationURL(app);
    if (!application) return done(notInstalled(app));
    if (auto refusal = workspace_.launchRefusal(*application)) return done(std::move(*refusal));
    const std::string handedOver = app.isClaudeApp() ? resolvedPath(folder) : folder;
    Workspace* workspace = &workspace_;
    const std::string compactTitle = app.compactTitle;
    workspace_.openFolders(*application, {handedOver},
                           [workspace, application = *application, handedOver, compactTitle,
                            done](const std::optional<std::string>& error) {
                               if (!error) return done(std::nullopt);
                               // Some applications refuse the folder as a document but take it
                               // as an argument at start.
                               workspace->launchApplication(
                                   application, {handedOver},
                                   [compactTitle, done](const std::optional<std::string>& failure) {
                                       if (failure)
                                           done(compactTitle + " couldn't open the folder");
                                       else
                                           done(std::nullopt);
                                   });
                           });
}

void OpenerService::chooseApplicationAndOpen(const std::string& folderPath, ChoiceCompletion done) {
    if (!done) done = [](bool) {};
    const ApplicationChooserOptions options{
        .title = "Open with\u2026",
        .prompt = "Open",
        .message = "Choose an application to open " + abbreviatingTilde(folderPath),
    };
    Workspace* workspace = &workspace_;
    chooser_.chooseApplication(options, [workspace, folderPath, done](std::optional<std::string> application) {
        if (!application) return done(false);
        workspace->openFolders(*application, {folderOf(folderPath)},
                               [done](const std::optional<std::string>& error) { done(!error); });
    });
}

}  // namespace stackyard
