// The text rules a search runs: a query and a folder name, split at the first NUL. The bounded
// word filter must agree with the plain one, prefixes of composed texts with the canonical
// test, and the Unicode helpers must hold their promises on any bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include "core/FolderNaming.hpp"
#include "core/SearchRules.hpp"
#include "core/Unicode.hpp"

using namespace stackyard;

namespace {

// Every word of the query's search form in the name's search form or slug: the rule as stated.
bool plainWordFilter(std::string_view query, std::string_view name) {
    const std::string form = unicode::nfc(normalizedSearchText(name));
    const std::string slug = unicode::nfc(slugify(name));
    // The words of the query's composed search form, split at its spaces (a search form read
    // again is not always the same: a space before a combining mark would join it).
    const std::string queryForm = unicode::nfc(normalizedSearchText(query));
    for (std::size_t start = 0; start < queryForm.size();) {
        std::size_t end = queryForm.find(' ', start);
        if (end == std::string::npos) end = queryForm.size();
        const std::string word = queryForm.substr(start, end - start);
        if (!word.empty() && form.find(word) == std::string::npos && slug.find(word) == std::string::npos) return false;
        start = end + 1;
    }
    return true;
}

// The canonical prefix test as it was first written: compose both, then walk the text's
// characters to see that the prefix ends on one of their boundaries.
bool plainCanonicalPrefix(std::string_view text, std::string_view prefix) {
    if (prefix.empty()) return true;
    const std::string t = unicode::nfc(text), p = unicode::nfc(prefix);
    if (t.size() < p.size() || t.compare(0, p.size(), p) != 0) return false;
    if (t.size() == p.size()) return true;
    std::size_t offset = 0;
    for (std::string_view c : unicode::characters(t)) {
        offset += c.size();
        if (offset == p.size()) return true;
        if (offset > p.size()) return false;
    }
    return false;
}

// Characters counted by ICU's break iterator itself, which the shortcuts for Latin text must
// agree with.
std::size_t icuCharacterCount(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* ut = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) std::abort();
    it->setText(ut, status);
    std::size_t count = 0;
    for (it->first(); it->next() != icu::BreakIterator::DONE;) ++count;
    utext_close(ut);
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string_view query = input.substr(0, split);
    const std::string_view name = split < input.size() ? input.substr(split + 1) : std::string_view();

    const SearchQuery search(query);
    if (containsEveryWord(search, name) != plainWordFilter(query, name)) std::abort();
    const MatchTier tier = matchTier(search, name);
    if (search.form.empty() && tier != MatchTier::exact) std::abort();

    if (unicode::hasCanonicalPrefix(name, query) != plainCanonicalPrefix(name, query)) std::abort();
    const std::string composed = unicode::nfc(name);
    if (unicode::nfc(composed) != composed) std::abort();

    const std::string visible = unicode::visibleText(name);
    for (const char c : visible)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    if (!unicode::isValidUtf8(visible)) std::abort();
    if (unicode::isValidUtf8(name) && unicode::escapingInvalidBytes(name) != name) std::abort();

    const std::string_view trimmed = unicode::trimmingWhiteSpace(name);
    if (trimmed.size() > name.size()) std::abort();
    if (unicode::characterCount(name) != icuCharacterCount(name)) std::abort();
    (void)unicode::lowercased(name);

    const std::string slug = slugify(name);
    if (!slug.empty() && (slug.front() == '_' || slug.back() == '_')) std::abort();
    if (const auto component = folderNameComponent(name);
        component && (component->empty() || component->front() == '.'))
        std::abort();
    if (const auto dated = parseDatedFolderName(name)) (void)undatedTitle(name);
    return 0;
}
