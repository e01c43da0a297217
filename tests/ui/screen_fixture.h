// A game window on SDL's offscreen driver over the build's data root and a fresh user folder,
// driven by a script of events.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/ui/screens/shell.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/script_events.h"
#include "game/audio/wave_player.h"
#include "game/ui/toolkit/window.h"

namespace kel::ui {

class KepernyoTeszt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game music goes through the sound library to ALSA's default output: its null PCM.
    const auto alsa = std::filesystem::temp_directory_path() / "kel-ui-asound.conf";
    std::ofstream(alsa) << "</usr/share/alsa/alsa.conf>\npcm.!default { type null }\n";
    setenv("ALSA_CONFIG_PATH", alsa.c_str(), 1);
    // Plain software drawing: probing the GL drivers loads and unloads libraries that leak.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ForditasInditas(KEL_TEST_DATA_ROOT, "hu");
  }
  static void TearDownTestSuite() {
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }

  void SetUp() override {
    std::random_device r;
    felhasznalo = std::filesystem::temp_directory_path() / ("kel-ui-" + std::to_string(r()));
    Mappak m{KEL_TEST_DATA_ROOT, felhasznalo};
    m.Elokeszit();
    fajlok = m.Feloldo();
    ablak = std::make_unique<Ablak>(fajlok, AblakBeallitas{1024, 768, true, "Kelmoria"});
    ablak->KurzorBetolt();
    hang = std::make_unique<Hangszoro>(fajlok);
    k = std::make_unique<Kornyezet>(Kornyezet{*ablak, fajlok, *hang, SetupOlvas(fajlok), BeallitasOlvas(fajlok), 2, 1, {}, false});
    script = std::make_unique<ForgatokonyvForras>(*ablak);
    ablak->ForrasBeallit(script.get());
  }

  void TearDown() override {
    EXPECT_TRUE(script->Hibak().empty()) << script->Hibak().front();
    k.reset();
    hang.reset();
    ablak.reset();
    std::error_code e;
    std::filesystem::remove_all(felhasznalo, e);
  }

  // A started campaign of the setup screen's list.
  std::unique_ptr<Jatek> Kampany(int pozicio) const {
    auto j = Jatek::Uj(fajlok);
    OneSetup o;
    o.KampanyValaszt(pozicio);
    KampanyInditas(*j, o, false, {});
    return j;
  }

  // n script steps that each answer a window over the map screen (report, message) with Enter
  // and do nothing while the map is on top: the week's report and greeting at the opening, the
  // news of a turn end.
  void AblakokatBezar(int n) {
    for (int i = 0; i < n; ++i) {
      script->Sajat([](Ablak& a) -> std::vector<SDL_Event> {
        Urlap* u = a.Aktiv();
        if (!u || u->Keres("gomb5")) return {};  // the map screen's end-of-turn button
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_RETURN;
        return {e};
      });
    }
  }

  // The lines of a settings file in the user folder.
  std::vector<std::string> Sorok(const char* nev) const { return SzovegSorok(fajlok.Beolvas(nev)); }
  void Ir(const char* nev, const std::vector<std::string>& sorok) const {
    AtomikusIras(fajlok.IrasHely(nev), SzovegFajl(sorok));
  }

  std::filesystem::path felhasznalo;
  FajlFeloldo fajlok;
  std::unique_ptr<Ablak> ablak;
  std::unique_ptr<Hangszoro> hang;
  std::unique_ptr<Kornyezet> k;
  std::unique_ptr<ForgatokonyvForras> script;
};

}  // namespace kel::ui
