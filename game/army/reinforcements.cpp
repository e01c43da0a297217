#include "game/army/reinforcements.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kel {
namespace {

constexpr int kModulus = 2000;
constexpr int kVeteranEltolas = 20;  // a type above the number of types arrives as veterans
// A regiment's men are its type's full strength (at most a million) times this percent:
// the product stays inside int.
constexpr int kMaxSzazalek = 100000;

}  // namespace

std::string ErositesFajlNev(int n) { return "Data\\Erosites" + std::to_string(n) + ".dat"; }

void ErositesFajlBetolt(Jatek& j, int n) {
  auto& k = j.k;
  const std::string nev = ErositesFajlNev(n);
  if (!j.fajlok.Letezik(nev)) {
    for (auto& e : k.Erositesek) e = Erosites{};
    k.ErositesSzam = 0;
    return;
  }
  auto adat = j.fajlok.Beolvas(nev);
  const std::size_t bajtok = adat.size();
  EgeszOlvaso be(std::move(adat), nev);
  std::size_t egeszek = 0;  // integers read, to find bytes after the check value
  auto olvas = [&](std::int32_t also, std::int32_t felso, const char* mit) {
    ++egeszek;
    return be.OlvasKozott(also, felso, mit);
  };
  const int darab = olvas(0, kMaxErosites, "reinforcement count");
  long long ellenorzo = darab;
  auto fej = [&](std::int32_t also, std::int32_t felso, const char* mit) {
    const int v = olvas(also, felso, mit);
    ellenorzo += v;
    return v;
  };
  // Records are built aside and replace the table only when the whole file is sound.
  std::vector<Erosites> uj(static_cast<std::size_t>(darab));
  // Values the rules only compare are taken as they are (ErositesFigyelmeztetesek lists the
  // odd ones); what indexes a table or would overflow is refused. A date field steps by one
  // when an arrival is moved by weeks, which the ends of int cannot take.
  for (Erosites& e : uj) {
    e.Ev = fej(INT32_MIN + 1, INT32_MAX - 1, "year");
    e.Honap = fej(INT32_MIN + 1, INT32_MAX - 1, "month");
    e.Het = fej(INT32_MIN + 1, INT32_MAX - 1, "week");
    e.Oldal = fej(1, 2, "side");
    e.Korlatozott = fej(INT32_MIN, INT32_MAX, "limited-intervention flag");
    Hadtest& h = e.Sablon;
    h.X = fej(0, k.UtolsoOszlop, "column");
    h.Y = fej(0, k.UtolsoSor, "row");
    h.FoCsoport = fej(1, k.NemzetisegSzam, "nationality class");
    h.Tabornok = fej(0, kMaxTabornok, "general");
    h.Formacio = fej(1, 7, "formation");
    h.EzredSzam = fej(0, static_cast<int>(e.Szazalek.meret), "regiment count");
    for (int r = 1; r <= h.EzredSzam; ++r) {
      const int tipus = olvas(1, k.EzredTipusSzam + kVeteranEltolas, "regiment type");
      if (tipus > k.EzredTipusSzam && tipus <= kVeteranEltolas) {
        Serult(nev, "regiment type " + std::to_string(tipus) + " is neither a type nor a veteran type");
      }
      // No strength is negative.
      const int szazalek = olvas(0, kMaxSzazalek, "strength percentage");
      h.EzredLista[r] = tipus;
      e.Szazalek[r] = szazalek;
      ellenorzo = (ellenorzo + tipus + szazalek) % kModulus;
    }
  }
  FileCheck(ellenorzo, olvas(INT32_MIN, INT32_MAX, "check value"), nev);
  if (bajtok != 4 * egeszek) Serult(nev, "data after the checksum");
  for (auto& e : k.Erositesek) e = Erosites{};
  for (int i = 1; i <= darab; ++i) k.Erositesek[i] = std::move(uj[static_cast<std::size_t>(i - 1)]);
  k.ErositesSzam = darab;
}

std::vector<std::string> ErositesFigyelmeztetesek(const KampanyAllapot& k) {
  std::vector<std::string> ki;
  for (int i = 1; i <= k.ErositesSzam; ++i) {
    const Erosites& e = k.Erositesek[i];
    const std::string hol = "reinforcement " + std::to_string(i) + ": ";
    if (e.Honap < 1 || e.Honap > 12 || e.Het < 1 || e.Het > 4) {
      ki.push_back(hol + "date " + std::to_string(e.Ev) + "-" + std::to_string(e.Honap) + "-" + std::to_string(e.Het) +
                   " is no week of the calendar");
    }
    if (e.Korlatozott != 0 && e.Korlatozott != 1) {
      ki.push_back(hol + "limited-intervention flag " + std::to_string(e.Korlatozott) + ", read as 0 (only 1 is set)");
    }
    for (int r = 1; r <= e.Sablon.EzredSzam; ++r) {
      const int p = e.Szazalek[r];
      if (p < 1 || p > 100) ki.push_back(hol + "regiment " + std::to_string(r) + " at " + std::to_string(p) + " percent strength");
    }
  }
  return ki;
}

std::vector<std::uint8_t> ErositesFajl(const KampanyAllapot& k) {
  EgeszIro ki;
  long long ellenorzo = k.ErositesSzam;
  ki.Ir(k.ErositesSzam);
  auto fej = [&](int v) {
    ki.Ir(v);
    ellenorzo += v;
  };
  for (int i = 1; i <= k.ErositesSzam; ++i) {
    const Erosites& e = k.Erositesek[i];
    const Hadtest& h = e.Sablon;
    for (int v : {e.Ev, e.Honap, e.Het, e.Oldal, e.Korlatozott, h.X, h.Y, h.FoCsoport, h.Tabornok, h.Formacio, h.EzredSzam}) fej(v);
    for (int r = 1; r <= h.EzredSzam; ++r) {
      ki.Ir(h.EzredLista[r]);
      ki.Ir(e.Szazalek[r]);
      ellenorzo = (ellenorzo + h.EzredLista[r] + e.Szazalek[r]) % kModulus;
    }
  }
  ki.Ir(static_cast<std::int32_t>(ellenorzo));
  return ki.Adat();
}

}  // namespace kel
