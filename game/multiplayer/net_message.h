// The messages two computers of a network game exchange, and their frames on the wire.
//
// Every frame is a 32-bit little-endian length followed by that many bytes; the body starts
// with a signed 32-bit kind. Kind 1 is the game message (76 bytes, nineteen 32-bit values);
// kinds 0, 7, 12, 13, 16 and 19 are text messages (kind, length n, n characters in code page
// 1250, a zero byte and three padding bytes: n + 12 bytes). The hello, the heartbeat and the
// state hash are this program's own kinds around them. Nothing received is trusted: every
// decoder checks lengths, kinds, subtypes and ranges and says what is wrong.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "game/core/command.h"

namespace kel {

inline constexpr std::uint16_t kHalozatiPort = 2350;
inline constexpr const char* kProgramVerzio = "1.3";
inline constexpr std::int32_t kHalozatiMagia = 0x4D4C454B;  // "KELM"
// 1: the game and text messages; 2: and the whole-state hash after every command.
inline constexpr std::int32_t kProtokollVerzio = 2;
inline constexpr std::size_t kMaxKeret = 1024;        // bytes of the longest body accepted
inline constexpr std::size_t kMaxSzoveg = 255;        // characters of a text message
inline constexpr std::size_t kMaxNev = 32;            // bytes of a session or player name
inline constexpr std::size_t kJatekUzenetMeret = 76;

// Kinds of a body's first value.
enum UzenetFajta : std::int32_t {
  kJatekUzenetFajta = 1,
  kHelloFajta = 1000,
  kSzivveresFajta = 1001,
  kAllapotHashFajta = 1002,
};

// Text message kinds.
enum SzovegFajta : std::int32_t {
  kLobbiCseveges = 0,
  kJatekCseveges = 7,
  kMentesKeres = 12,
  kVanMentes = 13,
  kBetoltesKeres = 16,
  kVerzio = 19,
};
bool SzovegFajtaIsmert(std::int32_t f);

// Game message subtypes.
enum Altipus : std::int32_t {
  kCsatlakozott = 2,
  kSzerverIndit = 3,
  kUjKampanyUzenet = 4,
  kParancsUzenet = 5,
  kAblakSzinkron = 8,
  kKilepes = 9,
  kEselyAnimacio = 10,
  kNincsMentes = 14,
  kMegvanMentes = 15,
  kNyugta = 18,
  kVerzioElfogadva = 20,
  kVerzioElutasitva = 21,
  kEselyVege = 22,
};
bool AltipusIsmert(std::int32_t a);

// The 76-byte game message, field by field. Fields a subtype does not use carry no meaning;
// this program puts the command's sequence number into HadjaratTipus for subtypes 5, 10 and 18.
struct JatekUzenet {
  std::int32_t Altipus = 0;
  std::int32_t HadjaratTipus = 0;
  std::int32_t Jatekos1 = 0;
  std::int32_t Jatekos2 = 0;
  std::int32_t Nehezseg = 0;
  std::int32_t Orosz = 0;
  std::int32_t Lengyel = 0;
  std::int32_t Felderites = 0;
  std::int32_t VeletlenMutato = 0;
  std::int32_t VeletlenLepes = 0;
  std::int32_t AllapotOsszeg = 0;
  Utasitas u{};
  std::int32_t SzinkronErtek = 0;
  bool operator==(const JatekUzenet&) const = default;
};

struct SzovegUzenet {
  std::int32_t Fajta = 0;
  std::string Szoveg;  // code page 1250, no zero byte
  bool operator==(const SzovegUzenet&) const = default;
};

struct HelloUzenet {
  std::int32_t Magia = kHalozatiMagia;
  std::int32_t Protokoll = kProtokollVerzio;
  std::string Program = kProgramVerzio;
  std::string Jatek;    // the session's name
  std::string Jatekos;  // the sender's player name
  bool operator==(const HelloUzenet&) const = default;
};

struct Szivveres {
  bool operator==(const Szivveres&) const = default;
};

// The whole-state hash after a command (sequence number; 0 after a start or load) and the
// side the sender plays.
struct AllapotHashUzenet {
  std::int32_t Sorszam = 0;
  std::uint64_t Hash = 0;
  std::int32_t Oldal = 0;
  bool operator==(const AllapotHashUzenet&) const = default;
};

using Uzenet = std::variant<JatekUzenet, SzovegUzenet, HelloUzenet, Szivveres, AllapotHashUzenet>;

// A body without the frame's length.
std::vector<std::uint8_t> UzenetBajtok(const Uzenet& u);
// The body with its length in front, ready to send.
std::vector<std::uint8_t> Keret(const Uzenet& u);

// Decodes one received body; the error says what is wrong (never throws on any input).
struct Dekodolt {
  std::optional<Uzenet> uzenet;
  std::string hiba;
};
Dekodolt UzenetDekodol(std::span<const std::uint8_t> torzs);

// Cuts a received byte stream into bodies. A length of 0 or above kMaxKeret is an error
// that stops the stream: what follows cannot be trusted to be a frame.
class KeretOlvaso {
 public:
  void Hozzaad(std::span<const std::uint8_t> b);
  // The next whole body, if one has arrived; nullopt also after an error (see Hiba).
  std::optional<std::vector<std::uint8_t>> Kovetkezo();
  const std::string& Hiba() const { return hiba_; }

 private:
  std::vector<std::uint8_t> puffer_;
  std::size_t eleje_ = 0;
  std::string hiba_;
};

// What a message is, for logs: "game message 5 (move ...)", "text 7 (12 bytes)".
std::string UzenetLeiras(const Uzenet& u);

}  // namespace kel
