// The MCP server's framing: which lines get which answer line, byte for byte; the tool table
// against its golden file; the line loop over file descriptors; and `stackyard mcp` itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "automation/AutomationService.hpp"
#include "cli/McpServer.hpp"
#include "cli/OutputText.hpp"
#include "core/BuildInfo.hpp"
#include "core/ConfigStore.hpp"
#include "support/Process.hpp"
#include "support/TempDir.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;

namespace {

// This text is pasted unescaped into a JSON answer, so it must stay free of double quotes and
// backslashes. It has to equal the server's text to the letter, since the initialize answers are
// compared whole.
const std::string kInstructions =
    "Stackyard keeps projects as folders inside roots — top-level locations such as code, notes, or video, each with "
    "its own new-project rules (template, git, .gitignore). Start with list_roots. Before creating, use "
    "search_projects (or preview_create_project) to see whether a folder already exists. create_project never "
    "overwrites: a name that exists is reused, and it answers `created` or `exists`, with the path either way. "
    "Projects can be named by folder name, visible name, ROOT/FOLDER, or path. Nothing here deletes anything; "
    "removing a root or folder from Stackyard is only possible from the `stackyard` CLI, with the person confirming "
    "in the app.";

// The id is null because a line that can't be parsed has no id to send back. The same answer is
// expected for broken text, arrays and bare values, and for lines that are too long or nested too
// deeply.
const std::string kParseError = R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})";

// `id` is JSON text, not a plain value, so a string id is passed with its quotes, as in R"("i")".
// The members are written in alphabetical order, as in the server's own lines. A build without a
// version number is expected to report `dev`.
std::string initializeAnswer(const std::string& id, const std::string& version) {
    const std::string build = buildVersion().empty() ? "dev" : buildVersion();
    return R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":{"capabilities":{"tools":{"listChanged":false}},)" +
           R"("instructions":")" + kInstructions + R"(","protocolVersion":")" + version +
           R"(","serverInfo":{"name":"stackyard","title":"Stackyard","version":")" + build + R"("}}})";
}

// Compact and sorted, so that member order does not matter in comparisons.
std::string compact(const Json& value) { return writeJson(value, JsonStyle::line()); }

std::string pingAnswer(const std::string& id) { return R"({"id":)" + id + R"(,"jsonrpc":"2.0","result":{}})"; }

// A function in spite of its constant-like name, because the answer carries the request's id,
// given as JSON text as in pingAnswer().
std::string kInvalidRequest(const std::string& id) {
    return R"({"error":{"code":-32600,"message":"Invalid Request"},"id":)" + id + R"(,"jsonrpc":"2.0"})";
}

// The server runs inside the test process. Members are constructed in the order of their
// declaration, and each is made from the one before, so home, store, service and server must keep
// this order. They are destroyed in reverse.
class McpFraming : public ::testing::Test {
protected:
    test::TempHome home;
    ConfigStore store{home.dataFolder()};
    AutomationService service{store};
    McpServer server{service};
};

