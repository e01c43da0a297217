#include <cstdio>

#include "game/core/campaign.h"

namespace kel {

Datum HetElore(Datum d) {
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
  for (; hetek > 0; --hetek) d = HetElore(d);
  for (; hetek < 0; ++hetek) d = HetVissza(d);
  return d;
}

std::string DatumSzoveg(Datum d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%02d.0%d", d.Ev, d.Honap, d.Het);
  return buf;
}

}  // namespace kel
