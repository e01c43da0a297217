/*
 * Recomputes a corps, or a combined battle record that stands in no slot, from its regiments.
 * Frissit sorts the list and pools supply. It drops regiments with no men, sums strengths and
 * takes the minima of movement and reconnaissance. From those it derives the averages, size,
 * mobility, command availability bytes, colours, icon and name, and last it notifies the screen.
 * The public functions either run this whole pass for a slot or a Sorszam-0 record, or run one
 * step alone: supply pooling, list sorting, the covering ratio or supply needs.
 */
#include "game/army/corps.h"

#include <algorithm>
#include <array>

#include "game/core/opponent_words.h"
#include "game/army/corps_operations.h"
#include "game/army/fortress.h"
#include "game/army/reconnaissance.h"
#include "game/army/regiment.h"
#include "game/core/numbers.h"
#include "game/state/text.h"

namespace kel {

namespace {

constexpr int kSzinZold = 0x00FF00;
constexpr int kSzinSarga = 0x00FFFF;
constexpr int kSzinPiros = 0x0000FF;
// A map-wide cap on hexes with earthworks; once it is reached, no corps is offered entrenching.
constexpr int kMaxSanc = 80;

Hex HadtestHexe(const Hadtest& h) { return Hex{h.X, h.Y}; }

// Counts hexes with any earthwork, looking at most at the first 100 columns and rows.
int SancokSzama(const KampanyAllapot& k) {
  int n = 0;
  for (int x = 0; x <= std::min(k.UtolsoOszlop, 99); ++x) {
    for (int y = 0; y <= std::min(k.UtolsoSor, 99); ++y) {
      if (k.Terkep[x][y].Sanc > 0) ++n;
    }
  }
  return n;
}

// Whether another corps of the same side on the hex already holds the standing order parancs, so
// that two corps there do not both take it.
bool MasikAllandoParancs(const KampanyAllapot& k, int oldal, int hadtest, Hex hex, int parancs) {
  const auto& o = k.Oldal[oldal];
  for (int i = 1; i <= o.HadtestSzam; ++i) {
    const Hadtest& m = o.Hadtestek[i];
    if (i != hadtest && m.X == hex.x && m.Y == hex.y && m.Parancs == parancs) return true;
  }
  return false;
}

// Clears every command byte, then sets each one from the corps' current totals and averages, so it
// must run after HadtestAtlagok. Difficulty 1 lifts the formation conditions.
void ParancsokBeallit(const KampanyAllapot& k, int oldal, int hi, Hadtest& h, int varos) {
  const Hex hex = HadtestHexe(h);
  const int ellenfel = MasOldal(oldal);
  const bool konnyu = k.Nehezseg == 1;
  const Varos* v = varos > 0 ? &k.Varosok[varos] : nullptr;
  const bool erod = v != nullptr && v->VarosTipus == kVarosTipusErod;
  const bool ellensegesErod = erod && v->Tulajdonos == ellenfel;
  const bool sajatErod = erod && v->Tulajdonos == oldal;
  const bool ellensegItt = HadtestAHexben(k, ellenfel, hex);
  auto& p = h.Parancsok;
  p.fill(0);

  p[kPTamadas] = (h.Formacio == 2 || h.Formacio == 4 || h.Formacio == 5 || konnyu) && !h.CsakTuzer && h.Moral >= 31;
  // A fortress nobody holds any more has nobody to fire at: it is stormed instead.
  p[kPAgyuzas] = ellensegesErod && v->Fal > 1 && (h.Formacio == 5 || konnyu) && h.OstromAgyu > 0 && h.Ellatmany > 30 &&
                 h.Mozgaspont > 14 && !ErodOrizetlen(k, oldal, hex);
  p[kPRoham] = h.Mozgaspont > 15 && ellensegesErod && h.Gyalogsag > 1000 &&
               (v->Fal < 2 || (HelyorsegEmberei(k, ellenfel, *v) < 301 && h.Gyalogsag > 999));
  p[kPMindig] = 1;
  p[kPUjHadtest] = h.EzredSzam > 1 && !ellensegItt;
  p[kPAtadas] = HadtestAHexben(k, oldal, hex, hi);
  // Changing formation needs more movement left than a size-based cost. For example Meret 3 with
  // MaxMozgaspont 60 gives 2*20*60/100 = 24, then 24*60/100 = 14, so 15 or more points are needed;
  // for Meret 1 the cost is 0.
  p[kPAlakzat] = !konnyu && (h.Meret - 1) * 20 * h.MaxMozgaspont / 100 * h.MaxMozgaspont / 100 < h.Mozgaspont;
  p[kPTaktika] = !konnyu;
  p[kPTabornok] = 1;
  p[kPSancolas] = (h.Formacio == 3 || konnyu) && h.Gyalogsag > 2999 && h.Ellatmany > 70 && !erod && h.Mozgaspont > 29 &&
                  HexTablaban(hex) && k.HexRef(hex).Sanc < 2 && !MasikAllandoParancs(k, oldal, hi, hex, 11) &&
                  SancokSzama(k) < kMaxSanc;
  // Repair needs the infantry the side menu's hint asks for.
  p[kPJavitas] = sajatErod && v->Fal < v->FalMax && h.Gyalogsag >= 1000 && h.Ellatmany > 30 && !ellensegItt;
}

// Picks the largest of militia, other infantry, cavalry and guns*150, indices 1..4. It starts at 2
// and moves only on a strictly larger value, so ties keep the earlier choice. For example 4 guns
// (600) beat 500 cavalry and give icon 4. Group 3 never gets the militia icon.
int IkonValaszt(const Hadtest& h) {
  const std::array<int, 5> jelolt = {0, h.Nepfelkeles6, h.Gyalogsag - h.Nepfelkeles6, h.Lovassag, h.Agyu * 150};
  int ikon = 2;
  for (int i = 1; i <= 4; ++i) {
    if (jelolt[static_cast<std::size_t>(i)] > jelolt[static_cast<std::size_t>(ikon)]) ikon = i;
  }
  if (h.FoCsoport == 3 && ikon == 1) ikon = 2;
  return ikon;
}

}  // namespace

// On entry AtlagMaxMozgaspont holds the sum over the regiments, and every total is divided by
// EzredSzam. FoCsoport keeps the lower group on a tie.
void HadtestAtlagok(Hadtest& h, int moral, int keszenlet, int ellatmany, const std::array<int, 4>& csoportDb) {
  h.Moral = moral / h.EzredSzam;
  h.Keszenlet = keszenlet / h.EzredSzam;
  h.Ellatmany = ellatmany / h.EzredSzam;
  h.AtlagMaxMozgaspont /= h.EzredSzam;
  if (h.CsakTuzer) h.AtlagMaxMozgaspont /= 2;
  h.FoCsoport = 1;
  for (int c = 2; c <= 3; ++c) {
    if (csoportDb[static_cast<std::size_t>(c)] > csoportDb[static_cast<std::size_t>(h.FoCsoport)]) h.FoCsoport = c;
  }
  // Half of the militia is discounted. For example 10000 infantry with 2000 militia give 9000,
  // which is size 2, since only more than 9000 makes size 3.
  const int v = h.Lovassag + h.Gyalogsag - h.Nepfelkeles6 / 2;
  h.Meret = v > 9000 ? 3 : (v < 3001 ? 1 : 2);
}

int HelyorsegEmberei(const KampanyAllapot& k, int oldal, const Varos& v) {
  // A garrison number outside 1..HadtestSzam counts as no garrison.
  if (v.HelyorsegHadtest < 1 || v.HelyorsegHadtest > k.Oldal[oldal].HadtestSzam) return 0;
  const Hadtest& g = k.HT(oldal, v.HelyorsegHadtest);
  return g.Lovassag + g.Gyalogsag;
}



bool ParancsElerheto(const KampanyAllapot& k, int oldal, const Hadtest& h, int bajt) {
  // A person plays the side here or at the network peer: both computers must decide alike.
  return k.Oldal[oldal].JatekosTipus == kGepiJatekos || h.Parancsok[static_cast<std::size_t>(bajt)] != 0;
}

Mondat HadtestNevMondat(const KampanyAllapot& k, int oldal, const Hadtest& h) {
  if (h.Helyorseg == 1) {
    const int varos = HexVarosa(k, HadtestHexe(h));
    // A garrison is named after the city on its hex; if the hex has no city, after an empty name.
    return Mondat("{varos} helyörsége", {{"varos", Mondat::Szo(varos > 0 ? k.Varosok[varos].VarosNev : "")}});
  }
  const Tabornok* vezer = HadtestVezere(k, oldal, h);
  return Mondat("{tabornok}{meret}",
                {{"tabornok", Mondat::Szo(vezer != nullptr ? vezer->Vezeteknev : "")},
                 {"meret", Tabla<std::string, 1, 3>::Benne(h.Meret) ? Mondat(k.MeretSzo[h.Meret]) : Mondat::Szo("")}});
}

const Tabornok* HadtestVezere(const KampanyAllapot& k, int oldal, const Hadtest& h) {
  // nullptr when Tabornok lies outside 1..kMaxTabornok, including 0.
  return Tabla<Tabornok, 1, kMaxTabornok>::Benne(h.Tabornok) ? &k.TB(oldal, h.Tabornok) : nullptr;
}

// Artillery adds its Letszam to Agyu. Siege and militia regiments are counted again in their own
// totals, on top of their arm's total.
void EzredLetszamHozzaad(Hadtest& h, const Ezred& e) {
  if (e.Fegyvernem == kLovas) h.Lovassag += e.Letszam;
  else if (e.Fegyvernem == kGyalog) h.Gyalogsag += e.Letszam;
  else if (e.Fegyvernem == kTuzer) h.Agyu += e.Letszam;
  if (e.Tipus == kTipusOstrom) h.OstromAgyu += e.Letszam;
  if (e.Tipus == kTipusNepfelkeles) h.Nepfelkeles6 += e.Letszam;
}

namespace {

// Drops list position n of a record: the last entry takes its place.
void ListabolKivesz(Hadtest& h, int n) {
  h.EzredLista[n] = h.EzredLista[h.EzredSzam];
  h.EzredLista[h.EzredSzam] = 0;
  --h.EzredSzam;
}

// Sorts by regiment type, then by regiment number, so the order is the same on every computer.
void ListaRendez(const KampanyAllapot& k, int oldal, Hadtest& h) {
  if (h.EzredSzam < 2) return;
  std::vector<int> lista;
  lista.reserve(static_cast<std::size_t>(h.EzredSzam));
  for (int n = 1; n <= h.EzredSzam; ++n) lista.push_back(h.EzredLista[n]);
  const auto& ezredek = k.Oldal[oldal].Ezredek;
  std::sort(lista.begin(), lista.end(), [&](int a, int b) {
    const int ta = ezredek[a].Tipus, tb = ezredek[b].Tipus;
    return ta != tb ? ta < tb : a < b;
  });
  for (int n = 1; n <= h.EzredSzam; ++n) h.EzredLista[n] = lista[static_cast<std::size_t>(n - 1)];
}

// Sets every regiment to the average supply, weighted by Szazalek and rounded after each step. For
// example 80 at 100% and 40 at 50% give 100 / 150 * 100 = 66.7, so both get 67. A total weight of
// 0 counts as 1, which avoids dividing by zero.
void EllatmanyKozos(KampanyAllapot& k, int oldal, const Hadtest& h) {
  double osszes = 0;
  int suly = 0;
  for (int n = 1; n <= h.EzredSzam; ++n) {
    const Ezred& e = k.EZ(oldal, h.EzredLista[n]);
    osszes = Kerekit(osszes + e.Ellatmany * static_cast<double>(e.Szazalek) / 100.0);
    suly += e.Szazalek;
  }
  if (suly == 0) suly = 1;
  const int kozos = Korlat(Kerekit(osszes / suly * 100.0));
  for (int n = 1; n <= h.EzredSzam; ++n) k.EZ(oldal, h.EzredLista[n]).Ellatmany = kozos;
}

// hi is the corps' slot, or 0 for a combined battle record. Such a record stands in no slot:
// no table, city or screen refers to it, so a regiment without men only leaves its list (its
// own corps removes it from the tables), an empty record is not dissolved, and it names
// no city's garrison and has no estimate, supply need or sprite.
void Frissit(Jatek& j, int oldal, Hadtest& h, int hi) {
  auto& k = j.k;
  auto& o = k.Oldal[oldal];
  // An empty record or a slot number above HadtestSzam is left untouched.
  if (h.EzredSzam == 0 || h.Sorszam > o.HadtestSzam) return;

  ListaRendez(k, oldal, h);

  int moral = 0, keszenlet = 0, ellatmany = 0;
  // Sums start at 0, minima at 255 or 1000, and the flags at 1, so the first regiment sets the
  // minima and any regiment can clear a flag.
  h.Lovassag = h.Gyalogsag = h.Agyu = h.OstromAgyu = h.Nepfelkeles6 = 0;
  h.TuzeroOsszeg = h.Felderithetoseg = h.AtlagMaxMozgaspont = 0;
  h.Osszutoero = 1;
  h.FelderitesiKuszob = 1000;
  h.Mozgaspont = h.MaxMozgaspont = 255;
  h.NincsMozgas0 = h.NincsMozgas1 = h.CsakTuzer = 1;
  std::array<int, 4> csoportDb{};

  // Supply is pooled before the sums, so the average supply is the pooled value.
  EllatmanyKozos(k, oldal, h);

  const int varos = HexVarosa(k, HadtestHexe(h));
  const bool erod = varos > 0 && k.Varosok[varos].VarosTipus == kVarosTipusErod;

  if (k.Nehezseg == 1) {
    h.Formacio = 4;
    h.Taktika = 2;
  }

  int i = 1;
  // i advances only when a regiment is kept, because each removal moves the list's last entry into
  // position i.
  while (i <= h.EzredSzam) {
    const int r = h.EzredLista[i];
    // A load leaves a regiment with no men where the save had it, for play to drop in its turn:
    // dropping it here would move another regiment into its slot.
    if (k.EZ(oldal, r).Letszam == 0 && !k.BetoltesAlatt) {
      // A battle record only drops the regiment from its own list.
      if (hi == 0) {
        ListabolKivesz(h, i);
        if (h.EzredSzam == 0) return;
        continue;
      }
      if (k.EZ(oldal, r).Hadtest != hi) {
        HivatkozasHiba("corps " + std::to_string(hi) + " lists regiment " + std::to_string(r) + " of another corps");
      }
      EzredKivesz(k, oldal, r);  // the list's last entry now stands at position i
      if (h.EzredSzam == 0) {
        // The computer keeps an empty shell until its own code fills or dissolves it.
        if (o.JatekosTipus != kGepiJatekos) HadtestFeloszlat(j, oldal, hi);
        return;
      }
      continue;
    }
    EzredFrissit(j, oldal, r);
    const Ezred& e = k.EZ(oldal, r);
    const EzredAlap& t = k.EzredTipusok[e.Tipus];
    const int csoport = Osztalyterkep(e.Nemzetiseg);
    if (csoport >= 1 && csoport <= 3) ++csoportDb[static_cast<std::size_t>(csoport)];
    if (t.MozgasFajta == 1) h.NincsMozgas1 = 0;
    if (t.MozgasFajta == 0) h.NincsMozgas0 = 0;
    if (e.Fegyvernem != kTuzer) h.CsakTuzer = 0;
    h.Mozgaspont = std::min(h.Mozgaspont, e.Mozgaspont);
    h.MaxMozgaspont = std::min(h.MaxMozgaspont, e.MaxMozgaspont);
    h.FelderitesiKuszob = std::min(h.FelderitesiKuszob, e.FelderitesiKuszob);
    moral += e.Moral;
    keszenlet += e.Keszenlet;
    ellatmany += e.Ellatmany;
    h.TuzeroOsszeg += e.Tuzero;
    h.Felderithetoseg += e.Felderithetoseg;
    h.AtlagMaxMozgaspont += e.MaxMozgaspont;
    EzredLetszamHozzaad(h, e);
    ++i;
  }

  // Detectability is divided by EzredSzam / w + 1. For example 4 regiments give 4/2 + 1 = 3 and 6
  // regiments give 6/5 + 1 = 2.
  const int w = h.EzredSzam > 4 ? 5 : 2;
  h.Felderithetoseg /= h.EzredSzam / w + 1;
  const Tabornok* vezer = HadtestVezere(k, oldal, h);
  // A leader of ability 9 cuts both values to two thirds.
  if (vezer != nullptr && vezer->Kepesseg == 9) {
    h.FelderitesiKuszob = h.FelderitesiKuszob * 2 / 3;
    h.Felderithetoseg = h.Felderithetoseg * 2 / 3;
  }

  // Computed first, because each artillery regiment's strength below is divided by it.
  h.FedezettsegiArany = FedezettsegiAranySzamit(k, h);
  int osszutoero = 0;
  for (int n = 1; n <= h.EzredSzam; ++n) {
    const Ezred& e = k.EZ(oldal, h.EzredLista[n]);
    // Siege guns add nothing to the strike force. Fortress artillery adds a quarter of its value,
    // and only inside a garrison.
    if (e.Tipus == kTipusOstrom) continue;
    if (e.Tipus == kTipusErodTuzer) {
      if (h.Helyorseg == 1) osszutoero += e.HarcertekLetszam / 4;
    } else if (e.Fegyvernem == kTuzer) {
      osszutoero += Kerekit(e.HarcertekLetszam / h.FedezettsegiArany);
    } else {
      osszutoero += e.HarcertekLetszam;
    }
  }
  // Kept at 1 or more, even with no strength.
  h.Osszutoero = std::max(osszutoero, 1);

  if (h.Helyorseg == 1) {
    h.MaxMozgaspont = h.Mozgaspont = 0;
    h.GepiErtek[kGSzerep] = kSzerepKimelt;
    // Only a real slot records itself as the city's garrison.
    if (varos > 0 && hi > 0) k.Varosok[varos].HelyorsegHadtest = hi;
  }

  HadtestAtlagok(h, moral, keszenlet, ellatmany, csoportDb);

  // The value is 11 when no regiment has movement kind 0, 7 when none has kind 1 and there are
  // fewer than 9 guns, and 9 otherwise.
  h.Mozgekonysag = h.NincsMozgas0 ? 11 : ((h.NincsMozgas1 && h.Agyu < 9) ? 7 : 9);

  ParancsokBeallit(k, oldal, hi, h, varos);

  h.OstromKeszenlet = erod && k.Varosok[varos].Tulajdonos == MasOldal(oldal) && h.OstromAgyu > 0;
  const int legkisebb = std::min({h.Moral, h.Keszenlet, h.Ellatmany});
  // Uses the lowest of morale, readiness and supply. For example a lowest value of 45 is below 51
  // but not below 31, so it gives yellow.
  h.SzinAllapot = legkisebb < 31 ? kSzinPiros : (legkisebb < 51 ? kSzinSarga : kSzinZold);
  if (h.Helyorseg == 1) h.SzinJelzo = oldal == 1 ? 0xE1FFDD : 0xFFF9CC;
  else if (h.Mozgaspont != h.MaxMozgaspont) h.SzinJelzo = oldal == 1 ? 0xC1D0CD : 0xEED9AC;
  else h.SzinJelzo = oldal == 1 ? 0xD1F0FD : 0xFEE9BC;

  // Icon, estimate, supply need and screen update apply only to records that stand in a slot.
  if (h.Sorszam > 0) {
    h.Ikon = IkonValaszt(h);
    h.Jeloles = 0;
    // Estimates are skipped while a save is loading.
    if (!k.BetoltesAlatt) BecslesFrissites(j, oldal, hi);
    h.EllatmanyIgeny = HadtestEllatmanyIgeny(k, oldal, hi);
  }

  if (h.Helyorseg == 1) {
    h.Nev = Vag((varos > 0 ? k.Varosok[varos].VarosNev : std::string()) + " garrison", 25);
  } else {
    h.Nev = Vag(Magyarul(HadtestNevMondat(k, oldal, h)), 25);
  }

  // The screen is not told about a corps that is marching.
  if (h.Sorszam > 0 && !h.Menetel) j.kepernyo->HadtestFrissites(oldal, hi);
}

}  // namespace

void HadtestFrissit(Jatek& j, int oldal, int hi) { Frissit(j, oldal, j.k.HT(oldal, hi), hi); }

void HadtestFrissit(Jatek& j, int oldal, Hadtest& sereg) {
  // A battle record must carry Sorszam 0; it is refreshed as slot 0.
  if (sereg.Sorszam != 0) HivatkozasHiba("a battle record names corps " + std::to_string(sereg.Sorszam));
  Frissit(j, oldal, sereg, 0);
}

void EllatmanyElosztas(Jatek& j, int oldal, int hi) { EllatmanyKozos(j.k, oldal, j.k.HT(oldal, hi)); }

// The ratio of gun batteries to 700-man units of cavalry and infantry, never below 1. For example
// 1400 cavalry and 2100 infantry give 2 + 3 units; 24 guns at 8 per battery give 3, so 3/5 = 0.6,
// which becomes 1.0. Guns with no men give 5.0, and a garrison always gives 1.0.
double FedezettsegiAranySzamit(const KampanyAllapot& k, const Hadtest& h) {
  if (h.Helyorseg == 1) return 1.0;
  const int uteg = std::max(k.EzredTipusok[kTipusTabori].TeljesLetszam, 1);
  const int a = Kerekit(h.Lovassag / 700.0);
  const int b = Kerekit(h.Gyalogsag / 700.0);
  const int c = Kerekit(static_cast<double>(h.Agyu) / uteg);
  double arany = 1.0;
  if (c != 0) arany = a + b > 0 ? static_cast<double>(c) / (a + b) : 5.0;
  return arany < 1.0 ? 1.0 : arany;
}

// The need is 30% of Szazalek, a third of that for fortress artillery, capped by the missing
// supply. For example Szazalek 100 and Ellatmany 90 give min(30, 11) = 11.
int EzredEllatmanyIgeny(const KampanyAllapot& k, int oldal, int ezred) {
  const Ezred& e = k.EZ(oldal, ezred);
  double alap = e.Szazalek * 30 / 100.0;
  if (e.Tipus == kTipusErodTuzer) alap /= 3;
  const double hiany = (101 - e.Ellatmany) * static_cast<double>(e.Szazalek) / 100.0;
  return Kerekit(std::min(alap, hiany));
}

int HadtestEllatmanyIgeny(const KampanyAllapot& k, int oldal, int hi) {
  const Hadtest& h = k.HT(oldal, hi);
  int igeny = 0;
  for (int n = 1; n <= h.EzredSzam; ++n) igeny += EzredEllatmanyIgeny(k, oldal, h.EzredLista[n]);
  return igeny;
}

void EzredListaRendez(KampanyAllapot& k, int oldal, int hi) { ListaRendez(k, oldal, k.HT(oldal, hi)); }

}  // namespace kel
