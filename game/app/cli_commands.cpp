#include "game/app/cli_commands.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <map>
#include <optional>
#include <set>

#include "game/app/check_data.h"
#include "game/app/dump.h"
#include "game/app/console_screen.h"
#include "game/app/exec.h"
#include "game/campaign/campaign_start.h"
#include "game/opponent/opponent.h"
#include "game/turn/commands.h"
#include "game/turn/victory.h"
#include "game/campaign/campaign_base.h"
#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"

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
    "  new --campaign T [--difficulty 1-3] [--russian 0-2] [--polish 0-2] [--recon 0|1]\n"
    "      [--hungary human|computer] [--austria human|computer] [--seed CURSOR:STEP] --save FILE\n"
    "                       start a campaign as the setup screen would and save it\n"
    "  play --campaign T [--weeks N | --until-end] [--quiet] [--save OUT] (and new's options)\n"
    "                       run a campaign week by week, the computer playing its sides (both\n"
    "                       by default; a side left to a person only ends its turns), printing\n"
    "                       each turn's report and battles, then the date, the results figures,\n"
    "                       the victory points, the outcome, a checksum of the final state's save\n"
    "                       (\"state checksum\") and a hash of all of its fields (\"state hash\")\n"
    "  tournament --campaign T --seeds N (and new's options but --seed)\n"
    "                       play N seeds to the end and print the spread of outcomes, the mean\n"
    "                       victory points and battles\n"
    "  exec SAVE ORDERS --save OUT [--until-end [--quiet]]\n"
    "                       carry out the command records of ORDERS (one JSON object a line:\n"
    "                       Kod, X, Y, Oldal, Hadtest, Ertek; optionally KijeloltOldal and\n"
    "                       KijeloltHadtest) on a saved game, print what happens, save to OUT;\n"
    "                       --until-end then ends turns to the campaign's end and prints the outcome\n"
    "  --help               show this text\n"
    "\n"
    "Options:\n"
    "  --data DIR           the data root (default: " KEL_ADAT_GYOKER ")\n"
    "  --user DIR           a user folder whose files come before the data root's (check-data);\n"
    "                       dump writes nothing, whatever the save asks\n"
    "  --save OUT           where exec writes the campaign afterwards\n"
    "  --check              play, tournament: run the invariant checker after every command\n"
    "\n"
    "Exit status: 0 done, 1 problems found or bad usage, 2 a damaged or missing game file.\n";

struct Opciok {
  std::vector<std::string> szabad;
  std::optional<fs::path> adat;
  std::optional<fs::path> felhasznalo;
  std::optional<fs::path> mentes;
  // Options of new and play, by name without the dashes.
  std::map<std::string, std::string> ertekek;
  bool vegig = false;   // --until-end
  bool csendes = false; // --quiet
  bool ellenoriz = false;  // --check
};

