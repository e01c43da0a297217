/*
 * Resolves a field battle or a storm round by round, with all shared state in k.Csata. CsataFo
 * fixes the target, moves the attackers in, builds the combined attacker and defender records,
 * sizes the battle and its rounds, lets the defender slip away before any fighting, and otherwise
 * calls CsataKimenet. CsataKimenet settles initiative, cavalry superiority and outnumbering
 * penalties, then loops rounds: Arcvonal chooses who stands in each line, OldalCselekszik has each
 * line regiment pick a target with Celpont and trade hits through Talalat, and MoralProba and
 * HarciKedv decide who gives way. After each round Visszavonulas may end the fight; CsataItelet
 * turns the morale tallies into a winner and UldozesEsely may add a pursuit round.
 */
#include "game/battle/resolution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "game/core/opponent_words.h"
#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/army/movement.h"
#include "game/army/regiment.h"
#include "game/army/stacking.h"
#include "game/battle/setup.h"
#include "game/state/messages.h"
#include "game/core/numbers.h"
#include "game/state/random.h"

namespace kel {
namespace {

int Kr(long double x) { return Kerekit(x); }
// A percentage of a, rounded by Kerekit: Kr(50, 30) gives 15.
int Kr(int a, int szazalek) { return Kerekit(static_cast<long double>(a) * szazalek / 100.0L); }

const std::string& Elvalaszto() {
  // Built once and shared by every separator message.
  static const std::string s(kElvalasztoHossz, '-');
  return s;
}

int TeljesLetszam(const KampanyAllapot& k, const Ezred& e) {
  // At least 1, so the strength percentage in Talalat never divides by zero.
  return std::max(k.EzredTipusok[e.Tipus].TeljesLetszam, 1);
}


bool Helyorsegben(const KampanyAllapot& k, int oldal, const Ezred& e) {
  // The regiment's corps index is checked against the side's corps count before the corps is read.
  return e.Hadtest >= 1 && e.Hadtest <= k.Oldal[oldal].HadtestSzam && k.HT(oldal, e.Hadtest).Helyorseg == 1;
}

int Kep(const Ezred& e) { return Osztalyterkep(e.Nemzetiseg); }

MondatParameter Egyseg(const KampanyAllapot& k, int oldal, int r) { return {"egyseg", EzredNevMondat(k, oldal, r)}; }
MondatParameter Cel(const KampanyAllapot& k, int oldal, int r) { return {"cel", EzredNevMondat(k, oldal, r)}; }
MondatParameter VezerNev(const KampanyAllapot& k, int oldal, int t) { return {"tabornok", Mondat::Szo(Csaladnev(k, oldal, t))}; }

// The side's own combined record, as the morale test sees it.
const Hadtest& SajatSereg(const KampanyAllapot& k, int s) {
  return s == k.Csata.TamadoOldal ? k.Csata.TamadoSereg : k.Csata.VedoSereg;
}

}  // namespace

// m is the opponent's average maximum movement. Experience and readiness are averaged over at
// least one regiment; the base is the general's initiative × 8 + 100 (100 with no general), scaled
// by sqrt(own average / (m+1)). Example: initiative 5 gives 140, own average 9 against m = 8 keeps
// 140, and experience 60 with readiness 40 gives V = (60 + 20) × 1.4 = 112.
int KezdemenyezesErtek(Jatek& j, int oldal, const Hadtest& R, int m, bool tamado) {
  const KampanyAllapot& k = j.k;
  const CsataAllapot& cs = k.Csata;
  int t = 0, ke = 0;
  for (int i = 1; i <= R.EzredSzam; ++i) {
    const Ezred& e = k.EZ(oldal, R.EzredLista[i]);
    t += e.Tapasztalat;
    ke += e.Keszenlet;
  }
  const int n = std::max(R.EzredSzam, 1);
  t /= n;
  ke /= n;
  const Tabornok* g = TabornokHa(k, oldal, R.Tabornok);
  int K = (g ? g->Kezdemenyezes : 0) * 8 + 100;
  K = Kr(std::sqrt(static_cast<long double>(std::max(R.AtlagMaxMozgaspont, 0)) / (m + 1)) * K);
  // A side less than half as quick as its opponent gets no initiative at all.
  if (R.AtlagMaxMozgaspont * 2 < m) K = 0;
  if (R.Formacio == 4) K = K * 3 / 2;
  if (cs.CsataTipus == kRohamCsata && tamado) K *= 2;
  int V = Kr((t + ke / 2.0L) * K / 100);
  if (tamado) {
    V = Kr(V * kSzorzo1_2);
    // A river crossing of kind 1 halves the attacker's value and kind 2 divides it by 3; an attack
    // from the rear doubles it.
    if (cs.FolyoAtkeles == 1) V /= 2;
    if (cs.FolyoAtkeles == 2) V /= 3;
    if (cs.HatbaTamadas) V *= 2;
  }
  if (MindLovas(R)) V = Kr(V * kSzorzo1_2);
  if (NincsLovas(R)) V /= 2;
  return V;
}

// Recomputes R's totals and picks the regiments that stand in the line for round kor, then sets
// R.Osszutoero from those chosen.
void Arcvonal(Jatek& j, Hadtest& R, int oldal, int kor) {
  KampanyAllapot& k = j.k;
  const CsataAllapot& cs = k.Csata;
  const bool tamado = oldal == cs.TamadoOldal;
  R.AtlagMaxMozgaspont = R.Osszutoero = R.TuzeroOsszeg = R.Lovassag = R.Gyalogsag = R.Agyu = 0;
  int perf = cs.TabornokTeljesitmeny[tamado ? 1 : 2];
  if (perf < 1) perf = 2;
  // The general's performance (2 when unset) becomes the share of each class that fights: 3 gives
  // sqrt(9) × 10 + 33 = 63 percent, and 15 or more reaches the cap of 100.
  perf = std::min(Kr(std::sqrt(static_cast<long double>(perf) * 3) * 10 + 33), 100);
  // Men per covering unit: an attacker needs twice as many cavalry and infantry to cover each
  // battery as a defender.
  const int L = tamado ? 2000 : 1000;

  std::array<int, 6> n{};
  std::array<int, 101> osztaly{};  // class of each list position; 0 = not eligible
  int T = 0, mozgas = 0, erodLetszam = 0;
  for (int i = 1; i <= R.EzredSzam; ++i) {
    Ezred& e = k.EZ(oldal, R.EzredLista[i]);
    e.Arcvonalban = 0;
    e.Cselekedett = 0;
    // Regiments that fell back or fled come back only to be chased in the pursuit round.
    const bool kiesett = e.CsataAllapot == 2 || e.CsataAllapot == 3;
    if (kiesett && !cs.Uldozes) continue;
    R.TuzeroOsszeg += e.Tuzero;
    if (e.Fegyvernem == kLovas) R.Lovassag += e.Letszam;
    else if (e.Fegyvernem == kGyalog) R.Gyalogsag += e.Letszam;
    else if (e.Fegyvernem == kTuzer) R.Agyu += e.Letszam;
    mozgas += e.MaxMozgaspont;
    if (e.Tipus == kTipusErodTuzer) erodLetszam += e.Letszam;
    // A destroyed regiment still counts but never takes a place in the line.
    if (e.CsataAllapot == 7 || e.Letszam <= 0) continue;
    // In an artillery duel the infantry sit out the first round.
    if (e.Fegyvernem == kGyalog && cs.TuzersegiParbaj == 1 && kor == 1) continue;
    // Fortress guns stand only in a garrison or when defending against a storm; siege guns only
    // for a storming attacker.
    if (e.Tipus == kTipusErodTuzer && !Helyorsegben(k, oldal, e) && !(cs.CsataTipus == kRohamCsata && !tamado)) continue;
    if (e.Tipus == kTipusOstrom && !(cs.CsataTipus == kRohamCsata && tamado)) continue;
    // Classes 1..3 follow the arm; fortress guns are class 4 and siege guns class 5.
    int o = e.Fegyvernem;
    if (e.Tipus == kTipusErodTuzer) o = 4;
    if (e.Tipus == kTipusOstrom) o = 5;
    if (o < 1 || o > 5) continue;
    osztaly[static_cast<std::size_t>(i)] = o;
    ++n[static_cast<std::size_t>(o)];
    ++T;
  }
  // The average runs over every regiment of the record, including those that take no place in the
  // line.
  R.AtlagMaxMozgaspont = Kr(static_cast<long double>(mozgas) / std::max(R.EzredSzam, 1));
  if (!tamado && cs.HatbaTamadas) R.AtlagMaxMozgaspont /= 3;

  const int a = Kr(static_cast<long double>(R.Lovassag) / L);
  const int b = Kr(static_cast<long double>(R.Gyalogsag) / L);
  const int g = Kr(static_cast<long double>(R.Agyu - erodLetszam) / std::max(k.EzredTipusok[kTipusTabori].TeljesLetszam, 1));
  // f is field batteries per covering unit, never below 1; with no cavalry or infantry it is 10
  // unless there are no guns. Example: a defender with 3000 infantry and 6 batteries has b = 3, g
  // = 6, f = 2.
  double f = a + b == 0 ? 10.0 : static_cast<double>(g) / (a + b);
  if (g == 0) f = 1.0;
  if (f < 1.0) f = 1.0;
  if (f > 1.0 && kor == 1) {
    CsataUzenet(j, "Tüzérség nincs kellöen fedezve, az ütegek egy része tartalékban marad", Osztalyterkep(R.FoCsoport));
  }
  R.FedezettsegiArany = f;

  // Larger armies put a smaller share in line: 20 eligible regiments give 0.6, and an attacker
  // crossing a river of kind 1 drops to 0.42 before the floor of 0.4 applies.
  long double w = T <= 5 ? 1.0L : T <= 15 ? 0.75L : T <= 30 ? 0.6L : T <= 50 ? 0.4L : 0.3L;
  if (tamado) {
    if (cs.FolyoAtkeles == 1) w *= 0.7L;
    if (cs.FolyoAtkeles == 2) w *= 0.55L;
    if (cs.CsataTerep == 2 || cs.CsataTerep == 3) w *= 0.8L;
    if (cs.CsataTipus == kRohamCsata) w *= 0.8L;
  }
  if (w < 0.4L) w = 0.4L;
  std::array<int, 6> c{};
  // Each of the first three classes puts about count × perf × w in line, at least one when the
  // class is present and never more than it has: 10 infantry at perf 63 and w 0.6 give 6.3, Kr
  // rounds it, then × 0.6.
  for (int o = 1; o <= 3; ++o) {
    const int no = n[static_cast<std::size_t>(o)];
    const int min = no == 0 ? 0 : 1;
    int v = Kr(static_cast<long double>(no) * perf / 100);
    v = Kr(v * w);
    c[static_cast<std::size_t>(o)] = std::min(std::max(v, min), no);
  }
  // All eligible fortress and siege guns stand.
  c[4] = n[4];
  c[5] = n[5];
  // Uncovered artillery is cut by f but keeps at least one battery in line.
  if (f > 1.0 && c[3] > 0) c[3] = std::max(Kr(c[3] / static_cast<long double>(f)), 1);
  // A pursuit is fought by cavalry and infantry only.
  if (cs.Uldozes) c[3] = c[4] = c[5] = 0;
  // Once past any artillery duel and still in the fire rounds, a line with more than two infantry
  // regiments keeps half its cavalry back.
  if (kor > cs.TuzersegiParbaj && kor <= cs.TuzKorok && c[2] > 2) c[1] /= 2;

  // Each slot goes to a not-yet-placed regiment of that class, judged by a random draw plus
  // readiness (a horse battery scores half again in round 1); a class with no candidate left stops
  // early.
  for (int o = 1; o <= 5; ++o) {
    for (int db = 0; db < c[static_cast<std::size_t>(o)]; ++db) {
      int jelolt = 0, legjobb = 0;
      for (int i = 1; i <= R.EzredSzam; ++i) {
        if (osztaly[static_cast<std::size_t>(i)] != o) continue;
        Ezred& e = k.EZ(oldal, R.EzredLista[i]);
        if (e.Arcvonalban) continue;
        int pont = Veletlen(k, 15) + e.Keszenlet;
        if (e.Tipus == kTipusLovasUteg && kor == 1) pont = pont * 3 / 2;
        if (pont > legjobb) {
          jelolt = i;
          legjobb = e.Keszenlet;
        }
      }
      if (jelolt == 0) break;
      k.EZ(oldal, R.EzredLista[jelolt]).Arcvonalban = 1;
    }
  }

  int ossz = 0;
  for (int i = 1; i <= R.EzredSzam; ++i) {
    const Ezred& e = k.EZ(oldal, R.EzredLista[i]);
    if (e.Arcvonalban) ossz += Kr(e.Harcertek, e.Szazalek);
  }
  // At least 1, so the strength ratios computed from it never divide by zero.
  R.Osszutoero = std::max(ossz, 1);
}

// Returns the index of the enemy regiment that regiment ezred of oldal attacks, or 0 for no
// target.
int Celpont(Jatek& j, bool tamado, int oldal, int ezred, const Hadtest& E) {
  KampanyAllapot& k = j.k;
  const CsataAllapot& cs = k.Csata;
  const int o = MasOldal(oldal);
  const Ezred& R = k.EZ(oldal, ezred);
  if (E.EzredSzam <= 0) return 0;
  int ca = 0, cb = 0;
  for (int i = 1; i <= E.EzredSzam; ++i) {
    const Ezred& e = k.EZ(o, E.EzredLista[i]);
    if (e.CsataAllapot == 3 && !cs.Uldozes) continue;
    if (e.Fegyvernem == kLovas) ca += e.Letszam;
    if (e.Fegyvernem == kGyalog) cb += e.Letszam;
  }
  // A draw x in 1..100 picks the target's arm: cavalry when x ≤ T1, infantry when T1 < x ≤ T2,
  // artillery above T2. For an attacking cavalry regiment with cover ratio 2 and six infantry per
  // enemy horseman, T1 = 100 − 20 − 15 = 65 and T2 = 80.
  const double r = std::min(E.FedezettsegiArany, 4.0);
  const long double q = ca == 0 ? 3.0L : static_cast<long double>(cb) / (ca * 6.0L);
  int T1 = 0, T2 = 0;
  if (R.Fegyvernem == kLovas) {
    T1 = 100 - Kr(10.0L * r) - Kr(15.0L * q);
    T2 = 100 - Kr(10.0L * r);
  } else if (R.Fegyvernem == kGyalog) {
    T1 = (ca > 0 && cs.CsataKor <= cs.TuzKorok) ? 10 : 0;
    T2 = 100 - Kr(static_cast<long double>(r));
  } else {
    T1 = 10;
    T2 = tamado ? 40 : 70;
  }
  // Arms the enemy does not have are shut out: 101 or 0 moves a band out of the draw's reach.
  const bool nincsGy = E.Gyalogsag == 0, nincsL = E.Lovassag == 0, nincsA = E.Agyu == 0;
  if (nincsGy) T1 = 80;
  if (nincsL) {
    T2 = 80;
    T1 = 0;
  }
  if (nincsGy && nincsA) T1 = 101;
  if (nincsL && nincsA) {
    T1 = 0;
    T2 = 101;
  }
  if (nincsGy && nincsL) T2 = 0;

  int probak = 0;
  for (;;) {
    // The counter grows by 2 per try: before any exchange in the battle a target is forced after 4
    // × EzredSzam tries, and the search gives up after 5 × EzredSzam; with 4 enemy regiments that
    // is the 17th and 21st try.
    probak += 2;
    const int ci = E.EzredLista[Veletlen(k, E.EzredSzam)];
    const Ezred& C = k.EZ(o, ci);
    bool szamit = true;
    if (!cs.Uldozes) {
      const bool tuzerHadtest =
          C.Hadtest >= 1 && C.Hadtest <= k.Oldal[o].HadtestSzam && k.HT(o, C.Hadtest).CsakTuzer;
      // Outside a pursuit, a regiment that fled is never chosen unless its corps is artillery
      // only; the others count when they stand in line, when the attacker is cavalry, or when
      // artillery aims at infantry.
      if (!tuzerHadtest) {
        if (C.CsataAllapot == 3) szamit = false;
        else szamit = C.Arcvonalban || R.Fegyvernem == kLovas || (R.Fegyvernem == kTuzer && C.Fegyvernem == kGyalog);
      }
    }
    bool elfogad = false;
    if (szamit) {
      const int x = Veletlen(k, 100);
      elfogad = (C.Fegyvernem == kLovas && x <= T1) || (C.Fegyvernem == kGyalog && T1 < x && x <= T2) ||
                (C.Fegyvernem == kTuzer && x > T2);
      // Infantry never pick a horse battery unless the enemy is all cavalry, nor cavalry after the
      // fire rounds, and only artillery may hit garrisoned fortress guns.
      if (R.Fegyvernem == kGyalog && C.Tipus == kTipusLovasUteg && !MindLovas(E)) elfogad = false;
      if (R.Fegyvernem == kGyalog && C.Fegyvernem == kLovas && cs.CsataKor > cs.TuzKorok) elfogad = false;
      if (C.Tipus == kTipusErodTuzer && Helyorsegben(k, o, C) && R.Fegyvernem != kTuzer) elfogad = false;
    }
    if (!elfogad && cs.Osszecsapasok == 0 && probak > 8 * E.EzredSzam) elfogad = true;
    // A chosen regiment with no men left yields no target.
    if (elfogad) return C.Letszam == 0 ? 0 : ci;
    if (probak > 10 * E.EzredSzam) return 0;
  }
}

// Regiment xi of side a hits regiment yi of side b, updating Y's strength and morale and the
// battle's per-side tallies.
int Talalat(Jatek& j, int a, int xi, int yi) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  const int b = MasOldal(a);
  Ezred& X = k.EZ(a, xi);
  Ezred& Y = k.EZ(b, yi);
  ++cs.Osszecsapasok;
  X.Harcolt = Y.Harcolt = 1;
  // Skill s sets the hit class from a draw: with s = 60, x < 6 gives 4, x < 20 gives 2, x < 60
  // gives 1, otherwise 0.
  int s = (X.Harcertek + X.Tapasztalat) / 2;
  // The target's fire power defends it, except in a pursuit or an overrun.
  int d = (cs.Uldozes || cs.Lerohanas) ? 0 : Y.Tuzero;
  if (cs.VezerKepesseg[a] == 4 && X.Fegyvernem == kTuzer) s = s * 4 / 3;
  const int x = Veletlen(k, 100);
  int c = x < s / 10 ? 4 : x < s / 3 ? 2 : x < s ? 1 : 0;
  if (Y.Fegyvernem == kTuzer) {
    if (X.Fegyvernem != kLovas) d *= 2;
    if (a == cs.TamadoOldal) d *= 2;
  }
  if (cs.CsataTipus == kAgyuzasCsata && cs.VezerKepesseg[b] == 2) d *= 2;
  const int y = Veletlen(k, 100);
  // A defence draw below d/3 quarters the class and below d halves it, so with integer division a
  // class of 1 becomes 0.
  if (y < d / 3) c /= 4;
  else if (y < d) c /= 2;

