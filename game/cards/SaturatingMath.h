#pragma once
#include <cstdint>

// 64-bit arithmetic for chips, mult and scores that sticks at the limits instead of wrapping.
class SaturatingMath {
public:
    static std::int64_t Add(std::int64_t a, std::int64_t b);
    static std::int64_t Multiply(std::int64_t a, std::int64_t b);
    // Truncates toward zero; out-of-range values stick at the limits and NaN reads as 0.
    static std::int64_t Truncate(double value);
};
