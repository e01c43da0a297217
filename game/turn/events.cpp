/*
 * Carries out the weekly events between turns. KorEsemenyekFuttat plays the weather sound, then
 * runs the steps in a fixed order: recruitment completion, key-city penalties, scripted events,
 * sorties and surrenders, then the random events down to militia risings and reinforcements. Each
 * step draws its dice with Veletlen on the campaign state. Each step works on regiments and corps
 * that earlier steps may already have added, removed or changed. Some steps recompute regiments
 * and corps after changing them, while others leave the averages for a later recomputation.
 * KalvorinUt and KalvorinHet link KalvorinToborzoUt to FegyverhianySzamol, which turns them into
 * recruitment times.
 */
#include "game/turn/events.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/army/general_choice.h"
#include "game/army/movement.h"
#include "game/army/recruitment.h"
#include "game/army/regiment.h"
#include "game/army/reinforcement_arrival.h"
#include "game/map/path_search.h"
#include "game/core/numbers.h"
#include "game/state/random.h"
#include "game/turn/turn_cycle.h"
#include "game/battle/aftermath.h"
#include "game/battle/siege.h"
#include "game/state/messages.h"

namespace kel {
namespace {

constexpr int kFelkelesFajta = 20;
constexpr int kFelkeloTabornok = 3;  // side 1's general who leads the Vienna uprising
constexpr int kOlmutz = 2;
constexpr int kBecs = 3;
constexpr int kZagrab = 9;
constexpr int kNagyszeben = 62;

bool Oldal(int s) { return s == 1 || s == 2; }
bool ElHadtest(const KampanyAllapot& k, int s, int h) { return Oldal(s) && h >= 1 && h <= k.Oldal[s].HadtestSzam; }

// The side that reads a line meant for a class group (the third group counts as side 2).
int CsoportOldal(int osztaly) {
  const int g = Osztalyterkep(osztaly);
  return g == 3 ? 2 : g;
}

std::string VezerCsaladnev(const KampanyAllapot& k, int s, const Hadtest& h) {
  const Tabornok* t = HadtestVezere(k, s, h);
  // Gives an empty name when the corps has no leader.
  return t ? t->Vezeteknev : std::string();
}

void Buntetes(KampanyAllapot& k, int s, int osztaly, int moral, int ellatmany) {
  OldalAllapot& o = k.Oldal[s];
  for (int r = 1; r <= o.EzredSzamlalo; ++r) {
    Ezred& e = o.Ezredek[r];
    // Hits only regiments of the given nationality, wherever they stand; both values are clamped
    // by Korlat.
    if (e.Nemzetiseg != osztaly) continue;
    e.Moral = Korlat(e.Moral - moral);
    e.Ellatmany = Korlat(e.Ellatmany - ellatmany);
  }
}

// November to March.
bool Tel(int honap) { return honap == 11 || honap == 12 || honap <= 3; }

// Men lost by a regiment: the strength and the side's loss statistics change.
void Veszteseg(Jatek& j, int s, int r, int fo) {
  KampanyAllapot& k = j.k;
  Ezred& e = k.EZ(s, r);
  e.Letszam -= fo;
  // Only cavalry and infantry losses enter the statistics, but every loss still reduces Letszam
  // and recomputes the regiment.
  if (e.Fegyvernem == kLovas || e.Fegyvernem == kGyalog) k.Oldal[s].Vesztesegek[e.Fegyvernem] += fo;
  EzredFrissit(j, s, r);
}

// A fortress held by a side with a live garrison, and the other side's corps in its hex.
struct Ostrom {
  int tulajdonos = 0;
  int ostromlo = 0;
  int helyorseg = 0;
  Hex hely;
  std::vector<int> ostromlok;
};

std::optional<Ostrom> ErodOstrom(const KampanyAllapot& k, int v) {
  const Varos& c = k.Varosok[v];
  // Only a fortress whose owner's garrison corps index is live qualifies. The besiegers list may
  // still be empty, and Kitoresek and Megadas test that themselves.
  if (c.VarosTipus != kVarosTipusErod || !ElHadtest(k, c.Tulajdonos, c.HelyorsegHadtest)) return std::nullopt;
  Ostrom o;
  o.tulajdonos = c.Tulajdonos;
  o.ostromlo = MasOldal(c.Tulajdonos);
  o.helyorseg = c.HelyorsegHadtest;
  o.hely = {c.X, c.Y};
  o.ostromlok = HexHadtestLista(k, o.ostromlo, o.hely, true);
  return o;
}

void Felkeles(Jatek& j, const ForgatokonyviEsemeny& f) {
  KampanyAllapot& k = j.k;
  const int s = f.Oldal;
  // A bad side, hex or city drops the event.
  if (!Oldal(s) || !k.InsideMap(f.Hely) || f.Varos < 1 || f.Varos > kVarosSzam) return;
  // The other side retreats from the hex before the six regiments are raised in the city.
  Hatralas(j, f.Hely, MasOldal(s));
  for (int tipus : {kTipusNepfelkeles, kTipusNepfelkeles, kTipusNepfelkeles, kTipusOnkentesGyalog, kTipusOnkentesGyalog,
                    kTipusOnkentesGyalog}) {
    const int szazalek = 90 + Veletlen(k, 9);
    UjEzredVarosban(j, s, f.Varos, tipus, szazalek, kNemzetisegFelkelo);
  }
  HexMezo& m = k.HexRef(f.Hely);
  m.Sanc = 1;
  m.SancOldal = 1;
  j.kepernyo->SancFrissites(f.Hely);

  // General 3 of side 1 leaves his corps for the insurgents.
  const int vezer = kFelkeloTabornok;
  const int utolso = k.Oldal[s].HadtestSzam;
  // This applies only to side 1, and only when the side's last corps stands at the uprising hex;
  // the general is then moved to that corps.
  const bool ujHadtest = s == 1 && utolso >= 1 && k.HT(s, utolso).X == f.Hely.x && k.HT(s, utolso).Y == f.Hely.y;
  if (ujHadtest && vezer <= k.Oldal[1].TabornokSzam) {
    Tabornok& t = k.TB(1, vezer);
    bool szabad = true;
    if (ElHadtest(k, 1, t.Hadtest) && t.Hadtest != utolso) {
      // If the general leads another corps, a substitute from TabornokVedo takes it over. With
      // none (0 or less) the general stays where he is, and the last corps keeps its leader.
      const int csere = TabornokVedo(j, 1, 1);
      if (csere > 0) {
        k.HT(1, t.Hadtest).Tabornok = csere;
        k.TB(1, csere).Hadtest = t.Hadtest;
      } else {
        szabad = false;  // his corps would be left without a general
      }
    }
    if (szabad) {
      Hadtest& h = k.HT(1, utolso);
      // The last corps' previous general is freed unless he is the same man.
      if (h.Tabornok >= 1 && h.Tabornok <= k.Oldal[1].TabornokSzam && h.Tabornok != vezer) k.TB(1, h.Tabornok).Hadtest = 0;
      h.Tabornok = vezer;
      t.Hadtest = utolso;
      t.Elerheto = 1;
    }
  }
  VarosElfoglalas(j, s, kNemzetisegFelkelo, vezer, f.Hely);
  EsemenyAdd(j, s, 0, "Forradalom Bécsben!");
}

}  // namespace

void ForgatokonyvBeallit(KampanyAllapot& k) {
  // All script entries are reset, then only entry 1 is set, and the pointer starts at it.
  for (auto& f : k.Forgatokonyv) f = ForgatokonyviEsemeny{};
  k.Forgatokonyv[1] = {kFelkelesFajta, {6, 9}, kBecs, 1, {1848, 10, 1}};
  k.ForgatokonyvMutato = 1;
}

void NepfelkelesSzamol(KampanyAllapot& k) {
  const int teljes = k.EzredTipusok[kTipusNepfelkeles].TeljesLetszam;
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    int n = 0;
    for (int r = 1; r <= o.EzredSzamlalo; ++r) {
      const Ezred& e = o.Ezredek[r];
      // Sums the side's militia men from each regiment's percentage of the type's full strength.
      // Example: 80 percent of 1000 adds 800, rounded by Kerekit.
      if (e.Tipus == kTipusNepfelkeles) n += Kerekit(static_cast<double>(e.Szazalek) * teljes / 100.0);
    }
    o.NepfelkelesSzam = n;
  }
}

