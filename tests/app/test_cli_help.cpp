// What a newcomer meets first: the help of kelmoria-cli and of each command, the list of
// command codes, the English dates of the output, and where the data root is found.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "game/app/cli_commands.h"
#include "tests/app/cli_run.h"
#include "game/core/campaign.h"
#include "game/core/command.h"
#include "game/state/files.h"
#include "tests/state/save_fixture.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
// Shorthand for the "not found" value of every find below.
constexpr auto npos = std::string::npos;

using proba::Futas;
constexpr auto Futtat = proba::CliFut;

// The line of a text that holds `eleje`, without its line end; empty when none does.
std::string Sor(const std::string& szoveg, const std::string& eleje) {
  // Sor returns text from the match itself, not from the start of its line. For "a\nbc d\n" and "c
  // d" it gives "c d".
  const auto i = szoveg.find(eleje);
  if (i == npos) return {};
  const auto vege = szoveg.find('\n', i);
  // When the match is on the last line and there is no line end, the rest of the text is taken.
  return szoveg.substr(i, vege == npos ? npos : vege - i);
}

TEST(CliHelp, EveryCommandPrintsItsUsageOptionsAndExitStatuses) {
  struct Eset {
    const char* parancs;
    // Each item only has to appear somewhere in the help text; their order is not checked.
    std::vector<std::string> tartalom;  // options and words its help must name
  };
  const Eset esetek[] = {
      {"new", {"--campaign T", "--save FILE", "--difficulty 1-3", "--seed CURSOR:STEP", "--data DIR"}},
      {"play", {"--campaign T", "--weeks N", "--until-end", "--quiet", "--check", "--save OUT", "--user DIR",
                "ext:COMMAND", "--bot-timeout S"}},
      {"tournament", {"--campaign T", "--seeds N", "--check", "--data DIR", "ext:COMMAND", "--bot-timeout S"}},
      {"exec", {"SAVE ORDERS", "--save OUT", "--until-end", "kelmoria-cli codes", "KijeloltHadtest", "\"Kod\": 5",
                "(code 30) hands over"}},
      {"dump", {"dump FILE", "JSON", "--data DIR"}},
      {"check-data", {"[DIR]", "--user DIR", "HIBA"}},
      {"codes", {"1..30"}},
      {"mail", {"mail start", "mail turn MAIL", "--password PW", "--orders FILE", "--computer", "--out FILE",
                "state HASH", "README.md"}},
      {"host", {"--campaign T", "--port N", "--side 1|2", "--load SAVE", "--computer", "--weeks N", "--until-end",
                "listening on PORT", "state HASH", "Session Lost", "multikorvege.sav", "\n  3  "}},
      {"join", {"HOST[:PORT]", "--computer", "state\nHASH", "\n  3  "}},
  };
  std::vector<std::string> nevek;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.parancs);
    nevek.emplace_back(e.parancs);
    std::string elso;
    // Four ways of asking for a command's help. The last one puts an invalid campaign before
    // --help, and the help must still win over the bad value.
    for (const std::vector<std::string>& hivas : {std::vector<std::string>{e.parancs, "--help"},
                                                  {e.parancs, "-h"},
                                                  {"help", e.parancs},
                                                  {e.parancs, "--campaign", "99", "--help"}}) {
      const Futas f = Futtat(hivas);
      EXPECT_EQ(f.kod, 0);
      EXPECT_EQ(f.hiba, "");
      // An rfind from position 0 that returns 0 means the text starts with the usage line.
      EXPECT_EQ(f.ki.rfind(std::string("Usage: kelmoria-cli ") + e.parancs, 0), 0u) << f.ki;
      // Every command's help ends with an exit-status section listing at least 0 and 1.
      EXPECT_NE(f.ki.find("\nExit status:\n  0  "), npos) << f.ki;
      EXPECT_NE(f.ki.find("\n  1  "), npos) << f.ki;
      for (const std::string& t : e.tartalom) EXPECT_NE(f.ki.find(t), npos) << t << "\n" << f.ki;
      if (elso.empty()) elso = f.ki;
      // The first text seen is kept, and each later way of asking must print it byte for byte.
      EXPECT_EQ(f.ki, elso);  // every way of asking gives the same text
    }
  }
  // Every command the program knows has a row above.
  std::vector<std::string> ismert = CliParancsNevek();
  std::sort(ismert.begin(), ismert.end());
  std::sort(nevek.begin(), nevek.end());
  // Both lists are sorted, so the equality ignores order. A command added to the program without a
  // row in the table above fails here.
  EXPECT_EQ(ismert, nevek);
}

