// kelmoria-cli mail: two players' turns through mail files, and every file or password that
// must be refused.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/app/cli_run.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using proba::Futas;

// Gives each test a fresh folder named by the process id under the gtest temp dir. Ut builds paths
// inside that folder, and every CLI run goes through Futtat, so every run gets the data root.
class Mail : public ::testing::Test {
 protected:
  void SetUp() override {
    // ctest runs the cases side by side: each process has a folder of its own.
    dir_ = fs::path(::testing::TempDir()) / ("kel_cli_mail_" + std::to_string(::getpid()));
    // Removing first clears anything left by an earlier process with the same pid. Without it, a
    // stale a2.sav or ki.sav could satisfy or break the fs::exists checks.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Takes the arguments by value so "--data KEL_TEST_DATA_ROOT" can be appended last before
  // proba::CliFut runs the program.
  Futas Futtat(std::vector<std::string> a) {
    a.push_back("--data");
    a.push_back(KEL_TEST_DATA_ROOT);
    return proba::CliFut(a);
  }
  std::string Ut(const std::string& nev) const { return (dir_ / nev).string(); }
  // The "state" lines a run printed.
  static std::vector<std::string> Allapotok(const std::string& ki) {
    std::vector<std::string> v;
    // Matches only a whole "state " line of exactly 16 lowercase hex digits ending in a newline.
    // The captured digits are returned in output order, so index 0 is the first state printed.
    const std::regex minta("state ([0-9a-f]{16})\n");
    for (auto it = std::sregex_iterator(ki.begin(), ki.end(), minta); it != std::sregex_iterator(); ++it) v.push_back((*it)[1]);
    return v;
  }
  // Starts campaign 1 for side 1 with seed 77:3 and side 1's password. It writes a1.sav and uses
  // user folder "a". Passing tobb replaces the default --computer, as the orders test does with
  // --orders.
  Futas Kezd(const std::vector<std::string>& tobb = {"--computer"}) {
    std::vector<std::string> a = {"mail", "start", "--campaign", "1", "--seed", "77:3", "--password", "jó-Titok1",
                                  "--out", Ut("a1.sav"), "--user", Ut("a")};
    a.insert(a.end(), tobb.begin(), tobb.end());
    return Futtat(a);
  }
  fs::path dir_;
};

// The mail file passes a1.sav → b1.sav → a2.sav, alternating user folders a and b. Each turn reads
// the previous file and must be given the reader's own password.
TEST_F(Mail, TwoPlayersTurnsMeetInTheSameState) {
  const Futas a = Kezd();
  ASSERT_EQ(a.kod, 0) << a.hiba;
  // Side 2's first turn, so the password it gives here becomes side 2's password for later files.
  const Futas b = Futtat({"mail", "turn", Ut("a1.sav"), "--password", "Osztrák-Titok2", "--computer", "--out", Ut("b1.sav"),
                          "--user", Ut("b")});
  ASSERT_EQ(b.kod, 0) << b.hiba;
  const Futas a2 = Futtat({"mail", "turn", Ut("b1.sav"), "--password", "jó-Titok1", "--computer", "--out", Ut("a2.sav"),
                           "--user", Ut("a")});
  ASSERT_EQ(a2.kod, 0) << a2.hiba;
  // Before its turn end the sender prints the state the receiver prints after the replay.
  ASSERT_EQ(Allapotok(a.ki).size(), 1u);
  // b prints two states: the first after replaying a's orders and the second before its own turn
  // end. The two EXPECT_EQs below pair each with the sender's state.
  ASSERT_EQ(Allapotok(b.ki).size(), 2u);
  ASSERT_EQ(Allapotok(a2.ki).size(), 2u);
  EXPECT_EQ(Allapotok(b.ki)[0], Allapotok(a.ki)[0]);
  EXPECT_EQ(Allapotok(a2.ki)[0], Allapotok(b.ki)[1]);
  // b's output must report replaying command 30. The orders test shows that command 30 ends side
  // 1's turn.
  EXPECT_NE(b.ki.find("replay: command 30"), std::string::npos);
  EXPECT_TRUE(fs::exists(Ut("a2.sav")));
  // The passwords are never printed.
  for (const Futas* f : {&a, &b, &a2}) {
    // Checking the substring "Titok1" also covers the full "jó-Titok1".
    EXPECT_EQ((f->ki + f->hiba).find("Titok1"), std::string::npos);
    EXPECT_EQ((f->ki + f->hiba).find("Osztrák-Titok2"), std::string::npos);
  }
  // Side 2's password is set by its first mail file: the next one needs it.
  const Futas rossz = Futtat({"mail", "turn", Ut("a2.sav"), "--password", "Titok1", "--out", Ut("b2.sav"), "--user", Ut("b")});
  EXPECT_EQ(rossz.kod, 2);
  EXPECT_NE(rossz.hiba.find("wrong password"), std::string::npos) << rossz.hiba;
  EXPECT_FALSE(fs::exists(Ut("b2.sav")));
}

TEST_F(Mail, OrdersEndAtTheTurnEndAndRefusedOnesAreReported) {
  std::ofstream(Ut("orders.txt")) << "# side 1\n"
                                     "{\"Kod\": 9, \"Oldal\": 1, \"Hadtest\": 999, \"Ertek\": 1}\n"
                                     "{\"Kod\": 30, \"Oldal\": 1}\n"
                                     "{\"Kod\": 9, \"Oldal\": 1, \"Hadtest\": 1, \"Ertek\": 1}\n";
  const Futas a = Kezd({"--orders", Ut("orders.txt")});
  EXPECT_EQ(a.kod, 1);
  EXPECT_NE(a.hiba.find("line 2: skipped"), std::string::npos) << a.hiba;
  EXPECT_NE(a.hiba.find("line 4: skipped: after the turn end"), std::string::npos) << a.hiba;
  EXPECT_TRUE(fs::exists(Ut("a1.sav")));
}

TEST_F(Mail, DamagedFilesWrongPasswordsAndFailedWritesEndWithStatus2) {
  ASSERT_EQ(Kezd().kod, 0);
  std::ifstream be(Ut("a1.sav"), std::ios::binary);
  const std::string level((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
  // csonka.sav is a1.sav without its last 3 bytes.
  std::ofstream(Ut("csonka.sav"), std::ios::binary) << level.substr(0, level.size() - 3);
  // The PBEM.sav that the start run leaves in user folder a. It must be refused as holding no
  // orders.
  const fs::path mentes = dir_ / "a" / "save" / "PBEM.sav";
  struct Eset {
    const char* mi;
    std::vector<std::string> a;
    const char* uzenet;
  };
  // "unwritable" asks for output beneath a1.sav, which is a file, so that path cannot be created.
  // "missing" expects the error to name the file.
  const Eset esetek[] = {
      {"cut", {"mail", "turn", Ut("csonka.sav"), "--password", "x", "--out", Ut("ki.sav")}, "Corrupt file"},
      {"no orders", {"mail", "turn", mentes.string(), "--password", "x", "--out", Ut("ki.sav")}, "holds no orders"},
      {"missing", {"mail", "turn", Ut("nincs.sav"), "--password", "x", "--out", Ut("ki.sav")}, "nincs.sav"},
      {"unwritable", {"mail", "turn", Ut("a1.sav"), "--password", "x", "--out", Ut("a1.sav/ki.sav")}, "was not written"},
  };
  for (const Eset& e : esetek) {
    const Futas f = Futtat(e.a);
    EXPECT_EQ(f.kod, 2) << e.mi << ": " << f.hiba;
    EXPECT_NE(f.hiba.find(e.uzenet), std::string::npos) << e.mi << ": " << f.hiba;
    // All four cases share ki.sav, so a file written by any case would also fail every later case.
    EXPECT_FALSE(fs::exists(Ut("ki.sav"))) << e.mi;
  }
  // Option errors give status 1 rather than 2: an empty password, no password at all, and
  // --computer together with --orders.
  EXPECT_EQ(Futtat({"mail", "turn", Ut("a1.sav"), "--password", "", "--out", Ut("ki.sav")}).kod, 1);
  EXPECT_EQ(Futtat({"mail", "turn", Ut("a1.sav"), "--out", Ut("ki.sav")}).kod, 1);
  EXPECT_EQ(Futtat({"mail", "turn", Ut("a1.sav"), "--password", "x", "--computer", "--orders", "o", "--out", Ut("k")}).kod, 1);
}

}  // namespace
}  // namespace kel
