/*
 * Settles a finished battle on the campaign. CsataUtan runs numbered steps in order: sightings,
 * the attack's movement cost, experience, loot, surrender, captured guns and their batteries,
 * retreat or capture or return, the computer opponent's memory, zeal and statistics, and then it
 * clears the battle state. Removals renumber the side's tables, so corps are followed through
 * their generals with HadtestVezerrol, and numbers are rechecked against the corps count after
 * each call that can remove something. Hatralas picks the retreat hex by summed costs, and
 * IngyenLepes makes the steps free.
 */
#include "game/battle/aftermath.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/army/fortress.h"
#include "game/army/general_choice.h"
#include "game/army/generals.h"
#include "game/army/movement.h"
#include "game/army/reconnaissance.h"
#include "game/army/regiment.h"
#include "game/army/stacking.h"
#include "game/battle/setup.h"
#include "game/battle/siege.h"
#include "game/core/opponent_words.h"
#include "game/map/move_cost.h"
#include "game/map/path_search.h"
#include "game/state/messages.h"
#include "game/core/numbers.h"
#include "game/state/random.h"
#include "game/army/zeal.h"

namespace kel {
namespace {

constexpr int kSzinHir = 0x4EBCF8;
constexpr int kSzinTapasztalat = 0xDDFFDD;


// Corps numbers change when a corps is dissolved; its general follows it, so he identifies it.
int HadtestVezerrol(const KampanyAllapot& k, int oldal, int tabornok) {
  const Tabornok* g = TabornokHa(k, oldal, tabornok);
  // Zero when the general is unknown, when his corps number is out of range, or when the corps at
  // that number is now led by someone else.
  if (!g || g->Hadtest < 1 || g->Hadtest > k.Oldal[oldal].HadtestSzam) return 0;
  return k.HT(oldal, g->Hadtest).Tabornok == tabornok ? g->Hadtest : 0;
}

// Moves a corps one hex without spending anything: the step's costs are handed back.
void IngyenLepes(Jatek& j, int s, int hi, Hex hova) {
  KampanyAllapot& k = j.k;
  // The general is read before HadtestFrissit, which can renumber corps.
  const int tabornok = k.HT(s, hi).Tabornok;
  HadtestFrissit(j, s, hi);  // drops destroyed regiments now, so the indices below stay put
  // A corps without a general keeps its number only while it is still within the count.
  hi = tabornok ? HadtestVezerrol(k, s, tabornok) : (hi <= k.Oldal[s].HadtestSzam ? hi : 0);
  if (hi == 0 || k.HT(s, hi).EzredSzam == 0) return;
  const Hadtest& h = k.HT(s, hi);
  struct Mentes {
    int ezred, mozgas, heten, keszenlet, ellatmany;
  };
  // What the step spends is saved per regiment by its index and written back afterward.
  std::vector<Mentes> mentes;
  for (int i = 1; i <= h.EzredSzam; ++i) {
    const Ezred& e = k.EZ(s, h.EzredLista[i]);
    mentes.push_back({h.EzredLista[i], e.Mozgaspont, e.MozgasHeten, e.Keszenlet, e.Ellatmany});
  }
  // The step leaves the undo record as it was before.
  const Visszavonas undo = k.Undo;
  HadtestLepes(j, s, hi, 1, true, hova);
  k.Undo = undo;
  for (const Mentes& m : mentes) {
    // An index past the counter belongs to a regiment removed during the step.
    if (m.ezred > k.Oldal[s].EzredSzamlalo) continue;
    Ezred& e = k.EZ(s, m.ezred);
    e.Mozgaspont = m.mozgas;
    e.MozgasHeten = m.heten;
    e.Keszenlet = m.keszenlet;
    e.Ellatmany = m.ellatmany;
  }
  const int most = tabornok ? HadtestVezerrol(k, s, tabornok) : hi;
  if (most > 0) HadtestFrissit(j, s, most);
}

void Tapasztalat(Jatek& j, int oldal, const Hadtest& r, bool vesztes) {
  KampanyAllapot& k = j.k;
  // Only regiments that fought gain, and a loser's regiment at morale 20 or less gains nothing.
  // Veszteseg collects TapasztalatiNovekmeny every battle, and the gain is tried only when the 100
  // draw does not exceed it.
  for (int i = 1; i <= r.EzredSzam; ++i) {
    const int ri = r.EzredLista[i];
    Ezred& e = k.EZ(oldal, ri);
    if (!e.Harcolt) continue;
    if (vesztes && e.Moral <= 20) continue;
    const int t = e.Tapasztalat;
    e.Veszteseg += TapasztalatiNovekmeny(t);
    if (Veletlen(k, 100) > e.Veszteseg) continue;
    // The gain is bounded by the root of what is left to 100: at experience 64 gyok is 6, so a
    // winner draws with bound 4 and a loser with bound 3, never above 36.
    const int gyok = Kerekit(std::sqrt(static_cast<double>(std::max(100 - t, 0))));
    int g = Veletlen(k, vesztes ? gyok / 2 : gyok * 2 / 3);
    g = std::min(g, std::max(100 - t, 0));
    if (g <= 0) continue;
    e.Tapasztalat = Korlat(t + g);
    HirAdd(j, oldal, 1, 0,
           Mondat("{egyseg} tapasztalata nö: +{szam}", {{"egyseg", EzredNevMondat(k, oldal, ri)}, {"szam", Mondat::Szam(g)}}),
           kSzinTapasztalat);
  }
}

// Recomputes every corps that lost regiments; an emptied one is dissolved.
void HadtestekRendbe(Jatek& j, int oldal, const std::vector<int>& tabornokok) {
  KampanyAllapot& k = j.k;
  for (int t : tabornokok) {
    const int hi = HadtestVezerrol(k, oldal, t);
    if (hi == 0) continue;
    if (k.HT(oldal, hi).EzredSzam == 0) HadtestFeloszlat(j, oldal, hi);
    else HadtestFrissit(j, oldal, hi);
  }
}

void UjUteg(Jatek& j, int oldal, int hadtest, int tipus, int letszam, int osztaly) {
  KampanyAllapot& k = j.k;
  const EzredAlap& t = k.EzredTipusok[tipus];
  // At least 1, so a type with no full strength cannot divide by zero.
  const int teljes = std::max(t.TeljesLetszam, 1);
  Ezred sablon;
  sablon.Tipus = tipus;
  sablon.Nemzetiseg = osztaly;
  ZsakmanyUtegErtekek(k, t, sablon);
  // Strength as a percent of the type's full strength: 250 men of 600 give 41.67, rounded by
  // Kerekit.
  sablon.Szazalek = Kerekit(letszam * 100.0 / teljes);
  sablon.Hadtest = 0;
  const int r = UjEzred(j, oldal, 0, sablon);
  if (r == 0) return;
  k.EZ(oldal, r).Letszam = letszam;
  // A corps that refuses the battery (it is full) leaves it nowhere: it is dropped again.
  if (!EzredAthelyez(j, oldal, r, hadtest, false)) EzredKivesz(k, oldal, r);
}

}  // namespace

int MegadasPont(const KampanyAllapot& k, const Ezred& e, const Hadtest& W, const Hadtest& L) {
  const CsataAllapot& cs = k.Csata;
  // Surrender score: rebels start at 100, readiness and supply below 30 add their shortfall, and
  // morale adds twice its shortfall, so readiness 20, supply 25 and morale 10 give 10+5+40=55; no
  // men, an overrun, a levy, an outnumbered levy and an all-artillery loser add more.
  int q = e.Nemzetiseg == kNemzetisegFelkelo ? 100 : 0;
  if (e.Keszenlet < 30) q += 30 - e.Keszenlet;
  if (e.Ellatmany < 30) q += 30 - e.Ellatmany;
  if (e.Moral < 30) q += 2 * (30 - e.Moral);
  if (e.Letszam == 0) q += 1000;
  if (cs.Lerohanas) q += 20;
  if (e.Tipus == kTipusNepfelkeles) {
    q += 10;
    if (W.Lovassag + W.Gyalogsag > 5 * (L.Lovassag + L.Gyalogsag)) q += 10;
  }
  if (MindTuzer(L)) q += 20;
  const bool gep = Tabla<OldalAllapot, 1, 2>::Benne(cs.Vesztes) && k.Oldal[cs.Vesztes].JatekosTipus == kGepiJatekos;
  // A computer loser surrenders more easily on difficulty 1 and less easily on difficulty 3.
  if (gep && k.Nehezseg == 1) q += 10;
  if (gep && k.Nehezseg == 3) q -= 10;
  return q;
}

int TapasztalatiNovekmeny(int t) {
  // The accumulator that gates experience grows fastest for green regiments: 80 below 50, falling
  // to 1 from 90 on.
  if (t < 50) return 80;
  if (t < 60) return 45;
  if (t < 70) return 35;
  if (t < 80) return 25;
  if (t < 90) return 15;
  return 1;
}

// Descending order lets step 6 of CsataUtan remove regiments from the highest index down.
void EzredListaCsokkeno(Hadtest& r) {
  std::sort(r.EzredLista.begin(), r.EzredLista.begin() + r.EzredSzam, std::greater<int>());
}

void UtegekKepzese(Jatek& j, int g, int tabornok) {
  KampanyAllapot& k = j.k;
  const CsataAllapot& cs = k.Csata;
  int n = 0;
  for (int t = 11; t <= 15; ++t) n += cs.ZsakmanyAgyu[t];
  const int h = HadtestVezerrol(k, g, tabornok);
  if (n <= 0 || h == 0) return;
  int cel = h;
  const Hadtest& hh = k.HT(g, h);
  // A corps too full for the batteries gets a new defending corps in its hex: with 40 guns the
  // limit is 45-5=40 regiments, so a corps of 41 gets one.
  if (hh.EzredSzam > 45 - n / 8) {
    Hadtest sablon;
    sablon.GepiErtek[kGCelX] = hh.X;
    sablon.GepiErtek[kGCelY] = hh.Y;
    sablon.GepiErtek[kGAllapot] = kMisszioVedelem;
    sablon.GepiErtek[kGSzerep] = kSzerepRendes;
    cel = UjCsataHadtest(j, g, Hex{hh.X, hh.Y}, hh.FoCsoport, 3, 2, sablon);
    if (cel > 0) HadtestFrissit(j, g, cel);
  }
  if (cel == 0) return;
  const int osztaly = k.HT(g, cel).FoCsoport;
  for (int t = 11; t <= 15; ++t) {
    const int z = cs.ZsakmanyAgyu[t];
    if (z <= 0) continue;
    const int teljes = std::max(k.EzredTipusok[t].TeljesLetszam, 1);
    // Batteries are counted by the type's full strength, so no captured gun is lost.
    const int b = z / teljes + (z % teljes > 0 ? 1 : 0);
    for (int i = 1; i <= b; ++i) {
      const int letszam = (i == b && z % teljes != 0) ? z % teljes : teljes;
      UjUteg(j, g, cel, t, letszam, osztaly);
    }
  }
  // The target is recomputed only while its number is still valid and it holds regiments.
  if (cel <= k.Oldal[g].HadtestSzam && k.HT(g, cel).EzredSzam > 0) HadtestFrissit(j, g, cel);
}

void Hatralas(Jatek& j, Hex p, int s) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  if (cs.CsataTipus == kRohamCsata) return;
  cs.MasodikHatralas = false;
  const std::vector<int> lista = HexHadtestLista(k, s, p, true);
  if (lista.empty()) return;
  // The selection comes through the retreat as it was, whatever corps are dissolved or
  // renumbered on the way; only a number past the side's corps is dropped.
  const int ko = k.KijeloltOldal, kh = k.KijeloltHadtest;

