// Turn bookkeeping that lives only while the program runs: the start-of-turn report's
// lines, the weekly visit marks and the flags of the start and load paths.
#pragma once
#include <string>
#include <vector>

#include "game/core/sentence.h"
#include "game/core/table.h"

namespace kel {

inline constexpr int kMaxKorEsemeny = 50;

struct KorEsemeny {
  int Oldal = 0;   // 0 both sides, 1 or 2
  int Privat = 0;  // 1: hidden from the other side while reconnaissance is on
  std::string Szoveg;  // string[120], the Hungarian form of Sor
  Mondat Sor = {};     // the line as the report shows it, in the language of the display
  bool operator==(const KorEsemeny&) const = default;
};

struct KorAllapot {
  // The report's lines of the current week, at most 50 stored.
  std::vector<KorEsemeny> Esemenyek;
  bool JelentesNyitva = false;  // EsemenyAdd writes only into an open report
  // The first report after a new or loaded game (the computer may then open side 1's turn).
  bool JatekKezdes = false;
  bool EppBetoltve = false;       // the game was just loaded
  bool KorKezdesFuggo = false;    // an e-mail game's week still waits for its upkeep
  bool FoKepernyoZarva = false;   // the turn end stops after the upkeep (e-mail hand-off)
  // One visit of a head of state per class group and week.
  Tabla<int, 1, 3> Latogatas{};
  // The outcome of the last campaign-end check that fired (0 none, 1..5).
  int Eredmeny = 0;
};

}  // namespace kel
