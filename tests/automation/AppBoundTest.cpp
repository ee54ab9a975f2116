/*
 * Calls the automation service with arguments as a user would type them and checks what comes out:
 * a request handed to the send action, or a failure with nothing sent. Requests collect in `sent`,
 * so a test that looks at several in turn clears it before each call. Failures are caught by
 * failureOf() and compared whole, with code, message and suggestions. The FixtureTreeTest cases
 * use a ready set of locations and projects, while the ServiceTest cases build what they need and
 * can thus run without a configuration.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ServiceFixture.hpp"
#include "automation/ArgumentReaders.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace stackyard::test;
namespace fs = std::filesystem;

namespace {

using Kind = ActionRequest::Kind;

// The request with the id and time of `sent`, so whole requests can be compared.
ActionRequest expected(const ActionRequest& sent, ActionRequest request) {
    // The service gives each request its own id and time, which a test cannot know beforehand.
    // Copying these two leaves every other field to be compared.
    request.id = sent.id;
    request.sentAt = sent.sentAt;
    return request;
}

}  // namespace

TEST_F(FixtureTreeTest, ProjectRequestsCarryTheResolvedPathAndCheckedArguments) {
    // Taken before the call, so that the request's time can be held between this moment and one
    // after it.
    const auto before = std::chrono::system_clock::now();
    // The two key signs are Command and Shift, sent on as "cmd+shift+return". The result equals
    // `reply`, so the app's report comes back to the caller as it was.
    EXPECT_EQ(service->openProject("app", std::nullopt, "Visual Studio Code", "\u2318\u21E7"), reply);
    const ActionRequest& open = onlyRequest();
    EXPECT_EQ(open, expected(open, {.kind = Kind::open,
                                    .path = path("Code/app"),
                                    .app = "Visual Studio Code",
                                    .key = "cmd+shift+return"}));
    EXPECT_TRUE(isUuid(open.id));
    EXPECT_GE(open.sentAt, before);
    EXPECT_LE(open.sentAt, std::chrono::system_clock::now());

    // Each row pairs a call with the whole request it should send; a field left out must be at its
    // default in the request too. Names are matched without regard to case or a date in front:
    // "site" in "code" finds 2024-05-01__Site. A modifier gets "+return" added, "plain" becomes
    // "return" alone, and no key leaves the field unset. A new name is trimmed, so "  Trip 2024 "
    // is sent as "Trip 2024".
    const struct {
        std::function<ActionReport()> call;
        ActionRequest request;
    } cases[] = {
        {[&] { return service->openProject("code/app", std::nullopt, std::nullopt, "cmd"); },
         {.kind = Kind::open, .path = path("Code/app"), .key = "cmd+return"}},
        // The Linux key's word for the stored "ctrl".
        {[&] { return service->openProject("app", std::nullopt, std::nullopt, "super"); },
         {.kind = Kind::open, .path = path("Code/app"), .key = "ctrl+return"}},
        {[&] { return service->openProject("recipes", std::nullopt, std::nullopt, "plain"); },
         {.kind = Kind::open, .path = path("Notes/recipes"), .key = "return"}},
        {[&] { return service->openProject("site", "code", std::nullopt, std::nullopt); },
         {.kind = Kind::open, .path = path("Code/2024-05-01__Site")}},
        {[&] { return service->revealProject("~/Solo", std::nullopt); }, {.kind = Kind::reveal, .path = path("Solo")}},
        {[&] { return service->renameProject("Trip plan", "notes", "  Trip 2024 "); },
         {.kind = Kind::rename, .path = path("Notes/2023-11-20__Trip plan"), .newName = "Trip 2024"}},
        {[&] { return service->setProjectIcon("app", std::nullopt, std::nullopt, std::nullopt, true); },
         {.kind = Kind::icon, .path = path("Code/app"), .clear = true}},
        {[&] { return service->setProjectIcon("app", std::nullopt, std::nullopt, "plum", false); },
         {.kind = Kind::icon, .path = path("Code/app"), .color = "plum", .clear = false}},
        {[&] { return service->setProjectIcon("thing", std::nullopt, "star", "teal", false); },
         {.kind = Kind::icon, .path = path("Elsewhere/thing"), .icon = "star", .color = "teal", .clear = false}},
    };
    for (const auto& c : cases) {
        // Without this, onlyRequest() would also have the earlier rows' requests before it.
        sent.clear();
        EXPECT_EQ(c.call(), reply);
        const ActionRequest& request = onlyRequest();
        // The request lends its own id and time to the expected one, so these two always agree
        // here.
        EXPECT_EQ(request, expected(request, c.request));
    }
}

TEST_F(FixtureTreeTest, LocationAndFolderRequestsCarryTheirTargets) {
    // Every kind of setting is filled in, to show that the fields travel unchanged; the rows with
    // {} show that empty fields are sent as an empty RootFields, not left out.
    const RootFields fields{.name = "Films", .icon = "video", .color = "red", .git = true, .templateID = "Web"};
    // What is added travels as a path, what exists already as an id. Paths are tidied: "~/Films/"
    // loses its slash, "%20" in a file URL becomes a space, and a closing "/." is dropped. An
    // existing entry may be named by title, path or in other letter case: "Code Projects" gives
    // "code", "~/Notes" gives "notes" and "SOLO" gives "solo".
    const struct {
        std::function<ActionReport()> call;
        ActionRequest request;
    } cases[] = {
        {[&] { return service->addRoot("~/Films/", fields); },
         {.kind = Kind::addRoot, .path = path("Films"), .root = fields}},
        {[&] { return service->addRoot("file://" + path("Films%20Two"), {}); },
         {.kind = Kind::addRoot, .path = path("Films Two"), .root = RootFields{}}},
        {[&] { return service->editRoot("Code Projects", fields); },
         {.kind = Kind::editRoot, .target = "code", .root = fields}},
        {[&] { return service->editRoot("~/Notes", {}); },
         {.kind = Kind::editRoot, .target = "notes", .root = RootFields{}}},
        {[&] { return service->removeRoot("videos"); }, {.kind = Kind::removeRoot, .target = "video"}},
        {[&] { return service->addFolder("~/Elsewhere/thing/."); },
         {.kind = Kind::addFolder, .path = path("Elsewhere/thing")}},
        {[&] { return service->removeFolder("SOLO"); }, {.kind = Kind::removeFolder, .target = "solo"}},
        {[&] { return service->removeFolder("~/Gone"); }, {.kind = Kind::removeFolder, .target = "gone"}},
    };
    for (const auto& c : cases) {
        sent.clear();
        EXPECT_EQ(c.call(), reply);
        const ActionRequest& request = onlyRequest();
        EXPECT_EQ(request, expected(request, c.request));
    }
    // A relative path counts from the current folder.
    sent.clear();
    service->addFolder("some/dir");
    // Built from the current folder at run time, so the test does not depend on where it is
    // started.
    EXPECT_EQ(onlyRequest().path, fs::current_path().string() + "/some/dir");
}

TEST_F(FixtureTreeTest, BadArgumentsFailWithoutSending) {
    // The suggestions that come with an unknown opener. They are compared as a list, so their
    // order counts.
    const std::vector<std::string> openerIDs{"finder", "vscode", "claude-code"};
    // Some rows hold two mistakes to fix which one is reported. With the unknown project
    // "nothing", a bad opener, key or new name gives way to not_found, but a bad colour is
    // reported before the project is looked up. Colour and icon names are case-sensitive: "Teal"
    // is refused, while "teal" is accepted above.
    const struct {
        // Returns void, since these calls are made for what they throw; a report would be dropped.
        std::function<void()> call;
        Failure failure;
    } cases[] = {
        {[&] { service->openProject("app", std::nullopt, "emacs", std::nullopt); },
         Failure("unknown_app", "No opener \"emacs\".", openerIDs)},
        {[&] { service->openProject("app", std::nullopt, std::nullopt, "cmd+k"); },
         Failure(
             "invalid_key",
             "\"cmd+k\" isn't an open key \u2014 try return, cmd, opt or alt, ctrl or super, shift, or cmd+shift.")},
        {[&] { service->openProject("nothing", std::nullopt, "emacs", "cmd+k"); },
         Failure("not_found", "No project named \"nothing\".")},
        {[&] { service->renameProject("app", std::nullopt, ".hidden"); },
         Failure("invalid_name",
                 "A folder name can't be empty, start with \".\", or contain \"/\" or control characters.")},
        {[&] { service->renameProject("app", std::nullopt, "a/b"); },
         Failure("invalid_name",
                 "A folder name can't be empty, start with \".\", or contain \"/\" or control characters.")},
        {[&] { service->renameProject("nothing", std::nullopt, "a/b"); },
         Failure("not_found", "No project named \"nothing\".")},
        {[&] { service->setProjectIcon("app", std::nullopt, "Star", std::nullopt, false); },
         *failureOf([] { validateIconName("Star"); })},
        {[&] { service->setProjectIcon("nothing", std::nullopt, std::nullopt, "Teal", false); },
         *failureOf([] { validateColorName("Teal"); })},
        {[&] { service->addRoot(" \t ", {}); }, Failure("missing_path", "Give the root folder's path.")},
        {[&] { service->addRoot("~/x", {.templateID = "site"}); },
         Failure("unknown_template", "No template named \"site\".", std::vector<std::string>{"none", "code", "web"})},
        {[&] { service->addRoot("~/x", {.color = "pink"}); }, *failureOf([] { validateColorName("pink"); })},
        {[&] { service->editRoot("films", {}); }, *failureOf([&] { AutomationService::resolveRoot("films", config); })},
        {[&] { service->removeRoot(""); }, *failureOf([&] { AutomationService::resolveRoot("", config); })},
        {[&] { service->addFolder("  "); }, Failure("missing_path", "Give the folder's path.")},
        {[&] { service->removeFolder("nothing"); },
         Failure("unknown_folder", "No individual folder \"nothing\" in Stackyard.",
                 std::vector<std::string>{"~/Solo", "~/Gone"})},
    };
    // failureOf() gives an empty optional when nothing is thrown, which equals no Failure, so a
    // call that wrongly succeeds fails here.
    for (const auto& c : cases) EXPECT_EQ(failureOf(c.call), c.failure);
    // Nothing clears `sent` in the loop, so this one check covers every row.
    EXPECT_TRUE(sent.empty());
}

// Linux allows any bytes in a folder name, JSON only UTF-8: a report shows such a name with
// U+FFFD, and a request built from it would name another folder. Such folders are still
// listed, but nothing is sent to the app about them.
TEST_F(ServiceTest, FoldersWhoseNamesAreNoUtf8AreListedButNeverSent) {
    // The byte E9 by itself is no valid UTF-8. This folder gets the earlier of the two times and
    // is expected second in the list, at index 1.
    folder("Code/caf\xE9", "2024-01-01T10:00:00Z");
    folder("Code/caf\xEF\xBF\xBD", "2024-01-02T10:00:00Z");  // the name the report shows, as a real folder
    config.roots = {location("code", "Code", "~/Code")};
    saveConfig();
    const auto listed = service->listProjects("code");
    ASSERT_EQ(listed.projects.size(), 2u);
    EXPECT_EQ(listed.projects[1].folderName, "caf\xE9");
    // The JSON value still holds the raw byte; U+FFFD has not been put in at this point.
    EXPECT_EQ(listed.projects[1].toJson()["folderName"], "caf\xE9");

    // The doubled backslash puts the four characters \xE9 into the message, so the message itself
    // is valid text even though the name is not.
    const std::string refused =
        "Stackyard can't hand ~/Code/caf\\xE9 to the app: the folder's name isn't valid UTF-8. "
        "Rename the folder, then try again.";
    // The folder is named by its full path here and by location and name in the rename below; both
    // ways must end in the same refusal.
    const std::string bad = path("Code/caf\xE9");
    EXPECT_EQ(failureOf([&] { service->setProjectIcon(bad, std::nullopt, "star", std::nullopt, false); }),
              Failure("unsupported_name", refused));
    EXPECT_EQ(failureOf([&] { service->renameProject("code/caf\xE9", std::nullopt, "cafe"); }),
              Failure("unsupported_name", refused));
    EXPECT_EQ(failureOf([&] { service->openProject(bad, std::nullopt, std::nullopt, std::nullopt); }),
              Failure("unsupported_name", refused));
    // Here the folder is acceptable and the new name is not: the check covers the text to be sent
    // as well as the folder found.
    EXPECT_EQ(failureOf([&] { service->renameProject("code/caf\xEF\xBF\xBD", std::nullopt, "b\xFF"); }),
              Failure("unsupported_name",
                      "The new name \"b\\xFF\" isn't valid UTF-8, so Stackyard can't send it to the app."));
    EXPECT_TRUE(sent.empty());

    // The folder really named with U+FFFD is a folder like any other.
    service->setProjectIcon(path("Code/caf\xEF\xBF\xBD"), std::nullopt, "star", std::nullopt, false);
    // The sent path must be that of the U+FFFD folder, not of its neighbour that looks the same in
    // a report.
    EXPECT_EQ(onlyRequest().path, path("Code/caf\xEF\xBF\xBD"));
}

TEST_F(ServiceTest, ChecksThatNeedNoConfigurationComeFirst) {
    // No config.json at all: these fail on their arguments, not on the missing set-up.
    EXPECT_EQ(failureOf([&] { service->setProjectIcon("nothing", std::nullopt, std::nullopt, std::nullopt, false); }),
              Failure("missing_icon", "Give an icon, a --color, or --clear."));
    // value_or() turns "no failure" into an empty code, so a call that wrongly succeeds fails the
    // comparison instead of reading an empty optional.
    EXPECT_EQ(failureOf([&] { service->addRoot("", {}); }).value_or(Failure{}).code, "missing_path");
    EXPECT_EQ(failureOf([&] { service->addFolder(" "); }).value_or(Failure{}).code, "missing_path");
    // The counterpart: finding a project needs the configuration, so its absence is reported, and
    // not that "x" is unknown.
    EXPECT_EQ(failureOf([&] { service->openProject("x", std::nullopt, std::nullopt, std::nullopt); })
                  .value_or(Failure{})
                  .code,
              "not_set_up");
    EXPECT_TRUE(sent.empty());
}

TEST_F(ServiceTest, AddingWithoutAConfigurationSetsStackyardUpThroughTheApp) {
    // No config.json at all: the request goes to the app, whose start writes the default.
    service->addRoot("~/Code", {.name = "Code"});
    // Spaces and tabs alone count as no path, as the missing_path rows above show.
    service->addFolder("\n");  // a line break is a path text of its own
    // Neither call clears the list, so both requests are here in the order they were made.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].kind, ActionRequest::Kind::addRoot);
    EXPECT_EQ(sent[0].path, path("Code"));
    EXPECT_EQ(sent[1].kind, ActionRequest::Kind::addFolder);
    // The location's settings are still checked first.
    EXPECT_EQ(failureOf([&] { service->addRoot("~/Code", {.icon = "no-such-icon"}); }).value_or(Failure{}).code,
              "unknown_icon");
    // The service itself must not write the file; neither the two requests nor the refused one may
    // have made it.
    EXPECT_FALSE(fs::exists(home.dataFolder() + "/config.json"));

    // A file that is there but cannot be read is never sent past, nor touched.
    sent.clear();
    // Two ways to be unreadable: JSON that breaks off in the middle, and valid JSON that is an
    // array where an object is needed. Both differ from a missing file, with which adding goes
    // ahead.
    for (const std::string broken : {"{\"roots\": [", "[]"}) {
        home.dir().writeFile(".local/share/Stackyard/config.json", broken);
        EXPECT_EQ(failureOf([&] { service->addRoot("~/Code", {}); }).value_or(Failure{}).code, "not_set_up");
        EXPECT_EQ(failureOf([&] { service->addFolder("~/Code"); }).value_or(Failure{}).code, "not_set_up");
        // Read back byte for byte, since the user's damaged file may still be worth repairing by
        // hand.
        EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/config.json"), broken);
    }
    EXPECT_TRUE(sent.empty());
}

TEST_F(FixtureTreeTest, SendFailuresPassThroughUnchanged) {
    // "code" is a real location, so the call passes the service's own checks and the failure can
    // only come from sending. It must arrive with the same code, message and suggestions.
    sendFailure = Failure("declined", "You kept the location.", std::vector<std::string>{"x"});
    EXPECT_EQ(failureOf([&] { service->removeRoot("code"); }), *sendFailure);
    // The return type is spelled out because the body only throws; left to itself, the lambda
    // would return void and not fit the send action.
    service->setSendAction([](const ActionRequest&) -> ActionReport {
        throw std::system_error(std::make_error_code(std::errc::no_space_on_device), "Can't write the request");
    });
    // An error of another type than Failure must keep its type on the way through, so that callers
    // can still tell it apart.
    EXPECT_THROW(service->revealProject("app", std::nullopt), std::system_error);
}
