// The network window: host a game or join one by address, see the players, chat, and start
// the campaign on both computers; then the map screen of the network game. The session is
// served from every window's loop, so nothing waits on the network, and a session lost during
// the game closes every window back to the menu.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/multiplayer/net_session.h"
#include "game/multiplayer/net_transport.h"
#include "game/ui/screens/shell.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

class TerkepKepernyo;
class AblakKepernyo;

// How the window reaches the other computer: TCP, or a test's connections in memory.
class HalozatiKapu {
 public:
  virtual ~HalozatiKapu() = default;
  // Starts listening; the reason when it cannot.
  virtual std::optional<std::string> Figyel(std::uint16_t port) = 0;
  virtual std::uint16_t Port() const = 0;
  // A connection that has arrived, if any; never blocks.
  virtual std::unique_ptr<BajtCsatorna> Elfogad() = 0;
  virtual void FigyelesVege() = 0;
  // Starts connecting; the channel finishes it (or reports the failure) as it is pumped.
  virtual std::unique_ptr<BajtCsatorna> Csatlakozik(const CimPort& cim) = 0;
};

class TcpKapu : public HalozatiKapu {
 public:
  std::optional<std::string> Figyel(std::uint16_t port) override;
  std::uint16_t Port() const override { return figyelo_ ? figyelo_->Port() : 0; }
  std::unique_ptr<BajtCsatorna> Elfogad() override;
  void FigyelesVege() override { figyelo_.reset(); }
  std::unique_ptr<BajtCsatorna> Csatlakozik(const CimPort& cim) override;

 private:
  std::unique_ptr<TcpFigyelo> figyelo_;
};

// The port the window hosts on: KELMORIA_PORT when it holds 0..65535 (0: any free port),
// else the game's port.
std::uint16_t HalozatiPort();

class HalozatiUrlap : public Urlap {
 public:
  HalozatiUrlap(Kornyezet& k, HalozatiKapu& kapu, const Ora& ora, std::uint16_t port);
  ~HalozatiUrlap() override;

  // Why the window closed when a running game ended unexpectedly (shown by the menu), else empty.
  const std::string& VegeUzenet() const { return vegeUzenet_; }
  HalozatiMenet* Menet() const { return menet_.get(); }
  Jatek* JatekAllapot() const { return jatek_.get(); }
  TerkepKepernyo* Terkep() const { return terkep_.get(); }
  const std::vector<std::string>& Uzenetek() const { return uzenetek_; }
  // What the window serves at every turn of every loop (tests call it between their steps).
  void Kiszolgal();

 protected:
  void Megnyitas() override;
  bool Billentyu(const SDL_KeyboardEvent& e) override;

 private:
  Felirat& Fejlec(const std::string& szoveg, int x, int y);
  void Szerver();
  void IpCim();
  void Csatlakozas();
  void Kapcsolodik(std::unique_ptr<BajtCsatorna> c, bool gazda);
  void Kuldes();
  void Inditas();
  void Jatszik();
  void Kilepes();
  void Uzen(const std::string& sor);
  void Frissit();  // buttons, lists and the hint as the session stands
  void MenetVege();
  void Megszakit();

  Kornyezet& k_;
  HalozatiKapu& kapu_;
  const Ora& ora_;
  std::uint16_t port_;
  bool gazda_ = false;  // this computer hosts (listens, or the peer came to it)
  std::vector<CimPort> cimek_;
  std::vector<std::string> uzenetek_;
  std::size_t naploLatott_ = 0;
  bool jatekFut_ = false;
  bool lobbiJelezve_ = false;
  bool megszakitva_ = false;
  std::string vegeUzenet_;
  std::string allapotSzoveg_;

  SzerkesztoMezo* jatekNev_ = nullptr;
  SzerkesztoMezo* jatekosNev_ = nullptr;
  SzerkesztoMezo* kuldendo_ = nullptr;
  Lista* jatekok_ = nullptr;
  Lista* jatekosok_ = nullptr;
  Lista* uzenetLista_ = nullptr;
  SzovegDoboz* allapot_ = nullptr;
  GyorsGomb* szerver_ = nullptr;
  GyorsGomb* ipCim_ = nullptr;
  GyorsGomb* csatlakozas_ = nullptr;
  GyorsGomb* kuldes_ = nullptr;
  GyorsGomb* inditas_ = nullptr;

  // The map screen refers to the session and the game, the session to the game: they go in
  // this order (the members are destroyed from the last).
  std::unique_ptr<Jatek> jatek_;
  std::unique_ptr<AblakKepernyo> kepernyo_;
  std::unique_ptr<HalozatiMenet> menet_;
  std::unique_ptr<TerkepKepernyo> terkep_;
};

}  // namespace kel::ui
