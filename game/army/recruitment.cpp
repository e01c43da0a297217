/*
 * Chooses what cities recruit and turns finished recruits into regiments. AutomatikusToborzas
 * gives each idle city that recruits for the side the type LegjobbTipus scores highest, and
 * ToborzasInditas starts its timer. UjEzredVarosban builds the regiment and places it in a corps
 * standing in the city, chosen by FogadoHadtest, or forms a new corps under a weak general of the
 * class. ToborzottSzazalek gives the strength a finished regiment starts with.
 */
#include "game/army/recruitment.h"

#include <cmath>
#include <vector>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/army/general_choice.h"
#include "game/army/generals.h"
#include "game/army/regiment.h"
#include "game/core/hex.h"
#include "game/core/numbers.h"
#include "game/state/random.h"
#include "game/core/opponent_words.h"
#include "game/state/messages.h"

namespace kel {
namespace {

constexpr int kOstromTavolsag = 80;
constexpr int kOstromAgyuElegendo = 30;

bool Ostromagyu(const KampanyAllapot& k, int s, int varos) {
  // Siege guns are wanted only from March 1849 on, when GepiOstromJelzo is not set, and only for a
  // valid siege corps that is nearer than 80 to the city and has fewer than 30 siege guns.
  if (k.Most.Ev == 1848 || (k.Most.Ev == 1849 && k.Most.Honap < 3) || GepiOstromJelzo(k, s)) return false;
  const int h = GepiOstromHadtest(k, s);
  if (h < 1 || h > k.Oldal[s].HadtestSzam) return false;
  const Hadtest& ht = k.HT(s, h);
  const Varos& v = k.Varosok[varos];
  return HexTavolsag({ht.X, ht.Y}, {v.X, v.Y}) < kOstromTavolsag && ht.OstromAgyu < kOstromAgyuElegendo;
}

int LegjobbTipus(KampanyAllapot& k, int s, int varos) {
  const Varos& v = k.Varosok[varos];
  const int n = k.EzredTipusSzam;
  const int ido2 = k.EzredTipusok[kTipusLovasOnkentes].ToborzasIdo;
  int legjobb = 0;
  int legjobbPont = -999;
  for (int t = 1; t <= n; ++t) {
    const EzredAlap& a = k.EzredTipusok[t];
    const bool kizart = !ToborozhatoTipus(k, s, t);
    // The score rests on the square root of combat value. For example, combat value 100 gives vv =
    // 10, a draw below 5, plus 5 plus 10. A random part of the recruitment time is then taken off,
    // with extra draws against slow types under threat or in 1848 and against types slower than 8
    // weeks. Infantry gets a larger bonus draw.
    const int vv = Kerekit(std::sqrt(static_cast<double>(std::max(0, a.Harcertek))));
    int pont = Veletlen(k, vv / 2) + vv / 2 + 10;
    pont -= Veletlen(k, a.ToborzasIdo);
    if ((v.GepiVeszely > 1 || k.Most.Ev == 1848) && a.ToborzasIdo > ido2) pont -= Veletlen(k, 5) + 1;
    if (a.ToborzasIdo > 8) pont -= Veletlen(k, 5);
    pont += Veletlen(k, a.Fegyvernem == kGyalog ? 5 : 2);
    // The siege type ignores the score above: 10000 when siege guns are wanted, else 0.
    if (t == kTipusOstrom) pont = Ostromagyu(k, s, varos) ? 10000 : 0;
    // A type the side may not raise never wins, whatever the other scores.
    if (kizart) continue;
    // Ties keep the earlier type; when no type is allowed, 0 is returned.
    if (pont > legjobbPont) {
      legjobb = t;
      legjobbPont = pont;
    }
  }
  return legjobb;
}

// The corps in the city hex that takes a recruit: the last one already holding its type,
// else the first; 0 when none can take it.
int FogadoHadtest(const KampanyAllapot& k, int s, Hex hex, int tipus) {
  const bool gep = k.Oldal[s].JatekosTipus == kGepiJatekos;
  int elso = 0;
  int azonos = 0;
  for (int h : HexHadtestLista(k, s, hex, true)) {
    const Hadtest& ht = k.HT(s, h);
    // Corps at the regiment limit are skipped, and so are the computer's corps on a siege mission.
    if (ht.EzredSzam >= kEzredFelvetelHatar) continue;
    if (gep && GepiMisszio(k, s, h) == kMisszioOstrom) continue;
    if (elso == 0) elso = h;
    for (int i = 1; i <= ht.EzredSzam; ++i) {
      if (k.EZ(s, ht.EzredLista[i]).Tipus == tipus) azonos = h;
    }
  }
  return azonos ? azonos : elso;
}

}  // namespace

bool VarosToborozhat(const KampanyAllapot& k, int oldal, int varos) {
  const Varos& v = k.Varosok[varos];
  return v.Tulajdonos == oldal && v.ToborzoOldal == oldal;
}

bool ToborozhatoTipus(const KampanyAllapot& k, int oldal, int tipus) {
  const EzredAlap& a = k.EzredTipusok[tipus];
  return (a.ToborzoOldal == 0 || a.ToborzoOldal == oldal) && a.ToborzasIdo < 90 && tipus != kTipusErodTuzer;
}

// The side is not used: the timer is the type's recruitment time.
void ToborzasInditas(KampanyAllapot& k, int /*oldal*/, int tipus, int varos) {
  Varos& v = k.Varosok[varos];
  v.ToborzasTipus = tipus;
  v.ToborzasIdo = k.EzredTipusok[tipus].ToborzasIdo;
}

void AutomatikusToborzas(Jatek& j, int oldal) {
  KampanyAllapot& k = j.k;
  // The cities' threat values are those the computer's own turn last wrote (a person's
  // cities keep theirs): recomputing them here would draw and shift every later draw.
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    // Cities already recruiting keep their type.
    if (!VarosToborozhat(k, oldal, v) || c.ToborzasTipus != 0) continue;
    const int t = LegjobbTipus(k, oldal, v);
    if (t > 0) ToborzasInditas(k, oldal, t, v);
  }
}

