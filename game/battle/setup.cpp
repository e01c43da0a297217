/*
 * Gathers the regiments of both sides into two temporary corps for a battle at a target hex,
 * scales their combat and fire values by terrain, river, entrenchment, walls, formation, scouting
 * and general performance, and turns the result into an attack chance in percent. EselySzamitas
 * drives the order: it clears the battle state, validates the attack, gathers defender then
 * attacker, checks costs, prepares modifiers, sets the front lines and computes the chance.
 * SegitokKivalasztasa fills cs.SegitoHadtestek and cs.EllensegHexEro, which TamadoGyujtes and
 * CsataElokeszites read later, so it must run before them. All steps share state through
 * j.k.Csata.
 */
#include "game/battle/setup.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/opponent_words.h"
#include "game/army/corps.h"
#include "game/army/formation.h"
#include "game/army/regiment.h"
#include "game/battle/resolution.h"
#include "game/map/path_search.h"
#include "game/core/numbers.h"
#include "game/state/random.h"
#include "game/core/command.h"

namespace kel {
namespace {

// Cap on regiments per gathered corps; Hozzaad drops any regiment beyond it without notice.
constexpr int kMaxLista = 100;
// River factors are indexed by FolyoAtkeles 1 or 2, and slot 0 is never read. The attacker's fire
// drops to 50% or 30%, and the defender's non-cavalry combat value rises to 160% or 200%.
constexpr std::array<int, 3> kFolyoTamado = {100, 50, 30};
constexpr std::array<int, 3> kFolyoVedo = {100, 160, 200};
// Entrenchment factors indexed by the clamped level 1 or 2, for the defender's non-cavalry combat
// value and fire.
constexpr std::array<int, 3> kSancHarc = {100, 150, 200};
constexpr std::array<int, 3> kSancTuz = {100, 170, 210};

int Kr(long double x) { return Kerekit(x); }
// Percent form, e.g. Kr(250, 70) rounds 175.0 to 175.
int Kr(int a, int szazalek) { return Kerekit(static_cast<long double>(a) * szazalek / 100.0L); }

Hex HexE(const Hadtest& h) { return Hex{h.X, h.Y}; }

// True only when the regiment's corps index is valid for the side and that corps is a garrison.
bool Helyorsegben(const KampanyAllapot& k, int oldal, const Ezred& e) {
  return e.Hadtest >= 1 && e.Hadtest <= k.Oldal[oldal].HadtestSzam && k.HT(oldal, e.Hadtest).Helyorseg == 1;
}

int HadtestAlakzat(const KampanyAllapot& k, int oldal, const Ezred& e) {
  // Falls back to formation 1 for an invalid corps index or a formation outside the 1..7 table.
  const int f = (e.Hadtest >= 1 && e.Hadtest <= k.Oldal[oldal].HadtestSzam) ? k.HT(oldal, e.Hadtest).Formacio : 1;
  return Tabla<Formacio, 1, 7>::Benne(f) ? f : 1;
}

void Hozzaad(Hadtest& r, int ezred) {
  // Lists are 1-based, so slot 0 stays unused.
  if (r.EzredSzam >= kMaxLista) return;
  r.EzredLista[++r.EzredSzam] = ezred;
}

const Tabornok* Vezer(const KampanyAllapot& k, int oldal, int t) {
  // Gives nullptr for an index outside the side's generals, such as 0 for no general.
  return (t >= 1 && t <= k.Oldal[oldal].TabornokSzam) ? &k.TB(oldal, t) : nullptr;
}

int Kepessege(const KampanyAllapot& k, int oldal, int t) {
  const Tabornok* g = Vezer(k, oldal, t);
  return g ? g->Kepesseg : 0;
}

// The join chance rules shared by the defender and a friendly garrison joining the attacker.
bool HelyorsegiCsatlakozas(Jatek& j, const Ezred& e, bool helyorseg, int& ujUteg, int alapEsely) {
  KampanyAllapot& k = j.k;
  const int tipus = k.Csata.CsataTipus;
  // Fortress artillery joins only from a garrison. The first battery is compared against 101, so
  // it joins on any roll up to 101; each later one joins at 10% in field battles and 20%
  // otherwise. ujUteg carries the battery count across calls, so one counter must be kept per
  // gathering.
  if (e.Tipus == kTipusErodTuzer) {
    if (!helyorseg) return false;
    const int esely = ujUteg == 0 ? 101 : (tipus == kMezeiCsata ? 10 : 20);
    const bool be = Veletlen(k, 100) <= esely;
    if (be) ++ujUteg;
    return be;
  }
  if (tipus == kAgyuzasCsata) return false;
  // Storms take everyone, a garrison gives 80%, and other corps use the caller's alapEsely.
  const int esely = tipus == kRohamCsata ? 100 : (helyorseg ? 80 : alapEsely);
  return Veletlen(k, 100) <= esely;
}

}  // namespace

void CsataUzenet(Jatek& j, const Mondat& sor, int kep) {
  if (j.k.Csata.Naplo) j.kepernyo->CsataNaplo(sor, kep);
}

int CsataUtKoltseg(Jatek& j, int s, int c, Hex honnan, Hex p) {
  if (honnan == p) return 0;
  const LepesKornyezet tamadas{.Oldal = s, .Ellenseg = MasOldal(s), .Hadtest = c, .EllensegbeLephet = true};
  KeresesiTerulet terulet(j.kepernyo);
  // Enemy entry is allowed because the target hex holds the enemy corps; the search is limited to
  // cost 100.
  return FindPath(j.k, tamadas, honnan, p, 100, terulet).Koltseg();  // no attack costs more
}

// Resets the per-battle results and marks every regiment of both sides as not yet in the line, not
// fought and not acted. CsataTipus, the sides, SegitoHadtestek and EllensegHexEro are left as they
// are, so callers set the battle type beforehand. The -1,-1 hexes mean not set.
void CsataTorles(Jatek& j) {
  KampanyAllapot& k = j.k;
  CsataAllapot& c = k.Csata;
  c.CsataMeret = 1;
  c.CsataErtek = c.CsataKor = c.UtKoltseg = c.SancSzint = c.FolyoAtkeles = 0;
  c.Gyoztes = c.Vesztes = 0;
  c.MaxKor = c.TuzKorok = c.TuzersegiParbaj = 0;
  c.CsataHang = 2;
  c.TabornokTeljesitmeny = {};
  c.VezerKepesseg = {};
  c.HatbaTamadas = c.Lerohanas = c.Uldozes = c.Dontetlen = c.Szetvert = c.Visszavonult = false;
  c.LovassagiFoleny = {};
  c.MoralValtozas = {};
  c.TalalatOsszeg = {};
  c.MegfutottEzredek = {};
  c.TuleroLevonas = {};
  c.SzazalekOsszeg = {};
  c.Osszecsapasok = 0;
  c.CsataVeszteseg = {};
  c.TipusVeszteseg = {};
  c.ZsakmanyAgyu = {};
  c.MasodikHatralas = false;
  c.GyoztesMasolat = Hadtest{};
  c.VesztesMasolat = Hadtest{};
  c.CelHex = c.HatralasHex = c.KiinduloHex = Hex{-1, -1};
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    for (int r = 1; r <= o.EzredSzamlalo; ++r) {
      Ezred& e = o.Ezredek[r];
      e.Arcvonalban = e.Harcolt = e.Cselekedett = 0;
      e.CsataAllapot = 1;
    }
  }
}

