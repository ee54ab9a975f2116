// The MCP tools: argument readers, and each tool's call reaching its operation with the
// arguments read in the right order, against a fixture location and a fake app.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "automation/AutomationService.hpp"
#include "cli/McpServer.hpp"
#include "core/ConfigStore.hpp"
#include "support/TempDir.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
namespace fs = std::filesystem;

namespace {

// One root, code at ~/Code, and one app bound to return. initGit and writeGitignore are false, so
// a .gitignore found by a test must come from that call's own arguments.
const char* kToolsConfig = R"({
  "version" : 4,
  "apps" : [
    {"id" : "finder", "title" : "Finder", "compactTitle" : "Finder", "badge" : "F", "aliases" : ["finder", "reveal"],
     "launch" : {"kind" : "reveal"}, "bundleID" : "com.apple.finder", "appName" : "Finder"}
  ],
  "keymap" : {"return" : "finder"},
  "roots" : [
    {"id" : "code", "name" : "Code", "icon" : "folder", "colorID" : "blue", "rootDir" : "~/Code",
     "useDatePrefix" : false, "idempotentCreate" : true, "initGit" : false, "writeGitignore" : false}
  ]
})";

// What a reader gives: its value as JSON, or the failure's message.
using Outcome = std::variant<Json, std::string>;

// Works for a reader whose result can be tested with ! and dereferenced, as an optional can. Only
// Automation::Failure becomes text; another exception escapes and fails the test. Because the
// variant also compares which alternative it holds, a string value never equals a failure with the
// same text.
template <typename Read>
Outcome outcomeOf(Read read) {
    try {
        const auto value = read();
        if (!value) return Json();  // null: no value
        return Json(*value);
    } catch (const Automation::Failure& failure) {
        return failure.code + ": " + failure.message;
    }
}

// Taking a std::string settles the variant on its message alternative, so an expected failure is
// not mistaken for a Json string.
Outcome failed(const std::string& codeAndMessage) { return codeAndMessage; }

// Members are destroyed in reverse order, so the server goes before the service it was built on,
// and the service before the store. GoogleTest builds a new fixture for each test, so sent starts
// empty and appFailure unset.
class McpTools : public ::testing::Test {
protected:
    test::TempHome home;
    std::unique_ptr<ConfigStore> store;
    std::unique_ptr<AutomationService> service;
    std::unique_ptr<McpServer> server;
    std::vector<Automation::ActionRequest> sent;
    std::optional<Automation::Failure> appFailure;  // what the fake app answers instead of a report

    // The config and folders are written before the store and service exist, so they are in place
    // whenever those first read them.
    void SetUp() override {
        home.dir().writeFile(".local/share/Stackyard/config.json", kToolsConfig);
        // 52 folders exceed both default limits the listing tests expect, 50 for list_projects and
        // 25 for search_projects, so truncation can be seen. Adding or removing one changes the
        // expected totals.
        for (int i = 1; i <= 52; ++i) {
            char name[16];
            // Two padded digits give proj-01 to proj-52, so the exact search for proj-07 has one
            // folder to match.
            std::snprintf(name, sizeof name, "proj-%02d", i);
            home.dir().makeFolder(std::string("Code/") + name);
        }
        store = std::make_unique<ConfigStore>(home.dataFolder());
        service = std::make_unique<AutomationService>(
            *store,
            [this](const Automation::ActionRequest& request) {
                // Recorded before the possible throw, so a request the fake app refuses still
                // counts in sent.
                sent.push_back(request);
                // Looked up through this on each call, so a test can set appFailure midway and
                // change the answer to later requests.
                if (appFailure) throw *appFailure;
                return Automation::ActionReport{.action = "done", .status = "ok", .message = "Done."};
            },
            [] { return true; });
        server = std::make_unique<McpServer>(*service);
    }

    // The tool result's structured content, with the error flag checked.
    Json call(const std::string& name, const std::string& arguments, bool isError = false) {
        // The arguments are written as JSON text and parsed here, as a client would send them, so
        // null, fractions and huge numbers reach the tool unaltered.
        const Json result = server->callTool(name, parseJson(arguments));
        // EXPECT rather than ASSERT, since GoogleTest's fatal assertions need a function returning
        // void and this one returns the content.
        EXPECT_EQ(result["isError"], isError) << name << " " << arguments << "\n"
                                              << writeJson(result, JsonStyle::line());
        return result["structuredContent"];
    }

