/*
 * Decides which projects a typed query finds and in what order projects are listed. Names and
 * queries are reduced to a search form, lower-case words separated by single spaces;
 * containsEveryWord filters on it and matchTier grades how well a title fits. The sort functions
 * combine that grade with favourites, dates and names. For repeated searches, SearchableNames
 * keeps the forms packed, relevanceStandingOf prepares an order that needs no query, and
 * rankByRelevance merges the two for each query. NameMemo keeps prepared names between calls, and
 * its trim discards them.
 */
#include "core/SearchRules.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/FolderNaming.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

namespace {

// Upper case is left out because normalizedSearchText lower-cases the text before classify sees
// it; a capital arriving here would be dropped.
bool isAsciiAlnum(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A break ends the current word, while a dropped character vanishes without ending it: "don't"
// becomes the one word "dont", but "don-t" becomes "don t".
enum class CharacterClass { wordBreak, wordCharacter, dropped };

// Takes one whole character, which may be several code points long; beyond plain ASCII the first
// code point decides for all of it. The ASCII part must agree with asciiSearchText, which repeats
// these rules for speed.
CharacterClass classify(std::string_view character) {
    if (character.size() == 1) {
        const unsigned char c = static_cast<unsigned char>(character[0]);
        if (c == '_' || c == '-' || c == '.' || c == ' ' || (c >= '\t' && c <= '\r')) return CharacterClass::wordBreak;
        if (isAsciiAlnum(c)) return CharacterClass::wordCharacter;
        if (c < 0x80) return CharacterClass::dropped;
    }
    const auto first = unicode::firstCodePoint(character);
    if (unicode::isWhiteSpace(first)) return CharacterClass::wordBreak;
    if (unicode::isAlphabetic(first) || unicode::hasNumericType(first)) return CharacterClass::wordCharacter;
    return CharacterClass::dropped;
}

// The words of a search form, as views into it.
std::vector<std::string_view> wordViews(std::string_view form) {
    // The views point into the text behind `form` and are valid only as long as it is; splitWords
    // makes copies for callers that keep the words.
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start < form.size()) {
        size_t end = form.find(' ', start);
        if (end == std::string_view::npos) end = form.size();
        // Skips the empty pieces that leading or doubled spaces would give.
        if (end > start) words.push_back(form.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::vector<std::string> splitWords(std::string_view form) {
    const auto views = wordViews(form);
    return {views.begin(), views.end()};
}

// Both texts are composed already (search forms, their words).
bool startsWith(std::string_view text, std::string_view prefix) { return unicode::hasCharacterPrefix(text, prefix); }

// Whether one of the space-separated words of `form` starts with `prefix`, as wordViews splits
// them. Thousands of titles are graded at each keystroke: only the places where the prefix
// stands are looked at.
bool someWordStartsWith(std::string_view form, std::string_view prefix) {
    // A hit in the middle of a word is passed over and the search resumes one byte on. For "app"
    // in "snapp app" the hit at 2 follows an "n" and is skipped, and the one at 6 follows a space
    // and counts.
    for (auto at = form.find(prefix); at != std::string_view::npos; at = form.find(prefix, at + 1)) {
        if (at > 0 && form[at - 1] != ' ') continue;
        const auto end = form.find(' ', at);
        // The text is cut at the end of the word, so a prefix that itself contains a space cannot
        // match here. The byte match is then confirmed by hasCharacterPrefix.
        if (startsWith(form.substr(at, end == std::string_view::npos ? end : end - at), prefix)) return true;
    }
    return false;
}

// Each word once, longest first; among equal lengths in byte order, so the result does not
// depend on the query's word order.
std::vector<std::string> distinctWordsLongestFirst(std::string_view form) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start < form.size();) {
        std::size_t end = form.find(' ', start);
        if (end == std::string_view::npos) end = form.size();
        if (end > start) pieces.push_back(form.substr(start, end - start));
        start = end + 1;
    }
    // "api web server web" becomes "server", "api", "web". The sort also puts equal words side by
    // side, which std::unique needs to remove the repeats.
    std::sort(pieces.begin(), pieces.end(), [](std::string_view a, std::string_view b) {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    pieces.erase(std::unique(pieces.begin(), pieces.end()), pieces.end());
    return {pieces.begin(), pieces.end()};
}

using Date = std::optional<Timestamp>;

// Later first; a missing date counts as the distant past. Returns <0 when a is later.
int compareNewestFirst(const Date& a, const Date& b) {
    // Two missing dates are equal, so the caller's next criterion, usually a name, decides between
    // them.
    const Timestamp ta = a.value_or(Timestamp::min()), tb = b.value_or(Timestamp::min());
    if (ta == tb) return 0;
    return ta > tb ? -1 : 1;
}

// Recents are looked up by absolutePath, so an entry filed under another spelling of the path is
// not found. The pointer leads into `recents` and must not outlive it.
const RecentEntry* entryFor(const ProjectFolder& p, const RecentsMap& recents) {
    const auto it = recents.find(p.absolutePath);
    return it == recents.end() ? nullptr : &it->second;
}

// Gives no date both for a project without an entry and for an entry that was never given an
// opening date.
Date lastOpened(const ProjectFolder& p, const RecentsMap& recents) {
    const RecentEntry* entry = entryFor(p, recents);
    return entry ? entry->lastOpenedAt : std::nullopt;
}

// The parsed date wins over the modification date, so a later change to the folder does not move a
// project that has one.
Date projectDate(const ProjectFolder& p) { return p.parsedDate ? p.parsedDate : p.modifiedDate; }

bool byVisibleName(const ProjectFolder& a, const ProjectFolder& b) {
    return unicode::compareNames(a.visibleName(), b.visibleName()) < 0;
}

// Sorts through precomputed keys: `less` compares indices into `projects`.
template <typename Less>
void stableSortByIndex(std::vector<ProjectFolder>& projects, Less less) {
    // Sorting indices leaves `projects` untouched while `less` runs, so keys gathered by original
    // position stay right. Only afterwards are the projects moved, and names that view their text
    // must not be used from then on. Ties keep the order they came in.
    std::vector<size_t> order(projects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    projects = inOrder(std::move(projects), order);
}

// The composed search form of a folder name's title.
std::string titleSearchForm(std::string_view folderName) {
    return unicode::nfc(normalizedSearchText(undatedTitle(folderName)));
}

// `t` is the composed search form of a title.
MatchTier matchTierOfTitle(const SearchQuery& query, std::string_view t) {
    const std::string& q = query.form;
    if (q.empty()) return MatchTier::exact;
    if (t == q) return MatchTier::exact;
    // For the title "my api server", the query "my" is a prefix and "server" a wordPrefix. "api
    // server" spans two words, so it fails the single-word test and reaches tokenPrefix through
    // its separate words; "erver" begins no word and ends as contains.
    if (startsWith(t, q)) return MatchTier::prefix;
    if (someWordStartsWith(t, q)) return MatchTier::wordPrefix;
    // A title with no words cannot begin any query word. The grade contains is also the fallback:
    // this function does not check that the words occur at all, which is the task of
    // containsEveryWord.
    if (t.find_first_not_of(' ') == std::string_view::npos) return MatchTier::contains;
    // Longest query word first: one longer than every title word ends the test at once.
    const bool everyWordBegins = std::all_of(query.words.begin(), query.words.end(),
                                             [&](const std::string& qw) { return someWordStartsWith(t, qw); });
    return everyWordBegins ? MatchTier::tokenPrefix : MatchTier::contains;
}

// Names compared with compareNames, by index, so that sorting moves no project around; with
// a memo, prepared once and kept in it. A name is looked at only when a comparison reaches
// it: a sort by date rarely compares names at all.
enum class NameKind { visible, folder };

// Holds a reference to the projects and, without a memo, prepared names that view text in them or
// in `visible_`. The vector must therefore stay unchanged as long as compare is called.
class IndexedNames {
public:
    IndexedNames(const std::vector<ProjectFolder>& projects, NameKind kind, NameMemo* memo)
        : projects_(projects),
          kind_(kind),
          memo_(memo),
          visible_(kind == NameKind::visible ? projects.size() : 0),
          prepared_(projects.size()) {}
    int compare(size_t a, size_t b) { return unicode::compareNames(prepared(a), prepared(b)); }

private:
    const std::string& name(size_t i) {
        if (kind_ == NameKind::folder) return projects_[i].folderName;
        // The visible name is built on first use and kept, so that the prepared name has lasting
        // text to view.
        if (!visible_[i]) visible_[i] = projects_[i].visibleName();
        return *visible_[i];
    }
    const unicode::PreparedName& prepared(size_t i) {
        if (!prepared_[i]) {
            // Prepared names view their text: here the projects' own, or the kept visible names.
            prepared_[i] = memo_ ? memo_->preparedName(name(i)) : unicode::prepareName(name(i));
        }
        return *prepared_[i];
    }
    const std::vector<ProjectFolder>& projects_;
    NameKind kind_;
    NameMemo* memo_;
    // Sized once in the constructor and never resized, because moving the strings could leave the
    // prepared names viewing dead text. It stays empty for folder names, which the projects
    // already hold.
    std::vector<std::optional<std::string>> visible_;
    std::vector<std::optional<unicode::PreparedName>> prepared_;
};

bool isAsciiText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The search form of ASCII text in one pass: every ASCII character is a character of its own
// (CR LF is one, and a break either way), letters are lower-cased in place.
std::string asciiSearchText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // True while the last thing written is part of a word. A space is added only then, so breaks
    // at the start or in a row add nothing, and one left at the end is removed after the loop:
    // "--My__App! " becomes "my app".
    bool wordOpen = false;
    for (const char raw : text) {
        const auto c = static_cast<unsigned char>(raw);
        if (c == '_' || c == '-' || c == '.' || c == ' ' || (c >= '\t' && c <= '\r')) {
            if (wordOpen) out += ' ';
            wordOpen = false;
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out += raw;
            wordOpen = true;
        } else if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
            wordOpen = true;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

std::string normalizedSearchText(std::string_view text) {
    // The shortcut must give the same text as the general path below, since queries and names may
    // take different ones and are then compared byte by byte.
    if (isAsciiText(text)) return asciiSearchText(text);
    // Lower-casing comes before the split into characters because classify accepts only lower-case
    // ASCII letters.
    const std::string lower = unicode::lowercased(text);
    std::string out;
    out.reserve(lower.size());
    bool wordOpen = false;
    auto visit = [&](std::string_view character) {
        switch (classify(character)) {
            case CharacterClass::wordBreak:
                if (wordOpen) out += ' ';
                wordOpen = false;
                break;
            case CharacterClass::wordCharacter:
                out += character;
                wordOpen = true;
                break;
            case CharacterClass::dropped: break;
        }
    };
    unicode::forEachCharacter(lower, visit);
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::string> searchWords(std::string_view text) { return splitWords(normalizedSearchText(text)); }

// The words are made from the finished `form`, so `form` has to be declared before `words` in the
// class: members are initialised in the order of declaration, not of this list.
SearchQuery::SearchQuery(std::string_view text)
    : form(unicode::nfc(normalizedSearchText(text))), words(distinctWordsLongestFirst(form)) {}

bool containsEveryWord(const SearchQuery& query, std::string_view folderName) {
    // An ASCII name is composed already, and its slug holds no word its search form does not:
    // each run of letters and digits of the slug stands unbroken in the search form.
    if (isAsciiText(folderName)) {
        const std::string searchForm = asciiSearchText(folderName);
        // A word may stand anywhere in the name, not just at the start of a word; how well it fits
        // is graded separately. A query without words accepts every name.
        return std::all_of(query.words.begin(), query.words.end(),
                           [&](const std::string& word) { return searchForm.find(word) != std::string::npos; });
    }
    const std::string searchForm = unicode::nfc(normalizedSearchText(folderName));
    std::string slug;
    bool slugMade = false;
    for (const auto& word : query.words) {
        // The slug is a second chance for a word the search form lacks. It is made at most once
        // per name, and only when a word needs it.
        if (searchForm.find(word) != std::string::npos) continue;
        if (!slugMade) {
            slug = unicode::nfc(slugify(folderName));
            slugMade = true;
        }
        if (slug.find(word) == std::string::npos) return false;
    }
    return true;
}

MatchTier matchTier(std::string_view query, std::string_view folderName) {
    // Normalises the query on each call; for many names, build one SearchQuery and use the other
    // overloads.
    return matchTier(SearchQuery(query), folderName);
}

MatchTier matchTier(const SearchQuery& query, std::string_view folderName) {
    // With an empty query everything is an equal match, so the title need not be normalised.
    if (query.form.empty()) return MatchTier::exact;
    return matchTierOfTitle(query, titleSearchForm(folderName));
}

MatchTier matchTier(const SearchQuery& query, const SearchableName& name) {
    return matchTierOfTitle(query, name.titleForm);
}

SearchableName searchableName(std::string_view folderName) {
    // Names with a carriage return take the general path although they may be ASCII, and keep a
    // slug to be searched as well.
    if (std::all_of(folderName.begin(), folderName.end(), [](unsigned char c) { return c < 0x80 && c != '\r'; })) {
        // In ASCII a word's letters and digits stand together in the slug exactly when they
        // do in the search form, so the search form alone decides.
        return {.form = normalizedSearchText(folderName),
                .slug = {},
                .formDecides = true,
                .titleForm = titleSearchForm(folderName)};
    }
    // Both forms composed, so that a name stored decomposed still holds the words typed
    // composed.
    return {.form = unicode::nfc(normalizedSearchText(folderName)),
            .slug = unicode::nfc(slugify(folderName)),
            .titleForm = titleSearchForm(folderName)};
}

bool containsEveryWord(const SearchableName& name, const std::vector<std::string>& words) {
    // Each word is tested on its own, so one may be found in the form and another only in the
    // slug.
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return name.form.find(word) != std::string::npos ||
               (!name.formDecides && name.slug.find(word) != std::string::npos);
    });
}

void SearchableNames::reserve(std::size_t names, std::size_t textBytes) {
    entries_.reserve(names);
    text_.reserve(textBytes);
}

void SearchableNames::push_back(const SearchableName& name) {
    // Offsets are 32 bits wide and noSlug is reserved as the mark for "none", so both limits are
    // checked before anything is changed. This check also makes the narrowing casts below
    // lossless.
    if (text_.size() + name.form.size() + name.titleForm.size() > UINT32_MAX || slugs_.size() == noSlug)
        throw std::length_error("too many names to search");
    Entry entry{.form = static_cast<std::uint32_t>(text_.size()),
                .formSize = static_cast<std::uint32_t>(name.form.size()),
                .title = 0,
                .titleSize = static_cast<std::uint32_t>(name.titleForm.size()),
                .slug = noSlug};
    text_ += name.form;
    // The title's offset is known only once the form has been appended. In an empty store, a form
    // of 11 bytes and a title of 3 occupy 0 to 10 and 11 to 13, and the next name starts at 14.
    entry.title = static_cast<std::uint32_t>(text_.size());
    text_ += name.titleForm;
    // Slugs are stored apart and only for names that need one, so the other entries carry nothing
    // but the noSlug mark.
    if (!name.formDecides) {
        entry.slug = static_cast<std::uint32_t>(slugs_.size());
        slugs_.push_back(name.slug);
    }
    entries_.push_back(entry);
}

bool SearchableNames::containsEveryWord(std::size_t index, const std::vector<std::string>& words) const {
    // The index is not checked and must be below the number of names added. The view into `text_`
    // is rebuilt from offsets on each call because the text may move as names are added.
    const Entry& entry = entries_[index];
    const std::string_view form(text_.data() + entry.form, entry.formSize);
    return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
        return form.find(word) != std::string_view::npos ||
               (entry.slug != noSlug && slugs_[entry.slug].find(word) != std::string::npos);
    });
}

MatchTier SearchableNames::matchTier(std::size_t index, const SearchQuery& query) const {
    const Entry& entry = entries_[index];
    return matchTierOfTitle(query, std::string_view(text_.data() + entry.title, entry.titleSize));
}

const SearchableName& NameMemo::searchable(const std::string& folderName) {
    // The result is a reference to the memo's own entry, which ends when trim clears the map.
    if (const auto it = searchable_.find(folderName); it != searchable_.end()) return it->second;
    return searchable_.emplace(folderName, searchableName(folderName)).first->second;
}

unicode::PreparedName NameMemo::preparedName(const std::string& name) {
    auto it = names_.find(name);
    if (it == names_.end()) {
        // The name is stored first and prepared second, so that the prepared name views the key in
        // the map and not the caller's string, which may be gone by the next lookup.
        it = names_.emplace(name, unicode::PreparedName{}).first;
        it->second = unicode::prepareName(it->first);  // viewing the kept text
    }
    return it->second;
}

void NameMemo::trim() {
    // A map over capacity is emptied as a whole, not thinned out. Call this between sorts only:
    // references from searchable and prepared names from preparedName both point into these maps.
    if (searchable_.size() > capacity) searchable_.clear();
    if (names_.size() > capacity) names_.clear();
}

bool projectsByName(const ProjectFolder& a, const ProjectFolder& b) {
    const int byName = unicode::compareNames(a.visibleName(), b.visibleName());
    if (byName != 0) return byName < 0;
    // Folders can share a visible name, and the full folder name then settles their order.
    return unicode::compareNames(a.folderName, b.folderName) < 0;
}

bool projectsByDate(const ProjectFolder& a, const ProjectFolder& b) {
    const int byDate = compareNewestFirst(projectDate(a), projectDate(b));
    if (byDate != 0) return byDate < 0;
    return unicode::compareNames(a.folderName, b.folderName) < 0;
}

namespace {

// What relevance orders by before the name: the match, favourites first, then the newest of
// the last opening or else the last change.
struct RelevanceKey {
    MatchTier tier;
    bool favourite;
    Date date;
};

RelevanceKey relevanceKey(const ProjectFolder& p, MatchTier tier, const Favourites& favourites,
                          const RecentsMap& recents) {
    const Date opened = lastOpened(p, recents);
    // The last opening replaces the modification date even when it is older, so a project opened
    // in May and changed in June counts as May.
    return {tier, favourites.count(p.absolutePath) > 0, opened ? opened : p.modifiedDate};
}

int compareRelevance(const RelevanceKey& a, const RelevanceKey& b) {
    // A lower enum value sorts first, so the order in which MatchTier is declared is the ranking.
    // The tier outweighs a favourite, and a favourite outweighs any date.
    if (a.tier != b.tier) return a.tier < b.tier ? -1 : 1;
    if (a.favourite != b.favourite) return a.favourite ? -1 : 1;
    return compareNewestFirst(a.date, b.date);
}

}  // namespace

bool projectsByRelevance(const ProjectFolder& a, const ProjectFolder& b, std::string_view query,
                         const Favourites& favourites, const RecentsMap& recents) {
    // Normalises the query and both names for a single comparison; the sort functions below work
    // out each project's key once instead.
    const SearchQuery q(query);
    const int byKey = compareRelevance(relevanceKey(a, matchTier(q, a.folderName), favourites, recents),
                                       relevanceKey(b, matchTier(q, b.folderName), favourites, recents));
    if (byKey != 0) return byKey < 0;
    return byVisibleName(a, b);
}

std::vector<std::size_t> orderProjectsByName(const std::vector<const ProjectFolder*>& projects) {
    // Each visible name prepared once for the comparisons of the sort.
    std::vector<std::string> names;
    names.reserve(projects.size());
    for (const auto* p : projects) names.push_back(undatedTitle(p->folderName));
    // Preparing starts only when `names` is complete, because the prepared names view its strings
    // and a growing vector could move them.
    std::vector<unicode::PreparedName> prepared;
    prepared.reserve(names.size());
    for (const auto& name : names) prepared.push_back(unicode::prepareName(name));
    std::vector<std::size_t> order(projects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (const int byName = unicode::compareNames(prepared[a], prepared[b]); byName != 0) return byName < 0;
        return unicode::compareNames(projects[a]->folderName, projects[b]->folderName) < 0;
    });
    return order;
}

std::vector<std::size_t> orderProjectsByRelevance(const std::vector<ProjectFolder>& projects,
                                                  const std::vector<MatchTier>& tiers, const Favourites& favourites,
                                                  const RecentsMap& recents) {
    std::vector<RelevanceKey> keys;
    keys.reserve(projects.size());
    // The tiers are matched to projects by index, so there must be at least one for each project,
    // in the same order.
    for (std::size_t i = 0; i < projects.size(); ++i)
        keys.push_back(relevanceKey(projects[i], tiers[i], favourites, recents));
    std::vector<std::size_t> order(projects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (const int byKey = compareRelevance(keys[a], keys[b]); byKey != 0) return byKey < 0;
        return byVisibleName(projects[a], projects[b]);
    });
    return order;
}

void sortProjectsByName(std::vector<ProjectFolder>& projects, NameMemo* memo) {
    if (!memo) {
        // One sort key per visible name: each comparison is then a plain byte comparison.
        std::vector<const ProjectFolder*> pointers;
        pointers.reserve(projects.size());
        for (const auto& p : projects) pointers.push_back(&p);
        const auto order = orderProjectsByName(pointers);
        std::vector<ProjectFolder> sorted;
        sorted.reserve(projects.size());
        // The order names each index once, so no project is moved from twice. The pointers
        // gathered above are not used after this begins.
        for (std::size_t i : order) sorted.push_back(std::move(projects[i]));
        projects = std::move(sorted);
        return;
    }
    IndexedNames names(projects, NameKind::visible, memo);
    IndexedNames folderNames(projects, NameKind::folder, memo);
    stableSortByIndex(projects, [&](size_t a, size_t b) {
        const int byName = names.compare(a, b);
        if (byName != 0) return byName < 0;
        return folderNames.compare(a, b) < 0;
    });
}

std::vector<std::size_t> orderProjectsByDate(const std::vector<ProjectFolder>& projects) {
    // The dates are taken out once; names are compared only between folders of one date.
    std::vector<Date> dates;
    dates.reserve(projects.size());
    for (const auto& p : projects) dates.push_back(projectDate(p));
    std::vector<std::size_t> order(projects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int byDate = compareNewestFirst(dates[a], dates[b]);
        if (byDate != 0) return byDate < 0;
        return unicode::compareNames(projects[a].folderName, projects[b].folderName) < 0;
    });
    return order;
}

