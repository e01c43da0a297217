/*
 * Tests the network layer. It checks message encoding and decoding, refusal of malformed bodies
 * with a reason, framing of a byte stream, host and port parsing, and an in-memory channel pair.
 * It also runs real TCP loopback over IPv4 and IPv6, including a refused connection. Sockets are
 * non-blocking: each side is pumped in a bounded loop with a 1 ms wait between rounds.
 */
#include <poll.h>

#include <gtest/gtest.h>

#include "game/multiplayer/net_message.h"
#include "game/multiplayer/net_transport.h"

namespace kel {
namespace {

// Writes each value as four bytes, low byte first. For example, 256 becomes 00 01 00 00.
std::vector<std::uint8_t> Ertekek(std::initializer_list<std::int32_t> v) {
  std::vector<std::uint8_t> b;
  for (std::int32_t x : v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(x) >> (8 * i)));
  }
  return b;
}

// A valid command message whose fields a case then spoils.
JatekUzenet Parancs() {
  JatekUzenet m;
  m.Altipus = kParancsUzenet;
  // In a command message this field carries the command number; the "command number 0" case below
  // is refused through it.
  m.HadjaratTipus = 7;
  m.VeletlenMutato = 10000;
  m.VeletlenLepes = 15;
  m.AllapotOsszeg = 7822;
  m.u = {5, 18, 16, 1, 2, 0};
  return m;
}

TEST(HalozatiUzenet, EveryKindComesBackAsSent) {
  JatekUzenet uj;
  uj.Altipus = kUjKampanyUzenet;
  uj.HadjaratTipus = 6;
  uj.Jatekos1 = 3;
  uj.Jatekos2 = 1;
  uj.Nehezseg = 3;
  uj.Orosz = 2;
  uj.Lengyel = 0;
  uj.Felderites = 1;
  uj.VeletlenMutato = 1;
  uj.VeletlenLepes = 1;
  JatekUzenet szinkron;
  szinkron.Altipus = kAblakSzinkron;
  szinkron.SzinkronErtek = 77;
  const std::vector<Uzenet> esetek = {
      Parancs(), uj, szinkron, SzovegUzenet{kJatekCseveges, "Szia \xF5"}, SzovegUzenet{kMentesKeres, ""},
      HelloUzenet{kHalozatiMagia, kProtokollVerzio, "1.3", "Vorlanda", "jatekos"}, Szivveres{},
      AllapotHashUzenet{12, 0xFEDCBA9876543210ULL, 2}};
  // Each message must decode to a value equal to the one encoded, and UzenetLeiras names the one
  // that fails.
  for (const Uzenet& u : esetek) {
    const std::vector<std::uint8_t> b = UzenetBajtok(u);
    const Dekodolt d = UzenetDekodol(b);
    ASSERT_TRUE(d.uzenet) << UzenetLeiras(u) << ": " << d.hiba;
    EXPECT_EQ(*d.uzenet, u) << UzenetLeiras(u);
  }
  EXPECT_EQ(UzenetBajtok(Parancs()).size(), 76u);
  // A text of n characters takes n + 12 bytes, the ones after the text zero.
  const std::vector<std::uint8_t> t = UzenetBajtok(SzovegUzenet{kJatekCseveges, "abc"});
  ASSERT_EQ(t.size(), 15u);
  EXPECT_EQ(t[11], 0);
  EXPECT_EQ(t[14], 0);
}

