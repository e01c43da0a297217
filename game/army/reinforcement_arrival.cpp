/*
 * Loads reinforcements and brings them in when due. ErositesDatumEltolas may move arrival dates
 * and sets whether each named general is available yet. ErositesErkezes picks each due, unarrived
 * entry that intervention settings allow, and Erkezik builds its regiments, assigns a general and
 * creates the corps. Erkezik then takes a city in the arrival hex and posts an event. Megerkezett
 * keeps an entry from arriving twice.
 */
#include "game/army/reinforcement_arrival.h"

#include <algorithm>
#include <vector>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/army/general_choice.h"
#include "game/army/movement.h"
#include "game/army/regiment.h"
#include "game/army/reinforcements.h"
#include "game/core/numbers.h"
#include "game/state/random.h"
#include "game/state/messages.h"

namespace kel {
namespace {

constexpr int kOrosz = 3;
constexpr int kLengyel = 9;
constexpr int kVeteranEltolas = 20;

Datum ErkezesDatum(const Erosites& e) { return {e.Ev, e.Honap, e.Het}; }

bool BeavatkozasEngedi(int beavatkozas, const Erosites& e) {
  // Setting 2 allows all of that nation's entries, 1 only those marked Korlatozott, and any other
  // value none.
  return beavatkozas == 2 || (beavatkozas == 1 && e.Korlatozott == 1);
}

// A general index outside the side's table counts as none.
int ValosTabornok(const KampanyAllapot& k, int s, int t) { return t >= 1 && t <= k.Oldal[s].TabornokSzam ? t : 0; }

// The arriving corps' general: the one the template names (his old corps gets a
// replacement), else a defensive general of the class.
int ErkezoTabornok(Jatek& j, int s, int nevezett, int osztaly) {
  KampanyAllapot& k = j.k;
  if (nevezett == 0) return TabornokVedo(j, s, osztaly);
  Tabornok& t = k.TB(s, nevezett);
  const int regi = t.Hadtest;
  if (regi >= 1 && regi <= k.Oldal[s].HadtestSzam) {
    // He still commands there, so the choice cannot fall on him.
    const int csere = TabornokGyenge(j, s, osztaly);
    if (csere == 0) return TabornokVedo(j, s, osztaly);  // nobody to leave behind: he stays
    k.HT(s, regi).Tabornok = csere;
    k.TB(s, csere).Hadtest = regi;
  }
  t.Hadtest = 0;
  t.Elerheto = 1;
  return nevezett;
}

void Erkezik(Jatek& j, int i) {
  KampanyAllapot& k = j.k;
  Erosites& e = k.Erositesek[i];
  const int s = e.Oldal;
  OldalAllapot& o = k.Oldal[s];
  const int osztaly = e.Sablon.FoCsoport;
  const int db = e.Sablon.EzredSzam;
  // A full table has no room: the reinforcement waits for a later week.
  if (o.HadtestSzam >= kMaxHadtest || o.EzredSzamlalo + db > kMaxEzred) return;

  if (s != k.SorosOldal) j.gepi->ErositesKonyveles(j, s, i);
  e.Megerkezett = 1;
  Hadtest h = e.Sablon;
  const int nevezett = ValosTabornok(k, s, h.Tabornok);
  if (nevezett) k.TB(s, nevezett).Elerheto = 1;
  const int nehez = k.Nehezseg - 1;
  // Zeal rises by Nehezseg minus one for the computer, or three times that for ten regiments or
  // more; a human side gains 1 or 3. For example, difficulty 3 with 12 regiments gives the
  // computer 6, capped at 100.
  const int lelkesedes = o.JatekosTipus == kGepiJatekos ? (db < 10 ? nehez : 3 * nehez) : (db < 10 ? 1 : 3);
  o.Lelkesedes = std::min(100, o.Lelkesedes + lelkesedes);

  h.Taktika = 2;
  const int b = o.HadtestSzam + 1;
  std::vector<int> ujak;
  for (int r = 1; r <= db; ++r) {
    int tipus = h.EzredLista[r];
    // Types above the type count are veterans stored 20 higher. With 30 types, entry 35 becomes
    // type 15 with 15 extra experience.
    const bool veteran = tipus > k.EzredTipusSzam;
    if (veteran) tipus -= kVeteranEltolas;
    const EzredAlap& a = k.EzredTipusok[tipus];
    Ezred ez;
    ez.Tipus = tipus;
    ez.Tapasztalat = Korlat(Veletlen(k, 20) + a.Tapasztalat - 10 + (veteran ? 15 : 0));
    ez.Hadtest = b;
    ez.Fegyvernem = a.Fegyvernem;
    ez.Moral = Korlat(Veletlen(k, 20) + 60);
    ez.Keszenlet = 95;
    ez.Ellatmany = osztaly == kOrosz ? 100 : 95;
    ez.Szazalek = e.Szazalek[r];
    ez.Nemzetiseg = osztaly;
    ujak.push_back(UjEzred(j, s, 0, ez));
  }

  h.Tabornok = ErkezoTabornok(j, s, nevezett, osztaly);
  // An enemy corps in the arrival hex pushes the corps one column down in X, when X is above 0.
  if (h.X > 0 && HadtestAHexben(k, MasOldal(s), {h.X, h.Y})) h.X -= 1;
  h.EzredSzam = 0;
  // The template's computer value is replaced by a fresh corps' default.
  h.GepiErtek = Hadtest{}.GepiErtek;
  if (!HadtestLetrehoz(j, s, b, h)) {
    // No general at all: the regiments cannot stand without a corps.
    for (auto it = ujak.rbegin(); it != ujak.rend(); ++it) {
      k.EZ(s, *it).Hadtest = 0;
      EzredKivesz(k, s, *it);
    }
    return;
  }
  Hadtest& uj = k.HT(s, b);
  uj.Irany = 3;
  HadtestFrissit(j, s, b);
  uj.Sorrend = 1;
  j.gepi->UjHadtest(j, s, b);
  j.kepernyo->HadtestFrissites(s, b);

  const Hex hely{uj.X, uj.Y};
  const int varos = HexVarosa(k, hely);
  if (varos > 0) VarosElfoglalas(j, s, osztaly, uj.Tabornok, hely);

  const Hadtest& kesz = k.HT(s, b);
  const std::string helyNev =
      varos > 0 ? k.Varosok[varos].VarosNev : std::to_string(hely.x) + "," + std::to_string(hely.y);
  int csoport = Osztalyterkep(osztaly);
  // Messages for group 3 go to side 2.
  if (csoport == 3) csoport = 2;
  EsemenyAdd(j, csoport, 1,
             Mondat("{hely}: {osztaly} erösítés. Lovas: {lovas} gyalogos: {gyalogos} ágyú: {agyu}",
                    {{"hely", Mondat::Szo(helyNev)},
                     {"osztaly", Mondat(k.NemzetisegNev[std::clamp(osztaly, 1, 11)])},
                     {"lovas", Mondat::Szam(kesz.Lovassag)},
                     {"gyalogos", Mondat::Szam(kesz.Gyalogsag)},
                     {"agyu", Mondat::Szam(kesz.Agyu)}}));
}

}  // namespace

void ErositesBetolt(Jatek& j) {
  ErositesFajlBetolt(j, j.k.PalyaSzam);
  ErositesDatumEltolas(j);
}

void ErositesDatumEltolas(Jatek& j) {
  KampanyAllapot& k = j.k;
  for (int i = 1; i <= k.ErositesSzam; ++i) {
    Erosites& e = k.Erositesek[i];
    // Reinforcement mode 0 moves every arrival by up to four weeks either way.
    if (k.ErositesMod == 0) {
      Datum d = HetLeptet(ErkezesDatum(e), Veletlen(k, 9) - 5);
      // A shift never moves an arrival before the current date.
      if (d < k.Most) d = k.Most;
      e.Ev = d.Ev;
      e.Honap = d.Honap;
      e.Het = d.Het;
    }
    const int t = ValosTabornok(k, e.Oldal, e.Sablon.Tabornok);
    // The named general of an unarrived entry stays unavailable while its date is today or later.
    if (e.Megerkezett == 0 && t > 0) k.TB(e.Oldal, t).Elerheto = ErkezesDatum(e) >= k.Most ? 0 : 1;
  }
}

void ErositesErkezes(Jatek& j) {
  KampanyAllapot& k = j.k;
  if (k.HadjaratTipus == kOktatoHadjarat) return;
  for (int i = 1; i <= k.ErositesSzam; ++i) {
    const Erosites& e = k.Erositesek[i];
    const Datum d = ErkezesDatum(e);
    // Entries are skipped when still in the future, dated before the campaign start, or already
    // arrived.
    if (k.Most < d || d < k.KezdoDatum || e.Megerkezett != 0) continue;
    if (e.Sablon.FoCsoport == kOrosz && !BeavatkozasEngedi(k.OroszBeavatkozas, e)) continue;
    if (e.Sablon.FoCsoport == kLengyel && !BeavatkozasEngedi(k.LengyelBeavatkozas, e)) continue;
    Erkezik(j, i);
  }
}

}  // namespace kel