// With a 1..100 roll the value is unchanged 50% of the time. It gets a+Veletlen(5)-3 on 51..65,
// a+Veletlen(5) on 66..82 and a-Veletlen(5) on 83..100. For example a=4 and a roll of 70 gives
// 4+Veletlen(5).
int Teljesitmeny(Jatek& j, int a) {
  KampanyAllapot& k = j.k;
  const int r = Veletlen(k, 100);
  if (r <= 50) return a;
  if (r <= 65) return a + Veletlen(k, 5) - 3;
  if (r <= 82) return a + Veletlen(k, 5);
  return a - Veletlen(k, 5);
}

// Builds D from every defender corps on hex p, and returns with no regiments when the hex holds
// none, which the caller then refuses.
void VedoGyujtes(Jatek& j, int d, Hex p, Hadtest& D) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  D = Hadtest{};
  D.EzredSzam = 0;
  D.Felderitettseg = 0;
  D.Irany = 0;
  D.Sorszam = 0;
  D.X = p.x;
  D.Y = p.y;
  const std::vector<int> lista = HexHadtestLista(k, d, p, true);
  if (lista.empty()) return;
  const Hadtest& elso = k.HT(d, lista.front());
  // The general starts as the one of the corps with the largest fire sum. The loop below replaces
  // it whenever a corps' general has a strictly higher Vedekezes.
  D.Tabornok = elso.Tabornok;
  D.FoCsoport = elso.FoCsoport;
  int legjobbTuz = elso.TuzeroOsszeg;
  for (int h : lista) {
    if (k.HT(d, h).TuzeroOsszeg > legjobbTuz) {
      legjobbTuz = k.HT(d, h).TuzeroOsszeg;
      D.Tabornok = k.HT(d, h).Tabornok;
    }
  }
  // Joined regiments are counted per facing 0..5, and the most common facing becomes D.Irany.
  std::array<int, 6> iranyDb{};
  int n = 0, ujUteg = 0;
  double w = 0, f = 0;
  for (int hi : lista) {
    const Hadtest& h = k.HT(d, hi);
    const bool helyorseg = h.Helyorseg == 1;
    if (helyorseg) D.Helyorseg = 1;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      const int r = h.EzredLista[i];
      Ezred& e = k.EZ(d, r);
      e.Harcolt = 0;
      // Over the cap a regiment still has Harcolt cleared but is not added.
      if (D.EzredSzam >= kMaxLista) continue;
      if (!HelyorsegiCsatlakozas(j, e, helyorseg, ujUteg, 100)) continue;
      if (h.Irany >= 0 && h.Irany <= 5) ++iranyDb[static_cast<std::size_t>(h.Irany)];
      e.CsataAllapot = 1;
      Hozzaad(D, r);
    }
    const Tabornok* t = Vezer(k, d, h.Tabornok);
    const Tabornok* vezer = Vezer(k, d, D.Tabornok);
    if (t && (!vezer || t->Vedekezes > vezer->Vedekezes)) D.Tabornok = h.Tabornok;
    // n is a running total of all regiments seen, joined or not, and w adds that running total for
    // formations 6 and 7. For one corps of 4 regiments in formation 6, w/(n+1)=4/5=0.8, which
    // gives formation 6. With scouting 2 the same corps gives f=8 and Kerekit(8/5)=2.
    n += h.EzredSzam;
    if (h.Formacio == 6 || h.Formacio == 7) w += n;
    f += static_cast<double>(h.Felderitettseg) * n;
  }
  // When every roll failed, the first regiment of the first corps is forced in, so D is empty only
  // if that corps has no regiments.
  if (D.EzredSzam == 0 && elso.EzredSzam > 0) {
    k.EZ(d, elso.EzredLista[1]).CsataAllapot = 1;
    Hozzaad(D, elso.EzredLista[1]);
  }
  cs.VezerKepesseg[d] = Kepessege(k, d, D.Tabornok);
  // Tactic 3 is kept unless a listed corps is led by the chosen general.
  D.Taktika = 3;
  for (int hi : lista) {
    if (k.HT(d, hi).Tabornok == D.Tabornok) {
      D.Taktika = k.HT(d, hi).Taktika;
      break;
    }
  }
  int legtobb = 0;
  // Ties keep the lower facing index.
  for (int i = 1; i < 6; ++i) {
    if (iranyDb[static_cast<std::size_t>(i)] > iranyDb[static_cast<std::size_t>(legtobb)]) legtobb = i;
  }
  D.Irany = legtobb;
  D.Formacio = w / (n + 1) > 0.5 ? 6 : 1;
  D.Felderitettseg = Kerekit(f / (n + 1));
  HadtestFrissit(j, d, D);
  // The strength sum is kept at least 1 after the refresh.
  if (D.Osszutoero == 0) D.Osszutoero = 1;
}