TEST_F(McpFraming, AnswerLinesByteForByte) {
    struct Case {
        std::string line;
        std::optional<std::string> answer;  // nothing: no answer at all
    };
    // A tool's failure travels as a normal JSON-RPC result with isError true. The report is there
    // twice: as text, which is itself indented JSON and therefore escaped, and as an object under
    // structuredContent.
    const std::string queryRequired =
        R"({"id":3,"jsonrpc":"2.0","result":{"content":[{"text":"{\n  \"error\" : {\n    \"code\" : \"invalid_arguments\",\n    \"message\" : \"query is required.\"\n  }\n}","type":"text"}],"isError":true,"structuredContent":{"error":{"code":"invalid_arguments","message":"query is required."}}}})";
    std::string notAString = queryRequired;
    // The message stands in both copies, so the loop runs until none is left; 18 is the length of
    // `query is required.`. It ends because the new text does not contain the old one.
    for (std::size_t at; (at = notAString.find("query is required.")) != std::string::npos;)
        notAString.replace(at, 18, "query must be a string.");
    const std::vector<Case> cases = {
        // Blank lines and line ends.
        {"", std::nullopt},
        {" \t  ", std::nullopt},
        {"\r", std::nullopt},
        {"\u00A0\u2028 ", std::nullopt},
        {"  {\"id\":7,\"method\":\"ping\"}  \r", pingAnswer("7")},
        {"\u00A0{\"id\":7,\"method\":\"ping\"}\u3000", pingAnswer("7")},
        // Not one JSON object: batches, bare values, broken text.
        {R"([{"id":1,"method":"ping"}])", kParseError},
        {"[]", kParseError},
        {"42", kParseError},
        {R"("ping")", kParseError},
        {"null", kParseError},
        {R"({"id":1,"method":)", kParseError},
        {R"({"id":1,"method":"ping"} {"id":2,"method":"ping"})", kParseError},
        {"{\"id\":1,\"method\":\"p\xFFing\"}", kParseError},  // not UTF-8
        {"{\"id\":1,\"method\":\"ping\",\"x\":1e400}", kParseError},
        // Notifications and answers sent back: no answer, nothing carried out.
        {R"({"method":"ping"})", std::nullopt},
        {R"({"id":null,"method":"ping"})", std::nullopt},
        {R"({"method":"tools/call","params":{"name":"list_roots"}})", std::nullopt},
        {R"({"method":"notifications/cancelled","params":{"requestId":1}})", std::nullopt},
        {R"({"method":5})", std::nullopt},
        {R"({"id":1,"jsonrpc":"2.0","result":{}})", std::nullopt},
        {R"({"id":1,"jsonrpc":"2.0","error":{"code":1,"message":"no"}})", std::nullopt},
        // A request whose method is missing or no text is answered, or its sender waits for ever.
        {R"({"id":1})", kInvalidRequest("1")},
        {R"({"id":1,"method":5})", kInvalidRequest("1")},
        {R"({"id":"a","method":null})", kInvalidRequest(R"("a")")},
        {R"({"id":[2],"method":["ping"]})", kInvalidRequest("[2]")},
        // Of members with the same key the last counts, as with any JSON parser.
        {R"({"id":1,"method":"nope","method":"ping"})", pingAnswer("1")},
        {R"({"id":1,"id":null,"method":"ping"})", std::nullopt},
        {R"({"id":{"a":1,"a":2,"b":[{"y":1,"x":2}]},"method":"ping"})", pingAnswer(R"({"a":2,"b":[{"x":2,"y":1}]})")},
        {R"({"id":1,"method":"tools/call","params":{"name":"nope"},"params":{"name":"other"}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: other"},"id":1,"jsonrpc":"2.0"})"},
        // Ids of every JSON type come back as they came.
        {R"({"id":7,"method":"ping"})", pingAnswer("7")},
        {R"({"id":0,"method":"ping"})", pingAnswer("0")},
        {R"({"id":-3,"method":"ping"})", pingAnswer("-3")},
        {R"({"id":2.5,"method":"ping"})", pingAnswer("2.5")},
        {R"({"id":-0.125,"method":"ping"})", pingAnswer("-0.125")},
        {R"({"id":18446744073709551615,"method":"ping"})", pingAnswer("18446744073709551615")},
        {R"({"id":-9223372036854775808,"method":"ping"})", pingAnswer("-9223372036854775808")},
        {R"({"id":"abc","method":"ping"})", pingAnswer(R"("abc")")},
        {R"({"id":"","method":"ping"})", pingAnswer(R"("")")},
        {R"({"id":"a/b \"ü\" \u00e9","method":"ping"})", pingAnswer(R"("a/b \"ü\" é")")},
        {R"({"id":true,"method":"ping"})", pingAnswer("true")},
        {R"({"id":false,"method":"ping"})", pingAnswer("false")},
        {R"({"id":[1,"x",null],"method":"ping"})", pingAnswer(R"([1,"x",null])")},
        {R"({"id":{"z":1,"a":{"y":2,"b":3}},"method":"ping"})", pingAnswer(R"({"a":{"b":3,"y":2},"z":1})")},
        // "jsonrpc" is ignored; "params" of another type counts as an empty object.
        {R"({"jsonrpc":"1.0","id":1,"method":"ping"})", pingAnswer("1")},
        {R"({"id":1,"method":"ping","params":[1,2]})", pingAnswer("1")},
        // Methods are compared exactly.
        {R"({"id":4,"method":"resources/list"})",
         R"({"error":{"code":-32601,"message":"Method not found: resources/list"},"id":4,"jsonrpc":"2.0"})"},
        {R"({"id":"x","method":"Ping"})",
         R"({"error":{"code":-32601,"message":"Method not found: Ping"},"id":"x","jsonrpc":"2.0"})"},
        {R"({"id":4,"method":""})",
         R"({"error":{"code":-32601,"message":"Method not found: "},"id":4,"jsonrpc":"2.0"})"},
        // The three protocol versions; anything else gets the newest.
        {R"({"id":1,"method":"initialize","params":{"protocolVersion":"2024-11-05"}})",
         initializeAnswer("1", "2024-11-05")},
        {R"({"id":1,"method":"initialize","params":{"protocolVersion":"2025-03-26"}})",
         initializeAnswer("1", "2025-03-26")},
        {R"({"id":1,"method":"initialize","params":{"protocolVersion":"2025-06-18"}})",
         initializeAnswer("1", "2025-06-18")},
        {R"({"id":1,"method":"initialize","params":{"protocolVersion":"2099-01-01"}})",
         initializeAnswer("1", "2025-06-18")},
        {R"({"id":1,"method":"initialize","params":{"protocolVersion":20241105}})",
         initializeAnswer("1", "2025-06-18")},
        {R"({"id":"i","method":"initialize"})", initializeAnswer(R"("i")", "2025-06-18")},
        {R"({"id":1,"method":"initialize","params":"2024-11-05"})", initializeAnswer("1", "2025-06-18")},
        // Tools that are not in the table.
        {R"({"id":5,"method":"tools/call","params":{"name":"nope"}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: nope"},"id":5,"jsonrpc":"2.0"})"},
        {R"({"id":5,"method":"tools/call","params":{"name":"LIST_ROOTS"}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: LIST_ROOTS"},"id":5,"jsonrpc":"2.0"})"},
        {R"({"id":5,"method":"tools/call","params":{}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: "},"id":5,"jsonrpc":"2.0"})"},
        {R"({"id":5,"method":"tools/call"})",
         R"({"error":{"code":-32602,"message":"Unknown tool: "},"id":5,"jsonrpc":"2.0"})"},
        {R"({"id":5,"method":"tools/call","params":{"name":null}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: "},"id":5,"jsonrpc":"2.0"})"},
        {R"({"id":5,"method":"tools/call","params":{"name":17}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: 17"},"id":5,"jsonrpc":"2.0"})"},
        {R"({"id":5,"method":"tools/call","params":{"name":{"n":"list_roots"}}})",
         R"({"error":{"code":-32602,"message":"Unknown tool: {\"n\":\"list_roots\"}"},"id":5,"jsonrpc":"2.0"})"},
        // A tool's own failure is a tool result; arguments of another type count as none.
        {R"({"id":3,"method":"tools/call","params":{"name":"search_projects","arguments":["pasta"]}})", queryRequired},
        {R"({"id":3,"method":"tools/call","params":{"name":"search_projects"}})", queryRequired},
        {R"({"id":3,"method":"tools/call","params":{"name":"search_projects","arguments":{"query":"a","query":""}}})",
         queryRequired},
        {R"({"id":3,"method":"tools/call","params":{"name":"search_projects","arguments":{"query":{"q":1}}}})",
         notAString},
    };
    // One server handles all the rows, so a line must leave nothing behind that changes the next
    // answer. Comparing optionals also tells no answer from an empty one.
    for (const auto& c : cases) EXPECT_EQ(server.handleRequestLine(c.line), c.answer) << c.line;
}

