#pragma once
#include <string>

namespace stackyard {

// The desktop's clipboard, for copying a project's path.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Replaces whatever the clipboard held with `text`, as plain text.
    virtual void setText(const std::string& text) = 0;
};

}  // namespace stackyard