void TamadoGyujtes(Jatek& j, int s, int c, Hex p, Hadtest& A) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  // Copies the attacking corps, keeping its general, facing and other fields, then rebuilds only
  // the regiment list. Fortress artillery never joins from here, and in a bombardment only siege
  // regiments do.
  A = k.HT(s, c);
  cs.VezerKepesseg[s] = Kepessege(k, s, A.Tabornok);
  A.EzredSzam = 0;
  A.Sorszam = 0;
  A.EzredLista = {};
  auto sajatHadtest = [&](const Hadtest& h) {
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& e = k.EZ(s, h.EzredLista[i]);
      e.Harcolt = 0;
      if (e.Tipus == kTipusErodTuzer) continue;
      if (cs.CsataTipus == kAgyuzasCsata && e.Tipus != kTipusOstrom) continue;
      Hozzaad(A, h.EzredLista[i]);
    }
  };
  sajatHadtest(k.HT(s, c));
  // This check sees the copied corps' old sum, since HadtestFrissit only runs at the end.
  if (A.Osszutoero == 0) A.Osszutoero = 1;

  const int v = HexVarosa(k, p);
  // When the attacker stands in its own fortress at p, its garrison corps there may join, with the
  // chance rules shared with the defender at a base of 80%.
  if (v > 0 && k.Varosok[v].VarosTipus == kVarosTipusErod && k.Varosok[v].Tulajdonos == s) {
    const int g = k.Varosok[v].HelyorsegHadtest;
    if (g >= 1 && g <= k.Oldal[s].HadtestSzam && g != c && k.HT(s, g).X == p.x && k.HT(s, g).Y == p.y) {
      const Hadtest& h = k.HT(s, g);
      int ujUteg = 0;
      for (int i = 1; i <= h.EzredSzam && A.EzredSzam < kMaxLista; ++i) {
        Ezred& e = k.EZ(s, h.EzredLista[i]);
        e.Harcolt = 0;
        if (HelyorsegiCsatlakozas(j, e, true, ujUteg, 80)) {
          e.CsataAllapot = 1;
          Hozzaad(A, h.EzredLista[i]);
        }
      }
    }
  }

  // Each helper rolls against its Esely. Csatlakozott records the outcome for the flank test in
  // CsataElokeszites.
  for (SegitoHadtest& sh : cs.SegitoHadtestek) {
    sh.Csatlakozott = 0;
    if (sh.Hadtest <= 0) continue;
    if (Veletlen(k, 100) > sh.Esely) continue;
    // An entry whose corps vanished since it was chosen adds nobody.
    if (sh.Hadtest > k.Oldal[s].HadtestSzam || sh.Hadtest == c) continue;
    sh.Csatlakozott = 1;
    const Hadtest& h = k.HT(s, sh.Hadtest);
    for (int i = 1; i <= h.EzredSzam && A.EzredSzam < kMaxLista; ++i) {
      Ezred& e = k.EZ(s, h.EzredLista[i]);
      e.Harcolt = 0;
      if (e.Tipus == kTipusErodTuzer) continue;
      if (cs.CsataTipus == kAgyuzasCsata && e.Tipus != kTipusOstrom) continue;
      Hozzaad(A, h.EzredLista[i]);
    }
  }
  HadtestFrissit(j, s, A);
}

