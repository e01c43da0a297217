#include <gtest/gtest.h>

#include <sstream>

#include "game/app/cli_commands.h"

namespace kel {
namespace {

struct Futas {
  int kod;
  std::string ki, hiba;
};

Futas Futtat(std::vector<std::string> a) {
  a.push_back("--data");
  a.push_back(KEL_TEST_DATA_ROOT);
  std::ostringstream ki, hiba;
  const int kod = CliFuttat(a, ki, hiba);
  return {kod, ki.str(), hiba.str()};
}

TEST(Play, TheSameSeedGivesTheSameWarAndAnotherSeedAnother) {
  auto a = Futtat({"play", "--campaign", "1", "--weeks", "6", "--seed", "4711:3"});
  auto b = Futtat({"play", "--campaign", "1", "--weeks", "6", "--seed", "4711:3"});
  auto c = Futtat({"play", "--campaign", "1", "--weeks", "6", "--seed", "12:5"});
  ASSERT_EQ(a.kod, 0) << a.hiba;
  EXPECT_EQ(a.ki, b.ki);
  EXPECT_NE(a.ki, c.ki);
  EXPECT_NE(a.ki.find("date 1848.10.03"), std::string::npos) << a.ki;  // six weeks after 1848.09.01
}

TEST(Play, EveryCampaignRunsToItsEndWithAnOutcome) {
  for (int t = 0; t <= 6; ++t) {
    auto f = Futtat({"play", "--campaign", std::to_string(t), "--until-end", "--quiet", "--seed", "99:9"});
    ASSERT_EQ(f.kod, 0) << t << f.hiba;
    EXPECT_NE(f.ki.find("outcome: "), std::string::npos) << t << "\n" << f.ki;
  }
}

TEST(Play, BadOptionsAreRefused) {
  EXPECT_EQ(Futtat({"play", "--campaign", "7"}).kod, 1);
  EXPECT_EQ(Futtat({"play", "--campaign", "1", "--seed", "0:3"}).kod, 1);
  EXPECT_EQ(Futtat({"play", "--campaign", "1", "--hungary", "nobody"}).kod, 1);
  EXPECT_EQ(Futtat({"new", "--campaign", "1"}).kod, 1);  // no --save
}

}  // namespace
}  // namespace kel
