#include <gtest/gtest.h>

#include <functional>

#include "game/army/corps.h"
#include "game/army/fortress.h"
#include "game/battle/setup.h"
#include "game/core/hex.h"
#include "game/opponent/opponent.h"
#include "game/opponent/plan.h"
#include "game/turn/commands.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;
using teszt::UresKampany;

const Hex kHely{20, 15};

// Side 1, played by the computer, stands next to a side 2 corps to the north.
struct Tamadas {
  std::unique_ptr<Jatek> j;
  int c = 0;
  int e = 0;
  std::vector<int> kodok;  // commands carried out
};

Tamadas Alap(int sajatEzredek, int ellenEzredek) {
  Tamadas t;
  t.j = UresKampany();
  auto& k = t.j->k;
  k.Oldal[1].JatekosTipus = kGepiJatekos;
  t.c = TesztHadtest(*t.j, 1, kHely, std::vector<teszt::EzredLeiras>(static_cast<std::size_t>(sajatEzredek), {1}));
  t.e = TesztHadtest(*t.j, 2, Neighbour(kHely, 0), std::vector<teszt::EzredLeiras>(static_cast<std::size_t>(ellenEzredek), {1}));
  k.HT(2, t.e).Felderitettseg = 1;
  t.j->utasitasUtan = [&kodok = t.kodok](int kod) { kodok.push_back(kod); };
  return t;
}

void EzredekbenAllit(Jatek& j, int s, int c, const std::function<void(Ezred&)>& f) {
  Hadtest& h = j.k.HT(s, c);
  for (int i = 1; i <= h.EzredSzam; ++i) f(j.k.EZ(s, h.EzredLista[i]));
  HadtestFrissit(j, s, c);
}

TEST(GepiTamadas, AStrongCorpsAttacksAWeakNeighbourThroughTheAttackCommand) {
  Tamadas t = Alap(6, 1);
  EXPECT_TRUE(GepiTamadas(*t.j, 1, t.c, 0));
  ASSERT_FALSE(t.kodok.empty());
  EXPECT_EQ(t.kodok.back(), kTamadas);
  EXPECT_NE(std::find(t.kodok.begin(), t.kodok.end(), kTamadasElokeszites), t.kodok.end());
}

// Morale, readiness or supply below 40, too few movement points, or a corps kept out of
// attacks: no attack and no command at all.
struct Tiltas {
  const char* nev;
  std::function<void(Jatek&, int)> allit;
};

class NemTamad : public ::testing::TestWithParam<Tiltas> {};

TEST_P(NemTamad, RefusesBeforeAnyCommand) {
  Tamadas t = Alap(6, 1);
  GetParam().allit(*t.j, t.c);
  const int mutato = t.j->k.VeletlenMutato;
  EXPECT_FALSE(GepiTamadas(*t.j, 1, t.c, 0)) << GetParam().nev;
  EXPECT_TRUE(t.kodok.empty()) << GetParam().nev;
  EXPECT_EQ(t.j->k.VeletlenMutato, mutato) << GetParam().nev;
}

INSTANTIATE_TEST_SUITE_P(
    Esetek, NemTamad,
    ::testing::Values(
        Tiltas{"morale 39", [](Jatek& j, int c) { EzredekbenAllit(j, 1, c, [](Ezred& e) { e.Moral = 39; }); }},
        Tiltas{"readiness 39", [](Jatek& j, int c) { EzredekbenAllit(j, 1, c, [](Ezred& e) { e.Keszenlet = 39; }); }},
        Tiltas{"supply 39", [](Jatek& j, int c) { EzredekbenAllit(j, 1, c, [](Ezred& e) { e.Ellatmany = 39; }); }},
        Tiltas{"10 movement points", [](Jatek& j, int c) { EzredekbenAllit(j, 1, c, [](Ezred& e) { e.Mozgaspont = 10; }); }},
        Tiltas{"kept out", [](Jatek& j, int c) { j.k.HT(1, c).GepiErtek[kGSzerep] = kSzerepKimelt; }}));

// The threshold of a field attack is Veletlen(15) + 30, drawn for the direction: a chance
// equal to the drawn threshold does not attack, one above it does.
// A battle carried a computer corps into an enemy fortress whose garrison it destroyed: on its
// turn it storms the empty fortress, which takes it without a battle.
TEST(GepiTamadas, TakesTheEnemyFortressItStandsInWhenNobodyHoldsIt) {
  auto j = UresKampany();
  auto& k = j->k;
  k.Oldal[1].JatekosTipus = kGepiJatekos;
  teszt::TesztVaros(*j, 1, kHely, 2, kVarosTipusErod, 300);
  const int c = TesztHadtest(*j, 1, kHely, std::vector<teszt::EzredLeiras>(6, {1}));
  ASSERT_TRUE(ErodOrizetlen(k, 1, kHely));
  std::vector<int> kodok;
  j->utasitasUtan = [&kodok](int kod) { kodok.push_back(kod); };
  EXPECT_TRUE(GepiTamadas(*j, 1, c, -1));
  EXPECT_EQ(kodok, std::vector<int>{kRoham});
  EXPECT_EQ(k.Varosok[1].Tulajdonos, 1);
  EXPECT_FALSE(ErodOrizetlen(k, 1, kHely));
}

