#include "game/app/check_data.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "game/army/army_files.h"
#include "game/army/generals.h"
#include "game/army/reinforcements.h"
#include "game/battle/formations.h"
#include "game/map/layers.h"
#include "game/map/mask.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/state/core_data.h"
#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/turn/commands.h"
#include "game/turn/victory.h"
#include "game/turn/weather.h"
#include "game/turn/weather_rules.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/data_files.h"

namespace kel {

namespace {

constexpr int kPalya = 1;
constexpr int kNevesTabornokok[3] = {0, 42, 60};  // the named generals of each side

struct Vizsgalat {
  const FajlFeloldo& fajlok;
  std::vector<AdatHiba>& hibak;
  std::vector<AdatHiba>& figyelmeztetesek;
  std::ostream& naplo;
  std::set<std::pair<std::string, std::string>> jelentett;

  // Where a file is on disk: the one the game would read, or where the data root lacks it.
  // Names with '/' are paths already (the fonts' errors carry them).
  std::string Ut(const std::string& nev) const {
    if (nev.find('/') != std::string::npos) return nev;
    if (auto p = fajlok.Keres(nev)) return p->string();
    // Where it would be written in the data root, with the folders as the root spells them.
    return FajlFeloldo({}, fajlok.Adat()).IrasHely(nev).string();
  }
  // A problem is reported once even when several checks meet it.
  void Hiba(const std::string& nev, const std::string& uzenet) {
    const std::string ut = Ut(nev);
    if (!jelentett.emplace(ut, uzenet).second) return;
    hibak.push_back({ut, uzenet});
    naplo << "HIBA " << ut << ": " << uzenet << "\n";
  }
  // A value the game reads as it is but that looks unintended: no problem, the file is used.
  void Figyelmeztet(const std::string& nev, const std::string& uzenet) {
    const std::string ut = Ut(nev);
    if (!jelentett.emplace(ut, uzenet).second) return;
    figyelmeztetesek.push_back({ut, uzenet});
    naplo << "FIGYELEM " << ut << ": " << uzenet << "\n";
  }
  // Runs one loader; `nevek` are the files it reads, the first one answering for the others.
  // A loader that names its files only in its errors is shown by `cimke`.
  void Futtat(const std::vector<std::string>& nevek, const std::function<void()>& betolt, const std::string& cimke = {}) {
    const std::size_t elotte = hibak.size();
    try {
      betolt();
      if (hibak.size() == elotte) {
        naplo << "ok  ";
        for (const auto& nev : nevek) naplo << " " << Ut(nev);
        if (nevek.empty()) naplo << " " << cimke;
        naplo << "\n";
      }
    } catch (const FajlHiba& h) {
      // A file of its own is named; a campaign that fails on a base file is the campaign's problem too.
      const bool sajat = nevek.empty() || std::find(nevek.begin(), nevek.end(), h.fajl()) != nevek.end() ||
                         h.fajl().find('/') != std::string::npos;
      if (sajat && h.fajta() == FajlHiba::Fajta::Hianyzik) {
        Hiba(h.fajl(), "missing");
      } else {
        Hiba(sajat ? h.fajl() : nevek.front(), h.what());
      }
    } catch (const std::exception& h) {
      Hiba(nevek.empty() ? fajlok.Adat().string() : nevek.front(), h.what());
    }
  }
  // Missing files are a problem only when the game cannot start without them.
  void Fajl(const std::vector<std::string>& nevek, bool kotelezo, const std::function<void(Jatek&)>& betolt) {
    for (const auto& nev : nevek) {
      if (!fajlok.Letezik(nev)) {
        if (kotelezo) Hiba(nev, "missing");
        return;
      }
    }
    Futtat(nevek, [&] {
      auto j = Jatek::Uj(fajlok);
      betolt(*j);
    });
  }
};

// Fonts, pictures, cursors and sounds through the window's own readers.
void AblakFajlok(Vizsgalat& v) {
  const ui::CsendesBetolto betolto;
  for (const ui::AblakFajl& a : ui::AblakFajlok()) {
    if (a.fajta == ui::AblakFajlFajta::Hang && !betolto.HangHiba().empty() && v.fajlok.Letezik(a.nev)) {
      v.naplo << "--   " << v.Ut(a.nev) << ": not decoded, no silent audio output (" << betolto.HangHiba() << ")\n";
      continue;
    }
    v.Fajl({a.nev}, true, [&](Jatek&) { betolto.Betolt(v.fajlok, a); });
  }
}

// The texts the screens show as they are, and the settings files the game starts from.
void KepernyoSzovegek(Vizsgalat& v, const KampanyAllapot& alap) {
  v.Futtat(
      {},
      [&] {
        ui::SetupOlvas(v.fajlok);
        ui::BeallitasOlvas(v.fajlok);
        ui::OneSetupOlvas(v.fajlok);
      },
      "the settings files");
  for (int oldal = 1; oldal <= 2; ++oldal) {
    for (int t = 0; t < kHadjaratSzam; ++t) {
      v.Futtat({}, [&] { ui::KampanyLeiras(v.fajlok, alap.SzovegKeszlet, oldal, t); },
               "the description of campaign " + std::to_string(t) + " for side " + std::to_string(oldal));
    }
  }
  // The closing texts of the five outcomes, as each side sees them.
  for (int oldal = 1; oldal <= 2; ++oldal) {
    KampanyAllapot k = alap;
    k.NezoOldal = oldal;
    for (int sor = 1; sor <= 5; ++sor) {
      const std::string nev = EredmenyLeiras(k, sor).SzovegFajl;
      v.Fajl({nev}, true, [nev](Jatek& j) { SzovegOlvasNemUres(j.fajlok, nev); });
    }
  }
  // The named generals' biographies. Without one his portrait opens nothing and the game
  // plays on, so a missing file is a warning; one the window could not read is a problem.
  v.Futtat(
      {},
      [&] {
        for (int oldal = 1; oldal <= 2; ++oldal) {
          for (int t = 1; t <= kNevesTabornokok[oldal]; ++t) {
            const std::string nev = EletrajzFajl(alap, oldal, t);
            if (!v.fajlok.Letezik(nev)) {
              v.Figyelmeztet(nev, "missing: the general's portrait opens no biography");
              continue;
            }
            try {
              SzovegOlvasNemUres(v.fajlok, nev);
            } catch (const FajlHiba& h) {
              v.Hiba(nev, h.what());
            }
          }
        }
      },
      "the generals' biographies");
}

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

AdatEllenorzesEredmeny AdatEllenorzes(const FajlFeloldo& fajlok, std::ostream& naplo) {
  AdatEllenorzesEredmeny eredmeny;
  Vizsgalat v{fajlok, eredmeny.hibak, eredmeny.figyelmeztetesek, naplo, {}};
  const KampanyAllapot alap;
  // What the window needs to open comes first: without it the game stops at once.
  AblakFajlok(v);
  v.Fajl({"Data\\core.dat"}, true, [](Jatek& j) { CoreBetolt(j); });
  v.Fajl({kAiBonuszNev}, true, [](Jatek& j) { AiBonuszBetolt(j); });
  v.Fajl({TerepFajlNev(kPalya)}, true, [](Jatek& j) { LoadTerrain(j, kPalya); });
  v.Fajl({UtFajlNev(kPalya)}, true, [](Jatek& j) { LoadRoads(j, kPalya); });
  v.Fajl({FolyoFajlNev(kPalya)}, true, [](Jatek& j) { LoadRivers(j, kPalya); });
  for (int t = 0; t < kHadjaratSzam; ++t) {
    v.Fajl({VarosFajlNev(kPalya, t), VarnevFajlNev(kPalya)}, t == 0, [t](Jatek& j) { LoadCities(j, kPalya, t); });
  }
  v.Fajl({kMaszkFajl}, true, [](Jatek& j) { MaszkBetolt(j); });
  v.Fajl({"Data\\EzredAlap1.dat"}, true, [](Jatek& j) { EzredAlapBetolt(j, kPalya); });
  v.Fajl({AlapszovegNev(alap), PalyaszovegNev(alap)}, true, [](Jatek& j) { SzovegekBetolt(j); });
  v.Fajl({FormacioFajlNev(kPalya)}, true, [](Jatek& j) { FormacioBetolt(j, kPalya); });
  v.Fajl({"Data\\Hadvez1.dat", "Data\\Tab_nevek1.dat"}, true, [](Jatek& j) {
    for (int oldal = 1; oldal <= 2; ++oldal) {
      j.k.Oldal[oldal].TabornokSzam = j.k.Oldal[oldal].KezdoTabornokSzam = kNevesTabornokok[oldal];
    }
    TabornokBetolt(j, kPalya);
  });
  std::vector<std::string> nevKeszlet;
  for (int g = 1; g <= 3; ++g) {
    nevKeszlet.push_back("Data\\knev" + std::to_string(g) + ".dat");
    nevKeszlet.push_back("Data\\vnev" + std::to_string(g) + ".dat");
  }
  v.Fajl(nevKeszlet, true, [](Jatek& j) { NevKeszletBetolt(j); });
  v.Fajl({IdojarasFajlNev(kPalya)}, true, [&v](Jatek& j) {
    IdojarasBetolt(j, kPalya);
    for (const std::string& sor : IdojarasFigyelmeztetesek(j.k)) v.Figyelmeztet(IdojarasFajlNev(kPalya), sor);
  });
  v.Fajl({"Data\\tutorial2.txt"}, true, [](Jatek& j) { TutorialBetolt(j); });
  v.Fajl({"data\\hetikron.txt"}, false, [](Jatek& j) { KronikaBetolt(j); });
  v.Fajl({ErositesFajlNev(kPalya)}, false, [&v](Jatek& j) {
    ErositesFajlBetolt(j, kPalya);
    for (const std::string& sor : ErositesFigyelmeztetesek(j.k)) v.Figyelmeztet(ErositesFajlNev(kPalya), sor);
  });
  KepernyoSzovegek(v, alap);

  // Each campaign file on a fresh base, then the rules' own consistency. The game starts no
  // campaign without its file.
  for (int t = 0; t < kHadjaratSzam; ++t) {
    const std::string nev = KampanyFajlNev(kPalya, t);
    v.Fajl({nev}, true, [&](Jatek& j) {
      j.k.HadjaratTipus = t;
      NewCampaignBase(j, kPalya);
      LoadGame(j, nev);
      for (const std::string& sor : Konzisztencia(j.k)) v.Hiba(nev, sor);
      const KampanyAllapot& k = j.k;
      for (const std::string& sor : IdojarasAllapotHibak(k.Homerseklet, k.Idojaras, k.Talaj, k.Folyok, k.Duna)) {
        v.Hiba(nev, "starting weather the rules could not give: " + sor);
      }
      Terkephelyek(j.k, nev, v);
    });
    // Started as a player would and played for a week, the campaign stays consistent.
    v.Fajl({nev}, false, [&](Jatek& j) {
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
  return eredmeny;
}

}  // namespace kel
