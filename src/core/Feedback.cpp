/*
 * Builds toast messages, each with a fresh random identifier, and makes and checks the text form
 * of UUIDs.
 */
#include "core/Feedback.hpp"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/Random.hpp"

namespace stackyard {

Feedback Feedback::success(std::string message) { return {makeUuid(), Kind::success, std::move(message)}; }
Feedback Feedback::error(std::string message) { return {makeUuid(), Kind::error, std::move(message)}; }

std::string makeUuid() {
    unsigned char bytes[16];
    fillRandomBytes(bytes, sizeof bytes);
    std::uint64_t hi = 0, lo = 0;
    std::memcpy(&hi, bytes, 8);
    std::memcpy(&lo, bytes + 8, 8);
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // 32 hex digits, 4 dashes and the terminating null make 37.
    char out[37];
    // The groups are the top 32, middle 16 and low 16 bits of hi, then the top 16 and low 48 bits
    // of lo, so the version digit opens the third group and the variant bits the fourth.
    std::snprintf(out, sizeof out, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(hi >> 32),
                  static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                  static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
    return out;
}

// Checks the shape alone: lower-case digits and other versions pass too.
bool isUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

}  // namespace stackyard
