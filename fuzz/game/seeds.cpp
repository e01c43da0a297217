// Writes the seed corpus of the data-file fuzz targets with the game's own writers:
//   kel_fuzz_seeds <corpus folder>
// Each target gets one sound file (a small plausible campaign piece) and a few near misses.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fuzz/game/targets.h"

namespace kel {
namespace {
namespace fs = std::filesystem;
using fuzz::Bajtok;

// Corpus folder that every Mag call writes under; Fo sets it from its argument before the first
// seed is made.
fs::path gyoker;

// Writes one seed file as gyoker/cel/nev, making the target's folder first, so each target's seeds
// sit in a folder of its own name and a later file of the same name replaces the earlier one.
void Mag(const std::string& cel, const std::string& nev, const Bajtok& adat) {
  fs::path mappa = gyoker / cel;
  fs::create_directories(mappa);
  std::ofstream(mappa / nev, std::ios::binary)
      .write(reinterpret_cast<const char*>(adat.data()), static_cast<std::streamsize>(adat.size()));
}

// Counts sound seeds that their own target answered with a damaged-file error; Fo turns any count
// above zero into exit status 1.
int hibak = 0;

// The sound seed, which its target must accept, the same cut short, and the same with
// one byte changed.
void Magok(const std::string& cel, const Bajtok& jo) {
  // Finds the target by name in kCelok and runs it on the sound seed; a name absent from the table
  // runs no check, and the three files are written either way.
  for (const auto& c : fuzz::kCelok) {
    if (c.nev != cel) continue;
    std::string hiba = c.cel(jo.data(), jo.size());
    if (!hiba.empty()) {
      std::cerr << cel << ": the sound seed is rejected: " << hiba << "\n";
      ++hibak;
    }
  }
  Mag(cel, "jo", jo);
  // Keeps the first half, rounded down: a 9-byte seed gives 4 bytes, a 1-byte seed an empty file.
  Mag(cel, "rovid", Bajtok(jo.begin(), jo.begin() + static_cast<std::ptrdiff_t>(jo.size() / 2)));
  Bajtok mas = jo;
  // Changes the byte at a third of the length: for 9 bytes, byte 3 is XORed with 0x41; an empty
  // seed is written unchanged as "mas".
  if (!mas.empty()) mas[mas.size() / 3] ^= 0x41;
  Mag(cel, "mas", mas);
}

// Fills the fresh campaign with plausible values so that the game's writers below produce complete
// files; every table is filled from index 1, and only the listed entries of the name tables are
// set.
void Kitolt(KampanyAllapot& k) {
  // Each value stays in 0..32767: i = 5 gives 39595 % 32768 = 6827.
  for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = (i * 7919) % 32768;
  for (int i = 1; i <= 5; ++i) k.TerkepNevek[i] = "Térkép " + std::to_string(i);
  k.SancNev[1] = "Sánc";
  k.SancNev[2] = "Erőd sánc";
  for (int i = 1; i <= 4; ++i) k.IdojarasNev[i] = "Égbolt " + std::to_string(i);
  for (int i = 1; i <= 4; ++i) k.TalajNev[i] = "Talaj " + std::to_string(i);
  for (int i = 1; i <= 3; ++i) k.HomersekletNev[i] = "Hőmérséklet " + std::to_string(i);
  for (int i = 1; i <= 4; ++i) k.FolyoNev[i] = "Folyók " + std::to_string(i);
  for (int i = 1; i <= 4; ++i) k.DunaNev[i] = "Duna " + std::to_string(i);
  for (int i = 1; i <= 3; ++i) k.TaktikaNev[i] = "Taktika " + std::to_string(i);
  for (int i = 1; i <= 3; ++i) k.MeretSzo[i] = "hadtest" + std::to_string(i);
  k.ParancsNev[11] = "Sáncolás";
  k.ParancsNev[12] = "Erődjavítás";
  for (int i = 1; i <= 6; ++i) k.EgyebNevek[i] = "Egyéb " + std::to_string(i);
  for (int i = 1; i <= 9; ++i) k.KepessegNev[i] = "Képesség " + std::to_string(i);
  for (int i = 1; i <= 9; ++i) k.KepessegLeiras[i] = "Leírás " + std::to_string(i);
  for (int i = 1; i <= 11; ++i) k.NemzetisegNev[i] = "Nemzet " + std::to_string(i);
  // Formation 1 gets its name followed by 11, 95, 91 and 100; formation 7 by 17, 65, 97 and 100.
  for (int f = 1; f <= 7; ++f) k.Formaciok[f] = {"Alakzat " + std::to_string(f), 10 + f, 100 - 5 * f, 90 + f, 100};
  for (int h = 1; h <= 12; ++h) {
    auto& m = k.IdojarasTabla[h];
    // Months 12, 1 and 2 count as winter: EgTabla becomes 40, 30, 10, 20 there and 40, 30, 30, 0
    // otherwise, HoTabla 60, 30, 10 or 5, 55, 40, so each table sums to 100.
    const bool tel = h <= 2 || h == 12;
    const int eg[4] = {40, 30, tel ? 10 : 30, tel ? 20 : 0};
    const int ho[3] = {tel ? 60 : 5, tel ? 30 : 55, tel ? 10 : 40};
    for (int i = 1; i <= 4; ++i) m.EgTabla[i] = eg[i - 1];
    for (int i = 1; i <= 3; ++i) m.HoTabla[i] = ho[i - 1];
    m.AradasHonap = h >= 3 && h <= 5;
  }
  k.AiBonusz[1] = 5;
  k.AiBonusz[3] = -5;
  k.ErositesSzam = 2;
  // Two reinforcements for side 2 in 1849, month 5 week 1 and month 6 week 2, the first with
  // Korlatozott 0 and the second 1, each naming regiments 1, 2 and 21 at 99, 98 and 97 percent.
  for (int i = 1; i <= 2; ++i) {
    Erosites& e = k.Erositesek[i];
    e.Ev = 1849;
    e.Honap = 4 + i;
    e.Het = i;
    e.Oldal = 2;
    e.Korlatozott = i - 1;
    e.Sablon.X = 40 + i;
    e.Sablon.Y = 5;
    e.Sablon.FoCsoport = 3;
    e.Sablon.Tabornok = 50 + i;
    e.Sablon.Formacio = 2;
    e.Sablon.EzredSzam = 3;
    for (int r = 1; r <= 3; ++r) {
      e.Sablon.EzredLista[r] = r == 3 ? 21 : r;
      e.Szazalek[r] = 100 - r;
    }
  }
  // Uses the regiment type count the fresh game already holds; type 4, for example, gets
  // Fegyvernem 2, MozgasFajta 1, TeljesLetszam 1200 and ToborzasIdo 8.
  for (int t = 1; t <= k.EzredTipusSzam; ++t) {
    EzredAlap& a = k.EzredTipusok[t];
    a.Nev = "Típus " + std::to_string(t);
    a.Fegyvernem = 1 + t % 3;
    a.MozgasFajta = t % 3;
    a.TeljesLetszam = 800 + 100 * t;
    a.Harcertek = 20 + t;
    a.Tuzero = 10 + t;
    a.Mozgaspont = 60;
    a.Tapasztalat = a.Keszenlet = a.Ellatmany = 70;
    a.ToborzasIdo = 4 + t % 5;
    a.ToborzoOldal = t % 3;
  }
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    // Terrain runs 0..3 over both bounds inclusive: hex 1,1 gives (3 + 5) % 4 = 0, hex 2,1 gives
    // 11 % 4 = 3.
    for (int y = 0; y <= k.UtolsoSor; ++y) k.Terkep[x][y].Terep = (x * 3 + y * 5) % 4;
  }
  for (int i = 1; i <= kVarosSzam; ++i) {
    Varos& v = k.Varosok[i];
    v.VarosNev = "Város " + std::to_string(i);
    // Cities go 60 to a row, rows 10 apart: city 1 sits at 1,4, city 61 at 1,14.
    v.X = (i - 1) % 60 + 1;
    v.Y = (i - 1) / 60 * 10 + 4;
    v.VarosTipus = 1 + i % 3;
    // Odd cities belong to side 2, even ones to side 1, and recruit for their owner.
    v.Tulajdonos = 1 + i % 2;
    v.Kimerules = 1;
    v.Ertek = 10;
    v.Ferohely = 3;
    v.ToborzoOldal = v.Tulajdonos;
    v.ZaszloCsoport = 1 + i % 2;
    v.VidekOsztaly = 1;
  }
}

int Fo(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kel_fuzz_seeds <corpus folder>\n";
    return 1;
  }
  gyoker = argv[1];
  auto j = Jatek::Uj();
  KampanyAllapot& k = j->k;
  Kitolt(k);

