/*
 * Checks the rules behind project search: how text is normalised, how well a query matches a
 * folder name, and how lists are ordered by date, name, relevance and recency. Matching works on
 * normalised words, and its tier is the first key of the relevance order. Orders prepared once for
 * a large collection are compared with plain sorts of the same list, so both routes must agree.
 * Name comparison is checked against ICU under several locales, each on a new thread because the
 * collator is chosen per thread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>

#include <unicode/coll.h>

#include <thread>

#include "core/SearchRules.hpp"
#include "core/Unicode.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;
using namespace std::chrono_literals;

TEST(SearchForm, NormalizedSearchTextTable) {
    struct Case {
        const char* text;
        const char* form;
    } cases[] = {
        {"Hello, World!", "hello world"},
        {"  foo--bar__baz.qux  ", "foo bar baz qux"},
        {"a!b", "ab"},
        {"a & b", "a b"},
        {"2024-03-05__Launch plan", "2024 03 05 launch plan"},
        {"Café", "café"},
        {"Ⅻ ½", "ⅻ ½"},
        {"a\r\nb", "a b"},
        {"rocket🚀ship", "rocketship"},
        {"ＦＵＬＬ", "ｆｕｌｌ"},
        {"---", ""},
        {"!!!", ""},
        {"", ""},
    };
    // Dashes, underscores and dots separate words, while other punctuation and emoji vanish
    // without leaving a gap: "a!b" becomes "ab", but "foo--bar" becomes "foo bar". Runs of spaces
    // shrink to one and the ends are trimmed. Accents and full-width letters survive; they are
    // lowercased, not folded to plain ASCII.
    for (const auto& c : cases) EXPECT_EQ(normalizedSearchText(c.text), c.form) << c.text;
    EXPECT_EQ(searchWords("Launch-Plan rev2"), (std::vector<std::string>{"launch", "plan", "rev2"}));
    EXPECT_TRUE(searchWords("   ").empty());
}

// The date prefix is not part of the name being graded, so "launch plan" is exact and "2024" falls
// to the lowest tier. With nothing after the date, as in "2024-03-05__", the date itself is
// matched and "2024" is a prefix. The `contains` tier is also what a query gets when nothing
// matches, as "abc" against "+++" shows, so a tier alone does not prove a match;
// `containsEveryWord` answers that.
TEST(SearchForm, MatchTierTable) {
    struct Case {
        const char* query;
        const char* folder;
        MatchTier tier;
    } cases[] = {
        {"launch plan", "2024-03-05__Launch Plan", MatchTier::exact},
        {"Launch_Plan", "2024-03-05__Launch Plan", MatchTier::exact},
        {"laun", "2024-03-05__Launch Plan", MatchTier::prefix},
        {"plan", "2024-03-05__Launch Plan", MatchTier::wordPrefix},
        {"pla", "2024-03-05__Launch Plan", MatchTier::wordPrefix},
        {"la pl", "2024-03-05__Launch Plan", MatchTier::tokenPrefix},
        {"plan launch", "2024-03-05__Launch Plan", MatchTier::tokenPrefix},
        {"lan", "2024-03-05__Launch Plan", MatchTier::contains},
        {"aunch", "2024-03-05__Launch Plan", MatchTier::contains},
        {"launch x", "2024-03-05__Launch Plan", MatchTier::contains},
        {"", "2024-03-05__Launch Plan", MatchTier::exact},
        {"!!", "2024-03-05__Launch Plan", MatchTier::exact},
        {"2024", "2024-03-05__Launch Plan", MatchTier::contains},
        {"2024", "2024-03-05__", MatchTier::prefix},
        {"abc", "+++", MatchTier::contains},
        {"cafe\u0301", "Café", MatchTier::exact},  // canonically equivalent
        {"caf", "Café", MatchTier::prefix},
        {"cafe", "Café", MatchTier::contains},  // "é" is one character, not "e" and more
        // A word's start is found past the same letters inside an earlier word.
        {"pl", "apple plum", MatchTier::wordPrefix},
        {"ap pl", "apple plum", MatchTier::tokenPrefix},
        {"pl", "apple", MatchTier::contains},
        {"cafe", "Mocha Café", MatchTier::contains},
    };
    // Graded alike through many names laid out together, each found by its words.
    SearchableNames names;
    // Names are added in the order of the cases, so index `i` refers to the same row in both. All
    // are added before the first is graded, which would expose a match running over into a
    // neighbouring name.
    for (const auto& c : cases) names.push_back(searchableName(c.folder));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const SearchQuery query(c.query);
        EXPECT_EQ(matchTier(c.query, c.folder), c.tier) << c.query << " / " << c.folder;
        EXPECT_EQ(names.matchTier(i, query), c.tier) << c.query << " / " << c.folder;
        EXPECT_EQ(names.containsEveryWord(i, query.words), containsEveryWord(query, c.folder))
            << c.query << " / " << c.folder;
    }
}

namespace {

// Projects of the same name under different roots get different paths, so the tests can tell ties
// apart. `absolutePath` is the key by which favourites and recents are looked up.
ProjectFolder project(const std::string& name, std::optional<Timestamp> modified = std::nullopt,
                      const std::string& root = "a") {
    ProjectFolder p{.path = "~/" + root + "/" + name,
                    .absolutePath = "/h/" + root + "/" + name,
                    .folderName = name,
                    .rootID = root,
                    .modifiedDate = modified};
    p.parsedDate = [&]() -> std::optional<Timestamp> {
        // Fifty years of 365 days plus 12 leap days make 18262 days since 1970. Other dated names
        // get no parsed date here, even if they look dated.
        if (name.rfind("2020-01-01__", 0) == 0) return Timestamp{} + 24h * 18262;  // 2020-01-01
        return std::nullopt;
    }();
    return p;
}

std::vector<std::string> pathsOf(const std::vector<ProjectFolder>& projects) {
    std::vector<std::string> out;
    out.reserve(projects.size());
    for (const auto& p : projects) out.push_back(p.path);
    return out;
}

// A fixed moment keeps the differences between test dates the same on every run.
const Timestamp now = std::chrono::time_point_cast<Timestamp::duration>(*parseIsoDate("2026-12-16T12:00:00Z"));

}  // namespace

TEST(Orders, ByDateNewestFirstUndatedLastByFolderName) {
    std::vector<ProjectFolder> list{project("z-none"), project("2020-01-01__old", now - 24h),
                                    project("week", now - 7 * 24h), project("a-none")};
    // The date in the name outranks the modification date: "2020-01-01__old" was modified
    // yesterday but sorts as 2020, behind "week", which has only its modification date of seven
    // days ago.
    sortProjectsByDate(list);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"~/a/week", "~/a/2020-01-01__old", "~/a/a-none", "~/a/z-none"}));
}

TEST(Orders, ByNameIgnoresCaseAndKeepsTiesInInputOrder) {
    std::vector<ProjectFolder> list{project("Beta"), project("alpha", {}, "one"), project("Alpha", {}, "two")};
    sortProjectsByName(list);
    EXPECT_EQ(pathsOf(list), (std::vector<std::string>{"~/one/alpha", "~/two/Alpha", "~/a/Beta"}));
    // Names differing only in case are equal, so neither comes before the other. A comparison that
    // returned true both ways would break the ordering that the standard sort requires.
    EXPECT_FALSE(projectsByName(project("alpha"), project("Alpha")));
    EXPECT_FALSE(projectsByName(project("Alpha"), project("alpha")));
}

TEST(Orders, ByRelevance) {
    const auto tier1 = project("launcher", now - 48h), tier2Favourite = project("my-launch", now - 48h);
    const auto fresh = project("launch-a", now - 1min), openedHourAgo = project("launch-b", now - 72h);
    const Favourites favourites{tier2Favourite.absolutePath};
    // This project was modified three days ago but opened an hour ago, and the later moment
    // counts. It therefore ranks below "launch-a", modified a minute ago, and above "launcher",
    // modified two days ago.
    RecentsMap recents{
        {openedHourAgo.absolutePath, {.path = openedHourAgo.path, .projectName = "b", .lastOpenedAt = now - 1h}}};
    std::vector<ProjectFolder> list{tier2Favourite, openedHourAgo, fresh, tier1};
    // For "laun" the three names starting with it share the prefix tier, while "my-launch" matches
    // at a later word. The better tier wins, so being a favourite does not lift "my-launch" off
    // last place.
    sortProjectsByRelevance(list, "laun", favourites, recents);
    EXPECT_EQ(pathsOf(list),
              (std::vector<std::string>{"~/a/launch-a", "~/a/launch-b", "~/a/launcher", "~/a/my-launch"}));
    EXPECT_TRUE(projectsByRelevance(tier1, tier2Favourite, "launcher", favourites, recents));
    const auto otherTier2 = project("my-launcher", now);
    // Both names match "launch" at their second word, so the tier is equal and the favourite goes
    // first although the other project is more recent.
    EXPECT_TRUE(projectsByRelevance(tier2Favourite, otherTier2, "launch", favourites, recents));
}

// A list drawn from a larger collection may be ordered through the collection's name order,
// worked out once, and a query ranked through the standing worked out once: each must give
// what sorting the list itself gives, ties of visible names (a dated and an undated folder,
// case) and every match tier included.
TEST(Orders, OrdersWorkedOutOnceOrderAsTheSortsDo) {
    const std::vector<ProjectFolder> all{project("2021-05-05__alpha", now - 1h),
                                         project("beta al", now - 2h),
                                         project("Alpha", now - 1h, "b"),
                                         project("alpha", now - 1h),
                                         project("2020-01-01__alpha", now - 1h, "c"),
                                         project("alpine"),
                                         project("gamma"),
                                         project("al", now - 2h),
                                         project("Alpha", now - 1h, "d"),
                                         project("alpha", now - 3h, "e"),
                                         project("metal", now),
                                         project("al-tools", now - 4h)};
    // The favourites cover three situations for the query "al": "gamma" does not match at all,
    // "metal" matches only inside a word, and the "alpha" under root "e" matches at its start.
    const Favourites favourites{all[6].absolutePath, all[9].absolutePath, all[10].absolutePath};
    const RecentsMap recents{{all[5].absolutePath, {.path = "", .projectName = "", .lastOpenedAt = now - 1h}}};
    const NameOrder order = nameOrderOf(all);
    const SearchQuery query("al");
    // Steps 1, 2 and 3 take 12, 6 and 4 of the twelve projects, so the full list and two sparser
    // ones are tried.
    for (const std::size_t step : {1u, 2u, 3u}) {
        std::vector<std::size_t> subset;
        std::vector<ProjectFolder> part;
        for (std::size_t i = 0; i < all.size(); i += step) {
            subset.push_back(i);
            part.push_back(all[i]);
        }
        auto byName = part;
        sortProjectsByName(byName);
        std::vector<ProjectFolder> throughOrder;
        // `order.order` holds indices into `all` in sorted order. Skipping those outside the
        // subset keeps the rest in order, so no new sort is needed.
        for (const std::size_t i : order.order)
            if (std::find(subset.begin(), subset.end(), i) != subset.end()) throughOrder.push_back(all[i]);
        EXPECT_EQ(pathsOf(throughOrder), pathsOf(byName)) << "every " << step;

        // Sorting drops nothing, so non-matching projects are removed beforehand.
        // `rankByRelevance` gets the whole part and has to leave them out itself: "gamma" is in
        // all three parts and must not appear in the ranking.
        std::vector<ProjectFolder> byRelevance;
        std::copy_if(part.begin(), part.end(), std::back_inserter(byRelevance),
                     [&](const ProjectFolder& p) { return containsEveryWord(query, p.folderName); });
        sortProjectsByRelevance(byRelevance, query, favourites, recents);
        // `favourite`, `forms` and `standing` run parallel to `part`: position `i` must mean the
        // same project in each. That is why the name order is worked out for `part` here and not
        // taken from `order`, whose indices refer to `all`.
        std::vector<bool> favourite;
        SearchableNames forms;
        for (const auto& p : part) {
            favourite.push_back(favourites.count(p.absolutePath) > 0);
            forms.push_back(searchableName(p.folderName));
        }
        const auto standing = relevanceStandingOf(part, favourite, recents, nameOrderOf(part));
        std::vector<ProjectFolder> ranked;
        for (const std::size_t i : rankByRelevance(forms, standing, query)) ranked.push_back(part[i]);
        EXPECT_EQ(pathsOf(ranked), pathsOf(byRelevance)) << "every " << step;
    }
}

TEST(Orders, ByRecencyAndByLastOpened) {
    const auto openedYearAgo = project("old", now - 24h * 400), modifiedToday = project("today", now);
    const auto modifiedYesterday = project("yesterday", now - 24h);
    const auto sameA = project("b-same"), sameB = project("a-same");
    RecentsMap recents{{openedYearAgo.absolutePath, {.path = "", .projectName = "", .lastOpenedAt = now - 24h * 365}},
                       {sameA.absolutePath, {.path = "", .projectName = "", .lastOpenedAt = now - 2h}},
                       {sameB.absolutePath, {.path = "", .projectName = "", .lastOpenedAt = now - 2h}}};
    std::vector<ProjectFolder> list{modifiedYesterday, modifiedToday, openedYearAgo, sameA, sameB};
    // A project that was opened comes before those that were not, however long ago: "old", opened
    // 365 days ago, precedes "today", modified just now. The two opened at the same moment fall
    // back to the folder name, which puts "a-same" before "b-same".
    sortProjectsByRecency(list, recents);
    EXPECT_EQ(pathsOf(list),
              (std::vector<std::string>{"~/a/a-same", "~/a/b-same", "~/a/old", "~/a/today", "~/a/yesterday"}));
    sortProjectsByLastOpened(list, recents);
    EXPECT_EQ(pathsOf(list),
              (std::vector<std::string>{"~/a/a-same", "~/a/b-same", "~/a/old", "~/a/today", "~/a/yesterday"}));
}

namespace {

// The collator is chosen once per thread, so each locale is tried on a fresh thread.
std::vector<std::string> sortedUnder(const char* lang, std::vector<std::string> words) {
    // `LC_ALL` and `LC_COLLATE` take precedence over `LANG`, so they must be unset for `lang` to
    // have an effect. The join comes before the end of the function because the thread reads these
    // variables and sorts `words` by reference.
    test::ScopedEnv all("LC_ALL", std::nullopt), collate("LC_COLLATE", std::nullopt), env("LANG", lang);
    std::thread([&] {
        // The sort is stable, so names that compare equal, such as "alpha" and "Alpha", stay in
        // input order.
        std::stable_sort(words.begin(), words.end(),
                         [](const std::string& a, const std::string& b) { return unicode::compareNames(a, b) < 0; });
    }).join();
    return words;
}

}  // namespace

TEST(NameComparison, FollowsTheLocaleAndUsesRootForC) {
    for (const char* lang : {"C", "POSIX", "C.UTF-8"}) {
        EXPECT_EQ(sortedUnder(lang, {"Beta", "alpha", "Alpha"}), (std::vector<std::string>{"alpha", "Alpha", "Beta"}))
            << lang;
        EXPECT_EQ(sortedUnder(lang, {"zebra", "äpple", "apple"}), (std::vector<std::string>{"apple", "äpple", "zebra"}))
            << lang;
    }
    // Swedish sorts "ä" after "z".
    EXPECT_EQ(sortedUnder("sv_SE.UTF-8", {"zebra", "äpple", "apple"}),
              (std::vector<std::string>{"apple", "zebra", "äpple"}));
}

// Printable ASCII names compare by ranks taken from the collator (when it has no tailoring);
// whatever the shortcut, the answer is the collator's own. Danish ("aa" sorts as "å") and
// Swedish are tailored and keep ICU's answer.
TEST(NameComparison, AsciiNamesCompareAsTheCollatorDoes) {
    // The fixed names aim at punctuation, digits, case pairs and the "aa" that Danish treats
    // specially, and include the empty name.
    std::vector<std::string> names = {"",      " ",    "a",  "A",   "aa",    "AA",     "a b", "a-b",   "a_b", "a.b",
                                      "ab",    "a1",   "a9", "a10", "Zebra", "zebra!", "~x",  "x~",    "[x]", "{x}",
                                      "@x",    "#1",   "$a", "%",   "^",     "`a`",    "'a",  "\"a\"", "a/b", "a\\b",
                                      "Aaron", "Abel", "ba", "bz",  "Z",     "0",      "9",   "-",     "_"};
    // The standard fixes the output of `mt19937` for a given seed, so a failing pair turns up
    // again on the next run.
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        std::string name;
        // Lengths run from 0 to 5, and 0x20 plus 0 to 94 gives 0x20 to 0x7E, exactly the printable
        // ASCII range.
        for (int n = static_cast<int>(random() % 6); n > 0; --n) name += static_cast<char>(0x20 + random() % 95);
        names.push_back(name);
    }
    for (const char* lang : {"C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8", "da_DK.UTF-8", "sv_SE.UTF-8"}) {
        test::ScopedEnv all("LC_ALL", std::nullopt), collate("LC_COLLATE", std::nullopt), env("LANG", lang);
        // A failed ASSERT returns from this lambda alone: it ends the current locale's
        // comparisons, and the loop continues with the next.
        std::thread([&] {
            UErrorCode status = U_ZERO_ERROR;
            const std::string locale = unicode::collationLocale();
            // An empty locale name stands for the root collation, so the reference collator is
            // built by the same choice as the one under test.
            std::unique_ptr<icu::Collator> icu(icu::Collator::createInstance(
                locale.empty() ? icu::Locale::getRoot() : icu::Locale(locale.c_str()), status));
            ASSERT_TRUE(U_SUCCESS(status));
            // At secondary strength accents still count but case does not. Another strength would
            // disagree with `compareNames` on pairs such as "a" and "A".
            icu->setStrength(icu::Collator::SECONDARY);
            for (const auto& a : names)
                for (const auto& b : names) {
                    // ICU's result is mapped to -1, 0 or 1, and `compareNames` must return exactly
                    // these, not merely the right sign. The 239 names are compared in both
                    // directions and with themselves, 57121 pairs per locale.
                    const auto expected = icu->compareUTF8(a, b, status);
                    const int want = expected == UCOL_LESS ? -1 : (expected == UCOL_EQUAL ? 0 : 1);
                    ASSERT_EQ(unicode::compareNames(a, b), want) << lang << ": \"" << a << "\" vs \"" << b << "\"";
                }
        }).join();
    }
}
