// The hot-key managers over a fake backend: replacing, refusing, and each manager acting only
// on its own key, on a later turn.
#include <gtest/gtest.h>

#include "platform/FakeHotkeyBackend.hpp"
#include "platform/ManualScheduler.hpp"
#include "shell/HotkeyManager.hpp"

namespace stackyard {
namespace {

// Exercises hot-key managers in two separate steps: a press on the fake backend puts the reaction
// in the scheduler's queue, and runDue then carries it out. The managers in the fixture share one
// backend and one scheduler, so a key that reached the wrong manager would show in the wrong
// counter. The tests read the backend's list of registrations and its call count to see what is
// held, and the counters to see what was acted on.
constexpr std::uint32_t space = 49, escape = 53, kKey = 40, option = 0x800, command = 0x100;

// The backend and the scheduler are declared before the managers because members are built in this
// order and destroyed in reverse: a manager gives its key back on destruction, so the backend must
// still exist then.
struct Managers : ::testing::Test {
    FakeHotkeyBackend backend;
    ManualScheduler scheduler;
    // The ids differ in the four-character code alone; both carry the number 1.
    HotkeyManager summon{backend, scheduler, {fourCharCode("STKY"), 1}};
    HotkeyManager escapeKey{backend, scheduler, {fourCharCode("STKE"), 1}};
    int summons = 0, escapes = 0;

    void SetUp() override {
        summon.onSummon = [this] { ++summons; };
        escapeKey.onSummon = [this] { ++escapes; };
    }
};

TEST_F(Managers, RegisteringAgainReplacesTheKey) {
    summon.registerHotKey(space, option);
    summon.registerHotKey(kKey, command);
    ASSERT_EQ(backend.registrations.size(), 1u);
    EXPECT_EQ(backend.registrations[0].macKeyCode, kKey);
    // The return value of press says whether anybody holds that combination, so false here shows
    // that the first key was given back, not merely covered by the second.
    EXPECT_FALSE(backend.press(space, option));
    EXPECT_TRUE(backend.press(kKey, command));
    scheduler.runDue();
    EXPECT_EQ(summons, 1);
}

// A capture's end and its announcement both ask for the new key: it is taken once.
TEST_F(Managers, TheKeyHeldAlreadyIsNotTakenAgain) {
    summon.registerHotKey(kKey, command);
    summon.registerHotKey(kKey, command);
    EXPECT_EQ(backend.registerCalls, 1);
    // After unregister the same combination must go to the backend again, taking the count from 1
    // to 2. A manager that still remembered the key would skip the call and hold nothing.
    summon.unregister();
    summon.registerHotKey(kKey, command);
    EXPECT_EQ(backend.registerCalls, 2);
    EXPECT_TRUE(backend.press(kKey, command));
}

TEST_F(Managers, EachActsOnlyOnItsOwnKeyAndOnALaterTurn) {
    summon.registerHotKey(space, option);
    escapeKey.registerHotKey(escape, 0);
    // The third argument is the time of the press, which the manager keeps for lastPressTime.
    backend.press(escape, 0, 1234);
    EXPECT_EQ(escapes, 0);  // never inside the backend's event handling
    scheduler.runDue();
    EXPECT_EQ(escapes, 1);
    EXPECT_EQ(summons, 0);
    EXPECT_EQ(escapeKey.lastPressTime(), 1234u);
    backend.press(space, option);
    scheduler.runDue();
    EXPECT_EQ(summons, 1);
    EXPECT_EQ(escapes, 1);
}

TEST_F(Managers, ARefusedKeyLeavesTheStatusAndNoKeyAndTheNextTryStartsClean) {
    summon.registerHotKey(kKey, command);
    backend.refused.insert({space, option});
    summon.registerHotKey(space, option);
    EXPECT_EQ(summon.lastStatus(), HotkeyStatus::badAccess);
    EXPECT_FALSE(summon.isRegistered());
    EXPECT_TRUE(backend.registrations.empty());  // the earlier key is gone too
    // The refused combination is asked for once more. If the failed try had been remembered as the
    // held key, this call would be skipped and the status would stay badAccess.
    backend.refused.clear();
    summon.registerHotKey(space, option);
    EXPECT_EQ(summon.lastStatus(), HotkeyStatus::ok);
    EXPECT_TRUE(summon.isRegistered());
}

TEST_F(Managers, UnregisterAndDestructionGiveTheKeyBackAndAQueuedPressFindsNobody) {
    escapeKey.registerHotKey(escape, 0);
    escapeKey.unregister();
    EXPECT_FALSE(backend.press(escape, 0));
    {
        HotkeyManager temporary(backend, scheduler, {fourCharCode("TEMP"), 1});
        int fired = 0;
        temporary.onSummon = [&] { ++fired; };
        temporary.registerHotKey(space, command);
        backend.press(space, command);
        // One pending entry proves that the press was queued before the manager goes out of scope.
        // The handler refers to a local counter that ends with the same scope, so the queued entry
        // must not call it afterwards.
        EXPECT_EQ(scheduler.pendingCount(), 1u);
    }
    EXPECT_TRUE(backend.registrations.empty());
    scheduler.runDue();  // the queued press of the gone manager does nothing
}

TEST(RefusedSummonKey, OneLineNamingTheKeyAndHowToChooseAnother) {
    const std::string line = refusedSummonKeyMessage("Alt+Space", HotkeyStatus::badAccess);
    // The first line break is also the last character, so the text is one finished line.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_NE(line.find("Alt+Space"), std::string::npos);
    EXPECT_NE(line.find("window menu"), std::string::npos) << "the usual holder of the default key";
    EXPECT_NE(line.find("Settings"), std::string::npos);
    EXPECT_NE(line.find("`stackyard`"), std::string::npos);

    // Every other key is named as itself, whatever the cause, and nothing speaks of Alt+Space.
    for (const std::int32_t status :
         {HotkeyStatus::badAccess, HotkeyStatus::unknownKey, HotkeyStatus::notOffered, 11}) {
        const std::string other = refusedSummonKeyMessage("Ctrl+F5", status);
        EXPECT_EQ(other.find("Alt+Space"), std::string::npos) << other;
        EXPECT_NE(other.find("could not be registered: "), std::string::npos) << other;
        // The search starts at the first colon, so a name that stands just before it is not
        // enough: the cause after it has to name the key as well.
        EXPECT_NE(other.find("Ctrl+F5", other.find(": ")), std::string::npos) << "the cause names the key: " << other;
    }
    EXPECT_NE(refusedSummonKeyMessage("Ctrl+F5", HotkeyStatus::unknownKey).find("this keyboard has no key"),
              std::string::npos);
}

}  // namespace
}  // namespace stackyard