  // Two-file targets get both writers' output joined by Osszefuz, so that Ketfele in the target
  // splits it back into the same two files.
  Magok("fuzz_core", CoreFajl(k));
  Magok("fuzz_szoveg", fuzz::Osszefuz(AlapszovegFajl(k), PalyaszovegFajl(k)));
  Magok("fuzz_kronika", KronikaFajl({{18480901, "A horvát sereg átkel a Dráván"},
                                     {18480904, "Pákozd"},
                                     {18481001, "Bécsi felkelés"},
                                     {18490402, "Isaszeg"}}));
  Magok("fuzz_tutorial", TutorialFajl({"Üdvözöljük!", "Ez az első csoport.", "xxx", "Második csoport.", "xxx", "Vége"}));
  Magok("fuzz_erosites", ErositesFajl(k));
  Magok("fuzz_idojaras", IdojarasFajl(k));
  Magok("fuzz_formacio", FormacioFajl(k));
  Magok("fuzz_aibonusz", AiBonuszFajl(k));

  Magok("fuzz_terep", TerepFajl(k));
  Magok("fuzz_maszk", MaszkFajl());
  Magok("fuzz_ut", UtFajl({{2, {{5, 8}, {5, 9}, {5, 10}, {5, 11}}}, {1, {{20, 20}, {20, 21}, {21, 21}}}}));
  Magok("fuzz_folyo", FolyoFajl({{{10, 10}, {10, 11}, 2}, {{10, 11}, {11, 11}, 1}, {{30, 5}, {30, 6}, 3}}));
  Magok("fuzz_varos", fuzz::Osszefuz(VarosFajl(k), VarnevFajl(k)));
  Magok("fuzz_ezredalap", EzredAlapFajl(k));
  std::vector<HadvezBejegyzes> elso{{1, 1, 3, 2, 2, 1, 4}, {1, 2, 2, 3, 1, 1, 0}};
  std::vector<HadvezBejegyzes> masodik{{2, 1, 2, 2, 2, 2, 1}, {2, 5, 3, 1, 2, 6, 9}};
  std::vector<std::string> nevek;
  // One name pair for each of the 42 + 60 generals that FuzzHadvez gives the two sides, so 204
  // lines in all.
  for (int i = 1; i <= 42 + 60; ++i) {
    nevek.push_back("Család" + std::to_string(i));
    nevek.push_back("Kereszt" + std::to_string(i));
  }
  Magok("fuzz_hadvez", fuzz::Osszefuz(HadvezFajl(elso, masodik), SzovegFajl(nevek)));
  // The seeds are written even when some are rejected; only the exit status reports it.
  return hibak == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kel

int main(int argc, char** argv) { return kel::Fo(argc, argv); }
