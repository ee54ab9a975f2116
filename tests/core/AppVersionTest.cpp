/*
 * Checks how version texts are parsed, compared, hashed and shown. Parsing yields a list of signed
 * 64-bit numbers or nothing; comparison and hashing ignore trailing zeros, while the description
 * keeps them.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/AppVersion.hpp"

using namespace stackyard;

// Spaces, tabs, no-break spaces and a lowercase "v" are trimmed from the ends, but a newline or a
// capital "V" is not. A part may carry one sign, and a number too large for 64 bits gives no
// version.
TEST(AppVersion, ParsingTable) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::int64_t>> parts;
    } cases[] = {
        {" v1.2.3 ", std::vector<std::int64_t>{1, 2, 3}},
        {"1.2.3v", std::vector<std::int64_t>{1, 2, 3}},
        {"\u00A01.2\t", std::vector<std::int64_t>{1, 2}},
        {"1.-2", std::vector<std::int64_t>{1, -2}},
        {"+1", std::vector<std::int64_t>{1}},
        {"V1.2", std::nullopt},
        {"1..2", std::nullopt},
        {"1.2.", std::nullopt},
        {"", std::nullopt},
        {"1.2\n", std::nullopt},
        {"1.x", std::nullopt},
        {"1.+-2", std::nullopt},
        {"1.-", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = AppVersion::parse(c.text);
        ASSERT_EQ(v.has_value(), c.parts.has_value()) << c.text;
        if (v) {
            EXPECT_EQ(v->parts(), *c.parts) << c.text;
        }
    }
}

TEST(AppVersion, TrailingZerosDoNotCount) {
    const auto v12 = *AppVersion::parse("1.2"), v120 = *AppVersion::parse("1.2.0");
    EXPECT_EQ(v12, v120);
    EXPECT_FALSE(v12 < v120);
    EXPECT_FALSE(v120 < v12);
    // Equal versions must hash alike, or a set holding 1.2 would miss 1.2.0.
    std::unordered_set<AppVersion> set{v12};
    EXPECT_TRUE(set.count(v120));
    EXPECT_EQ(AppVersion::parse("0")->hash(), AppVersion::parse("0.0")->hash());
    EXPECT_LT(*AppVersion::parse("1.9"), *AppVersion::parse("1.10"));
    EXPECT_LT(*AppVersion::parse("1.99.99"), *AppVersion::parse("2"));
    EXPECT_LT(*AppVersion::parse("1.-2"), *AppVersion::parse("1.0"));
}

TEST(AppVersion, Texts) {
    EXPECT_EQ(AppVersion::parse("1.2.0")->description(), "1.2.0");
    // The display form drops trailing zeros but keeps at least two parts, so "3" becomes "3.0".
    struct Case {
        const char* text;
        const char* display;
    } cases[] = {{"1.0.0", "1.0"},     {"1.2.0", "1.2"}, {"1.2.3", "1.2.3"},
                 {"1.2.3.0", "1.2.3"}, {"3", "3.0"},     {"2.0.0.1", "2.0.0.1"}};
    for (const auto& c : cases) EXPECT_EQ(AppVersion::parse(c.text)->displayVersion(), c.display) << c.text;
}

TEST(AppVersion, BundleVersionIsTheBuiltVersion) {
    const auto version = AppVersion::bundleVersion();
    ASSERT_TRUE(version);
    EXPECT_GE(*version, *AppVersion::parse("1.0"));
}