  const bool tuzer = Y.Fegyvernem == kTuzer;
  int veszteseg = 0;
  if (!tuzer) {
    // Losses in men: 1000 men hit at class 2 by a full-strength regiment with s = 60 lose 1000 × 2
    // × 0.015 × 100 × 60 / 10000 = 18, plus a small random term.
    veszteseg = Kr(Y.Letszam * c * 0.015L * X.Szazalek * s / 10000) + Veletlen(k, 4) - 1;
  } else {
    // Guns are lost in tiers from a fresh draw (cavalry reach one gun whenever s exceeds it), and
    // a battery below half strength loses one gun fewer.
    const int z = Veletlen(k, 100);
    c = 0;
    if (z < s / 3) c = 1;
    if (X.Fegyvernem == kLovas && s > z) c = 1;
    if (z < s / 8) c = 2;
    if (z < s / 15) c = 3;
    if (Y.Szazalek < 50 && c > 0) --c;
    veszteseg = c;
  }
  veszteseg = std::clamp(veszteseg, 0, std::max(Y.Letszam, 0));
  if (Y.Tipus == kTipusErodTuzer && Helyorsegben(k, b, Y)) {
    const Hadtest& h = k.HT(b, Y.Hadtest);
    int ossz = 0;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      const Ezred& e = k.EZ(b, h.EzredLista[i]);
      if (e.Tipus == kTipusErodTuzer) ossz += e.Letszam;
    }
    // The garrison always keeps a gun of its own.
    if (veszteseg >= ossz) veszteseg = std::max(Y.Letszam - 1, 0);
  }
  // For guns the recorded hit is the number lost, and any hit that cost nothing counts as none in
  // TalalatOsszeg.
  if (tuzer) c = veszteseg;
  if (veszteseg == 0) c = 0;

  int mo = 0;
  if (tuzer && X.Tipus != kTipusOstrom) {
    // Batteries lose morale 1, 2 or 4 for 0, up to 2, or more guns lost, unless the hitter is a
    // siege gun.
    mo = veszteseg == 0 ? 1 : veszteseg <= 2 ? 2 : 4;
  } else {
    const long double arany = Y.Letszam > 0 ? veszteseg * 100.0L / Y.Letszam : 0.0L;
    // Others lose morale by the percent of men lost: 18 of 1000 is 1.8 percent, which costs 4.
    mo = arany < 0.7L ? 1 : arany < 1.5L ? 2 : 4;
  }
  Y.Letszam -= veszteseg;
  Y.Moral = Korlat(Y.Moral - mo);
  Y.Szazalek = Kr(static_cast<long double>(Y.Letszam) * 100 / TeljesLetszam(k, Y));
  if (Y.Letszam <= 0) {
    // State 7 marks a destroyed regiment; Arcvonal keeps it in the totals but never in line.
    Y.CsataAllapot = 7;
    Y.Letszam = 0;
  }
  // The arm is clamped to 1..3 so it can index the loss tables and message forms.
  const int fegyvernem = std::clamp(Y.Fegyvernem, 1, 3);
  cs.MoralValtozas[b] -= mo;
  cs.TalalatOsszeg[b] += c;
  cs.CsataVeszteseg[b][fegyvernem] += veszteseg;
  // Per-type losses are kept only for types within the table's range.
  if (Tabla<int, 1, kCsataTipusokSzama>::Benne(Y.Tipus)) cs.TipusVeszteseg[b][Y.Tipus] += veszteseg;
  k.Oldal[b].Vesztesegek[fegyvernem] += veszteseg;
  static const char* const kFormak[4] = {"", "{egyseg} veszteség - Morál: -{moral} Lovas: {veszteseg}",
                                         "{egyseg} veszteség - Morál: -{moral} Gyalogos: {veszteseg}",
                                         "{egyseg} veszteség - Morál: -{moral} Löveg: {veszteseg}"};
  CsataUzenet(j, Mondat(kFormak[fegyvernem], {Egyseg(k, b, yi), {"moral", Mondat::Szam(mo)}, {"veszteseg", Mondat::Szam(veszteseg)}}),
              Kep(Y));
  // A bombardment reports the losses; other battles report the morale hit, which callers compare
  // against 3 to see whether the hit was the heaviest.
  return cs.CsataTipus == kAgyuzasCsata ? veszteseg : mo;
}

