#include "platform/velksupport/RandomNumber.h"

#include <cstdint>

namespace {

// SplitMix32-style finaliser: spreads every bit of the state over the result.
std::uint32_t mix(std::uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

} // namespace

long RandomNumber::rand(long& lSeed) const
{
    // The seed is a 32-bit value whatever the width of long; it advances by a
    // full-period linear congruential step (Numerical Recipes constants).
    const std::uint32_t state = static_cast<std::uint32_t>(lSeed) * 1664525U + 1013904223U;
    lSeed = static_cast<long>(static_cast<std::int32_t>(state));
    const std::uint32_t out = mix(state ^ mix(static_cast<std::uint32_t>(mlBase) + 0x9e3779b9U));
    return static_cast<long>(out >> 17); // 15 bits: 0..32767
}
