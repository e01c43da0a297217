/*
 * Reads command records, one JSON object per line, checks them against the campaign and carries
 * them out. ParancsSorOlvas only reads and checks, returning the command and an optional selection
 * command; ParancsSor applies the selection, then the command, printing each description first.
 * ParancsokVegrehajtasa runs ParancsSor over a stream, with the game's screen pointed at a console
 * screen for the duration and restored afterwards.
 */
#include "game/app/exec.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/app/console_screen.h"
#include "game/opponent/opponent.h"
#include "game/turn/commands.h"

namespace kel {

std::optional<std::string> EgeszMezo(const nlohmann::json& o, const char* nev, std::int32_t& hova, bool kotelezo) {
  auto it = o.find(nev);
  if (it == o.end()) {
    if (kotelezo) return std::string("missing ") + nev;
    return std::nullopt;
  }
  // A value is read as long long and then checked against the 32-bit range, so 3000000000 is
  // refused rather than wrapped.
  if (!it->is_number_integer()) return std::string(nev) + " is not an integer";
  auto v = it->get<long long>();
  if (v < INT32_MIN || v > INT32_MAX) return std::string(nev) + " out of range";
  hova = static_cast<std::int32_t>(v);
  return std::nullopt;
}

namespace {

// Reads one record; a readable reason when the line is not one.
std::optional<std::string> Beolvas(const std::string& sor, Utasitas& u, int& kijOldal, int& kijHadtest) {
  // With exceptions off, malformed text yields a discarded value instead of throwing.
  nlohmann::json o = nlohmann::json::parse(sor, nullptr, false);
  if (o.is_discarded() || !o.is_object()) return "not a JSON object";
  // Only Kod is required; absent fields keep the values they already had, and the first bad field
  // ends the reading with its reason.
  for (auto [nev, hova, kell] : {std::tuple{"Kod", &u.Kod, true}, std::tuple{"X", &u.X, false}, std::tuple{"Y", &u.Y, false},
                                 std::tuple{"Oldal", &u.Oldal, false}, std::tuple{"Hadtest", &u.Hadtest, false},
                                 std::tuple{"Ertek", &u.Ertek, false}, std::tuple{"KijeloltOldal", &kijOldal, false},
                                 std::tuple{"KijeloltHadtest", &kijHadtest, false}}) {
    if (auto h = EgeszMezo(o, nev, *hova, kell)) return h;
  }
  return std::nullopt;
}

}  // namespace

std::string UtasitasSzoveg(const Utasitas& u) {
  const UtasitasLeiras* l = UtasitasLeirasa(u.Kod);
  return "command " + std::to_string(u.Kod) + " " + (l ? l->Nev : "?") + ": X " + std::to_string(u.X) + ", Y " +
         std::to_string(u.Y) + ", Oldal " + std::to_string(u.Oldal) + ", Hadtest " + std::to_string(u.Hadtest) +
         ", Ertek " + std::to_string(u.Ertek);
}

SorOlvasas ParancsSorOlvas(const KampanyAllapot& k, const std::string& sor) {
  SorOlvasas e;
  const auto eleje = sor.find_first_not_of(" \t\r");
  if (eleje == std::string::npos || sor[eleje] == '#') {
    e.ures = true;
    return e;
  }
  Utasitas& u = e.u;
  // -1 marks a selection field as not given; the selection is checked only when either field
  // appears.
  std::int32_t kijOldal = -1, kijHadtest = -1;
  e.hiba = Beolvas(sor, u, kijOldal, kijHadtest);
  if (!e.hiba) e.hiba = UtasitasLegalis(k, u);
  // A record no rule acts on is a mistake in the file, not a command carried out.
  if (!e.hiba && HatasNelkuliKod(u.Kod)) e.hiba = "command " + std::to_string(u.Kod) + " has no effect";
  if (!e.hiba && (kijOldal != -1 || kijHadtest != -1)) {
    // The side must be 1 or 2 and the corps 0 to that side's HadtestSzam; a corps without a valid
    // side fails here.
    if ((kijOldal != 1 && kijOldal != 2) || kijHadtest < 0 || kijHadtest > k.Oldal[kijOldal].HadtestSzam) {
      e.hiba = "selected corps " + std::to_string(kijHadtest) + " of side " + std::to_string(kijOldal) + " does not exist";
    }
  }
  // Without an error, kijOldal -1 means neither selection field was given.
  if (e.hiba || kijOldal == -1) return e;
  // With corps 0 the selection keeps the current selected hex when it is on the map, otherwise hex
  // 1,1; a real corps uses its own position.
  Hex hely = k.InsideMap(k.KijeloltHex) ? k.KijeloltHex : Hex{1, 1};
  if (kijHadtest > 0) hely = {k.HT(kijOldal, kijHadtest).X, k.HT(kijOldal, kijHadtest).Y};
  e.kijeloles = Utasitas{kKijeloles, hely.x, hely.y, kijOldal, kijHadtest, 0};
  return e;
}

SorEredmeny ParancsSor(Jatek& j, const std::string& sor, std::ostream& leiras) {
  const SorOlvasas o = ParancsSorOlvas(j.k, sor);
  SorEredmeny e{o.ures, o.hiba, o.u};
  if (e.ures || e.hiba) return e;
  try {
    if (o.kijeloles && j.k.EmailJatek) {
      // In an e-mail game the selection is a command too, so that it is recorded.
      leiras << UtasitasSzoveg(*o.kijeloles) << "\n";
      UtasitasVegrehajt(j, *o.kijeloles);
    } else if (o.kijeloles) {
      // Outside an e-mail game the selection is set directly and nothing is printed for it; the
      // hex changes only for a real corps.
      j.k.KijeloltOldal = o.kijeloles->Oldal;
      j.k.KijeloltHadtest = o.kijeloles->Hadtest;
      if (o.kijeloles->Hadtest > 0) j.k.KijeloltHex = {o.kijeloles->X, o.kijeloles->Y};
    }
    leiras << UtasitasSzoveg(e.u) << "\n";
    UtasitasVegrehajt(j, e.u);
  } catch (const UtasitasHiba& h) {
    e.hiba = h.what();
  }
  return e;
}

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
    const SorEredmeny s = ParancsSor(j, sor, ki);
    if (s.ures) continue;
    if (s.hiba) {
      hiba << "line " << sorszam << ": skipped: " << *s.hiba << "\n";
      ++e.kihagyott;
    } else {
      ++e.vegrehajtott;
      // The turn passes as in the window: the computer's sides move before the next line.
      if (s.u.Kod == kKorVege) {
        // GepiLep is repeated until it returns false, so all computer-played turns finish before
        // the next line is read.
        while (GepiLep(j)) {
        }
      }
    }
    // Messages are printed after every non-blank line, including skipped ones.
    hirek.Kiir(j.k, ki);
  }
  j.kepernyo = elozo;
  return e;
}

}  // namespace kel
