/*
 * Percent-encodes text one byte at a time, and builds file URLs by encoding an absolute path and
 * putting the scheme in front.
 */
#include "platform/Workspace.hpp"

namespace stackyard {

std::string percentEncoded(std::string_view text, std::string_view alsoAllowed) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, since a negative char would index outside hex: byte 0xC3 gives 12 and 3, hence
        // "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          alsoAllowed.find(ch) != std::string_view::npos;
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string fileURL(std::string_view absolutePath) { return "file://" + percentEncoded(absolutePath, "-._~/"); }

}  // namespace stackyard
