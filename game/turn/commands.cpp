/*
 * Checks and carries out the command records of a turn. UtasitasLegalis validates in stages:
 * KodIgeny's table of what each code reads, the index checks, Ertekek for the code's own values,
 * the side to move, then Elerheto for the refusals the rules already make. UtasitasVegrehajt calls
 * it before changing anything. It then turns clicks into selections in shared play, sends the
 * record to the e-mail log or network peer, prepares the undo record and hands the command to its
 * handler. In the dispatcher only move and formation make an undo possible, and Visszavon consumes
 * that once. Several handlers write the selection fields KijeloltOldal, KijeloltHadtest and
 * KijeloltHex.
 */
#include "game/turn/commands.h"

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/army/recruitment.h"
#include "game/army/formation.h"
#include "game/army/general_choice.h"
#include "game/army/movement.h"
#include "game/army/stacking.h"
#include "game/battle/orders.h"
#include "game/core/numbers.h"
#include "game/turn/turn_cycle.h"
#include "game/turn/victory.h"

namespace kel {
namespace {

bool Oldal(int s) { return s == 1 || s == 2; }

// A live corps means side 1 or 2 and an index up to the side's corps count. The side is tested
// first, so k.Oldal is never indexed with a bad side.
bool ElHadtest(const KampanyAllapot& k, int s, int h) { return Oldal(s) && h >= 1 && h <= k.Oldal[s].HadtestSzam; }

std::string Szam(int n) { return std::to_string(n); }

// For whom a code acts.
enum class Kiado {
  Senki,           // no side: Oldal is not read, or names the corps shown
  Soros,           // the side to move, named in Oldal
  SorosVagyNulla,  // the side to move, which Oldal names or leaves 0
};

// Which values each code reads, and for whom it acts.
struct Igeny {
  bool hadtest = false;  // Oldal + Hadtest name a live corps
  bool hex = false;      // X, Y on the map
  Kiado kiado = Kiado::Soros;
};

// The braces fill Igeny's fields in order. So {true, true} asks for a corps and a hex and acts for
// the side to move (Kiado::Soros), while {} asks for neither.
Igeny KodIgeny(int kod) {
  switch (kod) {
    case kTamadas:
    case kRoham:
    case kMozgas:
    case kEselyVisszajatszas:
    case kTamadasElokeszites:
    case kCsataEsely:
      return {true, true};
    case kAgyuzas:
    case kAthelyezes:
    case kAlakzat:
    case kTaktika:
    case kTabornokCsere:
    case kSancolas:
    case kJavitas:
    case kBeolvasztas:
    case kFordulas:
    case kKetteosztas:
    case kFeloszlatas:
      return {true, false};
    case kUjHadtest:
    case kKattintas:
      return {false, true};
    case kToborzas:
    case kResztvevoElhagyas:
      return {};
    case kVisszavonas:
    case kKorVege:
      return {false, false, Kiado::SorosVagyNulla};
    case kKijeloles:
      return {false, true, Kiado::Senki};
    default:  // 18 and the codes without effect
      return {false, false, Kiado::Senki};
  }
}

// Both bounds are inclusive, and the message names the value: Kozott(9, 1, 7, "formation") gives
// "formation 9 out of range".
std::optional<std::string> Kozott(int ertek, int also, int felso, const char* mi) {
  if (ertek < also || ertek > felso) return std::string(mi) + " " + Szam(ertek) + " out of range";
  return std::nullopt;
}

// A regiment of the side that corps h lists.
std::optional<std::string> HadtestEzrede(const KampanyAllapot& k, int s, int h, int ezred) {
  if (auto hiba = Kozott(ezred, 1, k.Oldal[s].EzredSzamlalo, "regiment")) return hiba;
  if (k.EZ(s, ezred).Hadtest != h) return "regiment " + Szam(ezred) + " is not in corps " + Szam(h);
  return std::nullopt;
}

// A free general of the side.
std::optional<std::string> SzabadTabornokHiba(const KampanyAllapot& k, int s, int t) {
  if (auto hiba = Kozott(t, 1, k.Oldal[s].TabornokSzam, "general")) return hiba;
  if (!TabornokSzabad(k.TB(s, t))) return "general " + Szam(t) + " is not free";
  return std::nullopt;
}

// The values the code reads besides its corps and hex (KodIgeny).
std::optional<std::string> Ertekek(const KampanyAllapot& k, const Utasitas& u) {
  switch (u.Kod) {
    case kAthelyezes: {
      // The side needs no check here. Transfer also requires a live corps, so UtasitasLegalis has
      // already tested Oldal before this line indexes it.
      if (auto hiba = Kozott(u.Ertek, 1, k.Oldal[u.Oldal].EzredSzamlalo, "regiment")) return hiba;
      if (k.EZ(u.Oldal, u.Ertek).Hadtest == 0) return "regiment " + Szam(u.Ertek) + " has no corps";
      return std::nullopt;
    }
    case kBeolvasztas:
    case kKetteosztas:
      return HadtestEzrede(k, u.Oldal, u.Hadtest, u.Ertek);
    case kUjHadtest:
      // New corps and recruit require no corps, so nothing has tested Oldal yet. It is checked
      // here before k.Oldal[u.Oldal] is read.
      if (!Oldal(u.Oldal)) return "side " + Szam(u.Oldal) + " out of range";
      return Kozott(u.Ertek, 1, k.Oldal[u.Oldal].TabornokSzam, "general");
    case kTabornokCsere:
      return Kozott(u.Ertek, 1, k.Oldal[u.Oldal].TabornokSzam, "general");
    case kAlakzat:
      return Kozott(u.Ertek, 1, 7, "formation");
    case kTaktika:
      return Kozott(u.Ertek, 1, 3, "tactic");
    case kFordulas:
      return Kozott(u.Ertek, 0, 5, "direction");
    case kToborzas:
      if (!Oldal(u.Oldal)) return "side " + Szam(u.Oldal) + " out of range";
      // Recruit reuses Hadtest for the regiment type and Ertek for the city.
      if (auto hiba = Kozott(u.Hadtest, 1, k.EzredTipusSzam, "regiment type")) return hiba;
      return Kozott(u.Ertek, 1, kVarosSzam, "city");
    case kResztvevoElhagyas:
      return Kozott(u.Ertek, 1, kSegitoSzam, "participant slot");
    case kKijeloles:
      // With Hadtest 0 the selection names only a side, 0 to 2; otherwise the corps must be live.
      if (u.Hadtest == 0) return Kozott(u.Oldal, 0, 2, "side");
      if (!ElHadtest(k, u.Oldal, u.Hadtest)) {
        return "corps " + Szam(u.Hadtest) + " of side " + Szam(u.Oldal) + " does not exist";
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Whether the rules let the side do it now: the refusals they already make.
std::optional<std::string> Elerheto(const KampanyAllapot& k, const Utasitas& u) {
  // Battle codes are judged entirely by the battle orders' own legality test, and none of the
  // checks below apply to them.
  if (CsataKod(u.Kod)) return CsataUtasitasLegalis(k, u);
  const int s = u.Oldal;
  // The corps' command byte b must be available to the side now (ParancsElerheto). The refusal
  // names the corps and the action.
  auto bajt = [&](int b, const char* mi) -> std::optional<std::string> {
    if (ParancsElerheto(k, s, k.HT(s, u.Hadtest), b)) return std::nullopt;
    return "corps " + Szam(u.Hadtest) + " may not " + mi + " now";
  };
  switch (u.Kod) {
    case kUjHadtest:
      if (k.Oldal[s].HadtestSzam >= kMaxHadtest) return "side " + Szam(s) + " has no room for a corps";
      return SzabadTabornokHiba(k, s, u.Ertek);
    case kTabornokCsere:
      return SzabadTabornokHiba(k, s, u.Ertek);
    case kAthelyezes: {
      // The source corps is read from the regiment itself; Ertekek has already refused a regiment
      // with corps 0.
      const int forras = k.EZ(s, u.Ertek).Hadtest;
      const Hadtest& f = k.HT(s, forras);
      const Hadtest& c = k.HT(s, u.Hadtest);
      // The checks run in order: the same corps, then the same hex, then the garrison rule.
      if (forras == u.Hadtest) return "regiment " + Szam(u.Ertek) + " is already in corps " + Szam(u.Hadtest);
      if (f.X != c.X || f.Y != c.Y) return "corps " + Szam(u.Hadtest) + " does not stand with regiment " + Szam(u.Ertek);
      // A full corps refuses the regiment itself, telling the player: the computer opponent
      // relies on that refusal when it moves a whole corps into another.
      if (std::string ok = HelyorsegAkadaly(k, s, u.Ertek, u.Hadtest); !ok.empty()) return ok;
      return std::nullopt;
    }
    case kAlakzat:
      return bajt(kPAlakzat, "change formation");
    case kTaktika:
      return bajt(kPTaktika, "change tactic");
    case kSancolas:
      return bajt(kPSancolas, "entrench");
    case kJavitas:
      return bajt(kPJavitas, "repair the walls");
    case kToborzas:
      if (!VarosToborozhat(k, s, u.Ertek)) return "city " + Szam(u.Ertek) + " does not recruit for side " + Szam(s);
      if (!ToborozhatoTipus(k, s, u.Hadtest)) return "side " + Szam(s) + " may not raise regiment type " + Szam(u.Hadtest);
      return std::nullopt;
    case kVisszavonas:
      if (!k.Undo.Lehetseges) return std::string("nothing to undo");
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void Mozgas(Jatek& j, const Utasitas& u) {
  KampanyAllapot& k = j.k;
  const Hadtest& h = k.HT(u.Oldal, u.Hadtest);
  // The selection is set to the corps' starting hex before it moves.
  k.KijeloltOldal = u.Oldal;
  k.KijeloltHadtest = u.Hadtest;
  k.KijeloltHex = {h.X, h.Y};
  // Cleared here so that only a reveal made by this move is seen below. Under Felderites 1 such a
  // move cannot be undone.
  k.UjFelderites = false;
  HadtestMozgat(j, u.Oldal, {u.X, u.Y});
  if (k.UjFelderites && k.Felderites == 1) k.Undo.Lehetseges = false;
}

void Alakzat(Jatek& j, const Utasitas& u) {
  KampanyAllapot& k = j.k;
  Hadtest& h = k.HT(u.Oldal, u.Hadtest);
  if (u.Ertek != h.Formacio) {
    // The cost is read while the old formation still stands. It is taken from each regiment's
    // movement points, floored at zero, and kept in k.Undo.Mozgas so that Visszavon can give it
    // back.
    int koltseg = AlakzatValtasKoltseg(k, u.Oldal, u.Hadtest, u.Ertek);
    h.Formacio = u.Ertek;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& r = k.EZ(u.Oldal, h.EzredLista[i]);
      r.Mozgaspont = std::max(0, r.Mozgaspont - koltseg);
    }
    k.Undo.Mozgas = koltseg;
  }
  // The corps is refreshed even when the formation is unchanged.
  HadtestFrissit(j, u.Oldal, u.Hadtest);
}

void UjHadtest(Jatek& j, const Utasitas& u) {
  KampanyAllapot& k = j.k;
  const int s = u.Oldal;
  // A previously selected corps of this side gets Sorrend 10, and the new corps gets Sorrend 1.
  if (k.KijeloltOldal == s && k.KijeloltHadtest > 0) k.HT(s, k.KijeloltHadtest).Sorrend = 10;
  Hadtest sablon;
  HadtestTorles(sablon);
  sablon.Tabornok = u.Ertek;
  sablon.X = u.X;
  sablon.Y = u.Y;
  sablon.Formacio = 1;
  sablon.Taktika = 2;
  sablon.Sorrend = 1;
  // Facing is 5 for side 1 and 2 for side 2.
  sablon.Irany = s == 1 ? 5 : 2;
  int b = k.Oldal[s].HadtestSzam + 1;
  // The general is bound to the new index before HadtestLetrehoz and unbound if it fails. A
  // refused creation therefore leaves him free and the selection unchanged.
  k.TB(s, u.Ertek).Hadtest = b;
  if (!HadtestLetrehoz(j, s, b, sablon)) {
    k.TB(s, u.Ertek).Hadtest = 0;
    return;
  }
  k.KijeloltOldal = s;
  k.KijeloltHadtest = b;
  k.KijeloltHex = {u.X, u.Y};
}

void Kijeloles(Jatek& j, const Utasitas& u) {
  KampanyAllapot& k = j.k;
  k.KijeloltOldal = u.Oldal;
  k.KijeloltHadtest = u.Hadtest;
  k.KijeloltHex = {u.X, u.Y};
  if (u.Hadtest > 0) {
    HadtestFrissit(j, u.Oldal, u.Hadtest);
    // Centring happens only while a side other than the viewer is to move, and only if the corps
    // is not hidden under Felderites 1 with Felderitettseg 0.
    bool rejtett = k.Felderites == 1 && k.HT(u.Oldal, u.Hadtest).Felderitettseg == 0;
    if (!rejtett && k.SorosOldal != k.NezoOldal) j.kepernyo->Kozepre({u.X, u.Y});
  }
}

}  // namespace

std::optional<std::string> UtasitasLegalis(const KampanyAllapot& k, const Utasitas& u) {
  // Codes outside 1..30 are refused before KodIgeny is consulted, so its default case sees only
  // codes in range.
  if (u.Kod < 1 || u.Kod > 30) return "unknown command code " + Szam(u.Kod);
  const Igeny ig = KodIgeny(u.Kod);
  // Indices.
  if (ig.hadtest && !ElHadtest(k, u.Oldal, u.Hadtest)) {
    return "corps " + Szam(u.Hadtest) + " of side " + Szam(u.Oldal) + " does not exist";
  }
  if (ig.hex && !k.InsideMap({u.X, u.Y})) return "hex " + Szam(u.X) + "," + Szam(u.Y) + " is off the map";
  if (auto hiba = Ertekek(k, u)) return hiba;
  // The side.
  const bool soros = Oldal(u.Oldal) && u.Oldal == k.SorosOldal;
  // Example: a select (22) with Oldal 2 while side 1 moves passes as Kiado::Senki. A turn end (30)
  // with Oldal 0 passes as SorosVagyNulla; with Oldal 2 it is refused.
  const bool szabad = ig.kiado == Kiado::Senki || (ig.kiado == Kiado::SorosVagyNulla && u.Oldal == 0);
  if (!soros && !szabad) return "side " + Szam(u.Oldal) + " is not the side to move";
  return Elerheto(k, u);
}

void HexKijeloles(Jatek& j, int oldal, Hex hex) {
  KampanyAllapot& k = j.k;
  // Without a valid side no search is made: the selection gets that side, corps 0 and the hex.
  HexHadtest f{oldal, 0, 10000};
  if (Oldal(oldal)) {
    f = HexFelsoHadtest(k, oldal, hex, k.NezoOldal);
    // The acting side's top corps comes first, and the other side's only when the acting side has
    // none there. Both searches pass k.NezoOldal.
    if (f.Hadtest == 0) f = HexFelsoHadtest(k, MasOldal(oldal), hex, k.NezoOldal);
  }
  // When no corps is found, the acting side stays selected with corps 0.
  k.KijeloltOldal = f.Hadtest ? f.Oldal : oldal;
  k.KijeloltHadtest = f.Hadtest;
  k.KijeloltHex = hex;
}

void UtasitasVegrehajt(Jatek& j, Utasitas u) {
  KampanyAllapot& k = j.k;
  // The check comes before every change, so a throw leaves the state untouched.
  if (auto hiba = UtasitasLegalis(k, u)) throw UtasitasHiba(*hiba);
  const bool sajatKor = k.SorosOldal == k.NezoOldal;
  // In a network game the own side's commands return silently until j.halozatEngedely is set:
  // nothing is recorded, sent or changed.
  if (k.HalozatiJatek && sajatKor && !j.halozatEngedely) return;  // the peer has not answered yet
  // Counts nesting in j.utasitasMelyseg for the whole call. The destructor takes the count back on
  // a throw as well as on a return.
  struct Melyseg {
    int& m;
    explicit Melyseg(int& mely) : m(mely) { ++m; }
    ~Melyseg() { --m; }
  } melyseg(j.utasitasMelyseg);
  if (u.Kod == kKattintas && (k.HalozatiJatek || k.EmailJatek) && sajatKor) {
    // A click is recorded as the selection it made, so the replay needs no screen.
    HexKijeloles(j, u.Oldal, {u.X, u.Y});
    // From here on u is the selection record: it is what gets sent, and it is carried out as
    // kKijeloles.
    u = {kKijeloles, k.KijeloltHex.x, k.KijeloltHex.y, k.KijeloltOldal, k.KijeloltHadtest, 0};
  }
  if (k.EmailJatek && sajatKor && j.emailNaplo) j.emailNaplo->Kuld(u);
  if (k.HalozatiJatek && sajatKor && j.halozat) j.halozat->Kuld(u);
  // Every command except undo ends the chance to undo. Undo itself leaves the flag for Visszavon
  // to test and clear.
  if (u.Kod != kVisszavonas) k.Undo.Lehetseges = false;
  if (u.Kod == kMozgas || u.Kod == kAlakzat) {
    const Hadtest& h = k.HT(u.Oldal, u.Hadtest);
    // The snapshot is taken before the handler runs: the corps' hex and formation, zero amounts,
    // and undo possible. Handlers may add what they spend, as Alakzat sets Undo.Mozgas.
    k.Undo = {u.Kod, u.Oldal, u.Hadtest, {h.X, h.Y}, h.Formacio, 0, 0, 0, true};
  }

  switch (u.Kod) {
    case kMozgas:
      Mozgas(j, u);
      break;
    case kAlakzat:
      Alakzat(j, u);
      break;
    case kTaktika:
      k.HT(u.Oldal, u.Hadtest).Taktika = u.Ertek;
      break;
    case kTabornokCsere:
      TabornokCsere(j, u.Oldal, u.Hadtest, u.Ertek);
      break;
    case kUjHadtest:
      UjHadtest(j, u);
      break;
    case kAthelyezes:
      EzredAthelyez(j, u.Oldal, u.Ertek, u.Hadtest, false);
      break;
    case kBeolvasztas:
      Beolvasztas(j, u.Oldal, u.Ertek);
      break;
    case kKetteosztas:
      Ketteosztas(j, u.Oldal, u.Ertek);
      break;
    case kFeloszlatas:
      HadtestFeloszlat(j, u.Oldal, u.Hadtest);
      break;
    case kToborzas:
      ToborzasInditas(k, u.Oldal, u.Hadtest, u.Ertek);
      break;
    case kSancolas: {
      Hadtest& h = k.HT(u.Oldal, u.Hadtest);
      h.Parancs = kParancsSancolas;
      // Entrenching takes 4 where the hex already has a Sanc, and 2 otherwise.
      h.ParancsIdo = k.HexRef({h.X, h.Y}).Sanc > 0 ? 4 : 2;
      if (u.Oldal == k.NezoOldal) j.kepernyo->Hang(20);
      break;
    }
    case kJavitas: {
      Hadtest& h = k.HT(u.Oldal, u.Hadtest);
      h.Parancs = kParancsJavitas;
      h.ParancsIdo = 2;
      if (u.Oldal == k.NezoOldal) j.kepernyo->Hang(25);
      break;
    }
    case kFordulas:
      k.HT(u.Oldal, u.Hadtest).Irany = u.Ertek;
      j.kepernyo->HadtestFrissites(u.Oldal, u.Hadtest);
      break;
    case kKattintas:
      HexKijeloles(j, u.Oldal, {u.X, u.Y});
      break;
    case kKijeloles:
      Kijeloles(j, u);
      break;
    case kVisszavonas:
      Visszavon(j);
      break;
    case kKorVege:
      // An e-mail player's own turn end only completes the orders: the opponent's computer
      // carries the turn end out when it replays them.
      if (k.EmailJatek && sajatKor && j.email) j.email->SajatKorVege(j);
      else KorVege(j);
      break;
    case kKampanyVege:
      KampanyVegeVizsgalat(j);
      break;
    default:
      // Codes without effect stop here; every other remaining code goes to the battle handler.
      if (HatasNelkuliKod(u.Kod)) break;
      // The battle commands: attacks, storms, bombardments and their chance tests.
      CsataUtasitas(j, u, sajatKor);
  }
  // The hook runs after every command that reached the switch, including those without effect.
  if (j.utasitasUtan) j.utasitasUtan(u.Kod);
}

void Visszavon(Jatek& j) {
  KampanyAllapot& k = j.k;
  if (!k.Undo.Lehetseges) return;
  k.Undo.Lehetseges = false;
  const Visszavonas& v = k.Undo;
  // The record is checked against the current corps count before indexing. An out-of-range record
  // is dropped, with undo already disabled.
  if (v.Oldal < 1 || v.Oldal > 2 || v.Hadtest < 1 || v.Hadtest > k.Oldal[v.Oldal].HadtestSzam) return;
  Hadtest& h = k.HT(v.Oldal, v.Hadtest);
  if (v.Kod == kMozgas) {
    Hex most{h.X, h.Y};
    // The hex corps counts move back with the corps, before the sort order of both hexes is reset.
    k.HexRef(most).HadtestekSzama -= 1;
    k.HexRef(v.Hely).HadtestekSzama += 1;
    h.X = v.Hely.x;
    h.Y = v.Hely.y;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& r = k.EZ(v.Oldal, h.EzredLista[i]);
      // Amounts are added back through Korlat's clamp, and MozgasHeten does not go below zero.
      r.Mozgaspont = Korlat(r.Mozgaspont + v.Mozgas);
      r.MozgasHeten = std::max(0, r.MozgasHeten - v.Mozgas);
      r.Keszenlet = Korlat(r.Keszenlet + v.Keszenlet);
      r.Ellatmany = Korlat(r.Ellatmany + v.Ellatmany);
    }
    HadtestFrissit(j, v.Oldal, v.Hadtest);
    j.kepernyo->HadtestFrissites(v.Oldal, v.Hadtest);
    HexSorrendBeallit(j, v.Oldal, 0, most);
    HexSorrendBeallit(j, v.Oldal, v.Hadtest, v.Hely);
    k.KijeloltOldal = v.Oldal;
    k.KijeloltHadtest = v.Hadtest;
    k.KijeloltHex = v.Hely;
  } else if (v.Kod == kAlakzat) {
    h.Formacio = v.Formacio;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& r = k.EZ(v.Oldal, h.EzredLista[i]);
      r.Mozgaspont = Korlat(r.Mozgaspont + v.Mozgas);
    }
    HadtestFrissit(j, v.Oldal, v.Hadtest);
  }
}

}  // namespace kel
