/*
 * Pins the exact text the JSON writer produces in its four styles, and what the reader, the typed
 * field access, the date functions and the base64 functions accept. The writer replaces bytes that
 * are not UTF-8, while the reader refuses malformed text as a whole with JsonError. Date and
 * base64 parsing report bad input by an empty result instead of an exception.
 */
#include <gtest/gtest.h>

#include "core/Json.hpp"

using namespace stackyard;

TEST(JsonWriter, DataFileStyleIsPrettySortedSpacedAndEscapesSlashes) {
    Json value = Json::object();
    value["b"] = "a/b";
    value["a"] = Json::array({1, 2});
    value["c"] = Json::object();
    value["d"] = Json::array();
    // This style has a space on both sides of the colon, writes "/" as "\/" and keeps empty
    // containers on one line.
    EXPECT_EQ(writeJson(value, JsonStyle::dataFile()),
              "{\n  \"a\" : [\n    1,\n    2\n  ],\n  \"b\" : \"a\\/b\",\n  \"c\" : {},\n  \"d\" : []\n}");
}

TEST(JsonWriter, ReportLineAndMailboxStyles) {
    Json value = Json::object();
    // "z" is added before "a" so that the sorted styles and the one that keeps insertion order
    // give different texts.
    value["z"] = "/x";
    value["a"] = true;
    EXPECT_EQ(writeJson(value, JsonStyle::report()), "{\n  \"a\" : true,\n  \"z\" : \"/x\"\n}");
    EXPECT_EQ(writeJson(value, JsonStyle::line()), "{\"a\":true,\"z\":\"/x\"}");
    EXPECT_EQ(writeJson(value, JsonStyle::mailbox()), "{\"z\":\"/x\",\"a\":true}");  // field order kept
}

// A whole double loses its fraction, so 192.0 is written "192", and other values take a short form
// that is not padded with digits. The two 64-bit extremes must come out exact, which a detour
// through double would not allow.
TEST(JsonWriter, Numbers) {
    struct Case {
        Json value;
        const char* text;
    } cases[] = {
        {Json(192.0), "192"},
        {Json(1.15), "1.15"},
        {Json(0.1), "0.1"},
        {Json(-3.0), "-3"},
        {Json(60), "60"},
        {Json(2.5e-8), "2.5e-08"},
        {Json(std::int64_t{-9223372036854775807LL - 1}), "-9223372036854775808"},
        {Json(std::uint64_t{18446744073709551615ULL}), "18446744073709551615"},
    };
    for (const auto& c : cases) EXPECT_EQ(writeJson(c.value, JsonStyle::line()), c.text);
    // JSON has no notation for NaN, so the writer throws instead of producing text that no reader
    // accepts.
    EXPECT_THROW(writeJson(Json(std::nan("")), JsonStyle::line()), JsonError);
}

TEST(JsonWriter, StringsAreEscapedAndInvalidUtf8Replaced) {
    EXPECT_EQ(writeJson(Json("q\"\\\n\t\x01 é"), JsonStyle::line()), "\"q\\\"\\\\\\n\\t\\u0001 é\"");
    // The literal is split because a hex escape takes in all hex digits that follow, and "b" is
    // one of them.
    EXPECT_EQ(writeJson(Json(std::string("a\xff"
                                         "b")),
                        JsonStyle::line()),
              "\"a\xEF\xBF\xBD"
              "b\"");
    Json keyed = Json::object();
    // C3 starts a two-byte sequence that never ends here; the broken piece becomes one U+FFFD.
    keyed[std::string("k\xc3")] = 1;
    EXPECT_EQ(writeJson(keyed, JsonStyle::line()), "{\"k\xEF\xBF\xBD\":1}");
}

// Keys that are no UTF-8 are written with U+FFFD; two that differ only in such bytes would
// become one key twice (two folders' overrides in recents.json): the first one is kept.
TEST(JsonWriter, KeysMadeEqualByReplacementAreWrittenOnce) {
    Json object = Json::object();
    object["b\xFF"] = 2;
    object["b\xFE"] = 1;
    object["a"] = 0;
    object["c\xEF\xBF\xBD"] = 3;  // a real U+FFFD meets the replaced ones too
    object["c\xFF"] = 4;
    // First means first inserted, even in a sorted style: "b\xFE" sorts before "b\xFF", but
    // "b\xFF" was added first and its 2 is kept. For "c" the real U+FFFD came first, so 3 stays
    // and 4 is dropped.
    EXPECT_EQ(writeJson(object, JsonStyle::line()), "{\"a\":0,\"b\xEF\xBF\xBD\":2,\"c\xEF\xBF\xBD\":3}");
    EXPECT_EQ(writeJson(object, JsonStyle::mailbox()), "{\"b\xEF\xBF\xBD\":2,\"a\":0,\"c\xEF\xBF\xBD\":3}");
}