  const int e = MasOldal(s);
  // Steps are costed as the first corps of the hex would march.
  const LepesKornyezet lepes{.Oldal = s, .Ellenseg = e, .Hadtest = lista.front(), .EllensegbeLephet = true};
  std::array<long long, 6> koltseg{};
  for (int d = 0; d < 6; ++d) {
    const Hex n = Neighbour(p, d);
    // Hexes outside the table cost 0 here and rely on the off-map penalty below.
    long long c = HexTablaban(n) ? MoveCost(k, lepes, p, n) : 0;
    // Going back into the hex the attack came from is all but ruled out.
    if (n == cs.KiinduloHex) c += 1000000;
    if (!k.InsideMap(n)) {
      c += 15000000;
    } else {
      const HexMezo& m = k.HexRef(n);
      // Own entrenchments, own corps and own cities draw the retreat; enemy firepower and foreign
      // cities repel it.
      if (m.Sanc > 0 && m.SancOldal == s) c -= 35;
      if (HadtestAHexben(k, s, n)) c -= 30;
      else c += 50LL * HexTuzero(k, e, n, true);
      const int v = HexVarosa(k, n);
      if (v > 0) c += k.Varosok[v].Tulajdonos == s ? -30 : 100000;
    }
    koltseg[static_cast<std::size_t>(d)] = c;
  }
  const int cel = LegkozelebbiVaros(k, s, p);
  if (cel >= 1 && cel <= kVarosSzam) {
    const Hex vh{k.Varosok[cel].X, k.Varosok[cel].Y};
    KeresesiTerulet terulet(j.kepernyo);
    const Utvonal ut = FindPath(k, {.Oldal = s, .Ellenseg = e, .Hadtest = lista.front()}, p, vh, 150, terulet);
    // The first step toward the city LegkozelebbiVaros gives earns a bonus of 25 when that path
    // costs under 100.
    if (ut.Koltseg() < 100 && ut.Irany(1) >= 0 && ut.Irany(1) <= 5) koltseg[static_cast<std::size_t>(ut.Irany(1))] -= 25;
  }
  int legjobb = 0;
  for (int d = 1; d < 6; ++d) {
    // Strict comparison: on a tie the lowest direction wins.
    if (koltseg[static_cast<std::size_t>(d)] < koltseg[static_cast<std::size_t>(legjobb)]) legjobb = d;
  }
  const Hex n = Neighbour(p, legjobb);
  cs.HatralasHex = n;

