// Texts: kept as UTF-8 in memory, stored as code page 1250 in the game's files.
#pragma once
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

}  // namespace kel