// Scales each regiment's Harcertek and Tuzero stored in k, so the factors stack on whatever values
// the regiments hold when it runs. It then re-sums strength, fire, movement, morale and supply for
// both sides.
void CsataElokeszites(Jatek& j, Hadtest& A, Hadtest& D) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  const int ta = cs.TamadoOldal, vo = cs.VedoOldal;
  const Hex aHex = HexE(A), dHex = HexE(D);
  const int c = HexVarosa(k, dHex);
  // Entrenchment is clamped to 0..2 so it can index the three-element tables.
  const int e = HexTablaban(dHex) ? Korlat(k.HexRef(dHex).Sanc, 0, 2) : 0;

  cs.FolyoAtkeles = 0;
  const int irany = DirectionTo(aHex, dHex);
  // The crossing is read from the river edge of the attacker's hex toward the defender. Same or
  // non-neighbouring hexes give no direction and no river.
  if (irany != kNincsIrany && HexTablaban(aHex)) cs.FolyoAtkeles = k.HexRef(aHex).FolyoEl[static_cast<std::size_t>(irany)];
  // A value of 4 in k.Folyok cancels crossing type 1, and a value of 4 in k.Duna cancels type 2.
  if ((cs.FolyoAtkeles == 1 && k.Folyok == 4) || (cs.FolyoAtkeles == 2 && k.Duna == 4)) cs.FolyoAtkeles = 0;
  // Impassable water has no river factors; the chance test refuses such an attack.
  if (cs.FolyoAtkeles < 0 || cs.FolyoAtkeles > 2) cs.FolyoAtkeles = 0;

  const Tabornok* ga = Vezer(k, ta, A.Tabornok);
  cs.TabornokTeljesitmeny[1] = Teljesitmeny(j, ga ? ga->Tamadas : 0);
  if (cs.FolyoAtkeles == 2 && ga && ga->Kepesseg == 8) cs.TabornokTeljesitmeny[1] += 3;
  if (ga) {
    CsataUzenet(j, Mondat("{tabornok} teljesítmény: {ertek}", {{"tabornok", Mondat::Szo(ga->Vezeteknev)}, {"ertek", Mondat::Szam(cs.TabornokTeljesitmeny[1])}}), Osztalyterkep(ga->Nemzetiseg));
  }
  const Tabornok* gd = Vezer(k, vo, D.Tabornok);
  cs.TabornokTeljesitmeny[2] = Teljesitmeny(j, gd ? gd->Vedekezes : 0);
  if (gd) {
    CsataUzenet(j, Mondat("{tabornok} teljesítmény: {ertek}", {{"tabornok", Mondat::Szo(gd->Vezeteknev)}, {"ertek", Mondat::Szam(cs.TabornokTeljesitmeny[2])}}), Osztalyterkep(gd->Nemzetiseg));
  }

  long double fA = 1.0L, fD = 1.0L;
  // Only an exact scouting lead of 1 or 2 counts: A=2, D=0 gives fA 1.4, while A=3, D=0 leaves
  // 1.0.
  if (A.Felderitettseg - D.Felderitettseg == 1) fA = 1.2L;
  if (A.Felderitettseg - D.Felderitettseg == 2) fA = 1.4L;
  if (D.Felderitettseg - A.Felderitettseg == 1) fD = 1.2L;
  if (D.Felderitettseg - A.Felderitettseg == 2) fD = 1.4L;

  // Flank attack: any attacking facing within one step of the defender's facing.
  cs.HatbaTamadas = false;
  std::vector<int> iranyok{A.Irany};
  for (const SegitoHadtest& sh : cs.SegitoHadtestek) {
    if (!sh.Csatlakozott || sh.Hadtest < 1 || sh.Hadtest > k.Oldal[ta].HadtestSzam) continue;
    const Hadtest& h = k.HT(ta, sh.Hadtest);
    // A joined helper adds its facing only if its strength exceeds half the enemy hex fire
    // recorded by SegitokKivalasztasa.
    if (h.Osszutoero > cs.EllensegHexEro / 2) iranyok.push_back(h.Irany);
  }
  for (int a : iranyok) {
    // (a+5)%6 is a-1 wrapped, so for a=0 the defender facings 5, 0 and 1 count.
    if (D.Irany == ((a + 5) % 6) || D.Irany == a || D.Irany == (a + 1) % 6) cs.HatbaTamadas = true;
  }
  if (c > 0 && k.Varosok[c].VarosTipus == kVarosTipusErod && k.Varosok[c].Tulajdonos == vo) cs.HatbaTamadas = false;
  if (cs.CsataTipus == kRohamCsata || e > 0) cs.HatbaTamadas = false;
  if (cs.HatbaTamadas) CsataUzenet(j, "Hátba támadás!", Osztalyterkep(A.FoCsoport));

  cs.CsataTerep = HexTablaban(dHex) ? k.HexRef(dHex).Terep : 0;
  const int T = cs.CsataTerep;

  // Attacker.
  A.Osszutoero = A.TuzeroOsszeg = A.AtlagMaxMozgaspont = A.Moral = A.Ellatmany = 0;
  // NincsMozgas0 stays 1 only if every regiment is cavalry, NincsMozgas1 only if none is, and
  // CsakTuzer only if all are artillery.
  A.NincsMozgas0 = A.NincsMozgas1 = A.CsakTuzer = 1;
  cs.SzazalekOsszeg[ta] = 0;
  for (int i = 1; i <= A.EzredSzam; ++i) {
    Ezred& R = k.EZ(ta, A.EzredLista[i]);
    const int f = HadtestAlakzat(k, ta, R);
    // Artillery in formation 5 gets four times its fire outside field battles.
    if (f == 5 && R.Fegyvernem == kTuzer && cs.CsataTipus != kMezeiCsata) R.Tuzero = Kr(R.Tuzero, 400);
    if (R.Fegyvernem == kLovas) {
      if (T == 1) R.Harcertek = Kr(R.Harcertek, 90);
      if (T == 2 || T == 3) R.Harcertek = Kr(R.Harcertek, 70);
      // Cavalry attacking a town hex keeps (10 - VarosTipus)*10 percent, e.g. 70% for VarosTipus
      // 3.
      const int F = c > 0 ? (10 - k.Varosok[c].VarosTipus) * 10 : 100;
      R.Harcertek = Kr(R.Harcertek, F);
      R.Tuzero = Kr(R.Tuzero, F);
    }
    if (R.Fegyvernem == kLovas) A.NincsMozgas1 = 0;
    else A.NincsMozgas0 = 0;
    if (R.Fegyvernem != kTuzer) A.CsakTuzer = 0;
    A.AtlagMaxMozgaspont += R.MaxMozgaspont;
    A.Moral += R.Moral;
    A.Ellatmany += R.Ellatmany;
    // The order is formation, then scouting, then performance. Harcertek 100 with 110%, fA 1.2 and
    // performance 3 gives 110, then 132, then Kr(135.96)=136.
    R.Harcertek = Kr(R.Harcertek, k.Formaciok[f].HarcSzazalek);
    R.Harcertek = Kr(R.Harcertek * fA);
    R.Harcertek = Kr(R.Harcertek, cs.TabornokTeljesitmeny[1] + 100);
    // A value of 1 marks a regiment that does not fight, and the >1 test below leaves it out of
    // SzazalekOsszeg.
    if (R.Tipus == kTipusErodTuzer && !Helyorsegben(k, ta, R)) R.Harcertek = 1;
    if (cs.CsataTipus == kMezeiCsata && R.Tipus == kTipusOstrom) R.Harcertek = 1;
    if (R.Harcertek > 1) cs.SzazalekOsszeg[ta] += R.Szazalek;
    R.CsataAllapot = 1;
    if (cs.FolyoAtkeles > 0) R.Tuzero = Kr(R.Tuzero, kFolyoTamado[static_cast<std::size_t>(cs.FolyoAtkeles)]);
    A.Osszutoero += Kr(R.Harcertek, R.Szazalek);
    A.TuzeroOsszeg += R.Tuzero;
  }
  const int na = std::max(A.EzredSzam, 1);
  A.AtlagMaxMozgaspont /= na;
  A.Moral /= na;
  A.Ellatmany /= na;
  // Becomes hundreds plus one, e.g. 250 gives 3, so it is never 0 as a divisor.
  cs.SzazalekOsszeg[ta] = cs.SzazalekOsszeg[ta] / 100 + 1;

  // Defender.
  D.Osszutoero = D.TuzeroOsszeg = D.AtlagMaxMozgaspont = D.Moral = D.Ellatmany = 0;
  D.Lovassag = D.Gyalogsag = D.Agyu = 0;
  D.NincsMozgas0 = D.NincsMozgas1 = D.CsakTuzer = 1;
  cs.SzazalekOsszeg[vo] = 0;
  int W = 100;
  // The wall factor is a percent. A storm uses FalMax², e.g. FalMax 5 gives 125, while a
  // bombardment uses Fal*FalMax.
  if (c > 0 && cs.CsataTipus == kRohamCsata) W = k.Varosok[c].FalMax * k.Varosok[c].FalMax + 100;
  if (c > 0 && cs.CsataTipus == kAgyuzasCsata) W = k.Varosok[c].Fal * k.Varosok[c].FalMax + 100;
  for (int i = 1; i <= D.EzredSzam; ++i) {
    Ezred& R = k.EZ(vo, D.EzredLista[i]);
    const int f = HadtestAlakzat(k, vo, R);
    const bool lovas = R.Fegyvernem == kLovas;
    if (lovas) {
      if (T == 1) R.Harcertek = Kr(R.Harcertek, 90);
      if (T == 2 || T == 3) R.Harcertek = Kr(R.Harcertek, 70);
    }
    if (lovas) D.NincsMozgas1 = 0;
    else D.NincsMozgas0 = 0;
    if (R.Fegyvernem != kTuzer) D.CsakTuzer = 0;
    D.AtlagMaxMozgaspont += R.MaxMozgaspont;
    D.Moral += R.Moral;
    D.Ellatmany += R.Ellatmany;
    R.Harcertek = Kr(R.Harcertek, k.Formaciok[f].HarcSzazalek);
    R.Harcertek = Kr(R.Harcertek * fD);
    R.Tuzero = Kr(R.Tuzero, k.Formaciok[f].VedoSzazalek);
    // A flank attack cuts the defender's fire to 30% before the wall factor applies.
    if (cs.HatbaTamadas) R.Tuzero = Kr(R.Tuzero * 0.3L);
    R.Tuzero = Kr(R.Tuzero, W);
    R.Harcertek = Kr(R.Harcertek, cs.TabornokTeljesitmeny[2] + 100);
    R.CsataAllapot = 1;
    if (lovas) D.Lovassag += R.Letszam;
    else if (R.Fegyvernem == kGyalog) D.Gyalogsag += R.Letszam;
    else if (R.Fegyvernem == kTuzer) D.Agyu += R.Letszam;
    if (cs.CsataTipus == kMezeiCsata && R.Tipus == kTipusErodTuzer && !Helyorsegben(k, vo, R)) R.Harcertek = 1;
    if (R.Tipus == kTipusOstrom) R.Harcertek = 1;
    // SzazalekOsszeg is counted before the river, storm and entrenchment factors.
    if (R.Harcertek > 1) cs.SzazalekOsszeg[vo] += R.Szazalek;
    if (cs.FolyoAtkeles > 0 && !lovas) R.Harcertek = Kr(R.Harcertek, kFolyoVedo[static_cast<std::size_t>(cs.FolyoAtkeles)]);
    if (cs.CsataTipus == kRohamCsata && R.Fegyvernem == kGyalog) R.Harcertek = Kr(R.Harcertek, 250);
    if (e > 0 && !lovas) {
      R.Harcertek = Kr(R.Harcertek, kSancHarc[static_cast<std::size_t>(e)]);
      R.Tuzero = Kr(R.Tuzero, kSancTuz[static_cast<std::size_t>(e)]);
    }
    if (!lovas) {
      if (T == 1) R.Tuzero = Kr(R.Tuzero, 130);
      if (T == 2) R.Tuzero = Kr(R.Tuzero, 180);
      if (T == 3) R.Tuzero = Kr(R.Tuzero, 230);
    }
    D.Osszutoero += Kr(R.Harcertek, R.Szazalek);
    D.TuzeroOsszeg += R.Tuzero;
  }
  const int nd = std::max(D.EzredSzam, 1);
  D.AtlagMaxMozgaspont /= nd;
  // A flank attack divides the defender's mean movement by 3, which feeds the overrun test below
  // and the initiative values.
  if (cs.HatbaTamadas) D.AtlagMaxMozgaspont /= 3;
  D.Moral /= nd;
  D.Ellatmany /= nd;
  cs.SzazalekOsszeg[vo] = cs.SzazalekOsszeg[vo] / 100 + 1;

  cs.Lerohanas = false;
  // Overrun needs attacker movement above 1.5 times the defender's in integer terms, e.g. more
  // than 6 against 4. The defender must also be all artillery or have under a quarter of the
  // attacker's strength.
  if (A.AtlagMaxMozgaspont > D.AtlagMaxMozgaspont * 3 / 2) {
    cs.Lerohanas = MindTuzer(D) || A.Osszutoero > D.Osszutoero * 4;
  }
  if (cs.Lerohanas) CsataUzenet(j, "Lerohanás", Osztalyterkep(A.FoCsoport));
}