TEST_F(McpFraming, DeeplyNestedValuesAreParseErrorsNotCrashes) {
    // A parser or destructor that recursed once per bracket could exhaust the stack on this line;
    // the expected outcome is an ordinary parse error.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    EXPECT_EQ(server.handleRequestLine(deep), kParseError);
    // nestedId(2) gives {"id":[[1]],"method":"ping"}: the depth counts the arrays without the
    // object around them.
    const auto nestedId = [](int depth) {
        return R"({"id":)" + std::string(depth, '[') + "1" + std::string(depth, ']') + R"(,"method":"ping"})";
    };
    EXPECT_EQ(server.handleRequestLine(nestedId(McpServer::maxNestingDepth + 1)), kParseError);
    const int allowed = McpServer::maxNestingDepth - 1;  // the message object is one level
    // One object and maxNestingDepth - 1 arrays make exactly the limit, and the id must come back
    // at its full depth.
    EXPECT_EQ(server.handleRequestLine(nestedId(allowed)),
              pingAnswer(std::string(allowed, '[') + "1" + std::string(allowed, ']')));
    // Brackets inside strings do not count.
    const std::string quoted = R"({"id":")" + std::string(2000, '[') + R"(\"{","method":"ping"})";
    // The escaped quote in front of `{` must not be taken for the end of the string, or the brace
    // would count as an opening one.
    EXPECT_EQ(server.handleRequestLine(quoted), pingAnswer(R"(")" + std::string(2000, '[') + R"(\"{")"));
}

