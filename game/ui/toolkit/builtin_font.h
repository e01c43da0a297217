// A bitmap font built into the program, for the one window that must appear when no font
// file can be read: ASCII and the accented letters of Hungarian.
#pragma once
#include <array>
#include <cstdint>

namespace kel::ui {

inline constexpr int kJelSzel = 5;    // columns of a glyph; bit 4 of a row is the leftmost
inline constexpr int kJelFelso = 3;   // rows above the capitals: two for their accents, one free
inline constexpr int kJelMag = 12;    // those, 7 rows down to the baseline, 2 below it
inline constexpr int kCellaSzel = 6;  // a character's advance, a column of space included
inline constexpr int kCellaMag = 14;  // a line's height, two rows of space included

using Jel = std::array<std::uint8_t, kJelMag>;

// Whether the font has a glyph of its own for the code point.
bool VanBeepitettJel(std::uint32_t kodpont);
// The glyph of a code point; '?' for those the font lacks.
const Jel& BeepitettJel(std::uint32_t kodpont);

}  // namespace kel::ui
