/*
 * Builds small campaigns in memory for the rule tests. UresKampany makes a fresh game with one
 * terrain class inside the map and class 4 on every cell InsideMap rejects. It also fills a
 * repeatable random table, 15 regiment types, seven formations, name tables and ten generals per
 * side, parks every city ownerless along the bottom rows and puts side 1 to move. TesztHadtest
 * then adds a corps led by the first free general, with regiments made through UjEzred. TesztVaros
 * rewrites one city record and moves it to a chosen hex.
 */
#include "tests/support/fixture.h"

#include "game/army/corps.h"
#include "game/army/regiment.h"
#include "game/map/layers.h"

namespace kel::teszt {

std::unique_ptr<Jatek> UresKampany(int terep) {
  auto j = Jatek::Uj();
  KampanyAllapot& k = j->k;
  // The ranges run one cell beyond each edge, so the surrounding ring also gets terrain; whatever
  // InsideMap refuses becomes class 4, and whatever it accepts takes the requested class.
  for (int x = -1; x <= 63; ++x) {
    for (int y = -1; y <= 36; ++y) {
      k.Terkep[x][y].Terep = k.InsideMap({x, y}) ? terep : 4;
    }
  }
  AlapKoltsegek(k);
  // Costs are computed only after the terrain loop, so they see the finished map.
  UpdateMovementCosts(k);
  // A fixed formula makes every run draw the same numbers: entry 1 is (7919 + 13) % 32768 = 7932,
  // entry 2 is 15851, and every entry stays within 0..32767.
  for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = (i * 7919 + 13) % 32768;
  k.VeletlenMutato = 1;
  k.VeletlenLepes = 7;
  // Types: 1 line infantry, 2 volunteer cavalry, 3 cuirassiers, 4 hussars, 5 grenzers, 6 levy,
  // 7 volunteer infantry, 8 second line, 9 jaeger, 10 honved, 11 field battery, 12 horse
  // battery, 13 siege guns, 14 fortress battery, 15 heavy battery.
  struct T {
    int arm, mobil, teljes, harc, tuz, felder, eszlel, mozgas;
  } tipusok[] = {
      // Mobility: 0 on foot (guns too), 1 mounted, 2 horse artillery.
      {2, 0, 2000, 60, 50, 300, 60, 40}, {1, 1, 800, 50, 20, 150, 40, 60}, {1, 1, 800, 80, 20, 200, 40, 55},
      {1, 1, 800, 70, 25, 120, 40, 60},  {2, 0, 1500, 55, 55, 200, 50, 45}, {2, 0, 3000, 25, 15, 400, 80, 35},
      {2, 0, 1500, 40, 35, 300, 60, 40}, {2, 0, 1500, 45, 40, 300, 60, 40}, {2, 0, 1200, 60, 65, 150, 40, 45},
      {2, 0, 1500, 65, 55, 250, 55, 45}, {3, 0, 8, 90, 120, 400, 30, 35},    {3, 2, 6, 80, 100, 300, 30, 50},
      {3, 0, 12, 60, 150, 500, 40, 20},  {3, 0, 10, 70, 110, 500, 40, 0},    {3, 0, 8, 100, 140, 450, 35, 30},
  };
  for (int t = 1; t <= 15; ++t) {
    // tipusok counts from 0 while regiment types count from 1, hence t - 1.
    const T& s = tipusok[t - 1];
    EzredAlap& a = k.EzredTipusok[t];
    // The eight table values fill the leading fields, the rest are the same for every type, and
    // the name is built from the type number, e.g. tipus3.
    a = {s.arm, s.mobil, s.teljes, s.harc, s.tuz, s.felder, s.eszlel, s.mozgas, 5, 50, 80, 80, 4, 0, "tipus" + std::to_string(t)};
    k.ToborzasIdoEredeti[t] = a.ToborzasIdo;
  }
  // Index 0 is unused, since formations are numbered 1 to 7.
  const int menet[8] = {0, 20, 10, 5, 8, 2, 25, 12};
  const int mozgas[8] = {0, 100, 60, 80, 90, 50, 100, 70};
  for (int f = 1; f <= 7; ++f) k.Formaciok[f] = {"alakzat" + std::to_string(f), menet[f], mozgas[f], 100, 100};
  for (int n = 1; n <= 11; ++n) k.NemzetisegNev[n] = "nemzet" + std::to_string(n);
  k.MeretSzo[1] = " dandár";
  k.MeretSzo[2] = " hadosztály";
  k.MeretSzo[3] = " hadtest";
  for (int g = 1; g <= 3; ++g) {
    for (int i = 1; i <= 25; ++i) {
      k.CsaladNevek[g][i] = "Csalad" + std::to_string(g) + "_" + std::to_string(i);
      k.KeresztNevek[g][i] = "Kereszt" + std::to_string(g) + "_" + std::to_string(i);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    o.TabornokSzam = o.KezdoTabornokSzam = 10;
    for (int t = 1; t <= 10; ++t) {
      // The first three values rotate through 1..3 with t: general 1 gets 2, 3, 1 and general 3
      // gets 1, 2, 3.
      o.Tabornokok[t] = {1 + t % 3, 1 + (t + 1) % 3, 1 + (t + 2) % 3, s, 1, 0, t, 0, "Vezer" + std::to_string(s) + "_" + std::to_string(t),
                         "Keresztnev" + std::to_string(t)};
    }
    o.Lelkesedes = 60;
    o.JatekosTipus = kEmberJatekos;
  }
  // Every city exists in the game; the unused ones stand ownerless and worthless in the
  // southern rows, out of the tests' way.
  for (int i = 1; i <= kVarosSzam; ++i) {
    Varos& v = k.Varosok[i];
    v.VarosNev = "Falu" + std::to_string(i);
    // Cities fill rows from the bottom, 63 to a row: city 1 at (0,35), city 63 at (62,35), city 64
    // at (0,34).
    v.X = (i - 1) % 63;
    v.Y = 35 - (i - 1) / 63;
    v.Tulajdonos = 3;
    v.VarosTipus = 1;
    v.Kimerules = 1;
    // The hex points back to its city, which TesztVaros checks before clearing the old link.
    k.HexRef({v.X, v.Y}).HexVaros = i;
  }
  k.SorosOldal = 1;
  k.MasikOldal = 2;
  k.NezoOldal = 1;
  k.NezoEllenfel = 2;
  k.Nehezseg = 2;
  k.Most = {1848, 9, 1};
  return j;
}

// The corps takes the number one past HadtestSzam and the first general with Hadtest 0 and
// Elerheto 1; with none free it gets general 0 and no general record is touched.
int TesztHadtest(Jatek& j, int s, Hex hex, const std::vector<EzredLeiras>& ezredek) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[s];
  int b = ++o.HadtestSzam;
  int tabornok = 0;
  for (int t = 1; t <= o.TabornokSzam && !tabornok; ++t) {
    if (o.Tabornokok[t].Hadtest == 0 && o.Tabornokok[t].Elerheto == 1) tabornok = t;
  }
  Hadtest h;
  h.Sorszam = b;
  h.X = hex.x;
  h.Y = hex.y;
  h.Tabornok = tabornok;
  h.Formacio = 3;
  h.Taktika = 2;
  h.Sorrend = 1;
  o.Hadtestek[b] = h;
  if (tabornok) o.Tabornokok[tabornok].Hadtest = b;
  for (const auto& e : ezredek) {
    Ezred sablon;
    sablon.Tipus = e.tipus;
    sablon.Nemzetiseg = e.nemzetiseg;
    sablon.Hadtest = b;
    sablon.Szazalek = e.szazalek;
    sablon.Moral = 70;
    sablon.Tapasztalat = 50;
    sablon.Keszenlet = 90;
    sablon.Ellatmany = 80;
    int r = UjEzred(j, s, 0, sablon);
    // The corps is looked up again after each UjEzred call rather than through a reference held
    // across it.
    Hadtest& ht = o.Hadtestek[b];
    ht.EzredLista[++ht.EzredSzam] = r;
  }
  k.HexRef(hex).HadtestekSzama += 1;
  HadtestFrissit(j, s, b);
  // Between the two refreshes every regiment gets full movement points, copied from MaxMozgaspont
  // as it stands after the first refresh.
  for (int i = 1; i <= o.Hadtestek[b].EzredSzam; ++i) {
    Ezred& r = o.Ezredek[o.Hadtestek[b].EzredLista[i]];
    r.Mozgaspont = r.MaxMozgaspont;
  }
  HadtestFrissit(j, s, b);
  return b;
}

void TesztVaros(Jatek& j, int i, Hex hex, int tulajdonos, int tipus, int ertek, int ellatmany) {
  KampanyAllapot& k = j.k;
  Varos& v = k.Varosok[i];
  // The old hex is cleared only when it lies on the map and still points at this city, so a link
  // that another city holds survives.
  if (k.InsideMap({v.X, v.Y}) && k.HexRef({v.X, v.Y}).HexVaros == i) k.HexRef({v.X, v.Y}).HexVaros = 0;
  // The record is reset first, so no field of the replaced city carries over.
  v = Varos{};
  v.VarosNev = "Város" + std::to_string(i);
  v.X = hex.x;
  v.Y = hex.y;
  v.Tulajdonos = tulajdonos;
  v.VarosTipus = tipus;
  v.Ertek = ertek;
  v.EllatmanyForras[1] = v.EllatmanyForras[2] = ellatmany;
  v.Kimerules = 1;
  v.ToborzoOldal = tulajdonos;
  v.ZaszloCsoport = tulajdonos;
  k.HexRef(hex).HexVaros = i;
  // Only sides 1 and 2 collect city points; any other owner, such as the 3 of the parked cities,
  // adds nothing.
  if (tulajdonos == 1 || tulajdonos == 2) k.Oldal[tulajdonos].VarosPont += ertek;
}

}  // namespace kel::teszt