  // A retreat never leaves the map, whatever the costs said.
  if (k.InsideMap(n)) {
    std::vector<int> vezerek;
    for (int hi : lista) {
      // Garrisons stay behind; the others are held by their generals across renumbering.
      if (k.HT(s, hi).Helyorseg != 1) vezerek.push_back(k.HT(s, hi).Tabornok);
    }
    for (std::size_t i = 0; i < vezerek.size(); ++i) {
      int hi = vezerek[i] ? HadtestVezerrol(k, s, vezerek[i]) : 0;
      if (hi == 0) {
        // A corps without a general keeps its number only while nothing was dissolved.
        std::vector<int> most = HexHadtestLista(k, s, p, true);
        for (int m : most) {
          // The last non-garrison corps without a general still in the hex is taken.
          if (k.HT(s, m).Helyorseg != 1 && k.HT(s, m).Tabornok == 0) hi = m;
        }
        if (hi == 0) continue;
      }
      Hadtest& h = k.HT(s, hi);
      if (k.HexRef(n).Terep == 4) {
        // On terrain type 4, artillery loses a third of its men and any regiment above 30 supply
        // loses a third of it: 90 supply loses 30.
        int agyu = 0, ellatmany = 0;
        for (int r = 1; r <= h.EzredSzam; ++r) {
          Ezred& ez = k.EZ(s, h.EzredLista[r]);
          if (ez.Fegyvernem == kTuzer) {
            agyu += ez.Letszam / 3;
            ez.Letszam -= ez.Letszam / 3;
          }
          if (ez.Ellatmany > 30) {
            ellatmany += ez.Ellatmany / 3;
            ez.Ellatmany -= ez.Ellatmany / 3;
          }
        }
        const Mondat nev = HadtestNevMondat(k, s, h);
        if (agyu > 0) {
          HirAdd(j, s, 0, 0,
                 Mondat("{hadtest} veszít {szam} löveget a visszavonulás során.", {{"hadtest", nev}, {"szam", Mondat::Szam(agyu)}}),
                 kSzinHir);
        }
        if (ellatmany > 0) {
          HirAdd(j, s, 0, 0,
                 Mondat("{hadtest} veszít {szam} ellátmányt a visszavonulás során.",
                        {{"hadtest", nev}, {"szam", Mondat::Szam(ellatmany)}}),
                 kSzinHir);
        }
      }
      // The retreating corps is put on top of its stack before it steps.
      HexSorrendBeallit(j, s, hi, p);
      j.kepernyo->Hang(h.Mozgekonysag);
      h.Irany = legjobb;
      h.Jeloles = 1;
      j.kepernyo->HadtestFrissites(s, hi);
      IngyenLepes(j, s, hi, n);
      // The corps is found again after the step, which can renumber.
      hi = vezerek[i] ? HadtestVezerrol(k, s, vezerek[i]) : hi;
      if (hi < 1 || hi > k.Oldal[s].HadtestSzam) continue;
      Hadtest& u = k.HT(s, hi);
      u.Irany = Szembe(legjobb);
      u.Jeloles = 0;
      j.kepernyo->HadtestFrissites(s, hi);
      u.GepiErtek[kGCelX] = -1;
    }
    // Enemy corps in the retreat hex make CsataUtan retreat the winner from it in turn.
    cs.MasodikHatralas = HadtestAHexben(k, e, n);
  }

