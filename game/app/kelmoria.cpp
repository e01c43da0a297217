// kelmoria: the game window. Prepares the user folder, opens the window and runs the main menu.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "game/ui/screens/menu.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/plain_message.h"
#include "game/audio/wave_player.h"
#include "game/ui/toolkit/window.h"

namespace {

constexpr const char* kCim = "Vorlanda";  // the window title
// The smallest desktop accepted, width and height checked separately; for example a 1280 x 720
// desktop fails on its height and the program exits with status 1.
constexpr int kMinSzel = 1024;
constexpr int kMinMag = 768;

constexpr const char* kSugo =
    "Usage: kelmoria [OPTIONS]\n"
    "\n"
    "The strategy game of the Hungarian war of 1848-49.\n"
    "\n"
    "Options:\n"
    "  --data DIR      the game's data root (default: the one found, below)\n"
    "  --user DIR      the user folder for settings and saves\n"
    "                  (default: $XDG_DATA_HOME/kelmoria or ~/.local/share/kelmoria)\n"
    "  --windowed      run in a window instead of full screen (F11 switches)\n"
    "  --lang en|hu    language of the texts (default: en)\n"
    "  --load FILE     open a saved game straight into the map screen\n"
    "  --help          show this text\n"
    "\n"
    "Exit status: 0 done, 1 bad usage or no usable display, 2 missing or damaged game data.\n"
    "\n";

// The parsed command line. An option left unset keeps the folder from Mappak::Alap, and nyelv can
// only be "en" or "hu" because Feldolgoz rejects any other value.
struct Opciok {
  std::optional<std::string> adat;
  std::optional<std::string> felhasznalo;
  bool ablakos = false;
  std::string nyelv = "en";
  std::optional<std::string> betolt;  // a saved game to open at once
};

// Reports an error on stderr, and in a window when a window is possible: the game's own
// window may be what failed, so this one needs no data file.
void Hiba(const std::string& szoveg, bool videoVan) {
  std::cerr << "kelmoria: " << szoveg << std::endl;
  if (videoVan) kel::ui::HibaAblak(kCim, szoveg);
}

// Walks argv once. It returns nullopt for an unknown option, for an option given as the last
// argument with no value, or for a --lang outside en/hu. --help only sets sugo and parsing goes
// on, so "--help --bogus" returns nullopt, yet main still prints the help to stdout with status 0
// because it tests sugo first.
std::optional<Opciok> Feldolgoz(int argc, char** argv, bool& sugo) {
  Opciok o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the next argument as the option's value and moves i past it. A repeated option keeps
    // its last value.
    auto ertek = [&](std::optional<std::string>& hova) {
      if (i + 1 >= argc) return false;
      hova = argv[++i];
      return true;
    };
    if (a == "--help" || a == "-h") {
      sugo = true;
    } else if (a == "--windowed") {
      o.ablakos = true;
    } else if (a == "--data") {
      if (!ertek(o.adat)) return std::nullopt;
    } else if (a == "--user") {
      if (!ertek(o.felhasznalo)) return std::nullopt;
    } else if (a == "--load") {
      if (!ertek(o.betolt)) return std::nullopt;
    } else if (a == "--lang") {
      std::optional<std::string> n;
      if (!ertek(n) || (*n != "en" && *n != "hu")) return std::nullopt;
      o.nyelv = *n;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace kel;
  using namespace kel::ui;
  // Taken before parsing, so the optional timing also covers option parsing, folder setup and
  // window creation.
  const auto kezdet = std::chrono::steady_clock::now();
  bool sugo = false;
  const auto opciok = Feldolgoz(argc, argv, sugo);
  // Help that was asked for goes to stdout and exits 0; bad usage prints the same text to stderr
  // and exits 1.
  if (sugo || !opciok) {
    (sugo ? std::cout : std::cerr) << kSugo << AdatGyokerSugo(FutoProgram());
    return sugo ? 0 : 1;
  }

  Mappak m = Mappak::Alap();
  if (opciok->adat) m.Adat = *opciok->adat;
  if (opciok->felhasznalo) m.Felhasznalo = *opciok->felhasznalo;
  // Translations are started before SDL, so the resolution message below can already go through
  // Tr.
  ForditasInditas(m.Adat, opciok->nyelv);

  // A failed video init does not exit at once. The data folder is still checked, so a missing
  // folder reports status 2 even without a display.
  const bool videoVan = SDL_Init(SDL_INIT_VIDEO) == 0;
  if (!videoVan) {
    std::cerr << "kelmoria: no display: " << SDL_GetError() << "\n";
  }
  int kilepes = 0;
  try {
    // A wrong --data leaves every file missing: say that rather than name the first of them.
    if (!std::filesystem::is_directory(m.Adat)) {
      throw FajlHiba(FajlHiba::Fajta::Hianyzik, m.Adat.string(), "no game data folder; give it with --data DIR");
    }
    // Runs before the display check, so it happens even when the program then exits for lack of a
    // display.
    m.Elokeszit();
    if (!videoVan) {
      SDL_Quit();
      return 1;
    }
    SDL_DisplayMode dm;
    // If the desktop mode cannot be read, the size check is skipped and startup goes on.
    if (SDL_GetDesktopDisplayMode(0, &dm) == 0 && (dm.w < kMinSzel || dm.h < kMinMag)) {
      Hiba(MegjelenoSzoveg(Tr("\rMinimum felbontás 1024 x 768")), true);
      SDL_Quit();
      return 1;
    }
    // Order matters: the resolver gives the setup file, the setup gives the window size, and the
    // sound player takes its files from the window.
    const FajlFeloldo fajlok = m.Feloldo();
    const SetupSzoveg setup = SetupOlvas(fajlok);
    AblakBeallitas ab;
    ab.szel = setup.Szelesseg();
    ab.mag = setup.Magassag();
    ab.ablakos = opciok->ablakos;
    ab.cim = kCim;
    Ablak ablak(fajlok, ab);
    ablak.KurzorBetolt();
    Hangszoro hang(ablak.Fajlok());
    Kornyezet k{ablak, fajlok, hang, setup, {}, 2, 1, {}, false};
    MenuUrlap menu(k);
    menu.Mutat();
    // The timing is printed only when the variable is exactly "1".
    if (const char* meres = std::getenv("KELMORIA_IDOMERES"); meres && std::strcmp(meres, "1") == 0) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - kezdet);
      std::fprintf(stderr, "kelmoria: main menu shown after %lld ms\n", static_cast<long long>(ms.count()));
    }
    if (opciok->betolt) menu.MentettJatek(std::filesystem::absolute(*opciok->betolt));
    // The menu loop is skipped when the window was already asked to close, for example during a
    // --load.
    if (!ablak.Kilep()) menu.Futtat();
  } catch (const FajlHiba& e) {
    std::string szoveg = e.what();
    // A game name alone ("Data\\1.dat") does not say where it was looked for.
    if (e.fajta() == FajlHiba::Fajta::Hianyzik && e.fajl().find('/') == std::string::npos) {
      szoveg += "\n(game data: " + m.Adat.string() + ")";
    }
    Hiba(szoveg, videoVan);
    kilepes = 2;
  } catch (const std::exception& e) {
    Hiba(e.what(), videoVan);
    kilepes = 1;
  }
  // Reached after both a normal end and a caught error. TTF is shut down only if something started
  // it.
  if (TTF_WasInit()) TTF_Quit();
  SDL_Quit();
  return kilepes;
}
