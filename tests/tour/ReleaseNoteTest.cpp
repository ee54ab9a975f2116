/*
 * Follows a release note from Markdown text to the message shown at launch. Parsing yields a title
 * and blocks, loading gathers a folder's notes and attaches texts from announcements.json,
 * chooseLaunchMessage picks one message from stored state and those notes, and
 * LaunchMessageSchedule decides whether it appears now or waits for a summon. Most tests run on
 * literals or a temporary folder; two read the real releases folder and so judge the shipped
 * texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/AppVersion.hpp"
#include "core/BuildInfo.hpp"
#include "support/TempDir.hpp"
#include "tour/LaunchMessage.hpp"
#include "tour/ReleaseNote.hpp"

namespace stackyard {
namespace {

using Paragraph = ReleaseNote::Paragraph;
using Bullet = ReleaseNote::Bullet;
using Kind = LaunchMessage::Kind;

// The parse result is dereferenced unchecked, so pass just literals that are valid versions.
AppVersion v(const char* text) { return *AppVersion::parse(text); }

// Gives the text forms, because 1.2 and 1.2.0 compare equal as versions and could not be told
// apart in an expectation.
std::vector<std::string> versions(const std::vector<ReleaseNote>& notes) {
    std::vector<std::string> out;
    out.reserve(notes.size());
    for (const auto& note : notes) out.push_back(note.version.description());
    return out;
}

TEST(ReleaseNoteParsing, HeadingsBulletsParagraphsAndContinuations) {
    struct Case {
        const char* text;
        const char* title;
        std::vector<ReleaseNote::Block> blocks;
    };
    // A heading sets the title and leaves no block; without one the title falls back to the
    // version, where 1.2.0 reads 1.2. In the last case the second heading replaces the first, the
    // tab before the dash still allows a bullet, and the asterisks stay as text.
    const Case cases[] = {
        {"", "Stackyard 1.2", {}},
        {"# Big one\n- First\n  and more", "Big one", {Bullet{"First and more"}}},
        {"one\ntwo\n\nthree", "Stackyard 1.2", {Paragraph{"one two"}, Paragraph{"three"}}},
        // Indented after a paragraph, a line joins the paragraph, not a bullet.
        {"- a\ntext\n  more", "Stackyard 1.2", {Bullet{"a"}, Paragraph{"text more"}}},
        // A lone mark loses the space it needs to trimming: it is text.
        {"-\n#  \n* x", "Stackyard 1.2", {Paragraph{"- #"}, Bullet{"x"}}},
        // Only the mark and one space go: further spaces stay.
        {"#  Spaced\n-  two", " Spaced", {Bullet{" two"}}},
        // A carriage return and a line feed are two line ends: the lines do not join into one
        // paragraph, while an indented line still continues the bullet above.
        {"one\r\ntwo\r\n- b\r\n  c", "Stackyard 1.2", {Paragraph{"one"}, Paragraph{"two"}, Bullet{"b c"}}},
        {"a\u2028b\u0085c", "Stackyard 1.2", {Paragraph{"a b c"}}},
        {"# One\n# Two\n\t- tabbed *bullet*", "Two", {Bullet{"tabbed *bullet*"}}},
    };
    for (const auto& c : cases) {
        const ReleaseNote note = parseReleaseNote(c.text, v("1.2.0"), std::nullopt);
        EXPECT_EQ(note.title, c.title) << c.text;
        EXPECT_EQ(note.blocks, c.blocks) << c.text;
    }
}

class ReleaseFolder : public ::testing::Test {
protected:
    test::TempDir dir;
    void note(const std::string& name, const std::string& text = "- A change") { dir.writeFile(name, text); }
};

TEST_F(ReleaseFolder, LoadsPublishedNotesUpToTheRunningVersionNewestFirst) {
    note("v1.1.md");
    note("v1.2.md");
    note("v1.2.0.md");  // the same release as 1.2: both load
    // DRAFT inside a sentence does not make a draft. In v1.2.5 it stands alone on its line once
    // trimmed, which keeps that note out although 1.2.5 is older than 1.3.
    note("v1.3.md", "- Fine, no DRAFT");
    note("v1.4.md");                             // newer than the running version
    note("v1.2.5.md", "- Almost\n\t DRAFT \n");  // a draft, wherever the line is
    note("V1.6.md");
    note("v1.7.MD");
    note("1.8.md");
    note("vx.md");
    note("v1.9.md", std::string("- bad \xC3\x28 bytes"));
    note("v1.0.md.txt");
    dir.makeFolder("v0.9.md");
    // Keys are matched as versions, with or without the v: the "v1.2" entry announces both the 1.2
    // and the 1.2.0 note. A key that is no version does not spoil the other entries.
    dir.writeFile("announcements.json",
                  R"({"v1.2": "Twelve", "1.2.0": "Ignored twin", "1.3": "", "1.x": "not a version"})");

    const auto notes = loadReleaseNotes(dir.path(), v("1.3"));
    ASSERT_EQ(notes.size(), 4u);
    auto found = versions(notes);
    // The range covers positions 1 and 2. The first and last entries stay where loading put them,
    // so the newest-first order is still checked.
    std::sort(found.begin() + 1, found.begin() + 3);  // equal versions keep no order
    EXPECT_EQ(found, (std::vector<std::string>{"1.3", "1.2", "1.2.0", "1.1"}));
    EXPECT_EQ(notes[0].announcement, "");
    EXPECT_EQ(notes[0].blocks, (std::vector<ReleaseNote::Block>{Bullet{"Fine, no DRAFT"}}));
    EXPECT_EQ(notes[1].announcement, "Twelve");
    EXPECT_EQ(notes[2].announcement, "Twelve");
    EXPECT_EQ(notes[3].announcement, std::nullopt);
    EXPECT_EQ(notes[1], notes[2]);  // 1.2 and 1.2.0 are one version
}

TEST_F(ReleaseFolder, ABadAnnouncementsFileAnnouncesNothing) {
    note("v1.2.md");
    // The first text is valid JSON, but its one value that is not a string costs the good 1.2
    // entry its announcement too. "[]" is valid but no object, and "{" breaks off.
    for (const char* json : {R"({"1.2": "Twelve", "1.3": 3})", "[]", "{", ""}) {
        dir.writeFile("announcements.json", json);
        EXPECT_EQ(loadReleaseNotes(dir.path(), v("2.0")).at(0).announcement, std::nullopt) << json;
    }
    EXPECT_TRUE(loadReleaseNotes(dir / "missing", v("2.0")).empty());
}

// Ties a version bump to the shipped notes: the new version needs a published note, an
// announcement, at least four blocks and the default title. Newest-first order lets notes[0] stand
// for the running version.
TEST(ShippedReleaseNotes, TheRunningVersionHasAnAnnouncedNote) {
    const auto running = AppVersion::bundleVersion();
    ASSERT_TRUE(running) << buildVersion();
    const auto notes = loadReleaseNotes(STACKYARD_RELEASES_DIR, *running);
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes[0].version, *running);
    EXPECT_TRUE(notes[0].announcement);
    EXPECT_EQ(notes[0].title, "Stackyard " + running->displayVersion());
    EXPECT_GE(notes[0].blocks.size(), 4u);
}

// Every key cap of the app says "Enter": the notes name the key the same way.
TEST(ShippedReleaseNotes, NameTheKeyAsItsCapReads) {
    // Counts the files read, so that a folder without notes fails at the end instead of passing
    // with nothing checked.
    int notes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(STACKYARD_RELEASES_DIR)) {
        if (entry.path().extension() != ".md") continue;
        ++notes;
        std::ifstream file(entry.path());
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The search is case-sensitive and matches parts of words: "Returns" fails, "return"
        // passes.
        EXPECT_EQ(text.find("Return"), std::string::npos) << entry.path();
    }
    EXPECT_GT(notes, 0);
}

std::vector<ReleaseNote> announced(std::initializer_list<std::pair<const char*, bool>> releases) {
    std::vector<ReleaseNote> notes;
    for (const auto& [version, hasAnnouncement] : releases)
        notes.push_back({.version = v(version),
                         .title = "",
                         .announcement = hasAnnouncement ? std::optional<std::string>("") : std::nullopt});
    return notes;
}

TEST(LaunchMessageChoice, FollowsTheRules) {
    const auto notes = announced({{"1.3", false}, {"1.2", true}, {"1.1", true}});
    struct Case {
        bool onboarded;
        std::optional<std::int64_t> tourSeen;
        std::optional<const char*> last;
        const char* running;
        std::vector<ReleaseNote> notes;
        LaunchMessage expected;
    };
    // Missing onboarding wins over the rest, and an outdated tour wins over announced notes.
    // Otherwise a note counts if it is announced, newer than the last version and no newer than
    // the running one: from 1.1 to 1.3 that leaves 1.2, as 1.3 has no announcement and 1.1 is not
    // newer than itself. The result is newest first even when the list is not.
    const Case cases[] = {
        {false, 2, "1.0", "2.0", notes, LaunchMessage::onboarding()},
        {true, 2, std::nullopt, "1.3", notes, LaunchMessage::recordOnly()},
        {true, std::nullopt, "1.3", "1.3", notes, LaunchMessage::updatedTour(1)},
        {true, 1, "1.0", "1.3", notes, LaunchMessage::updatedTour(1)},
        {true, 2, "1.2", "1.2.0", notes, LaunchMessage::none()},
        {true, 2, "1.4", "1.3", notes, LaunchMessage::none()},
        {true, 2, "1.1", "1.3", notes, LaunchMessage::whatsNew({v("1.2")})},
        {true, 2, "1.0", "1.3", notes, LaunchMessage::whatsNew({v("1.2"), v("1.1")})},
        {true, 2, "1.0", "1.3", announced({{"1.1", true}, {"1.3", true}}),
         LaunchMessage::whatsNew({v("1.3"), v("1.1")})},
        {true, 2, "1.0", "1.2", announced({{"1.3", true}}), LaunchMessage::none()},
        {true, 2, "1.2", "1.3", announced({{"1.3", false}}), LaunchMessage::none()},
    };
    for (const auto& c : cases) {
        const auto last = c.last ? std::optional<AppVersion>(v(*c.last)) : std::nullopt;
        // The 2 is the current tour version: a stored 2 is up to date, while 1 or no value leads
        // to updatedTour(1).
        EXPECT_EQ(chooseLaunchMessage(c.onboarded, c.tourSeen, 2, last, v(c.running), c.notes), c.expected)
            << c.onboarded << " " << c.last.value_or("-") << " " << c.running;
    }
}

TEST(LaunchMessageSchedule, FreshWaitingAndSettled) {
    using Outcome = LaunchMessageSchedule::Outcome;
    const auto whatsNew = LaunchMessage::whatsNew({v("1.2")});

    // One schedule through a quiet start: the message is held back, a second take has nothing to
    // show while it waits, and settleAtSummon() returns true once, which tells the first summon
    // from later ones.
    LaunchMessageSchedule quiet;
    EXPECT_EQ(quiet.takeLaunchMessage(whatsNew, true), (Outcome{Outcome::Kind::waitForSummon, LaunchMessage::none()}));
    EXPECT_TRUE(quiet.awaitingSummon());
    EXPECT_EQ(quiet.takeLaunchMessage(whatsNew, false), (Outcome{Outcome::Kind::record, LaunchMessage::none()}));
    EXPECT_TRUE(quiet.settleAtSummon());
    EXPECT_FALSE(quiet.settleAtSummon());
    EXPECT_TRUE(quiet.settled());

    struct Case {
        LaunchMessage message;
        bool quiet;
        Outcome expected;
    };
    // Quiet alone holds back an updated tour but not onboarding. recordOnly opens no window, so it
    // goes through at once.
    const Case cases[] = {
        {LaunchMessage::onboarding(), true, {Outcome::Kind::show, LaunchMessage::onboarding()}},
        {LaunchMessage::updatedTour(1), true, {Outcome::Kind::waitForSummon, LaunchMessage::none()}},
        {LaunchMessage::updatedTour(1), false, {Outcome::Kind::show, LaunchMessage::updatedTour(1)}},
        {whatsNew, false, {Outcome::Kind::show, whatsNew}},
        {LaunchMessage::recordOnly(), true, {Outcome::Kind::record, LaunchMessage::recordOnly()}},
        {LaunchMessage::none(), false, {Outcome::Kind::record, LaunchMessage::none()}},
    };
    // A command's start in the background holds every window back, the first-run tour too.
    for (const auto& message : {LaunchMessage::onboarding(), LaunchMessage::updatedTour(1), whatsNew}) {
        LaunchMessageSchedule byCommand;
        EXPECT_EQ(byCommand.takeLaunchMessage(message, true, true),
                  (Outcome{Outcome::Kind::waitForSummon, LaunchMessage::none()}));
    }
    LaunchMessageSchedule recordOnly;
    EXPECT_EQ(recordOnly.takeLaunchMessage(LaunchMessage::recordOnly(), true, true),
              (Outcome{Outcome::Kind::record, LaunchMessage::recordOnly()}));

    for (const auto& c : cases) {
        LaunchMessageSchedule fresh;
        EXPECT_EQ(fresh.takeLaunchMessage(c.message, c.quiet), c.expected);
        EXPECT_EQ(fresh.takeLaunchMessage(c.message, c.quiet), (Outcome{Outcome::Kind::record, LaunchMessage::none()}));
        // settleAtSummon() stands first so that it runs in each case; it may return true just
        // where the first take was left waiting.
        EXPECT_FALSE(fresh.settleAtSummon() && c.expected.kind != Outcome::Kind::waitForSummon);
    }
}

}  // namespace
}  // namespace stackyard
