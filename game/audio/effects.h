// The numbered sound effects: their catalogue and the player that plays them one at a time.
#pragma once
#include <array>
#include <bitset>
#include <string>

#include "game/audio/wave_player.h"

namespace kel {

struct KatalogusHang {
  int szam;
  const char* nev;  // a game name under the data root, without its extension
  bool ismetel;     // plays until another sound replaces it
};

// Numbers 2 and 19 are not sounds: 2 is the battle's "draw a noise" mark, and a number
// outside the catalogue replays the last sound.
inline constexpr std::array<KatalogusHang, 23> kHangKatalogus{{
    {1, "Wave\\csatakezdete", false},  {3, "Wave\\erodagyuzasa", false}, {4, "Wave\\eso", false},
    {5, "Wave\\felkeles", false},      {6, "Wave\\gyalogcsata", true},   {7, "Wave\\gyalogsagvonul", false},
    {8, "Wave\\gyozelemzene", false},  {9, "Wave\\hadseregvonul", false}, {10, "Wave\\lovascsata", true},
    {11, "Wave\\lovassagvonul", false}, {12, "Wave\\szepido", false},     {13, "Wave\\teliszel", false},
    {14, "Wave\\uzenet", false},       {15, "Wave\\veresegzene", false},  {16, "Wave\\hosszucsata", true},
    {17, "Wave\\vonat", false},        {18, "Wave\\tuz", false},          {20, "Wave\\Sancepites", false},
    {21, "Wave\\Csatazaj3001", true},  {22, "Wave\\Csatazaj3002", true},  {23, "Wave\\Csatazaj3003", true},
    {24, "Wave\\csatazaj", true},      {25, "Wave\\Erodepites", false},
}};
// The files are WAVE files: the catalogue's name with this extension.
inline constexpr const char* kHatasKiterjesztes = ".wav";

// The catalogue entry of a number; nullptr for a number it does not list.
const KatalogusHang* KatalogusKeres(int szam);

class Hatasok {
 public:
  explicit Hatasok(Hangszoro& h, bool be = true) : h_(h), be_(be) {}
  // The settings' effects switch; switching off silences a sound that plays.
  void Bekapcsol(bool be);
  bool Be() const { return be_; }
  // Plays effect szam, replacing what sounds; a number outside the catalogue replays the last
  // sound with its loop setting. A missing or damaged file is logged once and stays silent.
  void Lejatszik(int szam);
  void Leallit() { h_.Leallit(); }
  // The player's loop setting off (the battle screen decided): a looping sound ends, and a
  // replay plays once.
  void IsmetlesKi() {
    ismetel_ = false;
    h_.IsmetlesKi();
  }
  // The player's current file (a game name with its extension, "" before the first) and loop.
  const std::string& Nev() const { return nev_; }
  bool Ismetel() const { return ismetel_; }

 private:
  Hangszoro& h_;
  bool be_;
  std::string nev_;
  bool ismetel_ = false;
  std::bitset<64> hibas_;
};

}  // namespace kel
