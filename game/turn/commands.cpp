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

bool ElHadtest(const KampanyAllapot& k, const Utasitas& u) {
  return Oldal(u.Oldal) && u.Hadtest >= 1 && u.Hadtest <= k.Oldal[u.Oldal].HadtestSzam;
}

// Which values each code reads.
struct Igeny {
  bool hadtest = false;  // Oldal + Hadtest name a live corps
  bool hex = false;      // X, Y on the map
};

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
    default:
      return {};
  }
}

// The codes this build carries out; the others are refused before anything changes.
bool Megvalositott(int kod) {
  switch (kod) {
    case 4: case 19: case 20: case 23: case 28:  // no effect
    case kMozgas: case kUjHadtest: case kAthelyezes: case kAlakzat: case kTaktika: case kTabornokCsere:
    case kSancolas: case kJavitas: case kBeolvasztas: case kFordulas: case kKattintas: case kKetteosztas:
    case kFeloszlatas: case kToborzas: case kKijeloles: case kVisszavonas:
    case kKorVege: case kKampanyVege:
    case kTamadas: case kAgyuzas: case kRoham: case kEselyVisszajatszas: case kTamadasElokeszites:
    case kResztvevoElhagyas: case kCsataEsely:
      return true;
    default:
      return false;
  }
}

[[noreturn]] void NincsKesz(int kod) {
  throw UtasitasHiba("command " + std::to_string(kod) + " is not available in this build yet");
}

void Mozgas(Jatek& j, const Utasitas& u) {
  KampanyAllapot& k = j.k;
  const Hadtest& h = k.HT(u.Oldal, u.Hadtest);
  k.KijeloltOldal = u.Oldal;
  k.KijeloltHadtest = u.Hadtest;
  k.KijeloltHex = {h.X, h.Y};
  k.UjFelderites = false;
  HadtestMozgat(j, u.Oldal, {u.X, u.Y});
  if (k.UjFelderites && k.Felderites == 1) k.Undo.Lehetseges = false;
}

void Alakzat(Jatek& j, const Utasitas& u) {
  KampanyAllapot& k = j.k;
  Hadtest& h = k.HT(u.Oldal, u.Hadtest);
  if (u.Ertek != h.Formacio) {
    int koltseg = AlakzatValtasKoltseg(k, u.Oldal, u.Hadtest, u.Ertek);
    h.Formacio = u.Ertek;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& r = k.EZ(u.Oldal, h.EzredLista[i]);
      r.Mozgaspont = std::max(0, r.Mozgaspont - koltseg);
    }
    k.Undo.Mozgas = koltseg;
  }
  HadtestFrissit(j, u.Oldal, u.Hadtest);
}

void UjHadtest(Jatek& j, const Utasitas& u) {
  KampanyAllapot& k = j.k;
  const int s = u.Oldal;
  if (k.KijeloltOldal == s && k.KijeloltHadtest > 0) k.HT(s, k.KijeloltHadtest).Sorrend = 10;
  Hadtest sablon;
  HadtestTorles(sablon);
  sablon.Tabornok = u.Ertek;
  sablon.X = u.X;
  sablon.Y = u.Y;
  sablon.Formacio = 1;
  sablon.Taktika = 2;
  sablon.Sorrend = 1;
  sablon.Irany = s == 1 ? 5 : 2;
  int b = k.Oldal[s].HadtestSzam + 1;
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
    bool rejtett = k.Felderites == 1 && k.HT(u.Oldal, u.Hadtest).Felderitettseg == 0;
    if (!rejtett && k.SorosOldal != k.NezoOldal) j.kepernyo->Kozepre({u.X, u.Y});
  }
}

}  // namespace