TEST_F(McpFraming, ToolsListMatchesTheGoldenFile) {
    const std::string golden = test::readTextFile(STACKYARD_TEST_DATA "/cli/mcp-tools-list.json");
    ASSERT_FALSE(golden.empty());
    // The cursor must have no effect: the answer is still the full list.
    const auto answer = server.handleRequestLine(R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})");
    ASSERT_TRUE(answer);
    const Json parsed = parseJson(*answer);
    // The golden file holds the result alone, indented and ending with a line feed, so the parsed
    // result is written out again in that style before the comparison.
    EXPECT_EQ(CommandLineInterface::encodeJSONOutput(parsed["result"]) + "\n", golden);
    // The line itself: compact, sorted at every level, "/" not escaped.
    Json expected = Json::object();
    expected["id"] = 1;
    expected["jsonrpc"] = "2.0";
    expected["result"] = parseJson(golden);
    EXPECT_EQ(*answer, writeJson(expected, JsonStyle::line()));
    EXPECT_EQ(answer->find("\\/"), std::string::npos);
    EXPECT_EQ(answer->find('\n'), std::string::npos);

    // Sorting applies to the members of objects. The tools are an array, and their order is pinned
    // here.
    std::vector<std::string> names;
    for (const auto& tool : parsed["result"]["tools"]) names.push_back(tool["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{
                         "list_roots", "list_projects", "search_projects", "preview_create_project", "create_project",
                         "open_project", "reveal_project", "rename_project", "init_git", "set_project_icon", "add_root",
                         "update_root", "add_folder", "list_templates", "list_apps", "list_icons", "get_status"}));
}

TEST(McpAnswers, AnAnswerThatCannotBeWrittenIsTheInternalError) {
    Json answer = Json::object();
    answer["id"] = 1;
    // NaN has no form in JSON, so this answer can't be encoded. What comes out is a fixed line
    // with a null id, its members not sorted; the request's id 1 is not kept.
    answer["result"] = std::nan("");
    EXPECT_EQ(McpServer::encodeResponseLine(answer),
              R"({"jsonrpc":"2.0","id":null,"error":{"code":-32603,"message":"Internal error"}})");
    answer["result"] = "a/b";
    EXPECT_EQ(McpServer::encodeResponseLine(answer), R"({"id":1,"result":"a/b"})");
}

