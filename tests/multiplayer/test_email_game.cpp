// The mail file: its bytes, its passwords, the names it may get, and every damaged or foreign
// input, each refused with a clear message and nothing changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "game/state/text.h"
#include "game/turn/commands.h"
#include "tests/multiplayer/email_fixture.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using teszt::Bajtok;
using teszt::Gep;

std::vector<std::uint8_t> Le(std::initializer_list<std::int32_t> ertekek) {
  EgeszIro w;
  for (std::int32_t v : ertekek) w.Ir(v);
  return w.Adat();
}

bool VegeIgy(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& vege) {
  return a.size() >= vege.size() && std::equal(vege.begin(), vege.end(), a.end() - static_cast<long>(vege.size()));
}

// Side 1 has started the autumn campaign and ended its first turn after selecting its first
// corps; side 2 has not seen a mail file yet.
class LevelTeszt : public ::testing::Test {
 protected:
  void SetUp() override {
    a_ = teszt::UjGep("level_a");
    b_ = teszt::UjGep("level_b");
    teszt::EmailKampany(a_, kOsziHadjarat, "jó");
    KampanyAllapot& k = a_.j->k;
    const Hadtest& h = k.HT(1, 1);
    kezdet_ = {k.VeletlenMutato, k.VeletlenLepes};
    UtasitasVegrehajt(*a_.j, {kKattintas, h.X, h.Y, 1, 0, 0});
    valasztott_ = k.KijeloltHadtest;
    elso_ = {k.VeletlenMutato, k.VeletlenLepes};
    UtasitasVegrehajt(*a_.j, {kKorVege, 0, 0, 1, 0, 0});
    level_ = a_.m->LevelAdat();
  }

  // A load that must fail: the receiver's state, order file and session stay as they were.
  template <class Hiba>
  void Elutasit(const std::string& mi, std::vector<std::uint8_t> adat, const std::string& jelszo, const char* uzenet) {
    ElutasitGep<Hiba>(b_, mi, std::move(adat), jelszo, uzenet);
  }
  template <class Hiba>
  void ElutasitGep(Gep& g, const std::string& mi, std::vector<std::uint8_t> adat, const std::string& jelszo,
                   const char* uzenet) {
    const std::uint64_t elotte = AllapotHash(g.j->k, false);
    const fs::path paf = g.felhasznalo / "save" / "PBEM.paf";
    const auto pafElotte = fs::exists(paf) ? Bajtok(paf) : std::vector<std::uint8_t>{};
    try {
      g.m->LevelBetolt(std::move(adat), "PBEM_proba.sav", jelszo);
      ADD_FAILURE() << mi << ": accepted";
    } catch (const Hiba& h) {
      EXPECT_NE(std::string(h.what()).find(uzenet), std::string::npos) << mi << ": " << h.what();
    }
    EXPECT_EQ(AllapotHash(g.j->k, false), elotte) << mi;
    EXPECT_EQ(fs::exists(paf) ? Bajtok(paf) : std::vector<std::uint8_t>{}, pafElotte) << mi;
    EXPECT_FALSE(g.m->Folyik()) << mi;
  }

  Gep a_, b_;
  std::pair<int, int> kezdet_, elso_;
  int valasztott_ = 0;  // the corps the click selected
  std::vector<std::uint8_t> level_;
};

TEST_F(LevelTeszt, TheMailFileIsTheStartOfTurnSaveThenTheOrders) {
  const KampanyAllapot& k = a_.j->k;
  const std::vector<std::uint8_t> mentes = Bajtok(a_.felhasznalo / "save" / "PBEM.sav");
  const Hadtest& h = k.HT(1, 1);
  // The click was recorded as the selection it made, then the turn end.
  std::vector<std::uint8_t> vart = mentes;
  const std::vector<std::uint8_t> rendelesek =
      Le({kezdet_.first, kezdet_.second, kKijeloles, h.X, h.Y, 1, valasztott_, 0, kezdet_.first, kezdet_.second, kKorVege, 0, 0, 1,
          0, 0, elso_.first, elso_.second});
  vart.insert(vart.end(), rendelesek.begin(), rendelesek.end());
  EXPECT_EQ(level_, vart);
  EXPECT_EQ(Bajtok(a_.felhasznalo / "save" / "PBEM.paf"), rendelesek);
  // The save ends with the random position and the passwords: side 1's flag, side 2's, then
  // side 1's length and each character of "jó" (0x6A, 0xF3 in code page 1250) shifted by the
  // cursor and the step.
  const int t = kezdet_.first + kezdet_.second;
  EXPECT_TRUE(VegeIgy(mentes, Le({kezdet_.first, kezdet_.second, 1, 0, 2, 0x6A + t, 0xF3 + t})));
}