void ToborzasBefejezes(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int v = 1; v <= kVarosSzam; ++v) {
    Varos& c = k.Varosok[v];
    if (c.ToborzasTipus == 0) continue;
    // Counts down once a week; an order at 1 raises its regiment this week.
    c.ToborzasIdo -= 1;
    if (c.ToborzasIdo > 0) continue;
    const int tipus = c.ToborzasTipus;
    // The slot is cleared before the owner and type are checked, so a lost city or a bad type just
    // discards the order.
    c.ToborzasTipus = 0;
    c.ToborzasIdo = 0;
    if (!Oldal(c.Tulajdonos) || tipus < 1 || tipus > k.EzredTipusSzam) continue;
    UjEzredVarosban(j, c.Tulajdonos, v, tipus, ToborzottSzazalek(k, c.Tulajdonos, tipus), c.ZaszloCsoport);
  }
}

void KulcsVarosok(Jatek& j) {
  KampanyAllapot& k = j.k;
  auto magyar = [&](int v) { return k.Varosok[v].Tulajdonos == 1; };
  // The penalties add up: holding both cities gives side 2's nationality 2 a penalty of 3 morale
  // and 15 supplies.
  const int moral = (magyar(kOlmutz) ? 1 : 0) + (magyar(kBecs) ? 2 : 0);
  const int ellatmany = (magyar(kOlmutz) ? 5 : 0) + (magyar(kBecs) ? 10 : 0);
  if (moral > 0) Buntetes(k, 2, 2, moral, ellatmany);
  if (magyar(kNagyszeben)) Buntetes(k, 2, 5, 2, 10);
  if (magyar(kZagrab)) Buntetes(k, 2, 6, 2, 10);
  if (magyar(kOlmutz)) EsemenyAdd(j, 0, 0, "Olmütz magyar kézen, osztrák csapatok -1 morál, -5 ellátmány");
  if (magyar(kBecs)) EsemenyAdd(j, 0, 0, "Bécs megszállva, osztrák csapatok -2 morál, -10 ellátmány");
  if (magyar(kNagyszeben)) EsemenyAdd(j, 0, 0, "Nagyszeben magyar kézen, román csapatok -2 morál, -10 ellátmány");
  if (magyar(kZagrab)) EsemenyAdd(j, 0, 0, "Zágráb magyar kézen, horvát csapatok -2 morál, -10 ellátmány");
}

