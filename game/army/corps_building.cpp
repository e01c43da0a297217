// Creating corps, moving regiments between them, merging and splitting regiments.
#include <array>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/army/generals.h"
#include "game/army/reconnaissance.h"
#include "game/army/regiment.h"
#include "game/army/stacking.h"
#include "game/army/general_choice.h"
#include "game/state/messages.h"
#include "game/core/numbers.h"
#include "game/state/random.h"

namespace kel {
namespace {


// Takes a regiment out of a corps' list: the last entry fills its place.
void ListarolLe(Hadtest& h, int ezred) {
  // Does nothing when the regiment is not listed. The list order is not kept.
  for (int i = 1; i <= h.EzredSzam; ++i) {
    if (h.EzredLista[i] == ezred) {
      h.EzredLista[i] = h.EzredLista[h.EzredSzam];
      h.EzredLista[h.EzredSzam] = 0;
      --h.EzredSzam;
      return;
    }
  }
}

int TeljesLetszam(const KampanyAllapot& k, const Ezred& r) { return k.EzredTipusok[r.Tipus].TeljesLetszam; }

// A free general whose class belongs to the group, the last one first; 0 when none.
int SzabadTabornok(const KampanyAllapot& k, int oldal, int csoport) {
  const OldalAllapot& o = k.Oldal[oldal];
  for (int t = o.TabornokSzam; t >= 1; --t) {
    const Tabornok& g = o.Tabornokok[t];
    if (TabornokSzabad(g) && (g.Nemzetiseg == csoport || Osztalyterkep(g.Nemzetiseg) == csoport)) return t;
  }
  return 0;
}

// Per regiment type, the men the corps' regiments of that type lack to full strength (a
// regiment above full strength counts negative).
using TipusHiany = std::array<long, kMaxEzredTipus + 1>;
// For example two regiments of a 1000-strength type holding 700 and 400 men give 300 + 600 = 900.
TipusHiany Hianyok(const KampanyAllapot& k, int s, const Hadtest& h) {
  TipusHiany hiany{};
  for (int i = 1; i <= h.EzredSzam; ++i) {
    const Ezred& r = k.EZ(s, h.EzredLista[i]);
    hiany[r.Tipus] += TeljesLetszam(k, r) - r.Letszam;
  }
  return hiany;
}

// The other regiments of its type lack at least as many men as the regiment has.
bool Jelolt(const KampanyAllapot& k, const TipusHiany& hiany, const Ezred& r) {
  // For example with 800 and 150 men of a 1000 type the shortfall is 1050. For the 150 regiment,
  // 1050 - 850 = 200 >= 150, so it can be merged; for the 800 regiment, 1050 - 200 = 850 < 800 is
  // false.
  return hiany[r.Tipus] - (TeljesLetszam(k, r) - r.Letszam) >= r.Letszam;
}

}  // namespace

bool HadtestLetrehoz(Jatek& j, int s, int b, const Hadtest& sablon) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[s];
  // A side not played by the computer that has fewer than HadtestSzam + 30 available generals, and
  // under 200 in all, gets 30 new ones.
  if (o.JatekosTipus != kGepiJatekos && ElerhetoTabornokSzam(k, s) < o.HadtestSzam + 30 && o.TabornokSzam < 200) {
    for (int i = 0; i < 30; ++i) UjTabornok(j, s, s == 1 ? 1 : Veletlen(k, 2) + 1, true);
  }
  if (sablon.Tabornok == 0) {
    j.kepernyo->Figyelmeztetes("Elfogyott a tabornok");
    return false;
  }
  // A slot may only reuse an existing corps or take the first free one.
  if (b < 1 || b > o.HadtestSzam + 1 || b > kMaxHadtest) HivatkozasHiba("corps slot " + std::to_string(b));
  int sprite = 0;
  // A new slot raises the corps count and the hex's corps counter; a reused slot keeps its sprite.
  if (b > o.HadtestSzam) {
    o.HadtestSzam += 1;
    k.HexRef({sablon.X, sablon.Y}).HadtestekSzama += 1;
  } else {
    sprite = o.Hadtestek[b].Sprite;
  }
  Hadtest& h = o.Hadtestek[b];
  h = sablon;
  h.Sprite = sprite;
  h.EzredSzam = 0;
  h.Lovassag = h.Gyalogsag = h.Agyu = 0;
  h.BecsultHiba = 0;
  h.Sorszam = b;
  if (k.Nehezseg == 1) h.Formacio = 4;
  // The general must exist, may command no other corps, and no other slot may name it.
  if (h.Tabornok < 1 || h.Tabornok > o.TabornokSzam) HivatkozasHiba("general " + std::to_string(h.Tabornok));
  Tabornok& t = o.Tabornokok[h.Tabornok];
  if (t.Hadtest != 0 && t.Hadtest != b) HivatkozasHiba("general " + std::to_string(h.Tabornok) + " already commands a corps");
  for (int c = 1; c <= o.HadtestSzam; ++c) {
    if (c != b && o.Hadtestek[c].Tabornok == h.Tabornok) HivatkozasHiba("general " + std::to_string(h.Tabornok) + " named by two corps");
  }
  t.Hadtest = b;
  h.EzredLista.fill(0);
  // Collects the regiments that already name slot b, up to 100 of them.
  for (int r = 1; r <= o.EzredSzamlalo && h.EzredSzam < 100; ++r) {
    if (o.Ezredek[r].Hadtest == b) h.EzredLista[++h.EzredSzam] = r;
  }
  h.Ikon = 2;
  h.Jeloles = 0;
  int varos = k.HexRef({h.X, h.Y}).HexVaros;
  if (varos > 0 && h.Helyorseg == 1) k.Varosok[varos].HelyorsegHadtest = b;
  if (h.EzredSzam > 0) HexSorrendBeallit(j, s, b, {h.X, h.Y});
  return true;
}

