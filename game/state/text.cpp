/*
 * Converts texts between code page 1250 bytes and UTF-8, and measures and cuts UTF-8 by code
 * point. The table kFelso gives the code point of each upper-half byte. Cp1250ToUtf8 reads the
 * table forwards and Utf8ToCp1250 searches it backwards, so both directions share one table.
 * KodpontOlvas and SorozatHossz read UTF-8, and Kodol writes it.
 */
#include "game/state/text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace kel {
namespace {

// Code points of bytes 0x80..0xFF in code page 1250 (0 = undefined).
constexpr std::array<std::uint16_t, 128> kFelso = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// Writes one, two or three bytes. Three are enough because every value it is given, a table entry
// or U+FFFD, lies below U+10000.
void Kodol(std::string& ki, std::uint32_t cp) {
  if (cp < 0x80) {
    ki += static_cast<char>(cp);
  } else if (cp < 0x800) {
    ki += static_cast<char>(0xC0 | (cp >> 6));
    ki += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    ki += static_cast<char>(0xE0 | (cp >> 12));
    ki += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    ki += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Length in bytes of the UTF-8 sequence starting with byte b (1 for stray bytes).
std::size_t SorozatHossz(unsigned char b) {
  // Bytes F8..FF and the continuation bytes 80..BF lead nothing, so each counts as a sequence of
  // one byte.
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return b < 0xF0 ? 3 : 1;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string Cp1250ToUtf8(std::string_view cp) {
  std::string ki;
  ki.reserve(cp.size());
  for (unsigned char b : cp) {
    if (b < 0x80) {
      ki += static_cast<char>(b);
    } else {
      std::uint16_t u = kFelso[b - 0x80];
      // An undefined byte (table entry 0) becomes U+FFFD rather than vanishing, so the text keeps
      // its length in characters.
      Kodol(ki, u ? u : 0xFFFD);
    }
  }
  return ki;
}

std::uint32_t KodpontOlvas(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  const std::size_t n = SorozatHossz(b);
  if (b < 0x80) {
    ++i;
    return b;
  }
  if (n == 1 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the payload bits of the lead byte, then appends six bits per continuation byte. C3 A9
  // gives 0x03, then (0x03 << 6) | 0x29 = 0xE9. The continuation bytes are not checked here.
  std::uint32_t cp = b & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
  for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += n;
  return cp;
}

std::string Utf8ToCp1250(std::string_view s) {
  std::string ki;
  ki.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const std::uint32_t cp = KodpontOlvas(s, i);
    char c = '?';
    if (cp < 0x80) {
      c = static_cast<char>(cp);
    } else {
      // A linear search of the 128 entries. Undefined entries are 0 and never match, since cp is
      // at least 0x80 here. U+FFFD from a bad byte finds nothing and stays '?'.
      for (std::size_t k = 0; k < kFelso.size(); ++k) {
        if (kFelso[k] == cp) {
          c = static_cast<char>(0x80 + k);
          break;
        }
      }
    }
    ki += c;
  }
  return ki;
}

bool Cp1250Karakter(unsigned char b) {
  if (b < 0x80) return b == '\t' || (b >= 0x20 && b != 0x7F);
  return kFelso[b - 0x80] != 0;
}

bool Utf8Szoveg(std::string_view s) {
  bool tobbBajtos = false;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    // Lead bytes of two to four byte sequences without overlong forms: C2..F4.
    const std::size_t n = SorozatHossz(b);
    if (n == 1 || b < 0xC2 || b > 0xF4 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    tobbBajtos = true;
    i += n;
  }
  // Pure ASCII gives false: the header asks for at least one character outside ASCII.
  return tobbBajtos;
}

std::string Vag(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t db = 0; db < n && i < s.size(); ++db) {
    i += SorozatHossz(static_cast<unsigned char>(s[i]));
  }
  // A last sequence cut short moves i past the end; the min keeps the substring inside s. Example:
  // "aé" with n = 2 gives i = 3, which is the whole text.
  return std::string(s.substr(0, std::min(i, s.size())));
}

std::size_t Hossz(std::string_view s) {
  std::size_t db = 0;
  // Counts lead-byte steps, so each stray byte counts as one character, and a sequence cut at the
  // end still counts once.
  for (std::size_t i = 0; i < s.size(); ++db) i += SorozatHossz(static_cast<unsigned char>(s[i]));
  return db;
}

}  // namespace kel
