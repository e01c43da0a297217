// Play by e-mail: the local side's orders recorded into an order file, the mail file that
// carries the start-of-turn save and those orders to the other player, and the replay of a
// received mail file's orders, one watched step at a time.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/multiplayer/order_file.h"
#include "game/state/game.h"

namespace kel {

inline constexpr const char* kEmailMentes = "save\\PBEM.sav";    // the start of the turn of the side to move
inline constexpr const char* kEmailRendelesFajl = "save\\PBEM.paf";
inline constexpr std::size_t kMaxLevelNev = 64;  // bytes of the name a player gives a mail file
inline constexpr const char* kSerultLevel = "the mail file is damaged or from another game";

// What stops an e-mail game's step: a wrong password, a mail file that is no e-mail game, a
// replay that met a command the rules refuse. The text is what the player is shown.
class EmailHiba : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why a name the player typed may not name a mail file ("save\\PBEM_" + name + ".sav"); nullopt
// when it may: not empty, at most kMaxLevelNev bytes, no folder separator, no "..", no control
// character, not starting with a dot.
std::optional<std::string> LevelNevHiba(const std::string& nev);
// "save\\PBEM_" + name + ".sav"
std::string LevelFajlNev(const std::string& nev);

// Whether the file's first value marks a save of an e-mail game (a mail file); false for any
// other file or one that cannot be read.
bool EmailMentes(const std::filesystem::path& ut);

// The base state of a load or start as a fresh game context has it: what a load does not read
// (the battle state, the computer's work areas) must not carry over from the game before, or
// two computers loading the same file would hold different campaigns.
void FrissAlap(Jatek& j);

// The start of a turn in an e-mail game, run on a state just loaded from the start-of-turn
// save: what the turn end did after that save (the new week's upkeep and report, the turn's
// preparation). The first turn of a campaign was prepared by its start.
void EmailKorKezdes(Jatek& j);

// The e-mail side of one game context: attaches itself to it (j.email, j.emailNaplo) for its
// lifetime. Both computers run the same code on the same bytes: each turn starts from the
// start-of-turn save as loaded (the sender reloads its own), and the replay restores the random
// position recorded with each command, so the receiver reaches the sender's state exactly.
class EmailMenet : public EmailRendelesek, public UtasitasCsatorna {
 public:
  explicit EmailMenet(Jatek& j);
  ~EmailMenet() override;
  EmailMenet(const EmailMenet&) = delete;
  EmailMenet& operator=(const EmailMenet&) = delete;

  // After the campaign start (game/campaign StartCampaign with Email 1, while attached): the
  // password becomes the viewing side's, the start-of-turn save is written and the turn starts
  // from it. An empty password is refused (EmailHiba).
  void KampanyKezdes(const std::string& jelszo);

  // Loads a received mail file. Every check passes or nothing changes: the state, the order
  // file and the session stay as they were. A damaged file throws FajlHiba; a file of no
  // e-mail game, an empty or wrong password EmailHiba. A first load stores the password for
  // the viewing side. Then the order file is written, the turn of the sender starts and its
  // orders wait for the replay (none: Folyik() stays false).
  void LevelBetolt(std::vector<std::uint8_t> adat, const std::string& fajlnev, const std::string& jelszo);

  // Whether received orders wait for replay.
  bool Folyik() const { return folyik_; }
  // Whether the loaded mail file held any order.
  bool VoltRendeles() const { return !kapott_.rekordok.empty(); }
  // Replays the next commands: each that passes without a key press and the next one the
  // player watches (an attack, bombardment, move, turn, selection or undo of a corps he can
  // see), or up to the turn end. The replayed turn end carries the turn over and starts the
  // local side's turn from the new start-of-turn save. A command the rules or the ownership
  // check refuse puts the state back as it was loaded and throws EmailHiba (kSerultLevel).
  // Returns the commands replayed; nothing when no replay is waiting or one is running.
  std::vector<Utasitas> Lepes();
  // Called before each replayed command is carried out (the command line prints it; a test
  // compares the state before the turn end), and after it.
  std::function<void(const Utasitas&)> visszajatszasElott;
  std::function<void(const Utasitas&)> visszajatszasUtan;
  // While a replayed command passes without a key press (sprite moves may run at full speed).
  bool CsendesLepes() const { return csendes_; }

  // The local side's orders of this turn so far.
  const Rendelesek& SajatRendelesek() const { return sajat_; }
  // Whether the local side has ended its turn (its orders end with the turn end).
  bool Lezarva() const { return lezarva_; }
  // The mail file's bytes: the start-of-turn save and then the local orders.
  std::vector<std::uint8_t> LevelAdat() const;
  // Writes the mail file atomically to a path; a failed write throws (FajlHiba or
  // filesystem_error), never leaving a half file.
  void LevelIr(const std::filesystem::path& ut) const;
  // Writes "save\\PBEM_" + name + ".sav" in the user folder; returns its path. A name
  // LevelNevHiba refuses throws EmailHiba.
  std::filesystem::path LevelIrNevvel(const std::string& nev) const;

  // Starts the side's turn from the start-of-turn save on disk, as the opponent will load it,
  // keeping this computer's viewing side (also used by a game played without mail files).
  void KorKezdesMentesbol();

  // EmailRendelesek
  void UjRendelesFajl(Jatek& j) override;
  void Megnyit(Jatek& j, std::vector<std::int32_t> rendelesek) override;
  void SajatKorVege(Jatek& j) override;
  // UtasitasCsatorna: a command of the local side, with the random position before it.
  void Kuld(const Utasitas& u) override;

 private:
  void RendelesFajlIr(const Rendelesek& r) const;
  bool Tovabb(const Utasitas& u) const;
  void Kozepre(const Utasitas& u) const;

  Jatek& j_;
  Rendelesek sajat_;          // the local side's orders of this turn
  bool lezarva_ = false;
  bool tolt_ = false;         // a load is running: Megnyit keeps the orders in `jott_`
  std::optional<Rendelesek> jott_;
  Rendelesek kapott_;         // the received orders being replayed
  std::size_t poz_ = 0;
  bool folyik_ = false;
  bool fut_ = false;          // a replay step is running
  bool csendes_ = false;
  std::unique_ptr<KampanyAllapot> replayKezdet_;  // the state the replay started from
  std::string fajlnev_;       // the mail file being loaded, for its errors
};

}  // namespace kel
