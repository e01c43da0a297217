#include "game/turn/weather_rules.h"

#include "game/map/layers.h"
#include "game/state/random.h"

namespace kel {
namespace {

constexpr int kFagy = 1;
constexpr int kEso = 3;
constexpr int kHo = 4;
constexpr int kBefagyott = 4;
constexpr int kArvizEsely = 26;  // a flood month's rise needs a roll below this

int EgAllapot(const IdojarasHonap& m, int d) {
  int hatar = 0;
  for (int i = 1; i <= 3; ++i) {
    hatar += m.EgTabla[i];
    if (d < hatar) return i;
  }
  return 4;
}

bool EgMegengedett(int eg, bool fagy) {
  if (eg == kHo) return fagy;
  if (eg == kEso) return !fagy;
  return true;
}

}  // namespace

bool EgTablaJo(const IdojarasHonap& m) {
  // A roll of 100 always yields snow, which frost allows; a mild week needs a roll of
  // 1..99 that gives sky 1..3.
  return m.EgTabla[1] + m.EgTabla[2] + m.EgTabla[3] >= 2;
}

void IdojarasSorsol(Jatek& j, int huzas) {
  KampanyAllapot& k = j.k;
  if (huzas == 1) {
    const IdojarasHonap& m = k.IdojarasTabla[k.Most.Honap];
    k.ElozoHomerseklet = k.Homerseklet;
    k.ElozoIdojaras = k.Idojaras;
    k.ElozoTalaj = k.Talaj;

    int d = Veletlen(k, 100);
    if (d < m.HoTabla[1]) {
      k.Homerseklet = 1;
    } else if (d < m.HoTabla[1] + m.HoTabla[2]) {
      k.Homerseklet = 2;
    } else {
      k.Homerseklet = 3;
    }
    const bool fagy = k.Homerseklet == kFagy;
    const bool fagyElobb = k.ElozoHomerseklet == kFagy;

    // Redrawn until the sky fits the temperature. The loader rejects tables that can never
    // fit; should such a table reach this point anyway, the draw stops at a dry sky.
    int eg = 0;
    int egHuzas = 0;
    for (int n = 0; n < kEgMaxHuzas; ++n) {
      egHuzas = Veletlen(k, 100);
      eg = EgAllapot(m, egHuzas);
      if (EgMegengedett(eg, fagy)) break;
      eg = 0;
    }
    if (eg == 0) {
      eg = 1;
      egHuzas = 100;
    }
    k.Idojaras = eg;
    const bool eso = eg == kEso;
    const bool havazas = eg == kHo;
    const bool esoElobb = k.ElozoIdojaras == kEso;

    int f = k.Folyok;
    if (f == kBefagyott && !fagy) {
      f = 3;
    } else if (fagy && fagyElobb) {
      f = kBefagyott;
    } else if (f == 3 && fagy) {
      f = kBefagyott;
    } else if (fagy) {
      f = 3;
    } else if (eso && esoElobb) {
      f = 2;
    } else {
      f = 1;
    }
    if (f == 1 && m.AradasHonap == 1 && egHuzas < kArvizEsely) f = 2;
    k.Folyok = f;

    d = Veletlen(k, 100);
    int du = k.Duna;
    if (du == kBefagyott && fagy) {
      du = kBefagyott;
    } else if (du == kBefagyott) {
      du = 3;
    } else if (fagy && fagyElobb) {
      du = du == 3 ? kBefagyott : 3;
    } else if (eso && esoElobb) {
      du = 2;
    } else if (fagy && du == 3) {
      du = kBefagyott;
    } else {
      du = 1;
    }
    if (du == 1 && m.AradasHonap == 1 && d < kArvizEsely) du = 2;
    k.Duna = du;

    int t = k.ElozoTalaj;
    if (t == 3 && !fagy) {
      t = 2;
    } else if (t == 3) {
      t = 3;
    } else if (fagy && !havazas) {
      t = 4;
    } else if (esoElobb && !fagy) {
      t = 2;
    } else if (havazas) {
      t = 3;
    } else if (eso) {
      t = 2;
    } else {
      t = 1;
    }
    k.Talaj = t;
  }
  UpdateMovementCosts(k);
}

}  // namespace kel