    // Expects the call to fail, then joins code and message in the same "code: message" form as
    // outcomeOf, so both kinds of test compare alike.
    std::string failureOf(const std::string& name, const std::string& arguments) {
        const Json content = call(name, arguments, true);
        return content["error"]["code"].get<std::string>() + ": " + content["error"]["message"].get<std::string>();
    }
};

TEST(McpArguments, ReadersTakeTheirTypeOnly) {
    // One argument text and what each of the three readers must make of it. A null Json stands for
    // no value, which is not a failure.
    struct Case {
        const char* arguments;
        Outcome string, integer, boolean;
    };
    const std::string notString = "invalid_arguments: v must be a string.";
    const std::string notInteger = "invalid_arguments: v must be a positive integer.";
    const std::string notBool = "invalid_arguments: v must be true or false.";
    // Absent, null and, for the string reader, empty text all mean no value, while a single space
    // is kept. Numbers lose their fraction before the positive check: 2.9 gives 2, but 0.5 gives 0
    // and is refused. The upper bound is the signed 64-bit maximum: 9223372036854775807 passes and
    // one more fails. 9.2233720368547758e18 is refused because as a double it is exactly 2^63,
    // while 9.2e18 still fits.
    const std::vector<Case> cases = {
        {R"({})", Json(), Json(), Json()},
        {R"({"v":null})", Json(), Json(), Json()},
        {R"({"other":1})", Json(), Json(), Json()},
        {R"({"v":""})", Json(), failed(notInteger), failed(notBool)},
        {R"({"v":" "})", Json(" "), failed(notInteger), failed(notBool)},
        {R"({"v":"12"})", Json("12"), failed(notInteger), failed(notBool)},
        {R"({"v":"true"})", Json("true"), failed(notInteger), failed(notBool)},
        {R"({"v":true})", failed(notString), failed(notInteger), Json(true)},
        {R"({"v":false})", failed(notString), failed(notInteger), Json(false)},
        {R"({"v":1})", failed(notString), Json(1), failed(notBool)},
        {R"({"v":0})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":-3})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":0.5})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":-0.5})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":2.9})", failed(notString), Json(2), failed(notBool)},
        {R"({"v":1e3})", failed(notString), Json(1000), failed(notBool)},
        {R"({"v":9223372036854775807})", failed(notString), Json(9223372036854775807), failed(notBool)},
        {R"({"v":9223372036854775808})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":18446744073709551615})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":18446744073709551616})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":9.2233720368547758e18})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":9.2e18})", failed(notString), Json(9200000000000000000), failed(notBool)},
        {R"({"v":1e300})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":[]})", failed(notString), failed(notInteger), failed(notBool)},
        {R"({"v":{}})", failed(notString), failed(notInteger), failed(notBool)},
    };
    for (const auto& c : cases) {
        const Json arguments = parseJson(c.arguments);
        EXPECT_EQ(outcomeOf([&] { return McpServer::optionalStringArgument("v", arguments); }), c.string)
            << c.arguments;
        EXPECT_EQ(outcomeOf([&] { return McpServer::positiveIntArgument("v", arguments); }), c.integer) << c.arguments;
        EXPECT_EQ(outcomeOf([&] { return McpServer::boolArgument("v", arguments); }), c.boolean) << c.arguments;
    }
    // The required reader's result is wrapped in an optional so that outcomeOf can test and
    // dereference it. Absent, null and empty must all give the same failure.
    for (const char* missing : {R"({})", R"({"query":null})", R"({"query":""})"})
        EXPECT_EQ(
            outcomeOf([&] { return std::optional(McpServer::requiredStringArgument("query", parseJson(missing))); }),
            failed("invalid_arguments: query is required."))
            << missing;
}