int UjCsataHadtest(Jatek& j, int oldal, Hex hely, int csoport, int formacio, int taktika, Hadtest sablon) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[oldal];
  // Returns the new slot number, or 0 when the slots are full or no general can be found or made.
  if (o.HadtestSzam >= kMaxHadtest) return 0;
  // Makes one more general when the generals barely outnumber the corps.
  if (o.HadtestSzam + 1 >= o.TabornokSzam) UjTabornok(j, oldal, csoport, true);
  int tabornok = SzabadTabornok(k, oldal, csoport);
  if (tabornok == 0) tabornok = UjTabornok(j, oldal, csoport, true);
  if (tabornok == 0) return 0;
  const int index = o.HadtestSzam + 1;
  sablon.Sorszam = index;
  sablon.Tabornok = tabornok;
  sablon.FoCsoport = csoport;
  sablon.X = hely.x;
  sablon.Y = hely.y;
  sablon.Formacio = formacio;
  sablon.Taktika = taktika;
  sablon.Irany = oldal == 1 ? 5 : 2;
  if (!HadtestLetrehoz(j, oldal, index, sablon)) return 0;
  return index;
}

// Returns an empty string when the move is allowed, otherwise the message to show. A garrison must
// keep at least one fortress battery, and the target garrison must have room in its city, with
// guns counted against AgyuFerohely and men against Ferohely.
std::string HelyorsegAkadaly(const KampanyAllapot& k, int s, int r, int t) {
  const OldalAllapot& oa = k.Oldal[s];
  const Ezred& ez = oa.Ezredek[r];
  const int o = ez.Hadtest;
  const Hadtest& cel = oa.Hadtestek[t];
  const int varos = k.HexRef({cel.X, cel.Y}).HexVaros;
  if (o > 0 && oa.Hadtestek[o].Helyorseg && ez.Tipus == kTipusErodTuzer) {
    int uteg = 0;
    const Hadtest& forras = oa.Hadtestek[o];
    for (int i = 1; i <= forras.EzredSzam; ++i) uteg += oa.Ezredek[forras.EzredLista[i]].Tipus == kTipusErodTuzer;
    if (uteg < 2) return "Erõd nem maradhat várüteg nélkül";
  }
  if (o > 0 && cel.Helyorseg && varos > 0) {
    const Varos& v = k.Varosok[varos];
    bool fer = ez.Fegyvernem == kTuzer ? cel.Agyu + ez.Letszam <= v.AgyuFerohely
                                       : cel.Lovassag + cel.Gyalogsag + ez.Letszam <= v.Ferohely;
    if (!fer) return "Ezred nem fér be az erõdbe";
  }
  return {};
}