// With jelol false the test only answers; with it true the result becomes the regiment's battle
// state and its morale costs are applied.
int MoralProba(Jatek& j, int s, int ri, bool jelol) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  Ezred& R = k.EZ(s, ri);
  const bool vedo = s == cs.VedoOldal;
  int b = 0;
  // The computer player's bonus depends on difficulty: slot 1 on difficulty 1, slot 3 on
  // difficulty 3, none otherwise.
  if (k.Oldal[s].JatekosTipus == kGepiJatekos) {
    if (k.Nehezseg == 1) b = k.AiBonusz[1];
    if (k.Nehezseg == 3) b = k.AiBonusz[3];
  }
  if (vedo) b += cs.SancSzint * 20;
  int m = R.Moral;
  if (R.Fegyvernem == kLovas && cs.LovassagiFoleny[s]) m = Korlat(m + 10);
  if (R.Tipus == kTipusNepfelkeles) m = m * 2 / 3;
  if (R.Tipus == kTipusOnkentesGyalog || R.Tipus == kTipusNemzetor) m = m * 9 / 10;
  if (cs.CsataTipus == kMezeiCsata && (R.Tipus == kTipusOstrom || R.Tipus == kTipusErodTuzer)) m /= 2;
  if (cs.VezerKepesseg[s] == 3 && (R.Fegyvernem == kTuzer || R.Tipus == kTipusLovasUteg)) m = Korlat(m + 15);
  if (cs.VezerKepesseg[s] == 5) m = Korlat(m + 10);
  if (R.Fegyvernem == kLovas && cs.CsataTipus == kRohamCsata && !jelol) m /= 2;
  if (vedo && MindTuzer(cs.VedoSereg)) m /= 2;
  // TuleroLevonas is zero or a negative penalty set by CsataKimenet.
  m = Korlat(m + b + cs.TuleroLevonas[s]);
  m = (R.Tapasztalat + m) / 2;
  if (MindTuzer(SajatSereg(k, s))) m /= 2;
  // A crossing attacker's threshold grows by half for river kind 1 and doubles for kind 2.
  if (s == cs.TamadoOldal && cs.FolyoAtkeles > 0) m = (cs.FolyoAtkeles + 2) * m / 2;
  const int x = Veletlen(k, 100);
  // 1 holds, 2 falls back, 3 flees: with m = 40 a draw under 40 holds, under 40 + 60 × 2/3 = 80
  // falls back, anything else flees.
  int eredmeny = x < m ? 1 : (x < m + (100 - m) * 2 / 3 ? 2 : 3);
  // Defenders of a storm never hold nor flee: they always fall back.
  if (cs.CsataTipus == kRohamCsata && vedo) eredmeny = 2;
  if (jelol) {
    R.CsataAllapot = eredmeny;
    if (eredmeny == 2) {
      // Falling back costs 2 morale, or 1 when morale is below 12; the side's tally loses 2 either
      // way.
      const int p = R.Moral - 10 < 2 ? 1 : 2;
      CsataUzenet(j, Mondat("{egyseg} visszavonul. Morál: -{moral}", {Egyseg(k, s, ri), {"moral", Mondat::Szam(p)}}), Kep(R));
      R.Moral = Korlat(R.Moral - p);
      R.Keszenlet = Korlat(R.Keszenlet - 1);
      cs.MoralValtozas[s] -= 2;
      R.Arcvonalban = 0;
    } else if (eredmeny == 3) {
      const int p = R.Moral - 10 < 4 ? 1 : 4;
      CsataUzenet(j, Mondat("{egyseg} megfutamodik! Morál: -{moral}", {Egyseg(k, s, ri), {"moral", Mondat::Szam(p)}}), Kep(R));
      R.Moral = Korlat(R.Moral - p);
      cs.MoralValtozas[s] -= 4;
      R.Arcvonalban = 0;
      ++cs.MegfutottEzredek[s];
      const Hadtest& sajat = SajatSereg(k, s);
      // Each regiment of the fleeing side then has a 100/n percent chance of losing one morale
      // point: 10 percent each with 10 regiments.
      const int hatar = 100 / std::max(sajat.EzredSzam, 1);
      for (int i = 1; i <= sajat.EzredSzam; ++i) {
        if (Veletlen(k, 100) < hatar) {
          Ezred& e = k.EZ(s, sajat.EzredLista[i]);
          e.Moral = Korlat(e.Moral - 1);
          cs.MoralValtozas[s] -= 1;
        }
      }
    }
  }
  // Fortress guns report a flight to the caller as falling back, though their marked state stays
  // 3.
  if (R.Tipus == kTipusErodTuzer && eredmeny == 3) return 2;
  return eredmeny;
}

