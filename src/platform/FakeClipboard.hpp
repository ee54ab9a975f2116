#pragma once
#include "platform/Clipboard.hpp"

namespace stackyard {

// Holds the last text written.
class FakeClipboard : public Clipboard {
public:
    std::string text;
    int writes = 0;
    void setText(const std::string& t) override {
        text = t;
        ++writes;
    }
};

}  // namespace stackyard