TEST(McpAnswers, ToolOutcomesBecomeToolResults) {
    // Shared checks for a failed result: isError is set and both copies of the report agree. The
    // text copy is indented, so it is parsed and written compactly before the comparison. The
    // error object is returned for the caller to check further.
    auto failureOf = [](const Json& result) {
        EXPECT_EQ(result["isError"], true);
        EXPECT_EQ(compact(parseJson(result["content"][0]["text"].get<std::string>())),
                  compact(result["structuredContent"]));
        return result["structuredContent"]["error"];
    };

    Json report = Json::object();
    report["path"] = "~/Code/a";
    report["count"] = 2;
    const Json success = McpServer::runTool([&] { return report; });
    EXPECT_EQ(success["isError"], false);
    EXPECT_EQ(compact(success["content"]),
              R"([{"text":"{\n  \"count\" : 2,\n  \"path\" : \"~/Code/a\"\n}","type":"text"}])");
    EXPECT_EQ(compact(success["structuredContent"]), compact(report));

    const Json failure = McpServer::runTool([]() -> Json {
        throw Automation::Failure("not_found", "No project \"x\".", std::vector<std::string>{"x1", "x2"});
    });
    EXPECT_EQ(compact(failureOf(failure)),
              R"({"choices":["x1","x2"],"code":"not_found","message":"No project \"x\"."})");
    // The text must be the exact output of encodeFailureJSON(), choices included, and not merely
    // equal after parsing.
    EXPECT_EQ(failure["content"][0]["text"],
              CommandLineInterface::encodeFailureJSON(
                  Automation::Failure("not_found", "No project \"x\".", std::vector<std::string>{"x1", "x2"})));

    EXPECT_EQ(compact(failureOf(McpServer::runTool([]() -> Json { throw std::runtime_error("disk on fire"); }))),
              R"({"code":"failed","message":"disk on fire"})");
    // A thrown int carries no message, so just the code is checked. It must still become a tool
    // result and not leave runTool() as an exception.
    EXPECT_EQ(failureOf(McpServer::runTool([]() -> Json { throw 7; }))["code"], "failed");

    // A report that cannot be encoded is a failure, never an empty success.
    const Json unencodable = McpServer::runTool([] {
        Json value = Json::object();
        // Infinity has no JSON form either. The tool itself succeeds and the failure comes from
        // encoding its report, so the outcome must change to isError true.
        value["ratio"] = std::numeric_limits<double>::infinity();
        return value;
    });
    EXPECT_EQ(failureOf(unencodable)["code"], "failed");

    // Invalid UTF-8 in a report comes out replaced, the same in both copies.
    const Json replaced = McpServer::runTool([] { return Json{{"name", std::string("caf\xE9")}}; });
    // The byte E9 is é in Latin-1, but alone it is not valid UTF-8, so U+FFFD takes its place.
    EXPECT_EQ(replaced["structuredContent"]["name"], "caf\uFFFD");
    EXPECT_EQ(replaced["content"][0]["text"], "{\n  \"name\" : \"caf\uFFFD\"\n}");
}

// ---- The line loop over file descriptors

class McpLoop : public McpFraming {
protected:
    test::TempDir files;

    // Serves `input` from a file and returns the exit code and everything written.
    std::pair<int, std::string> serveFile(const std::string& input) {
        // Both files are reused by each call: the input is written anew and O_TRUNC empties the
        // output, so a test may call this more than once.
        const std::string in = files.writeFile("in", input);
        const std::string out = files / "out";
        const int inFd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // serve() gets descriptors that stay open until it returns; they are closed here, and the
        // output is read back after that.
        const int code = server.serve(inFd, outFd);
        ::close(inFd);
        ::close(outFd);
        return {code, test::readTextFile(out)};
    }
};

