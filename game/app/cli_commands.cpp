#include "game/app/cli_commands.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "game/app/check_data.h"
#include "game/app/dump.h"
#include "game/app/exec.h"
#include "game/state/campaign_base.h"
#include "game/state/save_game.h"

#ifndef KEL_ADAT_GYOKER
#define KEL_ADAT_GYOKER "/usr/local/share/kelmoria"
#endif

namespace kel {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSugo =
    "Usage: kelmoria-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  dump FILE            print the whole state of a saved game or campaign file as JSON\n"
    "  check-data [DIR]     load every data file of a data root and report each problem\n"
    "  exec SAVE ORDERS --save OUT\n"
    "                       carry out the command records of ORDERS (one JSON object a line:\n"
    "                       Kod, X, Y, Oldal, Hadtest, Ertek; optionally KijeloltOldal and\n"
    "                       KijeloltHadtest) on a saved game, print what happens, save to OUT\n"
    "  --help               show this text\n"
    "\n"
    "Options:\n"
    "  --data DIR           the data root (default: " KEL_ADAT_GYOKER ")\n"
    "  --user DIR           a user folder whose files come before the data root's (check-data);\n"
    "                       dump writes nothing, whatever the save asks\n"
    "  --save OUT           where exec writes the campaign afterwards\n"
    "\n"
    "Exit status: 0 done, 1 problems found or bad usage, 2 a damaged or missing game file.\n";

struct Opciok {
  std::vector<std::string> szabad;
  std::optional<fs::path> adat;
  std::optional<fs::path> felhasznalo;
  std::optional<fs::path> mentes;
};

std::optional<Opciok> Feldolgoz(const std::vector<std::string>& a, std::size_t tol, std::ostream& hiba) {
  Opciok o;
  for (std::size_t i = tol; i < a.size(); ++i) {
    if (a[i] == "--data" || a[i] == "--user" || a[i] == "--save") {
      if (i + 1 >= a.size()) {
        hiba << a[i] << (a[i] == "--save" ? " needs a file\n" : " needs a folder\n");
        return std::nullopt;
      }
      auto& hova = a[i] == "--data" ? o.adat : (a[i] == "--user" ? o.felhasznalo : o.mentes);
      hova = fs::path(a[i + 1]);
      ++i;
    } else if (a[i].rfind("--", 0) == 0) {
      hiba << "unknown option " << a[i] << "\n";
      return std::nullopt;
    } else {
      o.szabad.push_back(a[i]);
    }
  }
  return o;
}

// A folder of its own for what loading writes (the e-mail order file), gone afterwards.
class IdeiglenesMappa {
 public:
  IdeiglenesMappa() {
    std::string minta = (fs::temp_directory_path() / "kelmoria-cli-XXXXXX").string();
    if (::mkdtemp(minta.data())) ut_ = minta;
  }
  ~IdeiglenesMappa() {
    std::error_code ec;
    if (!ut_.empty()) fs::remove_all(ut_, ec);
  }
  const fs::path& Ut() const { return ut_; }

 private:
  fs::path ut_;
};

// Builds the base state and reads a save or campaign file given by its path.
std::unique_ptr<Jatek> Betolt(const Opciok& o, const fs::path& fajl, const fs::path& irasok) {
  std::ifstream be(fajl, std::ios::binary);
  if (!be) throw FajlHiba(FajlHiba::Fajta::Hianyzik, fajl.string());
  std::vector<std::uint8_t> adat((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
  auto j = Jatek::Uj(FajlFeloldo(o.adat.value_or(AlapAdatGyoker()), irasok));
  NewCampaignBase(*j);
  LoadGameAdat(*j, std::move(adat), fajl.string());
  return j;
}

int Dump(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  if (o.szabad.size() != 1) {
    hiba << "dump needs one FILE\n" << kSugo;
    return 1;
  }
  IdeiglenesMappa irasok;
  auto j = Betolt(o, o.szabad[0], irasok.Ut());
  ki << AllapotJson(j->k).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  return 0;
}

int Vegrehajt(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  if (o.szabad.size() != 2 || !o.mentes) {
    hiba << "exec needs SAVE ORDERS --save OUT\n" << kSugo;
    return 1;
  }
  std::ifstream parancsok(o.szabad[1]);
  if (!parancsok) throw FajlHiba(FajlHiba::Fajta::Hianyzik, o.szabad[1]);
  // Turn-end saves go to the user folder when one is named, else nowhere.
  IdeiglenesMappa irasok;
  auto j = Betolt(o, o.szabad[0], o.felhasznalo.value_or(irasok.Ut()));
  ExecEredmeny e = ParancsokVegrehajtasa(*j, parancsok, ki, hiba);
  SaveGameUtvonal(*j, *o.mentes);
  ki << e.vegrehajtott << " commands carried out, " << e.kihagyott << " skipped; saved to " << o.mentes->string() << "\n";
  return 0;
}

int AdatEllenoriz(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  if (o.szabad.size() > 1) {
    hiba << "check-data takes at most one DIR\n" << kSugo;
    return 1;
  }
  fs::path adat = o.szabad.empty() ? o.adat.value_or(AlapAdatGyoker()) : fs::path(o.szabad[0]);
  if (!fs::is_directory(adat)) {
    hiba << "no data root at " << adat.string() << "\n";
    return 1;
  }
  const auto hibak = AdatEllenorzes(FajlFeloldo(adat, o.felhasznalo.value_or(fs::path())), ki);
  ki << hibak.size() << (hibak.size() == 1 ? " problem\n" : " problems\n");
  return hibak.empty() ? 0 : 1;
}

}  // namespace

fs::path AlapAdatGyoker() { return fs::path(KEL_ADAT_GYOKER); }

fs::path AlapFelhasznaloMappa() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "kelmoria";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "kelmoria";
  return fs::path(".");
}

int CliFuttat(const std::vector<std::string>& a, std::ostream& ki, std::ostream& hiba) {
  if (a.empty() || a[0] == "--help" || a[0] == "-h" || a[0] == "help") {
    (a.empty() ? hiba : ki) << kSugo;
    return a.empty() ? 1 : 0;
  }
  auto o = Feldolgoz(a, 1, hiba);
  if (!o) return 1;
  try {
    if (a[0] == "dump") return Dump(*o, ki, hiba);
    if (a[0] == "check-data") return AdatEllenoriz(*o, ki, hiba);
    if (a[0] == "exec") return Vegrehajt(*o, ki, hiba);
  } catch (const FajlHiba& h) {
    hiba << h.what() << "\n";
    return 2;
  }
  hiba << "unknown command " << a[0] << "\n" << kSugo;
  return 1;
}

}  // namespace kel
