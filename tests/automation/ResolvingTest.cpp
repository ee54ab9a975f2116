/*
 * Pins down how typed text becomes a project, location, folder, template, opener, key combination,
 * icon or color, and which Failure with which choices results when it can't. For projects,
 * locations and folders the text is trimmed, taken as a path if it looks like one, and otherwise
 * compared with ids or loosely with names. If several of them match a name, the result is an error
 * that lists the matches. Project lookups also need the stored configuration and recents, so those
 * tests create folders and save both before resolving.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceFixture.hpp"
#include "automation/ArgumentReaders.hpp"
#include "core/IconCatalog.hpp"
#include "core/Paths.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace stackyard::test;
namespace fs = std::filesystem;

namespace {

class ResolveProjectTest : public ServiceTest {
protected:
    // The second argument of folder sets its modification time, and projects are offered newest
    // first, so these dates fix the order of the expected lists. App and app differ by case alone
    // and need a case-sensitive file system.
    void SetUp() override {
        folder("Code/App", "2024-05-03T10:00:00Z");
        folder("Code/app", "2024-05-02T10:00:00Z");
        folder("Code/2024-05-01__Site", "2024-05-01T10:00:00Z");
        folder("Code/Api Gateway", "2024-04-01T10:00:00Z");
        folder("Code/sub/app", "2024-03-01T10:00:00Z");
        // Creating app inside sub changes sub's own modification time, so it is set afterwards.
        // With this date sub comes last among the five projects in Code.
        setModified(path("Code/sub"), "2024-03-02T10:00:00Z");
        folder("Notes/x/y", "2024-01-01T10:00:00Z");
        folder("Notes/secret", "2024-01-01T10:00:00Z");
        config.roots = {location("code", "Code Projects", "~/Code"), location("notes", "Notes", "~/Notes")};
        saveConfig();
    }

    // Reads configuration and recents from disk at each call, so a test has to save its changes
    // first.
    ProjectFolder resolve(std::string_view text, const std::optional<std::string>& root = std::nullopt) {
        const auto loaded = service->loadConfiguration();
        return service->resolveProject(text, root, loaded, service->readRecentsFile());
    }
    std::optional<Failure> failure(std::string_view text, const std::optional<std::string>& root = std::nullopt) {
        return failureOf([&] { resolve(text, root); });
    }
};

}  // namespace

TEST_F(ResolveProjectTest, FindsProjectsByPathFolderNameVisibleNameAndLocation) {
    // After trimming, "code/site" splits into the location code and the name site, which matches
    // 2024-05-01__Site without its date. Full paths are normalised, so dot parts and a closing
    // slash make no difference.
    const struct {
        std::string text;
        std::optional<std::string> root;
        std::string expected;  // relative to the home
    } cases[] = {
        {"code/api gateway", std::nullopt, "Code/Api Gateway"},
        {"  code/site\n", std::nullopt, "Code/2024-05-01__Site"},
        {"site", std::nullopt, "Code/2024-05-01__Site"},
        {"api-gateway", std::nullopt, "Code/Api Gateway"},
        {"code/sub/app", std::nullopt, "Code/sub/app"},
        {"x/y", "notes", "Notes/x/y"},  // a separate location keeps the slash in the name
        {"Notes/x/y", std::nullopt, "Notes/x/y"},
        {"file://" + path("Code/app"), std::nullopt, "Code/app"},
        {"FILE://" + path("Code/app"), std::nullopt, "Code/app"},
        {"~/Code/./sub/../app/", std::nullopt, "Code/app"},
    };
    for (const auto& c : cases) {
        const auto found = resolve(c.text, c.root);
        EXPECT_EQ(found.absolutePath, path(c.expected)) << c.text;
    }
}

TEST_F(ResolveProjectTest, ProjectRecordOfAPathCarriesItsLocationAndDates) {
    const auto found = resolve(path("Code/2024-05-01__Site"));
    EXPECT_EQ(found.path, "~/Code/2024-05-01__Site");
    EXPECT_EQ(found.folderName, "2024-05-01__Site");
    EXPECT_EQ(found.rootID, "code");
    ASSERT_TRUE(found.parsedDate && found.modifiedDate);
    EXPECT_EQ(*found.modifiedDate, at("2024-05-01T10:00:00Z"));

    // A path may name any existing folder, not just a known project. No location contains the home
    // folder, so it has no root id.
    const auto homeRecord = resolve("~");
    EXPECT_EQ(homeRecord.absolutePath, homePath());
    EXPECT_EQ(homeRecord.path, "~");
    EXPECT_EQ(homeRecord.rootID, std::nullopt);
}

TEST_F(ResolveProjectTest, FailuresNameWhatWentWrongAndOfferChoices) {
    EXPECT_EQ(failure(" \t\n"), Failure("missing_project", "Name a project: a folder name, ROOT/FOLDER, or a path."));
    EXPECT_EQ(failure("~/nowhere/../gone"), Failure("not_found", "No folder at ~/gone."));
    // Name matching ignores case and gives an exact spelling no preference, so app is ambiguous
    // beside App. Code/sub/app isn't offered, because nested folders aren't candidates for a bare
    // name.
    EXPECT_EQ(failure("app"),
              Failure("ambiguous_project", "\"app\" matches 2 folders \u2014 pass a path or ROOT/FOLDER.",
                      std::vector<std::string>{"~/Code/App", "~/Code/app"}));
    EXPECT_EQ(failure("code/APP"),
              Failure("ambiguous_project", "\"APP\" matches 2 folders \u2014 pass a path or ROOT/FOLDER.",
                      std::vector<std::string>{"~/Code/App", "~/Code/app"}));
    EXPECT_EQ(failure("gate"),
              Failure("not_found", "No project named \"gate\".", std::vector<std::string>{"~/Code/Api Gateway"}));
    // The location is found despite its spaces, but the message repeats the text as given, spaces
    // included.
    EXPECT_EQ(failure("zzz", " code "), Failure("not_found", "No project named \"zzz\" in  code ."));
    EXPECT_EQ(failure("video/app"),
              failureOf([&] { AutomationService::resolveRoot("video", service->loadConfiguration()); }));
}

TEST_F(ResolveProjectTest, AnEmptyNameInALocationOffersItsFirstFiveProjects) {
    // A sixth project with the oldest date: it falls off the end of the list, which shows the
    // limit of five.
    folder("Code/Zeta", "2023-01-01T10:00:00Z");
    EXPECT_EQ(failure("code/"), Failure("not_found", "No project named \"\" in code.",
                                        std::vector<std::string>{"~/Code/App", "~/Code/app", "~/Code/2024-05-01__Site",
                                                                 "~/Code/Api Gateway", "~/Code/sub"}));
}

TEST_F(ResolveProjectTest, NestedNamesNeverLeaveTheLocation) {
    // Joined onto ~/Code these would name ~/Notes/secret; they stay names inside the location.
    EXPECT_EQ(failure("code/../../etc"), Failure("not_found", "No project named \"../../etc\" in code."));
    // SetUp created Notes/secret, so a plain join would find a real folder here and in the next
    // case. The failure therefore comes from staying inside the location, not from a missing
    // folder.
    EXPECT_EQ(failure("code/../Notes/secret").value_or(Failure{}).code, "not_found");
    EXPECT_EQ(failure("x/../../Notes/secret", "code").value_or(Failure{}).code, "not_found");
    // A real nested folder inside the location is still found by its path.
    EXPECT_EQ(resolve("code/sub/./app").absolutePath, path("Code/sub/app"));
}

TEST_F(ResolveProjectTest, CandidatesComeFromLocationsFoldersRecentsAndOverridesOnce) {
    folder("Solo", "2024-01-01T10:00:00Z");
    folder("Recent/proj", "2024-01-01T10:00:00Z");
    folder("Styled/thing", "2024-01-01T10:00:00Z");
    // The link leads to a folder that is already a candidate, so its recents entry below must be
    // dropped although its path differs.
    fs::create_directory_symlink(path("Code/app"), path("LinkToApp"));
    config.individualFolders = {
        {.id = "solo", .path = "~/Solo"}, {.id = "dup", .path = "~/Code/app"}, {.id = "gone", .path = "~/Gone"}};
    saveConfig();
    saveRecents({.recents = {RecentEntry{.path = "~/Recent/proj", .rootID = "recent-root", .projectName = "proj"},
                             RecentEntry{.path = "~/LinkToApp", .projectName = "app"},
                             RecentEntry{.path = "~/Missing", .projectName = "x"}},
                 .overrides = {{"~/Styled/thing", ProjectOverride{.colorID = "red"}}}});

    const auto loaded = service->loadConfiguration();
    const auto recents = service->readRecentsFile();
    std::vector<std::string> found;
    // Appending the root id checks it along with the path. Locations come first in stored order,
    // then individual folders, recents and overrides. Missing folders drop out, and a folder met
    // twice keeps its first place. A recent entry brings its own rootID, even one that no location
    // has.
    for (const auto& p : service->allProjectCandidates(loaded, recents.recents, recents.overrides))
        found.push_back(p.path + (p.rootID ? " @" + *p.rootID : ""));
    EXPECT_EQ(found, (std::vector<std::string>{"~/Code/App @code", "~/Code/app @code", "~/Code/2024-05-01__Site @code",
                                               "~/Code/Api Gateway @code", "~/Code/sub @code", "~/Notes/x @notes",
                                               "~/Notes/secret @notes", "~/Solo", "~/Recent/proj @recent-root",
                                               "~/Styled/thing"}));
}

TEST_F(ServiceTest, DecomposedNamesMatchTheSameNamesTypedComposed) {
    // Folder names synced from some systems arrive decomposed ("e" and a combining acute).
    const std::string cafeStored = "Cafe\u0301", cafeTyped = "caf\u00E9";
    folder("Code/" + cafeStored, "2024-01-01T10:00:00Z");
    folder("Code/2024-05-01__R\u0065\u0301sum\u0065\u0301", "2024-02-01T10:00:00Z");
    folder("Code/Cafe\u0301 Bar", "2023-01-01T10:00:00Z");
    folder("Solo/Pie\u0300ce");
    config.roots = {location("code", "Caf\u0065\u0301 Projects", "~/Code")};
    config.individualFolders = {{.id = "f", .path = "~/Solo/Pie\u0300ce"}};
    saveConfig();
    const auto loaded = service->loadConfiguration();
    const auto recents = service->readRecentsFile();

    EXPECT_EQ(service->resolveProject("code/CAF\u00C9", std::nullopt, loaded, recents).folderName, cafeStored);
    EXPECT_EQ(service->resolveProject("r\u00E9sum\u00E9", std::nullopt, loaded, recents).folderName,
              "2024-05-01__R\u0065\u0301sum\u0065\u0301");
    // These words are in the other order, so the name doesn't match; the search for choices takes
    // words separately and still finds the folder.
    EXPECT_EQ(failureOf([&] { service->resolveProject("bar caf\u00E9", "code", loaded, recents); }),
              Failure("not_found", "No project named \"bar caf\u00E9\" in code.",
                      std::vector<std::string>{"~/Code/Cafe\u0301 Bar"}));
    EXPECT_EQ(AutomationService::resolveRoot(cafeTyped, loaded).id, "code");
    EXPECT_EQ(AutomationService::resolveFolder("pi\u00E8ce", loaded).id, "f");
    EXPECT_EQ(resolveTemplateName("NA\u00CFVE", {"Nai\u0308ve"}), "Nai\u0308ve");
}

TEST_F(ServiceTest, LocationsResolveByIdPathAndNameKey) {
    folder("Code");
    // Of these, ~/Code alone is created on disk; resolving a location reads the configuration and
    // doesn't need its folder.
    config.roots = {location("code", "Code Projects", "~/Code"), location("n1", "Notes", "~/Notes"),
                    location("n2", "Note Projects", "~/NoteProjects"), location("s", "S", "~/S")};
    saveConfig();
    const auto loaded = service->loadConfiguration();
    const struct {
        std::string text;
        std::string id;
    } found[] = {{"code", "code"},
                 {" Codes ", "code"},
                 {"CODE-PROJECTS", "code"},
                 {"~/Code/", "code"},
                 {path("Code/../Code"), "code"},
                 {"file://" + path("Code"), "code"},
                 {"s", "s"},
                 {"n1", "n1"}};
    for (const auto& c : found) EXPECT_EQ(AutomationService::resolveRoot(c.text, loaded).id, c.id) << c.text;

    const std::vector<std::string> every{"code \u2014 Code Projects (~/Code)", "n1 \u2014 Notes (~/Notes)",
                                         "n2 \u2014 Note Projects (~/NoteProjects)", "s \u2014 S (~/S)"};
    auto failure = [&](std::string_view text) {
        return failureOf([&] { AutomationService::resolveRoot(text, loaded); });
    };
    EXPECT_EQ(failure("  "), Failure("missing_root", "Name a root.", every));
    // The key of "notes" is note. That matches Notes by its whole name and Note Projects by its
    // name without the last word, since its full key would be noteproject.
    EXPECT_EQ(failure("notes"), Failure("ambiguous_root", "\"notes\" matches more than one root \u2014 use its id.",
                                        std::vector<std::string>{every[1], every[2]}));
    EXPECT_EQ(failure("/nowhere"), Failure("unknown_root", "No root named \"/nowhere\".", every));
    EXPECT_EQ(failure("video"), Failure("unknown_root", "No root named \"video\".", every));

    ConfigStore::ConfigFile empty;
    // With nothing configured the choices are an empty list and not absent; the field is optional,
    // so the two differ.
    EXPECT_EQ(failureOf([&] { AutomationService::resolveRoot("x", empty); }),
              Failure("unknown_root", "No root named \"x\".", std::vector<std::string>{}));
}

TEST_F(ServiceTest, UnreadableLocationNamesItsShortName) {
    // The folder was not created, so it can't be read. The advice uses the name without its ending
    // " Projects", here Code.
    EXPECT_EQ(
        failureOf([] { AutomationService::requireReadableRoot(location("c", "Code Projects", "~/Code Projects")); }),
        Failure("no_access", "Stackyard can't read ~/Code Projects. Open Stackyard and choose Grant access on Code."));
    // Cutting the ending would leave nothing, so the whole name stays, with its leading space.
    EXPECT_EQ(failureOf([] { AutomationService::requireReadableRoot(location("p", " Projects", "~/P")); })
                  .value_or(Failure{})
                  .message,
              "Stackyard can't read ~/P. Open Stackyard and choose Grant access on  Projects.");
    folder("Code");
    EXPECT_NO_THROW(AutomationService::requireReadableRoot(location("c", "Code", "~/Code")));
}

TEST_F(ServiceTest, UnreadableLocationFolderIsRefused) {
    fs::permissions(folder("Locked"), fs::perms::none);
    // Root ignores permission bits, so the check runs as a user whom the mode really shuts out.
    test::runAsUnprivilegedUser(home.home(), [] {
        EXPECT_EQ(failureOf([] { AutomationService::requireReadableRoot(location("l", "Locked", "~/Locked")); })
                      .value_or(Failure{})
                      .code,
                  "no_access");
    });
}

TEST(RootContainingTest, ComparesWholePathComponents) {
    ConfigStore::ConfigFile config;
    config.roots = {location("code", "Code", "/u/Code"), location("inner", "Inner", "/u/Code/inner")};
    EXPECT_EQ(rootConfigContaining("/u/Code", config)->id, "code");
    EXPECT_EQ(rootConfigContaining("/u/Code/inner/x", config)->id, "code");  // the first in stored order
    // /u/CodeOld begins with the same letters as /u/Code but is another folder, so a plain prefix
    // test would be wrong. A location does contain itself, as the first case shows.
    EXPECT_EQ(rootConfigContaining("/u/CodeOld", config), std::nullopt);
    EXPECT_EQ(rootConfigContaining("/u", config), std::nullopt);
}

TEST(ResolveFolderTest, IndividualFoldersResolveByIdPathAndLastComponent) {
    TempHome home;
    ConfigStore::ConfigFile config;
    config.individualFolders = {
        {.id = "f1", .path = "~/Work/site"}, {.id = "f2", .path = "~/Play/site"}, {.id = "f3", .path = "~/Solo"}};
    const std::vector<std::string> every{"~/Work/site", "~/Play/site", "~/Solo"};
    const struct {
        std::string text;
        std::string id;
    } found[] = {{"f3", "f3"}, {"~/Solo/", "f3"}, {home.home() + "/Play/./site", "f2"}, {" SOLO ", "f3"}};
    for (const auto& c : found) EXPECT_EQ(AutomationService::resolveFolder(c.text, config).id, c.id) << c.text;

    auto failure = [&](std::string_view text) {
        return failureOf([&] { AutomationService::resolveFolder(text, config); });
    };
    EXPECT_EQ(failure("site"), Failure("ambiguous_folder", "\"site\" matches more than one folder \u2014 use its path.",
                                       std::vector<std::string>{"~/Work/site", "~/Play/site"}));
    // A path never falls back to names, even when its last component matches one.
    EXPECT_EQ(failure("/elsewhere/Solo"),
              Failure("unknown_folder", "No individual folder \"/elsewhere/Solo\" in Stackyard.", every));
    EXPECT_EQ(failure(""), Failure("unknown_folder", "No individual folder \"\" in Stackyard.", every));
    EXPECT_EQ(failureOf([] { AutomationService::resolveFolder("x", ConfigStore::ConfigFile{}); }),
              Failure("unknown_folder", "No individual folder \"x\" in Stackyard.", std::vector<std::string>{}));
}

TEST(PathFormTest, PathsAreTextsThatLookLikeOne) {
    for (const char* path : {"/", "/x", "~", "~/", "~/x", "file:///x", "File:///x", "FILE://"})
        EXPECT_TRUE(isPathForm(path)) << path;
    for (const char* name : {"", "x", "~x", "code/app", "./x", "file:/x", " /x"})
        EXPECT_FALSE(isPathForm(name)) << name;
}

TEST(NameKeyTest, KeysIgnoreCaseSpacingPunctuationAndOnePlural) {
    // Letters are lowercased, spaces and punctuation removed, then one final s dropped if
    // something remains: "VS Codes" becomes vscodes and then vscode, "ss" becomes s, and "s"
    // stays. Text of punctuation alone has an empty key.
    const struct {
        const char* text;
        const char* key;
    } cases[] = {{"Code", "code"},  {"codes", "code"}, {"co-de", "code"},      {"Code Projects", "codeproject"},
                 {"s", "s"},        {"ss", "s"},       {"VS Codes", "vscode"}, {"!!", ""},
                 {"Ärzte", "ärzte"}};
    for (const auto& c : cases) EXPECT_EQ(nameKey(c.text), c.key) << c.text;
}

TEST(TemplateNameTest, BlankNoneAndKnownIds) {
    const std::vector<std::string> ids{"code", "web"};
    // No value means that no template was named. That differs from the result "none", a choice of
    // its own that is accepted without being in ids.
    EXPECT_EQ(resolveTemplateName(std::nullopt, ids), std::nullopt);
    EXPECT_EQ(resolveTemplateName("", ids), std::nullopt);
    EXPECT_EQ(resolveTemplateName(" \t ", ids), std::nullopt);
    EXPECT_EQ(resolveTemplateName("None", ids), "none");
    EXPECT_EQ(resolveTemplateName(" NONE ", ids), "none");
    EXPECT_EQ(resolveTemplateName("Web", ids), "web");
    // Space characters of every kind are trimmed, line breaks are not (below).
    EXPECT_EQ(resolveTemplateName("\u00A0Web\u3000", ids), "web");
    EXPECT_EQ(resolveTemplateName("\u00A0", ids), std::nullopt);
    EXPECT_EQ(
        failureOf([&] { resolveTemplateName("web\n", ids); }),
        Failure("unknown_template", "No template named \"web\n\".", std::vector<std::string>{"none", "code", "web"}));
    EXPECT_EQ(failureOf([] { resolveTemplateName(" site ", {}); }),
              Failure("unknown_template", "No template named \"site\".", std::vector<std::string>{"none"}));
}

TEST(OpenerNameTest, OpenersMatchByIdThenByNameKeyOfTheirNames) {
    // "claude" has to pass over this entry and reach claude-code, so a badge isn't a name that can
    // be matched.
    ConnectiveApp badgeOnly{.id = "desktop", .title = "Desktop", .compactTitle = "Desk", .badge = "Claude"};
    ConnectiveApp punctuation{.id = "p", .title = "!!", .compactTitle = "P"};
    // The entry with id "VS Code" stands after vscode, which the similar "VS Codes" finds by key,
    // and still wins for its exact text: ids are compared over the whole list first. The title
    // "!!" has an empty key, which is why "" and "?" find p.
    const std::vector<ConnectiveApp> apps{knownApp("finder"),
                                          badgeOnly,
                                          knownApp("vscode"),
                                          knownApp("claude-code"),
                                          ConnectiveApp{.id = "VS Code", .title = "Exact", .compactTitle = "Exact"},
                                          punctuation};
    const struct {
        std::string text;
        std::optional<std::string> id;
    } cases[] = {{"vscode", "vscode"},
                 {"VS Codes", "vscode"},
                 {"visual-studio code", "vscode"},
                 {"claude", "claude-code"},
                 {"Desk", "desktop"},
                 {"VS Code", "VS Code"},
                 {"reveal", "finder"},
                 {"", "p"},
                 {"?", "p"},
                 {"nothing", std::nullopt}};
    for (const auto& c : cases) {
        const auto opener = resolveOpener(c.text, apps);
        EXPECT_EQ(opener ? std::optional(opener->id) : std::nullopt, c.id) << c.text;
    }
    EXPECT_EQ(resolveOpener("", {knownApp("finder")}), std::nullopt);
}

TEST(OpenKeyTextTest, WordsAndSymbolsBecomeCombinations) {
    // The bits are cmd 1, opt 2, ctrl 4 and shift 8, so "opt shift" gives 10 and all four give 15.
    // Super counts as ctrl. Plain return is 0, a real combination, while nullopt means the text
    // was not understood.
    const struct {
        const char* text;
        std::optional<int> bits;
    } cases[] = {
        {"cmd+return", 1},
        {"Command-Enter", 1},
        {"\u2318\u21B5", 1},
        {"\u2318", 1},
        {"opt shift", 10},
        {"\u2303\u2325\u21E7\u2318", 15},
        {"return", 0},
        {"\u21B5", 0},
        {"plain", 0},
        {"ALT", 2},
        {"control+shift", 12},
        {"super", 4},
        {"Super+Shift", 12},
        {" +cmd+ ", 1},
        {"cmd+k", std::nullopt},
        {"hyper", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {"cmd\u2325shift", std::nullopt},
        {"\t", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto combo = parseOpenKeyText(c.text);
        EXPECT_EQ(combo ? std::optional<int>(combo->rawValue) : std::nullopt, c.bits) << c.text;
    }
}

TEST(OpenKeyTextTest, SplittingFollowsItsLimitAndEmptyPieceRule) {
    using V = std::vector<std::string>;
    // By default empty pieces are dropped and splitting has no limit. The limit counts cuts, not
    // pieces: with 1, "a+b+c" gives a and the uncut rest b+c. Dropped empty pieces don't use it
    // up, so "++a+b+c" gives the same.
    EXPECT_EQ(splitOnKeySeparators("a++b -c"), (V{"a", "b", "c"}));
    EXPECT_EQ(splitOnKeySeparators("+a+", SIZE_MAX, false), (V{"", "a", ""}));
    EXPECT_EQ(splitOnKeySeparators("a+b+c", 1), (V{"a", "b+c"}));
    EXPECT_EQ(splitOnKeySeparators("++a+b+c", 1), (V{"a", "b+c"}));
    EXPECT_EQ(splitOnKeySeparators("a+b", 0), (V{"a+b"}));
    EXPECT_EQ(splitOnKeySeparators(""), V{});
}

TEST(IconNameTest, UnknownIconsOfferUpToTwelveSearchHits) {
    EXPECT_NO_THROW(validateIconName(std::nullopt));
    EXPECT_NO_THROW(validateIconName("star"));

    // Ids are compared exactly but the search for choices ignores case, so "Star" is refused and
    // star offered first.
    const auto other = failureOf([] { validateIconName("Star"); });
    ASSERT_TRUE(other && other->choices);
    EXPECT_EQ(other->code, "unknown_icon");
    EXPECT_EQ(other->message, "No icon \"Star\" \u2014 see `stackyard icons Star`.");
    EXPECT_EQ(other->choices->front(), "star");
    EXPECT_LE(other->choices->size(), 12u);

    EXPECT_EQ(failureOf([] { validateIconName("zzqqxx"); }),
              Failure("unknown_icon", "No icon \"zzqqxx\" \u2014 see `stackyard icons zzqqxx`."));

    // "?!" holds nothing to search for, which acts like an empty search and yields the start of
    // the catalog.
    std::vector<std::string> firstTwelve;
    for (std::size_t i = 0; i < 12; ++i) firstTwelve.push_back(IconCatalog::icons()[i].id);
    EXPECT_EQ(failureOf([] { validateIconName("?!"); }).value_or(Failure{}).choices, firstTwelve);
}

TEST(ColorNameTest, OnlyPaletteIdsPass) {
    EXPECT_NO_THROW(validateColorName(std::nullopt));
    EXPECT_NO_THROW(validateColorName("teal"));
    // Case counts here, unlike for template names, and the choices are the whole palette.
    EXPECT_EQ(failureOf([] { validateColorName("Teal"); }),
              Failure("unknown_color", "No color \"Teal\".",
                      std::vector<std::string>{"teal", "orange", "amber", "olive", "green", "blue", "periwinkle",
                                               "plum", "red", "slate"}));
}

// Projects and locations are named after trimming white space, in whole characters: a space
// that carries a combining mark is a character of the name.
TEST(TrimmingTest, WhiteSpaceGoesInWholeCharacters) {
    // U+0301 joins the space before it into one character that isn't white space, so trimming
    // stops there and keeps both. Line breaks are trimmed as well, unlike in resolveTemplateName.
    struct Case {
        const char* text;
        const char* trimmed;
    } cases[] = {
        {"  app  ", "app"},
        {"\r\napp\r\n", "app"},
        {"\u00A0\u3000app\u2028", "app"},
        {" \u0301app", " \u0301app"},
        {"app \u0301", "app \u0301"},
        {"a b", "a b"},
        {" \t\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(trimmingWhitespace(c.text), c.trimmed) << c.text;
}