TEST(HalozatiUzenet, MalformedBodiesAreRefusedWithTheirReason) {
  // Starts from a valid command and spoils one field, so each case is refused for one reason only.
  auto parancs = [](auto ront) {
    JatekUzenet m = Parancs();
    ront(m);
    return UzenetBajtok(m);
  };
  // One byte short of, and one byte past, the 76 a command must be.
  std::vector<std::uint8_t> rovid = UzenetBajtok(Parancs());
  rovid.pop_back();
  std::vector<std::uint8_t> hosszu = UzenetBajtok(Parancs());
  hosszu.push_back(0);
  std::vector<std::uint8_t> nincsNulla = UzenetBajtok(SzovegUzenet{kJatekCseveges, "abc"});
  // Overwrites the zero after "abc", so the text has no end inside its body.
  nincsNulla[11] = 'x';
  struct Eset {
    const char* nev;
    std::vector<std::uint8_t> b;
    const char* hiba;
  };
  // A declared length of 100 needs 100 + 12 = 112 bytes, while that body has only 12.
  const std::vector<Eset> esetek = {
      {"empty", {}, "no kind"},
      {"75 bytes", rovid, "75 bytes, not 76"},
      {"77 bytes", hosszu, "77 bytes, not 76"},
      {"unknown kind", Ertekek({99, 0}), "unknown message kind 99"},
      {"negative kind", Ertekek({-1}), "unknown message kind -1"},
      {"unknown subtype", parancs([](JatekUzenet& m) { m.Altipus = 6; }), "unknown game message subtype 6"},
      {"command code 0", parancs([](JatekUzenet& m) { m.u.Kod = 0; }), "command code 0"},
      {"command code 31", parancs([](JatekUzenet& m) { m.u.Kod = 31; }), "command code 31"},
      {"random cursor", parancs([](JatekUzenet& m) { m.VeletlenMutato = 10001; }), "random cursor 10001"},
      {"random step", parancs([](JatekUzenet& m) { m.VeletlenLepes = 0; }), "random step 0"},
      {"negative checksum", parancs([](JatekUzenet& m) { m.AllapotOsszeg = -1; }), "state checksum -1"},
      {"command number", parancs([](JatekUzenet& m) { m.HadjaratTipus = 0; }), "command number 0"},
      {"sync value", parancs([](JatekUzenet& m) { m.Altipus = kAblakSzinkron; m.SzinkronErtek = 5; }),
       "window sync value 5"},
      {"campaign settings", parancs([](JatekUzenet& m) { m.Altipus = kUjKampanyUzenet; m.HadjaratTipus = 7; }),
       "campaign 7"},
      {"player kinds", parancs([](JatekUzenet& m) {
         m.Altipus = kUjKampanyUzenet; m.HadjaratTipus = 1; m.Jatekos1 = 1; m.Jatekos2 = 1;
         m.Nehezseg = 1; m.Orosz = 0; m.Lengyel = 0; m.Felderites = 0; }),
       "player kinds 1 and 1"},
      {"text longer than allowed", Ertekek({kJatekCseveges, 256}), "length 256"},
      {"text length negative", Ertekek({kJatekCseveges, -5}), "length -5"},
      {"text length beyond the body", Ertekek({kJatekCseveges, 100, 0}), "not 112"},
      {"text without its zero", nincsNulla, "zero-terminated"},
      {"hello cut short", Ertekek({kHelloFajta, kHalozatiMagia, 2, 3}), "do not fit"},
      {"heartbeat with a tail", Ertekek({kSzivveresFajta, 0}), "heartbeat of 8 bytes"},
      {"hash from side 3", Ertekek({kAllapotHashFajta, 1, 0, 0, 3}), "from side 3"},
  };
  // Every case must decode to no message, and the error must contain the expected reason.
  for (const Eset& e : esetek) {
    const Dekodolt d = UzenetDekodol(e.b);
    EXPECT_FALSE(d.uzenet) << e.nev;
    EXPECT_NE(d.hiba.find(e.hiba), std::string::npos) << e.nev << ": " << d.hiba;
  }
}

TEST(HalozatiKeret, FramesSurviveAnySplitAndBadLengthsStopTheStream) {
  // Three frames laid end to end form one stream.
  std::vector<std::uint8_t> folyam;
  const std::vector<Uzenet> uzenetek = {Parancs(), SzovegUzenet{kJatekCseveges, "x"}, Szivveres{}};
  for (const Uzenet& u : uzenetek) {
    const auto k = Keret(u);
    folyam.insert(folyam.end(), k.begin(), k.end());
  }
  // Pieces of 1, 3 and 5 bytes split frames at every kind of point; 1000 passes the whole stream
  // at once. The reader is drained after each piece, so a frame comes out only once it is
  // complete.
  for (std::size_t darab : {1u, 3u, 5u, 1000u}) {
    KeretOlvaso o;
    std::vector<Uzenet> jott;
    for (std::size_t i = 0; i < folyam.size(); i += darab) {
      o.Hozzaad(std::span(folyam).subspan(i, std::min(darab, folyam.size() - i)));
      while (auto t = o.Kovetkezo()) jott.push_back(*UzenetDekodol(*t).uzenet);
    }
    EXPECT_EQ(jott, uzenetek) << "pieces of " << darab;
    EXPECT_TRUE(o.Hiba().empty());
  }
  // Both zero and 1025 are refused, as are lengths with the top bit set. The length is unsigned,
  // so the message shows 2147483648, not a negative number.
  for (std::uint32_t hossz : {0u, 1025u, 0x80000000u, 0xFFFFFFFFu}) {
    KeretOlvaso o;
    o.Hozzaad(Ertekek({static_cast<std::int32_t>(hossz), 1, 2}));
    EXPECT_FALSE(o.Kovetkezo()) << hossz;
    EXPECT_NE(o.Hiba().find("a frame of " + std::to_string(hossz) + " bytes"), std::string::npos) << o.Hiba();
  }
}

TEST(HalozatiCim, HostAndPortAreReadOrRefused) {
  struct Eset {
    const char* be;
    std::optional<std::pair<std::string, int>> ki;
  };
  // With no port given, 2350 is used. An IPv6 host needs brackets to carry a port, but a bare
  // "::1" is read whole as the host. Port 0, ports above 65535, an empty or non-numeric port, an
  // empty host and text after the bracket are all refused.
  const std::vector<Eset> esetek = {
      {"localhost", std::pair<std::string, int>{"localhost", 2350}},
      {"10.0.0.2:4000", std::pair<std::string, int>{"10.0.0.2", 4000}},
      {"[::1]:2351", std::pair<std::string, int>{"::1", 2351}},
      {"[::1]", std::pair<std::string, int>{"::1", 2350}},
      {"::1", std::pair<std::string, int>{"::1", 2350}},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:", std::nullopt},
      {"host:12a", std::nullopt},
      {":2350", std::nullopt},
      {"[::1]x", std::nullopt},
  };
  for (const Eset& e : esetek) {
    const auto c = CimFelbont(e.be);
    ASSERT_EQ(c.has_value(), e.ki.has_value()) << e.be;
    if (c) {
      EXPECT_EQ(c->host, e.ki->first) << e.be;
      EXPECT_EQ(c->port, e.ki->second) << e.be;
    }
  }
}

