/*
 * Runs AutoStartController against a fake service that counts registrations, removals and showings
 * of the system's settings. The fake's `current` plays the system's state; when a test alters it
 * under a living controller, it calls refreshStatus() before the next step. The counters run on
 * through a test, so an expected number is a total and not the count since the last call.
 */
#include <gtest/gtest.h>

#include "platform/FakeAutoStartService.hpp"
#include "settings/AutoStartController.hpp"

namespace stackyard {
namespace {

using Status = AutoStartStatus;

TEST(AutoStartController, TurnsOnAndOffOnlyWhenThatChangesSomething) {
    FakeAutoStartService service;
    AutoStartController controller(service);
    int changes = 0;
    controller.setOnChange([&] { ++changes; });
    EXPECT_EQ(controller.status(), Status::off);

    controller.setEnabled(false);  // off already: nothing is called
    EXPECT_EQ(service.unregistrations, 0);
    controller.setEnabled(true);
    EXPECT_EQ(service.registrations, 1);
    EXPECT_EQ(controller.status(), Status::on);
    controller.setEnabled(true);  // on already
    EXPECT_EQ(service.registrations, 1);
    controller.setEnabled(false);
    EXPECT_EQ(service.unregistrations, 1);
    EXPECT_EQ(controller.status(), Status::off);
    // Only two of the four calls so far reached the service, yet the callback ran four times: its
    // count is not that of registrations plus removals.
    EXPECT_EQ(changes, 4);

    service.current = Status::unavailable;
    controller.refreshStatus();
    controller.setEnabled(false);
    EXPECT_EQ(service.unregistrations, 1);
    controller.setEnabled(true);  // unavailable is tried all the same
    EXPECT_EQ(service.registrations, 2);
}

TEST(AutoStartController, PendingApprovalOpensTheSettingsAndFailuresStay) {
    FakeAutoStartService service;
    // Set before the controller is made, so setEnabled(true) takes the approval path with no
    // refreshStatus() first.
    service.current = Status::requiresApproval;
    AutoStartController controller(service);
    controller.setEnabled(true);
    EXPECT_EQ(service.settingsShown, 1);
    EXPECT_EQ(service.registrations, 0);
    controller.setEnabled(false);  // waiting for approval: removed
    EXPECT_EQ(service.unregistrations, 1);

    service.current = Status::unavailable;
    service.registerError = "No program to start";
    controller.refreshStatus();
    controller.setEnabled(true);
    EXPECT_EQ(controller.errorMessage(), "No program to start");
    EXPECT_EQ(controller.status(), Status::unavailable);
    controller.refreshStatus();  // still not plainly on or off: the message stays
    EXPECT_EQ(controller.errorMessage(), "No program to start");
    service.current = Status::off;
    controller.refreshStatus();
    EXPECT_EQ(controller.errorMessage(), std::nullopt);

    service.current = Status::on;
    controller.refreshStatus();
    service.unregisterError = "Read-only folder";
    controller.setEnabled(false);
    EXPECT_EQ(controller.errorMessage(), "Read-only folder");
    EXPECT_EQ(controller.status(), Status::on);
    // The status is still on, so nothing is registered. registerError is also still set: a
    // registration here would bring its message back.
    controller.setEnabled(true);  // every turn starts without the old message
    EXPECT_EQ(controller.errorMessage(), std::nullopt);
}

}  // namespace
}  // namespace stackyard
