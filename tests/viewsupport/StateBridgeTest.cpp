/*
 * Checks that assignments made to the state in one turn of the event loop leave the bridge as a
 * single signal carrying the set of touched fields. The bridge is built on a state that must exist
 * first, and its update waits until events are processed. The hub needs no such step: a posted
 * name has raised its Qt signal by the time post returns.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "StateFixture.hpp"
#include "viewsupport/NotificationHub.hpp"
#include "viewsupport/StateBridge.hpp"

using namespace stackyard;
using namespace stackyard::test;

namespace {

class BridgeTest : public StateTest {};

}  // namespace

TEST_F(BridgeTest, AssignmentsOfOneTurnReachTheViewsAsOneUpdate) {
    makeState();
    StateBridge bridge(*state);
    std::vector<StateFieldSet> updates;
    int paletteIndexSeen = -1;
    QObject::connect(&bridge, &StateBridge::changed, [&](const StateFieldSet& fields) {
        updates.push_back(fields);
        // Read inside the slot, to catch the value a view would find when it is told of the
        // change.
        paletteIndexSeen = state->paletteIndex();
    });
    state->setSelectionID(std::string("proj-x"));
    state->setPaletteIndex(2);
    state->setSpotlight(true);
    state->setPaletteIndex(3);
    EXPECT_TRUE(updates.empty()) << "nothing before the turn ends";
    QCoreApplication::processEvents();
    ASSERT_EQ(updates.size(), 1u);
    // paletteIndex was assigned twice, 2 and then 3, but is in the set once.
    EXPECT_EQ(updates[0], (StateFieldSet{StateField::selectionID, StateField::paletteIndex, StateField::isSpotlight}));
    EXPECT_EQ(paletteIndexSeen, 3) << "the update comes after the last assignment";

    // The next turn's assignment is an update of its own; a turn without one sends nothing.
    state->setOverlay(Overlay{Overlay::CommandPalette{}});
    QCoreApplication::processEvents();
    // This second call is the turn without an assignment; it must not add a third update.
    QCoreApplication::processEvents();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].fields(), std::vector<StateField>{StateField::overlay});
}

TEST_F(BridgeTest, HubDeliversNotifications) {
    NotificationHub hub;
    int hotkey = 0, focus = 0;
    QObject::connect(&hub, &NotificationHub::hotkeyChanged, [&] { ++hotkey; });
    QObject::connect(&hub, &NotificationHub::focusSearchField, [&] { ++focus; });
    EXPECT_TRUE(hub.post("Stackyard.hotkeyChanged"));
    EXPECT_TRUE(hub.post("Stackyard.focusSearchField"));
    EXPECT_FALSE(hub.post("Stackyard.somethingElse"));
    EXPECT_EQ(hotkey, 1);
    EXPECT_EQ(focus, 1);
}
