/*
 * Starts a campaign on the base state. Cities are loaded for the map set and type, then the
 * campaign file of that set and type is read as a saved game while the current random-table
 * position and step are kept. The chooser's settings and each type's opening date and zeal follow.
 * Start counters are cleared, city points are summed and the viewing side is picked. Turn
 * bookkeeping, the computer sides, the campaign constants and the Transylvanian rules come last.
 */
#include "game/campaign/campaign_start.h"

#include "game/army/corps.h"
#include "game/map/layers.h"
#include "game/campaign/campaign_base.h"
#include "game/state/save_game.h"
#include "game/turn/events.h"
#include "game/turn/turn_cycle.h"
#include "game/campaign/load_game.h"
#include "game/opponent/opponent.h"

namespace kel {
// Map set 1, type 5 gives "data\kampany15.dat".
std::string KampanyFajlNev(int n, int tipus) { return "data\\kampany" + std::to_string(n) + std::to_string(tipus) + ".dat"; }

void UjHonap(KampanyAllapot& k, int honap) {
  k.Most.Honap = honap;
  k.Most.Het = 1;
  k.Homerseklet = 2;
  k.Idojaras = 1;
  k.Folyok = 1;
  k.Duna = 1;
  k.Talaj = 1;
  // Runs last so the movement costs follow the fair weather just set; the year is left to the
  // caller.
  UpdateMovementCosts(k);
}

void StartCampaign(Jatek& j, int n, const KampanyBeallitas& b) {
  KampanyAllapot& k = j.k;
  const bool halozat = b.Jatekos1 == 3 || b.Jatekos2 == 3;
  for (int e = 1; e <= k.ErositesSzam; ++e) k.Erositesek[e].Megerkezett = 0;
  k.Nehezseg = b.Nehezseg;
  k.HadjaratTipus = b.Tipus;
  LoadCities(j, n, b.Tipus);
  const std::string fajl = KampanyFajlNev(n, b.Tipus);
  // Without the file, only the cleared arrivals, the cities, the difficulty and the type have been
  // applied.
  if (!j.fajlok.Letezik(fajl)) return;
  // LoadGame overwrites the whole state, these two included.
  const int mutato = k.VeletlenMutato, lepes = k.VeletlenLepes;
  LoadGame(j, fajl);
  k.VeletlenMutato = mutato;
  k.VeletlenLepes = lepes;

  k.EmailJatek = b.Email;
  if (halozat) k.VeletlenMutato = k.VeletlenLepes = 1;
  // This tests the file's date: the switch below sets the type's own date later.
  if (k.Most.Ev == 1848 && k.Most.Honap < 10 && k.Oldal[1].TabornokSzam >= 3) k.TB(1, 3).Elerheto = 0;
  // Set again because LoadGame replaced it with the file's value.
  k.HadjaratTipus = b.Tipus;
  k.PalyaSzam = n;
  k.Oldal[1].JatekosTipus = b.Jatekos1;
  k.Oldal[2].JatekosTipus = b.Jatekos2;
  // An e-mail game makes both sides human whatever was chosen.
  if (k.EmailJatek) {
    for (int s = 1; s <= 2; ++s) {
      k.Oldal[s].JatekosTipus = kEmberJatekos;
      k.Oldal[s].JelszoBeallitva = 0;
    }
  }
  // A network game lowers difficulty 3 to 2; every other choice stands.
  k.Nehezseg = halozat && b.Nehezseg == 3 ? 2 : b.Nehezseg;
  k.LengyelBeavatkozas = b.Lengyel;
  k.OroszBeavatkozas = b.Orosz;
  k.Felderites = b.Felderites;

  // Types 1, 5 and 4 change only the month, keeping the file's week and weather. Types 1 and 5
  // keep Hungary's zeal as loaded. Any other type keeps the file's date.
  switch (b.Tipus) {
    case 0:
    case 6:
      k.Most.Ev = 1848;
      UjHonap(k, 12);
      k.Oldal[1].Lelkesedes = k.Oldal[2].Lelkesedes = 65;
      break;
    case 1:
    case 5:
      k.Most.Ev = 1848;
      k.Most.Honap = 9;
      UpdateMovementCosts(k);
      k.Oldal[2].Lelkesedes = 60;
      break;
    case 2:
      k.Most.Ev = 1848;
      UjHonap(k, 12);
      k.Oldal[1].Lelkesedes = 70;
      k.Oldal[2].Lelkesedes = 60;
      break;
    case 3:
      k.Most.Ev = 1849;
      UjHonap(k, 3);
      k.Oldal[1].Lelkesedes = k.Oldal[2].Lelkesedes = 65;
      break;
    case 4:
      k.Most.Ev = 1849;
      k.Most.Honap = 6;
      UpdateMovementCosts(k);
      // Full Russian intervention gives 55.
      k.Oldal[2].Lelkesedes = k.OroszBeavatkozas == 2 ? 55 : 60;
      break;
    default:
      break;
  }
  if (k.Felderites == 1) {
    for (int s = 1; s <= 2; ++s) {
      for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) k.HT(s, h).Felderitettseg = 0;
    }
  }
  NepfelkelesSzamol(k);
  k.DontetlenUtkozet = k.DontetlenCsata = 0;
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    o.NyertUtkozet = o.NyertCsata = o.CsataGyozelmiPont = o.VarosPont = 0;
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    // Owner 3, neither side, adds nothing.
    if (c.Tulajdonos == 1 || c.Tulajdonos == 2) k.Oldal[c.Tulajdonos].VarosPont += c.Ertek;
  }
  // Hungary when it is human, otherwise Austria, even when both are computer.
  k.NezoOldal = k.Oldal[1].JatekosTipus == kEmberJatekos ? 1 : 2;
  k.NezoEllenfel = MasOldal(k.NezoOldal);
  k.SorosOldal = 1;
  k.MasikOldal = 2;
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      if (k.Nehezseg == 1) HadtestFrissit(j, s, h);
      // The computer opponent's battle memory starts afresh.
      auto& g = k.HT(s, h).GepiErtek;
      g[kGHarcolt] = g[kGEredmeny] = g[kGEllenEro] = 0;
    }
  }
  KorKonyveles(j, false);
  KorElokeszites(j);
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) {
      HexMezo& m = k.Terkep[x][y];
      // Entrenchments stay only where a corps stands.
      if (m.HadtestekSzama == 0) m.Sanc = 0;
    }
  }
  for (int t = 1; t <= k.EzredTipusSzam; ++t) k.EzredTipusok[t].ToborzasIdo = k.ToborzasIdoEredeti[t];
  // The previous weather starts equal to this week's.
  k.ElozoHomerseklet = k.Homerseklet;
  k.ElozoIdojaras = k.Idojaras;
  k.ElozoTalaj = k.Talaj;
  for (int s = 1; s <= 2; ++s) {
    if (k.Oldal[s].JatekosTipus == kGepiJatekos) GepiInicializalas(j, s);
  }
  KampanyAllandok(k);
  if (b.Tipus == kErdelyiHadjarat) ErdelyiSzabalyok(j);
  // Passwords are cleared again after the setup above, and an order file is made only when an
  // e-mail session exists.
  if (k.EmailJatek) {
    k.Oldal[1].JelszoBeallitva = k.Oldal[2].JelszoBeallitva = 0;
    k.ElsoKor = 1;
    if (j.email) j.email->UjRendelesFajl(j);
  } else {
    k.ElsoKor = 0;
  }
}

}  // namespace kel