TEST_F(LevelTeszt, AnEmptyPasswordIsStoredAsLengthZero) {
  KampanyAllapot& k = a_.j->k;
  k.Oldal[2].JelszoBeallitva = 1;
  k.Oldal[2].Jelszo.clear();
  const int t = k.VeletlenMutato + k.VeletlenLepes;
  EXPECT_TRUE(VegeIgy(MentesAdat(k), Le({1, 1, 2, 0x6A + t, 0xF3 + t, 0})));
}

TEST_F(LevelTeszt, TheReceiverSeesTheSendersTurnAndKeepsItsFirstPassword) {
  b_.m->LevelBetolt(level_, "PBEM_proba.sav", "osztrák");
  const KampanyAllapot& k = b_.j->k;
  EXPECT_EQ(k.NezoOldal, 2);
  EXPECT_EQ(k.SorosOldal, 1);
  EXPECT_TRUE(b_.m->Folyik());
  EXPECT_EQ(k.Oldal[2].Jelszo, Utf8ToCp1250("osztrák"));
  EXPECT_EQ(Bajtok(b_.felhasznalo / "save" / "PBEM.paf"), std::vector<std::uint8_t>(level_.end() - 72, level_.end()));
  // A selection the receiver sees is watched with one key press; the turn end then passes
  // to side 2. One it cannot see passes with the turn end.
  const bool latszik = k.Felderites == 0 || k.HT(1, valasztott_).Felderitettseg > 0;
  if (latszik) {
    EXPECT_EQ(b_.m->Lepes().size(), 1u);
    EXPECT_EQ(b_.m->Lepes().size(), 1u);
  } else {
    EXPECT_EQ(b_.m->Lepes().size(), 2u);
  }
  EXPECT_FALSE(b_.m->Folyik());
  EXPECT_EQ(k.SorosOldal, 2);
  EXPECT_TRUE(b_.m->Lepes().empty());
  // Side 2's mail file carries both passwords: side 1 must give its own.
  UtasitasVegrehajt(*b_.j, {kKorVege, 0, 0, 2, 0, 0});
  const std::vector<std::uint8_t> valasz = b_.m->LevelAdat();
  ElutasitGep<EmailHiba>(a_, "wrong password", valasz, "jo", "wrong password");
  a_.m->LevelBetolt(valasz, "PBEM_valasz.sav", "jó");
  EXPECT_EQ(a_.j->k.Oldal[2].Jelszo, Utf8ToCp1250("osztrák"));
  EXPECT_EQ(a_.j->k.NezoOldal, 1);
}

TEST_F(LevelTeszt, DamagedOrForeignMailFilesChangeNothing) {
  // A stale order file of an earlier game sits in the receiver's folder.
  AtomikusIras(b_.felhasznalo / "save" / "PBEM.paf", Le({1, 1, kMozgas, 5, 5, 1, 1, 0, 1, 1, kKorVege, 0, 0, 1, 0, 0, 1, 1}));
  for (int le = 1; le <= 31; ++le) {
    Elutasit<FajlHiba>("cut by " + std::to_string(le), std::vector<std::uint8_t>(level_.begin(), level_.end() - le), "b",
                       le % 4 ? "ends inside a value" : (le % 32 ? "inside a record" : ""));
  }
  auto tobb = level_;
  const auto rekord = Le({kMozgas, 5, 5, 1, 1, 0, 1, 1});
  tobb.insert(tobb.end(), rekord.begin(), rekord.end());
  Elutasit<FajlHiba>("an order after the turn end", tobb, "b", "the turn end is followed by 1 more");
  auto kurzor = level_;
  kurzor[kurzor.size() - 8] = 0x11;  // the turn end's cursor becomes 10001
  kurzor[kurzor.size() - 7] = 0x27;
  kurzor[kurzor.size() - 6] = kurzor[kurzor.size() - 5] = 0;
  Elutasit<FajlHiba>("a cursor past the table", kurzor, "b", "random cursor 10001");
  auto kod = level_;
  kod[kod.size() - 32] = 31;
  Elutasit<FajlHiba>("an unknown code", kod, "b", "unknown command code 31");
  Elutasit<EmailHiba>("an empty password", level_, "", "no password");
  std::vector<std::uint8_t> sima = MentesAdat(a_.j->k);
  sima[0] = 1;  // the map set without the e-mail mark
  Elutasit<FajlHiba>("a plain save with orders after it", sima, "b", "values after the end");
  a_.j->k.EmailJatek = 0;
  Elutasit<EmailHiba>("a plain save", MentesAdat(a_.j->k), "b", "not a mail file");
}