TEST(JsonReader, ParsesOneValueAndRejectsTheRest) {
    EXPECT_EQ(parseJson("{\"a\":[1,2]}")["a"][1], 2);
    for (const char* bad : {"", "{", "{} {}", "{'a':1}", "[1,]", "\xff"})
        EXPECT_THROW(parseJson(bad), JsonError) << bad;
    // Nesting of 512 must be accepted and 100000 refused, so the depth limit has to lie between
    // them.
    EXPECT_NO_THROW(parseJson(std::string(512, '[') + std::string(512, ']')));
    EXPECT_THROW(parseJson(std::string(100000, '[') + std::string(100000, ']')), JsonError);
    EXPECT_NO_THROW(parseJson("\"" + std::string(1000, '[') + "\""));  // brackets inside a string do not nest
}

TEST(JsonReader, ATextHoldingNulIsRefusedWhereverItIs) {
    // The parser alone would stop at the NUL as at the end and take what came before.
    using namespace std::string_literals;
    // The s suffix keeps the literal's full length; as a plain C string each text would end at its
    // first NUL and the test would lose its point.
    for (const std::string& bad : {"{\"a\":1}\0garbage"s, "{\"a\":1}\0"s, "\0{\"a\":1}"s, "[1,\0 2]"s, "\"a\0b\""s}) {
        EXPECT_THROW(parseJson(bad), JsonError) << bad.size();
        EXPECT_FALSE(isValidJson(bad)) << bad.size();
    }
    EXPECT_EQ(parseJson("\"a\\u0000b\"").get<std::string>(), "a\0b"s);  // an escaped NUL is a character
}

// A required field throws when it is null, while an optional one reads null as absent. Numbers
// must fit the type without loss: 3.0 reads as 3, 1.5 is refused, and 4294967296 is one more than
// 32 unsigned bits can hold. A single item of the wrong type fails the whole list or map.
TEST(JsonReader, FieldsAreStrictAboutTypesAndRanges) {
    const Json j = parseJson(
        R"({"s":"x","n":null,"half":1.5,"whole":3.0,"neg":-1,"big":4294967296,"list":["a",1],"map":{"k":2}})");
    const JsonFields f(j, "record");
    EXPECT_EQ(f.string("s"), "x");
    EXPECT_FALSE(f.optionalString("n"));
    EXPECT_FALSE(f.optionalString("absent"));
    EXPECT_THROW(f.string("n"), JsonError);
    EXPECT_THROW(f.int64("half"), JsonError);
    EXPECT_EQ(f.int64("whole"), 3);
    EXPECT_THROW(f.optionalUInt32("neg"), JsonError);
    EXPECT_THROW(f.optionalUInt32("big"), JsonError);
    EXPECT_THROW(f.boolean("s"), JsonError);
    EXPECT_THROW(f.stringList("list"), JsonError);
    EXPECT_THROW(f.optionalStringMap("map"), JsonError);
    EXPECT_THROW(JsonFields(Json::array(), "record"), JsonError);
}

TEST(JsonDates, WholeSecondsInUtcAndTheInternetForms) {
    const auto t = parseIsoDate("2026-07-10T14:24:57Z");
    ASSERT_TRUE(t);
    EXPECT_EQ(formatIsoDate(*t), "2026-07-10T14:24:57Z");
    // Writing cuts off the fraction and does not round: 57.9 seconds stays 57. Reading, in
    // contrast, keeps fractions.
    EXPECT_EQ(formatIsoDate(*t + std::chrono::milliseconds(900)), "2026-07-10T14:24:57Z");
    // The offset is subtracted to reach UTC: 16:24:57 at +02:00 is 14:24:57Z.
    EXPECT_EQ(parseIsoDate("2026-07-10T16:24:57+02:00"), t);
    EXPECT_EQ(parseIsoDate("2026-07-10T14:24:57.250Z"), *t + std::chrono::milliseconds(250));
    EXPECT_EQ(parseIsoDate("2026-07-10t12:24:57-02:00"), t);
    EXPECT_EQ(parseIsoDate("2026-07-10T14:24:57z"), t);
    // A zone is required, with a colon in a numeric offset, and a decimal point needs digits after
    // it. Years 0001 and 9999 are well formed but lie outside the range of the clock.
    for (const char* bad :
         {"2026-07-10", "2026-07-10T14:24:57", "2026-02-30T00:00:00Z", "2026-07-10T14:24:57Zx", "x",
          "0001-01-01T00:00:00Z", "9999-12-31T23:59:59Z", "2026-07-10T14:24:57.Z", "2026-07-10T14:24:57+0200",
          "2026-07-10T14:24:57+02:0", "2026-07-10T24:00:00Z", "2026-13-10T14:24:57Z", "2026-07-10 14:24:57Z"})
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
}

TEST(JsonBase64, RoundTripsAndRejectsMalformedText) {
    struct Case {
        const char* bytes;
        const char* text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}};
    for (const auto& c : cases) {
        EXPECT_EQ(encodeBase64(c.bytes), c.text);
        EXPECT_EQ(decodeBase64(c.text), c.bytes);
    }
    // Padding may stand only at the very end, and the length must be a multiple of four, so two
    // padded texts joined together are refused.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!A==", "Zg==Zg==", "=Zg="}) EXPECT_FALSE(decodeBase64(bad)) << bad;
}