TEST(McpArguments, RootFieldsRefuseTheRemovedOptionsFirst) {
    // Has its own try block because the result is a whole RootFields turned into JSON, not an
    // optional value as outcomeOf expects.
    auto read = [](const char* arguments) -> Outcome {
        try {
            return McpServer::rootFieldsArgument(parseJson(arguments)).toJson();
        } catch (const Automation::Failure& failure) {
            return failure.code + ": " + failure.message;
        }
    };
    const std::string datePrefix =
        "unsupported_argument: date_prefix was removed: new project folders are never dated.";
    // The key's presence is enough to refuse: even null, which other readers take as no value,
    // fails here.
    EXPECT_EQ(read(R"({"date_prefix":null})"), failed(datePrefix));
    // Three problems at once: date_prefix is reported ahead of both reuse_existing and the name of
    // the wrong type.
    EXPECT_EQ(read(R"({"date_prefix":false,"reuse_existing":true,"name":5})"), failed(datePrefix));
    EXPECT_EQ(read(R"({"reuse_existing":null})"),
              failed("unsupported_argument: reuse_existing was removed: a name that already exists always reuses that "
                     "folder."));
    // Each field has its own distinct value, and git and gitignore differ, so swapped fields would
    // show. The template argument lands in templateID.
    EXPECT_EQ(
        read(R"({"name":"N","id":"n","icon":"rocket","color":"red","git":true,"gitignore":false,"template":"none"})"),
        Outcome(Automation::RootFields{.name = "N",
                                       .id = "n",
                                       .icon = "rocket",
                                       .color = "red",
                                       .git = true,
                                       .gitignore = false,
                                       .templateID = "none"}
                    .toJson()));
    // Read in order: name before git.
    EXPECT_EQ(read(R"({"git":"yes","name":5})"), failed("invalid_arguments: name must be a string."));
    // An empty name is no value rather than a failure, so reading goes on and git is the first to
    // fail.
    EXPECT_EQ(read(R"({"git":"yes","name":""})"), failed("invalid_arguments: git must be true or false."));
}

TEST_F(McpTools, ListingAndSearchUseTheirDefaultLimits) {
    // total counts the matches before the limit is applied: 52 found, 50 returned, and truncated
    // says so.
    const Json all = call("list_projects", "{}");
    EXPECT_EQ(all["total"], 52);
    EXPECT_EQ(all["projects"].size(), 50u);
    EXPECT_EQ(all["truncated"], true);

    // The limit of 2.9 is cut to 2, and an argument the tool doesn't know is ignored instead of
    // refused.
    const Json two = call("list_projects", R"({"root":"code","limit":2.9,"unknown":[1]})");
    EXPECT_EQ(two["projects"].size(), 2u);
    EXPECT_EQ(two["root"], "code");

    // Null counts as not given, so the default limit of 50 applies again. An empty root, next,
    // likewise doesn't narrow the listing.
    EXPECT_EQ(call("list_projects", R"({"root":null,"limit":null})")["projects"].size(), 50u);
    EXPECT_EQ(call("list_projects", R"({"root":""})")["projects"].size(), 50u);

    const Json found = call("search_projects", R"({"query":"proj"})");
    EXPECT_EQ(found["total"], 52);
    EXPECT_EQ(found["projects"].size(), 25u);
    EXPECT_EQ(found["query"], "proj");

    // The limit leaves room for three, so the single result is due to exact. The size is asserted
    // first because the next line indexes the list.
    const Json exact = call("search_projects", R"({"query":"proj-07","exact":true,"limit":3})");
    ASSERT_EQ(exact["projects"].size(), 1u);
    EXPECT_EQ(exact["projects"][0]["name"], "proj-07");
    EXPECT_EQ(exact["exactMatch"], true);

    // An empty failure text means that only the start of the message is checked. The query of one
    // space passes the argument reader and is refused later with missing_query, a different code
    // from the reader's own.
    struct Failing {
        const char* tool;
        const char* arguments;
        const char* failure;
    } failing[] = {
        {"list_projects", R"({"limit":0})", "invalid_arguments: limit must be a positive integer."},
        {"list_projects", R"({"limit":"5"})", "invalid_arguments: limit must be a positive integer."},
        {"list_projects", R"({"limit":true})", "invalid_arguments: limit must be a positive integer."},
        {"list_projects", R"({"limit":1e19})", "invalid_arguments: limit must be a positive integer."},
        {"list_projects", R"({"root":5})", "invalid_arguments: root must be a string."},
        {"search_projects", R"({})", "invalid_arguments: query is required."},
        {"search_projects", R"({"query":""})", "invalid_arguments: query is required."},
        {"search_projects", R"({"query":"x","exact":1})", "invalid_arguments: exact must be true or false."},
        {"search_projects", R"({"query":" "})", "missing_query: Search needs a name to look for."},
        {"list_projects", R"({"root":"nowhere"})", ""},  // the operation's own failure, checked below
    };
    // A limit of 1e19 fails like zero does, being above the signed 64-bit maximum of about
    // 9.22e18.
    for (const auto& f : failing) {
        const std::string outcome = failureOf(f.tool, f.arguments);
        if (*f.failure)
            EXPECT_EQ(outcome, f.failure) << f.arguments;
        else
            EXPECT_TRUE(outcome.starts_with("unknown_root: ")) << outcome;
    }
}

