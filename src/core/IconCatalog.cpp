#include "core/IconCatalog.hpp"

#include <functional>

#include "core/SearchRules.hpp"

namespace stackyard::IconCatalog {

namespace detail {
std::vector<Icon> builtInIcons();  // IconCatalogTable.cpp
}  // namespace detail

namespace {

// Search words hold only letters and digits, so a word is contained in one of an icon's
// fields exactly when it is contained in the fields joined by a line break: no match can
// run across two fields. One find per word and icon then replaces a walk over the fields.
constexpr char fieldSeparator = '\n';

struct Table {
    std::vector<Icon> icons;
    std::vector<std::string> searchTexts;  // per icon, same order

    Table() : icons(detail::builtInIcons()) {
        searchTexts.reserve(icons.size());
        for (const Icon& icon : icons) {
            std::string text = icon.id;
            for (const std::string& keyword : icon.keywords) {
                text += fieldSeparator;
                text += keyword;
            }
            searchTexts.push_back(std::move(text));
        }
    }
};

const Table& table() {
    static const Table shared;
    return shared;
}

void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

void combineText(std::size_t& seed, std::string_view text) { combine(seed, std::hash<std::string_view>{}(text)); }

void combineOptional(std::size_t& seed, const std::optional<std::string>& text) {
    combine(seed, text ? 1 : 0);
    if (text) combineText(seed, *text);
}

}  // namespace

std::size_t Icon::hash() const {
    std::size_t seed = 0;
    combineText(seed, id);
    combineOptional(seed, symbol);
    combineOptional(seed, asset);
    combine(seed, keywords.size());
    for (const std::string& keyword : keywords) combineText(seed, keyword);
    return seed;
}

std::size_t PaletteColor::hash() const {
    std::size_t seed = 0;
    combineText(seed, id);
    combineText(seed, hexLight);
    combineText(seed, hexDark);
    return seed;
}

const std::vector<Icon>& icons() { return table().icons; }

const Icon* iconWithID(std::optional<std::string_view> id) {
    if (!id) return nullptr;
    for (const Icon& icon : icons()) {
        if (icon.id == *id) return &icon;
    }
    return nullptr;
}

std::vector<const Icon*> searchIcons(std::string_view query) {
    const Table& shared = table();
    const std::vector<std::string> words = searchWords(query);
    std::vector<const Icon*> found;
    found.reserve(words.empty() ? shared.icons.size() : 32);
    for (size_t i = 0; i < shared.icons.size(); ++i) {
        const std::string& text = shared.searchTexts[i];
        bool keep = true;
        for (const std::string& word : words) {
            if (text.find(word) == std::string::npos) {
                keep = false;
                break;
            }
        }
        if (keep) found.push_back(&shared.icons[i]);
    }
    return found;
}

}  // namespace stackyard::IconCatalog
