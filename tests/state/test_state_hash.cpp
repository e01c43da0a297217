/*
 * Checks AllapotHash, a 64-bit hash of the campaign state; with its second argument true it leaves
 * out the viewer's own fields. Equal states must hash alike, and a change to any one field of each
 * record kind must change the full hash. Viewer-only changes must change only the full hash, and a
 * fixed state must give the pinned values. Valtozas pairs a label with one edit, and the fixture's
 * Ellenoriz applies each edit to a separate copy of the state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

#include "game/state/state_hash.h"
#include "tests/state/save_fixture.h"

namespace kel {
namespace {

// A labelled edit of one field, applied to a copy so that cases never see each other's changes.
struct Valtozas {
  const char* mi;
  std::function<void(KampanyAllapot&)> valtoztat;
};

// The state the save tests write: corps, regiments, generals, cities and map marks.
std::unique_ptr<Jatek> Kampany() {
  auto j = proba::AlapJatek({}, {});
  proba::Hadsereg(*j);
  j->k.Oldal[1].JatekosTipus = 1;
  j->k.Oldal[2].JatekosTipus = 2;
  return j;
}

class AllapotHashTeszt : public ::testing::Test {
 protected:
  void SetUp() override { j_ = Kampany(); }
  // Each change, made to a copy of the state, must change the full hash; the hash without the
  // viewer's fields changes exactly when `nezoNelkulIs`.
  void Ellenoriz(std::span<const Valtozas> esetek, bool nezoNelkulIs) {
    // Both reference hashes are taken once from j_, which the cases never modify.
    const std::uint64_t teljes = AllapotHash(j_->k, false);
    const std::uint64_t nezoNelkul = AllapotHash(j_->k, true);
    for (const Valtozas& v : esetek) {
      // Each case gets its own heap copy of the state, so the original stays the reference for
      // every comparison.
      auto k = std::make_unique<KampanyAllapot>(j_->k);
      v.valtoztat(*k);
      EXPECT_NE(AllapotHash(*k, false), teljes) << v.mi;
      // Comparing the result of != with the flag checks both directions: the reduced hash must
      // change for shared fields and stay the same for viewer fields.
      EXPECT_EQ(AllapotHash(*k, true) != nezoNelkul, nezoNelkulIs) << v.mi;
    }
  }
  std::unique_ptr<Jatek> j_;
};

TEST_F(AllapotHashTeszt, EqualStatesHashAlike) {
  auto masik = Kampany();
  EXPECT_EQ(AllapotHash(masik->k, false), AllapotHash(j_->k, false));
  EXPECT_EQ(AllapotHash(masik->k, true), AllapotHash(j_->k, true));
  auto masolat = std::make_unique<KampanyAllapot>(j_->k);
  // A separate copy hashes the same as the original, so the hash depends on the values held rather
  // than on which object holds them.
  EXPECT_EQ(AllapotHash(*masolat, false), AllapotHash(j_->k, false));
  // The viewer's fields are part of the full hash only.
  EXPECT_NE(AllapotHash(j_->k, true), AllapotHash(j_->k, false));
}

// One field of each record kind, of each kind of value, and the far corners of the tables.
TEST_F(AllapotHashTeszt, AnyFieldChangesIt) {
  // Some cases write the top slot of tables indexed up to kMaxTabornok, kMaxEzred, kVeletlenMeret,
  // kSegitoSzam and kCsataTipusokSzama. The hash must cover each of these tables through that
  // index.
  const Valtozas esetek[] = {
      {"campaign scalar", [](KampanyAllapot& k) { ++k.KalvorinHet; }},
      {"date", [](KampanyAllapot& k) { ++k.VegDatum.Het; }},
      {"side's counter", [](KampanyAllapot& k) { ++k.Oldal[2].NepfelkelesEsely; }},
      {"who plays a side", [](KampanyAllapot& k) { k.Oldal[1].JatekosTipus = 2; }},
      {"message", [](KampanyAllapot& k) { k.Oldal[1].Hirek.push_back(Hir{1, 0, 0, "", 0}); }},
      {"general", [](KampanyAllapot& k) { ++k.TB(1, 3).Portre; }},
      {"last general slot", [](KampanyAllapot& k) { k.TB(2, kMaxTabornok).Kepesseg = 1; }},
      {"regiment byte", [](KampanyAllapot& k) { k.EZ(1, 2).Cselekedett ^= 1; }},
      {"regiment name", [](KampanyAllapot& k) { k.EZ(1, 2).Nev += "x"; }},
      {"last regiment slot", [](KampanyAllapot& k) { k.EZ(2, kMaxEzred).Moral = 1; }},
      {"corps double", [](KampanyAllapot& k) { k.HT(1, 1).FedezettsegiArany += 0.25; }},
      {"corps command byte", [](KampanyAllapot& k) { k.HT(1, 2).Parancsok[29] ^= 1; }},
      {"corps regiment list", [](KampanyAllapot& k) { k.HT(1, 1).EzredLista[100] = 5; }},
      {"computer word", [](KampanyAllapot& k) { ++k.HT(2, 1).GepiErtek[33]; }},
      {"regiment type", [](KampanyAllapot& k) { ++k.EzredTipusok[3].ZsakmanyErtek; }},
      {"city", [](KampanyAllapot& k) { ++k.Varosok[7].GepiVeszelyIrany; }},
      {"hex road edge", [](KampanyAllapot& k) { k.Terkep[10][11].UtEl[4] = 2; }},
      {"hex outside the map", [](KampanyAllapot& k) { k.Terkep[-1][99].Terep = 3; }},
      {"reinforcement's corps", [](KampanyAllapot& k) { k.Erositesek[2].Sablon.EzredLista[3] = 9; }},
      {"weather table", [](KampanyAllapot& k) { ++k.IdojarasTabla[5].HoTabla[2]; }},
      {"formation", [](KampanyAllapot& k) { ++k.Formaciok[2].VedoSzazalek; }},
      {"chronicle", [](KampanyAllapot& k) { k.Kronika.push_back({18490101, "x"}); }},
      {"tutorial position", [](KampanyAllapot& k) { ++k.TutorialKovetkezo; }},
      {"scripted event", [](KampanyAllapot& k) { ++k.Forgatokonyv[4].Mikor.Honap; }},
      {"random table", [](KampanyAllapot& k) { ++k.VeletlenTabla[kVeletlenMeret]; }},
      {"text table", [](KampanyAllapot& k) { k.ParancsNev[30] += "!"; }},
      {"undo record", [](KampanyAllapot& k) { ++k.Undo.Hely.x; }},
      {"battle flag", [](KampanyAllapot& k) { k.Csata.HatbaTamadas = true; }},
      {"battle defender", [](KampanyAllapot& k) { ++k.Csata.VedoSereg.Moral; }},
      {"battle helper", [](KampanyAllapot& k) { k.Csata.SegitoHadtestek[kSegitoSzam].Csatlakozott = 1; }},
      {"battle losses by type", [](KampanyAllapot& k) { ++k.Csata.TipusVeszteseg[2][kCsataTipusokSzama]; }},
      {"battle attack cost", [](KampanyAllapot& k) { ++k.Csata.TamadasiOsszKoltseg; }},
      {"turn report line", [](KampanyAllapot& k) { k.Kor.Esemenyek.push_back({1, 0, ""}); }},
      {"turn visits", [](KampanyAllapot& k) { ++k.Kor.Latogatas[3]; }},
  };
  // true means every one of these edits must also change the hash that leaves out the viewer's
  // fields.
  Ellenoriz(esetek, true);
}

TEST_F(AllapotHashTeszt, TheViewersOwnFieldsCountOnlyInTheFullHash) {
  // Switching a side to kHalozatiJatekos counts as a viewer field here. Switching to kind 2 in the
  // previous test changes both hashes.
  const Valtozas esetek[] = {
      {"viewing side",
       [](KampanyAllapot& k) {
         k.NezoOldal = MasOldal(k.NezoOldal);
         k.NezoEllenfel = MasOldal(k.NezoEllenfel);
       }},
      {"selected corps",
       [](KampanyAllapot& k) {
         k.KijeloltOldal = 2;
         k.KijeloltHadtest = 1;
       }},
      {"selected hex", [](KampanyAllapot& k) { k.KijeloltHex = {5, 6}; }},
      {"ticker line", [](KampanyAllapot& k) { k.Hirszalag[5].Szoveg = "x"; }},
      {"attack cost text", [](KampanyAllapot& k) { k.Csata.TamadasiKoltsegSzoveg = "12"; }},
      {"battle log switch", [](KampanyAllapot& k) { k.Csata.Naplo = true; }},
      {"a person over the network", [](KampanyAllapot& k) { k.Oldal[1].JatekosTipus = kHalozatiJatekos; }},
      {"an e-mail password learnt",
       [](KampanyAllapot& k) {
         k.Oldal[2].JelszoBeallitva = 1;
         k.Oldal[2].Jelszo = "titok";
       }},
  };
  // false means the reduced hash must not change for any of these edits.
  Ellenoriz(esetek, false);
}

// Strings carry their length: a letter moved from one name to the next is a change.
TEST(AllapotHash, ValuesDoNotRunTogether) {
  // "ab" + "c" and "a" + "bc" join to the same letters; only the stored lengths tell them apart.
  auto a = std::make_unique<KampanyAllapot>();
  auto b = std::make_unique<KampanyAllapot>();
  a->TB(1, 1).Vezeteknev = "ab";
  a->TB(1, 1).Keresztnev = "c";
  b->TB(1, 1).Vezeteknev = "a";
  b->TB(1, 1).Keresztnev = "bc";
  EXPECT_NE(AllapotHash(*a, false), AllapotHash(*b, false));
}

// Pinned once: a different value on another compiler or machine means the hash is not
// portable, and two computers of one game would never agree.
TEST(AllapotHash, AFixedStateHasAFixedValue) {
  // The fixed state sets values of several kinds: a double, a negative number, accented text, a
  // message, a chronicle entry, a map edge and the selected hex. A difference in how any of these
  // kinds is fed to the hash shows up in the pinned values.
  auto k = std::make_unique<KampanyAllapot>();
  k->Most = {1848, 9, 1};
  k->HT(1, 1).Nev = "Görgei";
  k->HT(1, 1).FedezettsegiArany = 0.55;
  k->HT(1, 1).Parancsok[kPSancolas] = 1;
  k->EZ(2, 5).Moral = -77;
  k->Oldal[1].Hirek.push_back(Hir{1, 1, 0, "Buda", 0x00FF00});
  k->Kronika.push_back({18480901, "Pákozd"});
  k->Csata.HatbaTamadas = true;
  k->Terkep[3][4].FolyoEl[2] = 2;
  k->TutorialKovetkezo = 3;
  k->KijeloltHex = {7, 8};
  EXPECT_EQ(AllapotHash(*k, false), 0x057564588170823eULL);
  // This value differs from the first because the viewer's fields, KijeloltHex among them, are
  // left out.
  EXPECT_EQ(AllapotHash(*k, true), 0x01d9bceb58101de6ULL);
}

}  // namespace
}  // namespace kel
