#include "game/army/reinforcements.h"

#include <cstdint>

namespace kel {
namespace {

constexpr int kModulus = 2000;
constexpr int kVeteranEltolas = 20;  // a type above the number of types arrives as veterans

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
  for (Erosites& e : uj) {
    e.Ev = fej(1, 9999, "year");
    e.Honap = fej(1, 12, "month");
    e.Het = fej(1, 4, "week");
    e.Oldal = fej(1, 2, "side");
    e.Korlatozott = fej(0, 1, "limited-intervention flag");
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
      // Supply sharing divides by the strength percentage: 0 is not a regiment.
      const int szazalek = olvas(1, 100, "strength percentage");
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
