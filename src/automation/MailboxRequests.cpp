/*
 * Reads a mailbox request in stages, each of which throws at the first thing it refuses: the
 * folder entry is judged, then the opened file, then its bytes, and last the identifier against
 * the file name. Age and open key are not part of reading; validateRequest checks them against a
 * clock reading the caller passes in. checkResponse is the sender's counterpart and turns an
 * answer into a report or an exception.
 */
#include "automation/MailboxRequests.hpp"

#include <cerrno>
#include <cstdint>
#include <set>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Feedback.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"

namespace stackyard::Automation {

namespace {

constexpr const char* invalidRequest = "invalid_request";
constexpr const char* notBoundedRegularFile = "The mailbox request must be a bounded regular JSON file.";
constexpr const char* notOpenedSafely = "The mailbox request could not be opened safely.";
constexpr const char* openedNotBoundedRegularFile = "The opened mailbox request is not a bounded regular file.";
constexpr const char* notOwnedByUser = "The mailbox request must be owned by the user running Stackyard.";
constexpr const char* notValidEnvelope = "The mailbox request is not a valid bounded JSON envelope.";
constexpr const char* notUuidIdentifier = "The automation request must have a UUID identifier.";
constexpr const char* identifierNotFilename = "The request identifier does not match its mailbox filename.";
constexpr const char* expiredMessage = "The request timestamp is outside the safe execution window; nothing changed.";
constexpr const char* invalidKeyMessage = "The automation request has an invalid open key.";
constexpr const char* otherRequestAnswered = "Stackyard answered a different automation request.";
constexpr const char* emptyOrAmbiguousAnswer = "Stackyard sent an empty or ambiguous answer.";

// The sign is tested before the cast, since a negative off_t would turn into a huge unsigned
// number. The limit itself still fits: 65536 bytes pass, 65537 do not.
bool withinLimit(off_t size) { return size >= 0 && static_cast<std::size_t>(size) <= maxRequestFileBytes; }

// Another user's file in the mailbox was not written by our command line; acting on it would
// let that user drive this user's app.
bool ownedByUs(const struct stat& status) { return status.st_uid == ::geteuid(); }

}  // namespace

// With AT_FDCWD a relative path starts at the working directory, and an absolute path ignores the
// descriptor.
ActionRequest readMailboxRequest(const std::string& path) { return readMailboxRequestAt(AT_FDCWD, path); }

ActionRequest readMailboxRequestAt(int folderFd, const std::string& name) {
    struct stat before {};
    if (::fstatat(folderFd, name.c_str(), &before, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::system_error(errno, std::generic_category(), "Couldn't inspect the mailbox request " + name);
    // Judged before the open, so that a pipe, device or folder found here is never opened at all.
    if (!S_ISREG(before.st_mode) || !withinLimit(before.st_size)) throw Failure(invalidRequest, notBoundedRegularFile);
    if (!ownedByUs(before)) throw Failure(invalidRequest, notOwnedByUser);

    // The entry may have been swapped since the look above: O_NOFOLLOW refuses a link put in
    // its place, O_NONBLOCK keeps a pipe from blocking, and fstat judges what was opened.
    const FileDescriptor file(::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // Every reason for a failed open ends in this one refusal, a link included; only the look
    // before and the read below report errno.
    if (file.get() < 0) throw Failure(invalidRequest, notOpenedSafely);

    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) || !withinLimit(opened.st_size))
        throw Failure(invalidRequest, openedNotBoundedRegularFile);
    if (!ownedByUs(opened)) throw Failure(invalidRequest, notOwnedByUser);

    bool tooLong = false;
    const auto bytes = readAtMost(file.get(), maxRequestFileBytes, &tooLong);
    // Tested ahead of the missing bytes, so an overlong file is refused as a bad envelope and not
    // reported as a read error.
    if (tooLong) throw Failure(invalidRequest, notValidEnvelope);  // it grew after the look above
    if (!bytes) throw std::system_error(errno, std::generic_category(), "Couldn't read the mailbox request " + name);

    std::optional<ActionRequest> request;
    try {
        request = decodeMailboxRequest(*bytes);
    } catch (const std::exception&) {
        // The decoder's own message is dropped because it could quote the request's content.
        throw Failure(invalidRequest, notValidEnvelope);
    }
    validateRequestIdentifier(request->id);
    // The name may be a whole path when the call came through readMailboxRequest, so only its last
    // component counts. The comparison is byte for byte: an identifier in capitals does not match
    // a file name in small letters.
    if (lastPathComponent(name) != request->id + ".json") throw Failure(invalidRequest, identifierNotFilename);
    return std::move(*request);
}

void validateRequestIdentifier(const std::string& id) {
    if (!isUuid(id)) throw Failure(invalidRequest, notUuidIdentifier);
}

void validateRequestFilename(const ActionRequest& request, const std::optional<std::string>& fileName) {
    validateRequestIdentifier(request.id);
    if (fileName && *fileName != request.id + ".json") throw Failure(invalidRequest, identifierNotFilename);
}

KeyCombo validateOpenKeyText(const std::optional<std::string>& key) {
    if (!key) return KeyCombo::none();
    const Failure invalid("invalid_key", invalidKeyMessage);
    std::set<std::string_view> pieces;
    const std::string_view text = *key;
    std::size_t start = 0;
    while (true) {
        const std::size_t plus = text.find('+', start);
        const std::string_view piece =
            text.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
        // An empty text, a leading, trailing or doubled plus each give an empty piece: for "a+"
        // the second round starts at 2, the end of the text, and finds nothing. In "a+b+a" the
        // third insert fails. Pieces differing only in letter case count as different here.
        if (piece.empty() || !pieces.insert(piece).second) throw invalid;
        if (plus == std::string_view::npos) break;
        start = plus + 1;
    }
    const auto combo = KeyCombo::fromOpenKey(text);
    if (!combo) throw invalid;
    return *combo;
}

void validateRequest(const ActionRequest& request, const std::optional<std::string>& fileName, Timestamp now) {
    validateRequestFilename(request, fileName);
    // Two far-apart time points (a date in 1700 against today) overflow the clock's 64-bit
    // nanoseconds when subtracted; such an age is outside any window.
    std::int64_t age = 0;
    const bool overflow =
        __builtin_sub_overflow(now.time_since_epoch().count(), request.sentAt.time_since_epoch().count(), &age);
    // The overflow flag must be read first, as the age is then a wrapped number that could fall
    // inside the window. A request stamped 6 s ahead has age -6 s, below -5 s, and is refused.
    if (overflow || Timestamp::duration(age) < -requestFutureLimit || Timestamp::duration(age) > requestAgeLimit)
        throw Failure("expired", expiredMessage);
    // Called only for its exception; the combination is dropped. Other kinds pass with their key
    // unread.
    if (request.kind == ActionRequest::Kind::open) validateOpenKeyText(request.key);
}

ActionReport checkResponse(const ActionResponse& response, const std::string& expectedID) {
    validateRequestIdentifier(expectedID);
    if (response.id != expectedID) throw Failure("bad_response", otherRequestAnswered);
    if (response.report && !response.error) return *response.report;
    if (response.error && !response.report) throw *response.error;
    // Reached when report and error are both set or both absent, since each branch above demands
    // exactly one.
    throw Failure("bad_response", emptyOrAmbiguousAnswer);
}

std::string withdrawalFileName(const std::string& requestID) { return requestID + ".withdrawn"; }

}  // namespace stackyard::Automation
