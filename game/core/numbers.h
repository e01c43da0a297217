// The game's arithmetic: round half to even, truncating division, clamping.
#pragma once
#include <cfenv>
#include <cmath>
#include <cstdint>

namespace kel {

// round(x): nearest integer, halves to even (the default rounding mode, which the game never
// changes). rint gives nearbyint's result without saving the floating-point environment,
// which makes the extended version several times faster.
inline int Kerekit(double x) { return static_cast<int>(std::rint(x)); }
// The same on an 80-bit extended value: products such as 15 x 1.1L are rounded to the
// 64-bit mantissa first, so 16.5 stays 16.5 and rounds to 16.
inline int Kerekit(long double x) { return static_cast<int>(std::rintl(x)); }

// Morale, readiness, supply and experience stay in 0..100 after every change.
inline int Korlat(int v, int lo = 0, int hi = 100) { return v < lo ? lo : (v > hi ? hi : v); }

// x mod m with the sign of the dividend (C++ % already does this).
inline int Maradek(int x, int m) { return x % m; }

// Multipliers written as 80-bit constants.
inline constexpr long double kSzorzo1_1 = 1.1L;
inline constexpr long double kSzorzo1_2 = 1.2L;
inline constexpr long double kSzorzo1_3 = 1.3L;
inline constexpr long double kSzorzo1_5 = 1.5L;
inline constexpr long double kSzorzo0_7 = 0.7L;
// Road multipliers are doubles: 0.55 is the double just above 0.55.
inline constexpr double kUtSzorzo1 = 0.75;
inline constexpr double kUtSzorzo2 = 0.55;

}  // namespace kel