// Returns a reason, or an empty string when allowed. The target may be the corps' own hex or a
// neighbour holding enemy corps.
std::string TamadasAkadaly(const KampanyAllapot& k, int s, int c, Hex p) {
  if (s != 1 && s != 2) return "no such side";
  if (c < 1 || c > k.Oldal[s].HadtestSzam) return "no such corps";
  if (!k.InsideMap(p)) return "target off the map";
  const Hadtest& h = k.HT(s, c);
  const Hex sajat{h.X, h.Y};
  if (sajat != p && DirectionTo(sajat, p) == kNincsIrany) return "target is not a neighbouring hex";
  if (!HadtestAHexben(k, MasOldal(s), p)) return "no enemy corps in the target hex";
  return {};
}

// Attacking its own hex needs the corps to hold the Roham order; otherwise the attack order must
// be available. DirectionTo is valid here because TamadasAkadaly already required a neighbour.
std::string EselyAkadaly(const KampanyAllapot& k, int s, int c, Hex p) {
  if (std::string ok = TamadasAkadaly(k, s, c, p); !ok.empty()) return ok;
  const Hadtest& h = k.HT(s, c);
  const Hex sajat{h.X, h.Y};
  const bool helyben = sajat == p && h.Parancsok[kPRoham] != 0;
  if (h.EzredSzam == 0) return "the corps has no regiments";
  if (!helyben && !ParancsElerheto(k, s, h, kPTamadas)) return "the corps may not attack now (formation or morale)";
  if (h.CsakTuzer) return "artillery alone does not attack";
  if (sajat != p && k.HexRef(sajat).FolyoEl[static_cast<std::size_t>(DirectionTo(sajat, p))] == 3) {
    return "impassable water lies between";
  }
  return {};
}

