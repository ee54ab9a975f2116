// The Templates tab over a real launcher state: creating templates and the outcome line, the
// cards' lines and the per-location pickers.
#include "../state/StateFixture.hpp"
#include "core/Paths.hpp"
#include "settings/TemplateSettings.hpp"

namespace stackyard::test {
namespace {

// Drives TemplateSettings over the fixture's state and checks what it answers, what lands in the
// Templates folder and what the configuration then holds. Each test fills config or the disk, then
// calls makeState, then builds the settings on that state. Typing, creating and choosing go
// through the settings object, and the results are read back from it, from the state and from the
// stored configuration.
class TemplateSettingsTest : public StateTest {
protected:
    std::string templatesFolder() const { return joinPath(home.dataFolder(), "Templates"); }
    // The outcome line as "ok:message" or "error:message"; "" without one.
    static std::string line(const TemplateSettings& settings) {
        // The feedback is optional, so the empty case returns before it is dereferenced. Kind and
        // message join into one string, so a single comparison checks both.
        const auto& feedback = settings.creationFeedback();
        if (!feedback) return "";
        return (feedback->kind == Feedback::Kind::success ? "ok:" : "error:") + feedback->message;
    }
};

TEST_F(TemplateSettingsTest, CreatingTemplates) {
    makeState();
    // This plain file takes the very path the template "stray" would need, which makes the last
    // create below fail.
    home.dir().writeFile(".local/share/Stackyard/Templates/stray", "a file in the way");
    TemplateSettings settings(*state);

    // Nothing in this name can go into an id, so canCreate is false, and a create() called anyway
    // leaves no outcome line.
    settings.setNewName(" !!! ");
    EXPECT_FALSE(settings.canCreate());
    settings.create();
    EXPECT_EQ(line(settings), "");

    settings.setNewName("My Notes!");
    ASSERT_TRUE(settings.canCreate());
    settings.create();
    EXPECT_EQ(line(settings), "ok:Created my_notes and opened it in the file manager. Add the files you want copied.");
    EXPECT_EQ(settings.newName(), "");
    // "My Notes!" became my_notes: lower case, an underscore for the space, the exclamation mark
    // dropped.
    EXPECT_TRUE(ProjectScanner::isFolder(joinPath(templatesFolder(), "my_notes")));
    EXPECT_EQ(fakes.workspace.launches.back().items,
              (std::vector<std::string>{joinPath(templatesFolder(), "my_notes")}));
    EXPECT_EQ(settings.usageText("my_notes"), "Not a default yet");

    // A success line survives typing; the next outcome replaces it.
    settings.setNewName("my notes");
    EXPECT_NE(line(settings), "");
    // "my notes" gives the same id as "My Notes!", so the folder is already there. That counts as
    // a success, with its own message.
    settings.create();
    EXPECT_EQ(line(settings), "ok:my_notes already existed. Refreshed the list and opened it in the file manager.");

    // A file in the way: the store's message, the name kept; the next edit takes the line away.
    settings.setNewName("Stray");
    settings.create();
    EXPECT_EQ(line(settings), "error:A file named stray already exists in Templates.");
    EXPECT_EQ(settings.newName(), "Stray");
    settings.setNewName("Stray2");
    EXPECT_EQ(line(settings), "");
}

TEST_F(TemplateSettingsTest, CardLines) {
    config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes"),
                    location("bare", " Projects", "~/Bare")};
    config.roots[0].templateID = "web";
    config.roots[1].templateID = "web";
    config.roots[2].templateID = "bare";
    makeState();
    TemplateSettings settings(*state);
    EXPECT_EQ(settings.usageText("web"), "Default for Code, Notes");
    // Cutting the ending " Projects" here would leave nothing, so the name stays whole. Its
    // leading space explains the two spaces after "for".
    EXPECT_EQ(settings.usageText("bare"), "Default for  Projects");
    // Ids are matched by case: "Web" is not "web".
    EXPECT_EQ(settings.usageText("Web"), "Not a default yet");
    // The ending is cut repeatedly, not just once: "My Projects Projects" ends as "My".
    EXPECT_EQ(TemplateSettings::locationShortName(location("x", "My Projects Projects", "~")), "My");
    for (const auto& [count, text] :
         std::vector<std::pair<int, std::string>>{{0, "0 items"}, {1, "1 item"}, {12, "12 items"}})
        EXPECT_EQ(TemplateSettings::itemCountText(count), text);
}

TEST_F(TemplateSettingsTest, PickersShowOnlyWhatIsStored) {
    config.roots = {location("code", "Code", "~/Code")};
    config.roots[0].templateID = "vanished";
    makeState();
    TemplateSettings settings(*state);
    settings.setNewName("Web");
    settings.create();

    // The root is read from the state on each call, so the later call sees the template chosen in
    // between.
    const auto titles = [&] {
        std::vector<std::string> out;
        for (const auto& choice : settings.pickerChoices(state->config().roots[0])) out.push_back(choice.title);
        return out;
    };
    const auto shown = titles();
    // At least "No template", web and the missing entry; further templates may stand between them.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "No template");
    EXPECT_EQ(shown.back(), "vanished (folder missing)");
    EXPECT_EQ(settings.selection("code"), "vanished");

    // A choice the state refuses is not shown: the picker reads the configuration back.
    forgetConfigFile();
    // choose returns what is stored after the attempt, so a refused id gives back the old
    // "vanished".
    EXPECT_EQ(settings.choose("code", "elsewhere"), "vanished");
    EXPECT_FALSE(configWritten());

    EXPECT_EQ(settings.choose("code", "web"), "web");
    EXPECT_EQ(storedConfig().roots[0].templateID, "web");
    EXPECT_EQ(titles().back(), state->templates().back().id);  // the missing entry has gone
    EXPECT_EQ(settings.usageText("web"), "Default for Code");

    EXPECT_EQ(settings.choose("code", ""), "");
    // Choosing no template removes the value from the configuration instead of storing an empty
    // id.
    EXPECT_EQ(storedConfig().roots[0].templateID, std::nullopt);
    EXPECT_EQ(settings.selection("nowhere"), "");
}

}  // namespace
}  // namespace stackyard::test
