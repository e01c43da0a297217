// The files the window reads from the data root, and one reader for each kind of them.
// The window and check-data load them through these same functions, so what would stop
// the game is what check-data reports. Nothing here needs a display.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/audio/wave_player.h"
#include "game/state/files.h"

namespace kel::ui {

inline constexpr const char* kSerifBetu = "Data\\1.dat";
inline constexpr const char* kSansBetu = "Data\\2.dat";

inline constexpr const char* kMenuKep = "pictures\\menu.bmp";
inline constexpr const char* kBeallitasKep = "pictures\\Setup.bmp";
inline constexpr const char* kJatekBeallitasKep = "pictures\\gamesetup.bmp";
inline constexpr const char* kKampanyKep = "pictures\\OneSetup.bmp";
inline constexpr const char* kToltoKep = "pictures\\extramontazs.bmp";
inline constexpr const char* kKreditKep = "pictures\\kredit.bmp";
inline constexpr const char* kZaroKep = "pictures\\zaro.bmp";
inline constexpr const char* kTerkepKep = "pictures\\terkep16.png";
// The picture of the campaign at a position of the campaign list (0..6).
std::string HadjaratKep(int pozicio);

inline constexpr const char* kCimZene = "Wave\\focim.wav";
inline constexpr const char* kBucsuHang = "Wave\\01-reklam.wav";

// Cursor 1 (pistol) and 2 (hourglass): strips of square frames.
struct KurzorLeiras {
  const char* nev;
  int hotX, hotY;
};
inline constexpr int kKurzorMeret = 32;
inline constexpr KurzorLeiras kKurzorok[2] = {{"pictures\\pisztoly.ani", 2, 2}, {"pictures\\ora.ani", 16, 16}};

enum class AblakFajlFajta { Betu, Kep, PngKep, Kurzor, Hang, Archivum };
struct AblakFajl {
  std::string nev;
  AblakFajlFajta fajta;
};
// Every font, picture, cursor and sound the window reads, in the order it first needs them.
std::vector<AblakFajl> AblakFajlok();

struct FeluletTorlo {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Felulet = std::unique_ptr<SDL_Surface, FeluletTorlo>;

// The existing file of a game name; FajlHiba(Hianyzik) when there is none.
std::string AblakUtvonal(const FajlFeloldo& f, std::string_view nev);

// A font the window can draw every letter of the game with: it opens, no table of the file
// runs past its end, and it has the letters of Hungarian. FajlHiba names the path.
void BetuEllenoriz(const std::string& ut);
TTF_Font* BetuNyit(const std::string& ut, int meret);  // FajlHiba when SDL_ttf refuses

// Pictures by their game names; FajlHiba when missing or damaged.
Felulet BmpBetolt(const FajlFeloldo& f, std::string_view nev);
Felulet PngBetolt(const FajlFeloldo& f, std::string_view nev);
// A cursor strip: frames of kKurzorMeret pixels side by side.
Felulet KurzorCsikBetolt(const FajlFeloldo& f, std::string_view nev);
// FajlHiba (named `nev`) when the picture is not a strip of square frames of `meret` pixels.
void KurzorCsikEllenoriz(const SDL_Surface* csik, const std::string& nev, int meret);

// What loading the window's files needs without a display: SDL_ttf, and the mixer on SDL's
// silent audio driver (no sound card needed).
class CsendesBetolto {
 public:
  CsendesBetolto();
  ~CsendesBetolto();
  CsendesBetolto(const CsendesBetolto&) = delete;
  CsendesBetolto& operator=(const CsendesBetolto&) = delete;
  // Why sounds cannot be decoded here; empty when they can.
  const std::string& HangHiba() const { return hangHiba_; }
  // Loads one file as the window would and lets it go; FajlHiba when the window could not use it.
  void Betolt(const FajlFeloldo& f, const AblakFajl& a) const;

 private:
  bool ttf_ = false;
  bool hang_ = false;
  std::string hangHiba_;
};

}  // namespace kel::ui