void ForgatokonyviEsemenyek(Jatek& j) {
  KampanyAllapot& k = j.k;
  // Tutorial campaigns have no script.
  if (k.HadjaratTipus == kOktatoHadjarat) return;
  const int p = k.ForgatokonyvMutato;
  if (p < 1 || p > 30) return;
  const ForgatokonyviEsemeny f = k.Forgatokonyv[p];
  // At most one entry runs per week. The pointer moves only when the current entry's date has
  // come, so later entries wait behind it, and an entry of another kind only advances the pointer.
  if (f.Mikor != k.Most) return;
  if (f.Fajta == kFelkelesFajta) Felkeles(j, f);
  k.ForgatokonyvMutato = p + 1;
}

void Kitoresek(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int v = 1; v <= kVarosSzam; ++v) {
    const auto ostrom = ErodOstrom(k, v);
    if (!ostrom) continue;
    const int o = ostrom->tulajdonos;
    const int e = ostrom->ostromlo;
    const Hex hely = ostrom->hely;
    const int g = ostrom->helyorseg;
    const std::vector<int>& ostromlok = ostrom->ostromlok;
    int bc = 0;
    int bi = 0;
    int agyuEzred = 0;
    int agyuHadtest = 0;
    for (int h : ostromlok) {
      const Hadtest& ht = k.HT(e, h);
      bc += ht.Lovassag;
      bi += ht.Gyalogsag;
      for (int i = 1; i <= ht.EzredSzam; ++i) {
        // The last artillery regiment found among the besiegers is the one a sortie strikes.
        if (k.EZ(e, ht.EzredLista[i]).Fegyvernem == kTuzer) {
          agyuEzred = ht.EzredLista[i];
          agyuHadtest = h;
        }
      }
    }
    const Hadtest& hely0 = k.HT(o, g);
    const int gl = hely0.Lovassag;
    const int gg = hely0.Gyalogsag;
    int esely = 30;
    // The base of 30 is doubled when the besiegers have less cavalry than the garrison, and
    // doubled again when they have less than twice its infantry. It is quartered when they
    // outnumber it more than three to one. It is then scaled by (10 × initiative + 50) percent.
    // Example: 30 × 2 × 2 = 120 at initiative 2 gives 120 × 70 / 100 = 84.
    if (bc < gl) esely *= 2;
    if (bi < 2 * gg) esely *= 2;
    if (3 * (gl + gg) < bc + bi) esely /= 4;
    const Tabornok* vezer = HadtestVezere(k, o, hely0);
    const int kezd = vezer ? vezer->Kezdemenyezes : 0;
    esely = Kerekit((10.0 * kezd + 50.0) * esely / 100.0);
    const std::string helyorsegNev = hely0.Nev;

    int utolso = Veletlen(k, 100);
    if (esely >= utolso && agyuEzred > 0) {
      Ezred& a = k.EZ(e, agyuEzred);
      int veszt = Veletlen(k, a.Letszam);
      if (veszt >= 4) veszt = Veletlen(k, 3);
      utolso = veszt;
      veszt = std::min(veszt, a.Letszam);
      a.Letszam -= veszt;
      EsemenyAdd(j, o, 0, Mondat("{helyorseg} kitörést hajt végre!", {{"helyorseg", Mondat::Szo(helyorsegNev)}}));
      EsemenyAdd(j, e, 0, Mondat("{tabornok} veszít {szam} löveget.", {{"tabornok", Mondat::Szo(VezerCsaladnev(k, e, k.HT(e, agyuHadtest)))}, {"szam", Mondat::Szam(veszt)}}));
      // Only an emptied battery goes; the thinned one and its corps wait for their next recomputation.
      if (a.Letszam == 0) EzredTorles(j, e, agyuEzred);
    }
    // Only besiegers can be driven off.
    if (!ostromlok.empty() && esely >= utolso && 2 * (bc + bi) < gl + gg) {
      Hatralas(j, hely, e);
      EsemenyAdd(j, e, 0, Mondat("{helyorseg} kitörést hajt végre és elüzi az ostromlókat!", {{"helyorseg", Mondat::Szo(helyorsegNev)}}));
    }
  }
}

