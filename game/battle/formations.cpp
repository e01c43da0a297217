/*
 * Loads and saves the battle formation percentages and the computer opponent's morale bonuses.
 * FormacioBetolt checks the exact file size, reads four percentages per formation in the order
 * Ertekek gives, and compares their sum modulo 2000 with a trailing checksum before it replaces
 * the campaign's formations; FormacioFajl writes the same layout, so the two must agree on that
 * order. AiBonuszBetolt reads a five-line text file into bonus slots 1 and 3, and AiBonuszFajl
 * writes those lines back.
 */
#include "game/battle/formations.h"

#include <array>

#include "game/state/core_data.h"

namespace kel {
namespace {

constexpr int kModulus = 2000;
constexpr std::size_t kErtekSzam = 4;
constexpr int kSzazalekMax = 1000;
// Morale bonuses beyond this would only serve to overflow the morale test.
constexpr int kBonuszKorlat = 1000;

// The four percentages of a formation in file order.
template <class F>
auto Ertekek(F& f) {
  // The pointer type follows F's constness, so one helper serves both the loader (int*) and the
  // writer (const int*); the order here is the order of values in the file.
  return std::array<decltype(&f.MenetKeszenlet), kErtekSzam>{&f.MenetKeszenlet, &f.MenetSzazalek, &f.HarcSzazalek, &f.VedoSzazalek};
}

}  // namespace

std::string FormacioFajlNev(int n) { return "Data\\Formacio" + std::to_string(n) + ".dat"; }

void FormacioBetolt(Jatek& j, int n) {
  const std::string nev = FormacioFajlNev(n);
  auto adat = j.fajlok.Beolvas(nev);
  // Four 4-byte values per formation plus one checksum value: with N formations the file is
  // (4N+1)*4 bytes, so 10 formations would need 164.
  const std::size_t meret = (static_cast<std::size_t>(decltype(KampanyAllapot::Formaciok)::meret) * kErtekSzam + 1) * 4;
  if (adat.size() < meret) Serult(nev, "unexpected end of file");
  if (adat.size() > meret) Serult(nev, "data after the checksum");
  EgeszOlvaso be(std::move(adat), nev);
  // Working on a copy keeps j.k.Formaciok untouched until every value and the checksum have been
  // read.
  auto uj = j.k.Formaciok;  // the names come from the text table and stay
  long long osszeg = 0;
  for (Formacio& f : uj) {
    for (int* v : Ertekek(f)) {
      *v = be.OlvasKozott(0, kSzazalekMax, "formation percentage");
      osszeg += *v;
    }
  }
  // Each value is 0..1000, so the sum is never negative and the stored checksum must lie in
  // 0..1999.
  FileCheck(osszeg % kModulus, be.Olvas(), nev);
  j.k.Formaciok = uj;
}

std::vector<std::uint8_t> FormacioFajl(const KampanyAllapot& k) {
  EgeszIro ki;
  long long osszeg = 0;
  for (const Formacio& f : k.Formaciok) {
    for (const int* v : Ertekek(f)) {
      ki.Ir(*v);
      osszeg += *v;
    }
  }
  // The same sum modulo 2000 that FormacioBetolt checks.
  ki.Ir(static_cast<std::int32_t>(osszeg % kModulus));
  return ki.Adat();
}

void AiBonuszBetolt(Jatek& j) {
  SorOlvaso be(SzovegFajlOlvas(j.fajlok, kAiBonuszNev), kAiBonuszNev);
  auto szam = [&](int sor) {
    const std::string s = be.Olvas(std::string::npos);
    // A blank or whitespace-only line counts as a bonus of 0 instead of an error.
    if (s.find_first_not_of(" \t") == std::string::npos) return 0;
    auto v = SzamSzovegbol(s, -kBonuszKorlat, kBonuszKorlat);
    if (!v) Serult(kAiBonuszNev, "line " + std::to_string(sor) + " is not a number in -1000..1000");
    return *v;
  };
  be.Atugor(2);
  const int elso = szam(3);
  be.Atugor(1);
  const int harmadik = szam(5);
  j.k.AiBonusz[1] = elso;
  // The file carries no value for slot 2, so it is always reset to 0.
  j.k.AiBonusz[2] = 0;
  j.k.AiBonusz[3] = harmadik;
}

std::vector<std::uint8_t> AiBonuszFajl(const KampanyAllapot& k) {
  return SzovegFajl({"Gépi ellenfél morálbónusza", "[honvéd]", std::to_string(k.AiBonusz[1]), "[tábornok]",
                     std::to_string(k.AiBonusz[3])});
}

}  // namespace kel
