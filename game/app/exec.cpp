#include "game/app/exec.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/app/console_screen.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

// Reads one record; a readable reason when the line is not one.
std::optional<std::string> Beolvas(const std::string& sor, Utasitas& u, int& kijOldal, int& kijHadtest) {
  nlohmann::json o = nlohmann::json::parse(sor, nullptr, false);
  if (o.is_discarded() || !o.is_object()) return "not a JSON object";
  auto mezo = [&](const char* nev, std::int32_t& hova, bool kotelezo) -> std::optional<std::string> {
    auto it = o.find(nev);
    if (it == o.end()) {
      if (kotelezo) return std::string("missing ") + nev;
      return std::nullopt;
    }
    if (!it->is_number_integer()) return std::string(nev) + " is not an integer";
    auto v = it->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) return std::string(nev) + " out of range";
    hova = static_cast<std::int32_t>(v);
    return std::nullopt;
  };
  for (auto [nev, hova, kell] : {std::tuple{"Kod", &u.Kod, true}, std::tuple{"X", &u.X, false}, std::tuple{"Y", &u.Y, false},
                                 std::tuple{"Oldal", &u.Oldal, false}, std::tuple{"Hadtest", &u.Hadtest, false},
                                 std::tuple{"Ertek", &u.Ertek, false}, std::tuple{"KijeloltOldal", &kijOldal, false},
                                 std::tuple{"KijeloltHadtest", &kijHadtest, false}}) {
    if (auto h = mezo(nev, *hova, kell)) return h;
  }
  return std::nullopt;
}

}  // namespace

ExecEredmeny ParancsokVegrehajtasa(Jatek& j, std::istream& be, std::ostream& ki, std::ostream& hiba) {
  ExecEredmeny e;
  KonzolKepernyo kepernyo(ki);
  Kepernyo* elozo = j.kepernyo;
  j.kepernyo = &kepernyo;
  HirKovetes hirek(j.k);
  std::string sor;
  int sorszam = 0;
  while (std::getline(be, sor)) {
    ++sorszam;
    if (sor.find_first_not_of(" \t\r") == std::string::npos || sor[sor.find_first_not_of(" \t")] == '#') continue;
    Utasitas u;
    std::int32_t kijOldal = -1, kijHadtest = -1;
    auto rossz = Beolvas(sor, u, kijOldal, kijHadtest);
    if (!rossz) rossz = UtasitasLegalis(j.k, u);
    // A record no rule acts on is a mistake in the file, not a command carried out.
    if (!rossz && HatasNelkuliKod(u.Kod)) rossz = "command " + std::to_string(u.Kod) + " has no effect";
    if (!rossz && (kijOldal != -1 || kijHadtest != -1)) {
      if ((kijOldal != 1 && kijOldal != 2) || kijHadtest < 0 || kijHadtest > j.k.Oldal[kijOldal].HadtestSzam) {
        rossz = "selected corps " + std::to_string(kijHadtest) + " of side " + std::to_string(kijOldal) + " does not exist";
      }
    }
    if (rossz) {
      hiba << "line " << sorszam << ": skipped: " << *rossz << "\n";
      ++e.kihagyott;
      continue;
    }
    if (kijOldal != -1) {
      j.k.KijeloltOldal = kijOldal;
      j.k.KijeloltHadtest = kijHadtest;
      if (kijHadtest > 0) j.k.KijeloltHex = {j.k.HT(kijOldal, kijHadtest).X, j.k.HT(kijOldal, kijHadtest).Y};
    }
    ki << "command " << u.Kod << " " << UtasitasLeirasa(u.Kod)->Nev << ": X " << u.X << ", Y " << u.Y << ", Oldal "
       << u.Oldal << ", Hadtest " << u.Hadtest << ", Ertek " << u.Ertek << "\n";
    try {
      UtasitasVegrehajt(j, u);
      ++e.vegrehajtott;
    } catch (const UtasitasHiba& h) {
      hiba << "line " << sorszam << ": skipped: " << h.what() << "\n";
      ++e.kihagyott;
    }
    hirek.Kiir(j.k, ki);
  }
  j.kepernyo = elozo;
  return e;
}

}  // namespace kel