void Megadas(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int v = 1; v <= kVarosSzam; ++v) {
    const auto ostrom = ErodOstrom(k, v);
    if (!ostrom || ostrom->ostromlok.empty()) continue;
    const int o = ostrom->tulajdonos;
    const int g = ostrom->helyorseg;
    // The roll is drawn for every besieged fortress, whether or not it gives up.
    const int d = Veletlen(k, 100);
    // The garrison's morale and supplies must both be under 30, and the roll under 50.
    if (!(k.HT(o, g).Moral < 30 && k.HT(o, g).Ellatmany < 30 && d < 50)) continue;
    // Every regiment but the fortress batteries lays down its arms; the last one stays.
    for (int p = 1; p < k.HT(o, g).EzredSzam;) {
      const int r = k.HT(o, g).EzredLista[p];
      if (k.EZ(o, r).Tipus == kTipusErodTuzer) {
        ++p;
      } else {
        EzredTorles(j, o, r);
      }
    }
    const std::string nev = k.Varosok[v].VarosNev;
    // The fortress goes to the first besieging corps in the list.
    ErodBevetel(j, ostrom->ostromlo, ostrom->ostromlok.front(), ostrom->hely);
    EsemenyAdd(j, o, 0, Mondat("{varos} helyörsége megadja magát!", {{"varos", Mondat::Szo(nev)}}));
  }
}

void KalvorinToborzoUt(Jatek& j) {
  KampanyAllapot& k = j.k;
  if (k.KalvorinUt != 0) return;
  // In network or e-mail play the trip always starts in one fixed week if it is not already
  // running; otherwise it needs a roll under 6.
  const bool biztos = (k.HalozatiJatek || k.EmailJatek) && k.Most == Datum{1848, 9, 1};
  if (!(Veletlen(k, 100) < 6 || biztos)) return;
  EsemenyAdd(j, 1, 1, "Kalvorin toborzóúton! Toborzási idö -1 hét egy hónapon át.");
  // KalvorinUt -1 is added to every recruitment time by FegyverhianySzamol. KalvorinHet 5 becomes
  // 4 later the same week, so the cut lasts four weeks before KalvorinUt is reset to 0, and no new
  // trip starts in between.
  k.KalvorinUt = -1;
  k.KalvorinHet = 5;
}

