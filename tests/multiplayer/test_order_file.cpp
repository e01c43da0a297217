// The order file: its bytes, and every way its values can be wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/multiplayer/order_file.h"
#include "game/state/files.h"

namespace kel {
namespace {

// The file is two little-endian int32 header values, cursor then step. Each order follows as eight
// int32: six command values, then the cursor and step that applied before it.
TEST(RendelesFajl, ItsBytesAreTheHeaderThenEightValuesACommand) {
  const Rendelesek r{1234, 7, {{{5, 10, 11, 1, 2, 0}, 300, 15}, {{kKorVege, 0, 0, 1, 0, -1}, 10000, 1}}};
  const std::vector<std::uint8_t> vart = {
      0xD2, 0x04, 0, 0, 7, 0, 0, 0,                                                  // header: cursor 1234, step 7
      5, 0, 0, 0, 10, 0, 0, 0, 11, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,      // move of corps 2 of side 1
      0x2C, 0x01, 0, 0, 15, 0, 0, 0,                                                 // before it: 300, 15
      30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // turn end
      0x10, 0x27, 0, 0, 1, 0, 0, 0};
  // Both directions are checked: writing gives exactly these bytes, and reading them gives back
  // `r`.
  EXPECT_EQ(RendelesBajtok(r), vart);
  EXPECT_EQ(RendelesBajtokbol(vart, "x.paf"), r);
}

TEST(RendelesFajl, AHeaderAloneHoldsNoOrders) {
  // Two values are a complete header, and they give an empty order list.
  const Rendelesek r = RendelesOlvas({5, 2}, "x.paf");
  EXPECT_EQ(r.Mutato, 5);
  EXPECT_EQ(r.Lepes, 2);
  EXPECT_TRUE(r.rekordok.empty());
}

struct SerultEset {
  const char* mi;
  std::vector<std::int32_t> ertekek;
  const char* uzenet;
};

// Eight values: code, 0, 0, side 1, 0, 0, cursor, step. Code 30 is the turn end, as the first
// test's bytes show.
std::vector<std::int32_t> Rekord(std::int32_t kod, std::int32_t mutato = 1, std::int32_t lepes = 1) {
  return {kod, 0, 0, 1, 0, 0, mutato, lepes};
}

// Prefixes a valid header (cursor 1, step 1) to the given records.
std::vector<std::int32_t> Fajl(std::initializer_list<std::vector<std::int32_t>> reszek) {
  std::vector<std::int32_t> v = {1, 1};
  for (const auto& r : reszek) v.insert(v.end(), r.begin(), r.end());
  return v;
}

TEST(RendelesFajl, DamagedValuesAreRefusedWithTheirPlace) {
  std::vector<std::int32_t> csonka = Fajl({Rekord(30)});
  // Dropping the last value leaves 7 of a record's 8 values.
  csonka.pop_back();
  // The rules these cases pin down: cursors lie in 1..10000, steps in 1..15, and codes outside the
  // known set are refused. Orders are numbered from 1 in the messages, and the last order must be
  // the only turn end.
  const SerultEset esetek[] = {
      {"empty", {}, "no header"},
      {"half a header", {1}, "no header"},
      {"a cut record", csonka, "inside a record (7 values"},
      {"cursor 0", {0, 1}, "random cursor 0 outside 1..10000"},
      {"cursor past the table", {10001, 1}, "random cursor 10001"},
      {"step 0", {1, 0}, "random step 0 outside 1..15"},
      {"step 16", {1, 16}, "random step 16"},
      {"code 0", Fajl({Rekord(0), Rekord(30)}), "order 1: unknown command code 0"},
      {"code 31", Fajl({Rekord(31), Rekord(30)}), "unknown command code 31"},
      {"negative code", Fajl({Rekord(-5), Rekord(30)}), "unknown command code -5"},
      {"a record's cursor", Fajl({Rekord(5, -1), Rekord(30)}), "order 1: random cursor -1"},
      {"a record's step", Fajl({Rekord(30, 1, 99)}), "order 1: random step 99"},
      {"orders after the turn end", Fajl({Rekord(30), Rekord(5)}), "order 1: the turn end is followed by 1 more"},
      {"no turn end", Fajl({Rekord(5), Rekord(22)}), "do not end with a turn end"},
  };
  for (const SerultEset& e : esetek) {
    try {
      // Each case must throw `FajlHiba`, which carries the expected detail and the file name it
      // was given.
      RendelesOlvas(e.ertekek, "PBEM_x.sav");
      ADD_FAILURE() << e.mi << ": accepted";
    } catch (const FajlHiba& h) {
      EXPECT_NE(h.reszlet().find(e.uzenet), std::string::npos) << e.mi << ": " << h.reszlet();
      EXPECT_EQ(h.fajl(), "PBEM_x.sav") << e.mi;
    }
  }
}

TEST(RendelesFajl, BytesShortOfAValueAreDamage) {
  std::vector<std::uint8_t> b = RendelesBajtok({1, 1, {{{kKorVege, 0, 0, 1, 0, 0}, 1, 1}}});
  // Cutting 1 to 3 bytes leaves a partial int32 at the end, which must be rejected rather than
  // read as a value.
  for (int le = 1; le <= 3; ++le) {
    std::vector<std::uint8_t> c(b.begin(), b.end() - le);
    EXPECT_THROW(RendelesBajtokbol(c, "x.paf"), FajlHiba) << le;
  }
}

}  // namespace
}  // namespace kel
