/*
 * Runs the command-line program through proba::CliFut on temporary folders and checks its exit
 * status, standard output and error text for the dump, check-data, exec and help commands. The
 * fixture builds a data root and a save folder for each test, then gives the tests a game state j_
 * that they can change and write as save bytes with MentesAdat. Each test writes its inputs to
 * disk first, then runs the program, then reads the JSON or text the program printed. Exit
 * statuses follow one rule for every command: 0 done, 1 problems or bad usage, 2 a damaged or
 * missing file or data root.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/app/cli_commands.h"
#include "tests/app/cli_run.h"
#include "game/core/command.h"
#include "game/state/save_game.h"
#include "game/turn/commands.h"
#include "tests/app/data_root.h"
#include "tests/state/save_fixture.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

using proba::Futas;
constexpr auto Futtat = proba::CliFut;

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each Mappa gives a folder path through Ut(). The data root and the saves are kept apart so a
    // save can never be taken for a data file.
    gyoker_ = std::make_unique<proba::Mappa>("cli_adat");
    mentesek_ = std::make_unique<proba::Mappa>("cli_mentes");
    // This first game only supplies the state written as the data root's files. j_ below is built
    // afresh, so what the tests later do to j_ does not alter the files already on disk.
    auto alap = proba::AlapJatek(gyoker_->Ut(), mentesek_->Ut());
    proba::AdatGyokerIr(alap->k, gyoker_->Ut());
    j_ = proba::AlapJatek(gyoker_->Ut(), mentesek_->Ut());
    // Gives j_ the corps, regiments, generals and losses whose counts and values
    // DumpPrintsTheSavedStateAsJson checks.
    proba::Hadsereg(*j_);
  }
  // Writes save bytes under the save folder and returns the full path, ready to pass to the
  // program as an argument.
  fs::path Ment(const std::string& nev, const std::vector<std::uint8_t>& adat) { return Ir(mentesek_->Ut() / nev, adat); }
  static fs::path Ir(const fs::path& p, const std::vector<std::uint8_t>& adat) {
    // Creates any missing parent folders first, so a name such as "a/b.sav" can also be written.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(adat.data()), static_cast<std::streamsize>(adat.size()));
    return p;
  }
  // The data root as a string, for the --data option or for check-data's DIR.
  std::string Adat() const { return gyoker_->Ut().string(); }

  std::unique_ptr<proba::Mappa> gyoker_, mentesek_;
  std::unique_ptr<Jatek> j_;
};

// The JSON arrays count from 0, while the state numbers sides, corps and regiments from 1. So JSON
// side 0 is k.Oldal[1], its regiment 1 is EZ(1, 2), and its corps 0 is corps 1.
TEST_F(Cli, DumpPrintsTheSavedStateAsJson) {
  const fs::path p = Ment("proba.sav", MentesAdat(j_->k));
  const Futas f = Futtat({"dump", p.string(), "--data", Adat()});
  ASSERT_EQ(f.kod, 0) << f.hiba;
  // If the output is not JSON, parse throws and the test fails without running the checks below.
  const auto j = nlohmann::json::parse(f.ki);
  EXPECT_EQ(j["Datum"], (nlohmann::json{{"Ev", 1849}, {"Honap", 2}, {"Het", 3}}));
  EXPECT_EQ(j["OroszBeavatkozas"], 2);
  EXPECT_EQ(j["LengyelBeavatkozas"], 1);
  EXPECT_EQ(j["VeletlenMutato"], j_->k.VeletlenMutato);
  ASSERT_EQ(j["Oldal"].size(), 2u);
  const auto& elso = j["Oldal"][0];
  EXPECT_EQ(elso["HadtestSzam"], 4);
  ASSERT_EQ(elso["Hadtestek"].size(), 4u);
  ASSERT_EQ(elso["Ezredek"].size(), static_cast<std::size_t>(j_->k.Oldal[1].EzredSzamlalo));
  ASSERT_EQ(elso["Tabornokok"].size(), 45u);
  EXPECT_EQ(elso["Hadtestek"][0]["EzredLista"], (nlohmann::json{1, 2, 3, 4}));
  EXPECT_EQ(elso["Hadtestek"][2]["Helyorseg"], 1);
  EXPECT_EQ(elso["Ezredek"][1]["MozgasHeten"], 2);
  EXPECT_EQ(elso["Ezredek"][1]["Nev"], j_->k.EZ(1, 2).Nev);
  EXPECT_EQ(elso["Tabornokok"][44]["Elerheto"], 0);
  // Side 2's losses are the values the fixture's Hadsereg gave the game.
  EXPECT_EQ(j["Oldal"][1]["Vesztesegek"], (nlohmann::json{0, 0, 17}));
  ASSERT_EQ(j["Varosok"].size(), 75u);
  EXPECT_EQ(j["Varosok"][4]["HelyorsegHadtest"], 3);
  EXPECT_EQ(j["Varosok"][0]["VarosNev"], "Város1");
  EXPECT_EQ(j["Sancok"].size(), 2u);
  EXPECT_EQ(j["Sancok"][1], (nlohmann::json{{"X", 20}, {"Y", 20}, {"Sanc", 2}, {"SancOldal", 1}}));
}

TEST_F(Cli, DamagedSaveExitsWithTwoAndNamesTheFile) {
  auto adat = MentesAdat(j_->k);
  // One flipped bit in an otherwise valid save must be enough for the program to refuse the whole
  // file.
  adat[4 * 11] ^= 1;  // the spare value
  const fs::path p = Ment("rossz.sav", adat);
  const Futas f = Futtat({"dump", p.string(), "--data", Adat()});
  EXPECT_EQ(f.kod, 2);
  // The message carries the full path given on the command line. Standard output stays empty, so a
  // script never gets half a dump.
  EXPECT_NE(f.hiba.find("Corrupt file / Hibás file! " + p.string()), std::string::npos) << f.hiba;
  EXPECT_TRUE(f.ki.empty());
  // A save that does not exist gets the same status 2 as a damaged one.
  EXPECT_EQ(Futtat({"dump", (mentesek_->Ut() / "nincs.sav").string(), "--data", Adat()}).kod, 2);
}

TEST_F(Cli, CheckDataReportsEachProblemWithItsFile) {
  // A whole data root: the campaigns from the fixture's state, the window's files from the build's root.
  for (int t = 0; t < kHadjaratSzam; ++t) {
    // Each file is saved with its own campaign type, so the check sees seven different campaign
    // files. With t = 2 the name is kampany12.dat, the file looked for below.
    j_->k.HadjaratTipus = t;
    Ir(gyoker_->Ut() / "data" / ("kampany1" + std::to_string(t) + ".dat"), MentesAdat(j_->k));
  }
  // The predicate says which files to link from the build's data root. Campaign, reinforcement and
  // weekly-chronicle files are left out, so the ones written above are the only campaigns checked.
  proba::Linkel(KEL_TEST_DATA_ROOT, gyoker_->Ut(), [](const fs::path& rel) {
    const std::string nev = rel.filename().string();
    return !nev.starts_with("kampany") && !nev.starts_with("Erosites") && !nev.starts_with("hetikron");
  });
  const fs::path& g = gyoker_->Ut();
  // Here DIR is given positionally; the second run below uses --data, so both forms are covered.
  Futas f = Futtat({"check-data", Adat()});
  EXPECT_EQ(f.kod, 0) << f.ki << f.hiba;
  EXPECT_NE(f.ki.find("ok   " + (g / "data" / "kampany12.dat").string()), std::string::npos) << f.ki;
  EXPECT_NE(f.ki.find("0 problems"), std::string::npos);

  // A damaged random table and a missing weather file: both named, status 1.
  {
    // The file is opened for both reading and writing so one byte can be overwritten without
    // cutting the file short. The inner block closes the stream, which writes the byte out before
    // the program runs.
    std::fstream core(gyoker_->Ut() / "Data" / "core.dat", std::ios::binary | std::ios::in | std::ios::out);
    core.seekp(8);
    core.put('\x55');
  }
  fs::remove(gyoker_->Ut() / "Data" / "Idojaras1.dat");
  f = Futtat({"check-data", "--data", Adat()});
  EXPECT_EQ(f.kod, 1);
  // The reason carries the game's own relative name with a backslash, whatever the platform's
  // separator is.
  EXPECT_NE(f.ki.find("HIBA " + (g / "Data" / "core.dat").string() + ": Corrupt file / Hibás file! Data\\core.dat"),
            std::string::npos) << f.ki;
  EXPECT_NE(f.ki.find("HIBA " + (g / "Data" / "Idojaras1.dat").string() + ": missing"), std::string::npos) << f.ki;
  // The campaign that passed before is now reported too, so its check depends on the files just
  // damaged or removed.
  EXPECT_NE(f.ki.find("HIBA " + (g / "data" / "kampany12.dat").string()), std::string::npos) << f.ki;
}

TEST_F(Cli, HelpAndBadUsage) {
  Futas f = Futtat({"--help"});
  EXPECT_EQ(f.kod, 0);
  EXPECT_NE(f.ki.find("check-data"), std::string::npos);
  EXPECT_EQ(Futtat({}).kod, 1);
  EXPECT_EQ(Futtat({"repul"}).kod, 1);
  EXPECT_EQ(Futtat({"dump"}).kod, 1);
  // --data as the last argument, with no folder after it, is bad usage and not a missing root.
  EXPECT_EQ(Futtat({"dump", "a", "--data"}).kod, 1);
}

// 0 done; 1 problems found, bad usage or a refused command; 2 a damaged or missing game file
// or no data root: the same for every command.
TEST_F(Cli, ExitStatusesHoldForEveryCommand) {
  const fs::path mentes = Ment("allapot.sav", MentesAdat(j_->k));
  const fs::path ures = mentesek_->Ut() / "ures";  // a folder without the game's files
  fs::create_directories(ures / "Data");
  const fs::path jo = mentesek_->Ut() / "jo.jsonl", rossz = mentesek_->Ut() / "rossz.jsonl";
  // The two records differ only in Ertek: 2 is carried out and 9 is refused, which gives statuses
  // 0 and 1 below.
  std::ofstream(jo) << "{\"Kod\": 9, \"Oldal\": 1, \"Hadtest\": 1, \"Ertek\": 2}\n";
  std::ofstream(rossz) << "{\"Kod\": 9, \"Oldal\": 1, \"Hadtest\": 1, \"Ertek\": 9}\n";
  const std::string ki = (mentesek_->Ut() / "ki.sav").string();
  // This path is never created, so every case that reads from it must end with status 2.
  const std::string nincs = (mentesek_->Ut() / "nincs").string();
  struct Eset {
    std::vector<std::string> a;
    int kod;
  };
  const Eset esetek[] = {
      {{"codes"}, 0},
      {{"dump", mentes.string(), "--data", Adat()}, 0},
      {{"exec", mentes.string(), jo.string(), "--save", ki, "--data", Adat()}, 0},
      {{"exec", mentes.string(), rossz.string(), "--save", ki, "--data", Adat()}, 1},  // refused
      {{"play", "--campaign", "1", "--weeks", "x", "--data", Adat()}, 1},
      {{"new", "--campaign", "9", "--save", ki, "--data", Adat()}, 1},
      {{"tournament", "--campaign", "1", "--seeds", "0", "--data", Adat()}, 1},
      {{"dump", nincs + ".sav", "--data", Adat()}, 2},
      {{"exec", mentes.string(), nincs + ".jsonl", "--save", ki, "--data", Adat()}, 2},
      {{"check-data", nincs}, 2},
      {{"check-data", "--data", nincs}, 2},
      {{"dump", mentes.string(), "--data", nincs}, 2},
      {{"dump", mentes.string(), "--data", ures.string()}, 2},
      {{"play", "--campaign", "1", "--weeks", "1", "--data", ures.string()}, 2},
      {{"new", "--campaign", "1", "--save", ki, "--data", ures.string()}, 2},
      {{"tournament", "--campaign", "1", "--seeds", "1", "--data", ures.string()}, 2},
      {{"new", "--campaign", "1", "--save", mentes.string() + "/x.sav", "--data", Adat()}, 2},  // not writable
      {{"host", "--data", Adat()}, 1},  // no campaign
      {{"host", "--campaign", "1", "--port", "70000", "--data", Adat()}, 1},
      {{"host", "--campaign", "1", "--side", "3", "--data", Adat()}, 1},
      {{"host", "--campaign", "1", "--hungary", "human", "--data", Adat()}, 1},
      {{"host", "--campaign", "1", "--load", "x.sav", "--data", Adat()}, 1},
      {{"host", "--load", "../x.sav", "--data", Adat()}, 1},
      {{"host", "--load", "nincs.sav", "--user", nincs + "_felhasznalo", "--data", Adat()}, 2},
      {{"join", "--data", Adat()}, 1},
      {{"join", "localhost:0", "--data", Adat()}, 1},
      {{"join", "localhost", "--campaign", "1", "--data", Adat()}, 1},
  };
  for (const Eset& e : esetek) {
    std::string hivas;
    // The arguments joined with spaces, so a failing case names the call that failed.
    for (const std::string& s : e.a) hivas += s + " ";
    const Futas f = Futtat(e.a);
    EXPECT_EQ(f.kod, e.kod) << hivas << "\n" << f.hiba;
    // Every failure must explain itself on standard error.
    if (e.kod != 0) { EXPECT_NE(f.hiba, "") << hivas; }
  }
}

// The table of codes holds every code the dispatcher knows, and names each field its checker
// looks at: a record refused for a field the table does not list would leave a reader lost.
TEST_F(Cli, CodesListEveryCodeTheDispatcherKnowsAndTheFieldsItChecks) {
  KampanyAllapot& k = j_->k;
  const Hadtest& h = k.HT(1, 1);
  // The range goes past both ends of the codes the table describes, so unknown codes are also
  // checked to have no description.
  for (int kod = -2; kod <= 33; ++kod) {
    SCOPED_TRACE(kod);
    // All fields are zero. The checker's message tells whether the code exists at all and which
    // field it rejects first.
    const auto ok = UtasitasLegalis(k, Utasitas{kod, 0, 0, 0, 0, 0});
    const bool ismeretlen = ok && (ok->rfind("unknown command code", 0) == 0 || ok->find("not available") != std::string::npos);
    const UtasitasLeiras* l = UtasitasLeirasa(kod);
    // A code has a description exactly when the checker does not call it unknown or unavailable.
    ASSERT_EQ(l != nullptr, !ismeretlen) << (ok ? *ok : "");
    if (!l) continue;
    // A complaint about side 0 and corps 0 shows that the checker reads Oldal and Hadtest, so the
    // description must list both.
    if (ok && ok->find("corps 0 of side 0") != std::string::npos) {
      EXPECT_TRUE(l->Oldal && l->Hadtest) << *ok;
    }
    // Side 1 and corps 1 exist, so an off-map complaint can only come from the -5, -5 position.
    const auto hex = UtasitasLegalis(k, Utasitas{kod, -5, -5, 1, 1, 1});
    if (hex && hex->find("off the map") != std::string::npos) { EXPECT_TRUE(l->XY) << *hex; }
    // The position is corps 1's own hex. So if the message quotes -99, the value was the field the
    // checker rejected.
    const auto ertek = UtasitasLegalis(k, Utasitas{kod, h.X, h.Y, 1, 1, -99});
    if (ertek && ertek->find("-99") != std::string::npos) { EXPECT_TRUE(l->Ertek) << *ertek; }
    // A code that reads no field takes any values.
    if (!l->XY && !l->Oldal && !l->Hadtest && !l->Ertek) {
      // If a code reads no field, its check must not fail, whatever the values.
      EXPECT_EQ(UtasitasLegalis(k, Utasitas{kod, -5, -5, -7, -9, -99}), std::nullopt);
    }
  }
}

TEST_F(Cli, ExecCarriesOutGoodRecordsSkipsBadOnesAndSaves) {
  // Side 1 is to move and is viewing, so side 1's orders are the ones that count.
  j_->k.SorosOldal = j_->k.NezoOldal = 1;
  j_->k.MasikOldal = j_->k.NezoEllenfel = 2;
  const fs::path p = Ment("exec.sav", MentesAdat(j_->k));
  const Hadtest& h = j_->k.HT(1, 1);
  const fs::path parancsok = mentesek_->Ut() / "parancsok.jsonl";
  std::ofstream(parancsok) << "# tactic, then bad records\n"
                           << "{\"Kod\": 9, \"Oldal\": 1, \"Hadtest\": 1, \"Ertek\": 1}\n"
                           << "{\"Kod\": 99}\n"
                           << "{\"Kod\": 9, \"Oldal\": 1, \"Hadtest\": 250, \"Ertek\": 1}\n"
                           << "{\"Kod\": 14, \"X\": " << h.X << ", \"Y\": " << h.Y
                           << ", \"Oldal\": 1, \"Hadtest\": 1, \"Ertek\": 7}\n"
                           << "[1, 2]\n"
                           << "{\"Kod\": 14, \"Oldal\": 1, \"Hadtest\": 1, \"Ertek\": 4}\n"
                           << "{\"Kod\": 23, \"Oldal\": 1}\n";
  const fs::path ki = mentesek_->Ut() / "utana.sav";
  const Futas f = Futtat({"exec", p.string(), parancsok.string(), "--save", ki.string(), "--data", Adat()});
  // Status 1 when any record is skipped, yet the save is still written with the records that were
  // accepted.
  ASSERT_EQ(f.kod, 1) << f.hiba;  // some were refused; the others are kept all the same
  EXPECT_NE(f.ki.find("2 commands carried out, 5 skipped"), std::string::npos) << f.ki;
  // Each accepted command is echoed with its name and all five fields, including those that were
  // left out and read as 0.
  EXPECT_NE(f.ki.find("command 9 change tactic: X 0, Y 0, Oldal 1, Hadtest 1, Ertek 1\n"), std::string::npos) << f.ki;
  EXPECT_NE(f.ki.find("saved to " + ki.string() + "\n"), std::string::npos) << f.ki;
  EXPECT_NE(f.hiba.find("line 3: skipped: unknown command code 99"), std::string::npos) << f.hiba;
  EXPECT_NE(f.hiba.find("line 4: skipped: corps 250 of side 1 does not exist"), std::string::npos) << f.hiba;
  EXPECT_NE(f.hiba.find("line 5: skipped: direction 7 out of range"), std::string::npos) << f.hiba;
  EXPECT_NE(f.hiba.find("line 8: skipped: command 23 has no effect"), std::string::npos) << f.hiba;
  // The saved file is read back with dump, to show that the accepted orders reached the saved
  // state.
  const Futas d = Futtat({"dump", ki.string(), "--data", Adat()});
  ASSERT_EQ(d.kod, 0) << d.hiba;
  const auto json = nlohmann::json::parse(d.ki);
  EXPECT_EQ(json["Oldal"][0]["Hadtestek"][0]["Taktika"], 1);
  EXPECT_EQ(json["Oldal"][0]["Hadtestek"][0]["Irany"], 4);
}

TEST_F(Cli, ExecNeedsItsOutput) {
  const fs::path p = Ment("exec2.sav", MentesAdat(j_->k));
  // Two positional arguments are not enough: without --save the run is bad usage, status 1.
  EXPECT_EQ(Futtat({"exec", p.string(), p.string(), "--data", Adat()}).kod, 1);
}

}  // namespace
}  // namespace kel
