// The pictures of the map screen: the sprites it takes from the picture archive by name, and
// the side panel's picture files. check-data and the screen use the same list, so a picture
// the screen would miss is reported before a game is started.
#pragma once
#include <string>
#include <vector>

#include "game/ui/toolkit/picture_archive.h"

namespace kel::ui {

// The weather states the panel shows (the campaign's Idojaras, Talaj, Folyok and Duna run
// 1..4, Homerseklet 1..3) and the terrain classes of a hex (0..3, 4 on the border ring).
inline constexpr int kIdojarasSzam = 4;
inline constexpr int kTalajSzam = 4;
inline constexpr int kFolyokSzam = 4;
inline constexpr int kHomersekletSzam = 3;
inline constexpr int kTerepSzam = 5;

// The ten fortresses with pictures of their own, in the order of their numbers 1..10; the
// archive holds <name>1 (walls standing) and <name>2 (walls breached) for each.
inline constexpr const char* kErodNevek[10] = {"aradvar", "buda",     "deva",     "eszek",      "gyulafehervar",
                                               "komarom", "lipotvar", "munkacs", "petervarad", "temesvar"};
// Corps pictures: hadtest<side><icon> for these icons, one frame per facing 0..5.
inline constexpr int kHadtestIkonok[5] = {1, 2, 3, 4, 9};
// City flags zaszlo<group> for the class groups 0..4.
inline constexpr int kZaszloCsoportSzam = 5;

struct TerkepKep {
  std::string nev;
  int kockak;  // 0: an animation of at least four frames
};
// Every picture of the archive the map screen uses.
std::vector<TerkepKep> TerkepKepek();
// FajlHiba(Serult, kGrafikaArchivum) naming the first picture missing or with the wrong
// number of frames.
void TerkepKepekEllenoriz(const KepArchivum& a);

// Side panel pictures under pictures\.
std::string HomeroKep(int homerseklet);  // pictures\h<n>.bmp
std::string TajKep(int terep);           // pictures\taj\<n>.bmp
inline constexpr const char* kMagyarZaszloKep = "pictures\\zaszlomagyar.bmp";
inline constexpr const char* kOsztrakZaszloKep = "pictures\\zaszloosztrak.bmp";
// All of them, for the window's file list.
std::vector<std::string> PanelKepek();

}  // namespace kel::ui