void HarciKedv(Jatek& j, int s, int ri, int eredmeny) {
  KampanyAllapot& k = j.k;
  Ezred& R = k.EZ(s, ri);
  // The winner of the exchange gains 6 morale when its opponent fled, 3 when it fell back.
  const int g = eredmeny == 3 ? 6 : 3;
  R.Moral = Korlat(R.Moral + g);
  k.Csata.MoralValtozas[s] += g;
  CsataUzenet(j, Mondat("{egyseg} harci kedve nö! +{moral} Morál", {Egyseg(k, s, ri), {"moral", Mondat::Szam(g)}}), Kep(R));
}

namespace {

// A marked test; a regiment that gives way lifts the spirit of the one it faced.
int Proba(Jatek& j, int s, int ri, int masikOldal, int masik) {
  const int e = MoralProba(j, s, ri, true);
  if (e != 1) HarciKedv(j, masikOldal, masik, e);
  return e;
}

}  // namespace

// Lets every line regiment of oldal in good order that has not yet acted attack once; being
// targeted back also counts as having acted.
void OldalCselekszik(Jatek& j, bool tamado, int oldal, int kor, Hadtest& sajat, Hadtest& ellen) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  // The placeholder sound 2 is replaced once by a random choice and kept for the rest of the
  // battle.
  if (cs.CsataHang == 2) cs.CsataHang = Veletlen(k, 4) + 20;
  if (kor == 1 && tamado) j.kepernyo->Hang(cs.CsataHang);
  const int o = MasOldal(oldal);
  for (int i = 1; i <= sajat.EzredSzam; ++i) {
    const int ri = sajat.EzredLista[i];
    Ezred& R = k.EZ(oldal, ri);
    if (R.Cselekedett || !R.Arcvonalban || R.Letszam <= 0 || R.CsataAllapot != 1) continue;
    const int ti = Celpont(j, tamado, oldal, ri, ellen);
    if (ti == 0) continue;
    // Marked as acted even when the cavalry's own morale test then holds it back.
    R.Cselekedett = 1;
    Ezred& T = k.EZ(o, ti);
    if (R.Fegyvernem == kLovas) {
      // Cavalry charge only after passing an unmarked morale test, unless the enemy is all
      // artillery or this is a pursuit.
      if (!MindTuzer(ellen) && MoralProba(j, oldal, ri, false) != 1 && !cs.Uldozes) continue;
      CsataUzenet(j, Elvalaszto(), oldal);
      CsataUzenet(j, Mondat("{egyseg} rohamot indít {cel} ellen.", {Egyseg(k, oldal, ri), Cel(k, o, ti)}), Kep(R));
      if (T.Fegyvernem == kLovas) {
        const int m = Talalat(j, oldal, ri, ti);
        const int b = cs.Uldozes ? 0 : Talalat(j, o, ti, ri);
        int te = 1;
        // In a cavalry duel whoever took the heavier 4-point hit tests; the attacker tests only if
        // the target held.
        if (m > b && m > 3) te = Proba(j, o, ti, oldal, ri);
        if (te == 1 && m < b && b > 3) Proba(j, oldal, ri, o, ti);
      } else {
        // A charge costs non-cavalry targets 2 morale before any blow; a target that holds and is
        // not artillery hits back.
        T.Moral = Korlat(T.Moral - 2);
        CsataUzenet(j, Mondat("{egyseg} Morál: -{moral}", {Egyseg(k, o, ti), {"moral", Mondat::Szam(2)}}), Kep(T));
        const int h = Talalat(j, oldal, ri, ti);
        const int te = Proba(j, o, ti, oldal, ri);
        if (te == 1 && T.Fegyvernem != kTuzer && !cs.Uldozes) {
          CsataUzenet(j, Mondat("{egyseg} állja a rohamot és harcol", {Egyseg(k, o, ti)}), Kep(T));
          const int b = Talalat(j, o, ti, ri);
          T.Cselekedett = 1;
          if (b > 3 && h < b) Proba(j, oldal, ri, o, ti);
        }
      }
    } else if (R.Fegyvernem == kGyalog) {
      CsataUzenet(j, Elvalaszto(), oldal);
      // Infantry exchange fire in the fire rounds (40 percent return fire from infantry, 25 from
      // artillery) and charge afterwards.
      if (kor <= cs.TuzKorok) {
        CsataUzenet(j, Mondat("{egyseg} tüzet nyit, célpont: {cel}", {Egyseg(k, oldal, ri), Cel(k, o, ti)}), Kep(R));
        const int m = Talalat(j, oldal, ri, ti);
        int te = 1;
        if (m > 3) te = Proba(j, o, ti, oldal, ri);
        if (te == 1 && T.Arcvonalban && !cs.Uldozes) {
          const int esely = T.Fegyvernem == kGyalog ? 40 : (T.Fegyvernem == kTuzer ? 25 : 0);
          if (Veletlen(k, 100) <= esely) {
            CsataUzenet(j, Mondat("{egyseg} viszonozza a tüzet.", {Egyseg(k, o, ti)}), Kep(T));
            const int b = Talalat(j, o, ti, ri);
            if (b > 3 && m < b) Proba(j, oldal, ri, o, ti);
            T.Cselekedett = 1;
          }
        }
      } else {
        CsataUzenet(j, Mondat("{egyseg} rohamot indít {cel} ellen.", {Egyseg(k, oldal, ri), Cel(k, o, ti)}), Kep(R));
        const int m = Talalat(j, oldal, ri, ti);
        const int b = (T.Fegyvernem == kTuzer || cs.Uldozes) ? 0 : Talalat(j, o, ti, ri);
        int te = 1;
        if (m > b && b > 3) te = Proba(j, o, ti, oldal, ri);
        if (te == 1 && m < b && b > 3) Proba(j, oldal, ri, o, ti);
      }
    } else {
      CsataUzenet(j, Elvalaszto(), oldal);
      CsataUzenet(j, Mondat("{egyseg} tüzet nyit, célpont: {cel}.", {Egyseg(k, oldal, ri), Cel(k, o, ti)}), Kep(R));
      const int m = Talalat(j, oldal, ri, ti);
      int te = 1;
      // An artillery target always tests after being fired on, others only after a 4-point hit;
      // only enemy artillery may return fire, at 30 percent.
      if (m > 3 || T.Fegyvernem == kTuzer) te = Proba(j, o, ti, oldal, ri);
      if (te == 1 && T.Arcvonalban) {
        const int esely = T.Fegyvernem == kTuzer ? 30 : 0;
        if (Veletlen(k, 100) <= esely) {
          CsataUzenet(j, Mondat("{egyseg} viszonozza a tüzet.", {Egyseg(k, o, ti)}), Kep(T));
          const int b = Talalat(j, o, ti, ri);
          if (b > 3) Proba(j, oldal, ri, o, ti);
          T.Cselekedett = 1;
        }
      }
    }
  }
}

