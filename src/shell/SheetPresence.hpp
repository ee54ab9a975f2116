#pragma once
// Whether a sheet covers the launcher panel: while one does, the Escape hot key stands aside
// and the panel neither hides on its own nor puts the focus in its search field. The sheet host
// answers it (its keys it keeps itself, on the key router).
namespace stackyard {

class SheetPresence {
public:
    virtual ~SheetPresence() = default;
    virtual bool hasAttachedSheet() const = 0;
};

}  // namespace stackyard
