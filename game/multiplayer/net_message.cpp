/*
 * Turns the network messages into bodies of little-endian 32-bit values and turns received bodies
 * back into messages, checking each kind's size, ranges and names before returning one. Iro
 * appends values and length-prefixed strings to a byte vector, and Olvaso reads them from a span
 * whose position only moves forward. Olvaso's I32 does no bounds check, so each decoding path
 * first proves the bytes are there, by an exact body size or by Van. UzenetBajtok writes a body
 * for each variant alternative and Keret puts the body's length in front. KeretOlvaso cuts a byte
 * stream back into bodies, and UzenetDekodol turns each body into an Uzenet or an error text.
 */
#include "game/multiplayer/net_message.h"

#include <cstring>

#include "game/multiplayer/order_file.h"

namespace kel {
namespace {

// Decimal text for error messages; taking long long lets both int32 values and size_t counts pass
// through.
std::string Sz(long long n) { return std::to_string(n); }

class Iro {
 public:
  // Lowest byte first; going through uint32 keeps the shifts of a negative value well defined, so
  // -1 is written as FF FF FF FF.
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
  }
  // The byte count comes first, then the bytes with no terminator, which is the form
  // Olvaso::Szoveg reads back.
  void Szoveg(const std::string& s) {
    I32(static_cast<std::int32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  }
  std::vector<std::uint8_t> b;
};

class Olvaso {
 public:
  explicit Olvaso(std::span<const std::uint8_t> b) : b_(b) {}
  // Compares against the remaining count rather than computing p_ + n, so a huge n from the wire
  // cannot wrap the sum.
  bool Van(std::size_t n) const { return b_.size() - p_ >= n; }
  // Unchecked read of four bytes, lowest first; the caller must already know that four bytes
  // remain.
  std::int32_t I32() {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(b_[p_ + i]) << (8 * i);
    p_ += 4;
    return static_cast<std::int32_t>(u);
  }
  // A length-prefixed string of at most `max` bytes; nullopt when it does not fit.
  std::optional<std::string> Szoveg(std::size_t max) {
    if (!Van(4)) return std::nullopt;
    const std::int32_t n = I32();
    // A negative or oversized length is refused before any bytes are taken, and the reader's
    // position is then left past the length.
    if (n < 0 || static_cast<std::size_t>(n) > max || !Van(static_cast<std::size_t>(n))) return std::nullopt;
    std::string s(b_.begin() + static_cast<std::ptrdiff_t>(p_), b_.begin() + static_cast<std::ptrdiff_t>(p_ + n));
    p_ += static_cast<std::size_t>(n);
    return s;
  }
  std::size_t Maradt() const { return b_.size() - p_; }

