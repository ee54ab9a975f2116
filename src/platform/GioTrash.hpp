#pragma once
// The freedesktop Trash, through GIO: the item is moved into the Trash of its file system
// (the home Trash, or that volume's own), with the record that lets it be put back.
#include "platform/Trash.hpp"

namespace stackyard {

class GioTrash : public Trash {
public:
    // Only ever a move: where no Trash can take the item (a volume without one, say), it stays
    // where it is and the reason is returned. Nothing is deleted or copied.
    std::optional<std::string> trashItem(const std::string& path) override;
};

}  // namespace stackyard
