/*
 * Checks and carries out the battle commands of the dispatcher. CsataUtasitasLegalis answers why
 * an attack, storm or bombardment cannot be made; CsataUtasitas then routes each accepted code.
 * Attacks and storms go through Csata, which takes an unguarded fortress outright, otherwise makes
 * sure the chance test has run, gathers both sides' forces into k.Csata, marks the taking-part
 * corps, runs CsataFo with the battle log on, and applies CsataUtan only after the battle screen
 * closes. The chance queries set CsataTipus for the duration of one test and put it back to a
 * field battle afterwards.
 */
#include "game/battle/orders.h"

#include <algorithm>

#include "game/army/corps.h"
#include "game/army/stacking.h"
#include "game/battle/aftermath.h"
#include "game/battle/resolution.h"
#include "game/battle/setup.h"
#include "game/battle/siege.h"
#include "game/core/command.h"

namespace kel {
namespace {

// A storm of a fortress nobody holds takes it at once, at the storm's cost.
void UresErodRoham(Jatek& j, int s, int c, Hex p) {
  KampanyAllapot& k = j.k;
  const Hadtest& h = k.HT(s, c);
  // Every regiment pays the storm cost, clamped at 0, so one with fewer points than kRohamKoltseg
  // ends at 0 rather than going negative.
  for (int i = 1; i <= h.EzredSzam; ++i) {
    Ezred& e = k.EZ(s, h.EzredLista[i]);
    e.Mozgaspont = std::max(e.Mozgaspont - kRohamKoltseg, 0);
  }
  ErodBevetel(j, s, c, p);
  // Recomputes the corps after its regiments lost movement and the fortress changed hands.
  HadtestFrissit(j, s, c);
}

// Why corps c of side s cannot take the fortress nobody holds in its hex by a storm.
std::optional<std::string> UresErodRohamAkadaly(const KampanyAllapot& k, int s, int c) {
  const Hadtest& h = k.HT(s, c);
  // The checks run in order and the first that fails is the reason given.
  if (h.EzredSzam == 0) return std::string("the corps has no regiments");
  if (h.CsakTuzer) return std::string("artillery alone does not attack");
  if (h.Mozgaspont < kRohamKoltseg) return std::string("the corps lacks the movement points to storm");
  return std::nullopt;
}

void Csata(Jatek& j, const Utasitas& u, int tipus) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  const int s = u.Oldal, c = u.Hadtest;
  const Hex p{u.X, u.Y};
  // An unguarded fortress is taken without any battle state being set up.
  if (tipus == kRohamCsata && ErodOrizetlen(k, s, p)) {
    UresErodRoham(j, s, c, p);
    return;
  }
  cs.CsataTipus = tipus;
  // A storm takes no supporting corps.
  if (tipus == kRohamCsata) cs.SegitoHadtestek = {};
  Hadtest& h = k.HT(s, c);
  const Hex honnan{h.X, h.Y};
  // DirectionTo yields kNincsIrany when p is not a neighbour (a storm is made from the fortress
  // hex itself), so facing changes only for an attack on an adjacent hex.
  if (DirectionTo(honnan, p) != kNincsIrany) {
    h.Irany = DirectionTo(honnan, p);
    j.kepernyo->HadtestFrissites(s, c);
  }
  // The chance test the caller ran left the state for this very attack; otherwise (network
  // game, computer opponent, a command file) it is run here so both sides start alike.
  const bool elokeszitve = !k.HalozatiJatek && cs.TamadoOldal == s && cs.CelHex == p && cs.KiinduloHex == honnan;
  if (!elokeszitve) CsataEselyTeszt(j, s, c, p, false, false);
  // A negative chance means the attack does not happen; the battle type goes back to the
  // field-battle default.
  if (cs.UtolsoEsely < 0) {
    cs.CsataTipus = kMezeiCsata;
    return;
  }
  cs.TamadasKoltseg = tipus == kRohamCsata ? kRohamKoltseg : kTamadasKoltseg;
  VedoGyujtes(j, MasOldal(s), p, cs.VedoSereg);
  TamadoGyujtes(j, s, c, p, cs.TamadoSereg);
  // If either side gathered no regiments nothing is fought and the battle state is cleared.
  if (cs.VedoSereg.EzredSzam == 0 || cs.TamadoSereg.EzredSzam == 0) {
    cs.CsataTipus = kMezeiCsata;
    CsataTorles(j);
    return;
  }
  k.HT(s, c).Jeloles = 1;
  SorrendFrissit(j, s, c);
  for (const SegitoHadtest& sh : cs.SegitoHadtestek) {
    // Only corps that actually joined, and whose index is still within the side's corps count, are
    // marked.
    if (!sh.Csatlakozott || sh.Hadtest < 1 || sh.Hadtest > k.Oldal[s].HadtestSzam) continue;
    // Supporting corps keep their facing: the flank attack reads the one they had.
    k.HT(s, sh.Hadtest).Jeloles = 1;
    SorrendFrissit(j, s, sh.Hadtest);
  }