TEST(GepiTamadas, AttacksOnlyAboveTheDrawnThreshold) {
  // Find a match-up whose chance lies inside the band of thresholds.
  int ellen = 1, ch = 0;
  for (; ellen <= 12; ++ellen) {
    Tamadas t = Alap(3, ellen);
    ch = CsataEselyTeszt(*t.j, 1, t.c, Neighbour(kHely, 0), false);
    if (ch >= 32 && ch <= 45) break;
  }
  ASSERT_LE(ellen, 12) << "no match-up with a chance between 32 and 45";
  for (int kuszob : {ch, ch - 1}) {
    Tamadas t = Alap(3, ellen);
    auto& k = t.j->k;
    // Veletlen(n) reads the table at the cursor: v mod n + 1 gives the threshold wanted.
    for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = kuszob - 31;
    const bool tamadott = GepiTamadas(*t.j, 1, t.c, -1);
    EXPECT_EQ(tamadott, kuszob < ch) << "chance " << ch << " threshold " << kuszob;
  }
}

// A won battle carries the attacker into the beaten corps' hex. A corps alone in its own city
// does not leave it so while another enemy corps could walk in, unless it has the movement
// to step back in after the battle, which it then does; with a second corps of its side
// there, or with nobody else near, it attacks.
TEST(GepiTamadas, ACorpsAloneInItsCityAttacksOutOfItWhileAnotherEnemyCouldWalkInOnlyToStepBack) {
  struct Eset {
    const char* nev;
    bool masikEllenseg;
    bool masikSajat;
    bool csakTamadasra;  // movement for the attack and no more
    bool tamad;
  };
  for (const Eset& e : {Eset{"another enemy three hexes off", true, false, false, true},
                        Eset{"another enemy, no movement to step back", true, false, true, false},
                        Eset{"nobody else near", false, false, false, true},
                        Eset{"a second corps holds the city", true, true, true, true}}) {
    Tamadas t = Alap(6, 1);
    auto& k = t.j->k;
    teszt::TesztVaros(*t.j, 1, kHely, 1);
    if (e.masikEllenseg) {
      const int m = TesztHadtest(*t.j, 2, {kHely.x, kHely.y + 3}, {{1}});
      k.HT(2, m).Felderitettseg = 1;
    }
    if (e.masikSajat) TesztHadtest(*t.j, 1, kHely, {{1}});
    if (e.csakTamadasra) {
      ASSERT_GE(CsataEselyTeszt(*t.j, 1, t.c, Neighbour(kHely, 0), false), 0);
      const int koltseg = k.Csata.TamadasiOsszKoltseg;
      EzredekbenAllit(*t.j, 1, t.c, [koltseg](Ezred& r) { r.Mozgaspont = koltseg; });
    }
    const int vezer = k.HT(1, t.c).Tabornok;
    EXPECT_EQ(GepiTamadas(*t.j, 1, t.c, 0), e.tamad) << e.nev;
    EXPECT_EQ(t.kodok.empty(), !e.tamad) << e.nev;
    // The city is held after the battle: by the attacker back in it or by the second corps.
    const Hadtest& h = k.HT(1, VezerHadtest(k, 1, vezer));
    EXPECT_EQ((Hex{h.X, h.Y} == kHely), !e.masikSajat) << e.nev;
    EXPECT_EQ(k.Varosok[1].Tulajdonos, 1) << e.nev;
  }
}

TEST(GepiAlakzat, ChangesThroughTheFormationCommandOnlyWhenAllowed) {
  {
    Tamadas t = Alap(2, 1);
    t.j->k.HT(1, t.c).Formacio = 3;
    GepiAlakzat(*t.j, 1, t.c, 2);
    EXPECT_EQ(t.j->k.HT(1, t.c).Formacio, 2);
    EXPECT_EQ(t.kodok, std::vector<int>{kAlakzat});
    t.kodok.clear();
    GepiAlakzat(*t.j, 1, t.c, 2);  // already so
    EXPECT_TRUE(t.kodok.empty());
  }
  {
    Tamadas t = Alap(2, 1);
    t.j->k.Nehezseg = 1;
    t.j->k.HT(1, t.c).Formacio = 3;
    GepiAlakzat(*t.j, 1, t.c, 2);
    EXPECT_EQ(t.j->k.HT(1, t.c).Formacio, 3);
    EXPECT_TRUE(t.kodok.empty());
  }
  {
    Tamadas t = Alap(2, 1);
    EzredekbenAllit(*t.j, 1, t.c, [](Ezred& e) { e.Mozgaspont = 0; });  // the change byte forbids it
    ASSERT_EQ(t.j->k.HT(1, t.c).Parancsok[kPAlakzat], 0);
    GepiAlakzat(*t.j, 1, t.c, 2);
    EXPECT_TRUE(t.kodok.empty());
  }
}

}  // namespace
}  // namespace kel