void sortProjectsByDate(std::vector<ProjectFolder>& projects) {
    const auto order = orderProjectsByDate(projects);
    projects = inOrder(std::move(projects), order);
}

void sortProjectsByLastOpened(std::vector<ProjectFolder>& projects, const RecentsMap& recents, NameMemo* memo) {
    IndexedNames names(projects, NameKind::visible, memo);
    std::vector<Date> dates;
    dates.reserve(projects.size());
    // Projects never opened have no date here and sort behind those with one, by visible name
    // among themselves.
    for (const auto& p : projects) dates.push_back(lastOpened(p, recents));
    stableSortByIndex(projects, [&](size_t a, size_t b) {
        const int byDate = compareNewestFirst(dates[a], dates[b]);
        if (byDate != 0) return byDate < 0;
        return names.compare(a, b) < 0;
    });
}

void sortProjectsByRelevance(std::vector<ProjectFolder>& projects, std::string_view query, const Favourites& favourites,
                             const RecentsMap& recents, NameMemo* memo) {
    sortProjectsByRelevance(projects, SearchQuery(query), favourites, recents, memo);
}

void sortProjectsByRelevance(std::vector<ProjectFolder>& projects, const SearchQuery& q, const Favourites& favourites,
                             const RecentsMap& recents, NameMemo* memo) {
    IndexedNames names(projects, NameKind::visible, memo);
    std::vector<RelevanceKey> keys;
    keys.reserve(projects.size());
    for (const auto& p : projects) {
        // With a memo the title form comes from the kept entry; without one it is worked out anew.
        // The grade is the same either way.
        const MatchTier tier = memo ? matchTier(q, memo->searchable(p.folderName)) : matchTier(q, p.folderName);
        keys.push_back(relevanceKey(p, tier, favourites, recents));
    }
    stableSortByIndex(projects, [&](size_t a, size_t b) {
        if (const int byKey = compareRelevance(keys[a], keys[b]); byKey != 0) return byKey < 0;
        return names.compare(a, b) < 0;
    });
}

