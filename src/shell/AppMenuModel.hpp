#pragma once
// The app's menus as data: the main menu's items with their key equivalents (application
// shortcuts here, there being no menu bar), the tray menu's items, and what the About dialog
// lists beside the product's web pages.
#include <string>
#include <vector>

#include "core/SupportPages.hpp"

namespace stackyard {

enum class MenuAction {
    separator,
    about,
    settings,
    welcome,
    whatsNew,
    summon,
    newProject,
    hide,
    quit,
    undo,
    redo,
    cut,
    copy,
    paste,
    selectAll,
    close,
    minimize,
};

struct AppMenuEntry {
    MenuAction action = MenuAction::separator;
    std::string title;     // empty for a separator
    std::string shortcut;  // Qt's portable key text ("Ctrl+,"), empty for none
    bool operator==(const AppMenuEntry&) const = default;
};

struct MenuSection {
    std::string title;  // empty for the application's own section
    std::vector<AppMenuEntry> entries;
};

// The application section, "Edit" and "Window", in order.
std::vector<MenuSection> mainMenuSections();
// The tray icon's menu, About first: only Quit has a key.
std::vector<AppMenuEntry> statusMenuEntries();
// The main menu's keys the app itself answers (the text fields answer the Edit keys).
std::vector<AppMenuEntry> applicationShortcutEntries();

// The About dialog's credits line: the links' titles joined by "  ·  ", as rich text with one
// anchor per link; empty without links.
std::string creditsHtml(const std::vector<SupportLink>& links);

// What ships inside the app under a licence of its own, as the About dialog lists it.
struct BundledComponent {
    std::string name;
    std::string licence;
    std::string licenceURL;  // the licence's text
    bool operator==(const BundledComponent&) const = default;
};

// Qt (in `qtVersion`, the one the app runs with), the two font families and Phosphor's icons.
std::vector<BundledComponent> bundledComponents(const std::string& qtVersion);
// One line each, "name · licence" with the licence a link to its text, as rich text.
std::string bundledComponentsHtml(const std::vector<BundledComponent>& components);

}  // namespace stackyard