void NepfelkelesFeloszlas(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int s = 1; s <= 2; ++s) {
    // A removal moves the last regiment into the freed slot, which is then visited in turn.
    for (int r = 1; r <= k.Oldal[s].EzredSzamlalo;) {
      const Ezred& e = k.EZ(s, r);
      // Regiments other than militia get b 0.
      int b = e.Tipus == kTipusNepfelkeles ? 10 : 0;
      const int a = (e.Moral + e.Keszenlet + e.Ellatmany) / 3;
      // A well-kept, strong militia (average at least 61 and at least 1501 men) is exempt.
      if (a >= 61 && e.Letszam >= 1501) b = 0;
      int esely = Kerekit((100.0 - a) * b / 100.0);
      const bool van = ElHadtest(k, s, e.Hadtest);
      // Example: an average of 40 gives 60 × 10 / 100 = 6, doubled to 12 in formation 7, and
      // raised to 18 under 1000 men.
      if (van && k.HT(s, e.Hadtest).Formacio == 7) esely *= 2;
      if (e.Letszam < 1000) esely = esely * 3 / 2;
      // The roll is drawn for each regiment before the corps test; a regiment without a live corps
      // stays.
      if (esely < Veletlen(k, 100) || !van) {
        ++r;
        continue;
      }
      const Hadtest& h = k.HT(s, e.Hadtest);
      const Hex hely{h.X, h.Y};
      const int v = HexVarosa(k, hely);
      // The message names the city in the hex, or else the nearest one, or an empty name when
      // there is none.
      const int kozeli = v ? v : LegkozelebbiVaros(k, s, hely);
      const Mondat varos = Mondat::Szo(kozeli > 0 ? k.Varosok[kozeli].VarosNev : std::string());
      EsemenyAdd(j, s, 1, Mondat(v ? "{varos}: {egyseg} feloszlik." : "{varos} közelében: {egyseg} feloszlik.",
                                 {{"varos", varos}, {"egyseg", EzredNevMondat(k, s, r)}}));
      EzredTorles(j, s, r);
    }
  }
}

void Latogatasok(Jatek& j) {
  KampanyAllapot& k = j.k;
  // The visit flags are reset each week, and each group gets at most one visit.
  k.Kor.Latogatas.fill(0);
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      Hadtest& ht = k.HT(s, h);
      if (ht.Meret != 3) continue;
      const int g = Osztalyterkep(ht.FoCsoport);
      // The roll is drawn for every size-3 corps, even when its group has already had its visit.
      const int d = Veletlen(k, 100);
      if (g < 1 || g > 3 || k.Kor.Latogatas[g] != 0 || d >= 6) continue;
      const char* vezeto = g == 1 ? "Kalvorin" : "Merandor";
      for (int i = 1; i <= ht.EzredSzam; ++i) {
        Ezred& e = k.EZ(s, ht.EzredLista[i]);
        e.Moral = Korlat(e.Moral + 15);
      }
      k.Kor.Latogatas[g] = 1;
      HadtestFrissit(j, s, h);
      // Group 3's message goes to side 2.
      EsemenyAdd(j, g == 3 ? 2 : g, 1, Mondat("{vezeto} {tabornok} táborában! +15 morál", {{"vezeto", Mondat::Szo(vezeto)}, {"tabornok", Mondat::Szo(VezerCsaladnev(k, s, ht))}}));
    }
  }
}

