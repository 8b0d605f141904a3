/*
 * Does each operation in 64 bits and, where the result does not fit, returns the nearer limit.
 */
#include "game/cards/SaturatingMath.h"

#include <cmath>
#include <limits>

namespace {
constexpr std::int64_t MAX = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t MIN = std::numeric_limits<std::int64_t>::min();
}  // namespace

std::int64_t SaturatingMath::Add(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // A sum overflows only when both operands share a sign, so the sign of `b` alone picks the
    // limit.
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? MAX : MIN;
    return r;
}

std::int64_t SaturatingMath::Multiply(std::int64_t a, std::int64_t b) {
    std::int64_t r;
    // An overflowing product has no zero operand, so differing signs mean it was negative.
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? MIN : MAX;
    return r;
}

std::int64_t SaturatingMath::Truncate(double value) {
    if (std::isnan(value)) return 0;
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (value >= 9223372036854775808.0) return MAX;
    // Casting an out-of-range double is undefined, hence the checks first.
    if (value <= -9223372036854775808.0) return MIN;
    return static_cast<std::int64_t>(value);
}
