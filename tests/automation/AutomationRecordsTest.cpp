/*
 * Pins the exact JSON that automation records are written as and read from. A test builds a record
 * with designated initializers and hands it to expectGolden with a literal, which checks the
 * writing and then the reading against that same literal, so neither direction can drift alone.
 * The shared fixtures come in pairs, a record and its JSON, and some are embedded in the goldens
 * of larger records. Other tests cover what a golden can't show: refused input, null members,
 * generated ids and times, and the text of enum values. Changing a member's name, order or default
 * therefore means changing the literals here too.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "AutomationPrinters.hpp"
#include "automation/AutomationRecords.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace std::chrono_literals;

namespace {

// Written in upper case like the ids that new requests generate. A fixed id is needed because a
// default one differs from request to request and could not appear in a literal.
constexpr const char* goldenRequestID = "0F8FAD5B-D9CB-469F-A165-70867728950E";
// The result is dereferenced unchecked, so pass only text that parseIsoDate accepts.
Timestamp isoTime(const char* iso) { return *parseIsoDate(iso); }
// A whole second, so it survives being written as text. requestHead spells out the same instant,
// and the two must change together.
const Timestamp sent = isoTime("2026-07-10T14:24:57Z");

// The record encodes to exactly `expected`, and `expected` reads back as the record.
template <typename Record>
void expectGolden(const Record& record, const std::string& expected) {
    // The comparison is on the whole text, so member order, spacing and the absence of unset
    // members all count.
    EXPECT_EQ(writeJson(record.toJson(), JsonStyle::mailbox()), expected);
    // Reads from the literal rather than from the text just written, so a member that is written
    // under one name and read under another is caught.
    EXPECT_TRUE(Record::fromJson(parseJson(expected)) == record) << expected;
}

// Returns an object that is still open: the caller appends the remaining members, starting with a
// comma, and the closing brace. For example, requestHead("open") followed by `,"path":"/p"}` gives
// a complete request.
std::string requestHead(const char* kind) {
    return std::string(R"({"id":")") + goldenRequestID + R"(","kind":")" + kind +
           R"(","sentAt":"2026-07-10T14:24:57Z")";
}

// `modified` is carried as text and keeps its +02:00 offset in the JSON, whereas a request's
// sentAt is parsed and written back in UTC.
Project datedProject() {
    return Project{.name = "app",
                   .folderName = "2026-07-10 app",
                   .path = "~/Code/2026-07-10 app",
                   .absolutePath = "/home/ada/Code/2026-07-10 app",
                   .root = "code",
                   .date = "2026-07-10",
                   .modified = "2026-07-10T16:24:57+02:00"};
}
// Has to follow datedProject() member for member. The listing golden further down repeats this
// text with a `match` added, so a change here is needed there as well.
constexpr const char* datedProjectJson =
    R"({"name":"app","folderName":"2026-07-10 app","path":"~/Code/2026-07-10 app","absolutePath":"/home/ada/Code/2026-07-10 app","root":"code","date":"2026-07-10","modified":"2026-07-10T16:24:57+02:00"})";

// projectCount is left unset, which is different from a count of zero: the member is missing from
// the JSON instead of being 0.
Root unreadableRoot() {
    return Root{.id = "code",
                .name = "Code",
                .path = "~/Code",
                .absolutePath = "/home/ada/Code",
                .icon = "folder",
                .color = "blue",
                .accessible = false,
                .newProject = {.git = true, .example = "my-project"}};
}
// `gitignore` appears as false although unreadableRoot() doesn't set it, while the unset template
// is left out. The text must stay one complete object, because the answer test splices it in as
// the value of "root".
constexpr const char* unreadableRootJson =
    R"({"id":"code","name":"Code","path":"~/Code","absolutePath":"/home/ada/Code","icon":"folder","color":"blue","accessible":false,"newProject":{"git":true,"gitignore":false,"example":"my-project"}})";

}  // namespace

// Unset fields must vanish from the text altogether, not turn into null.
TEST(AutomationRequestTest, RequestsWriteOnlyTheFieldsTheyCarry) {
    expectGolden(
        ActionRequest{
            .id = goldenRequestID, .kind = ActionRequest::Kind::open, .sentAt = sent, .path = "/home/ada/Code/app"},
        requestHead("open") + R"(,"path":"/home/ada/Code/app"})");
    // The extra members follow `path` in a fixed order, app and then key.
    expectGolden(ActionRequest{.id = goldenRequestID,
                               .kind = ActionRequest::Kind::open,
                               .sentAt = sent,
                               .path = "/p",
                               .app = "VS Code",
                               .key = "cmd+return"},
                 requestHead("open") + R"(,"path":"/p","app":"VS Code","key":"cmd+return"})");
    expectGolden(
        ActionRequest{
            .id = goldenRequestID, .kind = ActionRequest::Kind::icon, .sentAt = sent, .path = "/p", .clear = true},
        requestHead("icon") + R"(,"path":"/p","clear":true})");
    // `clear` has three states. Set to false it is written as false, and unset, as in the requests
    // to open, it leaves no member.
    expectGolden(ActionRequest{.id = goldenRequestID,
                               .kind = ActionRequest::Kind::icon,
                               .sentAt = sent,
                               .path = "/p",
                               .color = "teal",
                               .clear = false},
                 requestHead("icon") + R"(,"path":"/p","color":"teal","clear":false})");
    // templateID goes by the name "template" in the JSON. The unset gitignore is omitted here,
    // unlike in a Scaffold or a root's newProject, where both flags are written even when false.
    expectGolden(
        ActionRequest{.id = goldenRequestID,
                      .kind = ActionRequest::Kind::addRoot,
                      .sentAt = sent,
                      .path = "/home/ada/Notes",
                      .root = RootFields{.name = "Notes", .git = true, .templateID = "none"}},
        requestHead("add_root") + R"(,"path":"/home/ada/Notes","root":{"name":"Notes","git":true,"template":"none"}})");
    // Root fields that are present but empty are written as {}, so they stay distinct on reading
    // from a request that has no root fields.
    expectGolden(ActionRequest{.id = goldenRequestID,
                               .kind = ActionRequest::Kind::editRoot,
                               .sentAt = sent,
                               .target = "code",
                               .root = RootFields{}},
                 requestHead("edit_root") + R"(,"target":"code","root":{}})");
}

TEST(AutomationRequestTest, SentAtIsWrittenInWholeSeconds) {
    // 999 ms separates cutting from rounding: 14:24:57.999 must become 14:24:57, while rounding
    // would give 14:24:58.
    const ActionRequest request{.kind = ActionRequest::Kind::reveal, .sentAt = sent + 999ms, .path = "/p"};
    const auto read = decodeMailboxRequest(encodeMailboxFile(request));
    EXPECT_EQ(read.sentAt, sent);
    // Copied from the request because its id was generated; a second request built from scratch
    // would get another id and never compare equal.
    auto expected = request;
    expected.sentAt = sent;
    EXPECT_EQ(read, expected);
}

TEST(AutomationRequestTest, NewRequestsGetAFreshUpperCaseUuidAndTheCurrentTime) {
    const auto before = std::chrono::system_clock::now();
    // Neither id nor sentAt is given, so both requests show what the defaults produce.
    const ActionRequest a{.kind = ActionRequest::Kind::reveal}, b{.kind = ActionRequest::Kind::reveal};
    EXPECT_NE(a.id, b.id);
    EXPECT_TRUE(isUuid(a.id));
    // isUuid has already checked the form, so the lower-case hex digits are what remains to be
    // ruled out.
    EXPECT_EQ(a.id.find_first_of("abcdef"), std::string::npos);
    // The default time has to keep its fraction of a second in memory. Cut to 14:24:57.000, it
    // would fall before a `before` of 14:24:57.250 and fail here; the cutting belongs to encoding.
    EXPECT_GE(a.sentAt, before);
    EXPECT_LE(a.sentAt, std::chrono::system_clock::now());
}

TEST(AutomationRequestTest, KindsMatchTheirRawTextExactly) {
    const std::pair<ActionRequest::Kind, const char*> kinds[] = {
        {ActionRequest::Kind::open, "open"},
        {ActionRequest::Kind::reveal, "reveal"},
        {ActionRequest::Kind::rename, "rename"},
        {ActionRequest::Kind::icon, "icon"},
        {ActionRequest::Kind::addRoot, "add_root"},
        {ActionRequest::Kind::editRoot, "edit_root"},
        {ActionRequest::Kind::removeRoot, "remove_root"},
        {ActionRequest::Kind::addFolder, "add_folder"},
        {ActionRequest::Kind::removeFolder, "remove_folder"},
    };
    // Checks both directions from one table, so a kind that is written with one text and read with
    // another fails. A new kind needs its row here to be covered.
    for (const auto& [kind, text] : kinds) {
        EXPECT_EQ(rawText(kind), text);
        EXPECT_EQ(requestKindFromRawText(text), kind);
    }
    // Reading neither folds case, trims spaces nor treats a dash as an underscore, and the
    // enumerator's own spelling, addRoot, isn't accepted either.
    for (const char* other : {"Open", "add-root", "addRoot", "ADD_ROOT", " open", ""})
        EXPECT_EQ(requestKindFromRawText(other), std::nullopt) << other;
}

TEST(AutomationRequestTest, ReadingIsStrictAboutRequiredMembersAndDates) {
    // A valid id goes in front of each list of members below, so a refusal comes from those
    // members and not from a missing id.
    const std::string id = std::string(R"("id":")") + goldenRequestID + "\"";
    const char* unreadable[] = {
        R"("kind":"Open","sentAt":"2026-07-10T14:24:57Z")",
        R"("kind":"add-root","sentAt":"2026-07-10T14:24:57Z")",
        R"("kind":"open")",  // no sentAt
        R"("kind":"open","sentAt":null)",
        R"("kind":"open","sentAt":"2026-07-10T14:24:57.250Z")",  // fraction of a second
        R"("kind":"open","sentAt":"2026-07-10T14:24:57")",       // no zone
        R"("kind":"open","sentAt":"2026-07-10 14:24:57Z")",
        R"("kind":"open","sentAt":1783693497)",
        R"("kind":"open","sentAt":"9999-12-31T23:59:59Z")",  // beyond what the clock holds
        R"("kind":"open","sentAt":"2026-07-10T14:24:57Z","clear":"yes")",
        R"("kind":"open","sentAt":"2026-07-10T14:24:57Z","root":"code")",
        R"("kind":"open","sentAt":"2026-07-10T14:24:57Z","root":{"git":1})",
    };
    // Each kind of mistake has to surface as JsonError, including a wrong type in an optional
    // member such as `clear` or in a nested one such as `git`. A reader that ignored bad optional
    // values would fail here.
    for (const char* members : unreadable)
        EXPECT_THROW(decodeMailboxRequest("{" + id + "," + members + "}"), JsonError) << members;
    // The counterpart of the loop: kind and sentAt are fine and only the id is missing. Reading
    // must not fill in a generated id as a newly built request does.
    EXPECT_THROW(decodeMailboxRequest(R"({"kind":"open","sentAt":"2026-07-10T14:24:57Z"})"), JsonError);
    EXPECT_THROW(decodeMailboxRequest("[]"), JsonError);
}

TEST(AutomationRequestTest, ReadingIgnoresOtherMembersAndTakesNullAsNoValue) {
    // Besides the unknown member and the null, this varies the whitespace, the order of members
    // and the time zone. 16:24:57+02:00 is two hours ahead of UTC and so equals `sent`, 14:24:57Z.
    const auto request = decodeMailboxRequest(
        std::string(" {\n \"newName\" : null, \"extra\":[1,{}], \"sentAt\":\"2026-07-10T16:24:57+02:00\",") +
        R"("kind":"rename","id":")" + goldenRequestID + R"(","path":"/p"})");
    EXPECT_EQ(request, (ActionRequest{
                           .id = goldenRequestID, .kind = ActionRequest::Kind::rename, .sentAt = sent, .path = "/p"}));
}

TEST(AutomationReportTest, ProjectsLeaveOutWhatTheyDoNotHave) {
    expectGolden(datedProject(), datedProjectJson);
    // The smallest project: four text members are written, and nothing else appears while the rest
    // is unset.
    expectGolden(Project{.name = "b", .folderName = "b", .path = "~/b", .absolutePath = "/home/ada/b"},
                 R"({"name":"b","folderName":"b","path":"~/b","absolutePath":"/home/ada/b"})");
    expectGolden(Project{.name = "b", .folderName = "b", .path = "~/b", .absolutePath = "/home/ada/b", .color = "teal"},
                 R"({"name":"b","folderName":"b","path":"~/b","absolutePath":"/home/ada/b","color":"teal"})");
    expectGolden(
        Project{.name = "b",
                .folderName = "b",
                .path = "~/b",
                .absolutePath = "/home/ada/b",
                .icon = "star",
                .color = "plum",
                .favorite = true,
                .match = "word_prefix"},
        R"({"name":"b","folderName":"b","path":"~/b","absolutePath":"/home/ada/b","icon":"star","color":"plum","favorite":true,"match":"word_prefix"})");
    // Not a golden, because writing the project again would leave `favorite` out instead of
    // repeating the null.
    EXPECT_EQ(Project::fromJson(
                  parseJson(R"({"name":"b","folderName":"b","path":"~/b","absolutePath":"/b","favorite":null})"))
                  .favorite,
              std::nullopt);
    // absolutePath is missing, and it is required: a project without it is refused rather than
    // given an empty path.
    EXPECT_THROW(Project::fromJson(parseJson(R"({"name":"b","folderName":"b","path":"~/b"})")), JsonError);
}

TEST(AutomationReportTest, LocationsAndFolders) {
    expectGolden(unreadableRoot(), unreadableRootJson);
    // A count of 0 is written, which tells an empty location from one whose count is unset. In
    // newProject the roles are swapped compared with unreadableRoot(): git is the unset flag
    // written as false, and the template is present.
    expectGolden(
        Root{.id = "notes",
             .name = "Notes",
             .path = "~/Notes",
             .absolutePath = "/home/ada/Notes",
             .icon = "book",
             .color = "amber",
             .accessible = true,
             .projectCount = 0,
             .newProject = {.gitignore = true, .templateID = "web", .example = "2026-07-10 my-project"}},
        R"({"id":"notes","name":"Notes","path":"~/Notes","absolutePath":"/home/ada/Notes","icon":"book","color":"amber","accessible":true,"projectCount":0,"newProject":{"git":false,"gitignore":true,"template":"web","example":"2026-07-10 my-project"}})");
    // Lists are written even when empty, hence "roots":[] though the report was given folders
    // alone.
    expectGolden(
        RootsReport{.folders = {Folder{.id = "f1",
                                       .name = "Scratch",
                                       .path = "~/Scratch",
                                       .absolutePath = "/home/ada/Scratch",
                                       .accessible = true}}},
        R"({"roots":[],"folders":[{"id":"f1","name":"Scratch","path":"~/Scratch","absolutePath":"/home/ada/Scratch","accessible":true}]})");
    // Everything but newProject is there, so the refusal shows that this nested object is
    // required.
    EXPECT_THROW(
        Root::fromJson(parseJson(
            R"({"id":"c","name":"C","path":"~","absolutePath":"/","icon":"i","color":"c","accessible":true})")),
        JsonError);
    // The number 0 is not taken for false; `accessible` has to be a JSON boolean.
    EXPECT_THROW(
        Root::fromJson(parseJson(
            R"({"id":"c","name":"C","path":"~","absolutePath":"/","icon":"i","color":"c","accessible":0,"newProject":{"git":true,"gitignore":false,"example":"e"}})")),
        JsonError);
}

TEST(AutomationReportTest, ProjectListingsAndSearches) {
    auto found = datedProject();
    found.match = "prefix";
    // total is a field of its own and isn't derived from the list: 3 stands beside a single
    // project. exactMatch is written as false because it was set, and it disappears in the next
    // golden, where it is unset.
    expectGolden(
        ProjectsReport{.query = "ap",
                       .total = 3,
                       .truncated = true,
                       .exactMatch = false,
                       .projects = {found},
                       .warnings = std::vector<std::string>{"Skipped Notes: its folder can't be read."}},
        R"({"query":"ap","total":3,"truncated":true,"exactMatch":false,"projects":[{"name":"app","folderName":"2026-07-10 app","path":"~/Code/2026-07-10 app","absolutePath":"/home/ada/Code/2026-07-10 app","root":"code","date":"2026-07-10","modified":"2026-07-10T16:24:57+02:00","match":"prefix"}],"warnings":["Skipped Notes: its folder can't be read."]})");
    // Shows which members are always there: total, truncated and projects appear with their
    // defaults, while query, exactMatch and warnings are left out.
    expectGolden(ProjectsReport{.root = "code"}, R"({"root":"code","total":0,"truncated":false,"projects":[]})");
}

TEST(AutomationReportTest, CreateReports) {
    // Here `similar` and `warnings` are written as [] when empty, unlike the optional warnings of
    // a ProjectsReport. `opened` is unset and left out.
    expectGolden(
        CreateReport{.status = CreateReport::Status::wouldCreate,
                     .dryRun = true,
                     .root = "code",
                     .name = "My App",
                     .folderName = "my-app",
                     .path = "~/Code/my-app",
                     .absolutePath = "/home/ada/Code/my-app",
                     .scaffold = Scaffold{.git = true, .gitignore = true},
                     .message = "Would create ~/Code/my-app."},
        R"({"status":"would_create","dryRun":true,"root":"code","name":"My App","folderName":"my-app","path":"~/Code/my-app","absolutePath":"/home/ada/Code/my-app","scaffold":{"git":true,"gitignore":true},"similar":[],"warnings":[],"message":"Would create ~/Code/my-app."})");
    // The opposite case: dryRun falls back to false and is still written, the unset scaffold is
    // omitted, and `opened` holds a whole ActionReport as a nested object.
    expectGolden(
        CreateReport{
            .status = CreateReport::Status::exists,
            .root = "code",
            .name = "app",
            .folderName = "app",
            .path = "~/Code/app",
            .absolutePath = "/home/ada/Code/app",
            .similar = {Project{
                .name = "apps", .folderName = "apps", .path = "~/Code/apps", .absolutePath = "/home/ada/Code/apps"}},
            .warnings = {"Template web is missing."},
            .message = "Opened ~/Code/app.",
            .opened = ActionReport{.action = "open", .status = "opened", .message = "Opened app.", .app = "vscode"}},
        R"({"status":"exists","dryRun":false,"root":"code","name":"app","folderName":"app","path":"~/Code/app","absolutePath":"/home/ada/Code/app","similar":[{"name":"apps","folderName":"apps","path":"~/Code/apps","absolutePath":"/home/ada/Code/apps"}],"warnings":["Template web is missing."],"message":"Opened ~/Code/app.","opened":{"action":"open","status":"opened","message":"Opened app.","app":"vscode"}})");
    expectGolden(Scaffold{.templateID = "web"}, R"({"template":"web","git":false,"gitignore":false})");

    for (const auto& [status, text] :
         {std::pair{CreateReport::Status::created, "created"}, std::pair{CreateReport::Status::exists, "exists"},
          std::pair{CreateReport::Status::wouldCreate, "would_create"}}) {
        EXPECT_EQ(rawText(status), text);
        EXPECT_EQ(createStatusFromRawText(text), status);
    }
    // The text is would_create; the enumerator's name isn't understood.
    EXPECT_EQ(createStatusFromRawText("wouldCreate"), std::nullopt);
    // The capital C in the status is the sole mistake, so an unknown status makes the whole report
    // unreadable instead of falling back to a default.
    EXPECT_THROW(
        CreateReport::fromJson(parseJson(
            R"({"status":"Created","dryRun":false,"root":"c","name":"a","folderName":"a","path":"~/a","absolutePath":"/a","similar":[],"warnings":[],"message":"m"})")),
        JsonError);
}

TEST(AutomationReportTest, CatalogueReports) {
    // The second template sets nothing but its id, which shows that itemCount and usedBy are
    // written as 0 and [] rather than omitted.
    expectGolden(
        TemplatesReport{
            .directory = "~/.local/share/Stackyard/Templates",
            .templates = {Template{.id = "web", .itemCount = 2, .usedBy = {"code"}}, Template{.id = "empty"}}},
        R"({"directory":"~/.local/share/Stackyard/Templates","templates":[{"id":"web","itemCount":2,"usedBy":["code"]},{"id":"empty","itemCount":0,"usedBy":[]}]})");
    // The keymap is written sorted by key, not in the order given: "return" comes first in the
    // initializer, but "opt+return" leads in the JSON because o sorts before r.
    expectGolden(
        AppsReport{.apps = {App{.id = "finder", .title = "Finder", .launch = "reveal", .keys = {"opt+return"}}},
                   .keymap = {{"return", "vscode"}, {"opt+return", "finder"}}},
        R"({"apps":[{"id":"finder","title":"Finder","aliases":[],"launch":"reveal","keys":["opt+return"]}],"keymap":{"opt+return":"finder","return":"vscode"}})");
    // An empty keymap is written as an object, but a missing one is refused.
    EXPECT_THROW(AppsReport::fromJson(parseJson(R"({"apps":[]})")), JsonError);
    // Unlike the keymap, these lists keep the order they were given: star stays before bolt, and
    // teal before orange.
    expectGolden(IconsReport{.total = 2, .icons = {"star", "bolt"}, .colors = {"teal", "orange"}},
                 R"({"total":2,"icons":["star","bolt"],"colors":["teal","orange"]})");
    expectGolden(IconsReport{.query = "zz"}, R"({"query":"zz","total":0,"icons":[],"colors":[]})");
    // sandboxed, appRunning and folders aren't set here, yet they are written with their defaults,
    // so a reader finds a value for each of them.
    expectGolden(
        StatusReport{.version = "1.0.0",
                     .executable = "/usr/bin/stackyard",
                     .store = "~/.local/share/Stackyard",
                     .configFound = true,
                     .roots = 2,
                     .templates = 3,
                     .mcpCommand = "/usr/bin/stackyard mcp"},
        R"({"version":"1.0.0","executable":"/usr/bin/stackyard","store":"~/.local/share/Stackyard","configFound":true,"sandboxed":false,"appRunning":false,"roots":2,"folders":0,"templates":3,"mcpCommand":"/usr/bin/stackyard mcp"})");
}

TEST(AutomationReportTest, AnswersCarryReportsAndFailures) {
    // The location inside the report is encoded exactly as it is on its own, which is why its
    // shared JSON can be spliced in.
    expectGolden(ActionResponse{.id = goldenRequestID,
                                .report = ActionReport{.action = "add_root",
                                                       .status = "added",
                                                       .message = "Added Code.",
                                                       .root = unreadableRoot()}},
                 std::string(R"({"id":")") + goldenRequestID +
                     R"(","report":{"action":"add_root","status":"added","message":"Added Code.","root":)" +
                     unreadableRootJson + "}}");
    expectGolden(ActionResponse{.id = goldenRequestID,
                                .error = Failure("ambiguous_project", "Which project?",
                                                 std::vector<std::string>{"~/a", "~/b/a"})},
                 std::string(R"({"id":")") + goldenRequestID +
                     R"(","error":{"code":"ambiguous_project","message":"Which project?","choices":["~/a","~/b/a"]}})");
    // Both or neither is still a readable record; only the answer check refuses it.
    expectGolden(
        ActionResponse{.id = "x",
                       .report = ActionReport{.action = "open", .status = "opened", .message = "m"},
                       .error = Failure("e", "m")},
        R"({"id":"x","report":{"action":"open","status":"opened","message":"m"},"error":{"code":"e","message":"m"}})");
    expectGolden(ActionResponse{.id = "x"}, R"({"id":"x"})");
    // Null counts as unset for both members, giving the same record as an object that holds just
    // the id.
    EXPECT_EQ(decodeMailboxResponse(R"({"id":"x","report":null,"error":null})"), ActionResponse{.id = "x"});
    // An error that is present must be complete. Without its message the whole answer is refused,
    // not read as an answer without an error.
    EXPECT_THROW(decodeMailboxResponse(R"({"id":"x","error":{"code":"e"}})"), JsonError);
}

TEST(AutomationFailureTest, IsAnExceptionThatComparesAsARecord) {
    try {
        // Thrown as a Failure but caught as std::exception, so the test also proves the base
        // class: without it the exception would escape the handler and fail the test.
        throw Failure("no_project", "No project matches “x”.", std::vector<std::string>{"~/Code/y"});
    } catch (const std::exception& e) {
        // what() gives the message alone, without the code or the choices.
        EXPECT_STREQ(e.what(), "No project matches “x”.");
        const auto* failure = dynamic_cast<const Failure*>(&e);
        // Has to be an ASSERT, since the lines after it dereference the pointer.
        ASSERT_NE(failure, nullptr);
        EXPECT_EQ(*failure, Failure("no_project", "No project matches “x”.", std::vector<std::string>{"~/Code/y"}));
        // The choices take part in the comparison: a failure with one choice differs both from one
        // with no list and from one with an empty list.
        EXPECT_NE(*failure, Failure("no_project", "No project matches “x”."));
        EXPECT_NE(*failure, Failure("no_project", "No project matches “x”.", std::vector<std::string>{}));
    }
    // An empty list of choices is kept apart from no list.
    expectGolden(Failure("c", "m", std::vector<std::string>{}), R"({"code":"c","message":"m","choices":[]})");
}
