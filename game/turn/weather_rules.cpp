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

// The state a roll of 1..100 gives: the first whose running sum of chances passes the roll,
// else the last. The chances need not add up to 100.
template <int N>
int Allapot(const Tabla<int, 1, N>& esely, int d) {
  int hatar = 0;
  for (int i = 1; i < N; ++i) {
    hatar += esely[i];
    if (d < hatar) return i;
  }
  return N;
}

bool EgMegengedett(int eg, bool fagy) {
  if (eg == kHo) return fagy;
  if (eg == kEso) return !fagy;
  return true;
}

}  // namespace

int EgTablaElakad(const IdojarasHonap& m) {
  for (bool fagy : {true, false}) {
    bool lehet = false;
    bool illik = false;
    for (int d = 1; d <= 100; ++d) {
      lehet = lehet || (Allapot(m.HoTabla, d) == kFagy) == fagy;
      illik = illik || EgMegengedett(Allapot(m.EgTabla, d), fagy);
    }
    if (lehet && !illik) return fagy ? kFagy : 2;
  }
  return 0;
}

void IdojarasSorsol(Jatek& j, int huzas) {
  KampanyAllapot& k = j.k;
  if (huzas == 1) {
    const IdojarasHonap& m = k.IdojarasTabla[k.Most.Honap];
    k.ElozoHomerseklet = k.Homerseklet;
    k.ElozoIdojaras = k.Idojaras;
    k.ElozoTalaj = k.Talaj;

    int d = Veletlen(k, 100);
    k.Homerseklet = Allapot(m.HoTabla, d);
    const bool fagy = k.Homerseklet == kFagy;
    const bool fagyElobb = k.ElozoHomerseklet == kFagy;

    // Redrawn until the sky fits the temperature. The loader rejects tables that can never
    // fit; should such a table reach this point anyway, the draw stops at a dry sky.
    int eg = 0;
    int egHuzas = 0;
    for (int n = 0; n < kEgMaxHuzas; ++n) {
      egHuzas = Veletlen(k, 100);
      eg = Allapot(m.EgTabla, egHuzas);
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

std::vector<std::string> IdojarasAllapotHibak(int homerseklet, int idojaras, int talaj, int folyok, int duna) {
  std::vector<std::string> ki;
  auto tartomany = [&](const char* nev, int v, int felso) {
    if (v < 1 || v > felso) ki.push_back(std::string(nev) + " " + std::to_string(v) + " is not 1.." + std::to_string(felso));
  };
  tartomany("temperature", homerseklet, 3);
  tartomany("sky", idojaras, 4);
  tartomany("ground", talaj, 4);
  tartomany("rivers", folyok, 4);
  tartomany("Danube", duna, 4);
  if (!ki.empty()) return ki;
  const bool fagy = homerseklet == kFagy;
  const std::string ido = fagy ? "in frost" : "without frost (temperature " + std::to_string(homerseklet) + ")";
  if (!EgMegengedett(idojaras, fagy)) ki.push_back(fagy ? "no rain (sky 3) in frost" : "snow (sky 4) needs frost");
  if (fagy ? folyok < 3 : folyok == kBefagyott) {
    ki.push_back("rivers " + std::to_string(folyok) + " " + ido + ": a week of frost leaves them 3 or 4, a mild one 1..3");
  }
  // The Danube freezes more slowly: in a first week of frost it may still run free, or rise
  // in a flood month; only a mild week thaws it.
  if (!fagy && duna == kBefagyott) ki.push_back("Danube 4 " + ido + ": only frost keeps it frozen");
  if (fagy ? talaj < 3 : talaj > 2) {
    ki.push_back("ground " + std::to_string(talaj) + " " + ido + ": a week of frost leaves it 3 or 4, a mild one 1 or 2");
  }
  return ki;
}

}  // namespace kel
