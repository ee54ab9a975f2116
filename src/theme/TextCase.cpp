/*
 * Upper-cases UTF-8 text through ICU with the root locale, so "i" becomes "I" even on a Turkish
 * desktop.
 */
#include "theme/TextCase.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace stackyard {

std::string uppercasedText(std::string_view text) {
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    std::string out;
    unicode.toUpper(icu::Locale::getRoot()).toUTF8String(out);
    return out;
}

}  // namespace stackyard