TEST(CliHelp, MainHelpListsCommandsCampaignsDataRootAndExitStatuses) {
  const Futas f = Futtat({"--help"});
  ASSERT_EQ(f.kod, 0);
  // Each command name starts a line indented by two spaces and is followed by a space, so one name
  // that is a prefix of another cannot match by accident.
  for (const std::string& p : CliParancsNevek()) EXPECT_NE(f.ki.find("\n  " + p + " "), npos) << p;
  struct Hadjarat {
    int szam;
    const char* angol;
    const char* cim;
  };
  const Hadjarat hadjaratok[] = {
      {0, "tutorial", "Oktató hadjárat"},
      {1, "autumn 1848", "Ôszi hadjárat (1848)"},
      {2, "winter 1848-49", "Téli hadjárat (1848-49)"},
      {3, "spring 1849", "Tavaszi hadjárat (1849)"},
      {4, "summer 1849", "Nyári hadjárat (1849)"},
      {5, "the whole war 1848-49", "Teljes hadjárat (1848-49)"},
      {6, "Transylvania 1848-49", "Erdélyi hadjárat (1848-49)"},
  };
  // If the heading is missing, find returns npos and substr throws std::out_of_range, so the test
  // ends in an error.
  const std::string kampanyok = f.ki.substr(f.ki.find("Campaigns (--campaign T):"));
  for (const Hadjarat& h : hadjaratok) {
    // A campaign row is its number, its English name and then its title on the same line. Sor cuts
    // the row so that a title on another line does not count.
    const std::string sor = Sor(kampanyok, "  " + std::to_string(h.szam) + "  " + h.angol + " ");
    EXPECT_NE(sor.find(h.cim), npos) << h.szam << ": " << sor;
  }
  EXPECT_EQ(HadjaratNeve(-1), nullptr);
  // Names exist only for campaigns 0 to kHadjaratSzam - 1.
  EXPECT_EQ(HadjaratNeve(kHadjaratSzam), nullptr);
  EXPECT_NE(f.ki.find("\n  0  done\n  1  problems found, bad usage or a refused command\n  2  "), npos) << f.ki;
  // The data root in use, or every place looked in.
  const fs::path program = FutoProgram();
  // Which branch runs depends on where the test program lives, so both outcomes of the lookup are
  // accepted as long as the help reports it.
  if (auto gyoker = AdatGyokerKeres(program)) {
    EXPECT_NE(f.ki.find("\nIn use: " + gyoker->string() + "\n"), npos) << f.ki;
  } else {
    EXPECT_NE(f.ki.find("\nNone found; looked in:\n"), npos) << f.ki;
    for (const fs::path& hely : AdatGyokerHelyek(program)) EXPECT_NE(f.ki.find("\n  " + hely.string() + "\n"), npos);
  }
  const Futas v = Futtat({"--version"});
  EXPECT_EQ(v.kod, 0);
  EXPECT_EQ(v.ki.rfind("kelmoria-cli ", 0), 0u) << v.ki;
  // With no command at all the same text goes to the error stream, as bad usage.
  const Futas ures = Futtat({});
  EXPECT_EQ(ures.kod, 1);
  EXPECT_EQ(ures.ki, "");
  // With no command, the main help goes to standard error, unchanged and byte for byte.
  EXPECT_EQ(ures.hiba, f.ki);
}