int ToborzottSzazalek(const KampanyAllapot& k, int tulajdonos, int tipus) {
  if (k.EzredTipusok[tipus].Fegyvernem == kTuzer) return 100;
  // Artillery starts at full strength; other types start at the mean of the owner's zeal and 100,
  // so zeal 40 gives 70 percent.
  return (k.Oldal[tulajdonos].Lelkesedes + 100) / 2;
}

int UjEzredVarosban(Jatek& j, int s, int varos, int tipus, int szazalek, int osztaly) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[s];
  if (o.HadtestSzam > kToborzasHadtestHatar) return 0;
  const EzredAlap& a = k.EzredTipusok[tipus];
  Ezred e;
  e.Tipus = tipus;
  e.Fegyvernem = a.Fegyvernem;
  // Each starting value is a base plus a draw of up to 20 minus 10, clamped by Korlat.
  e.Moral = Korlat(Veletlen(k, 20) + o.Lelkesedes - 10);
  e.Tapasztalat = Korlat(Veletlen(k, 20) + a.Tapasztalat - 10);
  e.Keszenlet = Korlat(Veletlen(k, 20) + a.Keszenlet - 10);
  e.Ellatmany = Korlat(Veletlen(k, 20) + a.Ellatmany - 10);
  e.Szazalek = szazalek;
  e.Nemzetiseg = osztaly;

  const Varos& v = k.Varosok[varos];
  const Hex hely{v.X, v.Y};
  int r = 0;
  if (const int h = FogadoHadtest(k, s, hely, tipus)) {
    r = UjEzred(j, s, 0, e);
    if (r == 0) return 0;
    EzredAthelyez(j, s, r, h, false);
    HadtestFrissit(j, s, h);
  } else {
    if (o.HadtestSzam >= kMaxHadtest) return 0;
    const int b = o.HadtestSzam + 1;
    // A new general of the class is generated when the new corps' number reaches the side's
    // general count.
    if (b >= o.TabornokSzam) UjTabornok(j, s, osztaly, true);
    Hadtest sablon;
    sablon.Tabornok = TabornokGyenge(j, s, osztaly);
    // Without a general no corps can form, and the recruit would belong nowhere.
    if (sablon.Tabornok == 0) return 0;
    sablon.X = hely.x;
    sablon.Y = hely.y;
    sablon.Formacio = 3;
    sablon.Taktika = 2;
    sablon.Irany = s == 1 ? 5 : 2;
    GepiVarosiHadtest(sablon, hely);
    e.Hadtest = b;
    r = UjEzred(j, s, 0, e);
    if (r == 0) return 0;
    // If the corps cannot be created, the regiment is detached and removed, and 0 is returned.
    if (!HadtestLetrehoz(j, s, b, sablon)) {
      k.EZ(s, r).Hadtest = 0;
      EzredKivesz(k, s, r);
      return 0;
    }
    HadtestFrissit(j, s, b);
  }

  // A levy adds 5000 to the side's levy count instead of posting an event, and insurgent regiments
  // post none.
  if (tipus == kTipusNepfelkeles) {
    o.NepfelkelesSzam += 5000;
  } else if (osztaly != kNemzetisegFelkelo) {
    EsemenyAdd(j, s, 1, Mondat("{varos} toborzás: {egyseg} készen áll", {{"varos", Mondat::Szo(v.VarosNev)}, {"egyseg", EzredNevMondat(k, s, r)}}));
  }
  return r;
}

}  // namespace kel