TEST_F(McpTools, CreateAndPreview) {
    // open is read before name.
    EXPECT_EQ(failureOf("create_project", R"({"open":"yes"})"), "invalid_arguments: open must be true or false.");
    // With open absent and name given, the missing root is the next thing reported.
    EXPECT_EQ(failureOf("create_project", R"({"name":"X"})"), "invalid_arguments: root is required.");

    // open is true here, yet a preview neither makes the folder nor sends the app a request. The
    // name becomes q4_planning on disk.
    const Json preview = call("preview_create_project", R"({"name":"Q4 Planning","root":"code","open":true})");
    EXPECT_EQ(preview["status"], "would_create");
    EXPECT_EQ(preview["path"], "~/Code/q4_planning");
    EXPECT_FALSE(fs::exists(home.home() + "/Code/q4_planning"));
    EXPECT_TRUE(sent.empty());

    // The gitignore argument overrides the root's writeGitignore of false. Without open, the
    // result has no opened entry and nothing is sent.
    const Json created = call("create_project", R"({"name":"Q4 Planning","root":"code","gitignore":true})");
    EXPECT_EQ(created["status"], "created");
    EXPECT_EQ(created["scaffold"]["gitignore"], true);
    EXPECT_TRUE(fs::exists(home.home() + "/Code/q4_planning/.gitignore"));
    EXPECT_FALSE(created.contains("opened"));
    EXPECT_TRUE(sent.empty());

    // The same name now finds the folder made above, so the status is exists instead of created,
    // and opening still goes ahead. This is the test's first request to the app, hence the size of
    // 1.
    const Json again = call("create_project", R"({"name":"Q4 Planning","root":"code","open":true,"app":"finder"})");
    EXPECT_EQ(again["status"], "exists");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].kind, Automation::ActionRequest::Kind::open);
    EXPECT_EQ(sent[0].app, "finder");
    EXPECT_EQ(again["opened"]["status"], "ok");

    // Opening that fails still reports the folder, with the reason as a warning.
    appFailure = Automation::Failure("app_not_running", "Stackyard didn't answer.");
    // call expects no error flag here: the folder's result stands even though the app refused.
    const Json warned = call("create_project", R"({"name":"Q4 Planning","root":"code","open":true})");
    EXPECT_EQ(warned["status"], "exists");
    EXPECT_EQ(warned["warnings"],
              Json::array({"The folder is ready, but opening it failed: Stackyard didn't answer."}));
}