void OnkentesAtszervezes(Jatek& j) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[1];
  for (int r = 1; r <= o.EzredSzamlalo; ++r) {
    Ezred& e = o.Ezredek[r];
    if (e.Tipus != kTipusOnkentesGyalog && e.Tipus != kTipusLovasOnkentes) continue;
    if (e.Nemzetiseg == kNemzetisegFelkelo || e.Ellatmany < 51 || e.Tapasztalat < 51 || e.Moral < 51) continue;
    // Example: experience 70 gives a 7 percent chance.
    const int esely = Kerekit(e.Tapasztalat * 10 / 100.0);
    if (esely < Veletlen(k, 100)) continue;
    const bool gyalog = e.Tipus == kTipusOnkentesGyalog;
    const int uj = gyalog ? kTipusHonved : kTipusHuszar;
    if (uj > k.EzredTipusSzam || !ElHadtest(k, 1, e.Hadtest)) continue;
    // The message is built before the type changes, so it names the regiment as it was.
    EsemenyAdd(j, 1, 1, Mondat(gyalog ? "{egyseg} honvéd ezreddé alakul, +10 morál." : "{egyseg} huszár ezreddé alakul, +10 morál.", {{"egyseg", EzredNevMondat(k, 1, r)}}));
    e.Tipus = uj;
    e.Moral = Korlat(e.Moral + 10);
    o.TipusSorszam[uj] += 1;
    // The new type's counter numbers the regiment, and its name is rebuilt from that number.
    e.Sorszam = o.TipusSorszam[uj];
    e.Nev = EzredNev(k, 1, r);
    EzredFrissit(j, 1, r);
    HadtestFrissit(j, 1, e.Hadtest);
  }
}

void Kolera(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      // Example: 23000 infantry give 4, or 2 in winter; a corps under 5000 gets 0.
      int q = k.HT(s, h).Gyalogsag / 5000;
      if (Tel(k.Most.Honap)) q /= 2;
      if (q < Veletlen(k, 100)) continue;
      int osszes = 0;
      const Hadtest& ht = k.HT(s, h);
      for (int i = 1; i <= ht.EzredSzam; ++i) {
        const int r = ht.EzredLista[i];
        Ezred& e = k.EZ(s, r);
        if (e.Fegyvernem != kTuzer) {
          // Each non-artillery regiment loses Veletlen(k, 7) percent of its men, at most all of
          // them. Every regiment, artillery included, loses 5 morale.
          const int m = std::min(e.Letszam, Kerekit(static_cast<double>(Veletlen(k, 7)) * e.Letszam / 100.0));
          osszes += m;
          Veszteseg(j, s, r, m);
        }
        e.Moral = Korlat(e.Moral - 5);
      }
      EsemenyAdd(j, s, 0,
                 Mondat("Kolera járvány! {hadtest}: -5 morál. Veszteség: {szam} fö.", {{"hadtest", HadtestNevMondat(k, s, ht)}, {"szam", Mondat::Szam(osszes)}}));
      HadtestFrissit(j, s, h);
    }
  }
}

void Szallitmanyok(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int s = 1; s <= 2; ++s) {
    bool volt = false;
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      Hadtest& ht = k.HT(s, h);
      const int d = Veletlen(k, 100);
      // Each corps draws its roll even after the side's one convoy of the week. A corps needs at
      // least four regiments, hex supplies of 51 or more, and corps supplies under 60.
      if (volt || ht.EzredSzam < 4 || d >= 5 || k.HexRef({ht.X, ht.Y}).HexEllatmany < 51 || ht.Ellatmany >= 60) continue;
      volt = true;
      for (int i = 1; i <= ht.EzredSzam; ++i) {
        Ezred& e = k.EZ(s, ht.EzredLista[i]);
        e.Ellatmany = Korlat(e.Ellatmany + 20);
      }
      // The corps' average waits for its next recomputation.
      const std::string nev = VezerCsaladnev(k, s, ht);
      EsemenyAdd(j, CsoportOldal(ht.FoCsoport), 1,
                 Mondat(s == 1 ? "Kormánybiztos {tabornok} táborában! +20 ellátmány" : "Szállítmány érkezik {tabornok} táborába! +20 ellátmány",
                        {{"tabornok", Mondat::Szo(nev)}}));
    }
  }
}

