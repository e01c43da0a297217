#include "game/campaign/campaign_base.h"

#include <array>
#include <initializer_list>

#include "game/army/army_files.h"
#include "game/battle/formations.h"
#include "game/map/layers.h"
#include "game/map/mask.h"
#include "game/opponent/opponent.h"
#include "game/state/core_data.h"
#include "game/state/random.h"
#include "game/turn/weather.h"

namespace kel {

namespace {

constexpr int kKezdoTabornok1 = 42;
constexpr int kKezdoTabornok2 = 60;

// The Transylvanian campaign starts without these generals.
constexpr std::initializer_list<int> kErdelyHianyzo1 = {1, 4, 5, 6, 12, 13, 16, 17, 18, 19, 20, 25, 27, 30, 33, 34, 35, 39, 42};
constexpr std::initializer_list<int> kErdelyHianyzo2 = {1,  2,  4,  5,  6,  7,  8,  10, 11, 12, 15, 16, 18, 20, 22, 23, 26, 30, 31,
                                                        35, 37, 38, 39, 40, 42, 43, 45, 46, 47, 49, 50, 51, 54, 55, 57, 58};
// A hex in the middle of Transylvania for the opening view.
constexpr Hex kErdelyKozep{44, 19};

}  // namespace

void ResetKampany(KampanyAllapot& k) {
  k.KijeloltOldal = 0;
  k.KijeloltHadtest = 0;
  k.KijeloltHex = Hex{-1, -1};
  k.SorosOldal = 0;
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    o.Hadtestek.fill(Hadtest{});
    o.Ezredek.fill(Ezred{});
    for (Tabornok& t : o.Tabornokok) {
      t.Elerheto = 0;
      t.Hadtest = 0;
      t.Kepesseg = 0;
    }
    o.TipusSorszam.fill(0);
    o.HirSzamlalo = 0;
    o.HadtestSzam = 0;
    o.EzredSzamlalo = 0;
    o.TabornokSzam = 0;
    o.Hirek.clear();
    o.HirOlvasatlan = 0;
    o.NyertUtkozet = 0;
    o.NyertCsata = 0;
    o.CsataGyozelmiPont = 0;
    o.Vesztesegek.fill(0);
    o.VarosPont = 0;
    o.OsszPont = 0;
  }
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) {
      HexMezo& m = k.Terkep[x][y];
      m.Sanc = 0;
      m.HexVaros = 0;
      m.HadtestekSzama = 0;
      m.HexEllatmany = 0;
      m.FolyoEl.fill(0);
      m.UtEl.fill(0);
    }
  }
  for (Varos& v : k.Varosok) {
    v.Tulajdonos = 0;
    v.HelyorsegHadtest = 0;
    v.ToborzasTipus = 0;
    v.ToborzasIdo = 0;
    v.GepiVeszely = 0;
    v.GepiVeszelyHadtest = 0;
    v.GepiVeszelyIrany = 0;
  }
  k.Hirszalag.fill(Hir{});
  k.DontetlenUtkozet = 0;
  k.DontetlenCsata = 0;
  k.ElsoKor = 0;
  k.BetoltesAlatt = false;
}

void NewCampaignBase(Jatek& j, int n) {
  // Every campaign built or loaded plays with the computer opponent behind the lower layers.
  j.gepi = &SzamitogepEllenfel();
  KampanyAllapot& k = j.k;
  ResetKampany(k);
  CoreBetolt(j);
  VeletlenVetes(k);
  AiBonuszBetolt(j);

  k.SorosOldal = 1;
  k.MasikOldal = 2;
  k.NezoOldal = 1;
  k.NezoEllenfel = 2;
  k.ErositesMod = 1;
  for (int s = 1; s <= 2; ++s) {
    k.Oldal[s].NepfelkelesEsely = 8;
    k.Oldal[s].NepfelkelesHatar = 40000;
  }
  k.NemzetisegSzam = 11;
  k.EzredTipusSzam = 15;
  k.UtolsoOszlop = kUtolsoOszlop;
  k.UtolsoSor = kUtolsoSor;
  AlapKoltsegek(k);

  LoadTerrain(j, n);
  LoadRoads(j, n);
  LoadRivers(j, n);
  LoadCities(j, n, k.HadjaratTipus);
  // The grid is computed; the shipped mask picture must paint the same partition.
  MaszkBetolt(j);
  EzredAlapBetolt(j, n);
  SzovegekBetolt(j);
  FormacioBetolt(j, n);
  for (int v = 1; v <= kVarosSzam; ++v) j.kepernyo->VarosFrissites(v);

  k.Oldal[1].TabornokSzam = k.Oldal[1].KezdoTabornokSzam = kKezdoTabornok1;
  k.Oldal[2].TabornokSzam = k.Oldal[2].KezdoTabornokSzam = kKezdoTabornok2;
  TabornokBetolt(j, n);
  NevKeszletBetolt(j);
  IdojarasBetolt(j, n);

  // Event timers of the turn events start at the values above; the zeal floor is fixed.
  k.Oldal[1].LelkesedesAlso = 40;
  k.Oldal[2].LelkesedesAlso = 40;
  TutorialBetolt(j);
}

void KampanyAllandok(KampanyAllapot& k) {
  struct Allando {
    Datum kezdo, veg;
    int csata, utkozet;
  };
  static constexpr std::array<Allando, 7> kTabla = {{
      {{1848, 12, 1}, {1849, 3, 1}, 500, 200},   // tutorial
      {{1848, 9, 1}, {1848, 12, 1}, 500, 200},   // autumn 1848
      {{1848, 12, 1}, {1849, 3, 1}, 500, 200},   // winter
      {{1849, 3, 1}, {1849, 6, 1}, 500, 200},    // spring 1849
      {{1849, 6, 1}, {1849, 10, 1}, 500, 200},   // summer 1849
      {{1848, 9, 1}, {1850, 1, 1}, 250, 100},    // the full war
      {{1848, 12, 1}, {1849, 6, 1}, 500, 200},   // Transylvania
  }};
  if (k.HadjaratTipus < 0 || k.HadjaratTipus >= static_cast<int>(kTabla.size())) return;
  const Allando& a = kTabla[static_cast<std::size_t>(k.HadjaratTipus)];
  k.KezdoDatum = a.kezdo;
  k.VegDatum = a.veg;
  k.CsataPont = a.csata;
  k.UtkozetPont = a.utkozet;
}

void ErdelyiSzabalyok(Jatek& j) {
  KampanyAllapot& k = j.k;
  auto hianyzik = [&](int s, std::initializer_list<int> lista) {
    for (int t : lista) {
      if (t <= k.Oldal[s].TabornokSzam) k.TB(s, t).Elerheto = 0;
    }
  };
  hianyzik(1, kErdelyHianyzo1);
  hianyzik(2, kErdelyHianyzo2);
  if (k.ErositesSzam > 2) {
    // Only the seventh and eighth reinforcement of the file still come.
    for (int e = 1; e <= k.ErositesSzam && e <= kMaxErosites; ++e) {
      if (e != 7 && e != 8) k.Erositesek[e].Megerkezett = 1;
    }
  }
  j.kepernyo->Kozepre(kErdelyKozep);
}

}  // namespace kel
