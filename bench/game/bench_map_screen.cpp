// The map screen's pace on SDL's offscreen driver: one frame of the full campaign at 1280 x 1024
// with every corps shown, the mark under the mouse with the movement points at their most, and
// the screen's start with the game music (the sound library loaded, its stream opened on ALSA's
// null output).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/turn/commands.h"
#include "game/ui/screens/map_screen.h"
#include "game/audio/wave_player.h"
#include "game/ui/settings.h"

namespace kel::ui {
namespace {

constexpr int kLegtobbMozgaspont = 255;

struct Kornyezetben {
  Kornyezetben() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    SDL_Init(SDL_INIT_VIDEO);
    std::random_device r;
    felhasznalo = std::filesystem::temp_directory_path() / ("kel-bench-" + std::to_string(r()));
    std::filesystem::create_directories(felhasznalo);
    std::ofstream(felhasznalo / "asound.conf") << "</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n";
    setenv("ALSA_CONFIG_PATH", (felhasznalo / "asound.conf").c_str(), 1);
    Mappak m{KEL_BENCH_DATA_ROOT, felhasznalo};
    m.Elokeszit();
    fajlok = m.Feloldo();
    ablak = std::make_unique<Ablak>(fajlok, AblakBeallitas{1280, 1024, true, "Kelmoria"});
    hang = std::make_unique<Hangszoro>(fajlok);
    SetupSzoveg setup = SetupOlvas(fajlok);
    setup.Felbontas = 12;
    k = std::make_unique<Kornyezet>(Kornyezet{*ablak, fajlok, *hang, setup, BeallitasOlvas(fajlok), 2, 1, {}, false});
    j = Jatek::Uj(fajlok);
    NewCampaignBase(*j);
    KampanyBeallitas b;
    b.Tipus = kTeljesHadjarat;
    b.Jatekos1 = 1;
    b.Jatekos2 = 2;
    StartCampaign(*j, 1, b);
    j->k.Felderites = 0;  // every corps of both sides on the map
    t = std::make_unique<TerkepKepernyo>(*k, *j);
    t->Elrendez();
  }
  ~Kornyezetben() {
    t.reset();
    j.reset();
    k.reset();
    hang.reset();
    ablak.reset();
    std::error_code e;
    std::filesystem::remove_all(felhasznalo, e);
  }
  // The side's corps with the most regiments, selected.
  int Kijelol() {
    const KampanyAllapot& ka = j->k;
    int legjobb = 0;
    for (int c = 1; c <= ka.Oldal[1].HadtestSzam; ++c) {
      const Hadtest& h = ka.HT(1, c);
      if (h.EzredSzam > 0 && h.Helyorseg == 0 && (!legjobb || h.EzredSzam > ka.HT(1, legjobb).EzredSzam)) legjobb = c;
    }
    const Hadtest& h = ka.HT(1, legjobb);
    UtasitasVegrehajt(*j, {kKijeloles, h.X, h.Y, 1, legjobb, 0});
    return legjobb;
  }
  std::filesystem::path felhasznalo;
  FajlFeloldo fajlok;
  std::unique_ptr<Ablak> ablak;
  std::unique_ptr<Hangszoro> hang;
  std::unique_ptr<Kornyezet> k;
  std::unique_ptr<Jatek> j;
  std::unique_ptr<TerkepKepernyo> t;
};

void BM_MapScreenFrame(benchmark::State& state) {
  Kornyezetben kr;
  kr.Kijelol();
  int sprite = 0;
  for (auto _ : state) {
    kr.t->Mutat();
    sprite = static_cast<int>(kr.j->k.Oldal[1].HadtestSzam + kr.j->k.Oldal[2].HadtestSzam);
  }
  state.counters["corps"] = sprite;
}
BENCHMARK(BM_MapScreenFrame)->Unit(benchmark::kMillisecond);

void BM_MapScreenMouseOver(benchmark::State& state) {
  Kornyezetben kr;
  const int c = kr.Kijelol();
  Hadtest& h = kr.j->k.HT(1, c);
  h.Mozgaspont = kLegtobbMozgaspont;
  // Two hexes a few steps away on either side, so that every move enters a new hex.
  const Hex a{std::max(0, h.X - 4), h.Y}, b{std::min(kr.j->k.UtolsoOszlop, h.X + 4), h.Y};
  kr.t->Kozepre({h.X, h.Y});
  const SDL_Point pa = kr.t->HexPont(a), pb = kr.t->HexPont(b);
  bool melyik = false;
  for (auto _ : state) {
    const SDL_Point p = melyik ? pa : pb;
    kr.t->EgerMozgasTeszt(p.x, p.y);
    melyik = !melyik;
  }
  state.counters["searches"] = kr.t->Utkeresesek();
}
BENCHMARK(BM_MapScreenMouseOver)->Unit(benchmark::kMicrosecond);

// A new map screen with the music on, until the music sounds: what the player waits for when a
// campaign opens, less the loading of the campaign.
void BM_MapScreenStartWithMusic(benchmark::State& state) {
  Kornyezetben kr;
  kr.t.reset();
  kr.k->beallitasok.Beallit(14, "I");
  bool szol = true;
  for (auto _ : state) {
    TerkepKepernyo t(*kr.k, *kr.j);
    t.Elrendez();
    t.ZeneIndit();
    t.Mutat();
    szol = szol && t.ZeneAllapot().Szol();
  }
  if (!szol) state.SkipWithError("the music did not start");
}
BENCHMARK(BM_MapScreenStartWithMusic)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kel::ui
