#include "game/app/check_data.h"

#include <algorithm>
#include <functional>

#include "game/army/army_files.h"
#include "game/army/reinforcements.h"
#include "game/battle/formations.h"
#include "game/map/layers.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/state/core_data.h"
#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/turn/commands.h"
#include "game/turn/weather.h"

namespace kel {

namespace {

constexpr int kPalya = 1;

struct Vizsgalat {
  std::vector<AdatHiba>& hibak;
  std::ostream& naplo;

  void Hiba(const std::string& fajl, const std::string& uzenet) {
    hibak.push_back({fajl, uzenet});
    naplo << "HIBA " << fajl << ": " << uzenet << "\n";
  }
  // Runs one loader; missing files are a problem only when the game cannot start without them.
  void Fajl(const FajlFeloldo& fajlok, const std::vector<std::string>& nevek, bool kotelezo,
            const std::function<void(Jatek&)>& betolt) {
    for (const auto& nev : nevek) {
      if (!fajlok.Letezik(nev)) {
        if (kotelezo) Hiba(nev, "missing");
        return;
      }
    }
    auto j = Jatek::Uj(fajlok);
    const std::size_t elotte = hibak.size();
    try {
      betolt(*j);
      if (hibak.size() == elotte) {
        naplo << "ok  ";
        for (const auto& nev : nevek) naplo << " " << nev;
        naplo << "\n";
      }
    } catch (const FajlHiba& h) {
      // A campaign that fails on a base file is reported as the campaign's problem.
      const bool sajat = std::find(nevek.begin(), nevek.end(), h.fajl()) != nevek.end();
      Hiba(sajat ? h.fajl() : nevek.front(), h.what());
    } catch (const std::exception& h) {
      Hiba(nevek.front(), h.what());
    }
  }
};

// What the formats cannot say: places on the map the rules can use.
void Terkephelyek(const KampanyAllapot& k, const std::string& fajl, Vizsgalat& v) {
  auto jarhato = [&](int x, int y) { return k.InsideMap(Hex{x, y}) && k.Terkep[x][y].Terep <= 3; };
  for (int c = 1; c <= kVarosSzam; ++c) {
    const Varos& varos = k.Varosok[c];
    if (!jarhato(varos.X, varos.Y)) v.Hiba(fajl, "city " + std::to_string(c) + " is not on a land hex");
  }
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      const Hadtest& c = k.HT(s, h);
      if (!jarhato(c.X, c.Y)) v.Hiba(fajl, "side " + std::to_string(s) + " corps " + std::to_string(h) + " is not on a passable hex");
      const int t = c.Tabornok;
      if (t >= 1 && t <= k.Oldal[s].TabornokSzam && k.TB(s, t).Vezeteknev.empty()) {
        v.Hiba(fajl, "side " + std::to_string(s) + " corps " + std::to_string(h) + ": general " + std::to_string(t) + " has no name");
      }
    }
  }
}

}  // namespace

std::vector<AdatHiba> AdatEllenorzes(const FajlFeloldo& fajlok, std::ostream& naplo) {
  std::vector<AdatHiba> hibak;
  Vizsgalat v{hibak, naplo};
  const KampanyAllapot alap;
  v.Fajl(fajlok, {"Data\\core.dat"}, true, [](Jatek& j) { CoreBetolt(j); });
  v.Fajl(fajlok, {kAiBonuszNev}, true, [](Jatek& j) { AiBonuszBetolt(j); });
  v.Fajl(fajlok, {TerepFajlNev(kPalya)}, true, [](Jatek& j) { LoadTerrain(j, kPalya); });
  v.Fajl(fajlok, {UtFajlNev(kPalya)}, true, [](Jatek& j) { LoadRoads(j, kPalya); });
  v.Fajl(fajlok, {FolyoFajlNev(kPalya)}, true, [](Jatek& j) { LoadRivers(j, kPalya); });
  for (int t = 0; t < kHadjaratSzam; ++t) {
    v.Fajl(fajlok, {VarosFajlNev(kPalya, t), VarnevFajlNev(kPalya)}, t == 0, [t](Jatek& j) { LoadCities(j, kPalya, t); });
  }
  v.Fajl(fajlok, {"Data\\EzredAlap1.dat"}, true, [](Jatek& j) { EzredAlapBetolt(j, kPalya); });
  v.Fajl(fajlok, {AlapszovegNev(alap), PalyaszovegNev(alap)}, true, [](Jatek& j) { SzovegekBetolt(j); });
  v.Fajl(fajlok, {FormacioFajlNev(kPalya)}, true, [](Jatek& j) { FormacioBetolt(j, kPalya); });
  v.Fajl(fajlok, {"Data\\Hadvez1.dat", "Data\\Tab_nevek1.dat"}, true, [](Jatek& j) {
    j.k.Oldal[1].TabornokSzam = j.k.Oldal[1].KezdoTabornokSzam = 42;
    j.k.Oldal[2].TabornokSzam = j.k.Oldal[2].KezdoTabornokSzam = 60;
    TabornokBetolt(j, kPalya);
  });
  std::vector<std::string> nevKeszlet;
  for (int g = 1; g <= 3; ++g) {
    nevKeszlet.push_back("Data\\knev" + std::to_string(g) + ".dat");
    nevKeszlet.push_back("Data\\vnev" + std::to_string(g) + ".dat");
  }
  v.Fajl(fajlok, nevKeszlet, true, [](Jatek& j) { NevKeszletBetolt(j); });
  v.Fajl(fajlok, {IdojarasFajlNev(kPalya)}, true, [](Jatek& j) { IdojarasBetolt(j, kPalya); });
  v.Fajl(fajlok, {"Data\\tutorial2.txt"}, true, [](Jatek& j) { TutorialBetolt(j); });
  v.Fajl(fajlok, {"data\\hetikron.txt"}, false, [](Jatek& j) { KronikaBetolt(j); });
  v.Fajl(fajlok, {ErositesFajlNev(kPalya)}, false, [](Jatek& j) { ErositesFajlBetolt(j, kPalya); });

  // Each campaign file on a fresh base, then the rules' own consistency.
  for (int t = 0; t < kHadjaratSzam; ++t) {
    const std::string nev = "data\\kampany" + std::to_string(kPalya) + std::to_string(t) + ".dat";
    v.Fajl(fajlok, {nev}, false, [&](Jatek& j) {
      j.k.HadjaratTipus = t;
      NewCampaignBase(j, kPalya);
      LoadGame(j, nev);
      for (const std::string& sor : Konzisztencia(j.k)) v.Hiba(nev, sor);
      Terkephelyek(j.k, nev, v);
    });
    // Started as a player would and played for a week, the campaign stays consistent.
    v.Fajl(fajlok, {nev}, false, [&](Jatek& j) {
      NewCampaignBase(j, kPalya);
      KampanyBeallitas b;
      b.Tipus = t;
      b.Jatekos1 = b.Jatekos2 = 1;
      StartCampaign(j, kPalya, b);
      for (int kor = 0; kor < 2 && j.k.Kor.Eredmeny == 0; ++kor) {
        UtasitasVegrehajt(j, {kKorVege, 0, 0, j.k.SorosOldal, 0, 0});
        for (const std::string& sor : Konzisztencia(j.k)) v.Hiba(nev, "after a week's turn end: " + sor);
      }
    });
  }
  return hibak;
}

}  // namespace kel
