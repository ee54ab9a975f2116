/*
 * Table-driven checks of how a typed name becomes a slug or a folder name, and how a date prefix
 * such as "2024-03-05__" is read back out of one. The dated tests pin a time zone first, because
 * the parsed date is local noon and its UTC form depends on the zone. A name that fails the date
 * rules gives no result, and undatedTitle then falls back to the name unchanged.
 */
#include <gtest/gtest.h>

#include "core/FolderNaming.hpp"
#include "support/TestEnvironment.hpp"

using namespace stackyard;

// Letters are lower-cased beyond ASCII too, and a run of other characters becomes one underscore,
// dropped at either end: "  --Hello__World--  " gives "hello_world". Text with no letters or
// digits gives an empty slug, so a caller must be ready for one.
TEST(Slugify, Table) {
    struct Case {
        const char* name;
        const char* slug;
    } cases[] = {
        {"My Project!", "my_project"},
        {"  --Hello__World--  ", "hello_world"},
        {"Rock & Roll", "rock_roll"},
        {"a.b-c d", "a_b_c_d"},
        {"Ünïcode 2024", "ünïcode_2024"},
        {"Привет Мир", "привет_мир"},
        {"東京 プロジェクト", "東京_プロジェクト"},
        {"e\u0301te\u0301", "e\u0301te\u0301"},  // combining marks stay, decomposed
        {"İstanbul", "i\u0307stanbul"},          // full lower-case mapping, no locale
        {"!!!", ""},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(slugify(c.name), c.slug) << c.name;
}

// Spaces are trimmed first, including the no-break space U+00A0 and the wide space U+3000, and the
// rules then apply to what is left. That is why " .hidden" is refused like ".git". A tab is not
// trimmed but refused as a control character.
TEST(FolderNameComponent, Table) {
    struct Case {
        const char* text;
        std::optional<std::string> component;
    } cases[] = {
        {"  Notes  ", "Notes"}, {"Q3: plans", "Q3: plans"}, {"\u00A0Wide\u3000", "Wide"}, {"\tTabbed", std::nullopt},
        {".git", std::nullopt}, {"a/b", std::nullopt},      {"", std::nullopt},           {"   ", std::nullopt},
        {"a\nb", std::nullopt}, {" .hidden", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(folderNameComponent(c.text), c.component) << c.text;
}

TEST(ContainsControlCharacters, CountsC0AndDeleteOnly) {
    EXPECT_TRUE(containsControlCharacters("a\tb"));
    EXPECT_TRUE(containsControlCharacters("a\nb"));
    EXPECT_TRUE(containsControlCharacters("a\x7f"));
    // In UTF-8 this is the byte pair C2 85, so a check that treated bytes above 7F as controls
    // would wrongly report it.
    EXPECT_FALSE(containsControlCharacters("a\u0085b"));  // code point 133
    EXPECT_FALSE(containsControlCharacters("plain"));
}

TEST(DatedFolderNames, Table) {
    test::ScopedTimeZone zone("America/New_York");
    struct Case {
        const char* name;
        bool dated;
        const char* title;
    } cases[] = {
        {"2024-03-05__Launch plan", true, "Launch plan"},
        {"20240305__Launch plan", true, "Launch plan"},
        {"2024-03-05__a__b", true, "a__b"},
        {"2024-03-05__", true, ""},
        {"2024-02-29__x", true, "x"},
        {"2023-02-29__x", false, ""},
        {"2024-04-31__x", false, ""},
        {"2024-13-01__x", false, ""},
        {"2024-00-10__x", false, ""},
        {"2024-01-00__x", false, ""},
        {"2024-01-32__x", false, ""},
        {"2024-3-05__x", false, ""},
        {"2024-03-05_x", false, ""},
        {"2024-03-05 x", false, ""},
        {"x 2024-03-05__y", false, ""},
        {"2024/03/05__x", false, ""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseDatedFolderName(c.name);
        // An assertion rather than an expectation, so the first row with the wrong verdict ends
        // the table.
        ASSERT_EQ(parsed.has_value(), c.dated) << c.name;
        if (parsed) {
            EXPECT_EQ(parsed->title, c.title) << c.name;
        }
    }
}

TEST(DatedFolderNames, DateIsNoonLocalTime) {
    test::ScopedTimeZone zone("America/New_York");
    const auto parsed = parseDatedFolderName("2024-03-05__Launch plan");
    ASSERT_TRUE(parsed);
    // New York is still on winter time, UTC-5, on 5 March, so noon there is 17:00 in UTC.
    EXPECT_EQ(formatIsoDate(parsed->date), "2024-03-05T17:00:00Z");
    EXPECT_EQ(parseDatedFolderName("20240305__x")->date, parsed->date);
}

TEST(UndatedTitle, Table) {
    EXPECT_EQ(undatedTitle("2024-03-05__Launch plan"), "Launch plan");
    // An empty title would leave nothing to show, so the whole name is returned although its date
    // is valid.
    EXPECT_EQ(undatedTitle("2024-03-05__"), "2024-03-05__");
    EXPECT_EQ(undatedTitle("2023-02-29__x"), "2023-02-29__x");
    EXPECT_EQ(undatedTitle("Launch plan"), "Launch plan");
}

// The clock holds nanoseconds in 64 bits (1677-09-21 to 2262-04-11): a name dated in a year
// it cannot hold whole gets no date instead of an overflowed one.
TEST(DatedFolderNames, YearsAtTheClocksEdges) {
    // With UTC as the local zone, local noon is 12:00Z and the expected dates can be read straight
    // off the names.
    test::ScopedTimeZone zone("UTC");
    struct Case {
        const char* name;
        const char* date;  // UTC of local noon, or nothing
    } cases[] = {
        {"0000-01-01__x", nullptr},
        {"1677-12-31__x", nullptr},
        {"1678-01-01__x", "1678-01-01T12:00:00Z"},
        {"2261-12-31__x", "2261-12-31T12:00:00Z"},
        {"2262-01-01__x", nullptr},
        {"3000-01-01__Future", nullptr},
        {"28240229__x", nullptr},
        {"9999-12-31__x", nullptr},
    };
    for (const auto& c : cases) {
        const auto parsed = parseDatedFolderName(c.name);
        ASSERT_EQ(parsed.has_value(), c.date != nullptr) << c.name;
        if (parsed) {
            // c.date is not null here, since the assertion above has already matched it to parsed.
            EXPECT_EQ(formatIsoDate(parsed->date), c.date) << c.name;
        }
        EXPECT_EQ(undatedTitle(c.name), parsed ? "x" : c.name) << c.name;
    }
}

TEST(DatedFolderNames, NoonAcrossAClockChangeDay) {
    // Clocks go forward on 31 March and back on 27 October, so noon is UTC+2 on the first and
    // UTC+1 on the second. Adding twelve hours to midnight would be an hour off on both days:
    // 11:00Z instead of 10:00Z in March.
    test::ScopedTimeZone zone("Europe/Berlin");
    EXPECT_EQ(formatIsoDate(parseDatedFolderName("2024-03-31__x")->date), "2024-03-31T10:00:00Z");
    EXPECT_EQ(formatIsoDate(parseDatedFolderName("2024-10-27__x")->date), "2024-10-27T11:00:00Z");
    EXPECT_EQ(formatIsoDate(parseDatedFolderName("2024-03-30__x")->date), "2024-03-30T11:00:00Z");
}