// Returns true when side s breaks off the battle after round kor; round 0 is the defender's chance
// to slip away before any fighting.
bool Visszavonulas(Jatek& j, bool tamado, int s, int kor, Hadtest& sajat, Hadtest& ellen) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  const int e = MasOldal(s);
  // A storm's defenders and any garrisoned record never withdraw, and nobody withdraws from an
  // enemy that is all cavalry or all artillery.
  if (!tamado && (cs.CsataTipus == kRohamCsata || sajat.Helyorseg > 0)) return false;
  if (MindLovas(ellen) || MindTuzer(ellen)) return false;
  int my = sajat.AtlagMaxMozgaspont, en = ellen.AtlagMaxMozgaspont;
  // A defender's speed counts (kind + 3)/3 over a river; cavalry superiority of the enemy or
  // having no cavalry cuts speed to 70 percent.
  if (!tamado) my = (cs.FolyoAtkeles + 3) * my / 3;
  if (cs.LovassagiFoleny[e] || NincsLovas(sajat)) my = my * 7 / 10;
  if (cs.LovassagiFoleny[s] || NincsLovas(ellen)) en = en * 7 / 10;
  int F = sajat.Formacio, T = sajat.Taktika;
  const int jt = k.Oldal[s].JatekosTipus;
  // On difficulty 1 human players' formation and tactic are chosen from the strength ratio:
  // against more than three times their strike they slip away, with half again as much as the
  // enemy they hold firm.
  if ((jt == kEmberJatekos || jt == kHalozatiJatekos) && k.Nehezseg == 1) {
    if (ellen.Osszutoero > 3 * sajat.Osszutoero) {
      F = 6;
      T = 1;
    } else if (ellen.Osszutoero * 3 / 2 < sajat.Osszutoero) {
      T = 3;
    } else {
      F = 4;
      T = 2;
    }
  }
  bool w = false;
  // A defender in formation 6 with tactic 1, facing anything but formation 3, escapes when a draw
  // up to twice its speed beats the enemy's speed.
  if (F == 6 && T == 1 && !tamado && ellen.Formacio != 3) {
    w = Veletlen(k, Kr(my * 2.0L)) > en;
  } else {
    if (!((T == 1 || kor >= 2 || F == 6) && !MindTuzer(sajat))) return false;
    const int o1 = std::max(sajat.Osszutoero, 1), o2 = ellen.Osszutoero;
    // Hits and morale changes are averaged per regiment (plus one) for each side; higher tactic
    // numbers demand heavier punishment before giving way.
    const int h = Kr(static_cast<long double>(cs.TalalatOsszeg[s]) / (sajat.EzredSzam + 1));
    int he = Kr(static_cast<long double>(cs.TalalatOsszeg[e]) / (ellen.EzredSzam + 1));
    if (he == 0) he = 1;
    const int mv = Kr(static_cast<long double>(cs.MoralValtozas[s]) / (sajat.EzredSzam + 1));
    const int mve = Kr(static_cast<long double>(cs.MoralValtozas[e]) / (ellen.EzredSzam + 1));
    w = F == 6 && kor == 2 && mv < mve;
    int x = my;
    if (T == 1) x = Kr(x * kSzorzo1_2);
    if (F == 6) x = Kr(x * kSzorzo1_2);
    if (cs.LovassagiFoleny[e]) x /= 2;
    const long double ero = static_cast<long double>(o2) / o1;
    const long double hr = static_cast<long double>(h) / he;
    if (!w) {
      if (T == 1) w = (ero > 1 || hr > 1.3L || mv < mve) && h >= 1 && mv < -4;
      if (T == 2) w = (ero > 1.5L || static_cast<long double>(h) / (he + 1) > 1.5L || mv + 5 < mve) && h >= 2 && mv < -8;
      if (T == 3) w = (ero > 2 || hr > 2 || mv + 10 < mve) && h >= 3 && mv < -11;
    }
    if (MindLovas(sajat) && ero > 2) w = true;
    // A side whose morale tally is not at least 3 worse than the enemy's never withdraws.
    if (mve - 3 < mv) w = false;
    if (w) {
      // Even then the escape must win a speed race: a draw on the enemy's speed above the own draw
      // stops it.
      const int elso = Veletlen(k, x);
      const int masodik = Veletlen(k, en);
      if (masodik > elso) w = false;
    }
  }
  if (!w) return false;
  const Tabornok* g = TabornokHa(k, s, sajat.Tabornok);
  CsataUzenet(j, Mondat("{tabornok} visszavonul", {VezerNev(k, s, sajat.Tabornok)}), g ? Osztalyterkep(g->Nemzetiseg) : 0);
  cs.Dontetlen = false;
  return true;
}