  // The battle screen: every line goes to the log while it is open.
  cs.Naplo = true;
  j.kepernyo->CsataKezdet();
  const int gyoztes = CsataFo(j, s, c, p);
  if (cs.Dontetlen) CsataUzenet(j, "Döntetlen", 0);
  else CsataUzenet(j, gyoztes == 1 ? "Magyar gyôzelem" : "Osztrák gyôzelem", gyoztes);
  // Sound 8 when the viewing side won, 15 when it lost; a draw plays neither.
  if (!cs.Dontetlen) j.kepernyo->Hang(gyoztes == k.NezoOldal ? 8 : 15);
  cs.Naplo = false;
  // The consequences wait until the player has closed the screen.
  j.kepernyo->CsataVege();
  // The campaign consequences are applied only after CsataVege returns.
  CsataUtan(j, s, c);
}

}  // namespace

// Called after the general command check has accepted corps, hex and side; returns nullopt when
// the command may go ahead.
std::optional<std::string> CsataUtasitasLegalis(const KampanyAllapot& k, const Utasitas& u) {
  const Hex p{u.X, u.Y};
  switch (u.Kod) {
    case kTamadas:
    case kRoham: {
      // Storm checks in order: made from the corps' own hex, an enemy fortress there, the storm
      // command available, and for an unguarded fortress only the empty-storm conditions, skipping
      // EselyAkadaly.
      if (u.Kod == kRoham) {
        const Hadtest& h = k.HT(u.Oldal, u.Hadtest);
        if (h.X != p.x || h.Y != p.y) return std::string("a storm is made from the fortress hex");
        if (!EllensegesErod(k, u.Oldal, p)) return std::string("no enemy fortress to storm");
        if (!ParancsElerheto(k, u.Oldal, h, kPRoham)) return std::string("the corps may not storm now");
        if (ErodOrizetlen(k, u.Oldal, p)) return UresErodRohamAkadaly(k, u.Oldal, u.Hadtest);
      }
      // EselyAkadaly returns an empty string when nothing stands in the way.
      if (std::string ok = EselyAkadaly(k, u.Oldal, u.Hadtest, p); !ok.empty()) return ok;
      return std::nullopt;
    }
    case kAgyuzas: {
      const Hadtest& h = k.HT(u.Oldal, u.Hadtest);
      if (!EllensegesErod(k, u.Oldal, {h.X, h.Y})) return std::string("no enemy fortress to bombard");
      // An unguarded fortress is refused for bombardment; the answer points to storming it.
      if (ErodOrizetlen(k, u.Oldal, {h.X, h.Y})) return std::string("nobody holds the fortress: storm it to take it");
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

bool CsataKod(int kod) {
  switch (kod) {
    case kTamadas:
    case kAgyuzas:
    case kRoham:
    case kEselyVisszajatszas:
    case kTamadasElokeszites:
    case kResztvevoElhagyas:
    case kCsataEsely:
      return true;
    default:
      return false;
  }
}

// sajatKor tells whether the command belongs to the turn of the side running it, which decides
// whether a chance result is kept.
bool CsataUtasitas(Jatek& j, const Utasitas& u, bool sajatKor) {
  KampanyAllapot& k = j.k;
  CsataAllapot& cs = k.Csata;
  if (!CsataKod(u.Kod)) return false;
  const Hex p{u.X, u.Y};
  switch (u.Kod) {
    case kTamadas:
      Csata(j, u, kMezeiCsata);
      break;
    case kRoham:
      Csata(j, u, kRohamCsata);
      break;
    case kAgyuzas: {
      const Hadtest& h = k.HT(u.Oldal, u.Hadtest);
      ErodAgyuzas(j, u.Oldal, u.Hadtest, {h.X, h.Y});
      break;
    }
    case kEselyVisszajatszas:
      // Ertek selects a storm or a field battle for the replayed test; the type is reset right
      // after so no later code sees the temporary value.
      cs.CsataTipus = u.Ertek == kRohamCsata ? kRohamCsata : kMezeiCsata;
      CsataEselyTeszt(j, u.Oldal, u.Hadtest, p, false, false);
      cs.CsataTipus = kMezeiCsata;
      break;
    case kTamadasElokeszites:
      SegitokKivalasztasa(j, u.Oldal, u.Hadtest, p);
      break;
    case kResztvevoElhagyas:
      // Ertek is the index of a supporting corps; replacing the entry with a default one drops it
      // from the attack.
      cs.SegitoHadtestek[u.Ertek] = SegitoHadtest{};
      break;
    case kCsataEsely: {
      cs.CsataTipus = u.Ertek == kRohamCsata ? kRohamCsata : kMezeiCsata;
      const int eredmeny = CsataKoltsegTeszt(j, u.Oldal, u.Hadtest, p, false);
      // The cost test runs on every machine, but its result is stored only for the side whose turn
      // it is.
      if (sajatKor) cs.EselyEredmeny = eredmeny;
      cs.CsataTipus = kMezeiCsata;
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace kel
