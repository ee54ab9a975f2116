#pragma once
#include <vector>

#include "platform/Trash.hpp"

namespace stackyard {

// Records what would go to the Trash; touches nothing on disk.
class FakeTrash : public Trash {
public:
    std::optional<std::string> failure;  // reported for every item when set
    std::vector<std::string> trashed;

    std::optional<std::string> trashItem(const std::string& path) override {
        if (failure) return failure;
        trashed.push_back(path);
        return std::nullopt;
    }
};

}  // namespace stackyard