NameOrder nameOrderOf(const std::vector<ProjectFolder>& projects, NameMemo* memo) {
    IndexedNames names(projects, NameKind::visible, memo);
    IndexedNames folderNames(projects, NameKind::folder, memo);
    NameOrder result;
    result.order.resize(projects.size());
    std::iota(result.order.begin(), result.order.end(), 0);
    std::stable_sort(result.order.begin(), result.order.end(), [&](size_t a, size_t b) {
        const int byName = names.compare(a, b);
        if (byName != 0) return byName < 0;
        return folderNames.compare(a, b) < 0;
    });
    // Equal visible names sit side by side in that order.
    result.visibleRank.resize(projects.size());
    std::uint32_t rank = 0;
    for (size_t k = 0; k < result.order.size(); ++k) {
        // The rank rises only where the visible name changes: "api", "web", "web" get 0, 1, 1.
        // Comparing ranks then gives the same answer as comparing visible names, ties included.
        if (k > 0 && names.compare(result.order[k - 1], result.order[k]) != 0) ++rank;
        result.visibleRank[result.order[k]] = rank;
    }
    return result;
}

std::vector<std::size_t> relevanceStandingOf(const std::vector<ProjectFolder>& projects,
                                             const std::vector<bool>& favourite, const RecentsMap& recents,
                                             const NameOrder& names) {
    std::vector<Date> dates;
    dates.reserve(projects.size());
    for (const auto& p : projects) {
        // The match tier is missing from this order on purpose of reuse: it depends on the query,
        // while favourites, dates and names do not, so one standing serves many queries.
        const Date opened = lastOpened(p, recents);
        dates.push_back(opened ? opened : p.modifiedDate);
    }
    std::vector<std::size_t> order(projects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Both flags differ here, so returning that of `a` puts the favourite first. The flags are
        // matched to projects by index.
        if (favourite[a] != favourite[b]) return favourite[a];
        if (const int byDate = compareNewestFirst(dates[a], dates[b]); byDate != 0) return byDate < 0;
        return names.visibleRank[a] < names.visibleRank[b];
    });
    return order;
}

