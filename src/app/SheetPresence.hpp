#pragma once
// Whether a sheet covers the launcher panel: while one does, its controls take every key and
// the launcher's own keys and the Escape hot key stand aside. The sheet host answers it.
namespace stackyard {

class SheetPresence {
public:
    virtual ~SheetPresence() = default;
    virtual bool hasAttachedSheet() const = 0;
};

}  // namespace stackyard
