/*
 * Holds a compile-time table that names each command code from 1 to 30 and says what each field of
 * its record means to it, and hands it out whole or by code. Codes 4, 19, 20, 23 and 28 have
 * entries named "no effect" with every field text nullptr. The table's order is checked at compile
 * time, so a lookup by code is plain indexing, and a number outside the range gives nullptr.
 */
#include <array>

#include "game/core/command.h"

namespace kel {

namespace {

// Field texts shared by many entries; kOldalVagyNulla is used only by undo and end-turn, and
// kCsataFajta only by the two chance entries.
constexpr const char* kOldal = "the side (1 Hungary, 2 Austria)";
constexpr const char* kOldalVagyNulla = "the side to move, or 0";
constexpr const char* kHadtest = "the corps (1..the side's number of corps)";
constexpr const char* kCsataFajta = "3 a storm, any other value a field battle";

// Sized to kUtolsoUtasitasKod: too many entries fail to compile, and too few leave
// value-initialised entries with Kod 0, which Sorrendben rejects.
constexpr std::array<UtasitasLeiras, kUtolsoUtasitasKod> kLeirasok = {{
    {kTamadas, "attack", "the hex attacked", kOldal, "the attacking corps", nullptr},
    {kAgyuzas, "bombard the fortress", nullptr, kOldal, "the corps standing on the enemy fortress", nullptr},
    {kRoham, "storm the fortress", "the fortress hex, where the corps stands", kOldal, "the storming corps", nullptr},
    {4, "no effect", nullptr, nullptr, nullptr, nullptr},
    {kMozgas, "move", "the hex to move to", kOldal, "the corps that moves", nullptr},
    {kUjHadtest, "form a new corps", "the hex where it forms", kOldal, nullptr, "the free general who leads it"},
    {kAthelyezes, "transfer a regiment", nullptr, kOldal, "the corps that takes it", "the regiment"},
    {kAlakzat, "change formation", nullptr, kOldal, kHadtest, "the formation 1..7"},
    {kTaktika, "change tactic", nullptr, kOldal, kHadtest, "the tactic 1..3"},
    {kTabornokCsere, "change general", nullptr, kOldal, kHadtest, "the free general who takes over"},
    {kSancolas, "entrench", nullptr, kOldal, kHadtest, nullptr},
    {kJavitas, "repair the fortress walls", nullptr, kOldal, kHadtest, nullptr},
    {kBeolvasztas, "merge a regiment into its like in the corps", nullptr, kOldal, kHadtest, "the regiment merged"},
    {kFordulas, "turn", nullptr, kOldal, kHadtest, "the direction 0..5"},
    {kKattintas, "click a hex", "the hex clicked", kOldal, nullptr, nullptr},
    {kKetteosztas, "split a regiment", nullptr, kOldal, kHadtest, "the regiment split"},
    {kFeloszlatas, "disband the corps", nullptr, kOldal, kHadtest, nullptr},
    {kKampanyVege, "check the campaign's end", nullptr, nullptr, nullptr, nullptr},
    {19, "no effect", nullptr, nullptr, nullptr, nullptr},
    {20, "no effect", nullptr, nullptr, nullptr, nullptr},
    {kToborzas, "recruit", nullptr, kOldal, "the regiment type", "the city that raises it"},
    {kKijeloles, "select", "the hex selected", kOldal, "the corps selected, 0 for none", nullptr},
    {23, "no effect", nullptr, nullptr, nullptr, nullptr},
    {kEselyVisszajatszas, "replay the chance test", "the hex attacked", kOldal, "the attacking corps", kCsataFajta},
    {kTamadasElokeszites, "prepare an attack (choose the supporting corps)", "the hex attacked", kOldal,
     "the attacking corps", nullptr},
    {kResztvevoElhagyas, "leave a supporting corps out of the attack", nullptr, nullptr, nullptr,
     "the supporting corps' place 1..5"},
    {kVisszavonas, "undo the last move or formation change", nullptr, kOldalVagyNulla, nullptr, nullptr},
    {28, "no effect", nullptr, nullptr, nullptr, nullptr},
    {kCsataEsely, "test a battle's chance and cost", "the hex attacked", kOldal, "the attacking corps", kCsataFajta},
    {kKorVege, "end the turn", nullptr, kOldalVagyNulla, nullptr, nullptr},
}};

// The table is indexed by code - 1.
constexpr bool Sorrendben() {
  for (std::size_t i = 0; i < kLeirasok.size(); ++i) {
    // Entry i must carry code i + kElsoUtasitasKod; for example, index 23 must hold 24, the chance
    // replay.
    if (kLeirasok[i].Kod != static_cast<int>(i) + kElsoUtasitasKod) return false;
  }
  return true;
}
// A row inserted out of place stops the build, which keeps UtasitasLeirasa's indexing correct.
static_assert(Sorrendben(), "the command descriptions are in code order, one for each code");

}  // namespace

// The span covers all 30 entries, the no-effect ones included, and stays valid because the table
// is static.
std::span<const UtasitasLeiras> UtasitasLeirasok() { return kLeirasok; }

const UtasitasLeiras* UtasitasLeirasa(int kod) {
  // Numbers such as 0, negatives and 31 give nullptr rather than reading outside the table.
  if (kod < kElsoUtasitasKod || kod > kUtolsoUtasitasKod) return nullptr;
  // Code 29 maps to index 28, the battle chance entry; the pointer is into the static table and
  // needs no freeing.
  return &kLeirasok[static_cast<std::size_t>(kod - kElsoUtasitasKod)];
}

}  // namespace kel