void Szokesek(Jatek& j) {
  KampanyAllapot& k = j.k;
  // Side 2's corps are handled before side 1's, which fixes the order of the draws.
  for (int s : {2, 1}) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      const Hadtest& ht = k.HT(s, h);
      // Tests the corps' stored morale, as it was last recomputed.
      if (ht.Moral >= 30) continue;
      int osszes = 0;
      for (int i = 1; i <= ht.EzredSzam; ++i) {
        Ezred& e = k.EZ(s, ht.EzredLista[i]);
        if (e.Fegyvernem == kTuzer) continue;
        // The bound is (40 − morale) percent of the men: morale 20 with 1000 men gives Veletlen(k,
        // 200).
        int m = Veletlen(k, (40 - e.Moral) * e.Letszam / 100);
        // Desertion thins a regiment but never empties it.
        m = std::max(0, std::min(m, e.Letszam - 1));
        osszes += m;
        // Deserters are no battle losses, and nothing is recomputed: the regiment, its corps
        // and the later events of the week see the strengths as they stood.
        e.Letszam -= m;
      }
      if (osszes >= 1) {
        EsemenyAdd(j, CsoportOldal(ht.FoCsoport), 1,
                   Mondat("Szökések! {hadtest} - {szam} fö megszökik", {{"hadtest", HadtestNevMondat(k, s, ht)}, {"szam", Mondat::Szam(osszes)}}));
      }
    }
  }
}

void Hirszerzes(Jatek& j) {
  KampanyAllapot& k = j.k;
  if (k.Felderites != 1) return;
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      const Hadtest& ht = k.HT(s, h);
      // The chance is 5 × (Felderitettseg − 1) for levels 2 and up, and 0 for a corps with
      // Osszutoero under 50. Example: level 4 gives 15.
      int v = ht.Felderitettseg >= 2 ? ht.Felderitettseg - 1 : 0;
      if (ht.Osszutoero < 50) v = 0;
      v *= 5;
      if (v < Veletlen(k, 100)) continue;
      const int mi = Veletlen(k, 3);
      const char* minta = mi == 1 ? "Hírszerzés! {hadtest} ellátmány: {ertek}"
                                  : (mi == 2 ? "Hírszerzés! {hadtest} morál: {ertek}" : "Hírszerzés! {hadtest} készenlét: {ertek}");
      const int ertek = mi == 1 ? ht.Ellatmany : (mi == 2 ? ht.Moral : ht.Keszenlet);
      // The report about a corps goes to the other side.
      EsemenyAdd(j, MasOldal(s), 1, Mondat(minta, {{"hadtest", HadtestNevMondat(k, s, ht)}, {"ertek", Mondat::Szam(ertek)}}));
    }
  }
}

void FegyverhianySzamol(Jatek& j) {
  KampanyAllapot& k = j.k;
  // Counts down the trip started by KalvorinToborzoUt; when it ends, KalvorinUt returns to 0.
  k.KalvorinHet -= 1;
  if (k.KalvorinHet < 1) {
    k.KalvorinHet = 0;
    k.KalvorinUt = 0;
  }
  long long fegyver = 0;
  const OldalAllapot& o = k.Oldal[1];
  for (int r = 1; r <= o.EzredSzamlalo; ++r) {
    const Ezred& e = o.Ezredek[r];
    if (e.Tipus == kTipusNepfelkeles || e.Tipus == kTipusOnkentesGyalog || e.Nemzetiseg != 1) continue;
    // Only side 1's nationality-1 regiments that are neither militia nor volunteer foot count:
    // each man counts once, and each artillery regiment counts 200.
    fegyver += e.Fegyvernem == kTuzer ? 200 : e.Letszam;
  }
  int hiany = 0;
  const char* szoveg = nullptr;
  // Over 100000 arms adds 1 week, over 130000 adds 2, and over 160000 adds 4.
  if (fegyver > 160000) {
    hiany = 4;
    szoveg = "Kritikus magyar fegyverhiány! Toborzási idö +{het} hét";
  } else if (fegyver > 130000) {
    hiany = 2;
    szoveg = "Súlyos magyar fegyverhiány! Toborzási idö +{het} hét";
  } else if (fegyver > 100000) {
    hiany = 1;
    szoveg = "Magyar fegyverhiány! Toborzási idö +{het} hét";
  }
  if (szoveg) EsemenyAdd(j, 1, 1, Mondat(szoveg, {{"het", Mondat::Szam(hiany)}}));
  // Network and e-mail games always add 2; otherwise the value is Nehezseg − 1 clamped to 0..2.
  const int nehezseg = (k.HalozatiJatek || k.EmailJatek) ? 2 : std::clamp(k.Nehezseg - 1, 0, 2);
  for (int t = 1; t <= k.EzredTipusSzam; ++t) {
    // Recomputed from ToborzasIdoEredeti each week, so the shortage and the trip's −1 never
    // accumulate.
    k.EzredTipusok[t].ToborzasIdo = k.ToborzasIdoEredeti[t] + hiany + nehezseg + k.KalvorinUt;
  }
}