TEST_F(LevelTeszt, AMailFileWithoutOrdersReplaysNothingNotEvenAStaleOrderFile) {
  const fs::path paf = b_.felhasznalo / "save" / "PBEM.paf";
  AtomikusIras(paf, Le({1, 1, kMozgas, 5, 5, 1, 1, 0, 1, 1, kKorVege, 0, 0, 1, 0, 0, 1, 1}));
  const std::vector<std::uint8_t> mentes = Bajtok(a_.felhasznalo / "save" / "PBEM.sav");
  b_.m->LevelBetolt(mentes, "PBEM_ures.sav", "b");
  EXPECT_FALSE(b_.m->VoltRendeles());
  EXPECT_FALSE(b_.m->Folyik());
  EXPECT_TRUE(b_.m->Lepes().empty());
  EXPECT_EQ(b_.j->k.SorosOldal, 1);
  EXPECT_EQ(Bajtok(paf).size(), 8u);  // the header alone
}

TEST_F(LevelTeszt, ACommandTheRulesRefuseStopsTheReplayWhereItStarted) {
  struct Eset {
    const char* mi;
    Utasitas u;
    const char* uzenet;
  };
  const Hadtest& h = a_.j->k.HT(2, 1);
  const Eset esetek[] = {
      {"a corps of the receiver's side", {kMozgas, h.X, h.Y, 2, 1, 0}, "not the side to move"},
      {"a corps that does not exist", {kTaktika, 0, 0, 1, 999, 1}, "does not exist"},
      {"a hex off the map", {kMozgas, 500, -3, 1, 1, 0}, "off the map"},
      {"a click", {kKattintas, 5, 5, 1, 0, 0}, "only the selection"},
  };
  for (const Eset& e : esetek) {
    Rendelesek r{kezdet_.first, kezdet_.second, {{e.u, 1, 1}, {{kKorVege, 0, 0, 1, 0, 0}, 1, 1}}};
    std::vector<std::uint8_t> adat = Bajtok(a_.felhasznalo / "save" / "PBEM.sav");
    const auto b = RendelesBajtok(r);
    adat.insert(adat.end(), b.begin(), b.end());
    Gep g = teszt::UjGep("level_c");
    g.m->LevelBetolt(adat, "PBEM_rossz.sav", "c");
    const std::uint64_t betoltve = AllapotHash(g.j->k, false);
    try {
      g.m->Lepes();
      ADD_FAILURE() << e.mi << ": replayed";
    } catch (const EmailHiba& hiba) {
      EXPECT_NE(std::string(hiba.what()).find(kSerultLevel), std::string::npos) << e.mi;
      EXPECT_NE(std::string(hiba.what()).find(e.uzenet), std::string::npos) << e.mi << ": " << hiba.what();
    }
    EXPECT_EQ(AllapotHash(g.j->k, false), betoltve) << e.mi;
    EXPECT_FALSE(g.m->Folyik()) << e.mi;
    EXPECT_FALSE(fs::exists(g.felhasznalo / "save" / "PBEM.sav")) << e.mi;  // no turn end was saved
  }
}

TEST(LevelNev, OnlyABareBoundedFileNameIsAccepted) {
  for (const char* jo : {"Kovacs-2", "jó nap", "a.b"}) EXPECT_FALSE(LevelNevHiba(jo)) << jo;
  const std::string hosszu(kMaxLevelNev + 1, 'x');
  for (const std::string& rossz :
       {std::string(), std::string(".."), std::string("../x"), std::string("a/b"), std::string("a\\b"), std::string(".rejtett"),
        std::string("a..b"), std::string("a\nb"), hosszu}) {
    EXPECT_TRUE(LevelNevHiba(rossz)) << rossz;
  }
  EXPECT_EQ(LevelFajlNev("x"), "save\\PBEM_x.sav");
}

TEST_F(LevelTeszt, TheMailFileIsWrittenUnderItsNameOrTheWriteFails) {
  const fs::path ut = a_.m->LevelIrNevvel("Kovacs");
  EXPECT_EQ(ut, a_.felhasznalo / "save" / "PBEM_Kovacs.sav");
  EXPECT_EQ(Bajtok(ut), level_);
  EXPECT_THROW(a_.m->LevelIrNevvel("../kint"), EmailHiba);
  EXPECT_FALSE(fs::exists(a_.felhasznalo / "kint.sav"));
  // A folder that cannot take the file: the write fails and says so.
  const fs::path fal = a_.felhasznalo / "fal";
  AtomikusIras(fal, {1});
  EXPECT_ANY_THROW(a_.m->LevelIr(fal / "PBEM_x.sav"));
  // A read-only save folder (which does not stop root).
  if (::geteuid() != 0) {
    fs::permissions(a_.felhasznalo / "save", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_ANY_THROW(a_.m->LevelIrNevvel("Masik"));
    fs::permissions(a_.felhasznalo / "save", fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(a_.felhasznalo / "save" / "PBEM_Masik.sav"));
  }
}

}  // namespace
}  // namespace kel