// Returns the winner; megtort is the side that broke off, or 0.
int CsataItelet(Tabla<int, 1, 2>& moralValtozas, int a, int megtort, bool& dontetlen) {
  const int d = MasOldal(a);
  dontetlen = false;
  Tabla<int, 1, 2> Q = moralValtozas;
  // When the larger change is positive both are shifted below zero, and a change of exactly 0
  // becomes 1 in the copy and −1 in the tallies, so the ratio never divides by zero.
  const int m = std::max(Q[1], Q[2]);
  if (m > 0) {
    Q[1] -= m + 1;
    Q[2] -= m + 1;
  }
  for (int s = 1; s <= 2; ++s) {
    if (Q[s] == 0) {
      moralValtozas[s] = -1;
      Q[s] = 1;
    }
  }
  const int Dm = std::abs(moralValtozas[a] - moralValtozas[d]);
  // The side that broke off always loses.
  if (megtort) return MasOldal(megtort);
  const long double r = static_cast<long double>(Q[a]) / Q[d];
  // Close ratios or a gap under 3 are a draw, reported as the defender's win. Example: attacker
  // −5, defender −12 gives a ratio of 0.42 and a gap of 7, and −5 ≥ −12 makes the attacker the
  // winner.
  if ((r > 0.8L && r < 1.2L) || Dm < 3) {
    dontetlen = true;
    return d;
  }
  return Q[a] >= Q[d] ? a : d;
}

// Percent chance that winner W pursues loser L.
int UldozesEsely(const KampanyAllapot& k, const Hadtest& W, const Hadtest& L) {
  const CsataAllapot& cs = k.Csata;
  long double x = static_cast<long double>(W.AtlagMaxMozgaspont) / (L.AtlagMaxMozgaspont + 1);
  x = std::clamp(x, 0.1L, 1.7L);
  const Tabornok* g = TabornokHa(k, cs.Gyoztes, W.Tabornok);
  // Speed ratio × initiative × 10 × sqrt(strike ratio): equal speed, initiative 4 and four times
  // the loser's strike give 80, then × 0.8 (64) when the defender won.
  const long double p0 =
      x * (g ? g->Kezdemenyezes : 0) * 10 * std::sqrt(static_cast<long double>(W.Osszutoero) / (L.Osszutoero + 1));
  int p = Kr(p0 * (cs.Gyoztes == cs.TamadoOldal ? kSzorzo1_2 : 0.8L));
  if (cs.LovassagiFoleny[cs.Gyoztes]) p = Kr(p * kSzorzo1_3);
  if (cs.LovassagiFoleny[cs.Vesztes]) p = Kr(p * kSzorzo0_7);
  int letszam = 0;
  for (int i = 1; i <= L.EzredSzam; ++i) letszam += k.EZ(cs.Vesztes, L.EzredLista[i]).Letszam;
  // An all-cavalry loser or one with no men left cannot be pursued.
  if (MindLovas(L) || letszam == 0) p = 0;
  return p;
}