namespace {

int EselySzamitas(Jatek& j, int s, int c, Hex p, bool hang, bool naploz) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  CsataTorles(j);
  // The replay record is sent before validation, so refused tests are recorded too.
  if (naploz && k.EmailJatek && k.SorosOldal == k.NezoOldal && j.emailNaplo) {
    j.emailNaplo->Kuld(Utasitas{kEselyVisszajatszas, p.x, p.y, s, c, cs.CsataTipus});
  }
  // Records from order files and the network can name anything: refuse what cannot be fought.
  if (!EselyAkadaly(k, s, c, p).empty()) return -1;
  Hadtest& h = k.HT(s, c);
  const Hex sajat{h.X, h.Y};

  cs.CsataKor = 0;
  cs.TamadoOldal = s;
  cs.VedoOldal = MasOldal(s);
  k.MasikOldal = MasOldal(s);
  cs.TuzersegiParbaj = 0;
  cs.KiinduloHex = sajat;
  cs.CelHex = p;
  cs.SancSzint = k.HexRef(p).Sanc;
  const int v = HexVarosa(k, p);
  // A storm on a fortress uses entrenchment 3, which the morale ratio below reads.
  if (v > 0 && k.Varosok[v].VarosTipus == kVarosTipusErod && cs.CsataTipus == kRohamCsata) cs.SancSzint = 3;

