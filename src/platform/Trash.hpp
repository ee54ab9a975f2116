#pragma once
// Moves folders to the person's Trash, from where they can be put back. Never deletes.
#include <optional>
#include <string>

namespace stackyard {

class Trash {
public:
    virtual ~Trash() = default;
    // Moves the item at `path` to the Trash. Nothing on success, else the reason it stayed,
    // as a sentence for the person.
    virtual std::optional<std::string> trashItem(const std::string& path) = 0;
};

}  // namespace stackyard
