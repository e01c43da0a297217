// One network game between two computers: the hello and version check, the lobby, a new or
// loaded campaign on both, the exchange of commands with acknowledgements and random states,
// the whole-state hash after every command, the shared windows, saves, chat and leaving.
//
// The session runs on the main thread: Frissit moves the bytes, handles what arrived and
// carries out the peer's commands, one after another, while the dispatcher is idle. Every
// message is checked before it changes anything; a violation ends the session with its reason
// and leaves the campaign as it was.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/campaign/campaign_start.h"
#include "game/multiplayer/net_message.h"
#include "game/multiplayer/net_transport.h"
#include "game/state/game.h"

namespace kel {

inline constexpr const char* kVerzioHibaSzoveg = "Nem azonos verziószám van a két gépen!";
inline constexpr const char* kHalozatiHibaSzoveg =
    "Hálózati hiba!!! A játék folytatható: újracsatlakozás után a \"multikorvege.sav\" betöltésével!";
inline constexpr const char* kNincsMentesSzoveg = "A csatlakozó félnél nincs meg a betöltendô file!";
inline constexpr const char* kSessionLost = "Session Lost";

struct HalozatiBeallitas {
  bool gazda = false;                 // the host (opened the session) or the one who joined
  std::string jatekNev = "Vorlanda";  // the session's name
  std::string jatekosNev = "jatekos";
  std::string program = kProgramVerzio;
  std::int64_t szivveresMs = 1000;    // a heartbeat when nothing else was sent for this long
  std::int64_t csendMs = 6000;        // nothing from the peer for this long: the session is lost
  std::int64_t nyugtaMs = 15000;      // an unacknowledged command: the network error, once
};

enum class MenetAllapot {
  Udvozles,  // hello and version check under way
  Lobbi,     // version accepted: chat, the host sets up the game
  Jatek,     // a campaign runs on both computers
  Vege,      // ended: see VegeOk
};

enum class MenetVege {
  Nem,
  Kilepett,      // this player left
  TarsKilepett,  // the peer left the game
  Elveszett,     // the connection broke or the peer went silent: "Session Lost"
  Szabalyszeges, // the peer broke the protocol (VegeSzoveg says how)
  Verzio,        // the two programs' versions differ
  Kulonbozo,     // the two computers started from different games
};

// The windows both players must close before either closes.
enum class KozosAblak { Jelentes = 0, Csata = 1, Vege = 2 };

class HalozatiMenet : public UtasitasCsatorna {
 public:
  HalozatiMenet(Jatek& j, std::unique_ptr<BajtCsatorna> c, const Ora& ora, HalozatiBeallitas b);
  ~HalozatiMenet() override;
  HalozatiMenet(const HalozatiMenet&) = delete;
  HalozatiMenet& operator=(const HalozatiMenet&) = delete;

  // Sends and receives what can be now, handles every message that arrived, runs the heartbeat
  // and the watchdogs, and carries out the peer's queued commands while the dispatcher is idle.
  void Frissit();

  MenetAllapot Allapot() const { return allapot_; }
  MenetVege Vege() const { return vege_; }
  const std::string& VegeSzoveg() const { return vegeSzoveg_; }
  const std::string& TarsNev() const { return tarsNev_; }
  // Lines for the lobby's message list or the log, in order (version refusals, errors, chat).
  std::vector<std::string> naplo;

  // Lobby chat (text kind 0): added to the log as "name>    text".
  void LobbiUzenet(const std::string& szoveg);
  // The host starts a new campaign with the settings (the player kinds are set here: this
  // computer plays `sajatOldal`), tells the peer and starts it here.
  void UjKampany(KampanyBeallitas b, int sajatOldal);
  // The host asks the peer for the saved game "save\\" + name; when the peer has it, both load it.
  // A name that is not a bare file name, or one missing here, is refused (false).
  bool Betoltes(const std::string& nev);
  // The joining computer: the host's game is known (new or loaded) and may be started.
  bool Indithato() const { return indithato_.has_value(); }
  // The joining computer starts or loads the host's game.
  void Inditas();

  // This computer's map screen is open (sync value 77 to the peer).
  void KepernyoNyitva();
  bool TarsKepernyo() const { return tarsKepernyo_; }
  // Whether this computer's player may give a command now: a game runs, it is his turn, the
  // peer's screen is open, the start was compared, no acknowledgement is outstanding, no
  // command of the peer waits and no shared window is open.
  bool Lephet() const;
  // Whether a received command waits or an acknowledgement is outstanding.
  bool Elfoglalt() const { return !bejovo_.empty() || !varakozo_.empty(); }

  // Shared windows: opening and closing here; whether the window may close (both closed it).
  void AblakNyit(KozosAblak a);
  void AblakBezar(KozosAblak a, bool menu = false);
  bool AblakZarhato(KozosAblak a) const;
  bool TarsMenu() const { return tarsMenu_; }