TEST_F(McpLoop, AnswersEachLineInOrderUntilTheInputEnds) {
    // Six lines go in and four answers come out. The blank line and the notification get none,
    // `[]` gets a parse error but does not stop the loop, and a carriage return before the line
    // feed is ignored.
    const auto [code, out] = serveFile(
        "{\"id\":1,\"method\":\"ping\"}\n\n{\"method\":\"ping\"}\r\n[]\n{\"id\":2,\"method\":\"ping\"}\r\n"
        "{\"id\":3,\"method\":\"ping\"}");  // the last line has no line feed
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, pingAnswer("1") + "\n" + kParseError + "\n" + pingAnswer("2") + "\n" + pingAnswer("3") + "\n");
    EXPECT_EQ(serveFile(""), std::make_pair(0, std::string()));
}

TEST_F(McpLoop, ALineOverTheLimitIsAParseErrorAndTheNextLineIsServed) {
    const std::string ping = R"({"id":1,"method":"ping"})";
    // Exactly at the limit (padded with blanks): served.
    const std::string atLimit = ping + std::string(McpServer::maxLineBytes - ping.size(), ' ');
    // One byte over: refused, and the rest of that line is skipped.
    const std::string overLimit =
        R"({"id":9,"method":"ping"})" + std::string(McpServer::maxLineBytes - ping.size() + 1, ' ');
    // The line feed is not part of the limit: the first line has maxLineBytes bytes before it.
    // Without its extra blanks `overLimit` would be a valid ping, so an answer with id 9 would
    // show that the limit was missed. The last line is too long and has no line feed, and it still
    // gets one parse error when the input ends.
    const auto [code, out] = serveFile(atLimit + "\n" + overLimit + "\n" + R"({"id":2,"method":"ping"})" + "\n" +
                                       std::string(McpServer::maxLineBytes + 1, 'x'));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, pingAnswer("1") + "\n" + kParseError + "\n" + pingAnswer("2") + "\n" + kParseError + "\n");
}

TEST_F(McpLoop, AReaderThatWentAwayEndsTheLoopQuietly) {
    // serve() runs in the test process here, and SIGPIPE would kill it on a write to the closed
    // pipe. With the signal ignored, the write fails with EPIPE instead. The setting lasts for the
    // rest of the process.
    std::signal(SIGPIPE, SIG_IGN);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    ::close(pipeFds[0]);
    const std::string in = files.writeFile("in", R"({"id":1,"method":"ping"})"
                                                 "\n"
                                                 R"({"id":2,"method":"ping"})"
                                                 "\n");
    const int inFd = ::open(in.c_str(), O_RDONLY | O_CLOEXEC);
    // A lost reader counts as a normal end, so the code is 0 although neither answer could be
    // delivered.
    EXPECT_EQ(server.serve(inFd, pipeFds[1]), 0);
    ::close(inFd);
    ::close(pipeFds[1]);
}

// ---- The real program

TEST(McpProcess, ServesStandardInputAndEndsWithZero) {
    test::TempDir home;
    // The input is a ping, a line of blanks, an array and a tool call, in that order. Three
    // answers must come back, and the missing configuration must appear as a tool result, not as
    // an exit code or text on stderr.
    const auto r = test::runProcess({STACKYARD_BINARY, "mcp"},
                                    {{"HOME", home.path()},
                                     {"XDG_DATA_HOME", home / ".local/share"},
                                     {"XDG_CONFIG_HOME", home / ".config"},
                                     {"DISPLAY", std::nullopt},
                                     {"WAYLAND_DISPLAY", std::nullopt}},
                                    "{\"id\":1,\"method\":\"ping\"}\n  \n[1]\n"
                                    "{\"id\":\"s\",\"method\":\"tools/call\",\"params\":{\"name\":\"list_roots\"}}\n");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    // The way out names the add_root tool, where the terminal's message names `stackyard roots
    // add`: the reader here is an MCP client.
    const std::string notSetUp = CommandLineInterface::encodeFailureJSON(Automation::Failure(
        "not_set_up",
        "No Stackyard configuration at ~/.local/share/Stackyard/config.json. Add a location with the add_root "
        "tool, or open Stackyard once and choose where your work lives."));
    // Assigning the text to a Json makes it a JSON string, so writeJson() adds the quotes and the
    // escapes. The same text, parsed, gives the object for structuredContent.
    Json text = notSetUp;
    EXPECT_EQ(r.out, pingAnswer("1") + "\n" + kParseError + "\n" +
                         R"({"id":"s","jsonrpc":"2.0","result":{"content":[{"text":)" +
                         writeJson(text, JsonStyle::line()) +
                         R"(,"type":"text"}],"isError":true,"structuredContent":)" +
                         writeJson(parseJson(notSetUp), JsonStyle::line()) + "}}\n");
}

}  // namespace