TEST(CliHelp, WrongUsageSaysWhatIsWrongAndWhereTheHelpIs) {
  struct Eset {
    std::vector<std::string> a;
    const char* ok;
    const char* sugo;
  };
  const Eset esetek[] = {
      {{"repul"}, "unknown command repul", "Run kelmoria-cli --help"},
      {{"help", "repul"}, "no command repul", "Run kelmoria-cli --help"},
      {{"play", "--repul"}, "unknown option --repul", "Run kelmoria-cli play --help"},
      {{"play", "1"}, "play takes only options, not 1", "Usage: kelmoria-cli play --campaign T"},
      {{"new", "--campaign", "1", "--data"}, "--data needs a folder", "Run kelmoria-cli new --help"},
      {{"new", "--campaign", "1"}, "new needs --campaign T and --save FILE", "Run kelmoria-cli new --help"},
      {{"dump"}, "dump needs one FILE", "Usage: kelmoria-cli dump FILE"},
      {{"exec", "a.sav"}, "exec needs SAVE ORDERS --save OUT", "Run kelmoria-cli exec --help"},
      {{"check-data", "a", "b"}, "check-data takes at most one DIR", "Run kelmoria-cli check-data --help"},
      {{"tournament", "--campaign", "1"}, "tournament needs --seeds N", "Run kelmoria-cli tournament --help"},
      {{"codes", "1"}, "codes takes no argument", "Run kelmoria-cli codes --help"},
      {{"play"}, "play needs --campaign T, a campaign 0..6", "Run kelmoria-cli play --help"},
      {{"new", "--campaign", "1", "--difficulty", "9", "--save", "x.sav"}, "--difficulty takes a number from 1 to 3",
       "Run kelmoria-cli new --help"},
      {{"play", "--campaign", "1", "--weeks", "0"}, "--weeks takes a number from 1 to 10000",
       "Run kelmoria-cli play --help"},
      {{"tournament", "--campaign", "1", "--seeds", "3", "--hungary", "x"},
       "--hungary takes human or computer, or ext:COMMAND", "Run kelmoria-cli tournament --help"},
      {{"play", "--campaign", "1", "--hungary", "ext:"}, "--hungary takes human or computer, or ext:COMMAND",
       "Run kelmoria-cli play --help"},
      // Only play and tournament play campaigns, so only they take a program.
      {{"new", "--campaign", "1", "--save", "x.sav", "--austria", "ext:true"}, "--austria takes human or computer",
       "Run kelmoria-cli new --help"},
      {{"play", "--campaign", "1", "--bot-timeout", "0"}, "--bot-timeout takes a number from 1 to 3600",
       "Run kelmoria-cli play --help"},
  };
  // Every case must end with status 1 and print nothing to standard output. Standard error must
  // hold the prefixed reason and either a pointer to the help or the usage line.
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.ok);
    const Futas f = Futtat(e.a);
    EXPECT_EQ(f.kod, 1);
    EXPECT_EQ(f.ki, "");
    EXPECT_NE(f.hiba.find(std::string("kelmoria-cli: ") + e.ok + "\n"), npos) << f.hiba;
    EXPECT_NE(f.hiba.find(e.sugo), npos) << f.hiba;
  }
}

// The block of `codes` output under one code's heading.
std::string KodBlokk(const std::string& ki, int kod) {
  // Headings are right-aligned to two characters: code 5 gives "\n 5  " and code 12 gives "\n12
  // ".
  const std::string fejlec = "\n" + std::string(kod < 10 ? " " : "") + std::to_string(kod) + "  ";
  const auto i = ki.find(fejlec);
  if (i == npos) return {};
  // A block runs until the next blank line. The search starts after the heading's own newline.
  auto vege = ki.find("\n\n", i + 1);
  if (vege == npos) vege = ki.size() - 1;  // the last block ends the text with its line end
  // The leading newline and the line end before the blank line are both dropped. So a block of n
  // lines holds n - 1 newlines, which is what the line count below relies on.
  return ki.substr(i + 1, vege - i - 1);
}

