/*
 * Reads and writes the binary and text data files of the armies: regiment type tables, named
 * generals with their names, and the pools of given and family names. Each loader reads whole
 * files through j.fajlok, checks the size the counts imply, compares a trailing checksum through
 * FileCheck and range-checks the values. Only after every read and check has passed does it write
 * into KampanyAllapot. The writers compute the same sums over the same byte layout, so their
 * output passes the matching loader.
 */
#include "game/army/army_files.h"

#include <array>
#include <stdexcept>

#include "game/army/generals.h"

namespace kel {

namespace {

// Each regiment type holds 14 int32 fields, in the order shared by kTipusTartomany and TipusMezok.
constexpr int kTipusMezok = 14;
// Every name pool file holds exactly 25 lines, and all of them are read.
constexpr int kNevKeszletSorok = 25;
constexpr std::int32_t kNagyErtek = 1000000;  // keeps products of base values inside int

// For example ("Data\\Hadvez", 3, ".dat") gives Data\Hadvez3.dat.
std::string Szamozott(const char* elotag, int n, const char* utotag) { return elotag + std::to_string(n) + utotag; }

// Ranges of the fourteen integers of a regiment type, in file order.
struct Tartomany {
  // Both bounds are inclusive.
  std::int32_t also, felso;
  const char* mi;
};
// The position of each entry must match TipusMezok, because field m of a type is checked against
// entry m.
constexpr std::array<Tartomany, kTipusMezok> kTipusTartomany = {{
    {1, 3, "arm"},
    {0, 2, "mobility kind"},
    {1, kNagyErtek, "full strength"},
    {0, kNagyErtek, "combat value"},
    {0, kNagyErtek, "firepower"},
    {0, kNagyErtek, "reconnaissance threshold"},
    {0, kNagyErtek, "detectability"},
    {0, kNagyErtek, "movement points"},
    {0, kNagyErtek, "capture value"},
    {0, 100, "experience"},
    {0, 100, "readiness"},
    {0, 100, "supply"},
    {0, kNagyErtek, "recruitment time"},
    {0, 2, "recruiting side"},
}};

// Returns pointers into t, so they are valid only while t lives. The loader writes through them
// and the writer reads a copy through them.
std::array<int*, kTipusMezok> TipusMezok(EzredAlap& t) {
  return {&t.Fegyvernem, &t.MozgasFajta,      &t.TeljesLetszam, &t.Harcertek,  &t.Tuzero,
          &t.FelderitesiKuszob, &t.Felderithetoseg, &t.Mozgaspont, &t.ZsakmanyErtek, &t.Tapasztalat,
          &t.Keszenlet,  &t.Ellatmany,        &t.ToborzasIdo,   &t.ToborzoOldal};
}

// Keeps EzredTipusSzam within 1..kMaxEzredTipus before it is used to size buffers and index
// EzredTipusok.
void TipusSzamEllenoriz(const KampanyAllapot& k, const std::string& fajl) {
  if (k.EzredTipusSzam < 1 || k.EzredTipusSzam > kMaxEzredTipus) {
    Serult(fajl, "number of regiment types " + std::to_string(k.EzredTipusSzam) + " outside 1.." + std::to_string(kMaxEzredTipus));
  }
}

void Tartomanyban(const std::string& fajl, int v, int also, int felso, const std::string& mi) {
  if (v < also || v > felso) {
    Serult(fajl, mi + " " + std::to_string(v) + " outside " + std::to_string(also) + ".." + std::to_string(felso));
  }
}

// The writer rejects out-of-range values with an exception instead of truncating them; for example
// a block of 300 entries cannot be stored in its size byte.
void BajtIr(std::vector<std::uint8_t>& ki, int v, const char* mi) {
  if (v < 0 || v > 255) throw std::invalid_argument(std::string("Hadvez: ") + mi + " " + std::to_string(v) + " is not a byte");
  ki.push_back(static_cast<std::uint8_t>(v));
}

}  // namespace

void EzredAlapBetolt(Jatek& j, int n) {
  auto& k = j.k;
  const std::string fajl = Szamozott("Data\\EzredAlap", n, ".dat");
  TipusSzamEllenoriz(k, fajl);
  const int db = k.EzredTipusSzam;
  auto adat = j.fajlok.Beolvas(fajl);
  // The file holds one int per field of each type, then one checksum int, at 4 bytes each. For
  // example 10 types give (140 + 1) * 4 = 564 bytes.
  const std::size_t vart = static_cast<std::size_t>(db * kTipusMezok + 1) * 4;
  if (adat.size() != vart) Serult(fajl, "size " + std::to_string(adat.size()) + ", expected " + std::to_string(vart));

  EgeszOlvaso olvaso(std::move(adat), fajl);
  std::vector<std::array<std::int32_t, kTipusMezok>> ertekek(static_cast<std::size_t>(db));
  // Summed as long long, so many fields of up to 1000000 cannot overflow.
  long long osszeg = 0;
  for (auto& tipus : ertekek) {
    for (auto& v : tipus) {
      v = olvaso.Olvas();
      osszeg += v;
    }
  }
  // The last int must equal the sum of all values mod 2000. The ranges are only checked after
  // this.
  FileCheck(osszeg % 2000, olvaso.Olvas(), fajl);
  for (int i = 0; i < db; ++i) {
    for (std::size_t m = 0; m < kTipusMezok; ++m) {
      const Tartomany& t = kTipusTartomany[m];
      Tartomanyban(fajl, ertekek[static_cast<std::size_t>(i)][m], t.also, t.felso,
                   "type " + std::to_string(i + 1) + " " + t.mi);
    }
  }
  // Only a file that passed every check changes the state.
  for (int i = 1; i <= db; ++i) {
    EzredAlap& t = k.EzredTipusok[i];
    auto mezok = TipusMezok(t);
    for (std::size_t m = 0; m < kTipusMezok; ++m) *mezok[m] = ertekek[static_cast<std::size_t>(i - 1)][m];
    // The loaded recruitment time is also kept apart from the working value.
    k.ToborzasIdoEredeti[i] = t.ToborzasIdo;
  }
}

void TabornokBetolt(Jatek& j, int n) {
  auto& k = j.k;
  const std::string fajl = Szamozott("Data\\Hadvez", n, ".dat");
  const auto adat = j.fajlok.Beolvas(fajl);
  // A valid file has at least the 7 header bytes and the checksum byte.
  if (adat.size() < 8) Serult(fajl, "too short");
  // The entry count is the sum of the two block sizes in bytes 0 and 1, and each entry takes 7
  // bytes. For example 3 + 2 entries need 7 + 35 + 1 = 43 bytes. Header bytes 2..6 are neither
  // read nor summed.
  const std::size_t bejegyzesek = static_cast<std::size_t>(adat[0]) + adat[1];
  const std::size_t vart = 7 + 7 * bejegyzesek + 1;
  if (adat.size() != vart) Serult(fajl, "size " + std::to_string(adat.size()) + ", expected " + std::to_string(vart));
  long long osszeg = static_cast<long long>(adat[0]) + adat[1];
  // The checksum covers bytes 0 and 1 and every entry byte, which is everything except header
  // bytes 2..6 and the checksum itself, taken mod 200.
  for (std::size_t i = 7; i + 1 < adat.size(); ++i) osszeg += adat[i];
  FileCheck(osszeg % 200, adat.back(), fajl);

  std::vector<HadvezBejegyzes> lista;
  for (std::size_t b = 0; b < bejegyzesek; ++b) {
    const std::uint8_t* p = &adat[7 + 7 * b];
    HadvezBejegyzes e{p[0], p[1], p[2], p[3], p[4], p[5], p[6]};
    const std::string hol = "entry " + std::to_string(b + 1) + " ";
    // Attack, defence and initiative are not range-checked, so they keep any byte value 0..255.
    Tartomanyban(fajl, e.Oldal, 1, 2, hol + "side");
    Tartomanyban(fajl, e.Index, 1, kMaxTabornok, hol + "general");
    Tartomanyban(fajl, e.Nemzetiseg, 1, 11, hol + "class");
    Tartomanyban(fajl, e.Kepesseg, 0, 30, hol + "ability");
    lista.push_back(e);
  }

  const std::string nevFajl = Szamozott("Data\\Tab_nevek", n, ".dat");
  SorOlvaso sorok(SzovegFajlOlvas(j.fajlok, nevFajl), nevFajl);
  std::array<std::vector<std::pair<std::string, std::string>>, 3> nevek;
  for (int s = 1; s <= 2; ++s) {
    // The number of names comes from the state's TabornokSzam, not from the Hadvez entries. There
    // are two lines per general, family name then given name, side 1 first.
    const int db = k.Oldal[s].TabornokSzam;
    Tartomanyban(nevFajl, db, 0, kMaxTabornok, "number of generals of side " + std::to_string(s));
    for (int g = 1; g <= db; ++g) {
      std::string csalad = sorok.Olvas(15);
      std::string kereszt = sorok.Olvas(15);
      nevek[static_cast<std::size_t>(s)].emplace_back(std::move(csalad), std::move(kereszt));
    }
  }

  // Each listed general becomes available and commands no corps. Its portrait is its own index
  // when that portrait file exists, otherwise one chosen by HelyettesPortre from its class group.
  for (const auto& e : lista) {
    Tabornok& t = k.TB(e.Oldal, e.Index);
    t.Tamadas = e.Tamadas;
    t.Vedekezes = e.Vedekezes;
    t.Kezdemenyezes = e.Kezdemenyezes;
    t.Nemzetiseg = e.Nemzetiseg;
    t.Kepesseg = e.Kepesseg;
    t.Elerheto = 1;
    t.Hadtest = 0;
    const bool kep = j.fajlok.Letezik(PortreFajl(e.Oldal, e.Index, false));
    t.Portre = kep ? e.Index : HelyettesPortre(k, e.Index, Osztalyterkep(e.Nemzetiseg));
  }
  // Names are given by position 1..TabornokSzam, so a general with no Hadvez entry is still named.
  for (int s = 1; s <= 2; ++s) {
    int g = 0;
    for (auto& [csalad, kereszt] : nevek[static_cast<std::size_t>(s)]) {
      Tabornok& t = k.TB(s, ++g);
      t.Vezeteknev = std::move(csalad);
      t.Keresztnev = std::move(kereszt);
    }
  }
}

void NevKeszletBetolt(Jatek& j) {
  auto& k = j.k;
  // Slot 0 of the outer array is unused, so group numbers 1..3 index it directly; inner slot 0
  // holds given names (knev) and slot 1 family names (vnev).
  std::array<std::array<std::vector<std::string>, 2>, 4> nevek;
  for (int g = 1; g <= 3; ++g) {
    for (int fajta = 0; fajta < 2; ++fajta) {
      const std::string fajl = Szamozott(fajta == 0 ? "Data\\knev" : "Data\\vnev", g, ".dat");
      SorOlvaso sorok(SzovegFajlOlvas(j.fajlok, fajl), fajl);
      for (int i = 0; i < kNevKeszletSorok; ++i) nevek[static_cast<std::size_t>(g)][static_cast<std::size_t>(fajta)].push_back(sorok.Olvas(15));
    }
  }
  for (int g = 1; g <= 3; ++g) {
    for (int i = 1; i <= kNevKeszletSorok; ++i) {
      // The state tables are 1-based, so line i - 1 of the file lands at index i.
      k.KeresztNevek[g][i] = nevek[static_cast<std::size_t>(g)][0][static_cast<std::size_t>(i - 1)];
      k.CsaladNevek[g][i] = nevek[static_cast<std::size_t>(g)][1][static_cast<std::size_t>(i - 1)];
    }
  }
}

std::vector<std::uint8_t> EzredAlapFajl(const KampanyAllapot& k) {
  TipusSzamEllenoriz(k, "Data\\EzredAlap");
  EgeszIro iro;
  long long osszeg = 0;
  for (int i = 1; i <= k.EzredTipusSzam; ++i) {
    // A copy, because TipusMezok needs a non-const record.
    EzredAlap t = k.EzredTipusok[i];
    for (int* v : TipusMezok(t)) {
      iro.Ir(*v);
      osszeg += *v;
    }
  }
  // The same checksum the loader checks: the sum of every written value mod 2000.
  iro.Ir(static_cast<std::int32_t>(osszeg % 2000));
  return iro.Adat();
}

std::vector<std::uint8_t> HadvezFajl(const std::vector<HadvezBejegyzes>& elso, const std::vector<HadvezBejegyzes>& masodik) {
  std::vector<std::uint8_t> ki;
  BajtIr(ki, static_cast<int>(elso.size()), "first block size");
  BajtIr(ki, static_cast<int>(masodik.size()), "second block size");
  // Header bytes 2..6 are written as zeros and left out of the checksum, as the loader expects.
  ki.insert(ki.end(), 5, 0);
  for (const auto* blokk : {&elso, &masodik}) {
    for (const auto& e : *blokk) {
      BajtIr(ki, e.Oldal, "side");
      BajtIr(ki, e.Index, "general");
      BajtIr(ki, e.Tamadas, "attack");
      BajtIr(ki, e.Vedekezes, "defence");
      BajtIr(ki, e.Kezdemenyezes, "initiative");
      BajtIr(ki, e.Nemzetiseg, "class");
      BajtIr(ki, e.Kepesseg, "ability");
    }
  }
  long long osszeg = 0;
  // Sums bytes 0 and 1 and every entry byte, which is the same set the loader sums.
  for (std::size_t i = 0; i < ki.size(); ++i) {
    if (i < 2 || i >= 7) osszeg += ki[i];
  }
  ki.push_back(static_cast<std::uint8_t>(osszeg % 200));
  return ki;
}

std::vector<std::uint8_t> TabNevekFajl(const KampanyAllapot& k) {
  std::vector<std::string> sorok;
  for (int s = 1; s <= 2; ++s) {
    // The same order the loader reads: side 1 then side 2, family name before given name.
    for (int g = 1; g <= k.Oldal[s].TabornokSzam; ++g) {
      sorok.push_back(k.TB(s, g).Vezeteknev);
      sorok.push_back(k.TB(s, g).Keresztnev);
    }
  }
  return SzovegFajl(sorok);
}

// kereszt true selects given names (knev), false family names (vnev); always 25 lines, indices
// 1..25.
std::vector<std::uint8_t> NevKeszletFajl(const KampanyAllapot& k, int csoport, bool kereszt) {
  const auto& nevek = kereszt ? k.KeresztNevek[csoport] : k.CsaladNevek[csoport];
  std::vector<std::string> sorok;
  for (int i = 1; i <= kNevKeszletSorok; ++i) sorok.push_back(nevek[i]);
  return SzovegFajl(sorok);
}

}  // namespace kel