// A line of millions of values the server never reads costs about the line itself: it is
// parsed once, and neither "params" nor "arguments" nor anything else the server does not
// look at is built or copied. An id made of such values is echoed from its text.
TEST(McpProcess, AHugeLineCostsLittleMoreThanItself) {
    test::TempDir home;
    // Builds an array of empty objects of nearly `bytes` bytes. Each step adds three bytes, and
    // the loop stops in time for the closing bracket, so the result is one to three bytes short:
    // 10 gives [{},{}], which is 7 bytes long, and 11 gives 10 bytes.
    const auto emptyObjects = [](std::size_t bytes) {
        std::string out = "[{}";
        while (out.size() + 4 < bytes) out += ",{}";
        return out + "]";
    };
    // The line is cut into head, filler and tail so that the filler can take what is left of the
    // limit. The large arrays sit beside the tool's name and inside `arguments`; the tail closes
    // both objects and adds one more unused member.
    const std::string head = R"({"id":1,"method":"tools/call","params":{"name":"list_roots","other":)" +
                             emptyObjects(1 << 20) + R"(,"arguments":{"x":)";
    const std::string tail = R"(}},"junk":{"a":[{}]}})";
    const std::string line = head + emptyObjects(McpServer::maxLineBytes - head.size() - tail.size()) + tail;
    ASSERT_LE(line.size(), McpServer::maxLineBytes);
    // The filler is at most three bytes short, so the line ends close to the limit. A much shorter
    // one would weaken the memory check below.
    ASSERT_GT(line.size(), McpServer::maxLineBytes - 8);
    const std::string idLine = R"({"method":"ping","id":)" + emptyObjects(4 << 20) + "}";
    const std::string in = home.writeFile("in", line + "\n" + idLine + "\n");
    const std::string out = home / "out";

    // The process is started by hand because wait4() reports the resource usage of this one child.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const int inFd = ::open(in.c_str(), O_RDONLY);
        const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // 126 marks a failed redirection and 127 a failed exec; the parent requires 0, so either
        // one fails the test.
        if (inFd < 0 || outFd < 0 || ::dup2(inFd, 0) < 0 || ::dup2(outFd, 1) < 0) ::_exit(126);
        ::setenv("HOME", home.path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        ::execl(STACKYARD_BINARY, STACKYARD_BINARY, "mcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(pid, &status, 0, &usage), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    const std::string answers = test::readTextFile(out);
    const std::size_t firstEnd = answers.find('\n');
    ASSERT_NE(firstEnd, std::string::npos);
    // 34 is the length of the expected prefix. It requires a result and not a JSON-RPC error; the
    // content is the not_set_up failure, as this home has no configuration.
    EXPECT_EQ(answers.substr(0, 34), R"({"id":1,"jsonrpc":"2.0","result":{)");
    EXPECT_NE(answers.substr(0, firstEnd).find("not_set_up"), std::string::npos);
    EXPECT_EQ(answers.substr(firstEnd + 1), pingAnswer(emptyObjects(4 << 20)) + "\n");
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer's own bookkeeping would be measured too
    // Linux gives ru_maxrss in KiB, hence the factor 1024. The bound applies to the peak of the
    // whole process, program included: less than four times the longest line allowed.
    EXPECT_LT(static_cast<std::size_t>(usage.ru_maxrss) * 1024, 4 * McpServer::maxLineBytes)
        << "peak resident size " << usage.ru_maxrss << " KiB";
#endif
}
