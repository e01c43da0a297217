// Texts: kept as UTF-8 in memory, stored as code page 1250 in the game's files.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kel {

std::string Cp1250ToUtf8(std::string_view cp);
// Characters outside code page 1250 become '?'.
std::string Utf8ToCp1250(std::string_view utf8);
// Keep at most n characters (a string[n] of the files).
std::string Vag(std::string_view utf8, std::size_t n);
// Number of characters (code points) of a UTF-8 text.
std::size_t Hossz(std::string_view utf8);
// The code point starting at byte i, and i moved past it; a stray or cut byte gives U+FFFD
// and moves one byte.
std::uint32_t KodpontOlvas(std::string_view utf8, std::size_t& i);
// Whether code page 1250 gives byte b a character a text file may hold: tab, or any
// printable character (control characters and the five undefined bytes are not).
bool Cp1250Karakter(unsigned char b);
// Whether the bytes are well-formed UTF-8 with at least one character outside ASCII: such a
// file was saved as UTF-8, while the game's text files are code page 1250.
bool Utf8Szoveg(std::string_view bajtok);

}  // namespace kel
