// Sides played by outside programs: a line protocol of JSON objects on the program's
// standard input and output (README.md, "Playing with a program").
#pragma once
#include <signal.h>
#include <sys/types.h>

#include <array>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "game/state/game.h"

namespace kel {

// The state as dump prints it (AllapotJson), cut to what side `oldal` may know: with
// reconnaissance on, an enemy corps it has not found is left out and one it has found only
// in part shows its place and the estimates of its strength; the enemy's regiments and
// generals show only for corps it knows in full; the random table's position is left out.
// Each own corps carries its command availability (Parancsok), and the campaign its outcome
// row (Eredmeny, 0 while it goes on).
nlohmann::ordered_json BotAllapot(const KampanyAllapot& k, int oldal);

// The game's answer to one line of the program playing side `oldal` during its turn.
struct BotValasz {
  std::optional<nlohmann::ordered_json> valasz;  // nothing for a blank or comment line
  bool elutasitva = false;  // the line was refused: nothing changed
  bool korVege = false;     // the line ended the side's turn (or the campaign)
};
// A command record as exec reads it, carried out when the rules allow it, or a query:
//   {"query": "path", "Oldal", "Hadtest", "X", "Y"}: the cheapest path as a move walks it;
//   {"query": "odds", "Oldal", "Hadtest", "X", "Y"[, "Ertek": 3 a storm]}: the chance test.
// A query changes nothing in the campaign and draws no random number.
BotValasz BotSor(Jatek& j, int oldal, const std::string& sor);

// A program started with /bin/sh -c, joined by pipes to its standard input and output, in a
// process group of its own so that stopping it stops whatever it started.
class KulsoProgram {
 public:
  using Ido = std::chrono::steady_clock::time_point;
  // Throws std::runtime_error when it cannot be started.
  explicit KulsoProgram(const std::string& parancs);
  ~KulsoProgram();
  KulsoProgram(const KulsoProgram&) = delete;
  KulsoProgram& operator=(const KulsoProgram&) = delete;

  // Writes the line and its line end; false when the program no longer reads or the
  // deadline passed.
  bool Ir(const std::string& sor, Ido hatarido);
  enum class Olvasas { Sor, Vege, Lejart, TulHosszu };
  // The next line without its line end.
  Olvasas Olvas(std::string& sor, Ido hatarido);
  // Closes its input, waits up to `turelem` for it to exit, then kills the group and reaps it.
  void Leallit(std::chrono::milliseconds turelem);

 private:
  pid_t pid_ = -1;
  int be_ = -1;  // the program's standard input, our end
  int ki_ = -1;  // the program's standard output, our end
  std::string puffer_;
};

// The outside programs of a campaign, by side. While they exist a broken pipe is an error
// to handle, not a signal that ends this process.
class KulsoOldalak {
 public:
  KulsoOldalak(std::chrono::milliseconds idokorlat, std::ostream& hiba);
  ~KulsoOldalak();
  KulsoOldalak(const KulsoOldalak&) = delete;
  KulsoOldalak& operator=(const KulsoOldalak&) = delete;

  // Starts the program of side 1 or 2; throws std::runtime_error when it cannot.
  void Indit(int oldal, const std::string& parancs);
  // Plays the turn of the side to move when a program has that side: true then. A program
  // that exits, stops answering within the time limit or has 100 lines in a row refused
  // loses the turn and is stopped; its side only ends its turns from then on.
  bool Lep(Jatek& j);
  // The end line with the outcome and points, then every program is stopped.
  void Vege(Jatek& j);

 private:
  void Elenged(int oldal, const std::string& ok);

  std::chrono::milliseconds idokorlat_;
  std::ostream& hiba_;
  std::array<std::string, 3> parancsok_;
  std::array<std::unique_ptr<KulsoProgram>, 3> programok_;
  std::array<bool, 3> van_{};
  struct sigaction elozoSigpipe_ {};
};

// The line the game writes at the campaign's end (or when the weeks played run out).
nlohmann::ordered_json BotVege(const KampanyAllapot& k);

}  // namespace kel
