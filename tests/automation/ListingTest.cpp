#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ServiceFixture.hpp"
#include "automation/ProjectRecord.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace stackyard::test;

namespace {

std::vector<std::string> namesOf(const ProjectsReport& report) {
    std::vector<std::string> names;
    for (const auto& p : report.projects) names.push_back(p.name);
    return names;
}

}  // namespace

TEST_F(FixtureTreeTest, ListingReportsMatchTheirGoldenFiles) {
    expectGolden(service->listProjects(std::nullopt).toJson(), "projects-all.json");
    expectGolden(service->listProjects("Notes").toJson(), "projects-notes.json");
    expectGolden(service->searchProjects("ap", std::nullopt).toJson(), "search-ap.json");
}

TEST_F(FixtureTreeTest, ListingEverythingWarnsAboutWhatIsOutOfReach) {
    const auto report = service->listProjects(std::nullopt);
    EXPECT_EQ(report.root, std::nullopt);
    EXPECT_EQ(
        report.warnings,
        (std::vector<std::string>{
            "Root video (~/Video) isn't readable, so it was skipped \u2014 open Stackyard and choose Grant access.",
            "Folder ~/Gone isn't reachable \u2014 reconnect it in Stackyard \u2192 Settings \u2192 Locations."}));
    // Visible names, case-insensitively; the override-only folder outside every location too.
    EXPECT_EQ(namesOf(report), (std::vector<std::string>{"Api Gateway", "app", "my-project", "recipes", "Site", "Solo",
                                                         "thing", "Trip plan"}));
}

TEST_F(FixtureTreeTest, ListingOneLocationIsNewestFirstWithoutWarnings) {
    const auto report = service->listProjects("code");
    EXPECT_EQ(report.root, "code");
    EXPECT_EQ(report.warnings, std::nullopt);
    EXPECT_EQ(namesOf(report), (std::vector<std::string>{"app", "Site", "my-project", "Api Gateway"}));
    EXPECT_EQ(failureOf([&] { service->listProjects("video"); }),
              Failure("no_access", "Stackyard can't read ~/Video. Open Stackyard and choose Grant access on Video."));
    EXPECT_EQ(failureOf([&] { service->listProjects("films"); }).value_or(Failure{}).code, "unknown_root");
}

TEST_F(FixtureTreeTest, LimitsCutTheListAndSaySo) {
    const auto cut = service->listProjects(std::nullopt, 3);
    EXPECT_EQ(cut.projects.size(), 3u);
    EXPECT_EQ(cut.total, 8);
    EXPECT_TRUE(cut.truncated);
    const auto whole = service->listProjects(std::nullopt, 20);
    EXPECT_EQ(whole.projects.size(), 8u);
    EXPECT_FALSE(whole.truncated);
    const auto exactlyAll = service->searchProjects("a", std::nullopt, false, 1);
    EXPECT_EQ(exactlyAll.projects.size(), 1u);
    EXPECT_TRUE(exactlyAll.truncated);
}

TEST_F(FixtureTreeTest, SearchNeedsEveryWordAndLabelsHowTheNameMatched) {
    const auto both = service->searchProjects("gateway api", std::nullopt);
    ASSERT_EQ(namesOf(both), std::vector<std::string>{"Api Gateway"});
    EXPECT_EQ(both.projects[0].match, "token_prefix");
    EXPECT_EQ(both.exactMatch, false);

    // Only the date prefix holds the digits, and the tier looks past it.
    const auto dated = service->searchProjects("2024-05", std::nullopt);
    ASSERT_EQ(namesOf(dated), std::vector<std::string>{"Site"});
    EXPECT_EQ(dated.projects[0].match, "contains");

    const auto exact = service->searchProjects("RECIPES", std::nullopt, true);
    ASSERT_EQ(namesOf(exact), std::vector<std::string>{"recipes"});
    EXPECT_EQ(exact.projects[0].match, "exact");
    EXPECT_EQ(exact.exactMatch, true);
    EXPECT_EQ(exact.query, "RECIPES");

    const auto none = service->searchProjects("rec", std::nullopt, true);
    EXPECT_TRUE(none.projects.empty());
    EXPECT_EQ(none.total, 0);
    EXPECT_EQ(none.exactMatch, false);

    const auto outside = service->searchProjects("Thing!", std::nullopt);
    ASSERT_EQ(namesOf(outside), std::vector<std::string>{"thing"});
    EXPECT_EQ(outside.query, "Thing!");
    EXPECT_EQ(outside.projects[0].favorite, true);
}

TEST_F(FixtureTreeTest, SearchInOneLocationUsesOnlyItsProjects) {
    const auto report = service->searchProjects("p", "code");
    EXPECT_EQ(report.root, "code");
    EXPECT_EQ(report.warnings, std::nullopt);
    // A word of "my-project" begins with the query; of the two that only contain it, the
    // favourite comes first.
    EXPECT_EQ(namesOf(report), (std::vector<std::string>{"my-project", "app", "Api Gateway"}));
}

