// A command record: every change of a turn is one, so that the same records can be
// recorded for e-mail play, sent to a network peer and replayed.
#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>

namespace kel {

struct Utasitas {
  std::int32_t Kod = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Oldal = 0;
  std::int32_t Hadtest = 0;
  std::int32_t Ertek = 0;
  bool operator==(const Utasitas&) const = default;
};

enum UtasitasKod : int {
  kTamadas = 1,
  kAgyuzas = 2,
  kRoham = 3,
  kMozgas = 5,
  kUjHadtest = 6,
  kAthelyezes = 7,
  kAlakzat = 8,
  kTaktika = 9,
  kTabornokCsere = 10,
  kSancolas = 11,
  kJavitas = 12,
  kBeolvasztas = 13,
  kFordulas = 14,
  kKattintas = 15,
  kKetteosztas = 16,
  kFeloszlatas = 17,
  kKampanyVege = 18,
  kToborzas = 21,
  kKijeloles = 22,
  kEselyVisszajatszas = 24,
  kTamadasElokeszites = 25,
  kResztvevoElhagyas = 26,
  kVisszavonas = 27,
  kCsataEsely = 29,
  kKorVege = 30,
};
// Every number from the first to the last is a code; 4, 19, 20, 23 and 28 have no effect.
inline constexpr int kElsoUtasitasKod = 1;
inline constexpr int kUtolsoUtasitasKod = 30;
inline constexpr bool HatasNelkuliKod(int kod) { return kod == 4 || kod == 19 || kod == 20 || kod == 23 || kod == 28; }

// What a code is called and what each field of its record means to it (nullptr: not read).
// The command line lists these; the dispatcher and its checker are the rules themselves.
struct UtasitasLeiras {
  int Kod;
  const char* Nev;      // English name
  const char* XY;       // the hex X, Y
  const char* Oldal;
  const char* Hadtest;
  const char* Ertek;
};
// Every code from kElsoUtasitasKod to kUtolsoUtasitasKod, in order.
std::span<const UtasitasLeiras> UtasitasLeirasok();
// nullptr for a number that is no code.
const UtasitasLeiras* UtasitasLeirasa(int kod);

// Where the commands of the local side go besides being carried out.
class UtasitasCsatorna {
 public:
  virtual ~UtasitasCsatorna() = default;
  virtual void Kuld(const Utasitas& u) = 0;
};

// A command this build cannot carry out, or one whose values do not fit the campaign.
class UtasitasHiba : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kel