  // The battle odds window of the side to move opens (the peer shows the animation) or closes.
  void EselyAnimacio(int oldal, int hadtest, Hex hex);
  void EselyVege();

  // In-game chat (text kind 7); the peer's lines come through csevegesJott.
  void Cseveges(const std::string& szoveg);
  // Saves here as "save\\" + name and asks the peer to save under the same name; false for a
  // name that is not a bare file name.
  bool Mentes(const std::string& nev);
  // This player leaves the game (subtype 9).
  void Kilep();
  // Waits at most `ms` milliseconds for the peer (a program without a window between updates).
  void Var(int ms) {
    if (c_) c_->Var(ms);
  }
  // Ends the connection after Kilep or at the end of the game, within about `ms` milliseconds,
  // so that the peer reads everything that was sent.
  void Befejez(int ms) {
    if (c_) c_->Befejez(ms);
  }
  // Whether bytes still wait to go out (a program that leaves pumps until they have).
  bool KuldesFuggo() const { return c_ && c_->Kuldesre(); }

  // A desync was found: the first command whose hashes differ (reported once).
  bool Elteres() const { return elteres_; }
  // The number of commands carried out on both computers so far.
  std::int32_t Sorszam() const { return kovetkezo_ - 1; }

  // Hooks for the screen and the command line.
  std::function<void(const std::string& nev, const std::string& szoveg)> csevegesJott;
  std::function<void(const Utasitas&)> tarsUtasitasElott;
  std::function<void(const Utasitas&)> tarsUtasitasUtan;
  std::function<void(Hex)> eselyAnimacioJott;  // the peer opened the odds window at the hex
  std::function<void()> eselyVegeJott;

  // UtasitasCsatorna: a command of this computer's side, before it is carried out here.
  void Kuld(const Utasitas& u) override;

 private:
  struct Varakozo {
    std::int32_t sorszam;
    Utasitas u;
    bool var;  // the next command waits for its acknowledgement
  };
  void Uzen(const Uzenet& u);
  void Kezel(const Uzenet& u);
  void KezelJatek(const JatekUzenet& m);
  void KezelSzoveg(const SzovegUzenet& t);
  void KezelHash(const AllapotHashUzenet& h);
  void Nyugta(const JatekUzenet& m);
  void TarsUtasitas(const JatekUzenet& m);
  void SajatUtasitasUtan();
  void HashRogzit(std::int32_t sorszam, std::uint64_t hash, const Utasitas& u, bool sajat);
  void JatekKezdete();
  void BetoltesItt(const std::string& nev);
  void Lezar(MenetVege v, const std::string& szoveg);
  void Szabalytalan(const std::string& szoveg);
  void Hiba(const std::string& szoveg);  // the network error message, shown to the player
  bool Futhat() const;

  Jatek& j_;
  std::unique_ptr<BajtCsatorna> c_;
  const Ora& ora_;
  HalozatiBeallitas b_;
  KeretOlvaso olvaso_;
  bool megszakadt_ = false;  // the connection ended while sending
  MenetAllapot allapot_ = MenetAllapot::Udvozles;
  MenetVege vege_ = MenetVege::Nem;
  std::string vegeSzoveg_;
  bool helloJott_ = false;
  std::string tarsNev_;
  std::int64_t utolsoKuldes_ = 0, utolsoFogadas_ = 0;
  std::optional<std::int64_t> nyugtaOra_;  // when the oldest awaited acknowledgement was asked
  bool nyugtaHibaVolt_ = false;

  // The game.
  int sajatOldal_ = 0;
  std::optional<JatekUzenet> ujKampany_;   // subtype 4 received
  std::optional<std::string> betoltesKert_;  // text 13 received (joiner) or sent (host)
  std::optional<std::string> indithato_;   // joiner: "" for a new campaign, else the save's name
  bool tarsKepernyo_ = false;
  std::optional<AllapotHashUzenet> koraiHash_;  // the host's start hash, come before the start here
  bool kezdetEgyezik_ = false;
  bool tarsKilepett_ = false;
  std::int32_t kovetkezo_ = 1;             // the number of the next command on both computers
  std::deque<Varakozo> varakozo_;          // sent, not yet acknowledged
  std::deque<JatekUzenet> bejovo_;         // the peer's commands, waiting to be carried out
  std::vector<std::pair<std::int32_t, Utasitas>> sajatFut_;  // own commands being carried out
  std::map<std::int32_t, std::uint64_t> sajatHash_, tarsHash_;
  std::map<std::int32_t, Utasitas> hashUtasitas_;
  bool elteres_ = false;
  bool osszegHibaVolt_ = false;

  struct Szamlalo {
    int sajatNyit = 0, sajatZar = 0, tarsNyit = 0, tarsZar = 0;
  };
  std::array<Szamlalo, 3> ablak_{};
  bool tarsMenu_ = false;

  std::function<void(int)> elozoUtasitasUtan_;
};

}  // namespace kel
