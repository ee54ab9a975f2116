#pragma once
// How typed text finds projects and how lists of projects are ordered. The launcher, the
// command line, the MCP server and the icon picker all rank and sort with these rules.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/ProjectFolder.hpp"
#include "core/RecentEntry.hpp"
#include "core/Unicode.hpp"

namespace stackyard {

// Lower case, words of letters and numbers separated by single spaces; "_", "-", "." and
// white space break words, every other character is dropped.
std::string normalizedSearchText(std::string_view text);
std::vector<std::string> searchWords(std::string_view text);

enum class MatchTier { exact = 0, prefix = 1, wordPrefix = 2, tokenPrefix = 3, contains = 4 };

// A query in search form, computed once and graded against many names. Its cost per name is
// bounded by the name, whatever the query's length.
struct SearchQuery {
    explicit SearchQuery(std::string_view text);
    std::string form;  // NFC
    // The words of the form once each, longest first: a word no name is long enough to hold
    // rules the name out at once, and no more distinct words can pass than a name has pieces.
    std::vector<std::string> words;
};

// The word filter of searches: every word of the query occurs in the search form of the folder
// name or in its slug (both composed), date prefix included.
bool containsEveryWord(const SearchQuery& query, std::string_view folderName);

// The texts a folder name is searched by, for matching one name against many queries.
struct SearchableName {
    std::string form;  // composed search form
    std::string slug;  // composed slug, unless the search form alone decides
    bool formDecides = false;
    std::string titleForm;  // composed search form of the title (the name without date prefix)
    bool operator==(const SearchableName&) const = default;
};
SearchableName searchableName(std::string_view folderName);
// The same word filter over forms made before; `words` composed.
bool containsEveryWord(const SearchableName& name, const std::vector<std::string>& words);

// How well a project's title (its folder name without date prefix) matches the query.
MatchTier matchTier(std::string_view query, std::string_view folderName);
MatchTier matchTier(const SearchQuery& query, std::string_view folderName);
MatchTier matchTier(const SearchQuery& query, const SearchableName& name);

// The searchable names of many folders, by index, their texts laid out back to back: grading
// a query against thousands of names then reads memory in order rather than chasing each
// name's own strings.
class SearchableNames {
public:
    void push_back(const SearchableName& name);
    void reserve(std::size_t names, std::size_t textBytes);
    std::size_t size() const { return entries_.size(); }
    // containsEveryWord and matchTier of the name at `index`.
    bool containsEveryWord(std::size_t index, const std::vector<std::string>& words) const;
    MatchTier matchTier(std::size_t index, const SearchQuery& query) const;

private:
    static constexpr std::uint32_t noSlug = UINT32_MAX;
    struct Entry {
        std::uint32_t form, formSize, title, titleSize;
        std::uint32_t slug;  // into slugs_, or noSlug when the search form alone decides
    };
    std::string text_;
    std::vector<Entry> entries_;
    std::vector<std::string> slugs_;
};

// What ranking and sorting the same names again and again may keep from one call to the next:
// the search forms of folder names and names prepared for comparing. Everything kept depends
// on the text alone, so it never goes stale. Answers stay valid until `trim`.
class NameMemo {
public:
    static constexpr std::size_t capacity = 200'000;

    const SearchableName& searchable(const std::string& folderName);
    // The name prepared for the localized comparison; it views text kept here.
    unicode::PreparedName preparedName(const std::string& name);
    bool matches(const std::string& folderName, const std::vector<std::string>& words) {
        return words.empty() || containsEveryWord(searchable(folderName), words);
    }
    // Forgets everything once more than `capacity` names are kept.
    void trim();

private:
    std::unordered_map<std::string, SearchableName> searchable_;
    std::unordered_map<std::string, unicode::PreparedName> names_;
};

using RecentsMap = std::map<std::string, RecentEntry>;  // by absolutePath
using Favourites = std::set<std::string>;               // absolutePaths

bool projectsByName(const ProjectFolder& a, const ProjectFolder& b);
bool projectsByDate(const ProjectFolder& a, const ProjectFolder& b);
bool projectsByRelevance(const ProjectFolder& a, const ProjectFolder& b, std::string_view query,
                         const Favourites& favourites, const RecentsMap& recents);

// The name and relevance orders as the indices of `projects` in order (stable), so that a
// caller can order records kept beside the folders. `tiers` holds each project's match tier
// for the query, computed once by the caller.
std::vector<std::size_t> orderProjectsByName(const std::vector<const ProjectFolder*>& projects);
std::vector<std::size_t> orderProjectsByDate(const std::vector<ProjectFolder>& projects);
// The values moved into the order of `order` (indices into them, each once).
template <typename T>
std::vector<T> inOrder(std::vector<T> values, const std::vector<std::size_t>& order) {
    std::vector<T> out;
    out.reserve(order.size());
    for (const std::size_t i : order) out.push_back(std::move(values[i]));
    return out;
}
std::vector<std::size_t> orderProjectsByRelevance(const std::vector<ProjectFolder>& projects,
                                                  const std::vector<MatchTier>& tiers, const Favourites& favourites,
                                                  const RecentsMap& recents);

// Stable, in place. The name-led orders compute their keys once per project before sorting;
// with a memo, the keys of names already seen are taken from it. The date order is
// `projectsByDate`, which compares names only between folders of the same date.
void sortProjectsByName(std::vector<ProjectFolder>& projects, NameMemo* memo = nullptr);
void sortProjectsByDate(std::vector<ProjectFolder>& projects);
void sortProjectsByLastOpened(std::vector<ProjectFolder>& projects, const RecentsMap& recents,
                              NameMemo* memo = nullptr);
void sortProjectsByRelevance(std::vector<ProjectFolder>& projects, std::string_view query, const Favourites& favourites,
                             const RecentsMap& recents, NameMemo* memo = nullptr);
void sortProjectsByRelevance(std::vector<ProjectFolder>& projects, const SearchQuery& query,
                             const Favourites& favourites, const RecentsMap& recents, NameMemo* memo = nullptr);
void sortProjectsByRecency(std::vector<ProjectFolder>& projects, const RecentsMap& recents, NameMemo* memo = nullptr);

// The name order of a whole collection, worked out once and used for many lists drawn from
// it: `order` lists the indices of the projects as sortProjectsByName orders them;
// `visibleRank` gives each project the place of its visible name among the distinct visible
// names (names that compare equal share one), which orders by visible name alone.
struct NameOrder {
    std::vector<std::size_t> order;
    std::vector<std::uint32_t> visibleRank;
};
NameOrder nameOrderOf(const std::vector<ProjectFolder>& projects, NameMemo* memo = nullptr);

// The order relevance keeps among projects whose names match a query alike: favourites first
// (`favourite` by index), then the newest of the last opening or else the last change, then the
// visible name through `names` (made from the same `projects`), then the index. It depends on
// no query, so a whole collection's is worked out once and every query ranks through it.
std::vector<std::size_t> relevanceStandingOf(const std::vector<ProjectFolder>& projects,
                                             const std::vector<bool>& favourite, const RecentsMap& recents,
                                             const NameOrder& names);

// The indices of the names (search forms, by index) that hold every word of `query`, in the
// order sortProjectsByRelevance gives their projects: by match tier, and within a tier in
// `standing` order (relevanceStandingOf the same projects). No comparison sort: a common
// letter matches most of thousands of names.
std::vector<std::size_t> rankByRelevance(const SearchableNames& names, const std::vector<std::size_t>& standing,
                                         const SearchQuery& query);

}  // namespace stackyard