std::optional<std::string> UtasitasEllenoriz(const KampanyAllapot& k, const Utasitas& u) {
  if (u.Kod < 1 || u.Kod > 30) return "unknown command code " + std::to_string(u.Kod);
  if (!Megvalositott(u.Kod)) return "command " + std::to_string(u.Kod) + " is not available in this build yet";
  Igeny ig = KodIgeny(u.Kod);
  if (ig.hadtest && !ElHadtest(k, u)) {
    return "corps " + std::to_string(u.Hadtest) + " of side " + std::to_string(u.Oldal) + " does not exist";
  }
  if (ig.hex && !k.InsideMap({u.X, u.Y})) {
    return "hex " + std::to_string(u.X) + "," + std::to_string(u.Y) + " is off the map";
  }
  auto kozott = [&](int also, int felso, const char* mi) -> std::optional<std::string> {
    if (u.Ertek < also || u.Ertek > felso) return std::string(mi) + " " + std::to_string(u.Ertek) + " out of range";
    return std::nullopt;
  };
  if (auto hiba = CsataUtasitasEllenoriz(k, u)) return hiba;
  switch (u.Kod) {
    case kAthelyezes:
    case kBeolvasztas:
    case kKetteosztas: {
      if (auto hiba = kozott(1, k.Oldal[u.Oldal].EzredSzamlalo, "regiment")) return hiba;
      if (u.Kod != kAthelyezes && k.EZ(u.Oldal, u.Ertek).Hadtest == 0) return "regiment " + std::to_string(u.Ertek) + " has no corps";
      return std::nullopt;
    }
    case kUjHadtest: {
      if (!Oldal(u.Oldal)) return "side " + std::to_string(u.Oldal) + " out of range";
      if (k.Oldal[u.Oldal].HadtestSzam >= kMaxHadtest) return "side " + std::to_string(u.Oldal) + " has no room for a corps";
      if (auto hiba = kozott(1, k.Oldal[u.Oldal].TabornokSzam, "general")) return hiba;
      const Tabornok& t = k.TB(u.Oldal, u.Ertek);
      if (t.Elerheto != 1 || t.Hadtest != 0) return "general " + std::to_string(u.Ertek) + " is not free";
      return std::nullopt;
    }
    case kTabornokCsere: {
      if (auto hiba = kozott(1, k.Oldal[u.Oldal].TabornokSzam, "general")) return hiba;
      const Tabornok& t = k.TB(u.Oldal, u.Ertek);
      if (t.Elerheto != 1 || t.Hadtest != 0) return "general " + std::to_string(u.Ertek) + " is not free";
      return std::nullopt;
    }
    case kAlakzat:
      return kozott(1, 7, "formation");
    case kTaktika:
      return kozott(1, 3, "tactic");
    case kFordulas:
      return kozott(0, 5, "direction");
    case kToborzas:
      if (!Oldal(u.Oldal)) return "side " + std::to_string(u.Oldal) + " out of range";
      if (u.Hadtest < 1 || u.Hadtest > k.EzredTipusSzam) return "regiment type " + std::to_string(u.Hadtest) + " out of range";
      return kozott(1, kVarosSzam, "city");
    case kResztvevoElhagyas:
      return kozott(1, 5, "participant slot");
    case kKijeloles:
      if (!Oldal(u.Oldal) && u.Hadtest != 0) return "side " + std::to_string(u.Oldal) + " out of range";
      if (u.Hadtest != 0 && !ElHadtest(k, u)) return "corps " + std::to_string(u.Hadtest) + " does not exist";
      if (!k.InsideMap({u.X, u.Y})) return "hex off the map";
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void HexKijeloles(Jatek& j, int oldal, Hex hex) {
  KampanyAllapot& k = j.k;
  HexHadtest f{oldal, 0, 10000};
  if (Oldal(oldal)) {
    f = HexFelsoHadtest(k, oldal, hex);
    if (f.Hadtest == 0) f = HexFelsoHadtest(k, MasOldal(oldal), hex);
  }
  k.KijeloltOldal = f.Hadtest ? f.Oldal : oldal;
  k.KijeloltHadtest = f.Hadtest;
  k.KijeloltHex = hex;
}

void UtasitasVegrehajt(Jatek& j, Utasitas u) {
  KampanyAllapot& k = j.k;
  if (u.Kod < 1 || u.Kod > 30) throw UtasitasHiba("unknown command code " + std::to_string(u.Kod));
  if (!Megvalositott(u.Kod)) NincsKesz(u.Kod);
  const bool sajatKor = k.SorosOldal == k.NezoOldal;
  if (k.HalozatiJatek && sajatKor && !j.halozatEngedely) return;  // the peer has not answered yet
  if (u.Kod == kKattintas && (k.HalozatiJatek || k.EmailJatek) && sajatKor) {
    // A click is recorded as the selection it made, so the replay needs no screen.
    HexKijeloles(j, u.Oldal, {u.X, u.Y});
    u = {kKijeloles, k.KijeloltHex.x, k.KijeloltHex.y, k.KijeloltOldal, k.KijeloltHadtest, 0};
  }
  if (k.EmailJatek && sajatKor && j.emailNaplo) j.emailNaplo->Kuld(u);
  if (k.HalozatiJatek && sajatKor && j.halozat) j.halozat->Kuld(u);
  if (u.Kod != kVisszavonas) k.Undo.Lehetseges = false;
  if (u.Kod == kMozgas || u.Kod == kAlakzat) {
    const Hadtest& h = k.HT(u.Oldal, u.Hadtest);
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
      KorVege(j);
      break;
    case kKampanyVege:
      KampanyVegeVizsgalat(j);
      break;
    case 4:
    case 19:
    case 20:
    case 23:
    case 28:
      break;
    default:
      // The battle commands: attacks, storms, bombardments and their chance tests.
      if (!CsataKod(u.Kod)) NincsKesz(u.Kod);
      if (auto hiba = UtasitasEllenoriz(k, u)) throw UtasitasHiba(*hiba);
      CsataUtasitas(j, u, sajatKor);
  }
  if (j.utasitasUtan) j.utasitasUtan(u.Kod);
}

void Visszavon(Jatek& j) {
  KampanyAllapot& k = j.k;
  if (!k.Undo.Lehetseges) return;
  k.Undo.Lehetseges = false;
  const Visszavonas& v = k.Undo;
  if (v.Oldal < 1 || v.Oldal > 2 || v.Hadtest < 1 || v.Hadtest > k.Oldal[v.Oldal].HadtestSzam) return;
  Hadtest& h = k.HT(v.Oldal, v.Hadtest);
  if (v.Kod == kMozgas) {
    Hex most{h.X, h.Y};
    k.HexRef(most).HadtestekSzama -= 1;
    k.HexRef(v.Hely).HadtestekSzama += 1;
    h.X = v.Hely.x;
    h.Y = v.Hely.y;
    for (int i = 1; i <= h.EzredSzam; ++i) {
      Ezred& r = k.EZ(v.Oldal, h.EzredLista[i]);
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
