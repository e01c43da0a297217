/*
 * Tests saving and loading a campaign. MentesAdat turns the state into an image of 32-bit values,
 * and LoadGameAdat reads such an image back. The tests check round trips, derived fields that are
 * rebuilt, packed and e-mail fields, and that damaged or out-of-range files are refused with a
 * FajlHiba that names the file and leaves the target game as it was. Elrendezes computes where a
 * field sits in the image, so a test can change exactly one value. The Mentes fixture builds a
 * data root and an army for each test, and Hibas wraps a load that has to fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "game/campaign/campaign_base.h"
#include "game/map/mask.h"
#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "tests/state/save_fixture.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using proba::AlapJatek;
using proba::Bajtok;
using proba::Egeszek;

// The name passed with each in-memory load. Errors are expected to carry it back in fajl() and
// what().
const std::string kNev = "save\\proba.sav";

// Positions of values in the file, from the counts of the state that wrote it.
struct Elrendezes {
  explicit Elrendezes(const KampanyAllapot& k) : k_(k) {}
  // Each side has five values starting at index 25, so side 2's value 3 sits at 25 + 5 + 3 = 33.
  static int Oldal(int s, int mezo) { return 25 + 5 * (s - 1) + mezo; }
  // Army blocks begin at 35, right after both sides' five values. Side s starts after the whole
  // block of each earlier side.
  int SeregKezdet(int s) const {
    int p = 35;
    for (int o = 1; o < s; ++o) p += Hossz(o);
    return p;
  }
  // Regiments come first in a side's block, 18 values each.
  int Ezred(int s, int r, int mezo) const { return SeregKezdet(s) + 18 * (r - 1) + mezo; }
  // Corps come after all of the side's regiments, 48 values each, so their positions shift with
  // the saved regiment count.
  int Hadtest(int s, int h, int mezo) const { return SeregKezdet(s) + 18 * k_.Oldal[s].EzredSzamlalo + 48 * (h - 1) + mezo; }
  // Generals take two values each and come after the regiments and corps.
  int Tabornok(int s, int t, int mezo) const {
    const auto& o = k_.Oldal[s];
    return SeregKezdet(s) + 18 * o.EzredSzamlalo + 48 * o.HadtestSzam + 2 * (t - 1) + mezo;
  }
  // SeregKezdet(3) is the first index past side 2's block. City records of 7 values start there.
  int Varos(int v, int mezo) const { return SeregKezdet(3) + 7 * (v - 1) + mezo; }
  // Entrenchment values start right after city 75's record, two per hex in x*36+y order. Hex
  // (20,20) is 740 hexes in, which is 1480 values.
  int Sanc(int x, int y) const { return Varos(76, 0) + 2 * (x * 36 + y); }

 private:
  // The length of one side's block, computed from the counts of the state the layout was built
  // from. A state with other counts needs its own Elrendezes.
  int Hossz(int s) const {
    const auto& o = k_.Oldal[s];
    return 18 * o.EzredSzamlalo + 48 * o.HadtestSzam + 2 * o.TabornokSzam;
  }
  // Held by reference, and counts are read on each call, so the state must outlive the layout and
  // keep its counts while positions are taken.
  const KampanyAllapot& k_;
};

class Mentes : public ::testing::Test {
 protected:
  // The data root is written from a plain base game before j_ is built. The NewCampaignBase tests
  // later read that root and remove a file from it. Because the army must pass Konzisztencia here,
  // a later failure points at the save path and not at the fixture.
  void SetUp() override {
    adat_ = std::make_unique<proba::Mappa>("save_adat");
    user_ = std::make_unique<proba::Mappa>("save_user");
    auto alap = AlapJatek(adat_->Ut(), user_->Ut());
    proba::AdatGyokerIr(alap->k, adat_->Ut());
    j_ = AlapJatek(adat_->Ut(), user_->Ut());
    proba::Hadsereg(*j_);
    ASSERT_TRUE(Konzisztencia(j_->k).empty());
  }
  // A fresh game without the army. Every load in these tests goes into one of these.
  std::unique_ptr<Jatek> Alap() { return AlapJatek(adat_->Ut(), user_->Ut()); }
  std::unique_ptr<Jatek> Betolt(const std::vector<std::uint8_t>& adat) {
    auto j = Alap();
    LoadGameAdat(*j, adat, kNev);
    return j;
  }
  // The error a damaged save gives, with the file's name.
  FajlHiba Hibas(const std::vector<std::uint8_t>& adat) {
    auto j = Alap();
    // The state is captured as save bytes before the load. Any change a refused file makes then
    // shows up as a byte difference.
    const auto elotte = MentesAdat(j->k);
    try {
      LoadGameAdat(*j, adat, kNev);
    } catch (const FajlHiba& h) {
      EXPECT_EQ(MentesAdat(j->k), elotte) << "a rejected file changed the state";
      // The empty base game has no side-1 corps, so a count above zero would mean part of the
      // refused file got in.
      EXPECT_EQ(j->k.Oldal[1].HadtestSzam, 0);
      return h;
    }
    ADD_FAILURE() << "the damaged file was accepted";
    // A placeholder that lets callers go on after the recorded failure. Its empty texts fail the
    // callers' own message checks.
    return FajlHiba(FajlHiba::Fajta::Serult, "", "");
  }

  std::unique_ptr<proba::Mappa> adat_, user_;
  std::unique_ptr<Jatek> j_;
};

// Two rounds of loading and saving must give the first image back, so neither pass loses or
// reorders anything.
TEST_F(Mentes, SaveLoadSaveIsByteIdentical) {
  const auto a = MentesAdat(j_->k);
  auto b = Betolt(a);
  EXPECT_EQ(MentesAdat(b->k), a);
  EXPECT_TRUE(Konzisztencia(b->k).empty());
  auto c = Betolt(MentesAdat(b->k));
  EXPECT_EQ(MentesAdat(c->k), a);
}

// Fields the file does not hold must be rebuilt on load to match the saved game. These include
// regiment and corps records, general counts, the type index and city points. City points are the
// sum of Ertek over the cities the side owns.
TEST_F(Mentes, LoadRebuildsWhatTheSaveDoesNotHold) {
  auto b = Betolt(MentesAdat(j_->k));
  const KampanyAllapot& k = b->k;
  const KampanyAllapot& e = j_->k;
  for (int s = 1; s <= 2; ++s) {
    ASSERT_EQ(k.Oldal[s].EzredSzamlalo, e.Oldal[s].EzredSzamlalo);
    for (int r = 1; r <= e.Oldal[s].EzredSzamlalo; ++r) {
      EXPECT_EQ(k.EZ(s, r), e.EZ(s, r)) << "side " << s << " regiment " << r;
    }
    ASSERT_EQ(k.Oldal[s].HadtestSzam, e.Oldal[s].HadtestSzam);
    for (int h = 1; h <= e.Oldal[s].HadtestSzam; ++h) {
      EXPECT_EQ(k.HT(s, h).EzredLista, e.HT(s, h).EzredLista);
      EXPECT_EQ(k.HT(s, h).Nev, e.HT(s, h).Nev);
      EXPECT_EQ(k.HT(s, h).BecsultHiba, e.HT(s, h).BecsultHiba);
    }
    EXPECT_EQ(k.Oldal[s].TabornokSzam, e.Oldal[s].TabornokSzam);
    for (int t = 1; t <= e.Oldal[s].TabornokSzam; ++t) EXPECT_EQ(k.TB(s, t), e.TB(s, t)) << "side " << s << " general " << t;
    EXPECT_EQ(k.Oldal[s].TipusSorszam, e.Oldal[s].TipusSorszam);
    EXPECT_EQ(k.Oldal[s].VarosPont, [&] {
      int p = 0;
      for (const Varos& v : e.Varosok) p += v.Tulajdonos == s ? v.Ertek : 0;
      return p;
    }());
  }
  // These expected values come from the army that proba::Hadsereg builds.
  EXPECT_EQ(k.TB(1, 45).Elerheto, 0) << "a generated general who is gone stays gone";
  EXPECT_EQ(k.TB(1, 44).Hadtest, 4);
  EXPECT_EQ(k.HT(1, 3).Sorrend, 99);
  EXPECT_EQ(k.Terkep[20][20].HadtestekSzama, 2);
  EXPECT_EQ(k.EZ(1, 2).Mozgaspont, 35);
  EXPECT_EQ(k.EZ(1, 2).MozgasHeten, 2);
  EXPECT_EQ(k.OroszBeavatkozas, 2);
  EXPECT_EQ(k.LengyelBeavatkozas, 1);
  EXPECT_EQ(k.Varosok[5].HelyorsegHadtest, 3);
  EXPECT_EQ(k.TerepKoltseg[1], 13) << "movement costs follow the loaded ground";
  EXPECT_EQ(k.KezdoDatum, (Datum{1848, 12, 1}));
  EXPECT_EQ(k.VegDatum, (Datum{1849, 3, 1}));
  EXPECT_FALSE(k.BetoltesAlatt);
  EXPECT_EQ(k.Erositesek[3].Megerkezett, 1);
  EXPECT_EQ(k.Erositesek[4].Megerkezett, 0);
}

// These checks pair with the loaded values of the previous test. Regiment 2's 35 movement points
// and 2 weeks are stored as 2035, Russian 2 and Polish 1 as 12, and side 1's general count is 45.
TEST_F(Mentes, PackedValuesAreStoredAsOneNumber) {
  const auto v = Egeszek(MentesAdat(j_->k));
  Elrendezes e(j_->k);
  EXPECT_EQ(v[0], 1);
  EXPECT_EQ(v[8], 12) << "Russian 2, Polish 1";
  EXPECT_EQ(v[static_cast<std::size_t>(e.Ezred(1, 2, 15))], 2035);
  EXPECT_EQ(v[static_cast<std::size_t>(e.Oldal(1, 3))], 45);
  EXPECT_EQ(v[static_cast<std::size_t>(e.Sanc(20, 20))], 2);
  // Checksum, then the random draw's cursor and step.
  EXPECT_EQ(v[v.size() - 2], j_->k.VeletlenMutato);
  EXPECT_EQ(v[v.size() - 1], j_->k.VeletlenLepes);
  // Only the checksum's range is checked, because its value depends on every other value in the
  // file.
  EXPECT_GE(v[v.size() - 3], 0);
  EXPECT_LT(v[v.size() - 3], 2000);
}

TEST_F(Mentes, RandomStateIsReadFromEverySave) {
  j_->k.VeletlenMutato = 9876;
  j_->k.VeletlenLepes = 14;
  auto b = Betolt(MentesAdat(j_->k));
  EXPECT_EQ(b->k.VeletlenMutato, 9876);
  EXPECT_EQ(b->k.VeletlenLepes, 14);

  // Each pair puts either the cursor or the step just outside the range that seeding keeps,
  // 1..10000 or 1..15. Every such file must be refused, and the message must name it.
  for (auto [mutato, lepes] : {std::pair{0, 1}, std::pair{10001, 1}, std::pair{5, 0}, std::pair{5, 16}}) {
    auto v = Egeszek(MentesAdat(j_->k));
    v[v.size() - 2] = mutato;
    v[v.size() - 1] = lepes;
    EXPECT_NE(std::string(Hibas(Bajtok(v)).what()).find(kNev), std::string::npos);
  }
}

TEST_F(Mentes, EmailSaveTurnsTheViewAndKeepsPasswords) {
  KampanyAllapot& k = j_->k;
  k.EmailJatek = 1;
  k.NezoOldal = 1;
  k.NezoEllenfel = 2;
  k.Oldal[1].JelszoBeallitva = 1;
  k.Oldal[1].Jelszo = "tit\xF5k";  // code page 1250 byte above 127
  k.Oldal[2].JelszoBeallitva = 1;
  k.Oldal[2].Jelszo = "";
  const auto a = MentesAdat(k);
  const auto v = Egeszek(a);
  // The first value is 101 here, against 1 in the plain save of the packed-values test.
  EXPECT_EQ(v[0], 101);
  // Flags 1 and 1, side 1 with five shifted characters, side 2 with length 0 and nothing after.
  const int eltolas = k.VeletlenMutato + k.VeletlenLepes;
  EXPECT_EQ(std::vector<std::int32_t>(v.end() - 9, v.end()),
            (std::vector<std::int32_t>{1, 1, 5, 't' + eltolas, 'i' + eltolas, 't' + eltolas, 0xF5 + eltolas, 'k' + eltolas, 0}));

  // The orders appended to the file go to the e-mail session as read; the load itself writes
  // no order file (the session does, once every check has passed).
  auto postai = a;
  // Three values appended past the save's end, one of them negative and one far above 2000. The
  // load must hand them to Megnyit in order.
  for (std::int32_t x : {30, -7, 123456}) {
    EgeszIro w;
    w.Ir(x);
    postai.insert(postai.end(), w.Adat().begin(), w.Adat().end());
  }
  // Records what Megnyit receives and does nothing on the other calls, so the load can be checked
  // without a real session.
  struct Rendelesek : EmailRendelesek {
    std::vector<std::int32_t> kapott;
    void UjRendelesFajl(Jatek&) override {}
    void Megnyit(Jatek&, std::vector<std::int32_t> r) override { kapott = std::move(r); }
    void SajatKorVege(Jatek&) override {}
  } rendelesek;
  auto b = Alap();
  b->email = &rendelesek;
  LoadGameAdat(*b, postai, kNev);
  b->email = nullptr;
  EXPECT_EQ(b->k.EmailJatek, 1);
  EXPECT_EQ(b->k.PalyaSzam, 1);
  // Loading an e-mail save swaps the viewing side and its opponent: 1 and 2 become 2 and 1.
  EXPECT_EQ(b->k.NezoOldal, 2);
  EXPECT_EQ(b->k.NezoEllenfel, 1);
  EXPECT_EQ(b->k.Oldal[1].Jelszo, "tit\xF5k");
  EXPECT_EQ(b->k.Oldal[2].JelszoBeallitva, 1);
  EXPECT_EQ(b->k.Oldal[2].Jelszo, "");
  EXPECT_EQ(rendelesek.kapott, (std::vector<std::int32_t>{30, -7, 123456}));
  // Writing the order file is the session's job, so the load alone must not create one.
  EXPECT_FALSE(std::filesystem::exists(user_->Ut() / "save" / "PBEM.paf"));

  // The other player's computer turns the view back: two exchanges give the same file.
  auto c = Betolt(MentesAdat(b->k));
  EXPECT_EQ(c->k.NezoOldal, 1);
  EXPECT_EQ(MentesAdat(c->k), a);
}

// With both flags 0, the save ends in 0, 0 with no length or letters. The password held in memory
// is gone after the load.
TEST_F(Mentes, PasswordFlagZeroStoresNoPassword) {
  j_->k.EmailJatek = 1;
  j_->k.Oldal[1].JelszoBeallitva = 0;
  j_->k.Oldal[1].Jelszo = "elfelejtett";
  j_->k.Oldal[2].JelszoBeallitva = 0;
  const auto v = Egeszek(MentesAdat(j_->k));
  EXPECT_EQ(std::vector<std::int32_t>(v.end() - 2, v.end()), (std::vector<std::int32_t>{0, 0}));
  auto b = Betolt(MentesAdat(j_->k));
  EXPECT_EQ(b->k.Oldal[1].Jelszo, "");
}

TEST_F(Mentes, OneChangedValueFailsTheChecksum) {
  const auto a = MentesAdat(j_->k);
  Elrendezes e(j_->k);
  // Values that may not go below zero are moved up only: going below is their range's to refuse.
  struct Eset {
    const char* mi;
    int poz;
    bool lefele;
  };
  const Eset esetek[] = {
      {"spare value", 11, true},
      {"event counter", 13, false},
      {"regiment experience points", e.Ezred(1, 1, 9), false},
      {"corps estimate", e.Hadtest(2, 1, 11), false},
      {"computer word", e.Hadtest(1, 2, 40), true},
      {"drawn battles", static_cast<int>(Egeszek(a).size()) - 4 - 15 - 1, false},
  };
  for (const Eset& eset : esetek) {
    // No delta is a multiple of 2000, so each one changes what the checksum sees. Negative deltas
    // are skipped for fields that may not go below zero.
    for (int delta : {1, -1, 7, 1999, 2001, -4001}) {
      if (delta < 0 && !eset.lefele) continue;
      auto v = Egeszek(a);
      v[static_cast<std::size_t>(eset.poz)] += delta;
      FajlHiba h = Hibas(Bajtok(v));
      EXPECT_EQ(h.fajl(), kNev) << eset.mi << " " << delta;
      // The message must begin with the fixed prefix followed directly by the file name.
      EXPECT_EQ(std::string(h.what()).rfind("Corrupt file / Hibás file! " + kNev, 0), 0u) << h.what();
      EXPECT_NE(h.reszlet().find("checksum"), std::string::npos) << eset.mi << " " << delta << ": " << h.reszlet();
    }
  }
  // A change by a multiple of 2000 is what the format cannot see.
  auto v = Egeszek(a);
  // Index 11 is the spare value. Adding 2000 gets past the checksum, and the field loads with the
  // change.
  v[11] += 2000;
  EXPECT_EQ(Betolt(Bajtok(v))->k.Tartalek, j_->k.Tartalek + 2000);
  // The fuzzing entry skips only the comparison.
  v[11] += 1;
  auto b = Alap();
  // One more makes the checksum fail. LoadGameAdatOsszegNelkul still loads the file, with 2001
  // added.
  LoadGameAdatOsszegNelkul(*b, Bajtok(v), kNev);
  EXPECT_EQ(b->k.Tartalek, j_->k.Tartalek + 2001);
}

// A save is read whole or refused: every length short of the whole file, and every padding
// after it, is a damaged file that changes nothing.
TEST_F(Mentes, EveryCutOrPaddedLengthIsDamaged) {
  // A plain save and an e-mail save are both tried, because the e-mail one may carry values past
  // its end.
  for (bool email : {false, true}) {
    j_->k.EmailJatek = email;
    const auto a = MentesAdat(j_->k);
    auto j = Alap();
    // One target game takes every attempt, so a refusal must not leave changes that build up
    // across lengths. Its image is compared after each attempt.
    const auto elotte = MentesAdat(j->k);
    // Every whole number of values short of the file; cut-off values near both ends.
    std::vector<std::size_t> hosszak;
    // Lengths 0, 4, 8 and so on, up to the last whole value before the end.
    for (std::size_t h = 0; h < a.size(); h += 4) hosszak.push_back(h);
    for (std::size_t h : {1, 2, 3, 5, 6, 7}) hosszak.push_back(h);
    // Cut-off values within the last 13 bytes. Whole-value lengths are skipped because the first
    // loop already covers them.
    for (std::size_t h = a.size() - 13; h < a.size(); ++h) {
      if (h % 4 != 0) hosszak.push_back(h);
    }
    // An e-mail save carries its order file to the end, so only a cut-off value is padding there.
    for (std::size_t p = 1; p <= 9; ++p) {
      if (!email || p % 4 != 0) hosszak.push_back(a.size() + p);
    }
    for (std::size_t hossz : hosszak) {
      std::vector<std::uint8_t> b(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(hossz, a.size())));
      // A length past the image is padded with zero bytes. Shorter lengths are already exact after
      // the copy.
      b.resize(hossz, 0);
      bool elfogadta = true;
      try {
        LoadGameAdat(*j, b, kNev);
      } catch (const FajlHiba& h) {
        elfogadta = false;
        EXPECT_EQ(h.fajl(), kNev);
      }
      ASSERT_FALSE(elfogadta) << "email " << email << ": a file of " << hossz << " bytes of " << a.size() << " loaded";
      ASSERT_EQ(MentesAdat(j->k), elotte) << "a refused file of " << hossz << " bytes changed the state";
    }
  }
}

// The checksum cannot tell a value moved by 2000; each such field has a range that can.
TEST_F(Mentes, ValueMovedByTwoThousandIsRefusedByItsRange) {
  const auto a = MentesAdat(j_->k);
  // The trailing statistics are found by counting back from n, the value count, so their positions
  // hold for any army size.
  const int n = static_cast<int>(Egeszek(a).size());
  Elrendezes e(j_->k);
  struct Eset {
    int poz;
    int delta;
    const char* szoveg;
  };
  const Eset esetek[] = {
      {12, 2000, "tour bonus"},
      {13, -2000, "tour weeks"},
      {e.Ezred(1, 1, 2), 2000, "side 1 regiment 1: number"},
      {e.Ezred(1, 1, 5), -2000, "combat value"},
      {e.Ezred(1, 1, 6), -2000, "fire power"},
      {e.Ezred(1, 1, 9), -2000, "battle experience points"},
      {e.Hadtest(1, 1, 3), 2000, "side 1 corps 1: movement points"},
      {e.Hadtest(2, 1, 11), -2000, "estimated cavalry"},
      {e.Hadtest(1, 2, 15), 2000, "marking"},
      {e.Hadtest(1, 2, 21), 2000, "computer word"},
      {e.Hadtest(1, 2, 22), -2000, "computer word"},
      {e.Hadtest(1, 2, 29), 2000, "estimate error"},
      {e.Hadtest(1, 2, 30), 2000, "computer word"},
      {n - 32, -2000, "side 1 statistics: engagements won"},
      {n - 30, -2000, "side 1 statistics: battle points"},
      {n - 23, -2000, "side 2 statistics: losses"},
      {n - 20, -2000, "engagements drawn"},
      {n - 19, -2000, "battles drawn"},
  };
  for (const Eset& eset : esetek) {
    auto v = Egeszek(a);
    // A change of ±2000 leaves the checksum matching, so only the field's range can refuse the
    // file. The detail must name that field.
    v[static_cast<std::size_t>(eset.poz)] += eset.delta;
    FajlHiba h = Hibas(Bajtok(v));
    EXPECT_NE(h.reszlet().find(eset.szoveg), std::string::npos) << "expected \"" << eset.szoveg << "\", got: " << h.reszlet();
  }
}

TEST_F(Mentes, OutOfRangeIndexIsRejectedBeforeUse) {
  const auto a = MentesAdat(j_->k);
  Elrendezes e(j_->k);
  struct Eset {
    int poz;
    std::int32_t ertek;
    const char* szoveg;
  };
  const Eset esetek[] = {
      {0, 0, "map set 0"},
      {0, 300, "map set 300"},
      {1, 7, "campaign type 7"},
      {3, 3, "side to move 3"},
      {8, 13, "intervention 13"},
      {15, 13, "month 13"},
      {19, 5, "ground 5"},
      {Elrendezes::Oldal(1, 0), 4, "side 1 counts: player kind 4"},
      {Elrendezes::Oldal(1, 1), 251, "corps count 251"},
      {Elrendezes::Oldal(2, 2), 801, "regiment count 801"},
      {Elrendezes::Oldal(1, 3), 41, "general count 41"},
      {Elrendezes::Oldal(2, 3), 251, "general count 251"},
      {e.Ezred(1, 1, 0), 16, "side 1 regiment 1: type 16"},
      {e.Ezred(1, 3, 3), 999, "side 1 regiment 3: corps 999"},
      {e.Ezred(2, 1, 3), 0, "side 2 regiment 1: corps 0"},
      {e.Ezred(1, 1, 7), 10, "nationality class 10"},
      {e.Ezred(1, 1, 10), 101, "morale 101"},
      {e.Ezred(1, 1, 11), 101, "readiness 101"},
      {e.Ezred(1, 1, 15), -1, "movement points -1"},
      {e.Hadtest(1, 1, 0), 0, "side 1 corps 1: general 0"},
      {e.Hadtest(2, 1, 0), 62, "side 2 corps 1: general 62"},
      {e.Hadtest(1, 2, 4), 63, "column 63"},
      {e.Hadtest(1, 2, 5), -1, "row -1"},
      {e.Hadtest(1, 2, 6), 7, "direction 7"},
      {e.Hadtest(1, 2, 7), 8, "formation 8"},
      {e.Hadtest(1, 2, 9), 101, "regiment count 101"},
      {e.Tabornok(1, 44, 1), 10, "side 1 general 44: class 10 has no name group"},
      {e.Varos(5, 3), 5, "city 5: garrison corps 5"},
      {e.Varos(75, 3), 1, "city 75: garrison corps 1"},
      {e.Varos(9, 0), 0, "city 9: owner 0"},
      {e.Varos(12, 4), 16, "recruited type 16"},
      {e.Sanc(3, 3), 3, "entrenchment 3"},
  };
  for (const Eset& eset : esetek) {
    auto v = Egeszek(a);
    // The value is set outright. The expected detail names both the field and the bad value, so
    // the case passes only if the index check reports it.
    v[static_cast<std::size_t>(eset.poz)] = eset.ertek;
    FajlHiba h = Hibas(Bajtok(v));
    EXPECT_EQ(h.fajl(), kNev);
    EXPECT_NE(h.reszlet().find(eset.szoveg), std::string::npos) << "expected \"" << eset.szoveg << "\", got: " << h.reszlet();
  }
}

TEST_F(Mentes, ReadinessPastOneHundredLoadsOnlyForAComputerSideAtDifficultyThree) {
  KampanyAllapot& k = j_->k;
  k.Oldal[2].JatekosTipus = kGepiJatekos;
  k.Nehezseg = 3;
  // Side 2 is made the computer's at difficulty 3. This is the one case where readiness 101 must
  // load and also pass Konzisztencia.
  k.EZ(2, 1).Keszenlet = 101;
  const auto a = MentesAdat(k);
  auto b = Betolt(a);
  EXPECT_EQ(b->k.EZ(2, 1).Keszenlet, 101);
  const auto hibak = Konzisztencia(b->k);
  EXPECT_TRUE(hibak.empty()) << hibak.front();
  k.EZ(1, 1).Keszenlet = 101;  // side 1 is a person's: no step takes it past 100
  EXPECT_NE(Hibas(MentesAdat(k)).reszlet().find("side 1 regiment 1: readiness 101"), std::string::npos);
  k.EZ(1, 1).Keszenlet = 100;
  // Side 1 goes back to 100, so the next refusal can only come from side 2's 102.
  k.EZ(2, 1).Keszenlet = 102;
  EXPECT_NE(Hibas(MentesAdat(k)).reszlet().find("side 2 regiment 1: readiness 102"), std::string::npos);
}

TEST_F(Mentes, BrokenCrossReferencesAreRejected) {
  struct Eset {
    const char* szoveg;
    std::function<void(KampanyAllapot&)> ront;
  };
  const Eset esetek[] = {
      {"also leads corps", [](KampanyAllapot& k) { k.HT(1, 2).Tabornok = 1; }},
      {"5 regiments counted, 4 belong to it", [](KampanyAllapot& k) { k.HT(1, 1).EzredSzam = 5; }},
      {"corps 1: more regiments than its count 3", [](KampanyAllapot& k) { k.HT(1, 1).EzredSzam = 3; }},
      {"corps 3: more regiments than its count 2", [](KampanyAllapot& k) { k.EZ(1, 1).Hadtest = 3; }},
      {"garrison not recorded by its city", [](KampanyAllapot& k) { k.Varosok[5].HelyorsegHadtest = 0; }},
      {"garrison outside a city", [](KampanyAllapot& k) { k.HT(2, 3).Helyorseg = 1; }},
      {"city 20: corps 1 is not its garrison", [](KampanyAllapot& k) { k.Varosok[20].HelyorsegHadtest = 1; }},
  };
  for (const Eset& eset : esetek) {
    // Each case starts from a fresh army so the file holds only its own broken link. The state is
    // broken in memory and then saved normally, so the load's cross-reference checks have to catch
    // it.
    auto j = AlapJatek(adat_->Ut(), user_->Ut());
    proba::Hadsereg(*j);
    eset.ront(j->k);
    FajlHiba h = Hibas(MentesAdat(j->k));
    EXPECT_NE(h.reszlet().find(eset.szoveg), std::string::npos) << "expected \"" << eset.szoveg << "\", got: " << h.reszlet();
  }
}

TEST_F(Mentes, FailedLoadLeavesTheLoadedGameAlone) {
  auto b = Betolt(MentesAdat(j_->k));
  const auto elotte = MentesAdat(b->k);
  auto v = Egeszek(elotte);
  v[v.size() - 5] += 1;  // a recruitment time
  // The game already holds a loaded save. The refused file must leave it byte for byte as it was,
  // and still consistent.
  EXPECT_THROW(LoadGameAdat(*b, Bajtok(v), kNev), FajlHiba);
  EXPECT_EQ(MentesAdat(b->k), elotte);
  EXPECT_TRUE(Konzisztencia(b->k).empty());
}

TEST_F(Mentes, GameNamesResolveInTheUserFolder) {
  SaveGame(*j_, "save\\korvege.sav");
  EXPECT_TRUE(fs::exists(user_->Ut() / "save" / "korvege.sav"));
  auto b = Alap();
  // The name is given in capitals and still finds the file that was written in lower case.
  LoadGame(*b, "SAVE\\KORVEGE.SAV");
  EXPECT_EQ(MentesAdat(b->k), MentesAdat(j_->k));
  try {
    LoadGame(*b, "save\\nincs.sav");
    ADD_FAILURE();
  } catch (const FajlHiba& h) {
    // A missing file is reported as Hianyzik, not as a damaged one.
    EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Hianyzik);
  }
}

TEST_F(Mentes, LoadTellsTheScreenWhatChanged) {
  auto b = Alap();
  RogzitoKepernyo kepernyo;
  b->kepernyo = &kepernyo;
  LoadGameAdat(*b, MentesAdat(j_->k), kNev);
  auto hany = [&](const std::string& sor) { return std::count(kepernyo.sorok.begin(), kepernyo.sorok.end(), sor); };
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= j_->k.Oldal[s].HadtestSzam; ++h) {
      // Every corps on both sides must be reported at least once.
      EXPECT_GE(hany("hadtest " + std::to_string(s) + " " + std::to_string(h)), 1);
    }
  }
  // Each entrenchment hex and city 75 must be reported exactly once. No "kozepre" line is expected
  // for this campaign type, while the kErdelyiHadjarat load expects one.
  EXPECT_EQ(hany("sanc 20,20"), 1);
  EXPECT_EQ(hany("sanc 7,8"), 1);
  EXPECT_EQ(hany("varos 75"), 1);
  EXPECT_EQ(hany("kozepre 44,19"), 0);
}

TEST_F(Mentes, TransylvanianCampaignKeepsItsGeneralsAwayAfterLoad) {
  j_->k.HadjaratTipus = kErdelyiHadjarat;
  auto b = Alap();
  RogzitoKepernyo kepernyo;
  b->kepernyo = &kepernyo;
  LoadGameAdat(*b, MentesAdat(j_->k), kNev);
  // After the load, side 1's general 1 and side 2's general 58 stay unavailable while their
  // neighbours are available. The end date follows this campaign type.
  EXPECT_EQ(b->k.TB(1, 1).Elerheto, 0);
  EXPECT_EQ(b->k.TB(1, 2).Elerheto, 1);
  EXPECT_EQ(b->k.TB(2, 58).Elerheto, 0);
  EXPECT_EQ(b->k.TB(2, 59).Elerheto, 1);
  EXPECT_EQ(b->k.VegDatum, (Datum{1849, 6, 1}));
  EXPECT_EQ(std::count(kepernyo.sorok.begin(), kepernyo.sorok.end(), "kozepre 44,19"), 1);
}

TEST(KampanyAllandok, EveryTypeHasItsDatesAndPoints) {
  struct Eset {
    int tipus;
    Datum kezdo, veg;
    int csata, utkozet;
  };
  // Type 5 is the only one spanning more than a year, and it halves both point values: 250 and 100
  // instead of 500 and 200.
  const Eset esetek[] = {
      {0, {1848, 12, 1}, {1849, 3, 1}, 500, 200}, {1, {1848, 9, 1}, {1848, 12, 1}, 500, 200},
      {2, {1848, 12, 1}, {1849, 3, 1}, 500, 200}, {3, {1849, 3, 1}, {1849, 6, 1}, 500, 200},
      {4, {1849, 6, 1}, {1849, 10, 1}, 500, 200}, {5, {1848, 9, 1}, {1850, 1, 1}, 250, 100},
      {6, {1848, 12, 1}, {1849, 6, 1}, 500, 200},
  };
  for (const Eset& e : esetek) {
    auto j = Jatek::Uj();
    j->k.HadjaratTipus = e.tipus;
    KampanyAllandok(j->k);
    EXPECT_EQ(j->k.KezdoDatum, e.kezdo) << e.tipus;
    EXPECT_EQ(j->k.VegDatum, e.veg) << e.tipus;
    EXPECT_EQ(j->k.CsataPont, e.csata) << e.tipus;
    EXPECT_EQ(j->k.UtkozetPont, e.utkozet) << e.tipus;
  }
}

TEST_F(Mentes, NewCampaignBaseLoadsTheDataRootAndTakesASave) {
  auto b = Jatek::Uj(FajlFeloldo(adat_->Ut(), user_->Ut()));
  b->k.Oldal[1].HadtestSzam = 7;  // leftovers of an earlier campaign
  NewCampaignBase(*b);
  const KampanyAllapot& k = b->k;
  // NewCampaignBase clears leftover corps and fills generals, the random table, cities, types and
  // formations from the data root. It also seeds the draw and sets side 1 to move.
  EXPECT_EQ(k.Oldal[1].HadtestSzam, 0);
  EXPECT_EQ(k.Oldal[1].TabornokSzam, 42);
  EXPECT_EQ(k.Oldal[2].KezdoTabornokSzam, 60);
  EXPECT_EQ(k.VeletlenTabla[5], j_->k.VeletlenTabla[5]);
  EXPECT_GE(k.VeletlenMutato, 1);
  EXPECT_LE(k.VeletlenLepes, 15);
  EXPECT_EQ(k.Varosok[7].VarosNev, "Város7");
  EXPECT_EQ(k.EzredTipusok[4].TeljesLetszam, 800);
  EXPECT_EQ(k.Formaciok[3].MenetSzazalek, j_->k.Formaciok[3].MenetSzazalek);
  EXPECT_EQ(k.TB(2, 7).Nemzetiseg, 3);
  EXPECT_EQ(k.SorosOldal, 1);
  EXPECT_EQ(k.Oldal[1].LelkesedesAlso, 40);
  // A save loaded over the new base must give back the saved image exactly.
  LoadGameAdat(*b, MentesAdat(j_->k), kNev);
  EXPECT_EQ(MentesAdat(b->k), MentesAdat(j_->k));
  EXPECT_TRUE(Konzisztencia(b->k).empty());
}

TEST_F(Mentes, NewCampaignBaseNeedsTheHexMask) {
  // Without Maszk.bmp the base cannot be built. The error must be of kind Hianyzik and name
  // kMaszkFajl.
  std::filesystem::remove(adat_->Ut() / "Data" / "Maszk.bmp");
  auto b = Jatek::Uj(FajlFeloldo(adat_->Ut(), user_->Ut()));
  try {
    NewCampaignBase(*b);
    FAIL() << "no error";
  } catch (const FajlHiba& h) {
    EXPECT_EQ(h.fajta(), FajlHiba::Fajta::Hianyzik);
    EXPECT_EQ(h.fajl(), kMaszkFajl);
  }
}

}  // namespace
}  // namespace kel
