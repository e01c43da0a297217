/*
 * Builds a fixed campaign in memory and, on request, writes it to disk through the game's own file
 * writers, so that load and save tests work on realistic data with known values. Mappa gives each
 * test its own temporary folder. AlapAdatok fills the base tables. AdatGyokerIr serialises those
 * tables under a data root, and AlapJatek makes a game over given folders that holds the same
 * tables. HadtestAllit, Hadsereg and TeljesHadsereg then add corps and regiments. They expect a
 * game that already holds the base data, because corps point at its generals and cities. Egeszek
 * and Bajtok turn save bytes into 32-bit integers and back.
 */
#include "tests/state/save_fixture.h"

#include <unistd.h>

#include <fstream>

#include "game/army/army_files.h"
#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/army/regiment.h"
#include "game/battle/formations.h"
#include "game/map/layers.h"
#include "game/map/mask.h"
#include "game/state/core_data.h"
#include "game/state/files.h"
#include "game/turn/weather.h"

namespace kel::proba {

namespace fs = std::filesystem;

Mappa::Mappa(const std::string& nev) {
  static int sorszam = 0;
  // The name joins the test's label, the process id and a per-process counter. Two folders made in
  // one process never share a path, and neither do runs in parallel processes.
  ut_ = fs::temp_directory_path() /
        ("kel_" + nev + "_" + std::to_string(::getpid()) + "_" + std::to_string(++sorszam));
  // Clears anything left under the same path by an earlier run with the same process id.
  fs::remove_all(ut_);
  fs::create_directories(ut_);
}

Mappa::~Mappa() {
  // Uses the error_code overload so that a failed removal does not throw out of the destructor.
  std::error_code ec;
  fs::remove_all(ut_, ec);
}

// Lays cities out 15 per row, 4 columns apart from column 3 and 6 rows apart from row 2. Examples:
// city 1 is at (3, 2), city 15 at (59, 2), city 16 at (3, 8) and city 75 at (59, 26).
Hex VarosHexe(int v) { return Hex{3 + ((v - 1) % 15) * 4, 2 + ((v - 1) / 15) * 6}; }

void AlapAdatok(KampanyAllapot& k) {
  k.EzredTipusSzam = 15;
  k.NemzetisegSzam = 11;
  AlapKoltsegek(k);
  for (int t = 1; t <= 15; ++t) {
    EzredAlap& a = k.EzredTipusok[t];
    // Types 1–5 are kLovas, 6–10 kGyalog and 11–15 kTuzer; movement kind, full strength and
    // movement points follow from that.
    a.Fegyvernem = t <= 5 ? kLovas : (t <= 10 ? kGyalog : kTuzer);
    a.MozgasFajta = a.Fegyvernem == kLovas ? 0 : (a.Fegyvernem == kGyalog ? 1 : 2);
    a.TeljesLetszam = a.Fegyvernem == kLovas ? 800 : (a.Fegyvernem == kGyalog ? 2000 : 8);
    a.Harcertek = 40 + t;
    a.Tuzero = 20 + t;
    a.FelderitesiKuszob = 60;
    a.Felderithetoseg = 30;
    a.Mozgaspont = a.Fegyvernem == kLovas ? 60 : 45;
    a.ZsakmanyErtek = 5;
    a.Tapasztalat = 40;
    a.Keszenlet = 70;
    a.Ellatmany = 80;
    a.ToborzasIdo = 3 + t % 4;
    a.ToborzoOldal = 0;
    a.Nev = "típus" + std::to_string(t);
    // Keeps each type's starting recruitment time, so a later change to ToborzasIdo (as Hadsereg
    // makes to type 4) differs from it.
    k.ToborzasIdoEredeti[t] = a.ToborzasIdo;
  }
  const char* osztalyok[] = {"magyar", "osztrák", "orosz", "szerb", "román", "horvát",
                             "felkelő", "szlovák", "lengyel", "tizedik", "tizenegyedik"};
  for (int c = 1; c <= 11; ++c) k.NemzetisegNev[c] = osztalyok[c - 1];
  for (int f = 1; f <= 7; ++f) {
    k.Formaciok[f] = Formacio{"alakzat" + std::to_string(f), 10 * f, 100 - 5 * f, 100, 100};
  }
  // Deterministic values in 0..10006, so every run builds identical bytes.
  for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = (i * 7919 + 13) % 10007;
  k.VeletlenMutato = 17;
  k.VeletlenLepes = 3;
  for (int g = 1; g <= 3; ++g) {
    for (int i = 1; i <= 25; ++i) {
      k.CsaladNevek[g][i] = "Csalad" + std::to_string(g) + "x" + std::to_string(i);
      k.KeresztNevek[g][i] = "Kereszt" + std::to_string(g) + "x" + std::to_string(i);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    // Side 1 starts with 42 generals and side 2 with 60. KezdoTabornokSzam keeps this starting
    // count after UjTabornok raises TabornokSzam.
    o.KezdoTabornokSzam = o.TabornokSzam = s == 1 ? 42 : 60;
    for (int t = 1; t <= o.TabornokSzam; ++t) {
      Tabornok& g = o.Tabornokok[t];
      g = Tabornok{};
      g.Tamadas = 1 + t % 3;
      g.Vedekezes = 1 + (t + 1) % 3;
      g.Kezdemenyezes = 1 + (t + 2) % 5;
      // All side 1 generals get class 1; on side 2 every seventh general gets class 3 and the rest
      // class 2.
      g.Nemzetiseg = s == 1 ? 1 : (t % 7 == 0 ? 3 : 2);
      g.Elerheto = 1;
      // Depends on g.Nemzetiseg, so it must come after that field is set.
      g.Portre = HelyettesPortre(k, t, Osztalyterkep(g.Nemzetiseg));
      g.Vezeteknev = "Vez" + std::to_string(s) + "x" + std::to_string(t);
      g.Keresztnev = "Ker" + std::to_string(s) + "x" + std::to_string(t);
    }
    o.Lelkesedes = 60;
  }
  // Runs one hex past each edge, so the border ring gets terrain 4 while hexes inside the map
  // cycle through 0, 1 and 2 by (x + y) % 3.
  for (int x = -1; x <= kUtolsoOszlop + 1; ++x) {
    for (int y = -1; y <= kUtolsoSor + 1; ++y) k.Terkep[x][y].Terep = InsideMap(Hex{x, y}) ? (x + y) % 3 : 4;
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    Varos& c = k.Varosok[v];
    c = Varos{};
    const Hex h = VarosHexe(v);
    c.VarosNev = "Város" + std::to_string(v);
    c.X = h.x;
    c.Y = h.y;
    // Every fifth city is kVarosTipusErod with garrison room, cannon room and walls; the others
    // alternate between types 2 (odd) and 1 (even).
    c.VarosTipus = v % 5 == 0 ? kVarosTipusErod : 1 + v % 2;
    c.EllatmanyForras[1] = c.EllatmanyForras[2] = (v == 28 || v == 42 || v == 46) ? 300 : 100;
    // Cities 1–37 belong to side 1 and 38–74 to side 2. City 75 has owner 3, so it gets flag group
    // 0 and recruiting side 0.
    c.Tulajdonos = v == 75 ? 3 : (v <= 37 ? 1 : 2);
    c.ZaszloCsoport = c.Tulajdonos == 3 ? 0 : c.Tulajdonos;
    c.Ferohely = c.VarosTipus == kVarosTipusErod ? 8000 : 0;
    c.AgyuFerohely = c.VarosTipus == kVarosTipusErod ? 60 : 0;
    c.FalMax = c.Fal = c.VarosTipus == kVarosTipusErod ? 9 : 0;
    c.ToborzoOldal = c.Tulajdonos == 3 ? 0 : c.Tulajdonos;
    c.VidekOsztaly = 1 + v % 9;
    c.Ertek = 5 + v % 4;
    c.Kimerules = 1;
    c.GepiAdat = v % 3;
    // Links the hex back to its city; HadtestAllit reads this link to find a garrison's city.
    k.Terkep[h.x][h.y].HexVaros = v;
  }
  for (int h = 1; h <= 12; ++h) {
    IdojarasHonap& m = k.IdojarasTabla[h];
    // Sky chances and temperature chances each add up to 100 in every month, so loading this table
    // raises no sum warnings.
    m.EgTabla[1] = 40, m.EgTabla[2] = 30, m.EgTabla[3] = 20, m.EgTabla[4] = 10;
    m.HoTabla[1] = 30, m.HoTabla[2] = 40, m.HoTabla[3] = 30;
    m.AradasHonap = h == 3 ? 1 : 0;
  }
  k.AiBonusz[1] = 5;
  k.AiBonusz[3] = 10;
  k.SorosOldal = 1;
  k.MasikOldal = 2;
  k.NezoOldal = 1;
  k.NezoEllenfel = 2;
  k.Nehezseg = 2;
  k.Most = Datum{1848, 12, 1};
}

void AdatGyokerIr(const KampanyAllapot& k, const fs::path& gyoker) {
  // Game names use backslashes. Replacing them with slashes before joining gives real subfolders,
  // which create_directories can then make.
  auto ir = [&](const std::string& nev, const std::vector<std::uint8_t>& adat) {
    std::string ut = nev;
    for (char& c : ut) c = c == '\\' ? '/' : c;
    fs::create_directories((gyoker / ut).parent_path());
    // The temporary stream closes at the end of the statement, so each file is complete before the
    // next write.
    std::ofstream(gyoker / ut, std::ios::binary).write(reinterpret_cast<const char*>(adat.data()), static_cast<std::streamsize>(adat.size()));
  };
  ir("Data\\core.dat", CoreFajl(k));
  ir(kAiBonuszNev, AiBonuszFajl(k));
  ir(TerepFajlNev(1), TerepFajl(k));
  ir(UtFajlNev(1), UtFajl({UtVonal{2, {Hex{3, 2}, Hex{4, 2}, Hex{5, 2}}}}));
  ir(FolyoFajlNev(1), FolyoFajl({FolyoSzakasz{Hex{10, 10}, Hex{10, 11}, 1}}));
  // The same city file is written for all seven variants 0..6.
  for (int t = 0; t <= 6; ++t) ir(VarosFajlNev(1, t), VarosFajl(k));
  ir(VarnevFajlNev(1), VarnevFajl(k));
  ir(kMaszkFajl, MaszkFajl());
  ir("Data\\EzredAlap1.dat", EzredAlapFajl(k));
  ir(AlapszovegNev(k), AlapszovegFajl(k));
  ir(PalyaszovegNev(k), PalyaszovegFajl(k));
  ir(FormacioFajlNev(1), FormacioFajl(k));
  std::vector<HadvezBejegyzes> blokk[2];
  for (int s = 1; s <= 2; ++s) {
    // Writes only the first KezdoTabornokSzam generals per side, so generals added later by
    // UjTabornok stay out of the general file. blokk is indexed by side minus one.
    for (int t = 1; t <= k.Oldal[s].KezdoTabornokSzam; ++t) {
      const Tabornok& g = k.TB(s, t);
      blokk[s - 1].push_back({s, t, g.Tamadas, g.Vedekezes, g.Kezdemenyezes, g.Nemzetiseg, g.Kepesseg});
    }
  }
  ir("Data\\Hadvez1.dat", HadvezFajl(blokk[0], blokk[1]));
  ir("Data\\Tab_nevek1.dat", TabNevekFajl(k));
  for (int g = 1; g <= 3; ++g) {
    ir("Data\\knev" + std::to_string(g) + ".dat", NevKeszletFajl(k, g, true));
    ir("Data\\vnev" + std::to_string(g) + ".dat", NevKeszletFajl(k, g, false));
  }
  ir(IdojarasFajlNev(1), IdojarasFajl(k));
  ir("Data\\tutorial2.txt", TutorialFajl({"Üdvözlet!", "xxx"}));
}

std::unique_ptr<Jatek> AlapJatek(const fs::path& adat, const fs::path& felhasznalo) {
  auto j = Jatek::Uj(FajlFeloldo(adat, felhasznalo));
  // The tables are filled in memory after the game is made; the folders only decide where
  // FajlFeloldo resolves file names.
  AlapAdatok(j->k);
  return j;
}

int HadtestAllit(Jatek& j, int oldal, Hex hely, int tabornok, const std::vector<int>& tipusok, bool helyorseg) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[oldal];
  // The new corps takes the next number on its side, and the general's Hadtest field is pointed
  // back at it further down.
  const int h = ++o.HadtestSzam;
  Hadtest& c = o.Hadtestek[h];
  c = Hadtest{};
  c.Sorszam = h;
  c.X = hely.x;
  c.Y = hely.y;
  c.Tabornok = tabornok;
  c.Helyorseg = helyorseg ? 1 : 0;
  // Formation cycles through 1..7 and tactics through 1..3 by corps number, so neighbouring corps
  // hold different values.
  c.Formacio = 1 + h % 7;
  c.Taktika = 1 + h % 3;
  c.Irany = oldal == 1 ? 5 : 2;
  c.BecsultHiba = 10 + h;
  c.BecsultLovas = 100 * h;
  c.GepiErtek[20] = h;
  k.TB(oldal, tabornok).Hadtest = h;
  int n = 0;
  for (int tipus : tipusok) {
    Ezred sablon;
    sablon.Tipus = tipus;
    // Side 1 regiments alternate between classes 1 and 9, side 2 between classes 2 and 4. Example:
    // n = 0 gives 1 and n = 1 gives 1 + 8 = 9.
    sablon.Nemzetiseg = oldal == 1 ? 1 + n % 2 * 8 : 2 + n % 2 * 2;  // two classes per side
    sablon.Hadtest = h;
    // Strength runs 60, 67, 74, … and stays within 60..99.
    sablon.Szazalek = 60 + (n * 7) % 40;
    sablon.Moral = 50 + n % 30;
    sablon.Keszenlet = 60 + n % 40;
    sablon.Ellatmany = 70;
    sablon.Tapasztalat = 30 + n % 50;
    const int e = UjEzred(j, oldal, 0, sablon);
    // The regiment list is 1-based: EzredSzam is raised before the number is stored.
    c.EzredLista[++c.EzredSzam] = e;
    ++n;
  }
  // Counts corps on the hex. A field corps takes that count as its stack order, and a garrison
  // takes 99.
  const int darab = ++k.HexRef(hely).HadtestekSzama;
  c.Sorrend = helyorseg ? 99 : darab;
  // For a garrison the hex must hold a city, such as one from VarosHexe, or the write lands on
  // city 0.
  if (helyorseg) k.Varosok[k.HexRef(hely).HexVaros].HelyorsegHadtest = h;
  // Runs after all regiments are added, so the corps values are computed from the full list.
  HadtestFrissit(j, oldal, h);
  return h;
}

void Hadsereg(Jatek& j) {
  KampanyAllapot& k = j.k;
  // Two field corps share hex (20, 20), so they get stack orders 1 and 2.
  HadtestAllit(j, 1, Hex{20, 20}, 1, {4, 7, 10, 11});
  HadtestAllit(j, 1, Hex{20, 20}, 2, {2, 6, 6});
  // City 5 is a fortress under AlapAdatok's every-fifth rule, and so is city 40 below.
  HadtestAllit(j, 1, VarosHexe(5), 3, {10, 14}, true);
  // Generals beyond the named pool; one of them gone.
  UjTabornok(j, 1, 1, false);
  UjTabornok(j, 1, 9, false);
  UjTabornok(j, 1, 1, false);
  k.TB(1, 45).Elerheto = 0;
  // General 44 is one of those added above, while 45 is marked unavailable.
  HadtestAllit(j, 1, Hex{30, 9}, 44, {1, 8, 12});
  HadtestAllit(j, 2, Hex{40, 30}, 1, {3, 9, 9, 13, 15});
  HadtestAllit(j, 2, VarosHexe(40), 5, {14, 9}, true);
  HadtestAllit(j, 2, Hex{41, 30}, 7, {5});
  UjTabornok(j, 2, 2, false);
  // A regiment that moved 2 weeks' worth and has 35 points left.
  Ezred& e = k.EZ(1, 2);
  e.MozgasHeten = 2;
  e.Mozgaspont = 35;
  // Recomputes the corps after its regiment's movement fields change.
  HadtestFrissit(j, 1, e.Hadtest);
  k.OroszBeavatkozas = 2;
  k.LengyelBeavatkozas = 1;
  k.Felderites = 1;
  k.Tartalek = 123457;
  k.KalvorinUt = -1;
  k.KalvorinHet = 4;
  k.Most = Datum{1849, 2, 3};
  k.Talaj = 2;
  k.Idojaras = 3;
  k.Terkep[20][20].Sanc = 2;
  k.Terkep[20][20].SancOldal = 1;
  k.Terkep[7][8].Sanc = 1;
  k.Terkep[7][8].SancOldal = 2;
  k.Erositesek[3].Megerkezett = 1;
  k.Oldal[1].NyertCsata = 4;
  k.Oldal[2].Vesztesegek[3] = 17;
  k.DontetlenUtkozet = 2;
  k.EzredTipusok[4].ToborzasIdo = 9;
  k.Varosok[12].ToborzasTipus = 7;
  k.Varosok[12].ToborzasIdo = 2;
  k.Varosok[50].Kimerules = 3;
  k.Varosok[20].Fal = 5;
}

void TeljesHadsereg(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int s = 1; s <= 2; ++s) {
    while (k.Oldal[s].TabornokSzam < kMaxTabornok) UjTabornok(j, s, s, false);
    for (int h = 1; h <= kMaxHadtest; ++h) {
      std::vector<int> tipusok;
      const int darab = h <= 50 ? 4 : 3;  // 50 x 4 + 200 x 3 = 800
      // Types cycle through 1..13, so types 14 and 15 never appear here.
      for (int r = 0; r < darab; ++r) tipusok.push_back(1 + (h + r * 4) % 13);
      // Columns fall in 1..60 and rows in 1..34. Several corps can share a hex, which raises its
      // stack count.
      HadtestAllit(j, s, Hex{(h * 7) % 60 + 1, (h * 3 + s) % 34 + 1}, h, tipusok);
    }
  }
}

std::vector<std::int32_t> Egeszek(const std::vector<std::uint8_t>& adat) {
  // Reads little-endian groups of four bytes; a trailing 1–3 bytes are dropped by the integer
  // division.
  std::vector<std::int32_t> ki(adat.size() / 4);
  for (std::size_t i = 0; i < ki.size(); ++i) {
    // Each byte is widened to uint32 before shifting, so the top byte moves into bit 31 unsigned
    // before the reinterpretation. Example: FF FF FF FF gives -1.
    ki[i] = static_cast<std::int32_t>(static_cast<std::uint32_t>(adat[4 * i]) | static_cast<std::uint32_t>(adat[4 * i + 1]) << 8 |
                                      static_cast<std::uint32_t>(adat[4 * i + 2]) << 16 |
                                      static_cast<std::uint32_t>(adat[4 * i + 3]) << 24);
  }
  return ki;
}

std::vector<std::uint8_t> Bajtok(const std::vector<std::int32_t>& egeszek) {
  // Uses the game's EgeszIro, so the output matches the save encoding and reverses Egeszek for
  // inputs of whole four-byte groups.
  EgeszIro w;
  for (std::int32_t v : egeszek) w.Ir(v);
  return w.Adat();
}

}  // namespace kel::proba