// Moves regiment r into corps t. The checks come first, then the regiment is reassigned, taken off
// the source list and added to the target. When the target is empty, it inherits the source's
// formation, reconnaissance and tactic. A move costs 5 morale, and 10 readiness more when the
// formations differ, the target's formation is not 1 or 6 and the difficulty is not 1.
bool EzredAthelyez(Jatek& j, int s, int r, int t, bool uresenTart) {
  KampanyAllapot& k = j.k;
  if (t == 0) return false;
  OldalAllapot& oa = k.Oldal[s];
  Ezred& ez = oa.Ezredek[r];
  const int o = ez.Hadtest;
  Hadtest& cel = oa.Hadtestek[t];
  if (cel.EzredSzam >= kEzredFelvetelHatar) {
    UzenetSorosnak(j, "Hadtestek maximális egységszáma 50!");
    return false;
  }
  if (const std::string akadaly = HelyorsegAkadaly(k, s, r, t); !akadaly.empty()) {
    UzenetSorosnak(j, akadaly);
    return false;
  }
  ez.Hadtest = t;
  if (o > 0) {
    ListarolLe(oa.Hadtestek[o], r);
    if (oa.Hadtestek[o].EzredSzam > 0) HadtestFrissit(j, s, o);
  }
  cel.EzredLista[++cel.EzredSzam] = r;
  if (o > 0 && k.Nehezseg != 1 && cel.Formacio != oa.Hadtestek[o].Formacio && cel.Formacio != 1 && cel.Formacio != 6) {
    ez.Keszenlet = Korlat(ez.Keszenlet - 10);
  }
  if (o > 0 && cel.EzredSzam == 1) {
    cel.Formacio = oa.Hadtestek[o].Formacio;
    cel.Felderitettseg = oa.Hadtestek[o].Felderitettseg;
    cel.Taktika = oa.Hadtestek[o].Taktika;
  }
  ez.Moral = Korlat(ez.Moral - 5);
  EzredFrissit(j, s, r);
  if (o > 0) {
    Hadtest& forras = oa.Hadtestek[o];
    if (forras.EzredSzam > 0) {
      HadtestFrissit(j, s, o);
      // Repair or entrenching orders are cancelled once the infantry falls below the 1000 or 3000
      // they need.
      if ((forras.Parancs == kParancsJavitas && forras.Gyalogsag < 1000) || (forras.Parancs == kParancsSancolas && forras.Gyalogsag < 3000)) forras.Parancs = kNincsParancs;
      if (forras.Parancs == kNincsParancs) forras.ParancsIdo = 0;
    } else if (uresenTart) {
      forras.Gyalogsag = forras.Lovassag = forras.Agyu = forras.OstromAgyu = 0;
      j.kepernyo->HadtestFrissites(s, o);
    } else {
      Hex hely{forras.X, forras.Y};
      // Dissolving may move the last corps into slot o; the target's number follows it.
      int utolso = oa.HadtestSzam;
      HadtestFeloszlat(j, s, o);
      if (t == utolso) t = o;
      // After dissolving, the top corps left on the hex becomes the selected one and moves to the
      // front of the hex order.
      HexHadtest felso = HexFelsoHadtest(k, s, hely, k.SorosOldal);
      k.KijeloltOldal = s;
      k.KijeloltHadtest = felso.Hadtest;
      if (felso.Hadtest > 0) {
        oa.Hadtestek[felso.Hadtest].Sorrend = 1;
        j.kepernyo->HadtestFrissites(s, felso.Hadtest);
      }
    }
  }
  HadtestFrissit(j, s, t);
  Hadtest& vegso = oa.Hadtestek[t];
  // Receiving a regiment lowers the target's reconnaissance level by one, and its estimate is
  // redone.
  if (vegso.Felderitettseg > 1) {
    --vegso.Felderitettseg;
    BecslesFrissites(j, s, t);
  }
  return true;
}

void BeolvaszthatoJeloles(KampanyAllapot& k, int s, int c) {
  OldalAllapot& o = k.Oldal[s];
  Hadtest& h = o.Hadtestek[c];
  const TipusHiany hiany = Hianyok(k, s, h);
  for (int i = 1; i <= h.EzredSzam; ++i) {
    Ezred& r = o.Ezredek[h.EzredLista[i]];
    r.Beolvasztando = Jelolt(k, hiany, r) ? 1 : 0;
  }
}

// A regiment that belongs to no corps cannot be merged.
bool Beolvaszthato(const KampanyAllapot& k, int s, int ezred) {
  const Ezred& r = k.EZ(s, ezred);
  if (r.Hadtest < 1) return false;
  return Jelolt(k, Hianyok(k, s, k.HT(s, r.Hadtest)), r);
}