  k.KijeloltOldal = ko;
  // A selected corps now past its side's count falls back to 0.
  k.KijeloltHadtest = (kh >= 0 && (ko < 1 || ko > 2 || kh <= k.Oldal[ko].HadtestSzam)) ? kh : 0;
}

void CsataUtan(Jatek& j, int a, int c) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  const int d = MasOldal(a);
  const bool roham = cs.CsataTipus == kRohamCsata;

  // Corps are followed through their generals: removals below renumber the tables.
  const int tamadoVezer = k.HT(a, c).Tabornok;
  std::vector<int> segitoVezerek;
  std::vector<Hex> segitoHexek;
  for (const SegitoHadtest& sh : cs.SegitoHadtestek) {
    // Only joined helpers with a valid number are remembered, each with its recorded hex, to which
    // it returns after a failed attack.
    if (sh.Csatlakozott && sh.Hadtest >= 1 && sh.Hadtest <= k.Oldal[a].HadtestSzam) {
      segitoVezerek.push_back(k.HT(a, sh.Hadtest).Tabornok);
      segitoHexek.push_back(Hex{sh.X, sh.Y});
    }
  }
  auto tamadoHadtest = [&]() { return tamadoVezer ? HadtestVezerrol(k, a, tamadoVezer) : c; };

  // 1. What each side saw of the other.
  for (int oldal : {a, d}) {
    const Hadtest& r = oldal == a ? cs.TamadoSereg : cs.VedoSereg;
    for (int i = 1; i <= r.EzredSzam; ++i) {
      const int hi = k.EZ(oldal, r.EzredLista[i]).Hadtest;
      if (hi < 1 || hi > k.Oldal[oldal].HadtestSzam) continue;
      Hadtest& h = k.HT(oldal, hi);
      // Knowledge rises to 2, or to 3 when it was already 2 or more.
      h.Felderitettseg = h.Felderitettseg < 2 ? 2 : 3;
      BecslesFrissites(j, oldal, hi);
    }
  }
  // 2. The attack's movement.
  for (int i = 1; i <= cs.TamadoSereg.EzredSzam; ++i) {
    Ezred& e = k.EZ(a, cs.TamadoSereg.EzredLista[i]);
    // Movement is spent by the attack's cost and never goes below zero.
    e.Mozgaspont = std::max(e.Mozgaspont - cs.TamadasKoltseg, 0);
  }
  // 3, 4. Experience.
  Tapasztalat(j, cs.Gyoztes, cs.GyoztesMasolat, false);
  if (!roham) Tapasztalat(j, cs.Vesztes, cs.VesztesMasolat, true);

  // 5. Loot of a routed loser.
  if (cs.Szetvert) {
    int ossz = 0;
    const Hadtest& L = cs.VesztesMasolat;
    for (int i = 1; i <= L.EzredSzam; ++i) {
      Ezred& e = k.EZ(cs.Vesztes, L.EzredLista[i]);
      if (e.Ellatmany <= 30 || e.Letszam <= 0 || e.Szazalek <= 0) continue;
      const int kk = e.CsataAllapot == 3 ? 4 : 6;
      // The regiment gives up supply / (draw + kk/2), with kk 4 in battle state 3 and 6 otherwise:
      // supply 60 with a draw of 3 and kk 6 loses 10, which is worth 5 to the pool at 50 percent
      // strength.
      const int x = e.Ellatmany / (Veletlen(k, kk) + kk / 2);
      e.Ellatmany -= x;
      ossz += x * e.Szazalek / 100;
    }
    const Hadtest& W = cs.GyoztesMasolat;
    if (ossz > 0 && W.EzredSzam > 0) {
      for (int i = 1; i <= W.EzredSzam; ++i) {
        Ezred& e = k.EZ(cs.Gyoztes, W.EzredLista[i]);
        // The pool is shared by integer division: 25 among 4 regiments gives 6 each.
        e.Ellatmany = Korlat(e.Ellatmany + ossz / W.EzredSzam);
      }
      HirAdd(j, cs.Gyoztes, 0, 0,
             Mondat("{tabornok} zsákmányol {szam} ellátmányt",
                    {{"tabornok", Mondat::Szo(Csaladnev(k, cs.Gyoztes, W.Tabornok))}, {"szam", Mondat::Szam(ossz)}}),
             kSzinHir);
    }
  }

  // 6. Surrender of a beaten defender.
  cs.ZsakmanyAgyu = {};
  if (cs.Vesztes == d && !cs.Dontetlen) {
    Hadtest& L = cs.VesztesMasolat;
    const Hadtest& W = cs.GyoztesMasolat;
    EzredListaCsokkeno(L);
    std::vector<int> erintett;
    for (int i = 1; i <= L.EzredSzam; ++i) {
      const int ri = L.EzredLista[i];
      if (ri < 1 || ri > k.Oldal[d].EzredSzamlalo) continue;
      Ezred& e = k.EZ(d, ri);
      const int q = MegadasPont(k, e, W, L);
      const int huzas = Veletlen(k, 90);
      // In a storm every regiment but fortress artillery surrenders; otherwise a score of 55
      // surrenders against draws up to 45.
      const bool megadja = roham ? e.Tipus != kTipusErodTuzer : q >= huzas + 10;
      if (!megadja) continue;
      if (e.Letszam > 0) HirAdd(j, d, 0, 0, Mondat("{egyseg} megadja magát.", {{"egyseg", EzredNevMondat(k, d, ri)}}), kSzinHir);
      if (e.Fegyvernem == kTuzer && Tabla<int, 11, 15>::Benne(e.Tipus) && !(roham && e.Tipus == kTipusErodTuzer)) {
        cs.ZsakmanyAgyu[e.Tipus] += e.Letszam;
      }
      // The weapon arm is clamped into 1..3 to index the losses.
      k.Oldal[cs.Vesztes].Vesztesegek[std::clamp(e.Fegyvernem, 1, 3)] += e.Letszam;
      // Corps are recorded by general and recomputed once, after duplicates are removed.
      if (e.Hadtest >= 1 && e.Hadtest <= k.Oldal[d].HadtestSzam) erintett.push_back(k.HT(d, e.Hadtest).Tabornok);
      // The list runs from the highest index down, so the regiment moved into this slot is
      // never one still to be handled; corps are recomputed once all are gone.
      EzredKivesz(k, d, ri);
    }
    std::sort(erintett.begin(), erintett.end());
    erintett.erase(std::unique(erintett.begin(), erintett.end()), erintett.end());
    HadtestekRendbe(j, d, erintett);
  }

  // 7. Captured guns.
  int zsakmany = 0;
  if (!cs.Dontetlen && !roham) {
    for (int t = 11; t <= 15; ++t) {
      // A draw bounded by the loser's losses of that type; fortress artillery is drawn but never
      // taken.
      const int g = Veletlen(k, cs.TipusVeszteseg[cs.Vesztes][t] + 1) - 1;
      if (t != kTipusErodTuzer) cs.ZsakmanyAgyu[t] += g;
    }
    for (int t = 11; t <= 15; ++t) zsakmany += cs.ZsakmanyAgyu[t];
    if (zsakmany > 0) {
      HirAdd(j, cs.Gyoztes, 0, 0,
             Mondat("{tabornok} zsákmányol {szam} ágyút.",
                    {{"tabornok", Mondat::Szo(Csaladnev(k, cs.Gyoztes, cs.GyoztesMasolat.Tabornok))}, {"szam", Mondat::Szam(zsakmany)}}),
             kSzinHir);
    }
  }

  // 8. The captured guns become batteries.
  if (zsakmany > 0) UtegekKepzese(j, cs.Gyoztes, cs.GyoztesMasolat.Tabornok);

  // 9. Movements.
  if (cs.Vesztes == d && !cs.Dontetlen && !roham) {
    // A field victory: the defender retreats, attacking corps standing in the hex it retreated
    // into move away, and VarosElfoglalas is applied at the target hex.
    Hatralas(j, cs.CelHex, d);
    if (cs.MasodikHatralas) Hatralas(j, cs.HatralasHex, cs.Gyoztes);
    VarosElfoglalas(j, a, cs.TamadoSereg.FoCsoport, cs.TamadoSereg.Tabornok, cs.CelHex);
  } else if (cs.Vesztes == d && !cs.Dontetlen && roham) {
    // A won storm takes the fortress with the attacking corps found anew.
    ErodBevetel(j, a, tamadoHadtest(), cs.CelHex);
  } else if (!roham) {
    // After a lost attack or a draw, each attacking corps steps back for free; one already there,
    // one whose hex is off the map, or one with no direction to it stays.
    auto vissza = [&](int vezer, int hiAlap, Hex hova) {
      const int hi = vezer ? HadtestVezerrol(k, a, vezer) : hiAlap;
      if (hi < 1 || hi > k.Oldal[a].HadtestSzam) return;
      Hadtest& h = k.HT(a, hi);
      const Hex most{h.X, h.Y};
      if (most == hova || !k.InsideMap(hova) || DirectionTo(most, hova) == kNincsIrany) return;
      j.kepernyo->Hang(h.Mozgekonysag);
      h.Irany = DirectionTo(most, hova);
      h.Jeloles = 1;
      j.kepernyo->HadtestFrissites(a, hi);
      IngyenLepes(j, a, hi, hova);
      const int uj = vezer ? HadtestVezerrol(k, a, vezer) : hi;
      if (uj < 1 || uj > k.Oldal[a].HadtestSzam) return;
      Hadtest& u = k.HT(a, uj);
      u.Irany = DirectionTo(hova, most);
      u.Jeloles = 0;
      SorrendFrissit(j, a, uj);
      j.kepernyo->HadtestFrissites(a, uj);
    };
    vissza(tamadoVezer, c, cs.KiinduloHex);
    for (std::size_t i = 0; i < segitoVezerek.size(); ++i) vissza(segitoVezerek[i], 0, segitoHexek[i]);
  }

  // 10. The computer opponent's memory of the battle.
  int r = cs.Dontetlen ? 0 : (cs.Vesztes == a ? 1 : -1);
  if (cs.Szetvert) r *= 2;
  if (cs.CsataMeret > 0) {
    for (int hi : HexHadtestLista(k, d, cs.CelHex, true)) {
      Hadtest& h = k.HT(d, hi);
      h.GepiErtek[kGEredmeny] = r;
      h.GepiErtek[kGHarcolt] = 1;
      h.GepiErtek[kGEllenEro] = cs.VedoSereg.GepiErtek[kGEllenEro];
    }
    for (int hi : HexHadtestLista(k, d, cs.CelHex, true)) {
      if (hi <= k.Oldal[d].HadtestSzam) HadtestFrissit(j, d, hi);
    }
  }
  auto emlek = [&](int hi, bool mindig) {
    if (hi < 1 || hi > k.Oldal[a].HadtestSzam) return;
    Hadtest& h = k.HT(a, hi);
    // The attacking corps always records the result; helpers record it only in a battle of nonzero
    // size.
    if (mindig || cs.CsataMeret > 0) h.GepiErtek[kGEredmeny] = -r;
    if (cs.CsataMeret > 0) {
      h.GepiErtek[kGHarcolt] = 1;
      h.GepiErtek[kGEllenEro] = cs.TamadoSereg.GepiErtek[kGEllenEro];
    }
    HadtestFrissit(j, a, hi);
  };
  emlek(tamadoHadtest(), true);
  for (int v : segitoVezerek) emlek(v ? HadtestVezerrol(k, a, v) : 0, false);

  // 11. Statistics.
  if (!cs.Dontetlen) {
    const int huzas = Veletlen(k, 100);
    if (cs.CsataMeret == 1) {
      // A size-1 battle moves zeal by one only when the draw is at most 33; a size-2 battle always
      // tries three, each still subject to LelkesedesValtozas's own chance.
      if (huzas <= 33) {
        LelkesedesValtozas(j, cs.Gyoztes, 1);
        LelkesedesValtozas(j, cs.Vesztes, -1);
      }
      ++k.Oldal[cs.Gyoztes].NyertUtkozet;
      k.Oldal[cs.Gyoztes].CsataGyozelmiPont += cs.CsataErtek;
    } else if (cs.CsataMeret == 2) {
      LelkesedesValtozas(j, cs.Gyoztes, 3);
      LelkesedesValtozas(j, cs.Vesztes, -3);
      ++k.Oldal[cs.Gyoztes].NyertCsata;
      k.Oldal[cs.Gyoztes].CsataGyozelmiPont += cs.CsataErtek;
    }
  } else {
    if (cs.CsataMeret == 1) ++k.DontetlenUtkozet;
    if (cs.CsataMeret == 2) ++k.DontetlenCsata;
  }

  // 12.
  if (const int hi = tamadoHadtest(); hi >= 1 && hi <= k.Oldal[a].HadtestSzam) {
    // The selected hex follows the attacking corps to where it now stands.
    k.KijeloltHex = Hex{k.HT(a, hi).X, k.HT(a, hi).Y};
  }
  cs.CsataTipus = kMezeiCsata;
  CsataTorles(j);
  cs.TamadoSereg = Hadtest{};
  cs.VedoSereg = Hadtest{};
  cs.SegitoHadtestek = {};
}

}  // namespace kel
