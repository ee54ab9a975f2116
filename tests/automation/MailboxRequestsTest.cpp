/*
 * Puts mailbox requests and answers through encoding, storage, reading and checking, and compares
 * refusals as whole Failure values. MailboxReadTest writes files into a temporary folder and hands
 * their paths to readMailboxRequest, which has to judge the file itself, its owner, its JSON, its
 * id and its name. The MailboxCheckTest cases check requests and answers built in memory, against
 * a fixed clock where age matters. The checks run in a set order, so some cases carry several
 * faults to show which one is reported.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

#include "AutomationPrinters.hpp"
#include "automation/MailboxRequests.hpp"
#include "support/TempDir.hpp"

using namespace stackyard;
using namespace stackyard::Automation;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

constexpr const char* requestID = "0F8FAD5B-D9CB-469F-A165-70867728950E";
constexpr const char* otherID = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";
const Timestamp now = *parseIsoDate("2026-07-10T14:24:57Z");

// Five of these share the code invalid_request, so it is the message that shows which check
// refused the file. Tests compare both.
const Failure notBoundedRegularFile("invalid_request", "The mailbox request must be a bounded regular JSON file.");
const Failure notValidEnvelope("invalid_request", "The mailbox request is not a valid bounded JSON envelope.");
const Failure notOwnedByUser("invalid_request", "The mailbox request must be owned by the user running Stackyard.");
const Failure notUuid("invalid_request", "The automation request must have a UUID identifier.");
const Failure notItsFilename("invalid_request", "The request identifier does not match its mailbox filename.");
const Failure expired("expired", "The request timestamp is outside the safe execution window; nothing changed.");
const Failure invalidKey("invalid_key", "The automation request has an invalid open key.");

struct MailboxReadTest : ::testing::Test {
    test::TempDir requests;

    // Names the file after the id, which readMailboxRequest requires; writeText is the way to give
    // a file a name or content that doesn't agree with its request.
    std::string write(const ActionRequest& request) const {
        return requests.writeFile(request.id + ".json", encodeMailboxFile(request));
    }
    std::string writeText(const std::string& name, const std::string& text) const {
        return requests.writeFile(name, text);
    }
    static ActionRequest reveal(const char* id = requestID) {
        return ActionRequest{
            .id = id, .kind = ActionRequest::Kind::reveal, .sentAt = now, .path = "/home/ada/Code/app"};
    }
    std::optional<Failure> readFailure(const std::string& path) const {
        return failureOf([&] { readMailboxRequest(path); });
    }
};

// Listing /proc/self/fd opens a descriptor of its own, which is counted too. Two calls include the
// same extra one, so their results can be compared with each other but are not exact totals.
std::size_t openDescriptorCount() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

}  // namespace

TEST_F(MailboxReadTest, RequestFilesRoundTrip) {
    // Requests after the first leave id unset and are still read back, so the default id has to be
    // a UUID too; write then uses it for the filename.
    const ActionRequest sent[] = {
        {.id = requestID,
         .kind = ActionRequest::Kind::open,
         .sentAt = now,
         .path = "/home/ada/Code/app",
         .app = "VS Code",
         .key = "cmd+return"},
        {.kind = ActionRequest::Kind::rename, .sentAt = now, .path = "/home/ada/Code/app", .newName = "Äpp “two”"},
        {.kind = ActionRequest::Kind::icon,
         .sentAt = now,
         .path = "/p",
         .icon = "star",
         .color = "teal",
         .clear = false},
        {.kind = ActionRequest::Kind::addRoot,
         .sentAt = now,
         .path = "/home/ada/Notes",
         .root = RootFields{.name = "Notes",
                            .id = "notes",
                            .icon = "book",
                            .color = "amber",
                            .git = false,
                            .gitignore = true,
                            .templateID = "none"}},
        {.kind = ActionRequest::Kind::editRoot,
         .sentAt = now,
         .target = "notes",
         .root = RootFields{.name = "Notes 2"}},
        {.kind = ActionRequest::Kind::removeRoot, .sentAt = now, .target = "notes"},
        {.kind = ActionRequest::Kind::addFolder, .sentAt = now, .path = "/home/ada/Scratch"},
        {.kind = ActionRequest::Kind::removeFolder, .sentAt = now, .target = "F1"},
    };
    for (const auto& request : sent) EXPECT_EQ(readMailboxRequest(write(request)), request);
}

TEST_F(MailboxReadTest, ReadsAFileOfExactlyTheLimit) {
    std::string text = encodeMailboxFile(reveal());
    // Spaces after the request leave the JSON valid, so size is the one thing under test. The
    // encoded request has to be shorter than the limit, because the unsigned subtraction would
    // wrap otherwise.
    text.append(maxRequestFileBytes - text.size(), ' ');
    ASSERT_EQ(text.size(), 65536u);
    EXPECT_EQ(readMailboxRequest(writeText(std::string(requestID) + ".json", text)), reveal());
}

TEST_F(MailboxReadTest, RefusesWhatIsNotABoundedRegularFile) {
    const std::string name = std::string(requestID) + ".json";
    const std::string valid = encodeMailboxFile(reveal());
    // The cases are functions and not ready paths because they all occupy the same name, so one
    // can be made only after the previous one is gone.
    const struct {
        const char* what;
        std::function<std::string()> make;  // returns the path to read
    } cases[] = {
        {"a link to a valid request",
         [&] {
             // The target is itself a valid file under the right name, so following the link would
             // succeed; the refusal must come from the link.
             const auto target = writeText("elsewhere/" + name, valid);
             fs::create_symlink(target, requests / name);
             return requests / name;
         }},
        {"a named pipe",
         [&] {
             // Opening a pipe for reading normally blocks until a writer appears, and none does
             // here. A reader that waited would hang this test instead of failing it.
             EXPECT_EQ(::mkfifo((requests / name).c_str(), 0600), 0);
             return requests / name;
         }},
        {"a folder", [&] { return requests.makeFolder(name); }},
        {"65537 bytes",
         [&] { return writeText(name, valid + std::string(maxRequestFileBytes + 1 - valid.size(), ' ')); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(requests / name);
        EXPECT_EQ(readFailure(c.make()), notBoundedRegularFile);
    }
}

TEST_F(MailboxReadTest, RefusesAFileOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
    const auto path = write(reveal());
    // Root can still open the file after this, so the refusal comes from comparing the owner and
    // not from a denied open.
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    EXPECT_EQ(readFailure(path), notOwnedByUser);
}

TEST_F(MailboxReadTest, RefusesContentThatIsNotARequest) {
    const std::string name = std::string(requestID) + ".json";
    const std::string head = std::string(R"({"id":")") + requestID + "\",";
    // Text after a complete request is refused, even behind a NUL byte, where code working on C
    // strings would stop and see just the valid part. The last case is a well-formed request for
    // another id, so it passes decoding and fails on the name.
    const struct {
        std::string text;
        Failure failure;
    } cases[] = {
        {"", notValidEnvelope},
        {"[]", notValidEnvelope},
        {"not json", notValidEnvelope},
        {encodeMailboxFile(reveal()) + "{}", notValidEnvelope},
        {encodeMailboxFile(reveal()) + std::string(1, '\0') + "garbage", notValidEnvelope},
        {head + R"("sentAt":"2026-07-10T14:24:57Z"})", notValidEnvelope},
        {head + R"("kind":"Open","sentAt":"2026-07-10T14:24:57Z"})", notValidEnvelope},
        {head + R"("kind":"open","sentAt":"2026-07-10T14:24:57.5Z"})", notValidEnvelope},
        {encodeMailboxFile(reveal(otherID)), notItsFilename},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFailure(writeText(name, c.text)), c.failure);
    }
    // A file named after its id, but the id is no UUID.
    EXPECT_EQ(readFailure(write(reveal("ZZZZZZZZ-ZZZZ-ZZZZ-ZZZZ-ZZZZZZZZZZZZ"))), notUuid);
}

TEST_F(MailboxReadTest, FileNameMustMatchTheIdCharacterForCharacter) {
    const auto lower = reveal("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(readMailboxRequest(write(lower)), lower);
    EXPECT_EQ(readFailure(writeText(std::string(requestID) + ".json", encodeMailboxFile(lower))), notItsFilename);
    EXPECT_EQ(readFailure(writeText(std::string(requestID) + ".JSON", encodeMailboxFile(reveal()))), notItsFilename);
}

TEST_F(MailboxReadTest, AMissingFileIsAPlatformError) {
    try {
        // A file that can't be opened is reported as std::system_error with the platform's code,
        // not as a Failure, so callers have to handle both kinds.
        readMailboxRequest(requests / (std::string(requestID) + ".json"));
        FAIL() << "read a missing file";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
}

TEST_F(MailboxReadTest, NoDescriptorOutlivesARead) {
    const std::string name = std::string(requestID) + ".json";
    const auto valid = write(reveal());
    const auto empty = writeText("empty/" + name, "");
    const auto mismatched = writeText("other/" + name, encodeMailboxFile(reveal(otherID)));
    // Taken after the files are written, so that only the reads can change the count. The three
    // reads end differently: success, undecodable content, and a name mismatch after decoding. If
    // each leaked one descriptor, three rounds would leave nine extra.
    const auto before = openDescriptorCount();
    for (int i = 0; i < 3; ++i) {
        readMailboxRequest(valid);
        EXPECT_EQ(readFailure(empty), notValidEnvelope);
        EXPECT_EQ(readFailure(mismatched), notItsFilename);
    }
    EXPECT_EQ(openDescriptorCount(), before);
}

TEST(MailboxCheckTest, AgeWindowIncludesBothEnds) {
    // A negative age means the request is dated after now. The window runs from 120 seconds in the
    // past to 5 seconds in the future, and one nanosecond beyond either end is enough to expire.
    const struct {
        Timestamp::duration sentBeforeNow;
        bool passes;
    } cases[] = {
        {0s, true}, {120s, true}, {120s + 1ns, false}, {121s, false}, {-5s, true}, {-5s - 1ns, false}, {-6s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::chrono::duration<double>(c.sentBeforeNow).count());
        const ActionRequest request{
            .id = requestID, .kind = ActionRequest::Kind::reveal, .sentAt = now - c.sentBeforeNow};
        EXPECT_EQ(failureOf([&] { validateRequest(request, std::nullopt, now); }),
                  c.passes ? std::nullopt : std::optional(expired));
    }
    // Dates so far apart that their difference does not fit the clock are simply expired.
    const ActionRequest ancient{
        .id = requestID,
        .kind = ActionRequest::Kind::reveal,
        .sentAt =
            decodeMailboxRequest(std::string(R"({"id":"x","kind":"reveal","sentAt":"1700-01-01T00:00:00Z"})")).sentAt};
    EXPECT_EQ(failureOf([&] { validateRequest(ancient, std::nullopt, now); }), expired);
}

TEST(MailboxCheckTest, ChecksRunInOrderAndTheFirstFailureWins) {
    // An hour old and with a bad key, so it has two faults before a wrong filename adds a third.
    // The cases give the order: UUID, filename, age, key.
    const ActionRequest stale{.id = requestID, .kind = ActionRequest::Kind::open, .sentAt = now - 1h, .key = "bad"};
    EXPECT_EQ(
        failureOf([&] { validateRequest(ActionRequest{.id = "not-a-uuid", .sentAt = now - 1h}, std::nullopt, now); }),
        notUuid);
    EXPECT_EQ(failureOf([&] { validateRequest(stale, std::string(otherID) + ".json", now); }), notItsFilename);
    EXPECT_EQ(failureOf([&] { validateRequest(stale, std::string(requestID) + ".json", now); }), expired);
    // No kind is set, yet the key is examined, so a request's default kind is open.
    EXPECT_EQ(failureOf([&] {
                  validateRequest(ActionRequest{.id = requestID, .sentAt = now, .key = "bad"}, std::nullopt, now);
              }),
              invalidKey);
    // 32 hex digits without hyphens, and 36 characters that are no UUID.
    for (const char* id : {"0F8FAD5BD9CB469FA16570867728950E", "0F8FAD5B-D9CB-469F-A165-70867728950",
                           "0F8FAD5B+D9CB-469F-A165-70867728950E"})
        EXPECT_EQ(failureOf([&] { validateRequestIdentifier(id); }), notUuid) << id;
}

TEST(MailboxCheckTest, OpenKeys) {
    EXPECT_EQ(validateOpenKeyText(std::nullopt), KeyCombo::none());
    EXPECT_EQ(validateOpenKeyText("return"), KeyCombo::none());
    EXPECT_EQ(validateOpenKeyText("cmd+return"), KeyCombo::cmd());
    EXPECT_EQ(validateOpenKeyText("return+cmd"), KeyCombo::cmd());
    EXPECT_EQ(validateOpenKeyText("cmd+opt+ctrl+shift+return"),
              KeyCombo::cmd() | KeyCombo::opt() | KeyCombo::ctrl() | KeyCombo::shift());
    // This check is stricter than parseOpenKeyText: it refuses capitals, "enter", spaces, repeated
    // parts and empty pieces.
    for (const char* key : {"cmd++return", "+cmd+return", "cmd+return+", "", "+", "cmd+cmd+return", "return+return",
                            "CMD+return", "cmd+enter", "cmd + return"})
        EXPECT_EQ(failureOf([&] { validateOpenKeyText(std::string(key)); }), invalidKey) << '"' << key << '"';

    // Only "open" requests have their key examined.
    EXPECT_EQ(failureOf([&] {
                  validateRequest(
                      ActionRequest{.id = requestID, .kind = ActionRequest::Kind::reveal, .sentAt = now, .key = "++"},
                      std::nullopt, now);
              }),
              std::nullopt);
    EXPECT_EQ(failureOf([&] {
                  validateRequest(ActionRequest{.id = requestID, .kind = ActionRequest::Kind::open, .sentAt = now},
                                  std::nullopt, now);
              }),
              std::nullopt);
}

TEST(MailboxCheckTest, Answers) {
    const ActionReport report{.action = "reveal", .status = "revealed", .message = "Revealed app in Finder."};
    const Failure appFailure("no_project", "No project matches.", std::vector<std::string>{"~/Code/app"});
    const Failure different("bad_response", "Stackyard answered a different automation request.");
    const Failure ambiguous("bad_response", "Stackyard sent an empty or ambiguous answer.");

    EXPECT_EQ(checkResponse(ActionResponse{.id = requestID, .report = report}, requestID), report);
    // The id is checked even where both sides agree: "nope" equals the expected id and is still
    // refused as no UUID. Ids have to agree letter for letter, and exactly one of report and error
    // must be present. An error is passed on unchanged with its choices.
    const struct {
        ActionResponse answer;
        std::string expectedID;
        Failure failure;
    } cases[] = {
        {{.id = requestID, .error = appFailure}, requestID, appFailure},
        {{.id = otherID, .report = report}, requestID, different},
        {{.id = "0f8fad5b-d9cb-469f-a165-70867728950e", .report = report}, requestID, different},
        {{.id = requestID, .report = report, .error = appFailure}, requestID, ambiguous},
        {{.id = requestID}, requestID, ambiguous},
        {{.id = "nope", .report = report}, "nope", notUuid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(encodeMailboxFile(c.answer));
        EXPECT_EQ(failureOf([&] { checkResponse(c.answer, c.expectedID); }), c.failure);
    }
}