void Beolvasztas(Jatek& j, int s, int ezred) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[s];
  Ezred& r = o.Ezredek[ezred];
  const Hadtest& h = o.Hadtestek[r.Hadtest];
  const int db = h.EzredSzam;
  // Men go to the other regiments of the same type in list order, each filled up to full strength,
  // until none are left.
  for (int i = 1; i <= db && r.Letszam > 0; ++i) {
    int oi = h.EzredLista[i];
    if (oi == ezred || o.Ezredek[oi].Tipus != r.Tipus) continue;
    Ezred& m = o.Ezredek[oi];
    int hely = TeljesLetszam(k, m) - m.Letszam;
    int atad = hely < r.Letszam ? hely : r.Letszam;
    if (m.Letszam + atad != 0) {
      // Weighted by men. For example 800 men at experience 60 taking 150 at 40 give (48000 + 6000)
      // / 950 = 56.8, which rounds to 57.
      auto kever = [&](int mi, int rv) { return Kerekit(static_cast<double>(mi * m.Letszam + rv * atad) / (m.Letszam + atad)); };
      m.Tapasztalat = kever(m.Tapasztalat, r.Tapasztalat);
      m.Moral = kever(m.Moral, r.Moral);
      m.Keszenlet = kever(m.Keszenlet, r.Keszenlet);
      m.Ellatmany = kever(m.Ellatmany, r.Ellatmany);
    }
    m.Letszam += atad;
    r.Letszam -= atad;
  }
  EzredTorles(j, s, ezred);
}

// Marks each corps, then walks its list. After a merge the marks are recomputed, because the
// shortfalls have changed, and i stays put so the same position is read again.
void BeolvasztasKorVegen(Jatek& j, int s) {
  KampanyAllapot& k = j.k;
  for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
    BeolvaszthatoJeloles(k, s, c);
    int i = 1;
    while (c <= k.Oldal[s].HadtestSzam && i <= k.HT(s, c).EzredSzam) {
      int r = k.HT(s, c).EzredLista[i];
      if (k.EZ(s, r).Beolvasztando) {
        int elotte = k.Oldal[s].HadtestSzam;
        Beolvasztas(j, s, r);
        // A merge never empties the corps (the regiment had comrades of its type).
        if (k.Oldal[s].HadtestSzam < elotte) break;
        BeolvaszthatoJeloles(k, s, c);
      } else {
        ++i;
      }
    }
  }
}

// Returns an empty string when the regiment may be split, otherwise the first reason against it.
std::string KetteosztasAkadaly(const KampanyAllapot& k, int s, int ezred) {
  const OldalAllapot& o = k.Oldal[s];
  const Ezred& r = o.Ezredek[ezred];
  if (r.Hadtest < 1) return "Az ezred nem tartozik hadtesthez";
  if (o.Hadtestek[r.Hadtest].EzredSzam >= kEzredFelvetelHatar) return "Hadtestek maximális egységszáma 50!";
  if (r.Fegyvernem == kTuzer && r.Letszam < kKetteoszthatoAgyu) return "Kettéosztáshoz legalább 2 ágyú kell";
  if (r.Fegyvernem != kTuzer && r.Letszam < kKetteoszthatoLetszam) return "Kettéosztáshoz legalább 300 ember kell";
  if (o.EzredSzamlalo >= kMaxEzred) return "Hiba! Beteltek az ezred helyek!";
  return {};
}

bool Ketteosztas(Jatek& j, int s, int ezred) {
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[s];
  Ezred& r = o.Ezredek[ezred];
  const int c = r.Hadtest;
  if (!KetteosztasAkadaly(k, s, ezred).empty()) return false;
  r.Moral = Korlat(r.Moral - 5);
  const int teljes = TeljesLetszam(k, r);
  Ezred sablon = r;
  sablon.Hadtest = 0;
  // A third is split off. For example 900 men of a 1000 type give 300 men (30%) to the new
  // regiment and leave 600 (60%).
  int resz = Kerekit(r.Letszam / 3.0);
  sablon.Letszam = resz;
  sablon.Szazalek = Kerekit(static_cast<double>(resz) * 100 / teljes);
  r.Letszam -= resz;
  r.Szazalek = Kerekit(static_cast<double>(r.Letszam) * 100 / teljes);
  // The source corps is refreshed before the new regiment joins it.
  HadtestFrissit(j, s, c);
  // The copy is created in no corps and then moved in. The move costs 5 morale more, so morale is
  // copied back from the original afterwards, and both parts keep the single 5-point loss.
  int n = UjEzred(j, s, 0, sablon);
  o.Ezredek[n].Mozgaspont = o.Ezredek[ezred].Mozgaspont;
  o.Ezredek[n].Letszam = resz;
  EzredAthelyez(j, s, n, c, false);
  o.Ezredek[n].Moral = o.Ezredek[ezred].Moral;
  return true;
}

}  // namespace kel
