/*
 * Takes UTF-8 text for the clipboard through the Clipboard interface.
 */
#pragma once
#include "platform/Clipboard.hpp"

namespace stackyard {

class QtClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
};

}  // namespace stackyard