  Hadtest& A = cs.TamadoSereg;
  Hadtest& D = cs.VedoSereg;
  VedoGyujtes(j, MasOldal(s), p, D);
  TamadoGyujtes(j, s, c, p, A);
  HadtestFrissit(j, MasOldal(s), D);
  HadtestFrissit(j, s, A);
  // Returns -1 when either side gathered no regiments.
  if (D.EzredSzam == 0 || A.EzredSzam == 0) return -1;

  cs.TamadasKoltseg = cs.CsataTipus == kRohamCsata ? kRohamKoltseg : kTamadasKoltseg;
  cs.UtKoltseg = CsataUtKoltseg(j, s, c, sajat, p);
  cs.TamadasiOsszKoltseg = cs.TamadasKoltseg + cs.UtKoltseg;
  cs.TamadasiKoltsegSzoveg = std::to_string(cs.TamadasiOsszKoltseg);
  if (h.Mozgaspont < cs.TamadasiOsszKoltseg) return -1;
  if (hang) j.kepernyo->Hang(1);

  A.Sorszam = D.Sorszam = 0;
  CsataElokeszites(j, A, D);
  Arcvonal(j, A, s, 1);
  Arcvonal(j, D, MasOldal(s), 1);

  // Example: A.Moral 50, D.Moral 40 and no entrenchment give qA=sqrt(50/41)≈1.10 and
  // qD=sqrt(40/51)≈0.89. Each P is two parts morale-scaled strength plus one part fire.
  const long double qA = std::sqrt(static_cast<long double>(A.Moral) / (D.Moral + cs.SancSzint * 10 + 1));
  const int PA = Kr(A.Osszutoero * qA * 2 + A.TuzeroOsszeg) / 3;
  const long double qD = std::sqrt(static_cast<long double>(D.Moral) / (A.Moral + 1));
  const int PD = Kr(D.Osszutoero * qD * 2 + D.TuzeroOsszeg) / 3;
  const long double IA = KezdemenyezesErtek(j, s, A, D.AtlagMaxMozgaspont, true);
  const long double ID = KezdemenyezesErtek(j, MasOldal(s), D, A.AtlagMaxMozgaspont, false);
  // Equal initiatives give about sqrt(sqrt(0.707+0.5))≈1.05. fS is the fourth root of the
  // SzazalekOsszeg ratio, so it is 1 when both are equal.
  const long double fI = std::sqrt(std::sqrt(std::sqrt(IA / (IA + ID + 1)) + 0.5L));
  const long double fS =
      std::sqrt(std::sqrt(static_cast<long double>(cs.SzazalekOsszeg[s]) / std::max(cs.SzazalekOsszeg[MasOldal(s)], 1)));
  // With PA=PD=300, 100*300/601≈49.9, and times 1.05 this gives 52.
  int esely = Kr(fS * fI * PA * 100 / (PD + PA + 1));

  // Non-computer attackers facing a defender scouted at 1 or 2 get the chance scaled by
  // (Veletlen(100)+50)% or (Veletlen(60)+70)%. Computer players and scouting 0 are left unscaled.
  if (k.Oldal[s].JatekosTipus != kGepiJatekos) {
    if (D.Felderitettseg == 1) esely = (Veletlen(k, 100) + 50) * esely / 100;
    else if (D.Felderitettseg == 2) esely = (Veletlen(k, 60) + 70) * esely / 100;
  }

  HadtestFrissit(j, s, A);
  HadtestFrissit(j, MasOldal(s), D);
  if (esely < 0) esely = 0;
  HadtestFrissit(j, s, c);
  for (int d : HexHadtestLista(k, MasOldal(s), p, true)) HadtestFrissit(j, MasOldal(s), d);
  // The chance ends clamped to 0..99, while -1 marks refusal.
  return std::min(esely, 99);
}

}  // namespace

// Works on a copy of the campaign state, so the regiment scaling done by CsataElokeszites lands on
// the copy. It runs with no sound and no log.
int CsataEselyMasolaton(const Jatek& j, int s, int c, Hex p, bool roham) {
  auto masolat = Jatek::Uj(j.fajlok);
  masolat->k = j.k;
  masolat->k.Csata.CsataTipus = roham ? kRohamCsata : kMezeiCsata;
  return CsataEselyTeszt(*masolat, s, c, p, false, false);
}

int CsataEselyTeszt(Jatek& j, int s, int c, Hex p, bool hang, bool naploz) {
  const int esely = EselySzamitas(j, s, c, p, hang, naploz);
  // Stores -1 as well when refused.
  j.k.Csata.UtolsoEsely = esely;
  return esely;
}

