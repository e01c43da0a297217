/*
 * Loads, checks and writes the twelve monthly weather tables of a weather file. Each month takes
 * eight bytes: four sky chances, three temperature chances and a flood flag. One checksum byte
 * follows, the sum of the 96 data bytes modulo 200. IdojarasBetolt checks the size, the checksum
 * and whether each month's sky redraw can end. It builds the months in a local table and assigns
 * that table to the campaign only after the loop. IdojarasFajl writes the same layout back, and
 * IdojarasFigyelmeztetesek lists values that load but look unintended.
 */
#include "game/turn/weather.h"

#include "game/turn/weather_rules.h"

namespace kel {
namespace {

constexpr int kHonapBajt = 8;  // four sky chances, three temperature chances, the flood flag
constexpr int kModulus = 200;

std::string HonapSzoveg(int h) { return "month " + std::to_string(h) + ": "; }

}  // namespace

std::string IdojarasFajlNev(int n) { return "Data\\Idojaras" + std::to_string(n) + ".dat"; }

void IdojarasBetolt(Jatek& j, int n) {
  const std::string nev = IdojarasFajlNev(n);
  const auto adat = j.fajlok.Beolvas(nev);
  // 12 months × 8 bytes, plus the checksum byte, make 97 bytes.
  const std::size_t meret = 12 * kHonapBajt + 1;
  if (adat.size() < meret) Serult(nev, "unexpected end of file");
  if (adat.size() > meret) Serult(nev, "data after the checksum");
  int osszeg = 0;
  // Every byte except the last is summed. For example, a sum of 4123 must match a stored checksum
  // of 123.
  for (std::size_t i = 0; i + 1 < meret; ++i) osszeg += adat[i];
  FileCheck(osszeg % kModulus, adat[meret - 1], nev);

  // Months are read in order, so byte p of month h is at (h-1)*8 plus its place in the month.
  Tabla<IdojarasHonap, 1, 12> uj{};
  std::size_t p = 0;
  for (int h = 1; h <= 12; ++h) {
    IdojarasHonap& m = uj[h];
    for (int i = 1; i <= 4; ++i) m.EgTabla[i] = adat[p++];
    for (int i = 1; i <= 3; ++i) m.HoTabla[i] = adat[p++];
    m.AradasHonap = adat[p++];
    // Odd chances still give a state on every roll (see IdojarasFigyelmeztetesek); only a
    // table whose sky redraw could never end is refused.
    if (const int homerseklet = EgTablaElakad(m)) {
      Serult(nev, HonapSzoveg(h) + "no sky the chances give fits " + (homerseklet == 1 ? "a frosty" : "a mild") +
                      " week, so the sky would be redrawn forever");
    }
  }
  j.k.IdojarasTabla = uj;
}

std::vector<std::string> IdojarasFigyelmeztetesek(const KampanyAllapot& k) {
  std::vector<std::string> ki;
  for (int h = 1; h <= 12; ++h) {
    const IdojarasHonap& m = k.IdojarasTabla[h];
    int eg = 0;
    int ho = 0;
    for (int i = 1; i <= 4; ++i) eg += m.EgTabla[i];
    for (int i = 1; i <= 3; ++i) ho += m.HoTabla[i];
    // The draw compares a 1..100 roll with the running sums: other totals shift the odds.
    if (eg != 100) ki.push_back(HonapSzoveg(h) + "sky chances add up to " + std::to_string(eg) + ", not 100");
    if (ho != 100) ki.push_back(HonapSzoveg(h) + "temperature chances add up to " + std::to_string(ho) + ", not 100");
    // The draw treats only a value of 1 as a flood month, so 0 raises no warning and anything
    // above 1 is reported.
    if (m.AradasHonap > 1) {
      ki.push_back(HonapSzoveg(h) + "flood flag " + std::to_string(m.AradasHonap) + ", read as no flood month (only 1 is one)");
    }
  }
  return ki;
}

std::vector<std::uint8_t> IdojarasFajl(const KampanyAllapot& k) {
  std::vector<std::uint8_t> ki;
  int osszeg = 0;
  // The checksum adds the byte actually written, not the int. A value of 300 is stored and summed
  // as 44, so the checksum matches what the loader sums when it reads the file back.
  auto ir = [&](int v) {
    ki.push_back(static_cast<std::uint8_t>(v));
    osszeg += static_cast<std::uint8_t>(v);
  };
  for (int h = 1; h <= 12; ++h) {
    const IdojarasHonap& m = k.IdojarasTabla[h];
    for (int i = 1; i <= 4; ++i) ir(m.EgTabla[i]);
    for (int i = 1; i <= 3; ++i) ir(m.HoTabla[i]);
    ir(m.AradasHonap);
  }
  // The modulus is the one the loader checks.
  ki.push_back(static_cast<std::uint8_t>(osszeg % kModulus));
  return ki;
}

}  // namespace kel
