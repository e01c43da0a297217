// What the map screen draws over the map picture, worked out from the campaign state alone:
// the fortresses, entrenchments, city flags and corps as named pictures at hex centres, and
// the pictures themselves from the archive, with a placeholder for any that is missing.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/campaign.h"
#include "game/ui/toolkit/picture_archive.h"
#include "game/ui/toolkit/window.h"

namespace kel::ui {

// A fortress with a picture of its own, standing at a fixed hex.
struct ErodKep {
  int varos;
  Hex hex;
  const char* nev;
};
inline constexpr std::array<ErodKep, 10> kErodKepek{{
    {47, {32, 24}, "aradvar"},
    {31, {19, 13}, "buda"},
    {60, {40, 25}, "deva"},
    {36, {17, 27}, "eszek"},
    {61, {43, 23}, "gyulafehervar"},
    {28, {14, 12}, "komarom"},
    {14, {13, 7}, "lipotvar"},
    {24, {39, 7}, "munkacs"},
    {42, {24, 30}, "petervarad"},
    {46, {31, 26}, "temesvar"},
}};
// "<name>2" once the walls are down to a third of their full strength, else "<name>1".
std::string ErodKepNev(const ErodKep& e, const Varos& v);

// Whether the screen may show a corps of side s to the viewing side: its own corps always
// (and every corps in a network game or without reconnaissance), an enemy one only once seen.
bool HadtestLathato(const KampanyAllapot& k, int s, int hadtest);

enum class SpriteFajta { Erod, Sanc, Zaszlo, Arnyek, Hadtest };
struct TerkepSprite {
  SpriteFajta fajta;
  std::string nev;  // picture name in the archive
  int kocka = 0;    // frame
  Hex hex;
  int oldal = 0;    // corps and entrenchments: their side
  char betu = '?';  // the placeholder's letter
  int sorrend = 0;  // corps: place in its stack, 1 the top
  int hadtest = 0;  // corps and the shadow under the selected one: the corps' number
};

// Every sprite of the map in drawing order: fortresses, entrenchments, city flags, the
// shadow under the selected corps, then the corps (the top of each stack last, but the
// selected corps over its whole stack). Cities whose flag group has no picture are listed
// in `rosszZaszlo`.
void TerkepSpriteok(const KampanyAllapot& k, std::vector<TerkepSprite>& ki, std::vector<int>* rosszZaszlo = nullptr);
inline constexpr int kUtolsoZaszloCsoport = 4;  // flag groups 0..4 have pictures

// The pictures of the sprites as textures: from the archive when it has them, otherwise a
// drawn placeholder (a disc in the side's colour with a letter), each missing name logged once.
class SpriteKepek {
 public:
  struct Kepkocka {
    KepPtr kep;
    int kockak = 1;
    int szel = 0;
    int mag = 0;
    bool potlek = false;
    SDL_Rect Kocka(int i) const;
  };
  // The archive may be null: every picture is then a placeholder.
  SpriteKepek(Ablak& a, const KepArchivum* archivum) : a_(a), archivum_(archivum) {}
  const Kepkocka& Kep(const std::string& nev, int oldal, char betu);
  const std::set<std::string>& Hianyzok() const { return hianyzik_; }
  // Draws frame `kocka` centred on (x, y) of the window.
  void Rajzol(const std::string& nev, int kocka, int x, int y, int oldal = 0, char betu = '?');

 private:
  Kepkocka Potlek(int oldal, char betu);
  Ablak& a_;
  const KepArchivum* archivum_;
  std::map<std::string, Kepkocka> kepek_;
  std::set<std::string> hianyzik_;
};

// The side's colour on the screen (placeholders, mini-map dots).
SDL_Color OldalSzin(int oldal);

}  // namespace kel::ui