TEST_F(McpTools, AppBoundToolsSendWhatTheyRead) {
    using Kind = Automation::ActionRequest::Kind;
    // Tools take a project by name, but the app receives its absolute path.
    const std::string project = home.home() + "/Code/proj-03";

    // The caller gives only cmd as key; the request carries cmd+return.
    EXPECT_EQ(call("open_project", R"({"project":"proj-03","app":"finder","key":"cmd"})")["status"], "ok");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().kind, Kind::open);
    EXPECT_EQ(sent.back().path, project);
    EXPECT_EQ(sent.back().app, "finder");
    EXPECT_EQ(sent.back().key, "cmd+return");

    // A project can also be named with its root in front, and a null root beside it is the same as
    // none.
    call("reveal_project", R"({"project":"code/proj-03","root":null})");
    EXPECT_EQ(sent.back().kind, Kind::reveal);
    call("rename_project", R"({"project":"proj-03","new_name":"Renamed"})");
    EXPECT_EQ(sent.back().newName, "Renamed");

    // clear set to false counts as not asking for a change, so with no icon either the call is
    // refused.
    EXPECT_EQ(failureOf("set_project_icon", R"({"project":"proj-03","clear":false})"),
              "missing_icon: Give an icon, a --color, or --clear.");
    call("set_project_icon", R"({"project":"proj-03","clear":true})");
    EXPECT_EQ(sent.back().kind, Kind::icon);
    EXPECT_EQ(sent.back().clear, true);

    // Kept so the two refused add_root calls can be shown to send the app nothing.
    const std::size_t before = sent.size();
    EXPECT_EQ(failureOf("add_root", R"({"path":"~/Video","date_prefix":null})"),
              "unsupported_argument: date_prefix was removed: new project folders are never dated.");
    // path is read before the root fields: when it is missing that is reported, even with a
    // removed option present. The call above has a path and so gets as far as date_prefix.
    EXPECT_EQ(failureOf("add_root", R"({"date_prefix":true})"), "invalid_arguments: path is required.");
    EXPECT_EQ(sent.size(), before);

    // root picks which root to edit and becomes target, while id is the new identifier and goes
    // into the fields. Mixing them up would edit the wrong root.
    call("update_root", R"({"root":"code","id":"work","name":"Work"})");
    EXPECT_EQ(sent.back().kind, Kind::editRoot);
    EXPECT_EQ(sent.back().target, "code");
    // The outer parentheses are needed: without them the macro would split its arguments at the
    // comma inside the braces.
    EXPECT_EQ(sent.back().root, (Automation::RootFields{.name = "Work", .id = "work"}));

    call("add_folder", R"({"path":"~/Reference"})");
    EXPECT_EQ(sent.back().kind, Kind::addFolder);

    // The app's failure passes through unchanged, choices included.
    appFailure = Automation::Failure("declined", "The person said no.", std::vector<std::string>{"a", "b"});
    // Here the app's refusal makes the whole call an error, unlike create_project, which turns it
    // into a warning.
    const Json refused = call("reveal_project", R"({"project":"proj-03"})", true);
    // Compared as one-line text, so the exact set of keys and their order are fixed too.
    EXPECT_EQ(writeJson(refused, JsonStyle::line()),
              R"({"error":{"choices":["a","b"],"code":"declined","message":"The person said no."}})");
}

TEST_F(McpTools, ReportsAndUnknownNames) {
    EXPECT_EQ(call("list_roots", "{}")["roots"][0]["id"], "code");
    EXPECT_EQ(call("list_icons", R"({"query":"rocket"})")["icons"], Json::array({"rocket"}));
    // An empty array in place of an arguments object is accepted as no arguments.
    EXPECT_TRUE(call("list_apps", "[]")["keymap"].is_object());
    EXPECT_TRUE(call("list_templates", "{}").contains("templates"));
    EXPECT_EQ(call("get_status", "{}")["configFound"], true);
    // An unknown tool name comes back as an ordinary tool error with its own code, not as an
    // exception out of callTool.
    EXPECT_EQ(failureOf("no_such_tool", "{}"), "unknown_tool: Unknown tool no_such_tool.");
}

// In JSON-RPC a request without an id is a notification and gets no reply. Here it must also have
// no effect, since the caller could never learn the outcome.
TEST_F(McpTools, ACallWithoutIdIsNotCarriedOut) {
    EXPECT_EQ(
        server->handleRequestLine(
            R"({"method":"tools/call","params":{"name":"create_project","arguments":{"name":"Ghost","root":"code"}}})"),
        std::nullopt);
    EXPECT_FALSE(fs::exists(home.home() + "/Code/ghost"));
    // The same request with an id does create the folder, which shows that the missing id alone
    // held the first one back.
    const auto answer = server->handleRequestLine(
        R"({"id":9,"method":"tools/call","params":{"name":"create_project","arguments":{"name":"Ghost","root":"code"}}})");
    // Asserted because the answer is dereferenced below.
    ASSERT_TRUE(answer);
    EXPECT_TRUE(fs::exists(home.home() + "/Code/ghost"));
    EXPECT_EQ(parseJson(*answer)["result"]["structuredContent"]["path"], "~/Code/ghost");
}

}  // namespace
