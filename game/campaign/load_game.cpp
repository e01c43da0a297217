#include "game/campaign/load_game.h"

#include <algorithm>
#include <array>
#include <memory>

#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/army/regiment.h"
#include "game/army/reinforcement_arrival.h"
#include "game/army/reinforcements.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/map/layers.h"
#include "game/opponent/opponent.h"
#include "game/state/save_game.h"
#include "game/turn/turn_cycle.h"

namespace kel {
namespace {

constexpr int kHelyorsegSorrend = 99;  // stacking order of a fortress garrison

// What the save does not hold is rebuilt from what it does.
void Ujraepit(Jatek& j, const Beolvasott& b, const std::string& fajl) {
  KampanyAllapot& k = j.k;
  const MentettRekordok olvasott = MentettRekordokat(k);
  // The generals' availability as saved: making a generated general again and placing the
  // reinforcements' generals both set it, and it must stand as it was.
  std::array<std::array<int, kMaxTabornok + 1>, 3> elerheto{};
  for (int s = 1; s <= 2; ++s) {
    for (int t = 1; t <= b.TabornokSzam[s]; ++t) elerheto[s][t] = k.TB(s, t).Elerheto;
  }
  // Generals: the named ones come from the data file, the generated ones are made again.
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    for (int t = 1; t <= kMaxTabornok; ++t) o.Tabornokok[t].Hadtest = 0;
    o.TabornokSzam = o.KezdoTabornokSzam;
    for (int t = o.KezdoTabornokSzam + 1; t <= b.TabornokSzam[s]; ++t) {
      Tabornok& g = o.Tabornokok[t];
      const int osztaly = g.Nemzetiseg;
      g = Tabornok{};
      if (UjTabornok(j, s, osztaly, false) != t) Serult(fajl, "side " + std::to_string(s) + " general " + std::to_string(t) + " could not be made");
    }
    for (int t = b.TabornokSzam[s] + 1; t <= kMaxTabornok; ++t) {
      if (t > o.KezdoTabornokSzam) o.Tabornokok[t] = Tabornok{};
    }
    for (int h = 1; h <= o.HadtestSzam; ++h) o.Tabornokok[o.Hadtestek[h].Tabornok].Hadtest = h;
  }
  // Regiments: the saved serials stand (a new regiment of a type follows its highest), then
  // names and derived values. A save without serials numbers them by type in table order.
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    o.TipusSorszam.fill(0);
    for (int e = 1; e <= o.EzredSzamlalo; ++e) {
      Ezred& ez = o.Ezredek[e];
      int& utolso = o.TipusSorszam[ez.Tipus];
      if (ez.Sorszam < 1) ez.Sorszam = utolso + 1;
      utolso = std::max(utolso, ez.Sorszam);
      ez.Nev = EzredNev(k, s, e);
      EzredFrissit(j, s, e);
    }
  }
  // Corps, from the last: a corps that falls apart takes the last slot's place.
  for (int s = 1; s <= 2; ++s) {
    for (int h = k.Oldal[s].HadtestSzam; h >= 1; --h) {
      if (h > k.Oldal[s].HadtestSzam) continue;
      Hadtest& c = k.HT(s, h);
      const int hiba = c.BecsultHiba;
      HadtestFrissit(j, s, h);
      if (h <= k.Oldal[s].HadtestSzam) k.HT(s, h).BecsultHiba = hiba;
    }
  }
  MentettErtekekVissza(k, olvasott);
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) k.Terkep[x][y].HadtestekSzama = 0;
  }
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      Hadtest& c = k.HT(s, h);
      const int n = ++k.Terkep[c.X][c.Y].HadtestekSzama;
      c.Sorrend = c.Helyorseg ? kHelyorsegSorrend : n;
    }
  }
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) j.kepernyo->HadtestFrissites(s, h);
  }
  for (int x = 0; x <= kUtolsoOszlop; ++x) {
    for (int y = 0; y <= kUtolsoSor; ++y) {
      if (k.Terkep[x][y].Sanc > 0) j.kepernyo->SancFrissites(Hex{x, y});
    }
  }

  UpdateMovementCosts(k);
  k.Oldal[1].VarosPont = k.Oldal[2].VarosPont = 0;
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    if (c.Tulajdonos == 1 || c.Tulajdonos == 2) k.Oldal[c.Tulajdonos].VarosPont += c.Ertek;
    j.kepernyo->VarosFrissites(v);
  }

  ErositesFajlBetolt(j, k.PalyaSzam);
  for (int e = 1; e <= kMaxErosites; ++e) k.Erositesek[e].Megerkezett = b.Megerkezett[e];
  ErositesDatumEltolas(j);
  for (int s = 1; s <= 2; ++s) {
    for (int t = 1; t <= k.Oldal[s].TabornokSzam; ++t) k.TB(s, t).Elerheto = elerheto[s][t];
  }
  KampanyAllandok(k);
  for (int s = 1; s <= 2; ++s) {
    if (k.Oldal[s].JatekosTipus == kGepiJatekos) GepiInicializalas(j, s);
  }
  if (k.HadjaratTipus == kErdelyiHadjarat) ErdelyiSzabalyok(j);
  KorKonyveles(j, true);
  // The orders go to the e-mail session, which checks them; nothing is written before the
  // whole load has passed.
  if (k.EmailJatek && j.email) j.email->Megnyit(j, b.Maradek);
}

void Betolt(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev, bool osszeggel) {
  // A damaged file leaves the state as it was.
  auto elotte = std::make_unique<KampanyAllapot>(j.k);
  try {
    j.k.BetoltesAlatt = true;
    Beolvasott b = MentesOlvas(j, std::move(adat), fajlnev, osszeggel,
                               [](Jatek& jj) { LoadCities(jj, jj.k.PalyaSzam, jj.k.HadjaratTipus); });
    Ujraepit(j, b, fajlnev);
    j.k.BetoltesAlatt = false;
  } catch (...) {
    j.k = std::move(*elotte);
    throw;
  }
}

}  // namespace

void LoadGame(Jatek& j, const std::string& nev) { LoadGameAdat(j, j.fajlok.Beolvas(nev), nev); }

void LoadGameAdat(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev) {
  Betolt(j, std::move(adat), fajlnev, true);
}

void LoadGameAdatOsszegNelkul(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev) {
  Betolt(j, std::move(adat), fajlnev, false);
}

}  // namespace kel
