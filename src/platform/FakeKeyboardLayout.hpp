#pragma once
#include <map>

#include "platform/KeyboardLayout.hpp"

namespace stackyard {

// A layout that types exactly what a test puts into it.
class FakeKeyboardLayout : public KeyboardLayout {
public:
    std::map<std::uint32_t, std::string> keys;

    std::string characters(std::uint32_t macKeyCode) const override {
        const auto found = keys.find(macKeyCode);
        return found == keys.end() ? std::string() : found->second;
    }
};

}  // namespace stackyard
