#pragma once

namespace stackyard {

// Visits a variant with one lambda per alternative.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

}  // namespace stackyard
