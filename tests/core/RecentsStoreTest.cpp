/*
 * Covers how the launch history is loaded, repaired, updated and saved as recents.json. Loading
 * can migrate old dates, merge duplicates and drop an outdated key, and it writes the file back
 * when it has changed something. Recording a launch works on a value in memory and reaches the
 * disk through a separate save. A file that cannot be decoded is moved to a free name first. If
 * that is impossible, or the file cannot be read, later saves through the same store must leave it
 * alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ConfigStore.hpp"
#include "core/FileIO.hpp"
#include "support/TestEnvironment.hpp"
#include "support/Unprivileged.hpp"

using namespace stackyard;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The text has to be a valid date, because the parse result is dereferenced without a check.
Timestamp at(const char* iso) { return *parseIsoDate(iso); }

// home is declared first so that the temporary home is in place when the store is built. The
// helpers read and write the file directly, which lets a test compare the exact text with what the
// store makes of it.
struct RecentsStoreTest : ::testing::Test {
    test::TempHome home;
    ConfigStore store;

    void writeRecents(const std::string& text) const {
        home.dir().writeFile(".local/share/Stackyard/recents.json", text);
    }
    std::string recentsText() const { return home.dir().readFile(".local/share/Stackyard/recents.json"); }
    // Builds the JSON by hand without escaping, so paths and names must not hold quotes or
    // backslashes. Without a date the key is left out altogether.
    std::string entry(const std::string& path, const std::string& name, int count, const char* date = nullptr) const {
        std::string e =
            R"({"path":")" + path + R"(","projectName":")" + name + R"(","interactionCount":)" + std::to_string(count);
        if (date) e += std::string(R"(,"lastOpenedAt":")") + date + "\"";
        return e + "}";
    }
};

}  // namespace

TEST_F(RecentsStoreTest, MissingFileLoadsEmptyAndWritesNothing) {
    const auto recents = store.loadRecents();
    EXPECT_TRUE(recents.recents.empty());
    // The empty history already has the current version, so the date migration will not be applied
    // to it later.
    EXPECT_EQ(recents.launchHistoryVersion, 1);
    EXPECT_FALSE(fs::exists(store.recentsPath()));
}

TEST_F(RecentsStoreTest, LaunchHistoryMigrationClearsDatesBeforeTheCutoff) {
    // The file has no launchHistoryVersion, which is what sets off the migration. The two dates
    // are one second apart: 14:24:56 is cleared and 14:24:57 is kept.
    writeRecents(R"({"recents":[)" + entry("~/a", "a", 3, "2026-07-10T14:24:56Z") + "," +
                 entry("~/b", "b", 1, "2026-07-10T14:24:57Z") + "]}");
    const auto recents = store.loadRecents();
    ASSERT_EQ(recents.recents.size(), 2u);
    EXPECT_FALSE(recents.recents[0].lastOpenedAt);
    // Just the date is cleared; the count of past launches stays.
    EXPECT_EQ(recents.recents[0].interactionCount, 3);
    EXPECT_EQ(recents.recents[1].lastOpenedAt, at("2026-07-10T14:24:57Z"));
    EXPECT_EQ(recents.launchHistoryVersion, 1);
    // The migrated history was written during the load, so the next load does not have to repeat
    // the work.
    EXPECT_EQ(ConfigStore::decodeRecents(recentsText()), recents);
}

TEST_F(RecentsStoreTest, DuplicatesMergeAtTheFirstPosition) {
    home.dir().makeFolder("Code/app");
    // The first and third entries name the same folder, once with a tilde and once as an absolute
    // path, with another entry between them to show which position survives.
    writeRecents(R"({"launchHistoryVersion":1,"recents":[)" + entry("~/Code/app", "old", 2, "2026-08-01T00:00:00Z") +
                 "," + entry("~/x", "x", 1) + "," + entry(home.dir() / "Code/app", "new", 3, "2026-09-01T00:00:00Z") +
                 "]}");
    const auto recents = store.loadRecents();
    ASSERT_EQ(recents.recents.size(), 2u);
    const auto& merged = recents.recents[0];
    EXPECT_EQ(merged.path, "~/Code/app");  // same display form: the first path text stays
    // The counts are added, 2 + 3 = 5, while the name and date come from the entry that was opened
    // last.
    EXPECT_EQ(merged.interactionCount, 5);
    EXPECT_EQ(merged.projectName, "new");
    EXPECT_EQ(merged.lastOpenedAt, at("2026-09-01T00:00:00Z"));
    EXPECT_EQ(ConfigStore::decodeRecents(recentsText()).recents, recents.recents);  // rewritten
}

TEST_F(RecentsStoreTest, PathsThroughSymbolicLinksMergeAndTheShorterFormWins) {
    home.dir().makeFolder("Code/real-project");
    // "~/p" and "~/Code/real-project" differ as text and match just after the link is resolved, so
    // both have to exist on disk.
    fs::create_directory_symlink(home.dir() / "Code/real-project", home.dir() / "p");
    auto merged = ConfigStore::mergeDuplicateRecents(
        {.recents = {{.path = "~/Code/real-project", .projectName = "a", .interactionCount = 1},
                     {.path = "~/p", .projectName = "b", .interactionCount = 1}}});
    ASSERT_EQ(merged.recents.size(), 1u);
    EXPECT_EQ(merged.recents[0].path, "~/p");
    EXPECT_EQ(merged.recents[0].projectName, "a");  // neither has a date: nothing else moves
}

TEST_F(RecentsStoreTest, OldKeyForcesARewriteOtherwiseNothingIsWritten) {
    // The version is current and there are no duplicates, so the old lastInteractedAt key is the
    // one reason to write.
    const std::string withOldKey =
        R"({"launchHistoryVersion":1,"recents":[{"path":"~\/a","projectName":"a","interactionCount":1,"lastInteractedAt":"2026-01-01T00:00:00Z"}]})";
    writeRecents(withOldKey);
    store.loadRecents();
    EXPECT_EQ(recentsText().find("lastInteractedAt"), std::string::npos);

    const std::string clean =
        R"({"launchHistoryVersion":1,"recents":[{"path":"~\/a","projectName":"a","interactionCount":1}]})";
    writeRecents(clean);
    store.loadRecents();
    // Comparing the whole text shows that a load without changes leaves the file byte for byte as
    // it was.
    EXPECT_EQ(recentsText(), clean);
}

TEST_F(RecentsStoreTest, SixtyEntriesLoadWholeAndSaveFifty) {
    std::string text = R"({"launchHistoryVersion":1,"recents":[)";
    for (int i = 0; i < 60; ++i) text += (i ? "," : "") + entry("~/p" + std::to_string(i), "p", 1);
    writeRecents(text + "]}");
    const auto recents = store.loadRecents();
    EXPECT_EQ(recents.recents.size(), 60u);
    // Going over the limit is no reason to rewrite on load. The cut to 50 happens in the save
    // below, so the ten extra entries are still in memory until then.
    EXPECT_EQ(recentsText(), text + "]}");
    store.saveRecents(recents);
    EXPECT_EQ(ConfigStore::decodeRecents(recentsText()).recents.size(), 50u);
}

TEST_F(RecentsStoreTest, UndecodableFileIsSetAsideNotOverwritten) {
    // The entry has no interactionCount, and the file as a whole is rejected rather than just that
    // entry. Its overrides would be lost if the file were simply replaced.
    const std::string bad = R"({"recents":[{"path":"~/a","projectName":"a"}],"overrides":{"~/a":{"icon":"star"}}})";
    writeRecents(bad);
    const auto recents = store.loadRecents();
    EXPECT_TRUE(recents.recents.empty());
    // Saving is allowed here because the bad file has already been moved to its own name.
    store.saveRecents(recents);
    EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/recents.json.corrupt"), bad);

    // A second bad file gets a copy of its own.
    writeRecents("second");
    EXPECT_TRUE(store.loadRecents().recents.empty());
    EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/recents.json.corrupt"), bad);
    // The numbering starts at 2, as the first copy has no number, and an earlier copy is not
    // overwritten.
    EXPECT_EQ(home.dir().readFile(".local/share/Stackyard/recents.json.corrupt-2"), "second");
}

// Loading such a file hands back an empty history; the app's next save must not write that
// over the person's favourites.
TEST_F(RecentsStoreTest, AFileThatCannotBeSetAsideOrReadIsNeverSavedOver) {
    const std::string bad = R"({"recents":[{"path":"~/a"}],"overrides":{"~/a":{"icon":"star"}}})";
    writeRecents(bad);
    // Takes each name a copy could get, from the plain ".corrupt" up to the highest number, so the
    // load finds no free one.
    for (int copy = 1; copy <= maxSetAsideCopies; ++copy)
        home.dir().writeFile(
            ".local/share/Stackyard/recents.json.corrupt" + (copy > 1 ? "-" + std::to_string(copy) : ""), "x");
    const auto recents = store.loadRecents();
    EXPECT_TRUE(recents.recents.empty());
    // Imitates what the app does next: it adds a launch to the empty history and saves. That save
    // has to be dropped, since the bad file is still in its place.
    store.saveRecents(
        ConfigStore::recordLaunch(recents, "~/b", std::nullopt, std::nullopt, "b", at("2027-01-01T00:00:00Z")));
    EXPECT_EQ(recentsText(), bad);

    const std::string good = "{\"recents\":[" + entry("~/a", "a", 1) + "]}";
    writeRecents(good);
    const std::string file = home.dataFolder() + "/recents.json";
    fs::permissions(file, fs::perms::none);
    // Root could read the file whatever its mode, so the load and the save both run as a user who
    // is bound by it.
    test::runAsUnprivilegedUser(home.home(), [&] {
        const auto unreadable = store.loadRecents();
        EXPECT_TRUE(unreadable.recents.empty());
        store.saveRecents(unreadable);
    });
    // The permissions are restored before the check, which has to read the file itself.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(recentsText(), good);
}

TEST(RecordLaunch, MovesToTheFrontCountsAndCuts) {
    test::TempHome home;
    const auto t1 = at("2026-09-01T00:00:00Z"), t2 = at("2026-09-02T00:00:00Z");
    ConfigStore::RecentsFile recents;
    // Starts from a full list of 50, so that the next steps show whether the limit holds.
    for (int i = 0; i < 50; ++i)
        recents.recents.push_back({.path = "~/p" + std::to_string(i),
                                   .rootID = "r",
                                   .rootName = "R",
                                   .projectName = "p",
                                   .interactionCount = 1});

    // The stored "~/p7" and this absolute path are recognised as the same folder. The entry moves
    // to the front with a count of 2 and takes the new spelling, and the length does not change.
    auto updated = ConfigStore::recordLaunch(recents, home.home() + "/p7", std::nullopt, std::nullopt, "seven", t1);
    EXPECT_EQ(updated.recents.size(), 50u);
    EXPECT_EQ(updated.recents[0].path, home.home() + "/p7");
    EXPECT_EQ(updated.recents[0].interactionCount, 2);
    EXPECT_EQ(updated.recents[0].rootID, "r");  // kept when none is given
    EXPECT_EQ(updated.recents[0].rootName, "R");
    EXPECT_EQ(updated.recents[0].projectName, "seven");
    EXPECT_EQ(updated.recents[0].lastOpenedAt, t1);

    // This is a new path, so the list grows to 51 and has to be cut. The order is now "~/new", p7,
    // p0 to p6 and p8 to p49, and dropping p49 leaves p48 last.
    updated = ConfigStore::recordLaunch(updated, "~/new", "c", "Code", "new", t2);
    EXPECT_EQ(updated.recents.size(), 50u);
    EXPECT_EQ(updated.recents[0].path, "~/new");
    EXPECT_EQ(updated.recents[0].interactionCount, 1);
    EXPECT_EQ(updated.recents[1].path, home.home() + "/p7");
    EXPECT_EQ(updated.recents.back().path, "~/p48");  // the last one dropped off
}

// Two folders whose names differ only in bytes that are no UTF-8 would both be written as
// the same key: the file holds it once, and stays readable.
TEST_F(RecentsStoreTest, OverridesOfNamesThatAreNoUtf8NeverShareAKeyInTheFile) {
    ConfigStore::RecentsFile recents;
    // A lone E8 or E9 byte is not valid UTF-8. In memory the two keys are still different, so both
    // overrides are there before the save.
    recents.overrides["~/caf\xE8"] = ProjectOverride{.icon = "star"};
    recents.overrides["~/caf\xE9"] = ProjectOverride{.icon = "book"};
    store.saveRecents(recents);
    const std::string text = recentsText();
    // Each invalid byte is written as the replacement character U+FFFD, the bytes EF BF BD, so
    // both keys turn into this text. The slash appears escaped, as the writer puts it.
    const std::string key = "\"~\\/caf\xEF\xBF\xBD\"";
    ASSERT_NE(text.find(key), std::string::npos) << text;
    // The second search starts one byte after the first match, so it finds the key just when it
    // was written twice.
    EXPECT_EQ(text.find(key, text.find(key) + 1), std::string::npos) << text;
    // One override is left after reading back. Which of the two survives is not fixed here.
    EXPECT_EQ(ConfigStore::decodeRecents(text).overrides.size(), 1u);
}
