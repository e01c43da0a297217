/*
 * Moves corps hex by hex and applies what each entry causes. HadtestMozgat searches a path for the
 * selected corps and walks it through HadtestLepes. Each step updates the hex counters and takes
 * entrenchments, cities and unguarded fortresses, then charges the cost through LepesKoltseg and
 * runs scouting between neighbours. FelderitesKiserlet raises a corps' Felderitettseg and sets
 * k.UjFelderites; the walk loop checks that flag, so a step that reveals a corps stops the march
 * before its next step.
 */
#include "game/army/movement.h"

#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/army/fortress.h"
#include "game/army/reconnaissance.h"
#include "game/army/stacking.h"
#include "game/map/move_cost.h"
#include "game/map/path_search.h"
#include "game/map/supply.h"
#include "game/state/messages.h"
#include "game/core/numbers.h"
#include "game/state/random.h"
#include "game/army/zeal.h"

namespace kel {
namespace {

constexpr int kVonatIkon = 9;
constexpr int kVonatHang = 17;

// Ends a march: clears the march and main-road flags, puts back the icon the corps had before the
// march, and redraws the corps.
void Megall(Jatek& j, int s, int b, int ikon) {
  Hadtest& h = j.k.HT(s, b);
  h.Jeloles = 0;
  h.Menetel = 0;
  h.FoUton = 0;
  h.Ikon = ikon;
  j.kepernyo->HadtestFrissites(s, b);
}

// Hexes without a city (HexVaros 0) need no redraw.
void VarosJelzo(Jatek& j, Hex hex) {
  int v = j.k.HexRef(hex).HexVaros;
  if (v > 0) j.kepernyo->VarosFrissites(v);
}

}  // namespace

// Stops at the first corps that is not a garrison; a hex holding only garrisons, or nothing, gives
// false.
bool TaboriHadtestAll(const KampanyAllapot& k, int oldal, Hex hex) {
  for (int h : HexHadtestLista(k, oldal, hex, true)) {
    if (!k.HT(oldal, h).Helyorseg) return true;
  }
  return false;
}

void HadtestMozgat(Jatek& j, int s, Hex cel) {
  KampanyAllapot& k = j.k;
  // Only the side to move may march, and only the corps it has selected; any other call changes
  // nothing.
  if (s != k.SorosOldal || k.KijeloltOldal != s) return;
  int b = k.KijeloltHadtest;
  if (b < 1 || b > k.Oldal[s].HadtestSzam || !k.InsideMap(cel)) return;
  Hadtest& h = k.HT(s, b);
  Hex hely{h.X, h.Y};
  // A march onto an enemy corps ends next to it: only the target itself may hold the enemy
  // in the search, and every step into a hex with an enemy field corps stops the walk.
  const LepesKornyezet menet{.Oldal = s, .Ellenseg = k.MasikOldal, .Hadtest = b,
                             .EllensegbeLephet = TaboriHadtestAll(k, MasOldal(s), cel)};
  KeresesiTerulet terulet(j.kepernyo);
  Utvonal ut = FindPath(k, menet, hely, cel, h.Mozgaspont, terulet);
  const int ikon = h.Ikon;
  int lepesek = 0;
  // A path dearer than the corps' movement points takes no step at all; the corps still halts and
  // its supply is recomputed below.
  if (h.Mozgaspont >= ut.Koltseg()) {
    // The walk is capped at 100 steps, and a direction above 8 marks the end of the path.
    for (int i = 1; i <= 100; ++i) {
      int d = ut.Irany(i);
      if (d > 8) break;
      Hex hova = Neighbour(hely, d);
      h.Irany = d;
      // Main-road travel counts only when the edge's UtEl value is 2 and the corps' NincsMozgas0
      // is 0.
      bool foUt = k.HexRef(hely).UtEl[d] == 2 && h.NincsMozgas0 == 0;
      // The corps halts short of a hex with an enemy field corps, and also while UjFelderites is
      // set (for example after the previous step revealed a corps).
      if (TaboriHadtestAll(k, MasOldal(s), hova) || k.UjFelderites) {
        Megall(j, s, b, ikon);
        break;
      }
      // Sounds play for a human side outside e-mail games, when scouting is off, when this corps
      // has been spotted, or for the viewing side.
      bool hangok = (k.Oldal[s].JatekosTipus == kEmberJatekos && k.EmailJatek == 0) || k.Felderites == 0 || h.Felderitettseg > 0 ||
                    s == k.NezoOldal;
      h.Jeloles = 1;
      h.Menetel = 1;
      int hang = 0;
      // Sound only marks a change: the train sound on joining a main road, the corps' own sound on
      // leaving one, and its own sound on a first step off-road. Three road steps in a row sound
      // once.
      if (foUt && !h.FoUton) {
        h.FoUton = 1;
        hang = kVonatHang;
      } else if (!foUt && h.FoUton) {
        h.FoUton = 0;
        hang = h.Mozgekonysag;
      } else if (lepesek == 0 && !foUt) {
        hang = h.Mozgekonysag;
      }
      h.Ikon = h.FoUton ? kVonatIkon : ikon;
      if (hang && hangok) j.kepernyo->Hang(hang);
      j.kepernyo->HadtestFrissites(s, b);
      // Cost 0 lets HadtestLepes compute the step's cost, and captures are allowed.
      HadtestLepes(j, s, b, 0, false, hova);
      hely = hova;
      ++lepesek;
    }
  }
  // Orders are dropped only when the corps really moved; a refused march keeps them.
  if (lepesek > 0) {
    h.Parancs = kNincsParancs;
    h.ParancsIdo = 0;
    h.Sorrend = 1;
    k.KijeloltHex = {h.X, h.Y};
  }
  Megall(j, s, b, ikon);
  Hex vege{h.X, h.Y};
  k.HexRef(vege).HexEllatmany = HexSupply(k, {.Oldal = s, .Ellenseg = k.MasikOldal}, vege, true, terulet);
  // When corps share the end hex, each of the side's other corps there is refreshed as well.
  if (k.HexRef(vege).HadtestekSzama >= 2) {
    for (int m : HexHadtestLista(k, s, vege, true)) {
      if (m != b) HadtestFrissit(j, s, m);
    }
  }
}

void HadtestLepes(Jatek& j, int s, int b, int koltseg, bool foglalasNelkul, Hex hova) {
  KampanyAllapot& k = j.k;
  const int e = MasOldal(s);
  Hadtest& h = k.HT(s, b);
  Hex regi{h.X, h.Y};
  // With cost 0 the step is priced from the old hex to the new one.
  if (koltseg == 0) koltseg = MoveCost(k, {.Oldal = s, .Ellenseg = k.MasikOldal, .Hadtest = b}, regi, hova);
  // Read before the move, so the neighbour loop below can tell that the corps was unseen until
  // this step.
  bool ismeretlenVolt = h.Felderitettseg == 0;
  h.Parancs = kNincsParancs;
  h.ParancsIdo = 0;

  // The hex counters move together with the corps; the old hex is then re-sorted without it (corps
  // 0).
  k.HexRef(regi).HadtestekSzama -= 1;
  k.HexRef(hova).HadtestekSzama += 1;
  h.X = hova.x;
  h.Y = hova.y;
  HexSorrendBeallit(j, s, 0, regi);
  h.Sorrend = 1;
  j.kepernyo->HadtestFrissites(s, b);
  VarosJelzo(j, regi);

  // Entrenchments fall only when NincsMozgas0 is 0 and the move allows captures.
  if (h.NincsMozgas0 == 0 && !foglalasNelkul) SancElfoglalas(j, s, hova);

  int varos = k.HexRef(hova).HexVaros;
  // Entering a city that is not a fortress and not the side's own raises this corps'
  // Felderitettseg by one, up to 3. The city is captured only if no enemy field corps is still
  // there.
  if (varos > 0 && k.Varosok[varos].VarosTipus < kVarosTipusErod && k.Varosok[varos].Tulajdonos != s) {
    h.Felderitettseg = std::min(3, h.Felderitettseg + 1);
    if (!TaboriHadtestAll(k, e, hova)) VarosElfoglalas(j, s, h.FoCsoport, h.Tabornok, hova);
  }
  // A fortress whose garrison is gone falls to the first corps that marches in, as after a
  // won storm; battles move corps without captures, so an advance or a retreat takes none.
  if (!foglalasNelkul && ErodOrizetlen(k, s, hova)) {
    k.Undo.Lehetseges = false;
    ErodBevetel(j, s, b, hova);
  }

  // The cost is charged after captures, and scouting then runs from the new hex.
  LepesKoltseg(j, s, b, koltseg);
  Felderites(j, s, b);

  bool kozepre = false;
  // Each enemy corps in the six neighbouring hexes tries to scout the mover. If the mover was
  // unseen before this step and is now spotted, and is not the viewing side's, the view centres on
  // it once.
  for (int d = 0; d < 6; ++d) {
    Hex n = Neighbour(hova, d);
    if (!k.InsideMap(n) || k.HexRef(n).HadtestekSzama == 0) continue;
    for (int a : HexHadtestLista(k, e, n, true)) {
      if (!kozepre && ismeretlenVolt && h.Felderitettseg > 0 && s != k.NezoOldal) {
        j.kepernyo->Kozepre(hova);
        kozepre = true;
      }
      FelderitesKiserlet(j, e, a, b);
    }
  }

  // Any step turns formation 5 into formation 3.
  if (h.Formacio == 5) h.Formacio = 3;
  HadtestFrissit(j, s, b);
  VarosJelzo(j, hova);
  HexSorrendBeallit(j, s, b, hova);
  k.KijeloltHex = hova;
}

void LepesKoltseg(Jatek& j, int s, int b, int c) {
  KampanyAllapot& k = j.k;
  // The cost is charged in full to movement points, and a seventh of it to readiness and supply,
  // plus one on Talaj 2 or 3. For example, c = 15 on Talaj 2 gives d = 2 + 1 = 3.
  int d = c / 7 + ((k.Talaj == 2 || k.Talaj == 3) ? 1 : 0);
  k.Undo.Mozgas += c;
  k.Undo.Keszenlet += d;
  k.Undo.Ellatmany += d;
  const bool bonusz = LepesiKeszenletBonusz(k, s);
  Hadtest& h = k.HT(s, b);
  for (int i = 1; i <= h.EzredSzam; ++i) {
    Ezred& r = k.EZ(s, h.EzredLista[i]);
    int elotte = r.Mozgaspont;
    r.Mozgaspont = Korlat(r.Mozgaspont - c);
    r.MozgasHeten += c;
    r.Keszenlet = Korlat(r.Keszenlet - d);
    r.Ellatmany = Korlat(r.Ellatmany - d);
    // A regiment that had fewer points than the step cost loses 5 more readiness.
    if (elotte < c) r.Keszenlet = Korlat(r.Keszenlet - 5);
    if (bonusz) r.Keszenlet += 1;
  }
  HadtestFrissit(j, s, b);
}

void SancElfoglalas(Jatek& j, int s, Hex hex) {
  HexMezo& m = j.k.HexRef(hex);
  // Only works of the other side are affected: level 1 is razed, level 2 changes hands, and any
  // other level is left as it is but still redrawn.
  if (m.SancOldal != MasOldal(s)) return;
  if (m.Sanc == 1) {
    m.Sanc = 0;
    m.SancOldal = 0;
  } else if (m.Sanc == 2) {
    m.SancOldal = s;
  }
  j.kepernyo->SancFrissites(hex);
}

void VarosElfoglalas(Jatek& j, int s, int osztaly, int tabornok, Hex hex) {
  KampanyAllapot& k = j.k;
  const int e = MasOldal(s);
  HexMezo& m = k.HexRef(hex);
  // Works in the hex are taken first, even when the city itself is not.
  if (m.Sanc > 0 && m.SancOldal != s) SancElfoglalas(j, s, hex);
  int vi = m.HexVaros;
  // A city worth nothing is never taken and is not redrawn.
  if (vi == 0 || k.Varosok[vi].Ertek == 0) return;
  Varos& v = k.Varosok[vi];
  // A capture needs a city with no capacity (Ferohely 0), held by the enemy, with no enemy field
  // corps present.
  if (v.Ferohely == 0 && v.Tulajdonos == e && !TaboriHadtestAll(k, e, hex)) {
    k.Undo.Lehetseges = false;
    v.ZaszloCsoport = Osztalyterkep(osztaly);
    v.Tulajdonos = s;
    v.ToborzasTipus = 0;
    v.ToborzasIdo = 0;
    v.Kimerules = 4;
    k.Oldal[s].VarosPont += v.Ertek;
    k.Oldal[e].VarosPont -= v.Ertek;
    // Cities of type above 1 also move zeal by a two-hundredth of their value. For example, value
    // 1000 gives +5 to the taker and -5 to the loser.
    if (v.VarosTipus > 1) {
      LelkesedesValtozas(j, s, v.Ertek / 200);
      LelkesedesValtozas(j, e, -(v.Ertek / 200));
    }
    const std::string vezer = Csaladnev(k, s, tabornok);
    HirAdd(j, s, 0, 0,
           Mondat("{tabornok} elfoglalja {varos} városát.", {{"tabornok", Mondat::Szo(vezer)}, {"varos", Mondat::Szo(v.VarosNev)}}),
           0x4EBCF8);
    // A region of a nationality above 3 that is not the insurgents and whose group is not the
    // taker's brings that nationality's penalty.
    if (v.VidekOsztaly > 3 && v.VidekOsztaly != kNemzetisegFelkelo && Osztalyterkep(v.VidekOsztaly) != s) {
      NemzetisegBuntetes(j, v.VidekOsztaly);
    }
  }
  j.kepernyo->VarosFrissites(vi);
}

void Felderites(Jatek& j, int s, int b) {
  KampanyAllapot& k = j.k;
  const int e = MasOldal(s);
  Hex hely{k.HT(s, b).X, k.HT(s, b).Y};
  auto helyben = HexHadtestLista(k, e, hely, true);
  // Only the first enemy corps sharing the hex is scouted; each enemy corps in the six neighbours
  // is scouted both ways.
  if (!helyben.empty()) FelderitesKiserlet(j, s, b, helyben.front());
  for (int d = 0; d < 6; ++d) {
    Hex n = Neighbour(hely, d);
    if (!k.InsideMap(n) || k.HexRef(n).HadtestekSzama == 0) continue;
    for (int c : HexHadtestLista(k, e, n, true)) {
      FelderitesKiserlet(j, s, b, c);
      FelderitesKiserlet(j, e, c, b);
    }
  }
}

void FelderitesKiserlet(Jatek& j, int s, int b, int c) {
  KampanyAllapot& k = j.k;
  const int e = MasOldal(s);
  const Hadtest& felderito = k.HT(s, b);
  Hadtest& cel = k.HT(e, c);
  Hex bh{felderito.X, felderito.Y}, ch{cel.X, cel.Y};
  // The divisor grows by the river value on the edge toward the target and by one for target
  // terrain 2 or 3. A river edge of 1 and terrain 2 give n = 3, so the target's roll is drawn from
  // a third of its Felderithetoseg.
  int n = 1;
  int d = DirectionTo(bh, ch);
  if (d != kNincsIrany) n += k.HexRef(bh).FolyoEl[d];
  if (k.InsideMap(ch) && (k.HexRef(ch).Terep == 2 || k.HexRef(ch).Terep == 3)) n += 1;
  // Any contact marks the target as seen at level 1 and raises the flag that halts a march.
  if (cel.Felderitettseg == 0) {
    cel.Felderitettseg = 1;
    k.UjFelderites = true;
  }
  // Each won roll raises the level by one until it reaches 3. The target's roll is halved at level
  // 2, and the first lost roll ends the attempt.
  while (cel.Felderitettseg < 3) {
    int m = Veletlen(k, felderito.FelderitesiKuszob * 3 / 4);
    int l = Veletlen(k, cel.Felderithetoseg / n);
    if (cel.Felderitettseg == 2) l /= 2;
    if (l > m) {
      ++cel.Felderitettseg;
    } else {
      break;
    }
  }
  // The estimate is refreshed even when the level did not change.
  BecslesFrissites(j, e, c);
}

}  // namespace kel