TEST(CliCodes, ListsEveryCodeWithItsNameAndTheFieldsItReads) {
  const Futas f = Futtat({"codes"});
  ASSERT_EQ(f.kod, 0) << f.hiba;
  // There are exactly 30 descriptions, one for each code from 1 to 30, and no others.
  ASSERT_EQ(UtasitasLeirasok().size(), 30u);
  for (int kod = 1; kod <= 30; ++kod) {
    const UtasitasLeiras* l = UtasitasLeirasa(kod);
    ASSERT_NE(l, nullptr) << kod;
    EXPECT_EQ(l->Kod, kod);
    // Sor finds the heading inside the block, so the padding space before a single-digit code is
    // left out of the comparison.
    EXPECT_EQ(Sor(KodBlokk(f.ki, kod), std::to_string(kod) + "  "), std::to_string(kod) + "  " + l->Nev);
  }
  for (int kod : {-1, 0, 31}) EXPECT_EQ(UtasitasLeirasa(kod), nullptr) << kod;

  struct Eset {
    int kod;
    const char* nev;
    std::vector<std::string> mezok;  // "X, Y", "Oldal", "Hadtest", "Ertek" with a word of their meaning
  };
  const Eset esetek[] = {
      {kTamadas, "attack", {"X, Y     the hex attacked", "Oldal    the side", "Hadtest  the attacking corps"}},
      {4, "no effect", {}},
      {kMozgas, "move", {"X, Y     the hex to move to", "Oldal", "Hadtest  the corps that moves"}},
      {kUjHadtest, "form a new corps", {"X, Y", "Oldal", "Ertek    the free general"}},
      {kAlakzat, "change formation", {"Oldal", "Hadtest", "Ertek    the formation 1..7"}},
      {19, "no effect", {}},
      {20, "no effect", {}},
      {kToborzas, "recruit", {"Oldal", "Hadtest  the regiment type", "Ertek    the city"}},
      {23, "no effect", {}},
      {kResztvevoElhagyas, "leave a supporting corps out of the attack", {"Ertek    the supporting corps' place 1..5"}},
      {28, "no effect", {}},
      {kKorVege, "end the turn", {"Oldal    the side to move, or 0"}},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.kod);
    const std::string blokk = KodBlokk(f.ki, e.kod);
    EXPECT_EQ(UtasitasLeirasa(e.kod)->Nev, std::string(e.nev));
    int sorok = 0;
    for (const std::string& m : e.mezok) {
      EXPECT_NE(blokk.find("\n      " + m), npos) << m << "\n" << blokk;
      ++sorok;
    }
    // A heading line, then one line a field, or the one line saying none is read.
    EXPECT_EQ(std::count(blokk.begin(), blokk.end(), '\n'), std::max(sorok, 1)) << blokk;
    if (e.mezok.empty()) { EXPECT_NE(blokk.find("\n      reads no field"), npos) << blokk; }
  }
}

TEST(EnglishDates, MonthByNameAndTheWeekOfTheMonth) {
  struct Eset {
    Datum d;
    const char* vart;
  };
  const Eset esetek[] = {
      {{1848, 9, 4}, "1848 September, week 4"},
      {{1849, 1, 1}, "1849 January, week 1"},
      {{1849, 12, 2}, "1849 December, week 2"},
      {{1850, 0, 1}, "1850 month 0, week 1"},  // out of range (a damaged save): still readable
      {{1849, 13, 3}, "1849 month 13, week 3"},
  };
  // Months outside 1 to 12 are printed as numbers rather than rejected.
  for (const Eset& e : esetek) EXPECT_EQ(DatumAngolul(e.d), e.vart);
  EXPECT_EQ(DatumSzoveg({1848, 9, 4}), "1848.09.04");  // the game's own text stays
}

// A data root for the lookup: the core file every program reads first.
void GyokerKeszit(const fs::path& p, const char* magFajl = "Data/core.dat") {
  // The lookup tests only check whether the core file exists, so a single byte of content is
  // enough.
  fs::create_directories((p / magFajl).parent_path());
  std::ofstream(p / magFajl) << "x";
}

