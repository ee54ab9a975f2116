// Relative times through ICU, in two locales, counted in the local time zone.
#include <gtest/gtest.h>

#include "core/Json.hpp"
#include "launcher/RelativeTimeFormatter.hpp"
#include "support/TestEnvironment.hpp"

namespace stackyard {
namespace {

// The text must be a valid ISO date, since the parsed result is dereferenced without a check.
Timestamp at(const char* iso) { return *parseIsoDate(iso); }

TEST(RelativeTimeFormatterTest, TheLargestUnitThatDiffersInTwoLocales) {
    // Units are counted in local time, so the zone is pinned before anything is formatted; the
    // result then doesn't depend on the machine's own zone.
    test::ScopedTimeZone zone("Europe/Berlin");
    const RelativeTimeFormatter english(icu::Locale("en_US"));
    const RelativeTimeFormatter german(icu::Locale("de_DE"));
    const Timestamp now = at("2024-06-15T12:00:00Z");
    struct Case {
        const char* date;
        const char* english;
        const char* german;
    };
    // One date for each unit, then a future date and an equal one. Smaller remainders are dropped:
    // 5 June is ten days back, which gives one week and not "10 days ago".
    const Case cases[] = {
        {"2024-06-15T11:59:30Z", "30 seconds ago", "vor 30 Sekunden"},
        {"2024-06-15T11:55:00Z", "5 minutes ago", "vor 5 Minuten"},
        {"2024-06-15T09:00:00Z", "3 hours ago", "vor 3 Stunden"},
        {"2024-06-14T12:00:00Z", "1 day ago", "vor 1 Tag"},
        {"2024-06-05T12:00:00Z", "1 week ago", "vor 1 Woche"},
        {"2024-04-15T12:00:00Z", "2 months ago", "vor 2 Monaten"},
        {"2021-06-15T12:00:00Z", "3 years ago", "vor 3 Jahren"},
        {"2024-06-15T14:00:00Z", "in 2 hours", "in 2 Stunden"},
        {"2024-06-15T12:00:00Z", "now", "jetzt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(english.format(at(c.date), now), c.english) << c.date;
        EXPECT_EQ(german.format(at(c.date), now), c.german) << c.date;
    }
}

TEST(RelativeTimeFormatterTest, UnitsAreCalendarUnits) {
    // From 1 March back to 31 January is one calendar month and a day, not 30 days.
    test::ScopedTimeZone zone("Europe/Berlin");
    const RelativeTimeFormatter english(icu::Locale("en_US"));
    EXPECT_EQ(english.format(at("2024-01-31T12:00:00Z"), at("2024-03-01T12:00:00Z")), "1 month ago");
    // In Berlin these are 23:30 on 14 June and 00:10 on 15 June. Crossing local midnight must not
    // count as a day while less than 24 hours have passed.
    EXPECT_EQ(english.format(at("2024-06-14T21:30:00Z"), at("2024-06-14T22:10:00Z")), "40 minutes ago");
}

}  // namespace
}  // namespace stackyard
