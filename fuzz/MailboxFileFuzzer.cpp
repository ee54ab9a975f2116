// A request file on disk as the app's mailbox reads it: any bytes in a real file are a
// request or a refusal, never a crash, and a file that is taken is JSON text through and
// through (the reader must not stop early and take a valid head of the file for the whole).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include "FuzzSupport.hpp"
#include "automation/AutomationRecords.hpp"
#include "automation/MailboxRequests.hpp"
#include "core/FileIO.hpp"
#include "core/Paths.hpp"

using namespace stackyard;

namespace {

constexpr const char* fallbackID = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// JSON text holds no control byte but its four whitespace characters; inside strings they are
// escaped.
bool isJsonTextThroughout(std::string_view bytes) {
    for (const unsigned char c : bytes)
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    static const std::string folder = [] {
        std::string path = joinPath(fuzz::privateHome(), "requests");
        if (createFolders(path, 0700)) std::abort();
        return path;
    }();
    // Named after the id the bytes carry, when they carry one, so that the whole reader runs.
    std::string id = fallbackID;
    try {
        const auto decoded = Automation::decodeMailboxRequest(bytes);
        if (decoded.id.size() == 36 && decoded.id.find('/') == std::string::npos) id = decoded.id;
    } catch (const std::exception&) {}
    const std::string path = joinPath(folder, id + ".json");
    {
        // Written plainly, not flushed: the reader is under test, not the disk.
        const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file || writeAll(file.get(), bytes)) std::abort();
    }
    try {
        const auto request = Automation::readMailboxRequest(path);
        if (!isJsonTextThroughout(bytes)) std::abort();
        if (bytes.size() > Automation::maxRequestFileBytes) std::abort();
        if (lastPathComponent(path) != request.id + ".json") std::abort();
    } catch (const Automation::Failure&) {
    } catch (const std::system_error&) {}
    ::unlink(path.c_str());
    return 0;
}