namespace {

// Sizes the per-tier arrays in rankByRelevance, so contains has to keep the highest value in the
// enum.
constexpr std::size_t tierCount = static_cast<std::size_t>(MatchTier::contains) + 1;

}  // namespace

std::vector<std::size_t> rankByRelevance(const SearchableNames& names, const std::vector<std::size_t>& standing,
                                         const SearchQuery& query) {
    // Graded in the names' own order, read back in the standing order.
    constexpr std::uint8_t unmatched = UINT8_MAX;
    // Names that lack a query word keep the unmatched mark and are left out of the result.
    std::vector<std::uint8_t> tiers(names.size(), unmatched);
    std::array<std::size_t, tierCount> counts{};
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names.containsEveryWord(i, query.words)) {
            const auto tier = static_cast<std::size_t>(names.matchTier(i, query));
            tiers[i] = static_cast<std::uint8_t>(tier);
            ++counts[tier];
        }
    std::array<std::size_t, tierCount> next{};
    // This is a counting sort: next[tier] is where the tier's block starts, the sum of the counts
    // before it. Counts of 1, 0 and 2 in the first three tiers make them start at 0, 1 and 1.
    for (std::size_t tier = 1; tier < tierCount; ++tier) next[tier] = next[tier - 1] + counts[tier - 1];
    std::vector<std::size_t> ranked(next[tierCount - 1] + counts[tierCount - 1]);
    // Walking the standing order fills each block in that order, which saves a sort for each
    // query. The standing must hold every index of `names` exactly once, or the blocks would not
    // be filled as counted.
    for (const std::size_t i : standing)
        if (tiers[i] != unmatched) ranked[next[static_cast<std::size_t>(tiers[i])]++] = i;
    return ranked;
}

void sortProjectsByRecency(std::vector<ProjectFolder>& projects, const RecentsMap& recents, NameMemo* memo) {
    IndexedNames names(projects, NameKind::visible, memo);
    std::vector<Date> opened, modified;
    for (const auto& p : projects) {
        opened.push_back(lastOpened(p, recents));
        modified.push_back(p.modifiedDate);
    }
    stableSortByIndex(projects, [&](size_t a, size_t b) {
        // If either project was opened, only the openings count, so an opened project precedes one
        // that never was, however recently the latter changed. Modification dates are compared
        // only when neither was opened.
        if (opened[a] || opened[b]) {
            const int byDate = compareNewestFirst(opened[a], opened[b]);
            if (byDate != 0) return byDate < 0;
            return names.compare(a, b) < 0;
        }
        const int byModified = compareNewestFirst(modified[a], modified[b]);
        if (byModified != 0) return byModified < 0;
        return names.compare(a, b) < 0;
    });
}

}  // namespace stackyard