// Checks only reachability and cost, returning a fixed 10 when the attack is possible and -1
// otherwise. It sets the cost fields that SegitokKivalasztasa reads.
int CsataKoltsegTeszt(Jatek& j, int s, int c, Hex p, bool hang) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  if (!TamadasAkadaly(k, s, c, p).empty()) return -1;
  const Hadtest& h = k.HT(s, c);
  const Hex sajat{h.X, h.Y};
  cs.TamadasKoltseg = cs.CsataTipus == kRohamCsata ? kRohamKoltseg : kTamadasKoltseg;
  cs.UtKoltseg = CsataUtKoltseg(j, s, c, sajat, p);
  cs.TamadasiOsszKoltseg = cs.TamadasKoltseg + cs.UtKoltseg;
  cs.TamadasiKoltsegSzoveg = std::to_string(cs.TamadasiOsszKoltseg);
  if (h.CsakTuzer || h.Mozgaspont < cs.TamadasiOsszKoltseg) return -1;
  if (hang) j.kepernyo->Hang(1);
  return 10;
}

void SegitokKivalasztasa(Jatek& j, int s, int c, Hex p) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  cs.SegitoHadtestek = {};
  if (cs.CsataTipus == kRohamCsata) return;
  if (!TamadasAkadaly(k, s, c, p).empty()) return;
  const Hadtest& t = k.HT(s, c);
  // TamadasiOsszKoltseg must already be set by CsataKoltsegTeszt or EselySzamitas.
  if (t.Mozgaspont < cs.TamadasiOsszKoltseg) return;
  const Hex sajat{t.X, t.Y};
  // Stored for the flank test in CsataElokeszites.
  cs.EllensegHexEro = HexTuzero(k, MasOldal(s), p, true);
  const int ero = cs.EllensegHexEro;
  const bool gep = k.Oldal[s].JatekosTipus == kGepiJatekos;
  // A margin of 12 is added to the path cost, and the recorded cost subtracts it again.
  const int d0 = CsataUtKoltseg(j, s, c, sajat, p) + 12;

  int jdb = 0;
  // Counts neighbour corps in formation 2 or 4. With more than 5 of them, only helpers whose
  // strength lies strictly between a quarter and four times the enemy fire qualify, e.g. 100..1600
  // for fire 400.
  for (int i = 0; i < 6; ++i) {
    const Hex n = Neighbour(p, i);
    if (n == sajat || !k.InsideMap(n)) continue;
    for (int o : HexHadtestLista(k, s, n, true)) {
      if (k.HT(s, o).Formacio == 2 || k.HT(s, o).Formacio == 4) ++jdb;
    }
  }
  int db = 0;
  auto erosseg = [&](const Hadtest& h) { return jdb <= 5 || (h.Osszutoero > ero / 4 && h.Osszutoero < ero * 4); };
  auto felvesz = [&](int hi, int esely, Hex hely, int koltseg) {
    // Helpers fill 1-based slots, and the checks before each call keep db within kSegitoSzam.
    SegitoHadtest& sh = cs.SegitoHadtestek[++db];
    sh = SegitoHadtest{hi, esely, hely.x, hely.y, koltseg, 0};
  };

  const std::vector<int> helyben = HexHadtestLista(k, s, sajat, true);
  if (helyben.size() > 1) {
    for (int hi : helyben) {
      if (hi == c) continue;
      const Hadtest& h = k.HT(s, hi);
      const int x = AlakzatValtasKoltseg(k, s, hi, 4);
      // A corps in the attacker's own hex needs formation 4. A computer player may also use it if
      // it can afford changing to 4 and its GepiErtek role is not kSzerepKimelt.
      if (h.Formacio != 4 && !(gep && h.Mozgaspont >= d0 + x && h.GepiErtek[kGSzerep] != kSzerepKimelt)) continue;
      if (h.Mozgaspont < d0 || !erosseg(h) || db >= kSegitoSzam) continue;
      // Same-hex helpers join with certainty.
      felvesz(hi, 100, sajat, d0 - 12);
    }
  }
  for (int i = 0; i < 6; ++i) {
    const Hex n = Neighbour(p, i);
    if (n == sajat || !k.InsideMap(n)) continue;
    for (int o : HexHadtestLista(k, s, n, true)) {
      const Hadtest& h = k.HT(s, o);
      if (db >= kSegitoSzam) break;
      const int d = CsataUtKoltseg(j, s, o, n, p) + 12;
      const int x = AlakzatValtasKoltseg(k, s, o, 4);
      if (h.Formacio != 4 && h.Formacio != 2 && !(gep && h.Mozgaspont >= d + x && h.GepiErtek[kGSzerep] != kSzerepKimelt)) continue;
      // Readiness minus cost must be at least 10.
      if (h.Mozgaspont < d || !erosseg(h) || h.Keszenlet - d < 10) continue;
      const Tabornok* g = Vezer(k, s, h.Tabornok);
      // The chance is the general's Tamadas times the spare readiness over 10, e.g.
      // 5*(40-20)/10=10. Without a general it is 0.
      felvesz(o, (g ? g->Tamadas : 0) * (h.Keszenlet - d) / 10, n, d - 12);
    }
  }
}

}  // namespace kel