TEST(DataRoot, FoundBesideTheInstalledOrBuiltProgram) {
  // The build's configured program and data folders. An installed layout puts the data in the data
  // folder's kelmoria subfolder.
  const std::string bin = KEL_TEST_BINDIR, share = std::string(KEL_TEST_DATADIR) + "/kelmoria";
  struct Eset {
    const char* nev;
    std::string program;
    std::vector<std::string> gyokerek;  // folders holding Data/core.dat
    std::vector<std::string> uresek;    // folders without it
    std::optional<std::string> vart;
    const char* magFajl = "Data/core.dat";
  };
  const Eset esetek[] = {
      {"installed", "pre/" + bin + "/kelmoria-cli", {"pre/" + share}, {}, "pre/" + share},
      {"build tree", "build/game/app/kelmoria-cli", {"build/data-root"}, {}, "build/data-root"},
      {"the install before a build tree", "pre/" + bin + "/kelmoria", {"pre/" + share, "data-root"}, {}, "pre/" + share},
      {"a folder without the core file", "pre/" + bin + "/kelmoria", {"data-root"}, {"pre/" + share}, "data-root"},
      {"names in any case", "pre/" + bin + "/kelmoria", {"pre/" + share}, {}, "pre/" + share, "DATA/Core.DAT"},
      {"a path with dots", "pre/" + bin + "/../" + bin + "/kelmoria-cli", {"pre/" + share}, {}, "pre/" + share},
      {"nowhere", "sehol/" + bin + "/kelmoria-cli", {}, {"sehol/" + share}, std::nullopt},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.nev);
    proba::Mappa m("adatgyoker");
    // The temporary folder is made canonical, so the paths expected here compare equal with the
    // paths the lookup resolves.
    const fs::path t = fs::canonical(m.Ut());
    for (const std::string& g : e.gyokerek) GyokerKeszit(t / g, e.magFajl);
    // These folders have a Data subfolder but no core file, so they must be passed over.
    for (const std::string& u : e.uresek) fs::create_directories(t / u / "Data");
    const fs::path program = t / e.program;
    // Only the program's folder is created. The lookup works from the path alone, not from a
    // program file.
    fs::create_directories(program.parent_path());
    const std::vector<fs::path> helyek = AdatGyokerHelyek(program);
    // Three places are looked in, and the last one is the configured install folder, given as an
    // absolute path.
    ASSERT_EQ(helyek.size(), 3u);
    EXPECT_TRUE(helyek.back().is_absolute());
    const auto talalt = AdatGyokerKeres(program);
    if (e.vart) {
      EXPECT_EQ(talalt, t / *e.vart);
    } else {
      // Only the configured install folder, outside the test's folder, may still hold one.
      EXPECT_TRUE(!talalt || *talalt == fs::weakly_canonical(helyek.back())) << talalt->string();
    }
  }
  // Without the program's own path only the configured folder is left.
  EXPECT_EQ(AdatGyokerHelyek({}).size(), 1u);
}

TEST(DataRoot, MessagesNameTheRealFolder) {
  // A relative --data is reported as the absolute folder it names.
  const Futas f = Futtat({"check-data", "--data", "nincs-ilyen/mappa"});
  EXPECT_EQ(f.kod, 2);
  // The relative --data is resolved against the current folder before it is reported.
  EXPECT_NE(f.hiba.find("no data root at " + (fs::current_path() / "nincs-ilyen" / "mappa").string()), npos) << f.hiba;
  proba::Mappa m("adatgyoker_cli");
  GyokerKeszit(m.Ut() / "gyoker");
  const Futas g = Futtat({"check-data", (m.Ut() / "gyoker" / ".." / "gyoker").string()});
  // The first line of check-data names the root with "gyoker/.." removed, as lexically_normal
  // gives it.
  EXPECT_EQ(g.ki.rfind("data root " + (m.Ut() / "gyoker").lexically_normal().string() + "\n", 0), 0u) << g.ki;
}

}  // namespace
}  // namespace kel