 private:
  std::span<const std::uint8_t> b_;
  std::size_t p_ = 0;
};

// True for any byte below 0x20 or 0x7F; reading the bytes as unsigned char lets bytes from 0x80 up
// pass instead of counting as negative.
bool Vezerlo(const std::string& s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

// Inclusive range check that names the field, e.g. difficulty 4 against 1..3 gives "difficulty 4
// outside 1..3".
std::optional<std::string> Kozos(std::int32_t v, int also, int felso, const char* nev) {
  if (v < also || v > felso) return std::string(nev) + " " + Sz(v) + " outside " + Sz(also) + ".." + Sz(felso);
  return std::nullopt;
}

// What a game message of each subtype must hold before anyone looks at it.
std::optional<std::string> JatekUzenetHiba(const JatekUzenet& m) {
  // The subtype is checked first, so any value not listed in AltipusIsmert is refused before its
  // fields are read.
  if (!AltipusIsmert(m.Altipus)) return "unknown game message subtype " + Sz(m.Altipus);
  switch (m.Altipus) {
    case kUjKampanyUzenet: {
      // The fields are checked in this order and the first one out of range is the error reported.
      for (auto h : {Kozos(m.HadjaratTipus, 0, 6, "campaign"), Kozos(m.Nehezseg, 1, 3, "difficulty"),
                     Kozos(m.Orosz, 0, 2, "Russian intervention"), Kozos(m.Lengyel, 0, 2, "Polish intervention"),
                     Kozos(m.Felderites, 0, 1, "reconnaissance")}) {
        if (h) return h;
      }
      // One side is played here and the other over the network.
      const bool jo = (m.Jatekos1 == 1 && m.Jatekos2 == 3) || (m.Jatekos1 == 3 && m.Jatekos2 == 1);
      if (!jo) return "player kinds " + Sz(m.Jatekos1) + " and " + Sz(m.Jatekos2) + " are not one person here and one at the peer";
      return VeletlenHelyHiba(m.VeletlenMutato, m.VeletlenLepes);
    }
    // Both subtypes carry a positive sequence number in HadjaratTipus and a random position that
    // must pass VeletlenHelyHiba.
    case kParancsUzenet:
    case kEselyAnimacio:
      if (m.HadjaratTipus < 1) return "command number " + Sz(m.HadjaratTipus) + " is not positive";
      if (auto h = VeletlenHelyHiba(m.VeletlenMutato, m.VeletlenLepes)) return h;
      // Only a command carries a command code and a checksum from 0 to 7822; an odds animation
      // must carry code 0.
      if (m.Altipus == kParancsUzenet) {
        if (auto h = Kozos(m.u.Kod, kElsoUtasitasKod, kUtolsoUtasitasKod, "command code")) return h;
        return Kozos(m.AllapotOsszeg, 0, 7822, "state checksum");
      }
      return m.u.Kod == 0 ? std::nullopt : std::optional<std::string>("the odds animation carries command code " + Sz(m.u.Kod));
    case kNyugta:
      if (m.HadjaratTipus < 1) return "acknowledged command number " + Sz(m.HadjaratTipus) + " is not positive";
      return std::nullopt;
    case kAblakSzinkron:
      // Only these seven sync values are accepted.
      for (int v : {1, 2, 3, 4, 22, 33, 77}) {
        if (m.SzinkronErtek == v) return std::nullopt;
      }
      return "unknown window sync value " + Sz(m.SzinkronErtek);
    // The remaining known subtypes carry nothing that is checked here.
    default:
      return std::nullopt;
  }
}

}  // namespace

bool SzovegFajtaIsmert(std::int32_t f) {
  return f == kLobbiCseveges || f == kJatekCseveges || f == kMentesKeres || f == kVanMentes || f == kBetoltesKeres ||
         f == kVerzio;
}

bool AltipusIsmert(std::int32_t a) {
  switch (a) {
    case kCsatlakozott: case kSzerverIndit: case kUjKampanyUzenet: case kParancsUzenet: case kAblakSzinkron:
    case kKilepes: case kEselyAnimacio: case kNincsMentes: case kMegvanMentes: case kNyugta:
    case kVerzioElfogadva: case kVerzioElutasitva: case kEselyVege:
      return true;
    default:
      return false;
  }
}

std::vector<std::uint8_t> UzenetBajtok(const Uzenet& uzenet) {
  Iro w;
  if (const auto* m = std::get_if<JatekUzenet>(&uzenet)) {
    // Nineteen values in the struct's order make 76 bytes, the same order UzenetDekodol reads
    // after the kind.
    for (std::int32_t v : {static_cast<std::int32_t>(kJatekUzenetFajta), m->Altipus, m->HadjaratTipus, m->Jatekos1, m->Jatekos2, m->Nehezseg,
                           m->Orosz, m->Lengyel, m->Felderites, m->VeletlenMutato, m->VeletlenLepes, m->AllapotOsszeg,
                           m->u.Kod, m->u.X, m->u.Y, m->u.Oldal, m->u.Hadtest, m->u.Ertek, m->SzinkronErtek}) {
      w.I32(v);
    }
  } else if (const auto* t = std::get_if<SzovegUzenet>(&uzenet)) {
    // Kind, length, characters, then four zero bytes, so a text of n characters takes n + 12
    // bytes.
    w.I32(t->Fajta);
    w.Szoveg(t->Szoveg);
    // The zero byte and the three bytes that carry nothing, sent as zeros.
    w.b.insert(w.b.end(), 4, 0);
  } else if (const auto* h = std::get_if<HelloUzenet>(&uzenet)) {
    // A hello has no fixed size: magic, protocol, then three length-prefixed strings.
    w.I32(kHelloFajta);
    w.I32(h->Magia);
    w.I32(h->Protokoll);
    w.Szoveg(h->Program);
    w.Szoveg(h->Jatek);
    w.Szoveg(h->Jatekos);
  } else if (std::holds_alternative<Szivveres>(uzenet)) {
    w.I32(kSzivveresFajta);
  } else {
    // The only alternative left is the state hash.
    const auto& a = std::get<AllapotHashUzenet>(uzenet);
    w.I32(kAllapotHashFajta);
    w.I32(a.Sorszam);
    // The 64-bit hash goes out as its low 32 bits and then its high 32 bits.
    w.I32(static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Hash)));
    w.I32(static_cast<std::int32_t>(static_cast<std::uint32_t>(a.Hash >> 32)));
    w.I32(a.Oldal);
  }
  return std::move(w.b);
}

