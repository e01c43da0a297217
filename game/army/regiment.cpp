/*
 * Builds regiments from templates and keeps their derived values and names. UjEzred stores a
 * template at a new or given index with its strength and serial. EzredFrissit recomputes percent,
 * combat value, fire power, scouting values and movement from the type, the readiness, experience
 * and supply, and the corps' formation and general. The regiment must belong to a live corps.
 */
#include "game/army/regiment.h"

#include "game/core/numbers.h"
#include "game/state/text.h"

namespace kel {

namespace {

// A type's full strength as a divisor; a damaged type record must not divide by zero.
double TeljesLetszamOszto(const EzredAlap& t) { return t.TeljesLetszam > 0 ? t.TeljesLetszam : 1; }

}  // namespace

int UjEzred(Jatek& j, int oldal, int index, const Ezred& sablon) {
  auto& k = j.k;
  auto& o = k.Oldal[oldal];
  const EzredAlap& t = k.EzredTipusok[sablon.Tipus];
  if (index == 0) {
    // Appending fails with a warning once the counter is full. The type's serial advances only on
    // append, so writing at a given index reuses the current serial.
    if (o.EzredSzamlalo >= kMaxEzred) {
      j.kepernyo->Figyelmeztetes("Hiba! Beteltek az ezred helyek!");
      return 0;
    }
    index = ++o.EzredSzamlalo;
    ++o.TipusSorszam[sablon.Tipus];
  }
  Ezred& e = k.EZ(oldal, index);
  e = sablon;
  e.Veszteseg = 0;
  e.Fegyvernem = t.Fegyvernem;
  e.Sorszam = o.TipusSorszam[sablon.Tipus];
  e.Felderithetoseg = t.Felderithetoseg;
  // Strength is the type's full strength times the percent: 800 at 75 gives 600.
  e.Letszam = Kerekit(static_cast<double>(t.TeljesLetszam) * sablon.Szazalek / 100.0);
  e.Nev = EzredNev(k, oldal, index);
  // EzredFrissit cuts these points back to the regiment's maximum.
  e.Mozgaspont = 255;
  return index;
}

void EzredFrissit(Jatek& j, int oldal, int ezred) {
  auto& k = j.k;
  Ezred& e = k.EZ(oldal, ezred);
  const EzredAlap& t = k.EzredTipusok[e.Tipus];

  e.Szazalek = Kerekit(e.Letszam * 100.0 / TeljesLetszamOszto(t));
  if (e.Szazalek == 0) e.Szazalek = 1;

  // Readiness and experience shortfalls count squared. Readiness 80 gives (48 + 50) / 100 = 0.98,
  // and readiness 0 gives 0.5. Experience 70 gives 0.91, and experience 0 gives 0.
  const double keszHiany = (100 - e.Keszenlet) / 10.0;
  const double fK = (Kerekit(50.0 * (100.0 - keszHiany * keszHiany) / 100.0) + 50) / 100.0;
  const double tapHiany = (100 - e.Tapasztalat) / 10.0;
  const double fT = (100.0 - tapHiany * tapHiany) / 100.0;

  e.Harcertek = Kerekit(t.Harcertek * fK * fT);
  // The strength-weighted value is taken before low supply halves combat value, below 30, and
  // halves it again below 15.
  e.HarcertekLetszam = Kerekit(e.Harcertek * static_cast<double>(e.Szazalek) / 100.0);
  if (e.Ellatmany < 30) {
    e.Harcertek /= 2;
    if (e.Ellatmany < 15) e.Harcertek /= 2;
  }
  e.Tuzero = Kerekit(t.Tuzero * fK * fT * 2.0 / 3.0);

  // The scouting threshold is two thirds of the type's, raised by a quarter below 50 percent and
  // again below 20 percent. Detectability follows the percent, with a floor of 3.
  e.FelderitesiKuszob = t.FelderitesiKuszob * 2 / 3;
  if (e.Szazalek < 50) e.FelderitesiKuszob = e.FelderitesiKuszob * 5 / 4;
  if (e.Szazalek < 20) e.FelderitesiKuszob = e.FelderitesiKuszob * 5 / 4;
  e.Felderithetoseg = t.Felderithetoseg * e.Szazalek / 100;
  if (e.Felderithetoseg < 3) e.Felderithetoseg = 3;

  // The regiment must stand in a live corps: anything else is a broken cross reference.
  if (e.Hadtest < 1 || e.Hadtest > k.Oldal[oldal].HadtestSzam) TablaHiba(e.Hadtest, 1, k.Oldal[oldal].HadtestSzam);
  const Hadtest& h = k.HT(oldal, e.Hadtest);
  e.Formacio = h.Formacio;
  // At difficulty 1 the formation's march percent is ignored.
  const int p = k.Nehezseg == 1 ? 100 : k.Formaciok[e.Formacio].MenetSzazalek;
  e.MaxMozgaspont = Kerekit(static_cast<double>(t.Mozgaspont) * p * fK / 100.0);
  const int kepesseg = Tabla<Tabornok, 1, kMaxTabornok>::Benne(h.Tabornok) ? k.TB(oldal, h.Tabornok).Kepesseg : 0;
  // A general of ability 1 adds 20 percent unless the formation is 2. The result is capped at 100
  // and at 120 percent of the type's base, and insurgents get 0.
  if (kepesseg == 1 && e.Formacio != 2) e.MaxMozgaspont = e.MaxMozgaspont * 12 / 10;
  if (e.Nemzetiseg == kNemzetisegFelkelo) e.MaxMozgaspont = 0;
  if (e.Moral < 10) e.Moral = 10;
  if (e.MaxMozgaspont > 100) e.MaxMozgaspont = 100;
  if (e.MaxMozgaspont > t.Mozgaspont * 12 / 10) e.MaxMozgaspont = t.Mozgaspont * 12 / 10;
  if (e.Mozgaspont > e.MaxMozgaspont) e.Mozgaspont = e.MaxMozgaspont;
}

std::string EzredNev(const KampanyAllapot& k, int oldal, int ezred) {
  const Ezred& e = k.EZ(oldal, ezred);
  const std::string osztaly = Tabla<std::string, 1, 11>::Benne(e.Nemzetiseg) ? k.NemzetisegNev[e.Nemzetiseg] : "";
  const std::string tipus =
      Tabla<EzredAlap, 1, kMaxEzredTipus>::Benne(e.Tipus) ? k.EzredTipusok[e.Tipus].Nev : "";
  // A class or type index out of range leaves that part empty.
  return Vag(std::to_string(e.Sorszam) + ". " + osztaly + " " + tipus, 35);
}

Mondat EzredNevMondat(const KampanyAllapot& k, int oldal, int ezred) {
  const Ezred& e = k.EZ(oldal, ezred);
  Mondat osztaly = Tabla<std::string, 1, 11>::Benne(e.Nemzetiseg) ? Mondat(k.NemzetisegNev[e.Nemzetiseg]) : Mondat::Szo("");
  Mondat tipus =
      Tabla<EzredAlap, 1, kMaxEzredTipus>::Benne(e.Tipus) ? Mondat(k.EzredTipusok[e.Tipus].Nev) : Mondat::Szo("");
  return Mondat("{sorszam}. {osztaly} {tipus}",
                {{"sorszam", Mondat::Szam(e.Sorszam)}, {"osztaly", osztaly}, {"tipus", tipus}});
}

}  // namespace kel