TEST_F(ServiceTest, SearchWithoutWordsFailsBeforeReadingAnything) {
    for (const char* query : {"", "  ", "!?", "--"})
        EXPECT_EQ(failureOf([&] { service->searchProjects(query, std::nullopt); }),
                  Failure("missing_query", "Search needs a name to look for."))
            << query;
    EXPECT_EQ(failureOf([&] { service->listProjects(std::nullopt); }).value_or(Failure{}).code, "not_set_up");
}

TEST_F(ServiceTest, SearchFindsDecomposedNamesByTheirComposedWords) {
    folder("Code/Cafe\u0301 Bar", "2024-01-01T10:00:00Z");
    config.roots = {location("code", "Code", "~/Code")};
    saveConfig();
    const auto report = service->searchProjects("bar caf\u00E9", std::nullopt);
    ASSERT_EQ(report.projects.size(), 1u);
    EXPECT_EQ(report.projects[0].folderName, "Cafe\u0301 Bar");
    EXPECT_EQ(report.projects[0].match, "token_prefix");
}

// A query is brought into search form once; each name then costs work bounded by the name.
// A 4 MiB query over a couple of hundred projects once took minutes and blocked the MCP
// server; here it is answered as the short query would be.
TEST_F(ServiceTest, ALongQueryIsGradedOncePerNameNotOncePerWord) {
    for (int i = 0; i < 200; ++i) folder("Code/alpha-" + std::to_string(i));
    folder("Code/Beta Gamma", "2024-01-01T10:00:00Z");
    config.roots = {location("code", "Code", "~/Code")};
    saveConfig();
    constexpr std::size_t fourMiB = 4 << 20;

    std::string repeated;
    while (repeated.size() < fourMiB) repeated += "beta ";
    repeated += "GAMMA";
    const auto found = service->searchProjects(repeated, std::nullopt);
    ASSERT_EQ(found.projects.size(), 1u);
    EXPECT_EQ(found.projects[0].folderName, "Beta Gamma");
    EXPECT_EQ(found.projects[0].match, "token_prefix");
    EXPECT_EQ(found.exactMatch, false);
    EXPECT_EQ(found.query, repeated);

    std::string distinct;
    for (int i = 0; distinct.size() < fourMiB; ++i) distinct += "alpha" + std::to_string(i) + " ";
    EXPECT_EQ(service->searchProjects(distinct, std::nullopt).total, 0);
    EXPECT_EQ(service->searchProjects(distinct, std::nullopt, true).total, 0);

    const auto failure = failureOf([&] { service->resolveProject(distinct, std::nullopt, config, {}); });
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->code, "not_found");
    EXPECT_FALSE(failure->choices);
}

TEST_F(ServiceTest, PathsInsideTheHomeAreShownWithATilde) {
    folder("Solo", "2024-02-02T02:02:02Z");
    config.individualFolders = {{.id = "solo", .path = path("Solo")}};
    saveConfig();
    const auto report = service->listProjects(std::nullopt);
    ASSERT_EQ(report.projects.size(), 1u);
    EXPECT_EQ(report.projects[0].path, "~/Solo");
    EXPECT_EQ(report.projects[0].absolutePath, path("Solo"));
    EXPECT_EQ(report.projects[0].modified, "2024-02-02T07:32:02+05:30");
    EXPECT_EQ(report.projects[0].root, std::nullopt);
}

TEST(ProjectRecordTest, DatesAreWrittenInTheLocalZone) {
    const struct {
        const char* zone;
        const char* modified;
    } cases[] = {{"UTC", "2024-01-05T23:30:00Z"},
                 {"America/New_York", "2024-01-05T18:30:00-05:00"},
                 {"Asia/Kolkata", "2024-01-06T05:00:00+05:30"}};
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(projectModifiedText(at("2024-01-05T23:30:00Z")), c.modified) << c.zone;
    }
    ScopedTimeZone zone("America/New_York");
    EXPECT_EQ(projectDateText(at("2024-01-06T03:00:00Z")), "2024-01-05");
}

TEST(ProjectRecordTest, OverridesGiveIconColourAndFavourite) {
    const ProjectFolder folder{.path = "~/x", .absolutePath = "/h/x", .folderName = "x"};
    const auto plain = projectRecord(folder, std::nullopt);
    EXPECT_EQ(writeJson(plain.toJson(), JsonStyle::mailbox()),
              R"({"name":"x","folderName":"x","path":"/h/x","absolutePath":"/h/x"})");
    const auto colour = projectRecord(folder, ProjectOverride{.colorID = "teal"});
    EXPECT_EQ(colour.color, "teal");
    EXPECT_EQ(colour.icon, std::nullopt);
    EXPECT_EQ(colour.favorite, std::nullopt);
    const auto favourite = projectRecord(folder, ProjectOverride{.icon = "star"}, "exact");
    EXPECT_EQ(favourite.favorite, true);
    EXPECT_EQ(favourite.match, "exact");
}