std::vector<std::uint8_t> Keret(const Uzenet& u) {
  std::vector<std::uint8_t> torzs = UzenetBajtok(u);
  Iro w;
  // The length counts the body only, not its own four bytes.
  w.I32(static_cast<std::int32_t>(torzs.size()));
  w.b.insert(w.b.end(), torzs.begin(), torzs.end());
  return std::move(w.b);
}

Dekodolt UzenetDekodol(std::span<const std::uint8_t> torzs) {
  auto hiba = [](std::string s) { return Dekodolt{std::nullopt, std::move(s)}; };
  if (torzs.size() < 4) return hiba("a message of " + Sz(static_cast<long long>(torzs.size())) + " bytes has no kind");
  Olvaso r(torzs);
  const std::int32_t fajta = r.I32();
  if (fajta == kJatekUzenetFajta) {
    // Exactly 76 bytes, the kind and eighteen more values, so the reads below never run past the
    // end.
    if (torzs.size() != kJatekUzenetMeret) {
      return hiba("a game message of " + Sz(static_cast<long long>(torzs.size())) + " bytes, not 76");
    }
    JatekUzenet m;
    for (std::int32_t* v : {&m.Altipus, &m.HadjaratTipus, &m.Jatekos1, &m.Jatekos2, &m.Nehezseg, &m.Orosz, &m.Lengyel,
                            &m.Felderites, &m.VeletlenMutato, &m.VeletlenLepes, &m.AllapotOsszeg, &m.u.Kod, &m.u.X,
                            &m.u.Y, &m.u.Oldal, &m.u.Hadtest, &m.u.Ertek, &m.SzinkronErtek}) {
      *v = r.I32();
    }
    if (auto h = JatekUzenetHiba(m)) return hiba("game message " + Sz(m.Altipus) + ": " + *h);
    return {m, {}};
  }
  if (SzovegFajtaIsmert(fajta)) {
    if (!r.Van(4)) return hiba("a text message without its length");
    const std::int32_t n = r.I32();
    // The length is bounded to 255 before n + 12 is computed.
    if (n < 0 || static_cast<std::size_t>(n) > kMaxSzoveg) {
      return hiba("text message " + Sz(fajta) + " of length " + Sz(n) + ", not 0.." + Sz(kMaxSzoveg));
    }
    // For n = 5 the body must be 17 bytes: kind 4, length 4, five characters, the zero byte and
    // three padding bytes.
    if (torzs.size() != static_cast<std::size_t>(n) + 12) {
      return hiba("text message " + Sz(fajta) + " of length " + Sz(n) + " in " + Sz(static_cast<long long>(torzs.size())) +
                  " bytes, not " + Sz(n + 12));
    }
    std::string s(torzs.begin() + 8, torzs.begin() + 8 + n);
    // A zero inside the text or a nonzero byte right after it is refused; the three padding bytes
    // are not checked.
    if (s.find('\0') != std::string::npos || torzs[8 + static_cast<std::size_t>(n)] != 0) {
      return hiba("text message " + Sz(fajta) + " is not one zero-terminated line of " + Sz(n) + " bytes");
    }
    return {SzovegUzenet{fajta, std::move(s)}, {}};
  }
  if (fajta == kHelloFajta) {
    HelloUzenet h;
    if (!r.Van(8)) return hiba("a hello without its version");
    h.Magia = r.I32();
    h.Protokoll = r.I32();
    // The program version may take at most 16 bytes and each name at most kMaxNev; any trailing
    // byte is refused.
    auto program = r.Szoveg(16), jatek = r.Szoveg(kMaxNev), jatekos = r.Szoveg(kMaxNev);
    if (!program || !jatek || !jatekos || r.Maradt() != 0) return hiba("a hello whose names do not fit");
    if (Vezerlo(*program) || Vezerlo(*jatek) || Vezerlo(*jatekos)) return hiba("a hello with a control character in a name");
    h.Program = *program;
    h.Jatek = *jatek;
    h.Jatekos = *jatekos;
    return {h, {}};
  }
  if (fajta == kSzivveresFajta) {
    if (torzs.size() != 4) return hiba("a heartbeat of " + Sz(static_cast<long long>(torzs.size())) + " bytes");
    return {Szivveres{}, {}};
  }
  if (fajta == kAllapotHashFajta) {
    // The kind, the number, two hash halves and the side make 20 bytes, so the four reads below
    // need no further check.
    if (torzs.size() != 20) return hiba("a state hash of " + Sz(static_cast<long long>(torzs.size())) + " bytes, not 20");
    AllapotHashUzenet a;
    a.Sorszam = r.I32();
    const auto lo = static_cast<std::uint32_t>(r.I32());
    const auto hi = static_cast<std::uint32_t>(r.I32());
    a.Hash = static_cast<std::uint64_t>(hi) << 32 | lo;
    a.Oldal = r.I32();
    // The number and the side are checked only after every field has been read.
    if (a.Sorszam < 0) return hiba("a state hash of command number " + Sz(a.Sorszam));
    if (a.Oldal != 1 && a.Oldal != 2) return hiba("a state hash from side " + Sz(a.Oldal));
    return {a, {}};
  }
  return hiba("unknown message kind " + Sz(fajta));
}

