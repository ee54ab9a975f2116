/*
 * Checks the menus as plain data, without building a menu widget. The main menu's sections, the
 * tray's flat list and the application shortcuts are all lists of entries that pair an action with
 * a title and a key, and the first test compares the keys of the same action across two of them.
 * The remaining tests cover the HTML made for the About texts: support links and bundled
 * components, with their order, separators and escaping.
 */
#include <gtest/gtest.h>

#include "shell/AppMenuModel.hpp"

using namespace stackyard;

namespace {

// Gives the first matching entry's key. An entry without a key gives "", so a separate word is
// needed for an action that isn't in the list at all.
std::string shortcutOf(const std::vector<AppMenuEntry>& entries, MenuAction action) {
    for (const auto& entry : entries)
        if (entry.action == action) return entry.shortcut;
    return "(missing)";
}

}  // namespace

TEST(AppMenuModel, MainMenuKeysAndTheTrayMenusKeys) {
    const auto sections = mainMenuSections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[1].title, "Edit");
    EXPECT_EQ(sections[2].title, "Window");
    struct Case {
        MenuAction action;
        const char* mainKey;
        const char* trayKey;  // "(missing)": not in the tray menu
    };
    // Settings has a key in the main menu but shows none in the tray, whereas Quit shows its key
    // in both.
    const Case cases[] = {
        {MenuAction::about, "", ""},
        {MenuAction::settings, "Ctrl+,", ""},
        {MenuAction::welcome, "", ""},
        {MenuAction::whatsNew, "", ""},
        {MenuAction::hide, "Ctrl+H", "(missing)"},
        {MenuAction::quit, "Ctrl+Q", "Ctrl+Q"},
        {MenuAction::redo, "Ctrl+Shift+Z", "(missing)"},
        {MenuAction::close, "Ctrl+W", "(missing)"},
        {MenuAction::minimize, "Ctrl+M", "(missing)"},
        {MenuAction::summon, "(missing)", ""},
        {MenuAction::newProject, "(missing)", ""},
    };
    std::vector<AppMenuEntry> all;
    // The sections are joined into one list because the table asks whether a key exists, not which
    // section holds it.
    for (const auto& section : sections) all.insert(all.end(), section.entries.begin(), section.entries.end());
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        EXPECT_EQ(shortcutOf(all, c.action), c.mainKey);
        EXPECT_EQ(shortcutOf(statusMenuEntries(), c.action), c.trayKey);
    }
    const auto tray = statusMenuEntries();
    // Separators at 1, 4 and 8 leave seven commands, in groups of one, two, three and one.
    ASSERT_EQ(tray.size(), 10u);
    // No application menu here: the tray carries About, first.
    EXPECT_EQ(tray.front().title, "About Stackyard");
    EXPECT_EQ(tray[1].action, MenuAction::separator);
    EXPECT_EQ(tray[2].title, "Open Stackyard");
    EXPECT_EQ(tray[4].action, MenuAction::separator);
    EXPECT_EQ(tray[8].action, MenuAction::separator);
    EXPECT_EQ(tray.back().title, "Quit Stackyard");
}

TEST(AppMenuModel, TheAppAnswersItsOwnKeysAndLeavesTheEditKeysToTextFields) {
    std::vector<MenuAction> actions;
    for (const auto& entry : applicationShortcutEntries()) actions.push_back(entry.action);
    // The comparison covers order as well. Redo has a key in the main menu but is absent here, so
    // Ctrl+Shift+Z stays with the focused text field.
    EXPECT_EQ(actions, (std::vector<MenuAction>{MenuAction::settings, MenuAction::hide, MenuAction::quit,
                                                MenuAction::close, MenuAction::minimize}));
}

TEST(SupportPages, LinksInOrderAndOnlyThosePresent) {
    EXPECT_EQ(SupportPages::builtIn().links().size(), 3u);
    SupportPages pages{"https://x/privacy", "https://x/support", "https://x"};
    EXPECT_EQ(pages.links(), (std::vector<SupportLink>{{"Privacy Policy", "https://x/privacy"},
                                                       {"Support", "https://x/support"},
                                                       {"Website", "https://x"}}));
    // Separators stand between links only: three links, two dots.
    EXPECT_EQ(creditsHtml(pages.links()),
              "<a href=\"https://x/privacy\">Privacy Policy</a>&nbsp;&nbsp;·&nbsp;&nbsp;"
              "<a href=\"https://x/support\">Support</a>&nbsp;&nbsp;·&nbsp;&nbsp;<a href=\"https://x\">Website</a>");

    // With the first and last page absent no separator may remain. The address sits inside a
    // quoted attribute, so its & and quotes have to be escaped or they would end it early.
    const SupportPages onlySupport{std::nullopt, "https://x/support?a=1&b=\"2\"", std::nullopt};
    EXPECT_EQ(creditsHtml(onlySupport.links()), "<a href=\"https://x/support?a=1&amp;b=&quot;2&quot;\">Support</a>");
    EXPECT_TRUE(SupportPages{}.links().empty());
    EXPECT_EQ(creditsHtml({}), "");
}

TEST(BundledComponents, EachWithItsLicenceLinked) {
    // Names are escaped like addresses, and <br> joins the components without one trailing at the
    // end.
    EXPECT_EQ(bundledComponentsHtml({{.name = "A & B", .licence = "MIT License", .licenceURL = "https://x/?a=1&b=2"},
                                     {.name = "C", .licence = "OFL", .licenceURL = "https://y"}}),
              "A &amp; B · <a href=\"https://x/?a=1&amp;b=2\">MIT License</a><br>C · <a href=\"https://y\">OFL</a>");
    const auto shipped = bundledComponents("6.4.2");
    ASSERT_EQ(shipped.size(), 3u);
    // The Qt version is the one passed in, not one fixed in the list.
    EXPECT_EQ(shipped[0].name, "Qt 6.4.2");
    EXPECT_EQ(shipped[0].licence, "GNU LGPL 3.0");
}
