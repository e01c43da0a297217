/*
 * Tests the interface through which a program plays a side. The first tests call the library
 * directly on a campaign that Kampany builds from the test data root with fixed random pointers.
 * They check the JSON state that BotAllapot shows, how BotSor handles command, query, refused and
 * turn-ending lines, and that queries leave the state unchanged. The later tests run whole
 * kelmoria-cli commands in-process through Futtat, which always adds the data root. These runs use
 * Python or shell programs as players and compare their output with a person who only ends turns.
 * They also cover repeatable seeds, the pipe protocol, failing programs, and exec handing the turn
 * to the computer.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "game/app/bot.h"
#include "game/army/corps.h"
#include "game/battle/setup.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/campaign_start.h"
#include "game/map/hex_corps.h"
#include "game/opponent/opponent.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"
#include "tests/app/cli_run.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Builds a new game on the test data root with the random pointers fixed at 5 before
// StartCampaign. Side 1 is human and side 2 is the computer, so BotSor answers for side 1 while
// the computer plays side 2.
std::unique_ptr<Jatek> Kampany(int tipus, int felderites = 1, int nehezseg = 2) {
  auto j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, ""));
  NewCampaignBase(*j);
  j->k.VeletlenMutato = 5;
  j->k.VeletlenLepes = 5;
  KampanyBeallitas b;
  b.Tipus = tipus;
  b.Felderites = felderites;
  b.Nehezseg = nehezseg;
  b.Jatekos1 = kEmberJatekos;
  b.Jatekos2 = kGepiJatekos;
  StartCampaign(*j, 1, b);
  return j;
}

// Sends one line as side 1 and re-parses the answer as nlohmann JSON. A line with no answer, such
// as an empty line or a comment, gives a null Json.
Json Valasz(Jatek& j, const std::string& sor) {
  const BotValasz v = BotSor(j, 1, sor);
  return v.valasz ? Json::parse(v.valasz->dump()) : Json();
}

// Linear search by Sorszam through a side's corps list. A null result is how the tests see an
// enemy corps that is not shown at all.
const Json* HadtestJson(const Json& oldal, int sorszam) {
  for (const Json& h : oldal["Hadtestek"]) {
    if (h["Sorszam"] == sorszam) return &h;
  }
  return nullptr;
}

// Reconnaissance levels 0, 2 and 3 set on enemy corps 1 to 3 should give three views: corps
// absent, only position and estimates, or full figures without orders.
TEST(BotState, ShowsOwnCommandsAndOfTheEnemyOnlyWhatWasFound) {
  auto j = Kampany(1);
  KampanyAllapot& k = j->k;
  ASSERT_GE(k.Oldal[2].HadtestSzam, 3);
  k.HT(2, 1).Felderitettseg = 0;
  k.HT(2, 2).Felderitettseg = 2;
  k.HT(2, 2).BecsultLovas = 1234;
  k.HT(2, 3).Felderitettseg = 3;
  // Dumped and re-parsed so that the checks use plain nlohmann JSON; the random pointer must not
  // be part of what a program sees.
  const Json a = Json::parse(BotAllapot(k, 1).dump());
  EXPECT_FALSE(a.contains("VeletlenMutato"));
  EXPECT_EQ(a["Eredmeny"], 0);
  EXPECT_EQ(a["SorosOldal"], 1);
  for (const Json& h : a["Oldal"][0]["Hadtestek"]) {
    const Hadtest& ht = k.HT(1, h["Sorszam"].get<int>());
    // Every own corps carries all ten orders, keyed by name.
    ASSERT_EQ(h["Parancsok"].size(), 10u);
    EXPECT_EQ(h["Parancsok"]["Tamadas"], ht.Parancsok[kPTamadas]);
    EXPECT_EQ(h["Parancsok"]["Javitas"], ht.Parancsok[kPJavitas]);
    EXPECT_EQ(h["Lovassag"], ht.Lovassag);
  }
  const Json& ellen = a["Oldal"][1];
  EXPECT_EQ(HadtestJson(ellen, 1), nullptr);
  const Json* reszben = HadtestJson(ellen, 2);
  ASSERT_NE(reszben, nullptr);
  std::set<std::string> mezok;
  for (const auto& [nev, ertek] : reszben->items()) mezok.insert(nev);
  EXPECT_EQ(mezok, (std::set<std::string>{"Sorszam", "X", "Y", "Felderitettseg", "BecsultLovas", "BecsultGyalogos",
                                          "BecsultAgyu"}));
  EXPECT_EQ((*reszben)["BecsultLovas"], 1234);
  EXPECT_EQ((*reszben)["X"], k.HT(2, 2).X);
  const Json* teljes = HadtestJson(ellen, 3);
  ASSERT_NE(teljes, nullptr);
  EXPECT_EQ((*teljes)["Lovassag"], k.HT(2, 3).Lovassag);
  EXPECT_FALSE(teljes->contains("Parancsok"));
  // Regiments and generals only of the corps known in full.
  ASSERT_FALSE(ellen["Ezredek"].empty());
  for (const char* lista : {"Ezredek", "Tabornokok"}) {
    // Each regiment or general shown for the enemy belongs to a corps at level 3; the stream
    // output names the list and entry on failure.
    for (const Json& x : ellen[lista]) EXPECT_EQ(k.HT(2, x["Hadtest"].get<int>()).Felderitettseg, 3) << lista << x;
  }
  EXPECT_EQ(a["Oldal"][0]["Tabornokok"].size(), static_cast<std::size_t>(k.Oldal[1].TabornokSzam));
  // Generals are listed in order with numbers from 1, so the second has Sorszam 2.
  EXPECT_EQ(a["Oldal"][0]["Tabornokok"][1]["Sorszam"], 2);

  // Without reconnaissance every corps is known.
  k.Felderites = 0;
  // With reconnaissance off, side 1 sees every enemy corps, and as many enemy regiments as the
  // state made for side 2 lists.
  const Json b = Json::parse(BotAllapot(k, 1).dump());
  EXPECT_EQ(b["Oldal"][1]["Hadtestek"].size(), static_cast<std::size_t>(k.Oldal[2].HadtestSzam));
  EXPECT_EQ(b["Oldal"][1]["Ezredek"].size(), Json::parse(BotAllapot(k, 2).dump())["Oldal"][1]["Ezredek"].size());
}


// Finds a reachable hex by a path query, then walks the cases in order: ignored lines, refusals,
// the move, and finally code 30. The move has to come before code 30, because after code 30 side 2
// is to move.
TEST(BotLine, CommandsAreCarriedOutOrRefusedAndTheTurnEndsWithCode30) {
  auto j = Kampany(1);
  KampanyAllapot& k = j->k;
  const Hadtest& h = k.HT(1, 1);
  const Hex indulas{h.X, h.Y};
  // The path to a hex three rows away, cut at the corps' movement points.
  const Json ut = Valasz(*j, R"({"query": "path", "Oldal": 1, "Hadtest": 1, "X": )" + std::to_string(h.X) +
                                  ", \"Y\": " + std::to_string(h.Y + 3) + "}");
  // Each path step is [x, y, cost so far]: the first is the start at cost 0, and the last one's
  // cost equals "cost".
  ASSERT_GE(ut["path"].size(), 2u) << ut;
  EXPECT_EQ(ut["path"][0], (Json{h.X, h.Y, 0}));
  EXPECT_EQ(ut["path"].back()[2], ut["cost"]);
  Json cel;
  // Keeps the last step whose cost so far fits the movement points. With costs 0, 2, 4, 6 and 5
  // points, cel is the step at cost 4.
  for (std::size_t i = 1; i < ut["path"].size(); ++i) {
    if (ut["path"][i][2].get<int>() <= h.Mozgaspont) cel = ut["path"][i];
  }
  ASSERT_FALSE(cel.is_null()) << ut;
  // Command code 5 moves corps 1 of side 1 to cel.
  const std::string lepes = "{\"Kod\": 5, \"X\": " + std::to_string(cel[0].get<int>()) +
                            ", \"Y\": " + std::to_string(cel[1].get<int>()) + ", \"Oldal\": 1, \"Hadtest\": 1}";
  struct Eset {
    std::string sor;
    bool valasz, ok, allapot, korVege;
    const char* uzenet;
  };
  const Eset esetek[] = {
      {"", false, false, false, false, ""},
      {"# a comment", false, false, false, false, ""},
      {"this is not JSON", true, false, false, false, "not a JSON object"},
      {R"({"Kod": 5, "X": 1, "Y": 1, "Oldal": 2, "Hadtest": 1})", true, false, false, false, "not the side to move"},
      {R"({"Kod": 4})", true, false, false, false, "has no effect"},
      {R"({"Kod": 5, "X": 1, "Y": 1, "Oldal": 1, "Hadtest": 99})", true, false, false, false, "does not exist"},
      {R"({"query": "path", "Oldal": 2, "Hadtest": 1, "X": 1, "Y": 1})", true, false, false, false, "own side"},
      {R"({"query": "path", "Oldal": 1, "Hadtest": 1, "X": 1, "Y": 999})", true, false, false, false, "off the map"},
      {R"({"query": "fly", "Oldal": 1, "Hadtest": 1, "X": 1, "Y": 1})", true, false, false, false, "unknown query"},
      {lepes, true, true, true, false, "command 5 move"},
      {R"({"Kod": 30, "Oldal": 1})", true, true, false, true, "command 30 end the turn"},
  };
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.sor);
    const BotValasz v = BotSor(*j, 1, e.sor);
    // Empty and comment lines get no answer. Every other line is answered, refused ones with ok
    // false and elutasitva set.
    ASSERT_EQ(v.valasz.has_value(), e.valasz);
    EXPECT_EQ(v.korVege, e.korVege);
    if (!v.valasz) continue;
    const Json a = Json::parse(v.valasz->dump());
    EXPECT_EQ(a["ok"], e.ok) << a.dump().substr(0, 300);
    EXPECT_EQ(v.elutasitva, !e.ok);
    EXPECT_EQ(a.contains("state"), e.allapot);
    EXPECT_NE(a["message"].get<std::string>().find(e.uzenet), std::string::npos) << a["message"];
    // h is a reference into k, so after the move it already shows the corps' new position.
    if (e.sor == lepes) {
      // The corps stands where the path said, as the state sent with the answer shows.
      EXPECT_EQ((Hex{h.X, h.Y}), (Hex{cel[0].get<int>(), cel[1].get<int>()}));
      EXPECT_NE((Hex{h.X, h.Y}), indulas);
      EXPECT_EQ(a["state"]["Oldal"][0]["Hadtestek"][0]["X"], h.X);
    }
  }
  // BotSor only hands the turn over; the computer's side is left to move.
  EXPECT_EQ(k.SorosOldal, 2);
}

// Plays weeks, Hungary only ending its turns, until a Hungarian corps may attack an enemy
// corps next to it; the chance of that attack, or nullopt.
std::optional<std::pair<int, Hex>> Tamadhato(Jatek& j) {
  // Stops after 60 weeks or once the campaign has an outcome.
  KampanyAllapot& k = j.k;
  for (int het = 0; het < 60 && k.Kor.Eredmeny == 0; ++het) {
    for (int c = 1; c <= k.Oldal[1].HadtestSzam; ++c) {
      const Hadtest& h = k.HT(1, c);
      if (h.EzredSzam == 0) continue;
      for (int d = 0; d < 6; ++d) {
        const Hex p = Neighbour({h.X, h.Y}, d);
        // Skips off-map neighbours and those with no side-2 corps.
        if (!k.InsideMap(p) || HexHadtestLista(k, 2, p, true).empty()) continue;
        // The odds test runs on a copy of the state with the same files, so nothing it does
        // reaches j.
        auto masolat = Jatek::Uj(j.fajlok);
        masolat->k = k;
        if (CsataEselyTeszt(*masolat, 1, c, p, false, false) >= 0) return std::pair{c, p};
      }
    }
    // Ends side 1's turn, then lets the computer move until GepiLep returns false.
    UtasitasVegrehajt(j, {kKorVege, 0, 0, 1, 0, 0});
    while (GepiLep(j)) {
    }
  }
  return std::nullopt;
}

// Hashes the state, runs odds and path queries, and checks that the hash did not change.
TEST(BotLine, QueriesChangeNothingAndDrawNoRandomNumber) {
  // The easiest computer marches straight at a side that only ends its turns, so that a
  // corps of that side soon stands next to one of its corps.
  auto j = Kampany(3, 1, 1);
  KampanyAllapot& k = j->k;
  const auto tamadas = Tamadhato(*j);
  ASSERT_TRUE(tamadas.has_value());
  const auto [c, p] = *tamadas;
  ASSERT_EQ(k.SorosOldal, 1);
  const std::uint64_t elotte = AllapotHash(k, false);
  const std::string hol = "\"Oldal\": 1, \"Hadtest\": " + std::to_string(c) + ", \"X\": " + std::to_string(p.x) +
                          ", \"Y\": " + std::to_string(p.y);
  const Json esely = Valasz(*j, "{\"query\": \"odds\", " + hol + "}");
  ASSERT_TRUE(esely.contains("odds")) << esely;
  EXPECT_GE(esely["odds"].get<int>(), 0);
  EXPECT_LE(esely["odds"].get<int>(), 99);
  // Asking again gives the same answer, as expected when the query draws no random number.
  EXPECT_EQ(Valasz(*j, "{\"query\": \"odds\", " + hol + "}"), esely);
  // An extra Ertek field still yields odds.
  EXPECT_TRUE(Valasz(*j, "{\"query\": \"odds\", \"Ertek\": 3, " + hol + "}").contains("odds"));
  EXPECT_TRUE(Valasz(*j, "{\"query\": \"path\", " + hol + "}").contains("path"));
  // An attack on an empty far hex is not possible.
  EXPECT_EQ(Valasz(*j, R"({"query": "odds", "Oldal": 1, "Hadtest": 1, "X": 0, "Y": 0})")["odds"], -1);
  // Path queries over a grid of every seventh hex in both directions, reachable or not.
  for (int y = 0; y <= k.UtolsoSor; y += 7) {
    for (int x = 0; x <= k.UtolsoOszlop; x += 7) {
      Valasz(*j, R"({"query": "path", "Oldal": 1, "Hadtest": 1, "X": )" + std::to_string(x) + ", \"Y\": " +
                     std::to_string(y) + "}");
    }
  }
  EXPECT_EQ(AllapotHash(k, false), elotte);
}

// ---- whole programs through kelmoria-cli

using proba::Futas;

// Takes the vector by value so that appending the data root leaves the caller's list alone.
Futas Futtat(std::vector<std::string> a) {
  a.push_back("--data");
  a.push_back(KEL_TEST_DATA_ROOT);
  return proba::CliFut(a);
}

// Builds an "ext:" player spec. For example, Python("a.py", "out") gives "ext:python3 a.py out".
std::string Python(const std::string& fajl, const std::string& argumentum = "") {
  return "ext:python3 " + fajl + (argumentum.empty() ? "" : " " + argumentum);
}

const std::string kPassziv = Python(KEL_TEST_TOOLS_BOTS "/passive.py");
const std::string kPelda = Python(KEL_TEST_TOOLS_BOTS "/example.py");

// The last lines of play: outcome, state checksum and hash.
std::string Vege(const std::string& ki) {
  // Takes everything from the victory points line on. Without it, the result contains the whole
  // output, so a comparison fails and shows the output.
  const auto i = ki.find("\nvictory points ");
  return i == std::string::npos ? "(no end in: " + ki + ")" : ki.substr(i);
}

// Five weeks of campaign 1 with seed 5:5, output kept short; oldal picks the side and ki names the
// player.
std::vector<std::string> Jatek5Het(const std::string& oldal, const std::string& ki) {
  return {"play", "--campaign", "1", "--seed", "5:5", "--weeks", "5", "--quiet", oldal, ki};
}

// For either side, the passive program's output must equal a human who only ends turns. The
// tournament of campaign 0 over two seeds must match too.
TEST(BotProgram, AProgramThatOnlyEndsItsTurnsPlaysAsAPersonWhoDoesTheSame) {
  for (const char* oldal : {"--hungary", "--austria"}) {
    SCOPED_TRACE(oldal);
    const Futas bot = Futtat(Jatek5Het(oldal, kPassziv));
    const Futas ember = Futtat(Jatek5Het(oldal, "human"));
    ASSERT_EQ(bot.kod, 0) << bot.hiba;
    EXPECT_EQ(bot.hiba, "");
    EXPECT_EQ(bot.ki, ember.ki);
  }
  const Futas verseny = Futtat({"tournament", "--campaign", "0", "--seeds", "2", "--austria", kPassziv});
  ASSERT_EQ(verseny.kod, 0) << verseny.hiba;
  EXPECT_EQ(verseny.ki, Futtat({"tournament", "--campaign", "0", "--seeds", "2", "--austria", "human"}).ki);
}

// Two runs of the example program must print the same output. The ending must differ from the
// passive one's.
TEST(BotProgram, TheSameSeedAndProgramGiveTheSameCampaign) {
  const Futas a = Futtat(Jatek5Het("--hungary", kPelda));
  const Futas b = Futtat(Jatek5Het("--hungary", kPelda));
  ASSERT_EQ(a.kod, 0) << a.hiba;
  EXPECT_EQ(a.hiba, "");
  EXPECT_NE(a.ki.find("state checksum "), std::string::npos) << a.ki;
  EXPECT_EQ(a.ki, b.ki);
  // It did play: its marches changed the war.
  EXPECT_NE(Vege(a.ki), Vege(Futtat(Jatek5Het("--hungary", kPassziv)).ki));
}

TEST(BotProgram, ProtocolOverPipes) {
  // The file name carries the process id so that runs at the same time do not share it.
  // protocol.py writes what it saw there.
  const fs::path ki = fs::temp_directory_path() / ("kel_bot_protocol_" + std::to_string(::getpid()) + ".json");
  const Futas f = Futtat(Jatek5Het("--hungary", Python(KEL_TEST_BOTS "/protocol.py", ki.string())));
  ASSERT_EQ(f.kod, 0) << f.hiba;
  EXPECT_EQ(f.hiba, "");
  std::ifstream be(ki);
  const Json a = Json::parse(be);
  fs::remove(ki);
  // The first state shows side 1 to move, no random fields and the orders.
  EXPECT_EQ(a["first_state"], (Json{{"SorosOldal", 1}, {"has_random", false}, {"parancsok", true}}));
  EXPECT_GE(a["path"]["path"].size(), 2u);
  EXPECT_EQ(a["odds"], (Json{{"odds", -1}}));
  EXPECT_EQ(a["illegal"]["ok"], false);
  EXPECT_FALSE(a["illegal"].contains("state"));
  EXPECT_EQ(a["garbage"]["ok"], false);
  EXPECT_EQ(a["move"]["ok"], true);
  EXPECT_EQ(a["moved_to"][0], a["target"][0]);
  EXPECT_EQ(a["moved_to"][1], a["target"][1]);
  EXPECT_EQ(a["turn_end"]["ok"], true);
  EXPECT_FALSE(a["turn_end"].contains("state"));
  // Five weeks played, the campaign going on.
  EXPECT_EQ(a["end"]["Eredmeny"], 0);
  // After five weeks from the seed start the date is week 2 of month 10 of 1848.
  EXPECT_EQ(a["end"]["Datum"], (Json{{"Ev", 1848}, {"Honap", 10}, {"Het", 2}}));
  EXPECT_EQ(a["end"]["Pont"].size(), 2u);
}

// Whether a process runs with exactly this command line.
bool Fut(const std::vector<std::string>& parancssor) {
  // /proc/<pid>/cmdline holds each argument followed by a NUL, so {"sleep", "4321"} becomes
  // "sleep\0" "4321\0". Entries that are not processes read as empty and never match.
  std::string keresett;
  for (const std::string& s : parancssor) keresett += s + '\0';
  for (const auto& e : fs::directory_iterator("/proc")) {
    std::ifstream be(e.path() / "cmdline", std::ios::binary);
    const std::string sor((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
    if (sor == keresett) return true;
  }
  return false;
}

// Each program fails in its own way. The run must still exit with 0, report the failure once, end
// the program's turns as a person who only ends them would, and leave no child behind.
TEST(BotProgram, AProgramThatFailsLosesItsTurnsAndTheCampaignGoesOn) {
  struct Eset {
    std::string program;
    const char* idokorlat;
    const char* ok;
  };
  const Eset esetek[] = {
      {"ext:exit 3", "30", "exited or closed its pipes"},
      {Python(KEL_TEST_BOTS "/crash.py"), "30", "exited or closed its pipes"},
      {Python(KEL_TEST_BOTS "/garbage.py"), "30", "had 100 lines in a row refused"},
      // Reads nothing, answers nothing: the state line fills the pipe and the time runs out.
      {"ext:sleep 4321", "1", "did not end its turn within 1 s"},
      // Reads its state, then the shell waits for a child that never answers.
      {"ext:read sor; sleep 4322", "1", "did not end its turn within 1 s"},
  };
  const std::string ember = Futtat(Jatek5Het("--hungary", "human")).ki;
  for (const Eset& e : esetek) {
    SCOPED_TRACE(e.program);
    std::vector<std::string> a = Jatek5Het("--hungary", e.program);
    // Short limits for the programs that never answer, so the test waits about a second.
    a.insert(a.end(), {"--bot-timeout", e.idokorlat});
    const Futas f = Futtat(a);
    ASSERT_EQ(f.kod, 0) << f.hiba;
    // substr(4) drops the "ext:" prefix, since the message names the command alone.
    EXPECT_NE(f.hiba.find("the program playing Hungary (" + e.program.substr(4) + ") " + e.ok +
                          ": it loses the turn and is stopped"),
              std::string::npos)
        << f.hiba;
    // Said once: the side ends its turns alone afterwards, as a person who only ends them.
    EXPECT_EQ(f.hiba.find("loses the turn", f.hiba.find("loses the turn") + 1), std::string::npos) << f.hiba;
    // Same output as the human who only ends turns.
    EXPECT_EQ(f.ki, ember);
  }
  // The sleep commands, which their odd arguments make easy to find, must have been stopped.
  EXPECT_FALSE(Fut({"sleep", "4321"}));
  EXPECT_FALSE(Fut({"sleep", "4322"}));
}

// exec hands a turn over as the window does: the computer's turn follows the person's end.
TEST(ExecTurnEnd, TheComputerMovesAndTheSameWeekResultsAsInPlay) {
  // Per-process directory for the saves and the orders file; it is removed at the end.
  const fs::path d = fs::temp_directory_path() / ("kel_exec_turn_" + std::to_string(::getpid()));
  fs::create_directories(d);
  const std::string uj = (d / "new.sav").string(), jatek = (d / "play.sav").string(), ki = (d / "exec.sav").string();
  ASSERT_EQ(Futtat({"new", "--campaign", "1", "--seed", "5:5", "--save", uj}).kod, 0);
  // A one-line orders file: code 30 ends side 1's turn.
  std::ofstream((d / "orders.jsonl").string()) << "{\"Kod\": 30, \"Oldal\": 1}\n";
  // exec runs the orders on the new save and saves the result.
  const Futas e = Futtat({"exec", uj, (d / "orders.jsonl").string(), "--save", ki});
  ASSERT_EQ(e.kod, 0) << e.hiba;
  // One week of play with the same seed, the human side only ending its turn.
  ASSERT_EQ(Futtat({"play", "--campaign", "1", "--seed", "5:5", "--hungary", "human", "--austria", "computer",
                    "--weeks", "1", "--save", jatek})
                .kod,
            0);
  // Both saves must dump the same. Side 1 is to move again a week later, so the computer's turn
  // ran in between.
  const Futas a = Futtat({"dump", ki}), b = Futtat({"dump", jatek});
  const Json ja = Json::parse(a.ki);
  EXPECT_EQ(ja["SorosOldal"], 1);
  EXPECT_EQ(ja["Datum"], (Json{{"Ev", 1848}, {"Honap", 9}, {"Het", 2}}));
  EXPECT_EQ(a.ki, b.ki);
  fs::remove_all(d);
}

}  // namespace
}  // namespace kel
