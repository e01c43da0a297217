/*
 * Tests how supply spreads from cities and how regiments draw it. HexSupply is checked against
 * path cost, its reach, the city's exhaustion and enemy corps on the hex. HexDemand and
 * RegimentNeed give what a hex or a regiment asks for. Resupply must hand out the gain without
 * touching the side to move or the selection. Each case starts from UresKampany, an empty
 * campaign, and adds its own cities and corps.
 */
#include <gtest/gtest.h>

#include "game/map/supply.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::UresKampany;

// Asks HexSupply for one side, with the other side as the enemy. A fresh search area is made for
// each call.
int Ellatas(const Jatek& j, Hex h, int oldal, bool anyEnemy, bool byExhaustion) {
  KeresesiTerulet t(nullptr);
  return HexSupply(j.k, {.Oldal = oldal, .Ellenseg = MasOldal(oldal), .MindenEllenseg = anyEnemy}, h, byExhaustion, t);
}

TEST(HexSupply, FadesWithPathCostAndStopsAtTheReach) {
  struct Eset {
    Hex hex;
    bool kimerules;
    int varhato;
  } esetek[] = {
      {{10, 10}, false, 200},  // on the city: cost 0
      {{10, 10}, true, 100},   // divided by the exhaustion level 2
      {{10, 13}, false, 104},  // 24 of 50: 200 x 0.52
      {{10, 16}, false, 8},    // 48 of 50
      {{10, 17}, false, 0},    // 56: beyond the reach
  };
  // Each case builds its own game, so nothing from an earlier case's search carries over.
  for (const auto& e : esetek) {
    auto j = UresKampany();
    teszt::TesztVaros(*j, 1, {10, 10}, 1, 1, 100, 200);
    // The exhaustion level is set in every case, but it only changes the result when the call asks
    // for it: 200 falls to 100 on the same hex.
    j->k.Varosok[1].Kimerules = 2;
    EXPECT_EQ(Ellatas(*j, e.hex, 1, false, e.kimerules), e.varhato) << e.hex.y;
    // Side 2 owns no city, so its supply is zero on every hex.
    EXPECT_EQ(Ellatas(*j, e.hex, 2, false, e.kimerules), 0);
  }
}

TEST(HexSupply, AnEnemyOnTheHexCutsItOffWhenTheContextCountsIt) {
  auto j = UresKampany();
  teszt::TesztVaros(*j, 1, {10, 10}, 1, 1, 100, 200);
  // The only corps on the map belongs to side 2 and stands on the probed hex; with morale 0 it
  // counts only when MindenEllenseg is set.
  const int ell = teszt::TesztHadtest(*j, 2, {10, 13}, {{1}});
  j->k.HT(2, ell).Moral = 0;
  // One search area serves all cases. The last case repeats the first and must give 104 again, so
  // earlier calls leave nothing in it that changes a later result.
  KeresesiTerulet t(nullptr);
  struct Eset {
    LepesKornyezet lk;
    int varhato;
  } esetek[] = {
      {{.Oldal = 1, .Ellenseg = 2}, 104},                         // a spent enemy does not hold the hex
      {{.Oldal = 1, .Ellenseg = 2, .MindenEllenseg = true}, 0},  // any enemy does
      {{.Oldal = 2, .Ellenseg = 1, .MindenEllenseg = true}, 0},  // the other side owns no city here
      {{.Oldal = 1, .Ellenseg = 2}, 104},
  };
  for (const auto& e : esetek) EXPECT_EQ(HexSupply(j->k, e.lk, {10, 13}, false, t), e.varhato);
}

