/*
 * Checks the play command through the CLI and also runs every campaign in process through the turn
 * API. The CLI checks are: the same seed gives the same output, every campaign 0 to 6 ends with an
 * outcome, and bad options end with status 1. The in-process test issues only turn ends, checks
 * Konzisztencia after each one, and compares the final AllapotHash of two separate Jatek objects
 * built the same way.
 */
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "game/app/cli_commands.h"
#include "tests/app/cli_run.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/state/invariants.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

using proba::Futas;

// Appends "--data KEL_TEST_DATA_ROOT" last to each argument list before running the CLI.
Futas Futtat(std::vector<std::string> a) {
  a.push_back("--data");
  a.push_back(KEL_TEST_DATA_ROOT);
  return proba::CliFut(a);
}

TEST(Play, TheSameSeedGivesTheSameWarAndAnotherSeedAnother) {
  auto a = Futtat({"play", "--campaign", "1", "--weeks", "6", "--seed", "4711:3"});
  // b repeats a's arguments exactly, so the whole printed output must match byte for byte. c
  // differs only in its seed.
  auto b = Futtat({"play", "--campaign", "1", "--weeks", "6", "--seed", "4711:3"});
  auto c = Futtat({"play", "--campaign", "1", "--weeks", "6", "--seed", "12:5"});
  ASSERT_EQ(a.kod, 0) << a.hiba;
  EXPECT_EQ(a.ki, b.ki);
  EXPECT_NE(a.ki, c.ki);
  // Six weeks after the first week of September.
  EXPECT_NE(a.ki.find("campaign 1 from 1848 September, week 1 to "), std::string::npos) << a.ki;
  EXPECT_NE(a.ki.find("== 1848 September, week 1 Hungarian\n"), std::string::npos) << a.ki;
  EXPECT_NE(a.ki.find("date 1848 October, week 3\n"), std::string::npos) << a.ki;
  // The save's checksum, then the hash of every field, each as 16 hex digits.
  const std::regex vege("\nstate checksum [0-9a-f]{16}\nstate hash ([0-9a-f]{16})\n$");
  std::smatch ma, mc;
  ASSERT_TRUE(std::regex_search(a.ki, ma, vege)) << a.ki;
  ASSERT_TRUE(std::regex_search(c.ki, mc, vege)) << c.ki;
  EXPECT_NE(ma[1], mc[1]);
}

TEST(Play, EveryCampaignRunsToItsEndWithAnOutcome) {
  // Campaign numbers 0 through 6. --quiet keeps the output short, but it must still contain the
  // outcome line.
  for (int t = 0; t <= 6; ++t) {
    auto f = Futtat({"play", "--campaign", std::to_string(t), "--until-end", "--quiet", "--seed", "99:9"});
    ASSERT_EQ(f.kod, 0) << t << f.hiba;
    EXPECT_NE(f.ki.find("outcome: "), std::string::npos) << t << "\n" << f.ki;
  }
}

// Every shipped campaign played by turn ends alone: consistent after every command, ending
// on its end date (or earlier when a side holds no city), the same on a second object.
TEST(Campaigns, EndTurnsAloneRunEveryCampaignToItsEnd) {
  for (int t = 0; t <= 6; ++t) {
    // Holds the hash from the first object. It is compared only on the second pass, futas == 1.
    std::uint64_t elozo = 0;
    for (int futas = 0; futas < 2; ++futas) {
      auto j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, ""));
      NewCampaignBase(*j);
      // A fixed random pointer and step, so both objects draw the same sequence.
      j->k.VeletlenMutato = 321;
      j->k.VeletlenLepes = 4;
      KampanyBeallitas b;
      b.Tipus = t;
      b.Jatekos1 = b.Jatekos2 = 1;
      StartCampaign(*j, 1, b);
      KampanyAllapot& k = j->k;
      ASSERT_GT(k.Oldal[1].HadtestSzam + k.Oldal[2].HadtestSzam, 0) << t;
      int parancs = 0;
      // At most 400 turn ends. A campaign still without an outcome then fails the ASSERT_NE below.
      while (k.Kor.Eredmeny == 0 && parancs < 400) {
        // Always ends the turn of the side whose turn it is (SorosOldal), so the game moves to the
        // other side.
        UtasitasVegrehajt(*j, {kKorVege, 0, 0, k.SorosOldal, 0, 0});
        ++parancs;
        auto hibak = Konzisztencia(k);
        // gtest evaluates the streamed message only on failure, so hibak.front() is read only when
        // hibak is not empty.
        ASSERT_TRUE(hibak.empty()) << "campaign " << t << " after " << parancs << " turn ends: " << hibak.front();
      }
      ASSERT_NE(k.Kor.Eredmeny, 0) << t;
      EXPECT_LE(k.Most, k.VegDatum) << t;
      const std::uint64_t hash = AllapotHash(k, false);
      if (futas == 1) {
        EXPECT_EQ(hash, elozo) << "campaign " << t << " differs on a second object";
      }
      elozo = hash;
    }
  }
}

TEST(Play, BadOptionsAreRefused) {
  // Campaign 7 is outside 0–6, and seed "0:3" is refused. "new" without --save also ends with
  // status 1.
  EXPECT_EQ(Futtat({"play", "--campaign", "7"}).kod, 1);
  EXPECT_EQ(Futtat({"play", "--campaign", "1", "--seed", "0:3"}).kod, 1);
  EXPECT_EQ(Futtat({"play", "--campaign", "1", "--hungary", "nobody"}).kod, 1);
  EXPECT_EQ(Futtat({"new", "--campaign", "1"}).kod, 1);  // no --save
}

}  // namespace
}  // namespace kel
