// The project details sheet's texts and actions over a real launcher state, and the glass
// backdrop's rule.
#include "launcher/GlassRule.hpp"
#include "launcher/PaletteActions.hpp"
#include "launcher/ProjectDetails.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "state/StateFixture.hpp"

namespace stackyard::test {
namespace {

// Fixture with two projects below the location ~/Code, one individual folder outside it, and one
// opener on each of two key combinations. SetUp() only fills the folders and the config; the state
// comes from makeState(), which each test calls after its own changes to the config or the
// recents.
class ProjectDetailsTest : public StateTest {
protected:
    RelativeTimeFormatter formatter{icu::Locale("en_US")};
    // Fixed, so that the relative times expected below don't depend on the clock: 09:00 on the
    // same day is "3 hours ago" on every run.
    const Timestamp now = at("2024-06-15T12:00:00Z");

    void SetUp() override {
        folder("Code/site");
        folder("Code/2024-05-01__Gamma");
        folder("Loose");
        config.roots = {location("code", "Code Projects", "~/Code")};
        config.individualFolders = {IndividualFolderConfig{.id = "loose", .path = "~/Loose"}};
        config.apps = {opener("zed", "Zed"), opener("term", "Term")};
        config.keymap = {{"return", "zed"}, {"cmd+return", "term"}};
    }
    // Dereferences the state, so makeState() must have run first.
    ProjectDetailsTexts details(const ProjectFolder& project) {
        return projectDetailsTexts(*state, project, formatter, now);
    }
};

TEST_F(ProjectDetailsTest, LocationAndActivityLines) {
    struct Case {
        const char* name;
        std::optional<std::int64_t> count;  // none: no recents entry
        const char* lastOpened;             // nullptr: no date
        std::optional<std::string> countText;
        std::optional<std::string> dateText;
    };
    // The two facts are dropped independently. A count of 0 gives no count text, yet a date beside
    // it is still shown. 5 June lies ten days before now, which reads as one whole week.
    const Case cases[] = {
        {"never opened", std::nullopt, nullptr, std::nullopt, std::nullopt},
        {"one open", 1, "2024-06-15T09:00:00Z", "1 open", "3 hours ago"},
        {"two opens", 2, "2024-06-14T12:00:00Z", "2 opens", "1 day ago"},
        {"count 0 without date", 0, nullptr, std::nullopt, std::nullopt},
        {"count 0 with a date", 0, "2024-06-05T12:00:00Z", std::nullopt, "1 week ago"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the entry of the case before would stay in the list beside the new one.
        // "never opened" adds nothing, so it runs with no entry at all.
        recents.recents.clear();
        if (c.count)
            recents.recents.push_back(
                RecentEntry{.path = "~/Code/site",
                            .projectName = "site",
                            .lastOpenedAt = c.lastOpened ? std::optional(at(c.lastOpened)) : std::nullopt,
                            .interactionCount = *c.count});
        // Built anew after the recents are set, so that each case runs on a state made from its
        // own entry.
        makeState();
        const auto texts = details(project(path("Code/site")));
        EXPECT_EQ(texts.openCount, c.countText);
        EXPECT_EQ(texts.lastOpened, c.dateText);
        EXPECT_EQ(texts.location, "Code Projects");
    }
}

TEST_F(ProjectDetailsTest, TitlePathAndOpeningTargets) {
    makeState();
    const auto gamma = project(path("Code/2024-05-01__Gamma"));
    const auto texts = details(gamma);
    EXPECT_EQ(texts.title, gamma.visibleName());
    EXPECT_EQ(texts.path, "~/Code/2024-05-01__Gamma");
    EXPECT_EQ(texts.pathAccessibilityLabel, "Folder path, ~/Code/2024-05-01__Gamma");
    ASSERT_EQ(texts.openingRows.size(), 3u);  // two keys, then the open-with row
    // The rows follow the keymap: row 0 stands for Return and row 1 for cmd+return, which is bound
    // to "term". The open-with row at the end belongs to no key, so its asLadder() is empty.
    EXPECT_EQ(texts.openingRows[1].asLadder()->app.id, "term");
    EXPECT_FALSE(texts.openingRows[2].asLadder());
}

TEST_F(ProjectDetailsTest, ALocationGoneIsFoundByPathElseTheFolderIsIndividual) {
    makeState();
    auto site = project(path("Code/site"));
    // No configured location has this id, so the lookup by id fails. The path ~/Code/site still
    // lies in ~/Code, and that gives the name. ~/Loose lies in no location and gets the general
    // label.
    site.rootID = "removed";
    EXPECT_EQ(details(site).location, "Code Projects");
    EXPECT_EQ(details(project(path("Loose"))).location, "Individual folder");
}

TEST_F(ProjectDetailsTest, ActionsCopyKeepTheSheetOthersCloseOrReplaceIt) {
    makeState();
    const auto site = project(path("Code/site"));
    const Overlay sheet{Overlay::ProjectDetails{site}};
    state->setOverlay(sheet);
    copyProjectPath(*state, site);
    // The copied text is the path shortened with ~, as the sheet shows it, not the absolute path.
    EXPECT_EQ(fakes.clipboard.text, "~/Code/site");
    EXPECT_EQ(toast(), "ok:Path copied");
    EXPECT_EQ(state->overlay(), sheet);
    chooseProjectDetailsIcon(*state, site);
    EXPECT_EQ(state->overlay(), Overlay{Overlay::IconPicker{IconTarget::project(site)}});
    // The icon picker has taken the sheet's place, so the sheet is put back; otherwise the
    // dismissal would be tried on the picker.
    state->setOverlay(sheet);
    dismissProjectDetails(*state);
    EXPECT_EQ(state->overlay(), std::nullopt);
}

TEST(GlassRuleTest, TranslucentOnlyWithACompositorAndWithoutReducedTransparency) {
    Tokens light;
    Tokens dark = light;
    dark.isDark = true;
    // dark is a copy of light that differs in isDark alone, so this one colour serves the
    // expectations of both themes.
    const Color base = light.base();
    struct Case {
        const Tokens* tokens;
        bool compositor;
        bool reduce;
        GlassBackdrop expected;
    };
    // With a compositor and no reduced transparency the opacity depends on the theme, 0.40 for
    // light and 0.35 for dark. If either condition fails, the plain base colour comes back with
    // the flag false, whatever the theme.
    const Case cases[] = {
        {&light, true, false, {base.withOpacity(0.40), true}},
        {&dark, true, false, {base.withOpacity(0.35), true}},
        {&light, false, false, {base, false}},
        {&dark, true, true, {base, false}},
        {&light, false, true, {base, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(glassBackdrop(*c.tokens, c.compositor, c.reduce), c.expected)
            << c.tokens->isDark << c.compositor << c.reduce;
}

}  // namespace
}  // namespace stackyard::test
