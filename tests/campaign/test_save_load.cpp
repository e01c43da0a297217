// A saved game loads back as it was saved, and a game saved and loaded every turn goes on as
// one played straight through.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/campaign/load_game.h"
#include "game/core/opponent_words.h"
#include "game/opponent/opponent.h"
#include "game/state/save_game.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

std::unique_ptr<Jatek> Ures() {
  auto j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, ""));
  NewCampaignBase(*j);
  return j;
}

std::unique_ptr<Jatek> Kampany(int tipus, int jatekos) {
  auto j = Ures();
  j->k.VeletlenMutato = 4711;
  j->k.VeletlenLepes = 3;
  KampanyBeallitas b;
  b.Tipus = tipus;
  b.Jatekos1 = b.Jatekos2 = jatekos;
  StartCampaign(*j, 1, b);
  return j;
}

// One turn as kelmoria-cli play takes it: the computer plays its side, a person only ends it.
void Kor(Jatek& j) {
  if (!GepiLep(j)) UtasitasVegrehajt(j, {kKorVege, 0, 0, j.k.SorosOldal, 0, 0});
}

std::unique_ptr<Jatek> Visszatolt(const std::vector<std::uint8_t>& adat) {
  auto j = Ures();
  LoadGameAdat(*j, adat, "save\\proba.sav");
  return j;
}

// The save of k with each corps' target column as in `betoltott`: a load keeps only the last
// digit of a column above 10, and the computer then drops a target that no city names.
std::vector<std::uint8_t> OszlopNelkul(const KampanyAllapot& k, const KampanyAllapot& betoltott) {
  auto m = std::make_unique<KampanyAllapot>(k);
  for (int s = 1; s <= 2; ++s) {
    if (m->Oldal[s].HadtestSzam != betoltott.Oldal[s].HadtestSzam) continue;
    for (int h = 1; h <= m->Oldal[s].HadtestSzam; ++h) m->HT(s, h).GepiErtek[kGCelX] = betoltott.HT(s, h).GepiErtek[kGCelX];
  }
  return MentesAdat(*m);
}

// Where two saves part, as the position of the first 32-bit value that differs; empty when equal.
std::string Elteres(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  if (a == b) return {};
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  while (i < n && a[i] == b[i]) ++i;
  return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at value " +
         std::to_string(i / 4);
}

// Every turn of a war, saved and loaded, gives back the save it was loaded from:
// supply, serials, availability and regiments without men as they stood, nothing recomputed
// over them; only the target columns are the load's own.
TEST(MentesVisszatoltes, EveryTurnOfEveryCampaignLoadsBackAsItWasSaved) {
  for (int jatekos : {kGepiJatekos, kEmberJatekos}) {
    for (int tipus = 0; tipus < kHadjaratSzam; ++tipus) {
      auto j = Kampany(tipus, jatekos);
      for (int kor = 0; kor < 40 && j->k.Kor.Eredmeny == 0; ++kor) {
        Kor(*j);
        const auto b = Visszatolt(MentesAdat(j->k));
        ASSERT_EQ(Elteres(MentesAdat(b->k), OszlopNelkul(j->k, b->k)), "")
            << "campaign " << tipus << ", player kind " << jatekos << ", turn " << kor;
      }
    }
  }
}

// Two people who only end their turns, saving and loading after each: the same war, turn by
// turn, until its end. The week after the end is not compared: a regiment arriving in it takes
// its serial from the highest one a load finds, the count of serials given being unsaved.
TEST(MentesVisszatoltes, ACampaignReloadedEveryTurnEndsAsOnePlayedStraight) {
  for (int tipus : {kTavasziHadjarat, kNyariHadjarat}) {
    auto egyenes = Kampany(tipus, kEmberJatekos);
    auto ujratoltott = Kampany(tipus, kEmberJatekos);
    int korok = 0, vege = 0;
    while (korok < 400) {
      Kor(*egyenes);
      Kor(*ujratoltott);
      vege = ujratoltott->k.Kor.Eredmeny;
      ujratoltott = Visszatolt(MentesAdat(ujratoltott->k));
      ++korok;
      if (egyenes->k.Kor.Eredmeny != 0) break;
      ASSERT_EQ(Elteres(MentesAdat(ujratoltott->k), OszlopNelkul(egyenes->k, ujratoltott->k)), "")
          << "campaign " << tipus << ", turn " << korok;
    }
    EXPECT_NE(egyenes->k.Kor.Eredmeny, 0) << "campaign " << tipus << " did not end";
    EXPECT_EQ(vege, egyenes->k.Kor.Eredmeny) << "campaign " << tipus;
  }
}

}  // namespace
}  // namespace kel