// Options of new and play that take a value.
bool ErtekesOpcio(const std::string& nev) {
  static const std::set<std::string> nevek = {"--campaign", "--difficulty", "--russian", "--polish", "--recon",
                                              "--hungary",  "--austria",    "--seed",    "--weeks",
                                              "--seeds"};
  return nevek.count(nev) > 0;
}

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
    } else if (ErtekesOpcio(a[i])) {
      if (i + 1 >= a.size()) {
        hiba << a[i] << " needs a value\n";
        return std::nullopt;
      }
      o.ertekek[a[i].substr(2)] = a[i + 1];
      ++i;
    } else if (a[i] == "--until-end" || a[i] == "--quiet") {
      (a[i] == "--quiet" ? o.csendes : o.vegig) = true;
    } else if (a[i] == "--check") {
      o.ellenoriz = true;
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

// A broken invariant found after a command.
struct InvariansHiba {
  std::string uzenet;
};

// With --check the invariant checker runs after every command the campaign carries out.
void Ellenorzes(const Opciok& o, Jatek& j) {
  if (!o.ellenoriz) return;
  j.utasitasUtan = [&j, n = 0L](int kod) mutable {
    ++n;
    auto hibak = Konzisztencia(j.k);
    if (!hibak.empty()) {
      throw InvariansHiba{"after command " + std::to_string(n) + " (code " + std::to_string(kod) + ", " +
                          DatumSzoveg(j.k.Most) + "): " + hibak.front()};
    }
  };
}

// Plays turns until the campaign ends or the weeks run out, printing each turn's report: the
// computer plays its sides, a side left to a person only ends its turns.
void Hetek(Jatek& j, int korlat, bool csendes, HirKovetes& hirek, std::ostream& ki) {
  KampanyAllapot& k = j.k;
  int het = 0;
  while (k.Kor.Eredmeny == 0 && !k.Kor.FoKepernyoZarva && het < korlat) {
    if (!csendes) ki << "== " << DatumSzoveg(k.Most) << " " << (k.SorosOldal == 1 ? "Magyar" : "Osztrák") << "\n";
    if (!GepiLep(j)) UtasitasVegrehajt(j, {kKorVege, 0, 0, k.SorosOldal, 0, 0});
    if (k.SorosOldal == 1) {
      ++het;
      if (!csendes) {
        ki << "  időjárás: " << k.IdojarasNev[k.Idojaras] << "; " << k.HomersekletNev[k.Homerseklet] << "; talaj: "
           << k.TalajNev[k.Talaj] << "; folyók: " << k.FolyoNev[k.Folyok] << "; Duna: " << k.DunaNev[k.Duna] << "\n";
      }
    }
    if (!csendes) hirek.Kiir(k, ki);
  }
}

// FNV-1a over the saved bytes: equal campaigns give equal checksums on every machine.
std::uint64_t AllapotEllenorzoOsszeg(const KampanyAllapot& k) {
  Fnv1a64 h;
  for (std::uint8_t b : MentesAdat(k)) h.Bajt(b);
  return h.Ertek();
}

std::string Hex16(std::uint64_t v) {
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(v));
  return s;
}

// The date, the figures of the results screen, the victory points and the outcome.
void VegeredmenyKiir(Jatek& j, std::ostream& ki) {
  const KampanyAllapot& k = j.k;
  ki << "date " << DatumSzoveg(k.Most) << "\n";
  for (const EredmenyErtek& e : EredmenyMutat(j)) {
    ki << "  " << e.Cimke1 << " " << e.Ertek1 << " | " << e.Cimke2 << " " << e.Ertek2 << "\n";
  }
  ki << "victory points " << k.Oldal[1].OsszPont << " : " << k.Oldal[2].OsszPont << "\n";
  if (k.Kor.Eredmeny != 0) {
    ki << "outcome: " << EredmenyLeiras(k, k.Kor.Eredmeny).Felirat << "\n";
  } else {
    ki << "the campaign goes on\n";
  }
  ki << "state checksum " << Hex16(AllapotEllenorzoOsszeg(k)) << "\n";
  // Every field, not only the saved ones: two runs that print the same line agree throughout.
  ki << "state hash " << Hex16(AllapotHash(k, false)) << "\n";
}