// Fights the battle between attacker a's record A and the defender's D and returns the winner.
int CsataKimenet(Jatek& j, Hadtest& A, Hadtest& D, int a) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  const int d = MasOldal(a);
  cs.Visszavonult = false;
  const int IA = KezdemenyezesErtek(j, a, A, D.AtlagMaxMozgaspont, true) + 1;
  const int ID = KezdemenyezesErtek(j, d, D, A.AtlagMaxMozgaspont, false) + 1;
  // The attacker's chance of acting first: IA 101 against ID 50 gives 10100 / 152, about 66
  // percent.
  const int pA = Kr(static_cast<long double>(IA) * 100 / (IA + ID + 1));
  const bool tamadoKezd = Veletlen(k, 100) <= pA;
  {
    const Hadtest& r = tamadoKezd ? A : D;
    CsataUzenet(j, Mondat("{tabornok} megszerzi a kezdeményezést!", {VezerNev(k, tamadoKezd ? a : d, r.Tabornok)}), Osztalyterkep(r.FoCsoport));
  }

  cs.CsataKor = 0;
  // Cavalry superiority needs more than 500 horsemen and half again the enemy's, and is never
  // judged against an entrenchment.
  if (cs.SancSzint == 0) {
    int felso = 0;
    if (A.Lovassag > 500 && A.Lovassag > D.Lovassag * 3 / 2) {
      cs.LovassagiFoleny[a] = 1;
      cs.LovassagiFoleny[d] = 0;
      felso = a;
    } else if (D.Lovassag > 500 && D.Lovassag > A.Lovassag * 3 / 2) {
      cs.LovassagiFoleny[d] = 1;
      cs.LovassagiFoleny[a] = 0;
      felso = d;
    }
    if (felso) {
      const int g = Osztalyterkep((felso == a ? A : D).FoCsoport);
      const Mondat nemzet = Tabla<std::string, 1, 11>::Benne(g) ? Mondat(k.NemzetisegNev[g]) : Mondat::Szo("");
      CsataUzenet(j, Mondat("{osztaly} lovassági fölény! +10 morál a lovasságnak", {{"osztaly", nemzet}}), g);
    }
  }

  if (cs.CsataTipus != kRohamCsata) {
    cs.TuleroLevonas[1] = cs.TuleroLevonas[2] = 0;
    // Outnumbering costs morale: a strength ratio of 2..5 costs 10..40, 6 or more costs 50. A side
    // with more cavalry and infantry men than its opponent is never penalized. Example: 3300
    // against 999 gives 3630 / 1000 = 3 and a 20-point defender penalty.
    auto levonas = [](int R) { return R <= 1 ? 0 : R >= 6 ? 50 : (R - 1) * 10; };
    int R = (A.Osszutoero * 11 / 10) / (D.Osszutoero + 1);
    if (D.Lovassag + D.Gyalogsag > A.Lovassag + A.Gyalogsag) R = 0;
    if (const int q = levonas(R); q > 0) {
      cs.TuleroLevonas[d] = -q;
      CsataUzenet(j, Mondat("Támadó túlerö, védök -{moral} morál.", {{"moral", Mondat::Szam(q)}}), 0);
    }
    R = (D.Osszutoero * 11 / 10) / (A.Osszutoero + 1);
    if (A.Lovassag + A.Gyalogsag > D.Lovassag + D.Gyalogsag) R = 0;
    if (const int q = levonas(R); q > 0) {
      cs.TuleroLevonas[a] = -q;
      CsataUzenet(j, Mondat("Védö túlerö, támadók -{moral} morál.", {{"moral", Mondat::Szam(q)}}), 0);
    }
  }

  Arcvonal(j, A, a, 1);
  Arcvonal(j, D, d, 1);
  int megtort = 0;  // the side that broke off
  for (;;) {
    ++cs.CsataKor;
    if (tamadoKezd) {
      OldalCselekszik(j, true, a, cs.CsataKor, A, D);
      OldalCselekszik(j, false, d, cs.CsataKor, D, A);
    } else {
      OldalCselekszik(j, false, d, cs.CsataKor, D, A);
      OldalCselekszik(j, true, a, cs.CsataKor, A, D);
    }
    // The lines are rebuilt for the next round before either side considers breaking off.
    Arcvonal(j, A, a, cs.CsataKor + 1);
    Arcvonal(j, D, d, cs.CsataKor + 1);
    // When the attacker's tactic number is higher the defender is tested first; otherwise the
    // attacker is.
    if (A.Taktika > D.Taktika) {
      if (Visszavonulas(j, false, d, cs.CsataKor, D, A)) megtort = d;
      else if (Visszavonulas(j, true, a, cs.CsataKor, A, D)) megtort = a;
    } else {
      if (Visszavonulas(j, true, a, cs.CsataKor, A, D)) megtort = a;
      else if (Visszavonulas(j, false, d, cs.CsataKor, D, A)) megtort = d;
    }
    if (megtort) {
      cs.Visszavonult = true;
      break;
    }
    if (cs.CsataKor >= cs.MaxKor) break;
  }

  // Every regiment that fought pays readiness and supplies: 2 in a skirmish, 4 in a battle over
  // before round 3, otherwise 8; cavalry lose half as much readiness.
  const int X = cs.CsataMeret == 0 ? 2 : (cs.CsataKor < 3 ? 4 : 8);
  for (int oldal : {a, d}) {
    const Hadtest& r = oldal == a ? A : D;
    for (int i = 1; i <= r.EzredSzam; ++i) {
      Ezred& e = k.EZ(oldal, r.EzredLista[i]);
      if (!e.Harcolt) continue;
      e.Keszenlet = Korlat(e.Keszenlet - (e.Fegyvernem == kLovas ? X / 2 : X));
      e.Ellatmany = Korlat(e.Ellatmany - X);
      if (oldal == d) e.MozgasHeten = Korlat(e.MozgasHeten + cs.TamadasKoltseg);
    }
  }

  // Judgement.
  bool dontetlen = false;
  const int gyoztes = CsataItelet(cs.MoralValtozas, a, cs.Visszavonult ? megtort : 0, dontetlen);
  cs.Dontetlen = dontetlen;
  cs.Gyoztes = gyoztes;
  cs.Vesztes = MasOldal(gyoztes);
  // Snapshots of both records after the fighting, which the pursuit and CsataFo use.
  cs.GyoztesMasolat = gyoztes == a ? A : D;
  cs.VesztesMasolat = gyoztes == a ? D : A;

  if (cs.CsataTipus == kMezeiCsata) {
    Hadtest& W = cs.GyoztesMasolat;
    Hadtest& L = cs.VesztesMasolat;
    const int p = UldozesEsely(k, W, L);
    if (Veletlen(k, 100) <= p) {
      cs.Uldozes = true;
      // A pursuit is fought at least as round 2, so the first-round line rules do not apply to it.
      if (cs.CsataKor == 1) cs.CsataKor = 2;
      Arcvonal(j, W, cs.Gyoztes, cs.CsataKor);
      Arcvonal(j, L, cs.Vesztes, cs.CsataKor);
      CsataUzenet(j, Elvalaszto(), 0);
      CsataUzenet(j, Mondat("{tabornok} üldözi az ellenséget!", {VezerNev(k, cs.Gyoztes, W.Tabornok)}), Osztalyterkep(W.FoCsoport));
      OldalCselekszik(j, true, cs.Gyoztes, cs.CsataKor, W, L);
    }
  }

  CsataUzenet(j, Elvalaszto(), 0);
  CsataUzenet(j, Mondat("Magyar morál változás: {valtozas}", {{"valtozas", Mondat::Elojeles(cs.MoralValtozas[1])}}), 1);
  CsataUzenet(j, Mondat("Osztrák morál változás: {valtozas}", {{"valtozas", Mondat::Elojeles(cs.MoralValtozas[2])}}), 2);
  return cs.Gyoztes;
}

