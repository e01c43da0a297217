/*
 * Steps a calendar of four weeks a month and twelve months a year, one week at a time. It also
 * formats a date as a compact number string, an English phrase or a Hungarian Mondat sentence. The
 * stepping functions take and return Datum by value, and both text forms print an out-of-range
 * month as a number.
 */
#include <array>
#include <cstdio>
#include <string>

#include "game/core/campaign.h"

namespace kel {

Datum HetElore(Datum d) {
  // Week 4 of month 12 rolls over to week 1 of month 1 of the next year; the month moves only when
  // the week wraps.
  if (++d.Het > 4) {
    d.Het = 1;
    if (++d.Honap > 12) {
      d.Honap = 1;
      ++d.Ev;
    }
  }
  return d;
}

Datum HetVissza(Datum d) {
  // This is the exact inverse: week 1 of month 1 goes back to week 4 of month 12 of the year
  // before.
  if (--d.Het < 1) {
    d.Het = 4;
    if (--d.Honap < 1) {
      d.Honap = 12;
      --d.Ev;
    }
  }
  return d;
}

Datum HetLeptet(Datum d, int hetek) {
  // It steps one week per loop, so a count of 0 returns d unchanged and the cost grows with the
  // count.
  for (; hetek > 0; --hetek) d = HetElore(d);
  for (; hetek < 0; ++hetek) d = HetVissza(d);
  return d;
}

std::string DatumSzoveg(Datum d) {
  char buf[32];
  // Ev 10, Honap 3, Het 2 gives "10.03.02"; the literal 0 pads the week.
  std::snprintf(buf, sizeof buf, "%d.%02d.0%d", d.Ev, d.Honap, d.Het);
  return buf;
}

std::string DatumAngolul(Datum d) {
  static constexpr std::array<const char*, 12> kHonapok = {"January", "February", "March",     "April",   "May",      "June",
                                                           "July",    "August",   "September", "October", "November", "December"};
  // A month out of range (a damaged save being reported) still prints as a number.
  const std::string honap = d.Honap >= 1 && d.Honap <= 12 ? kHonapok[static_cast<std::size_t>(d.Honap - 1)]
                                                           : "month " + std::to_string(d.Honap);
  return std::to_string(d.Ev) + " " + honap + ", week " + std::to_string(d.Het);
}

Mondat DatumMondat(Datum d) {
  static constexpr std::array<const char*, 12> kHonapok = {"január",  "február",    "március", "április",
                                                           "május",   "június",     "július",  "augusztus",
                                                           "szeptember", "október", "november", "december"};
  // Unlike DatumAngolul, a bad month here becomes a bare number with no word before it.
  const Mondat honap = d.Honap >= 1 && d.Honap <= 12 ? Mondat(kHonapok[static_cast<std::size_t>(d.Honap - 1)])
                                                     : Mondat::Szam(d.Honap);
  return Mondat("{ev}. {honap}, {het}. hét", {{"ev", Mondat::Szam(d.Ev)}, {"honap", honap}, {"het", Mondat::Szam(d.Het)}});
}

}  // namespace kel
