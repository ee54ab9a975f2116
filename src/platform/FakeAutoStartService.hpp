#pragma once
#include "platform/AutoStartService.hpp"

namespace stackyard {

// Turns on and off as asked unless told to fail, and counts the calls.
class FakeAutoStartService : public AutoStartService {
public:
    AutoStartStatus current = AutoStartStatus::off;
    std::optional<std::string> registerError;    // a failing registration leaves `current`
    std::optional<std::string> unregisterError;  // a failing removal leaves `current`
    int registrations = 0;
    int unregistrations = 0;
    int settingsShown = 0;

    AutoStartStatus status() const override { return current; }
    std::optional<std::string> registerItem() override {
        ++registrations;
        if (!registerError) current = AutoStartStatus::on;
        return registerError;
    }
    std::optional<std::string> unregisterItem() override {
        ++unregistrations;
        if (!unregisterError) current = AutoStartStatus::off;
        return unregisterError;
    }
    void openLoginItemsSettings() override { ++settingsShown; }
};

}  // namespace stackyard