// Builds the base state and reads a save or campaign file given by its path.
std::unique_ptr<Jatek> Betolt(const Opciok& o, const fs::path& fajl, const fs::path& irasok) {
  std::vector<std::uint8_t> adat = FajlBeolvas(fajl, fajl.string());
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
  ki << e.vegrehajtott << " commands carried out, " << e.kihagyott << " skipped\n";
  if (o.vegig) {
    KonzolKepernyo konzol(ki);
    if (!o.csendes) j->kepernyo = &konzol;
    HirKovetes hirek(j->k);
    Hetek(*j, 1000, o.csendes, hirek, ki);
    j->kepernyo = &j->csendes;
    VegeredmenyKiir(*j, ki);
  }
  SaveGameUtvonal(*j, *o.mentes);
  ki << "saved to " << o.mentes->string() << "\n";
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

// A whole number option within its range; the default when absent.
std::optional<int> SzamOpcio(const Opciok& o, const std::string& nev, int alap, int also, int felso, std::ostream& hiba) {
  auto it = o.ertekek.find(nev);
  if (it == o.ertekek.end()) return alap;
  try {
    std::size_t hossz = 0;
    int v = std::stoi(it->second, &hossz);
    if (hossz == it->second.size() && v >= also && v <= felso) return v;
  } catch (const std::exception&) {
  }
  hiba << "--" << nev << " takes a number from " << also << " to " << felso << "\n";
  return std::nullopt;
}

std::optional<int> JatekosOpcio(const Opciok& o, const std::string& nev, int alap, std::ostream& hiba) {
  auto it = o.ertekek.find(nev);
  if (it == o.ertekek.end()) return alap;
  if (it->second == "human") return 1;
  if (it->second == "computer") return 2;
  hiba << "--" << nev << " takes human or computer\n";
  return std::nullopt;
}

// A new campaign as the setup screen builds it; nullptr after a usage error.
std::unique_ptr<Jatek> UjKampanyEpit(const Opciok& o, int alapJatekos1, const fs::path& irasok, std::ostream& hiba) {
  KampanyBeallitas b;
  auto tipus = SzamOpcio(o, "campaign", -1, 0, 6, hiba);
  auto nehezseg = SzamOpcio(o, "difficulty", 2, 1, 3, hiba);
  auto orosz = SzamOpcio(o, "russian", 1, 0, 2, hiba);
  auto lengyel = SzamOpcio(o, "polish", 1, 0, 2, hiba);
  auto felderites = SzamOpcio(o, "recon", 1, 0, 1, hiba);
  auto j1 = JatekosOpcio(o, "hungary", alapJatekos1, hiba);
  auto j2 = JatekosOpcio(o, "austria", 2, hiba);
  if (!tipus || !nehezseg || !orosz || !lengyel || !felderites || !j1 || !j2) return nullptr;
  if (*tipus < 0) {
    hiba << "--campaign 0..6 is needed\n";
    return nullptr;
  }
  std::optional<std::pair<int, int>> mag;
  if (auto it = o.ertekek.find("seed"); it != o.ertekek.end()) {
    int c = 0, l = 0;
    char vege = 0;
    if (std::sscanf(it->second.c_str(), "%d:%d%c", &c, &l, &vege) != 2 || c < 1 || c > kVeletlenMeret || l < 1 || l > 15) {
      hiba << "--seed takes CURSOR:STEP with CURSOR 1..10000 and STEP 1..15\n";
      return nullptr;
    }
    mag = {c, l};
  }
  b.Tipus = *tipus;
  b.Nehezseg = *nehezseg;
  b.Orosz = *orosz;
  b.Lengyel = *lengyel;
  b.Felderites = *felderites;
  b.Jatekos1 = *j1;
  b.Jatekos2 = *j2;
  auto j = Jatek::Uj(FajlFeloldo(o.adat.value_or(AlapAdatGyoker()), irasok));
  NewCampaignBase(*j);
  if (mag) {
    j->k.VeletlenMutato = mag->first;
    j->k.VeletlenLepes = mag->second;
  }
  StartCampaign(*j, 1, b);
  return j;
}

int UjKampany(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  if (!o.mentes || !o.szabad.empty()) {
    hiba << "new needs --campaign T and --save FILE\n" << kSugo;
    return 1;
  }
  IdeiglenesMappa irasok;
  auto j = UjKampanyEpit(o, 1, irasok.Ut(), hiba);
  if (!j) return 1;
  SaveGameUtvonal(*j, *o.mentes);
  ki << "campaign " << j->k.HadjaratTipus << " starts " << DatumSzoveg(j->k.Most) << "; saved to " << o.mentes->string() << "\n";
  return 0;
}

// The campaign runs week by week.
int Jatszas(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  if (!o.szabad.empty()) {
    hiba << "play takes only options\n" << kSugo;
    return 1;
  }
  auto hetek = SzamOpcio(o, "weeks", 0, 1, 10000, hiba);
  if (!hetek) return 1;
  IdeiglenesMappa irasok;
  auto j = UjKampanyEpit(o, 2, o.felhasznalo.value_or(irasok.Ut()), hiba);
  if (!j) return 1;
  KampanyAllapot& k = j->k;
  KonzolKepernyo konzol(ki);
  if (!o.csendes) j->kepernyo = &konzol;
  Ellenorzes(o, *j);
  HirKovetes hirek(k);
  ki << "campaign " << k.HadjaratTipus << " from " << DatumSzoveg(k.Most) << " to " << DatumSzoveg(k.VegDatum)
     << ", random position " << k.VeletlenMutato << ":" << k.VeletlenLepes << "\n";
  Hetek(*j, o.vegig || *hetek == 0 ? 1000 : *hetek, o.csendes, hirek, ki);
  j->kepernyo = &j->csendes;
  VegeredmenyKiir(*j, ki);
  if (o.mentes) SaveGameUtvonal(*j, *o.mentes);
  return 0;
}

// Counts the battles fought: each ends with one of the three verdict lines of the log.
class CsataSzamlalo : public Kepernyo {
 public:
  void CsataNaplo(const std::string& sor, int) override {
    if (sor == "Döntetlen" || sor == "Magyar gyôzelem" || sor == "Osztrák gyôzelem") ++csatak;
  }
  long long csatak = 0;
};

int Verseny(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  if (!o.szabad.empty() || o.ertekek.count("seed") || o.ertekek.count("weeks")) {
    hiba << "tournament takes --campaign T --seeds N and new's options but --seed\n" << kSugo;
    return 1;
  }
  auto magok = SzamOpcio(o, "seeds", 0, 1, 10000, hiba);
  if (!magok) return 1;
  if (*magok == 0) {
    hiba << "tournament needs --seeds N\n";
    return 1;
  }
  std::array<int, 6> eredmenyek{};
  std::unique_ptr<Jatek> utolso;  // the last campaign, for the outcome captions
  long long pont1 = 0, pont2 = 0, csatak = 0;
  for (int i = 0; i < *magok; ++i) {
    // Seeds spread over the random table: cursor and step both vary.
    Opciok egy = o;
    egy.ertekek["seed"] = std::to_string(1 + (i * 7919) % kVeletlenMeret) + ":" + std::to_string(1 + i % 15);
    IdeiglenesMappa irasok;
    auto j = UjKampanyEpit(egy, 2, irasok.Ut(), hiba);
    if (!j) return 1;
    CsataSzamlalo szamlalo;
    j->kepernyo = &szamlalo;
    Ellenorzes(egy, *j);
    HirKovetes hirek(j->k);
    Hetek(*j, 1000, true, hirek, ki);
    j->kepernyo = &j->csendes;
    OsszPontSzamol(j->k);
    const int sor = j->k.Kor.Eredmeny != 0 ? j->k.Kor.Eredmeny : EredmenySor(j->k.Oldal[1].OsszPont, j->k.Oldal[2].OsszPont);
    ++eredmenyek[static_cast<std::size_t>(std::clamp(sor, 0, 5))];
    pont1 += j->k.Oldal[1].OsszPont;
    pont2 += j->k.Oldal[2].OsszPont;
    csatak += szamlalo.csatak;
    ki << "seed " << egy.ertekek["seed"] << ": " << EredmenyLeiras(j->k, sor).Felirat << ", victory points "
       << j->k.Oldal[1].OsszPont << " : " << j->k.Oldal[2].OsszPont << ", battles " << szamlalo.csatak << "\n";
    utolso = std::move(j);
  }
  const int n = *magok;
  ki << "outcomes over " << n << " seeds:\n";
  for (int sor = 1; sor <= 5; ++sor) {
    ki << "  " << sor << " " << EredmenyLeiras(utolso->k, sor).Felirat << ": " << eredmenyek[static_cast<std::size_t>(sor)] << "\n";
  }
  ki << "mean victory points " << pont1 / n << " : " << pont2 / n << "\n";
  ki << "mean battles " << static_cast<double>(csatak) / n << "\n";
  return 0;
}

}  // namespace

fs::path AlapAdatGyoker() { return fs::path(KEL_ADAT_GYOKER); }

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
    if (a[0] == "new") return UjKampany(*o, ki, hiba);
    if (a[0] == "play") return Jatszas(*o, ki, hiba);
    if (a[0] == "tournament") return Verseny(*o, ki, hiba);
  } catch (const FajlHiba& h) {
    hiba << h.what() << "\n";
    return 2;
  } catch (const InvariansHiba& h) {
    hiba << "inconsistent state " << h.uzenet << "\n";
    return 1;
  }
  hiba << "unknown command " << a[0] << "\n" << kSugo;
  return 1;
}

}  // namespace kel