TEST(MemoriaPar, DeliversInPiecesAndReportsTheClose) {
  auto [a, b] = MemoriaParNyit(2);
  const std::vector<std::uint8_t> adat = {1, 2, 3, 4, 5};
  a->Ir(adat);
  std::vector<std::uint8_t> jott;
  // The pair was opened with 2, and the first pump delivers only 2 of the 5 bytes; the rest come
  // in later pumps.
  ASSERT_TRUE(b->Pumpa(jott));
  EXPECT_EQ(jott.size(), 2u);
  while (jott.size() < 5) ASSERT_TRUE(b->Pumpa(jott));
  EXPECT_EQ(jott, adat);
  a->Zar();
  // Once the other end is closed, Pumpa returns false and the error mentions the close.
  EXPECT_FALSE(b->Pumpa(jott));
  EXPECT_NE(b->Hiba().find("closed"), std::string::npos);
}

// Pumps both ends until `kesz` holds; a bounded number of rounds, each waiting on the sockets.
template <class F>
bool Amig(TcpCsatorna& a, TcpCsatorna& b, std::vector<std::uint8_t>& aJott, std::vector<std::uint8_t>& bJott, F kesz) {
  // At most 2000 rounds. A poll with no descriptors only waits 1 ms, so the loop never spins.
  for (int i = 0; i < 2000 && !kesz(); ++i) {
    a.Pumpa(aJott);
    b.Pumpa(bJott);
    ::poll(nullptr, 0, 1);
  }
  return kesz();
}

TEST(TcpCsatorna, LoopbackOverIpv4AndIpv6CarriesFramesBothWays) {
  // Port 0 lets the system choose a free port, and Port() then reports it.
  TcpFigyelo f(0);
  ASSERT_TRUE(f.Figyel()) << f.Hiba();
  ASSERT_NE(f.Port(), 0);
  for (const char* host : {"127.0.0.1", "::1"}) {
    auto c = TcpCsatorna::Csatlakozik(host, f.Port());
    // Skips only when the IPv6 connect fails at once; the IPv4 pass has already run by then.
    if (std::string(host) == "::1" && !c->Hiba().empty()) GTEST_SKIP() << "no IPv6 loopback here: " << c->Hiba();
    ASSERT_TRUE(c->Hiba().empty()) << c->Hiba();
    std::unique_ptr<TcpCsatorna> s;
    std::vector<std::uint8_t> cJott, sJott;
    // The client is pumped while waiting, so its non-blocking connect can finish before Elfogad
    // succeeds.
    for (int i = 0; i < 2000 && !s; ++i) {
      c->Pumpa(cJott);
      s = f.Elfogad();
      if (!s) ::poll(nullptr, 0, 1);
    }
    ASSERT_TRUE(s) << host;
    const std::vector<std::uint8_t> k1 = Keret(Parancs()), k2 = Keret(Szivveres{});
    c->Ir(k1);
    s->Ir(k2);
    // Both directions are in flight at the same time, and the loop ends when each side has
    // received the other's whole frame.
    ASSERT_TRUE(Amig(*c, *s, cJott, sJott, [&] { return sJott.size() == k1.size() && cJott.size() == k2.size(); })) << host;
    EXPECT_EQ(sJott, k1);
    EXPECT_EQ(cJott, k2);
    EXPECT_TRUE(c->Kapcsolodva());
    s->Zar();
    bool el = true;
    // After the server closes, the client's Pumpa must at some point return false.
    for (int i = 0; i < 2000 && el; ++i) {
      el = c->Pumpa(cJott);
      if (el) ::poll(nullptr, 0, 1);
    }
    EXPECT_FALSE(el) << host;
  }
}

TEST(TcpCsatorna, ARefusedConnectionEndsWithItsReason) {
  int port = 0;
  {
    TcpFigyelo f(0);
    ASSERT_TRUE(f.Figyel());
    port = f.Port();
  }  // closed: nobody listens there now
  auto c = TcpCsatorna::Csatlakozik("127.0.0.1", static_cast<std::uint16_t>(port));
  std::vector<std::uint8_t> jott;
  // The refusal may already be reported by Csatlakozik, in which case the loop is skipped and the
  // error is checked directly.
  bool el = c->Hiba().empty();
  for (int i = 0; i < 2000 && el; ++i) {
    el = c->Pumpa(jott);
    if (el) ::poll(nullptr, 0, 1);
  }
  EXPECT_FALSE(el);
  EXPECT_FALSE(c->Hiba().empty());
}

}  // namespace
}  // namespace kel