void Nepfelkeles(Jatek& j) {
  KampanyAllapot& k = j.k;
  NepfelkelesSzamol(k);
  Tabla<double, 1, 2> x{};
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    x[s] = o.NepfelkelesEsely;
    const int h = k.Most.Honap;
    // December to February halves the chance. Otherwise, in 1849 a side with enthusiasm under 80
    // gets a third of it.
    if (h == 12 || h == 1 || h == 2) {
      x[s] /= 2;
    } else if (k.Most.Ev == 1849 && o.Lelkesedes < 80) {
      x[s] /= 3;
    }
    // Over the side's limit the chance falls to a quarter of the base value, and over 1.5 times
    // the limit to 0, whatever the season.
    if (o.NepfelkelesSzam > o.NepfelkelesHatar) x[s] = o.NepfelkelesEsely / 4.0;
    if (o.NepfelkelesSzam > 1.5 * o.NepfelkelesHatar) x[s] = 0;
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    const int osztaly = c.VidekOsztaly;
    if (osztaly <= 0) continue;
    // The city's region class picks the side that may rise there.
    const int s = Osztalyterkep(osztaly);
    if (!Oldal(s)) continue;
    if (k.Oldal[s].HadtestSzam > kToborzasHadtestHatar) return;
    const Hex hely{c.X, c.Y};
    const int n = HexTuzero(k, MasOldal(s), hely, true);
    // A city the side does not own gets 2.5 times the chance, and the enemy's firepower in the hex
    // must stay under 5.
    const double esely = c.Tulajdonos == s ? x[s] : x[s] * 2.5;
    if (!(n < 5 && Veletlen(k, 100) <= esely)) continue;
    EsemenyAdd(j, s, 0, Mondat("{varos}: {osztaly} népfelkelés", {{"varos", Mondat::Szo(c.VarosNev)}, {"osztaly", Mondat(k.NemzetisegNev[osztaly])}}));
    // Enemy troops in the hex retreat before the militia regiment is raised.
    if (n > 0) Hatralas(j, hely, MasOldal(s));
    // The strength percent is the roll plus enthusiasm minus 30, clamped to 20..100. Example:
    // enthusiasm 70 and a roll of 30 give 70.
    const int szazalek = std::clamp(Veletlen(k, 60) + k.Oldal[s].Lelkesedes - 30, 20, 100);
    UjEzredVarosban(j, s, v, kTipusNepfelkeles, szazalek, osztaly);
    const int utolso = k.Oldal[s].HadtestSzam;
    // The city is taken in the name of the general of the side's last corps, or 0 when the side
    // has no corps.
    VarosElfoglalas(j, s, osztaly, utolso >= 1 ? k.HT(s, utolso).Tabornok : 0, hely);
  }
}

void KorEsemenyekFuttat(Jatek& j) {
  KampanyAllapot& k = j.k;
  switch (k.Idojaras) {
    case 1:
      j.kepernyo->Hang(12);
      break;
    case 3:
      j.kepernyo->Hang(4);
      break;
    case 4:
      j.kepernyo->Hang(13);
      break;
    default:
      break;
  }
  // This order sets the order of the dice and which regiments each step sees: regiments raised by
  // the first step already exist for the later ones.
  ToborzasBefejezes(j);
  KulcsVarosok(j);
  ForgatokonyviEsemenyek(j);
  Kitoresek(j);
  Megadas(j);
  KalvorinToborzoUt(j);
  NepfelkelesFeloszlas(j);
  Latogatasok(j);
  OnkentesAtszervezes(j);
  Kolera(j);
  Szallitmanyok(j);
  Szokesek(j);
  Hirszerzes(j);
  FegyverhianySzamol(j);
  Nepfelkeles(j);
  ErositesErkezes(j);
}

}  // namespace kel