// A link inside a location to a sibling folder is that folder: the newer of the two takes it,
// and a search sees only that one, whichever of the two names it looks for. (Searches filter
// names while gathering, so the one a filter drops must still take its folder.)
TEST_F(ServiceTest, ALinkToASiblingIsOneProjectTakenByTheNewerEntry) {
    folder("Code/target", "2024-01-01T10:00:00Z");
    folder("Other/elsewhere", "2023-01-01T10:00:00Z");
    std::filesystem::create_directory_symlink(path("Code/target"), path("Code/alias"));
    std::filesystem::create_directory_symlink(path("Code/target"), path("Other/via-other"));
    config.roots = {location("code", "Code", "~/Code"), location("other", "Other", "~/Other")};
    saveConfig();
    const auto names = [](const Automation::ProjectsReport& report) {
        std::vector<std::string> out;
        for (const auto& p : report.projects) out.push_back(p.folderName);
        return out;
    };

    setModified(path("Code/alias"), "2024-06-01T10:00:00Z");  // the link is newer
    EXPECT_EQ(names(service->listProjects(std::nullopt)), (std::vector<std::string>{"alias", "elsewhere"}));
    EXPECT_EQ(names(service->searchProjects("alias", std::nullopt)), std::vector<std::string>{"alias"});
    EXPECT_EQ(service->searchProjects("target", std::nullopt).total, 0);
    EXPECT_EQ(service->searchProjects("via other", std::nullopt).total, 0);

    setModified(path("Code/alias"), "2023-06-01T10:00:00Z");  // now the folder itself is
    EXPECT_EQ(names(service->listProjects(std::nullopt)), (std::vector<std::string>{"elsewhere", "target"}));
    EXPECT_EQ(service->searchProjects("alias", std::nullopt).total, 0);
    EXPECT_EQ(names(service->searchProjects("target", std::nullopt)), std::vector<std::string>{"target"});
    // Within one location nothing is merged: both entries are its projects.
    EXPECT_EQ(names(service->listProjects("code")), (std::vector<std::string>{"target", "alias"}));
}

// One service answers many calls (the MCP server): a location read by an earlier call is read
// again by its dates while its folder's stamp is the same, and afresh once its entries change.
TEST_F(ServiceTest, EachCallShowsWhatChangedInALocationSinceTheLastOne) {
    const std::string code = folder("Code");
    const std::string alpha = folder("Code/alpha", "2024-01-01T00:00:00Z");
    config.roots = {location("code", "Code", "~/Code")};
    saveConfig();
    setModified(code, "2024-01-01T00:00:00Z");
    const auto modifiedOf = [&](const std::string& name) -> std::optional<std::string> {
        for (const auto& project : service->listProjects("code").projects)
            if (project.name == name) return project.modified;
        return std::nullopt;
    };
    const auto searchFor = [&](const char* query) { return namesOf(service->searchProjects(query, std::nullopt)); };
    EXPECT_EQ(modifiedOf("alpha"), "2024-01-01T05:30:00+05:30");
    setModified(alpha, "2024-03-01T00:00:00Z");  // inside a project: the location's stamp stays
    EXPECT_EQ(modifiedOf("alpha"), "2024-03-01T05:30:00+05:30");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* query;
        std::vector<std::string> found;
    };
    // A change of the entries leaves the folder a new stamp older than the clock's tick, as one
    // made a while ago does.
    const auto entriesChanged = [&](const char* date) { setModified(code, date); };
    const std::vector<Step> steps = {
        {"created",
         [&] {
             folder("Code/alpaca");
             entriesChanged("2024-04-01T00:00:00Z");
         },
         "al",
         {"alpaca", "alpha"}},
        {"renamed",
         [&] {
             ASSERT_EQ(::rename(alpha.c_str(), path("Code/gamma").c_str()), 0);
             entriesChanged("2024-05-01T00:00:00Z");
         },
         "al",
         {"alpaca"}},
        {"removed",
         [&] {
             ASSERT_EQ(::rmdir(path("Code/alpaca").c_str()), 0);
             entriesChanged("2024-06-01T00:00:00Z");
         },
         "a",
         {"gamma"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(searchFor(step.query), step.found);
    }
    EXPECT_EQ(modifiedOf("gamma"), "2024-03-01T05:30:00+05:30");  // the rename keeps its date
}

// A folder changed in the same tick as the stamp a call read shows the same stamp afterwards:
// only a stamp older than that tick is trusted.
TEST_F(ServiceTest, AFolderChangedInTheTickOfItsReadingIsReadAfreshNextTime) {
    const std::string code = folder("Code");
    folder("Code/alpha");
    config.roots = {location("code", "Code", "~/Code")};
    saveConfig();
    struct stat before {};
    ASSERT_EQ(::stat(code.c_str(), &before), 0);
    EXPECT_EQ(namesOf(service->searchProjects("a", std::nullopt)), std::vector<std::string>{"alpha"});
    folder("Code/alpaca");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, code.c_str(), times, 0), 0);
    EXPECT_EQ(namesOf(service->searchProjects("a", std::nullopt)), (std::vector<std::string>{"alpaca", "alpha"}));
}