// Runs one battle by corps c of side s on hex p and returns the winning side.
int CsataFo(Jatek& j, int s, int c, Hex p) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  cs.CsataHang = 2;
  cs.CelHex = p;
  cs.VarosAHexen = HexVarosa(k, p);
  cs.SancSzint = k.HexRef(p).Sanc;
  cs.EllensegHexEro = HexTuzero(k, MasOldal(s), p, true);

  Hadtest& h = k.HT(s, c);
  const Hex honnan{h.X, h.Y};
  cs.KiinduloHex = honnan;
  if (DirectionTo(honnan, p) != kNincsIrany) {
    h.Irany = DirectionTo(honnan, p);
    SorrendFrissit(j, s, c);
  }
  cs.UtKoltseg = CsataUtKoltseg(j, s, c, honnan, p);
  cs.Szetvert = false;
  cs.TamadoOldal = s;
  cs.VedoOldal = MasOldal(s);

  // The attackers advance into the attacked hex; an entrenchment there is not taken before the fight.
  if (honnan != p) HadtestLepes(j, s, c, std::max(cs.UtKoltseg, 1), true, p);
  for (const SegitoHadtest& sh : cs.SegitoHadtestek) {
    if (!sh.Csatlakozott || sh.Hadtest < 1 || sh.Hadtest > k.Oldal[s].HadtestSzam) continue;
    const Hadtest& seg = k.HT(s, sh.Hadtest);
    // Joined supporting corps outside p step in only when they are adjacent to it.
    if (Hex{seg.X, seg.Y} != p && DirectionTo({seg.X, seg.Y}, p) != kNincsIrany) {
      HadtestLepes(j, s, sh.Hadtest, std::max(sh.Koltseg, 1), true, p);
    }
  }

  Hadtest& A = cs.TamadoSereg;
  Hadtest& D = cs.VedoSereg;
  A.X = cs.KiinduloHex.x;
  A.Y = cs.KiinduloHex.y;
  CsataElokeszites(j, A, D);
  // Each record's computer value receives the opposing strike.
  A.GepiErtek[kGEllenEro] = D.Osszutoero;
  D.GepiErtek[kGEllenEro] = A.Osszutoero;

  const int nA = A.EzredSzam, nD = D.EzredSzam;
  // A battle needs more than 20 regiments with at least 9 on each side, an engagement 2 each;
  // anything smaller is a skirmish worth nothing.
  if (nA + nD > 20 && nA >= 9 && nD >= 9) {
    cs.CsataMeret = 2;
    cs.CsataErtek = k.CsataPont;
    CsataUzenet(j, "Csata", 0);
  } else if (nA >= 2 && nD >= 2) {
    cs.CsataMeret = 1;
    cs.CsataErtek = k.UtkozetPont;
    CsataUzenet(j, "Ütközet", 0);
  } else {
    cs.CsataMeret = 0;
    cs.CsataErtek = 0;
    CsataUzenet(j, "Csetepaté", 0);
  }
  int v = 0;
  // An artillery duel needs at least 5 guns on each side and not both sides under 3 regiments: 12
  // guns against 3 gives no duel, 3 fire rounds and at most 4 rounds.
  if (A.Agyu < 5 || D.Agyu < 5) v = 1;
  if (nA < 3 && nD < 3) v += 1;
  cs.TuzersegiParbaj = v == 0 ? 1 : 0;
  cs.TuzKorok = 4 - v;
  cs.MaxKor = 5 - v;

  cs.CsataHang = 2;
  // All-cavalry battles, small infantry fights and large battles get their own sounds; the rest
  // keep 2 and get a random one at the first round.
  if (MindLovas(A) && MindLovas(D)) cs.CsataHang = 10;
  else if (NincsLovas(A) && NincsLovas(D) && A.Agyu + D.Agyu < 8) cs.CsataHang = 6;
  else if (cs.CsataMeret == 2) cs.CsataHang = 16;

  // A defender that slips away before any fighting hands the attacker the victory.
  if (Visszavonulas(j, false, cs.VedoOldal, 0, D, A)) {
    cs.Gyoztes = s;
    cs.GyoztesMasolat = A;
    cs.VesztesMasolat = D;
  } else {
    cs.Gyoztes = CsataKimenet(j, A, D, s);
  }
  cs.Vesztes = MasOldal(cs.Gyoztes);

  const int vesztesDb = std::max(cs.VesztesMasolat.EzredSzam, 1);
  // More than 55 percent of the loser's regiments fled (6 of 10 is enough) is a rout: a beaten
  // attacker's corps, or every non-garrison defending corps in the hex, takes formation 7.
  if (static_cast<double>(cs.MegfutottEzredek[cs.Vesztes]) / vesztesDb > 0.55) {
    cs.Szetvert = true;
    if (cs.Vesztes == s) {
      k.HT(s, c).Formacio = 7;
    } else {
      for (int hi : HexHadtestLista(k, cs.Vesztes, p, true)) {
        if (k.HT(cs.Vesztes, hi).Helyorseg != 1) k.HT(cs.Vesztes, hi).Formacio = 7;
      }
    }
  }

  if (!cs.Dontetlen) {
    const Hadtest& W = cs.GyoztesMasolat;
    for (int i = 1; i <= W.EzredSzam; ++i) {
      Ezred& e = k.EZ(cs.Gyoztes, W.EzredLista[i]);
      // Winners gain 6 morale, 12 after a rout; the news reports 3 or 6, a third of that for a
      // skirmish.
      e.Moral = Korlat(e.Moral + (cs.Szetvert ? 12 : 6));
    }
    int jelzett = cs.Szetvert ? 6 : 3;
    if (cs.CsataMeret == 0) jelzett /= 3;
    HirAdd(j, s, 0, 0,
           Mondat("{hadtest} morál +{szam}", {{"hadtest", HadtestNevMondat(k, cs.Gyoztes, W)}, {"szam", Mondat::Szam(jelzett)}}),
           0x4EBCF8);
  }
  return cs.Gyoztes;
}

}  // namespace kel
