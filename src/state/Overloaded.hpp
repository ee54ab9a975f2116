#pragma once

namespace stackyard {

// Visits a variant with one lambda per alternative.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// C++20 deduces this for an aggregate, but not every compiler does yet (clang 14 does not).
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace stackyard