// Side 2 is to move, with side 2's corps selected. Resupply must leave every one of these fields
// as it found them.
TEST(Resupply, LeavesTheSelectionAndTheSideToMoveAlone) {
  auto j = UresKampany();
  auto& k = j->k;
  teszt::TesztVaros(*j, 1, {10, 10}, 1);
  teszt::TesztVaros(*j, 2, {30, 10}, 2);
  teszt::TesztHadtest(*j, 1, {10, 12}, {{1}});
  const int h = teszt::TesztHadtest(*j, 2, {30, 12}, {{1}});
  k.SorosOldal = 2;
  k.MasikOldal = 1;
  k.KijeloltOldal = 1;
  k.KijeloltHadtest = h;
  k.KijeloltHex = {30, 12};
  Resupply(*j);
  EXPECT_EQ(k.SorosOldal, 2);
  EXPECT_EQ(k.MasikOldal, 1);
  EXPECT_EQ(k.KijeloltOldal, 1);
  EXPECT_EQ(k.KijeloltHadtest, h);
  EXPECT_EQ(k.KijeloltHex, (Hex{30, 12}));
}

TEST(HexDemand, EmptyHexCountsTen) {
  auto j = UresKampany();
  EXPECT_EQ(HexDemand(j->k, 1, {5, 5}), 10);
  int h = teszt::TesztHadtest(*j, 1, {5, 5}, {{1}, {1}});
  // Once a corps stands on the hex, the demand is the corps's own EllatmanyIgeny instead of 10.
  EXPECT_EQ(HexDemand(j->k, 1, {5, 5}), j->k.HT(1, h).EllatmanyIgeny);
}

TEST(RegimentNeed, ThirtyPercentOfSizeOrWhatIsMissing) {
  auto j = UresKampany();
  // The list is ordered by type, so lista[2] is the 50-strong regiment and lista[3] is the type-14
  // one.
  int h = teszt::TesztHadtest(*j, 1, {5, 5}, {{1, 100}, {14, 100}, {1, 50}});
  const auto& lista = j->k.HT(1, h).EzredLista;
  auto& k = j->k;
  struct Eset {
    int ezred, ellatmany, varhato;
  } esetek[] = {
      {lista[1], 100, 1},  // full: (101 - 100) x 100 / 100
      {lista[1], 0, 30},
      {lista[3], 0, 10},   // fortress battery: a third (the list is ordered by type)
      {lista[2], 50, 15},  // 0.3 x 50
  };
  for (const auto& e : esetek) {
    // The regiments keep their supply between cases, so each case sets its own level before
    // asking.
    k.EZ(1, e.ezred).Ellatmany = e.ellatmany;
    EXPECT_EQ(RegimentNeed(k, 1, e.ezred), e.varhato);
  }
}

TEST(Resupply, GainIsCutToThirtyBeforeTheGeneralsBonus) {
  auto j = UresKampany();
  teszt::TesztVaros(*j, 1, {10, 10}, 1, 1, 100, 1000);
  int h = teszt::TesztHadtest(*j, 1, {10, 10}, {{1}});
  auto& k = j->k;
  int r = k.HT(1, h).EzredLista[1];
  k.EZ(1, r).Ellatmany = 0;
  Resupply(*j);
  // An empty regiment of 100 needs 30, and the city has plenty, so the gain is 30.
  EXPECT_EQ(k.EZ(1, r).Ellatmany, 30);
  k.TB(1, k.HT(1, h).Tabornok).Kepesseg = 6;
  k.EZ(1, r).Ellatmany = 0;
  Resupply(*j);
  // The same cut to 30, plus the bonus of a general with ability 6, gives 35.
  EXPECT_EQ(k.EZ(1, r).Ellatmany, 35);
  EXPECT_EQ(k.SorosOldal, 1);
  EXPECT_EQ(k.KijeloltOldal, 0);
}

// Side 2 has a corps but no city, so Resupply finds no source and the regiment keeps its 40.
TEST(Resupply, NoCitiesNoSupply) {
  auto j = UresKampany();
  int h = teszt::TesztHadtest(*j, 2, {30, 10}, {{1}});
  int r = j->k.HT(2, h).EzredLista[1];
  j->k.EZ(2, r).Ellatmany = 40;
  Resupply(*j);
  EXPECT_EQ(j->k.EZ(2, r).Ellatmany, 40);
}

}  // namespace
}  // namespace kel
