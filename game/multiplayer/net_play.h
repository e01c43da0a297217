// Playing a network game without a window: the screen that closes the shared windows for its
// player, and a player that gives the computer opponent's orders for this computer's side one
// command at a time, as the session allows.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/multiplayer/net_session.h"

namespace kel {

// Passes every request on to the inner screen. The start-of-turn report and the battle screen
// the rules show are shared windows: this player closes them at once, and the session keeps
// them open until the peer has closed them too.
class HalozatiKepernyo : public Kepernyo {
 public:
  HalozatiKepernyo(HalozatiMenet& m, Kepernyo& belso) : m_(m), b_(belso) {}
  void HadtestFrissites(int oldal, int hadtest) override { b_.HadtestFrissites(oldal, hadtest); }
  void VarosFrissites(int varos) override { b_.VarosFrissites(varos); }
  void SancFrissites(Hex hex) override { b_.SancFrissites(hex); }
  void Kozepre(Hex hex) override { b_.Kozepre(hex); }
  void Eletben() override { b_.Eletben(); }
  void Hirszalag() override { b_.Hirszalag(); }
  void TabornokLetrejott(int oldal, int tabornok) override { b_.TabornokLetrejott(oldal, tabornok); }
  void CsataKezdet() override {
    b_.CsataKezdet();
    m_.AblakNyit(KozosAblak::Csata);
  }
  void CsataNaplo(const Mondat& sor, int kep) override { b_.CsataNaplo(sor, kep); }
  void CsataVege() override {
    b_.CsataVege();
    m_.AblakBezar(KozosAblak::Csata);
  }
  void Esemeny(const Mondat& sor) override { b_.Esemeny(sor); }
  void Koreleje() override {
    b_.Koreleje();
    m_.AblakNyit(KozosAblak::Jelentes);
    m_.AblakBezar(KozosAblak::Jelentes);
  }
  void Uzenet(const Mondat& sor) override { b_.Uzenet(sor); }
  void Figyelmeztetes(const std::string& szoveg) override { b_.Figyelmeztetes(szoveg); }
  void Hang(int szam) override { b_.Hang(szam); }
  void Szunet(int ms) override { b_.Szunet(ms); }

 private:
  HalozatiMenet& m_;
  Kepernyo& b_;
};

// Plays this computer's side: with `gepi` the computer opponent plans the turn (on a copy, as
// for an e-mail side) and its orders are given one by one, each once the previous one was
// acknowledged; without it the side only ends its turns.
class HalozatiGepiJatekos {
 public:
  HalozatiGepiJatekos(Jatek& j, HalozatiMenet& m, bool gepi) : j_(j), m_(m), gepi_(gepi) {}
  // Gives the next command when the session lets this player act; whether it gave one.
  bool Lep();
  // Hears of each command before it is given, with the reason when the rules refuse it now.
  std::function<void(const Utasitas&, const std::optional<std::string>&)> jelent;

 private:
  Jatek& j_;
  HalozatiMenet& m_;
  bool gepi_;
  std::optional<std::vector<Utasitas>> terv_;
  std::size_t poz_ = 0;
};

}  // namespace kel
