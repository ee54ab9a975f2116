/*
 * Holds the menus and the bundled components as literal tables, and builds shortcuts and HTML from
 * such lists. The application shortcuts are filtered out of the main menu, so a key changed there
 * changes the shortcut too. The HTML builders escape each text and address as they insert it and
 * put separators only between items, so an empty list gives an empty string.
 */
#include "shell/AppMenuModel.hpp"

#include "core/DisplayText.hpp"

namespace stackyard {

namespace {

// A default entry is a separator: its action is MenuAction::separator and both texts are empty.
AppMenuEntry separator() { return {}; }

}  // namespace

std::vector<MenuSection> mainMenuSections() {
    return {
        {"",
         {{MenuAction::about, "About Stackyard", ""},
          separator(),
          {MenuAction::settings, "Settings…", "Ctrl+,"},
          {MenuAction::welcome, "Welcome Tour…", ""},
          {MenuAction::whatsNew, "What's New…", ""},
          separator(),
          {MenuAction::hide, "Hide Stackyard", "Ctrl+H"},
          {MenuAction::quit, "Quit Stackyard", "Ctrl+Q"}}},
        {"Edit",
         {{MenuAction::undo, "Undo", "Ctrl+Z"},
          {MenuAction::redo, "Redo", "Ctrl+Shift+Z"},
          separator(),
          {MenuAction::cut, "Cut", "Ctrl+X"},
          {MenuAction::copy, "Copy", "Ctrl+C"},
          {MenuAction::paste, "Paste", "Ctrl+V"},
          {MenuAction::selectAll, "Select All", "Ctrl+A"}}},
        {"Window", {{MenuAction::close, "Close", "Ctrl+W"}, {MenuAction::minimize, "Minimize", "Ctrl+M"}}},
    };
}

// A table of its own, so a title or key shared with the main menu has to be changed in both.
std::vector<AppMenuEntry> statusMenuEntries() {
    // The tray stands in for the application menu a desktop here does not have: About comes first.
    return {{MenuAction::about, "About Stackyard", ""},
            separator(),
            {MenuAction::summon, "Open Stackyard", ""},
            {MenuAction::newProject, "New Project…", ""},
            separator(),
            {MenuAction::settings, "Settings…", ""},
            {MenuAction::welcome, "Welcome Tour…", ""},
            {MenuAction::whatsNew, "What's New…", ""},
            separator(),
            {MenuAction::quit, "Quit Stackyard", "Ctrl+Q"}};
}

// Keeps the menu's order: Settings, Hide, Quit, Close, Minimize.
std::vector<AppMenuEntry> applicationShortcutEntries() {
    std::vector<AppMenuEntry> out;
    for (const auto& section : mainMenuSections())
        for (const auto& entry : section.entries) {
            if (entry.shortcut.empty()) continue;
            // Here continue moves on to the next entry, skipping the push. A new editing action
            // with a key must join these cases, or the default makes it an application-wide
            // shortcut.
            switch (entry.action) {
                case MenuAction::undo:
                case MenuAction::redo:
                case MenuAction::cut:
                case MenuAction::copy:
                case MenuAction::paste:
                case MenuAction::selectAll: continue;  // the focused text field's own keys
                default: out.push_back(entry);
            }
        }
    return out;
}

std::vector<BundledComponent> bundledComponents(const std::string& qtVersion) {
    return {
        {.name = "Qt " + qtVersion,
         .licence = "GNU LGPL 3.0",
         .licenceURL = "https://www.gnu.org/licenses/lgpl-3.0.html"},
        {.name = "Hanken Grotesk and IBM Plex Mono",
         .licence = "SIL Open Font License 1.1",
         .licenceURL = "https://openfontlicense.org"},
        {.name = "Phosphor Icons", .licence = "MIT License", .licenceURL = "https://opensource.org/license/mit"},
    };
}

std::string bundledComponentsHtml(const std::vector<BundledComponent>& components) {
    std::string out;
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Set before each line but the first, so three components get two breaks.
        if (i > 0) out += "<br>";
        out += markupEscaped(components[i].name) + " \u00B7 <a href=\"" + markupEscaped(components[i].licenceURL) +
               "\">" + markupEscaped(components[i].licence) + "</a>";
    }
    return out;
}

std::string creditsHtml(const std::vector<SupportLink>& links) {
    std::string out;
    for (std::size_t i = 0; i < links.size(); ++i) {
        // HTML folds a run of plain spaces into one, so non-breaking ones keep the gap on both
        // sides of the dot.
        if (i > 0) out += "&nbsp;&nbsp;·&nbsp;&nbsp;";
        out += "<a href=\"" + markupEscaped(links[i].url) + "\">" + markupEscaped(links[i].title) + "</a>";
    }
    return out;
}

}  // namespace stackyard
