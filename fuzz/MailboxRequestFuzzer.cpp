// A mailbox request file as the app reads it, and an answer file as the command line reads
// it: any bytes are a record or a refusal, never a crash, and the checks never throw anything
// but a Failure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "automation/AutomationRecords.hpp"
#include "automation/MailboxRequests.hpp"

using namespace stackyard;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto request = Automation::decodeMailboxRequest(bytes);
        try {
            Automation::validateRequest(request, request.id + ".json", request.sentAt);
            Automation::validateRequest(request, std::nullopt, std::chrono::system_clock::now());
        } catch (const Automation::Failure&) {}
        // What the command line writes reads back as the same file (texts that are no UTF-8
        // written once with U+FFFD).
        const auto encoded = Automation::encodeMailboxFile(request);
        if (Automation::encodeMailboxFile(Automation::decodeMailboxRequest(encoded)) != encoded) std::abort();
    } catch (const JsonError&) {}
    try {
        const auto response = Automation::decodeMailboxResponse(bytes);
        try {
            (void)Automation::checkResponse(response, response.id);
        } catch (const Automation::Failure&) {}
    } catch (const JsonError&) {}
    return 0;
}