void KeretOlvaso::Hozzaad(std::span<const std::uint8_t> b) {
  // After a stream error nothing more is buffered.
  if (!hiba_.empty()) return;
  // Once every buffered body has been taken, the buffer starts over instead of growing.
  if (eleje_ > 0 && eleje_ == puffer_.size()) {
    puffer_.clear();
    eleje_ = 0;
  }
  puffer_.insert(puffer_.end(), b.begin(), b.end());
}

std::optional<std::vector<std::uint8_t>> KeretOlvaso::Kovetkezo() {
  if (!hiba_.empty() || puffer_.size() - eleje_ < 4) return std::nullopt;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= static_cast<std::uint32_t>(puffer_[eleje_ + i]) << (8 * i);
  // A zero or oversized length sets hiba_, and from then on every call returns nothing.
  if (n == 0 || n > kMaxKeret) {
    hiba_ = "a frame of " + std::to_string(n) + " bytes (1.." + std::to_string(kMaxKeret) + " allowed)";
    return std::nullopt;
  }
  // The line above already showed at least four bytes remain, so this subtraction cannot wrap; an
  // incomplete body leaves eleje_ where it is for a later call.
  if (puffer_.size() - eleje_ - 4 < n) return std::nullopt;
  const auto kezd = puffer_.begin() + static_cast<std::ptrdiff_t>(eleje_ + 4);
  std::vector<std::uint8_t> torzs(kezd, kezd + n);
  eleje_ += 4 + n;
  // Taken bytes are erased only after more than 4096 have piled up, so the buffer is not shifted
  // on every frame.
  if (eleje_ > 4096) {
    puffer_.erase(puffer_.begin(), puffer_.begin() + static_cast<std::ptrdiff_t>(eleje_));
    eleje_ = 0;
  }
  return torzs;
}

std::string UzenetLeiras(const Uzenet& u) {
  if (const auto* m = std::get_if<JatekUzenet>(&u)) {
    std::string s = "game message " + Sz(m->Altipus);
    // Only commands and acknowledgements list the sequence number and the command's fields.
    if (m->Altipus == kParancsUzenet || m->Altipus == kNyugta) {
      s += " #" + Sz(m->HadjaratTipus) + " (code " + Sz(m->u.Kod) + " " + Sz(m->u.X) + "," + Sz(m->u.Y) + " side " +
           Sz(m->u.Oldal) + " corps " + Sz(m->u.Hadtest) + " value " + Sz(m->u.Ertek) + ")";
    }
    if (m->Altipus == kAblakSzinkron) s += " (" + Sz(m->SzinkronErtek) + ")";
    return s;
  }
  if (const auto* t = std::get_if<SzovegUzenet>(&u)) return "text " + Sz(t->Fajta) + " (" + Sz(static_cast<long long>(t->Szoveg.size())) + " bytes)";
  if (std::holds_alternative<HelloUzenet>(u)) return "hello";
  if (std::holds_alternative<Szivveres>(u)) return "heartbeat";
  // The only alternative left is the state hash.
  return "state hash #" + Sz(std::get<AllapotHashUzenet>(u).Sorszam);
}

}  // namespace kel
