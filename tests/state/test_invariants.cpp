/*
 * Tests Konzisztencia, which checks a campaign state and returns one text line for each broken
 * rule, none when all hold. Each case builds a fresh game with proba::AlapJatek and
 * proba::Hadsereg, damages one field, and looks for the expected message among the lines. The
 * rules cover links between regiments, corps, generals, map hexes and cities, value ranges, and
 * readiness above 100.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/state/invariants.h"
#include "tests/state/save_fixture.h"

namespace kel {
namespace {

// True if any line contains the text as a substring, so a case need match only part of a message.
bool Tartalmaz(const std::vector<std::string>& sorok, const std::string& szoveg) {
  for (const auto& s : sorok) {
    if (s.find(szoveg) != std::string::npos) return true;
  }
  return false;
}

// Joins the lines for failure output.
std::string Osszefuz(const std::vector<std::string>& sorok) {
  std::string ki;
  for (const auto& s : sorok) ki += s + "\n";
  return ki;
}

TEST(Konzisztencia, BuiltArmiesAreConsistent) {
  auto j = proba::AlapJatek({}, {});
  proba::Hadsereg(*j);
  const auto sorok = Konzisztencia(j->k);
  EXPECT_TRUE(sorok.empty()) << Osszefuz(sorok);
}

TEST(Konzisztencia, EachBrokenRuleIsNamed) {
  struct Eset {
    const char* szoveg;
    std::function<void(KampanyAllapot&)> ront;
  };
  // One fault can break a link seen from both ends: moving regiment 1 to corps 2 is reported by
  // the regiment and by corps 1's list, and moving city 1 is reported by its hex and by the city,
  // so those changes appear twice with different messages.
  const Eset esetek[] = {
      {"side 1 regiment 1: listed 0 times by its corps 2", [](KampanyAllapot& k) { k.EZ(1, 1).Hadtest = 2; }},
      {"side 1 corps 1: regiment 1 of its list belongs to corps 2", [](KampanyAllapot& k) { k.EZ(1, 1).Hadtest = 2; }},
      {"side 2 regiment 3: corps 9 is not a live corps", [](KampanyAllapot& k) { k.EZ(2, 3).Hadtest = 9; }},
      {"listed 2 times", [](KampanyAllapot& k) { k.HT(1, 1).EzredLista[2] = k.HT(1, 1).EzredLista[1]; }},
      {"list entry 4 is regiment 0", [](KampanyAllapot& k) { k.HT(1, 1).EzredLista[4] = 0; }},
      {"side 1 corps 2: its general 2 commands corps 0", [](KampanyAllapot& k) { k.TB(1, 2).Hadtest = 0; }},
      {"side 2 general 9: corps 1 is led by general 1", [](KampanyAllapot& k) { k.TB(2, 9).Hadtest = 1; }},
      {"side 1 corps 1: general 300 outside 1..45", [](KampanyAllapot& k) { k.HT(1, 1).Tabornok = 300; }},
      {"hex (20, 20): corps count 1, 2 corps stand there",
       [](KampanyAllapot& k) { k.Terkep[20][20].HadtestekSzama = 1; }},
      {"side 2 corps 1: hex (63, 30) off the map", [](KampanyAllapot& k) { k.HT(2, 1).X = 63; }},
      {"city 20: corps 1 holds it but is no garrison", [](KampanyAllapot& k) { k.Varosok[20].HelyorsegHadtest = 1; }},
      {"city 40: garrison corps 9 is not a live corps", [](KampanyAllapot& k) { k.Varosok[40].HelyorsegHadtest = 9; }},
      {"side 1 corps 3: garrison not recorded", [](KampanyAllapot& k) { k.Varosok[5].HelyorsegHadtest = 0; }},
      {"side 1 regiment 4: morale 101 outside 0..100", [](KampanyAllapot& k) { k.EZ(1, 4).Moral = 101; }},
      {"side 2 regiment 1: supply -1", [](KampanyAllapot& k) { k.EZ(2, 1).Ellatmany = -1; }},
      {"city 33: owner 0 outside 1..3", [](KampanyAllapot& k) { k.Varosok[33].Tulajdonos = 0; }},
      {"hex (3, 2): city 1 lies elsewhere", [](KampanyAllapot& k) { k.Varosok[1].X = 4; }},
      {"city 1: its hex does not name it", [](KampanyAllapot& k) { k.Varosok[1].X = 4; }},
      {"side 1: corps count 251", [](KampanyAllapot& k) { k.Oldal[1].HadtestSzam = 251; }},
  };
  // A fresh game per case keeps each damage from masking or adding to another.
  for (const Eset& eset : esetek) {
    auto j = proba::AlapJatek({}, {});
    proba::Hadsereg(*j);
    eset.ront(j->k);
    const auto sorok = Konzisztencia(j->k);
    EXPECT_TRUE(Tartalmaz(sorok, eset.szoveg)) << "expected \"" << eset.szoveg << "\" in:\n" << Osszefuz(sorok);
  }
}

TEST(Konzisztencia, ReadinessPassesOneHundredOnlyWhereAStepBonusCanTakeIt) {
  struct Eset {
    int jatekos, nehezseg, keszenlet;
    bool jo;
  };
  // The cases pin the rule: 101 passes only for a computer side at difficulty 3, 102 never, 100
  // always, and a negative value never.
  const Eset esetek[] = {
      {kGepiJatekos, 3, 101, true},   {kGepiJatekos, 3, 102, false}, {kGepiJatekos, 2, 101, false},
      {kEmberJatekos, 3, 101, false}, {kEmberJatekos, 1, 100, true}, {kGepiJatekos, 3, -1, false},
  };
  for (const Eset& e : esetek) {
    // The same rule is checked for a corps and for a regiment.
    for (bool hadtest : {false, true}) {
      auto j = proba::AlapJatek({}, {});
      proba::Hadsereg(*j);
      KampanyAllapot& k = j->k;
      k.Oldal[2].JatekosTipus = e.jatekos;
      k.Nehezseg = e.nehezseg;
      if (hadtest) k.HT(2, 1).Keszenlet = e.keszenlet;
      else k.EZ(2, 1).Keszenlet = e.keszenlet;
      const auto sorok = Konzisztencia(k);
      EXPECT_EQ(sorok.empty(), e.jo) << e.jatekos << " " << e.nehezseg << " " << e.keszenlet << " " << hadtest << "\n"
                                     << Osszefuz(sorok);
      if (!e.jo) {
        EXPECT_TRUE(Tartalmaz(sorok, "readiness " + std::to_string(e.keszenlet) + " outside"));
      }
    }
  }
}

}  // namespace
}  // namespace kel
