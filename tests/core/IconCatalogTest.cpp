/*
 * Checks the built-in icon table, the colour palette and the lookups and search over them. Some
 * tests pin exact rows, counts and order, so a changed table needs changed numbers here. Search is
 * tested twice: against hand-picked examples, and against a plain second implementation in this
 * file whose results must agree in content and order. Lookups hand out pointers to table rows,
 * with null for an unknown id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "core/IconCatalog.hpp"
#include "core/SearchRules.hpp"

using namespace stackyard;
using IconCatalog::Icon;

namespace {

// Reduces search results to their ids, in the order found, so that two results can be compared and
// printed.
std::vector<std::string> ids(const std::vector<const Icon*>& found) {
    std::vector<std::string> out;
    out.reserve(found.size());
    for (const Icon* icon : found) out.push_back(icon->id);
    return out;
}

std::vector<std::string> allIds() {
    std::vector<std::string> out;
    for (const Icon& icon : IconCatalog::icons()) out.push_back(icon.id);
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The search rule read literally: every word inside the id or inside one keyword.
std::vector<std::string> literalSearch(std::string_view query) {
    // The words come from the library's own searchWords, so this comparison tests the matching and
    // not how a query is split.
    const auto words = searchWords(query);
    std::vector<std::string> out;
    for (const Icon& icon : IconCatalog::icons()) {
        // all_of is true for an empty list, so a query without words keeps the whole table.
        const bool keep = std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            // The id and each keyword are searched one at a time and never joined, which is why
            // "starfavorite" does not find the icon that has both "star" and "favorite" as
            // keywords.
            if (icon.id.find(word) != std::string::npos) return true;
            return std::any_of(icon.keywords.begin(), icon.keywords.end(),
                               [&](const std::string& keyword) { return keyword.find(word) != std::string::npos; });
        });
        if (keep) out.push_back(icon.id);
    }
    return out;
}

}  // namespace

TEST(IconCatalog, TableIsWellFormed) {
    const auto& icons = IconCatalog::icons();
    // Adding or removing an icon means changing this count, and the row positions tested further
    // down where they shift.
    ASSERT_EQ(icons.size(), 533u);
    const std::regex idForm("[a-z0-9]+");
    // Lower-case words joined by a single space or hyphen: "t-shirt" fits, while "T-shirt",
    // "t--shirt" and a trailing space do not. regex_match must cover the whole text, so no anchors
    // are needed.
    const std::regex keywordForm("[a-z0-9]+([ -][a-z0-9]+)*");
    std::set<std::string> seen;
    std::vector<std::string> assets;
    for (const Icon& icon : icons) {
        EXPECT_TRUE(std::regex_match(icon.id, idForm)) << icon.id;
        // insert reports false in second when the id is already in the set. Ids must be unique for
        // a lookup by id to have one answer.
        EXPECT_TRUE(seen.insert(icon.id).second) << "duplicate " << icon.id;
        // Two unequal booleans mean that exactly one of symbol and asset is set; a row with both
        // or neither fails.
        EXPECT_NE(icon.symbol.has_value(), icon.asset.has_value()) << icon.id;
        if (icon.asset) assets.push_back(icon.id);
        EXPECT_GE(icon.keywords.size(), 3u) << icon.id;
        EXPECT_LE(icon.keywords.size(), 5u) << icon.id;
        for (const auto& keyword : icon.keywords)
            EXPECT_TRUE(std::regex_match(keyword, keywordForm)) << icon.id << ": " << keyword;
    }
    // Collected in table order, so this also says that egg comes before pawn.
    EXPECT_EQ(assets, (std::vector<std::string>{"egg", "pawn"}));
}

// Pins the order of the table by sampling rows from its start, middle and end. An icon inserted in
// the middle moves the later samples: a new row at 30 would push crown from 33 to 34.
TEST(IconCatalog, RowsSitWhereTheCatalogueListsThem) {
    struct Case {
        size_t index;  // from 0
        const char* id;
        std::optional<std::string> symbol;
        std::optional<std::string> asset;
        std::vector<std::string> keywords;  // empty: not checked
    } cases[] = {
        {0, "star", "star.fill", {}, {"star", "favorite", "mark"}},
        {6, "code", "chevron.left.forwardslash.chevron.right", {}, {"code", "dev", "program"}},
        {11, "globe", "globe", {}, {"globe", "web", "world", "site"}},
        {26, "rocket", "paperplane.fill", {}, {"rocket", "launch", "ship", "send", "plane"}},
        {33, "crown", "crown.fill", {}, {"crown", "king", "queen", "best"}},
        {385, "egg", {}, "CatalogEgg", {"egg", "food", "breakfast", "oval"}},
        {438, "pawn", {}, "CatalogPawn", {"pawn", "chess", "piece", "game"}},
        {377, "tshirt", "tshirt.fill", {}, {}},
        {453, "leftjoystick", "l.joystick.fill", {}, {}},
        {531, "banknote", "banknote.fill", {}, {}},
        {532, "bitcoin", "bitcoinsign.circle.fill", {}, {}},
    };
    const auto& icons = IconCatalog::icons();
    for (const auto& c : cases) {
        // at() throws for an index beyond the table, so a shortened table gives a reported failure
        // and not a read past its end.
        const Icon& icon = icons.at(c.index);
        EXPECT_EQ(icon.id, c.id) << c.index;
        EXPECT_EQ(icon.symbol, c.symbol) << c.id;
        EXPECT_EQ(icon.asset, c.asset) << c.id;
        if (!c.keywords.empty()) {
            EXPECT_EQ(icon.keywords, c.keywords) << c.id;
        }
    }
}

// The lookup neither folds case nor trims, and it does not accept a symbol name such as
// "star.fill". An absent id and an empty one both give null.
TEST(IconCatalog, IconWithIdMatchesExactly) {
    struct Case {
        std::optional<std::string_view> id;
        const char* found;  // nullptr: nothing
    } cases[] = {
        {"star", "star"},  {"bitcoin", "bitcoin"},  {"Star", nullptr},
        {"STAR", nullptr}, {" star", nullptr},      {"star.fill", nullptr},
        {"", nullptr},     {std::nullopt, nullptr}, {"starcircle", "starcircle"},
    };
    for (const auto& c : cases) {
        const Icon* icon = IconCatalog::iconWithID(c.id);
        if (!c.found) {
            EXPECT_EQ(icon, nullptr) << c.id.value_or("(none)");
            continue;
        }
        // An assertion, because the next line dereferences the pointer.
        ASSERT_NE(icon, nullptr) << c.found;
        EXPECT_EQ(icon->id, c.found);
    }
    // Comparing addresses shows that the lookup returns the table's own row and not a copy.
    EXPECT_EQ(IconCatalog::iconWithID("star"), &IconCatalog::icons().front());

    // An optional string converts to the optional view the lookup takes. The temporary lives until
    // the end of this statement, which is long enough for the call.
    const Icon* egg = IconCatalog::iconWithID(std::optional<std::string>("egg"));
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->asset, "CatalogEgg");
    EXPECT_FALSE(egg->symbol);
}

TEST(IconCatalog, PaletteAndColourLookup) {
    std::vector<std::string_view> paletteIds;
    for (const auto& color : IconCatalog::palette) {
        paletteIds.push_back(color.id);
        // Colours are six lower-case hex digits without a leading "#".
        for (auto hex : {color.hexLight, color.hexDark})
            EXPECT_TRUE(std::regex_match(std::string(hex), std::regex("[0-9a-f]{6}"))) << color.id;
    }
    // The order is checked as well as the names, so reordering the palette fails here.
    EXPECT_EQ(paletteIds, (std::vector<std::string_view>{"teal", "orange", "amber", "olive", "green", "blue",
                                                         "periwinkle", "plum", "red", "slate"}));

    // Evaluated while compiling, so the lookup has to stay constexpr, and an unknown id would stop
    // the build because a null pointer cannot be dereferenced in a constant expression. Orange has
    // the same value for light and dark.
    static_assert(IconCatalog::paletteColorWithID("orange")->hexLight ==
                  IconCatalog::paletteColorWithID("orange")->hexDark);
    const auto* slate = IconCatalog::paletteColorWithID("slate");
    ASSERT_NE(slate, nullptr);
    EXPECT_EQ(slate->hexLight, "54535f");
    EXPECT_EQ(slate->hexDark, "8f8e9c");
    // The type is written out on each element because the loop needs one common type to deduce
    // from the braces, and the last element is the absent id.
    for (std::optional<std::string_view> unknown :
         {std::optional<std::string_view>("Slate"), std::optional<std::string_view>("grey"),
          std::optional<std::string_view>(""), std::optional<std::string_view>()}) {
        EXPECT_EQ(IconCatalog::paletteColorWithID(unknown), nullptr) << unknown.value_or("(none)");
    }
}

TEST(IconCatalog, QueriesWithoutWordsGiveTheWholeTable) {
    // Punctuation, spaces and an emoji contain no search words, so these queries filter nothing
    // out.
    for (const char* query : {"", "   ", "!?*", "-_.", "🚀"})
        EXPECT_EQ(ids(IconCatalog::searchIcons(query)), allIds()) << query;
}

TEST(IconCatalog, SearchExamples) {
    struct Case {
        // Both lists are partial: a result may hold further icons without failing the row.
        const char* query;
        std::vector<std::string> includes;
        std::vector<std::string> excludes;
    } cases[] = {
        {"Star", {"star", "starcircle", "moonstars", "staroflife"}, {"heart"}},
        {"paper plane", {}, {"rocket"}},
        {"plane", {"rocket", "airplane"}, {}},
        {"t-shirt", {"tshirt"}, {}},
        {"T_Shirt", {"tshirt"}, {}},
        {"tshirt", {"tshirt"}, {}},
        {"pawn chess", {"pawn"}, {}},
        {"egg breakfast", {"egg"}, {}},
        {"3d", {"cube"}, {}},
        {"launch ship", {"rocket"}, {}},
        // Words must not match across two keywords of one icon.
        {"starfavorite", {}, {"star"}},
        {"rocketlaunch", {}, {"rocket"}},
    };
    for (const auto& c : cases) {
        const auto found = ids(IconCatalog::searchIcons(c.query));
        for (const auto& id : c.includes) EXPECT_TRUE(contains(found, id)) << c.query << " should find " << id;
        for (const auto& id : c.excludes) EXPECT_FALSE(contains(found, id)) << c.query << " should not find " << id;
    }
}

TEST(IconCatalog, SearchFollowsTheRuleInTableOrder) {
    for (const char* query : {"Star", "star", "paper plane", "t-shirt", "plane", "o", "cloud rain", "Music Note",
                              "die 3", "xyzzy", "starfavorite", "café", "e-scooter", "home"}) {
        const auto found = ids(IconCatalog::searchIcons(query));
        // Compares whole vectors, so a missing icon, an extra one or a different order fails.
        EXPECT_EQ(found, literalSearch(query)) << query;
    }
    // Without this line the loop would still pass if both searches wrongly found the same icons
    // for a nonsense word.
    EXPECT_TRUE(IconCatalog::searchIcons("xyzzy").empty());
}

TEST(IconCatalog, HashAndEqualityTellSymbolFromAsset) {
    const Icon asSymbol{.id = "x", .symbol = "egg", .keywords = {"a", "b", "c"}};
    const Icon asAsset{.id = "x", .asset = "egg", .keywords = {"a", "b", "c"}};
    const Icon reordered{.id = "x", .symbol = "egg", .keywords = {"b", "a", "c"}};
    EXPECT_NE(asSymbol, asAsset);
    // The two differ only in which field holds "egg", so the hash has to take in the field as well
    // as the text.
    EXPECT_NE(asSymbol.hash(), asAsset.hash());
    // Keywords are compared as a sequence: the same three in another order make a different icon.
    EXPECT_NE(asSymbol, reordered);
    // A copy has its strings at other addresses, so equal hashes show that the contents are
    // hashed.
    EXPECT_EQ(asSymbol.hash(), Icon(asSymbol).hash());
    EXPECT_EQ(std::hash<Icon>{}(IconCatalog::icons()[0]), IconCatalog::iconWithID("star")->hash());
}
