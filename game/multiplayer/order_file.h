// The order file of an e-mail game: the random position when it was started, then each
// command of the turn with the random position it was given at. A mail file is a saved game
// followed by its order file.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/campaign.h"
#include "game/core/command.h"

namespace kel {

struct RendelesRekord {
  Utasitas u;
  std::int32_t Mutato = 0;  // VeletlenMutato before the command was carried out
  std::int32_t Lepes = 0;   // VeletlenLepes
  bool operator==(const RendelesRekord&) const = default;
};

struct Rendelesek {
  std::int32_t Mutato = 0;  // the random position when the file was started
  std::int32_t Lepes = 0;
  std::vector<RendelesRekord> rekordok;
  bool operator==(const Rendelesek&) const = default;
};

inline constexpr int kRendelesFejErtek = 2;  // values before the first record
inline constexpr int kRendelesRekordErtek = 8;  // values of one record

// The file's values in order: the header, then Kod, X, Y, Oldal, Hadtest, Ertek, Mutato and
// Lepes of each record.
std::vector<std::int32_t> RendelesErtekek(const Rendelesek& r);
// The same as 32-bit little-endian bytes, as the file holds them.
std::vector<std::uint8_t> RendelesBajtok(const Rendelesek& r);

// Why a received random position (cursor 1..10000, step 1..15) cannot be the draw's; nullopt
// when it can.
std::optional<std::string> VeletlenHelyHiba(std::int32_t mutato, std::int32_t lepes);

// Why a command received from the other player (a replayed order, a network command) may not
// be carried out now; nullopt when it may. The other player acts only in its own turn, never
// sends a click (only the selection it made), and every command passes the dispatcher's check.
std::optional<std::string> TarsUtasitasHiba(const KampanyAllapot& k, const Utasitas& u);

// Reads an order file's values, which may come from anywhere: whole records only, every random
// position in the draw's range, every code a command code, and, when there are records, the
// last one a turn end and no turn end before it. Throws FajlHiba naming `fajl` otherwise.
Rendelesek RendelesOlvas(const std::vector<std::int32_t>& ertekek, const std::string& fajl);
// The same from the file's bytes, whose length must be a whole number of values.
Rendelesek RendelesBajtokbol(const std::vector<std::uint8_t>& bajtok, const std::string& fajl);

}  // namespace kel
