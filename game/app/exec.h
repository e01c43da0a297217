// Carrying out command records from a file on a saved game.
#pragma once
#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "game/core/command.h"
#include "game/state/game.h"

namespace kel {

struct ExecEredmeny {
  int vegrehajtott = 0;
  int kihagyott = 0;
};

// Reads the integer field `nev` of a record into `hova`: a readable reason when it is not a
// 32-bit integer, or when it is missing and `kotelezo`; a missing optional field is left as is.
std::optional<std::string> EgeszMezo(const nlohmann::json& o, const char* nev, std::int32_t& hova, bool kotelezo);

// What became of one line of records.
struct SorEredmeny {
  bool ures = false;                 // blank or a comment: nothing was read
  std::optional<std::string> hiba;   // why the record was refused; nothing changed then
  Utasitas u;                        // the record read
};

// "command 5 move: X 10, Y 11, Oldal 1, Hadtest 2, Ertek 0", how exec and mail print a record.
std::string UtasitasSzoveg(const Utasitas& u);

// One record line read and checked against the state, not carried out: the record, and the
// corps to select first as a selection command.
struct SorOlvasas {
  bool ures = false;
  std::optional<std::string> hiba;
  Utasitas u;
  std::optional<Utasitas> kijeloles;
};
SorOlvasas ParancsSorOlvas(const KampanyAllapot& k, const std::string& sor);

// Reads one record line, checks it and carries it out: one JSON object with Kod, X, Y, Oldal,
// Hadtest, Ertek and optionally the corps to select first (KijeloltOldal, KijeloltHadtest).
// A record no rule acts on is refused as a mistake. Before carrying it out, its description
// goes to `leiras`. Both exec and the outside programs of play (bot.h) read records so.
SorEredmeny ParancsSor(Jatek& j, const std::string& sor, std::ostream& leiras);

// One record a line (ParancsSor). Bad lines are reported and skipped without touching the
// campaign; blank lines and lines starting with # are ignored. A turn end hands over as
// the window does: the computer then plays its sides' turns until a person is to move.
ExecEredmeny ParancsokVegrehajtasa(Jatek& j, std::istream& be, std::ostream& ki, std::ostream& hiba);

}  // namespace kel
