#pragma once
// Random numbers from the kernel (getrandom), drawn afresh for every use: request ids and
// temporary names must not be guessable, and a generator seeded once would hand a forked
// child the very numbers its parent goes on to use.
#include <cstddef>
#include <cstdint>

namespace stackyard {

void fillRandomBytes(void* buffer, std::size_t size);
std::uint64_t randomUInt64();
// Uniform over [0, 1).
double randomUnitInterval();

}  // namespace stackyard
