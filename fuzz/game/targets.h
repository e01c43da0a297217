// What each data-file fuzz target does with its input; the seed generator runs the same
// functions to make sure that every sound seed is accepted.
#pragma once
#include <array>

#include "fuzz/game/harness.h"
#include "game/army/army_files.h"
#include "game/army/reinforcements.h"
#include "game/battle/formations.h"
#include "game/map/layers.h"
#include "game/map/mask.h"
#include "game/state/core_data.h"
#include "game/turn/weather.h"

namespace kel::fuzz {

using Cel = std::string (*)(const std::uint8_t* adat, std::size_t meret);

inline std::string FuzzCore(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\core.dat", adat, meret, CoreBetolt);
}

// Both text tables; the input is split between the two files.
inline std::string FuzzSzoveg(const std::uint8_t* adat, std::size_t meret) {
  auto [alap, palya] = Ketfele(adat, meret);
  return Futtat({{"Data\\alapszoveg2.dat", alap}, {"Data\\palyaszoveg21.dat", palya}}, SzovegekBetolt);
}

inline std::string FuzzKronika(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("data\\hetikron.txt", adat, meret, KronikaBetolt);
}

// Loads the tutorial and shows every group.
inline std::string FuzzTutorial(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\tutorial2.txt", adat, meret, [](Jatek& j) {
    TutorialBetolt(j);
    // Every call consumes at least one line, so this many calls reach the end.
    for (std::size_t i = 0; i <= j.k.TutorialSorok.size(); ++i) ShowNextTutorialGroup(j);
    if (j.k.TutorialKovetkezo != j.k.TutorialSorok.size()) __builtin_trap();
  });
}

inline std::string FuzzErosites(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\Erosites1.dat", adat, meret, [](Jatek& j) { ErositesFajlBetolt(j, 1); });
}

inline std::string FuzzIdojaras(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\Idojaras1.dat", adat, meret, [](Jatek& j) { IdojarasBetolt(j, 1); });
}

inline std::string FuzzFormacio(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\Formacio1.dat", adat, meret, [](Jatek& j) { FormacioBetolt(j, 1); });
}

inline std::string FuzzAiBonusz(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("data\\ai_bonusz.dat", adat, meret, AiBonuszBetolt);
}

inline std::string FuzzMaszk(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1(kMaszkFajl, adat, meret, MaszkBetolt);
}

inline std::string FuzzTerep(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\Terep1.dat", adat, meret, [](Jatek& j) { LoadTerrain(j, 1); });
}

inline std::string FuzzUt(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\Ut1.dat", adat, meret, [](Jatek& j) { LoadRoads(j, 1); });
}

inline std::string FuzzFolyo(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\Folyo1.dat", adat, meret, [](Jatek& j) { LoadRivers(j, 1); });
}

// The city file and the city names; the input is split between the two files.
inline std::string FuzzVaros(const std::uint8_t* adat, std::size_t meret) {
  auto [varos, nevek] = Ketfele(adat, meret);
  return Futtat({{"Data\\Varos11.dat", varos}, {"Data\\Varnev1.dat", nevek}}, [](Jatek& j) { LoadCities(j, 1, 1); });
}

inline std::string FuzzEzredAlap(const std::uint8_t* adat, std::size_t meret) {
  return Futtat1("Data\\EzredAlap1.dat", adat, meret, [](Jatek& j) { EzredAlapBetolt(j, 1); });
}

// The named generals and their names; the input is split between the two files.
inline std::string FuzzHadvez(const std::uint8_t* adat, std::size_t meret) {
  auto [hadvez, nevek] = Ketfele(adat, meret);
  return Futtat({{"Data\\Hadvez1.dat", hadvez}, {"Data\\Tab_nevek1.dat", nevek}}, [](Jatek& j) {
    // The general counts a new campaign starts with.
    j.k.Oldal[1].TabornokSzam = j.k.Oldal[1].KezdoTabornokSzam = 42;
    j.k.Oldal[2].TabornokSzam = j.k.Oldal[2].KezdoTabornokSzam = 60;
    TabornokBetolt(j, 1);
  });
}

struct CelNev {
  const char* nev;
  Cel cel;
};
inline constexpr std::array<CelNev, 15> kCelok = {{
    {"fuzz_core", FuzzCore},         {"fuzz_szoveg", FuzzSzoveg},   {"fuzz_kronika", FuzzKronika},
    {"fuzz_tutorial", FuzzTutorial}, {"fuzz_erosites", FuzzErosites}, {"fuzz_idojaras", FuzzIdojaras},
    {"fuzz_formacio", FuzzFormacio}, {"fuzz_aibonusz", FuzzAiBonusz}, {"fuzz_terep", FuzzTerep},
    {"fuzz_ut", FuzzUt},             {"fuzz_folyo", FuzzFolyo},     {"fuzz_varos", FuzzVaros},
    {"fuzz_ezredalap", FuzzEzredAlap}, {"fuzz_hadvez", FuzzHadvez}, {"fuzz_maszk", FuzzMaszk},
}};

}  // namespace kel::fuzz
