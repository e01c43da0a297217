// The picture archive Dxg\grafika.dxg: the sprites of the map and the windows by name, each a
// strip of equal frames side by side. Our own format, read whole and checked before use:
//
//   offset 0   "KDXG"
//          4   u32 version, 1
//          8   u32 number of pictures, at most kArchivMaxKep
//         12   that many directory entries of 48 bytes:
//                char name[32]   ASCII, NUL-padded, at least one NUL, unique without regard to case
//                u16 frames      1..kArchivMaxKocka
//                u16 width       frame width in pixels, 1..4096
//                u16 height      frame height in pixels, 1..4096
//                u16 reserved    0
//                u32 offset      of the pixels from the start of the file
//                u32 length      exactly frames * width * height * 4
//   pixels: rows of frames*width pixels, top row first, each pixel B, G, R, A bytes (ARGB8888
//   little-endian); the pixels of a picture lie after the directory, wholly inside the file.
//
// All numbers are little-endian. The full map picture stays pictures\terkep16.png.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/ui/toolkit/data_files.h"

namespace kel::ui {

inline constexpr const char* kGrafikaArchivum = "Dxg\\grafika.dxg";
inline constexpr int kArchivMaxKep = 4096;
inline constexpr int kArchivMaxKocka = 64;

// One picture of the archive.
struct ArchivKep {
  std::string nev;
  int kockak = 1;
  int kockaSzel = 0;
  int kockaMag = 0;
  Felulet kep;  // ARGB8888, kockak * kockaSzel wide
  SDL_Rect Kocka(int i) const { return SDL_Rect{i * kockaSzel, 0, kockaSzel, kockaMag}; }
};

// A picture to write: pixels as ARGB8888 values, rows of kockak * kockaSzel.
struct ArchivForras {
  std::string nev;
  int kockak = 1;
  int kockaSzel = 0;
  int kockaMag = 0;
  std::vector<std::uint32_t> keppontok;
};

class KepArchivum {
 public:
  // Reads the whole archive; FajlHiba(Serult, nev) naming the fault at the first bad header,
  // name, size or offset.
  static KepArchivum Olvas(const std::uint8_t* adat, std::size_t meret, const std::string& nev);
  // Dxg\grafika.dxg of the data root; FajlHiba when missing or damaged.
  static KepArchivum Betolt(const FajlFeloldo& f);
  // Without regard to case; nullptr when absent.
  const ArchivKep* Keres(std::string_view nev) const;
  const std::vector<ArchivKep>& Kepek() const { return kepek_; }

 private:
  std::vector<ArchivKep> kepek_;
};

// The bytes of an archive of these pictures (the asset generator and the tests write it).
std::vector<std::uint8_t> ArchivumIras(const std::vector<ArchivForras>& kepek);

}  // namespace kel::ui
