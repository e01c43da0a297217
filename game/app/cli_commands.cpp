/*
 * Runs kelmoria-cli's commands. CliFuttat finds the command in kParancsok, Feldolgoz turns the
 * arguments into Opciok, and the command's function returns the exit status; the exceptions it
 * lets through become status 1 or 2. Most commands build a Jatek on a data root found by
 * AdatGyoker, either from a file (Betolt) or as the setup screen would (UjKampanyEpit), and point
 * it at a screen that prints or stays silent. Hetek plays turns for play, exec and tournament, and
 * VegeredmenyKiir prints the final figures and hashes. The mail and network commands wrap the same
 * Jatek in an EmailMenet or HalozatiMenet session and print state hashes that both players can
 * compare.
 */
#include "game/app/cli_commands.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <memory>
#include <map>
#include <optional>
#include <set>

#include "game/app/bot.h"
#include "game/app/check_data.h"
#include "game/app/dump.h"
#include "game/app/console_screen.h"
#include "game/app/exec.h"
#include "game/campaign/campaign_start.h"
#include "game/multiplayer/computer_orders.h"
#include "game/multiplayer/email_game.h"
#include "game/multiplayer/net_play.h"
#include "game/multiplayer/net_session.h"
#include "game/multiplayer/net_transport.h"
#include "game/opponent/opponent.h"
#include "game/turn/commands.h"
#include "game/turn/victory.h"
#include "game/campaign/campaign_base.h"
#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "game/ui/settings.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

// Declared ahead so that ParancsFuggveny and the command table can name it; its members are
// defined further down.
struct Opciok;
using ParancsFuggveny = int (*)(const Opciok&, std::ostream&, std::ostream&);

// Declared ahead so that kParancsok can point at each command's function; host and join share
// Halozat, which tells them apart by the command name in Opciok.
int Dump(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int AdatEllenoriz(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int UjKampany(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int Jatszas(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int Verseny(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int Vegrehajt(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int Kodok(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int Levelezes(const Opciok& o, std::ostream& ki, std::ostream& hiba);
int Halozat(const Opciok& o, std::ostream& ki, std::ostream& hiba);

// A command of the program with its help: the usage line, one line for the list of commands,
// what it does with its options, and when it exits with 0, 1 and 2 (nullptr: never).
struct CliParancs {
  // The word CliFuttat and ParancsKeres match exactly against the first argument.
  const char* nev;
  const char* hasznalat;
  const char* osszegzes;
  const char* leiras;
  // Indexed by exit status: entry 0 describes status 0, and so on. A slot left nullptr is skipped
  // by Kilepesek, so a command with three texts lists no status 3.
  std::array<const char*, 4> kilepes;
  // Called by CliFuttat after the options are parsed and --help is handled; its return value is
  // the process's exit status.
  ParancsFuggveny futtat;
};

// The options new, play and tournament share.
#define KEL_KAMPANY_OPCIOK                                                                         \
  "  --campaign T          the campaign 0..6 (kelmoria-cli --help lists them)\n"                   \
  "  --difficulty 1-3      the difficulty (default 2)\n"                                            \
  "  --russian 0-2         Russian intervention: 0 none, 1 limited (default), 2 full\n"            \
  "  --polish 0-2          Polish intervention: 0 none, 1 limited (default), 2 full\n"             \
  "  --recon 0|1           1 (default): enemy corps are known only as far as scouted\n"            \
  "  --hungary human|computer, --austria human|computer\n"

// The outside programs of play and tournament (game/app/bot.h).
#define KEL_KULSO_OPCIOK                                                                          \
  "  --hungary ext:COMMAND, --austria ext:COMMAND\n"                                               \
  "                        a program started with sh -c COMMAND plays the side: one JSON\n"       \
  "                        object a line on its standard input and output (see README.md)\n"      \
  "  --bot-timeout S       the seconds such a program has for a turn, 1..3600 (default 30)\n"

// Spliced into each command's help by string-literal concatenation, as the two option macros above
// are; all three are undefined right after the table.
#define KEL_ADAT_OPCIO "  --data DIR            the data root (default: the one found, see kelmoria-cli --help)\n"

// One entry per command, in the order the main help lists them; ParancsKeres returns the first
// entry whose name matches.
constexpr std::array<CliParancs, 10> kParancsok = {{
    {"new", "new --campaign T --save FILE [OPTIONS]", "start a campaign as the setup screen would and save it",
     "Starts a campaign as the campaign setup screen does and saves it to FILE, for exec, dump\n"
     "or the game's load screen.\n"
     "\n"
     "Options:\n" KEL_KAMPANY_OPCIOK
     "                        who plays each side (default: Hungary human, Austria computer)\n"
     "  --seed CURSOR:STEP    the position in the random table, CURSOR 1..10000, STEP 1..15\n"
     "                        (default: a new one each run, which play prints)\n"
     "  --save FILE           where to write the campaign\n" KEL_ADAT_OPCIO,
     {"saved", "bad usage", "no data root, a data file damaged or missing, or FILE not writable"},
     UjKampany},
    {"play", "play --campaign T [--weeks N | --until-end] [OPTIONS]",
     "play a campaign week by week, the computer taking its sides",
     "Plays a campaign week by week: the computer plays its sides (both by default), a side\n"
     "left to a person only ends its turns. Prints each turn's report and battles, then the\n"
     "date, the figures of the results screen, the victory points, the outcome, a checksum of\n"
     "the final state's save (\"state checksum\") and a hash of all of its fields (\"state\n"
     "hash\"); the same campaign gives the same two lines on every machine.\n"
     "\n"
     "Options:\n" KEL_KAMPANY_OPCIOK
     "                        who plays each side (default: the computer plays both)\n"
     KEL_KULSO_OPCIOK
     "  --seed CURSOR:STEP    the position in the random table, CURSOR 1..10000, STEP 1..15\n"
     "                        (default: a new one each run, which play prints)\n"
     "  --weeks N             play N weeks, 1..10000 (default: to the campaign's end)\n"
     "  --until-end           play to the campaign's end\n"
     "  --quiet               print only the final lines\n"
     "  --check               run the invariant checker after every command\n"
     "  --reload              save the campaign after every turn and play on from the loaded\n"
     "                        save, as a player who stops and resumes would: the final lines\n"
     "                        are the same as without it\n"
     "  --save OUT            save the campaign afterwards\n"
     "  --lang en|hu          the language of the printed lines (default: en)\n"
     "  --user DIR            the user folder for what the campaign writes (default: a\n"
     "                        temporary folder, removed afterwards)\n" KEL_ADAT_OPCIO,
     {"played", "bad usage, or with --check a broken invariant",
      "no data root, a data file damaged or missing, or OUT not writable"},
     Jatszas},
    {"tournament", "tournament --campaign T --seeds N [OPTIONS]",
     "play many seeds of a campaign to the end and sum up the outcomes",
     "Plays the campaign to its end once for each of N seeds spread over the random table and\n"
     "prints each seed's outcome, then the spread of the outcomes, the mean victory points and\n"
     "the mean number of battles.\n"
     "\n"
     "Options:\n" KEL_KAMPANY_OPCIOK
     "                        who plays each side (default: the computer plays both)\n"
     KEL_KULSO_OPCIOK
     "  --seeds N             how many seeds, 1..10000\n"
     "  --check               run the invariant checker after every command\n" KEL_ADAT_OPCIO,
     {"played", "bad usage, or with --check a broken invariant", "no data root, or a data file damaged or missing"},
     Verseny},
    {"exec", "exec SAVE ORDERS --save OUT [--until-end [--quiet]] [OPTIONS]",
     "carry out command records on a saved game",
     "Carries out the command records of the file ORDERS on the saved game SAVE, prints what\n"
     "each does and saves the campaign to OUT. ORDERS holds one JSON object a line: Kod and the\n"
     "fields the code reads (X, Y, Oldal, Hadtest, Ertek; a field left out is 0), optionally\n"
     "KijeloltOldal and KijeloltHadtest to select a corps first. Blank lines and lines starting\n"
     "with # are skipped. kelmoria-cli codes lists the codes and their fields. A record the\n"
     "rules refuse is reported with its line and skipped; the others are carried out.\n"
     "A turn end (code 30) hands over as the window does: when the computer plays the next\n"
     "side, its turn follows at once, so a script can play a campaign turn by turn through\n"
     "saves.\n"
     "For example, corps 2 of Hungary moves to hex 18, 16:\n"
     "  {\"Kod\": 5, \"X\": 18, \"Y\": 16, \"Oldal\": 1, \"Hadtest\": 2}\n"
     "\n"
     "Options:\n"
     "  --save OUT            where to save the campaign afterwards (needed)\n"
     "  --until-end           then end turns to the campaign's end, the computer playing its\n"
     "                        sides, and print the outcome\n"
     "  --quiet               with --until-end: print only the final lines\n"
     "  --user DIR            the user folder for what the campaign writes (default: a\n"
     "                        temporary folder, removed afterwards)\n" KEL_ADAT_OPCIO,
     {"every record carried out",
      "bad usage, or a record refused (the others are carried out and OUT is saved)",
      "no data root, SAVE, ORDERS or a data file damaged or missing, or OUT not writable"},
     Vegrehajt},
    {"mail", "mail start --campaign T --password PW --out MAIL [OPTIONS]\n"
             "       kelmoria-cli mail turn MAIL --password PW --out MAIL2 [OPTIONS]",
     "play a turn of an e-mail game and write the mail file",
     "Plays an e-mail game without a window, one turn a call, as the game's e-mail mode does.\n"
     "mail start starts the campaign as side 1 (Hungary) with PW as its password, plays side\n"
     "1's first turn and writes the mail file MAIL for the other player. mail turn loads a\n"
     "received mail file MAIL with this side's password (the first mail file a side receives\n"
     "sets it), replays the opponent's turn, plays this side's turn and writes MAIL2.\n"
     "The orders of the turn come from --orders FILE (the records exec reads, one JSON object a\n"
     "line; a turn end, code 30, ends them and is given when the file has none) or from the\n"
     "computer opponent (--computer); without either the side only ends its turn.\n"
     "Both print what happens and a line \"state HASH\": the hash of the whole campaign\n"
     "without what belongs to one computer alone, printed after the replay of the opponent's\n"
     "orders (before their turn end) and again before this side's turn end. The line the\n"
     "sender printed and the line the receiver prints match, or the two games have parted.\n"
     "The start-of-turn save and the order file are kept in the user folder's save folder.\n"
     "The password is never printed; see README.md for what it protects.\n"
     "\n"
     "Options:\n"
     "  --password PW         this side's password (needed, not empty)\n"
     "  --orders FILE         this side's orders\n"
     "  --computer            the computer opponent plans this side's orders\n"
     "  --out FILE            where to write the mail file (needed)\n"
     "  --seed CURSOR:STEP    start: the position in the random table (default: a new one)\n"
     "  --campaign T, --difficulty, --russian, --polish, --recon\n"
     "                        start: the campaign and its options, as for new\n"
     "  --user DIR            the user folder for the start-of-turn save and the order file\n"
     "                        (default: a temporary folder, removed afterwards)\n" KEL_ADAT_OPCIO,
     {"the mail file written", "bad usage, or an order refused (the others are carried out and the mail file is written)",
      "no data root, a damaged mail file or one of another game, a wrong password, a mail file without orders, or the "
      "mail file not writable"},
     Levelezes},
    {"host", "host --campaign T [--port N] [--side 1|2] [--weeks N | --until-end] [--orders FILE | --computer] [OPTIONS]",
     "open a network game and play it with the computer that joins",
     "Opens a network game on TCP port N (2350 by default; 0 takes any free port) and prints\n"
     "\"listening on PORT\". When another kelmoria-cli (join) or game joins, the two programs\n"
     "check each other's version, this one starts the campaign (or loads --load SAVE on both)\n"
     "and plays side --side, the other program the other side. Every command goes to the\n"
     "other computer, which acknowledges it and carries it out with the same random state;\n"
     "after each both compare a hash of the whole campaign and report the first command where\n"
     "they part. Prints the game as play does, then \"state HASH\" (the whole-state hash\n"
     "without what belongs to one computer alone: the two programs print the same line) and\n"
     "the outcome. A broken connection or a silent peer prints \"Session Lost\" and gives\n"
     "status 3; both programs can then go on from the last turn-end save with --load\n"
     "multikorvege.sav and join.\n"
     "\n"
     "Options:\n" KEL_KAMPANY_OPCIOK
     "                        (--hungary and --austria are not taken: the two programs play)\n"
     "  --port N              the TCP port, 0..65535 (default 2350)\n"
     "  --side 1|2            the side this program plays (default 1)\n"
     "  --seed CURSOR:STEP    accepted as for new; a network campaign starts at 1:1\n"
     "  --load SAVE           load the saved game SAVE of the save folder on both computers\n"
     "  --orders FILE         this side's orders: the records exec reads, given one at a\n"
     "                        time as the other computer acknowledges them; a turn end\n"
     "                        (code 30) ends a turn, and once the file has run out the side\n"
     "                        only ends its turns\n"
     "  --computer            the computer opponent plans this side's orders (default: the\n"
     "                        side only ends its turns)\n"
     "  --weeks N             play N weeks, 1..10000, then leave (default: to the end)\n"
     "  --until-end           play to the campaign's end\n"
     "  --quiet               print only the final lines\n"
     "  --lang en|hu          the language of the printed lines (default: en)\n"
     "  --user DIR            the user folder for the saves (default: a temporary folder)\n"
     KEL_ADAT_OPCIO,
     {"played to the end or the set weeks", "bad usage, the other program refused, or an order of the file refused",
      "no data root, a data file or the save damaged or missing, or the port taken",
      "the session was lost: the connection broke, the peer went silent or broke the protocol"},
     Halozat},
    {"join", "join HOST[:PORT] [--orders FILE | --computer] [OPTIONS]", "join a network game and play the other side",
     "Joins the network game that kelmoria-cli host (or the game) opened on HOST (a name, an\n"
     "IPv4 address or an IPv6 address in brackets), port 2350 unless PORT is given, and plays\n"
     "the side the host leaves to it. Prints what host prints, ending with the same \"state\n"
     "HASH\" line. A load asked by the host is read from this computer's own save folder.\n"
     "\n"
     "Options:\n"
     "  --orders FILE         this side's orders, as for host\n"
     "  --computer            the computer opponent plans this side's orders (default: the\n"
     "                        side only ends its turns)\n"
     "  --quiet               print only the final lines\n"
     "  --lang en|hu          the language of the printed lines (default: en)\n"
     "  --user DIR            the user folder for the saves (default: a temporary folder)\n"
     KEL_ADAT_OPCIO,
     {"played until the host ended the game", "bad usage, the versions differ, or an order of the file refused",
      "no data root, or a data file or the save damaged or missing",
      "the session was lost: the connection broke, the peer went silent or broke the protocol"},
     Halozat},
    {"dump", "dump FILE [--data DIR]", "print a saved game or campaign file as JSON",
     "Prints the whole state of a saved game or campaign file as JSON, under the Hungarian\n"
     "names the rules use. Writes nothing.\n"
     "\n"
     "Options:\n" KEL_ADAT_OPCIO,
     {"printed", "bad usage", "no data root, or FILE or a data file damaged or missing"}, Dump},
    {"check-data", "check-data [DIR] [--data DIR] [--user DIR]", "check every data file of a data root",
     "Loads every data file of a data root alone, then starts every campaign on its base\n"
     "state, and prints a line for each file: \"ok\", or \"HIBA\" with the problem. A value the\n"
     "game reads as it is but that looks unintended (weather chances that do not add up to 100,\n"
     "a reinforcement's date off the calendar) gets a \"FIGYELEM\" line: a warning, no problem.\n"
     "The data root is DIR, else --data, else the one found.\n"
     "\n"
     "Options:\n"
     "  --user DIR            a user folder whose files come before the data root's, as in\n"
     "                        the game\n" KEL_ADAT_OPCIO,
     {"no problem found", "problems found (each is listed), or bad usage", "no data root there"},
     AdatEllenoriz},
    {"codes", "codes", "list the command codes exec reads and the fields of each",
     "Lists the command codes of the records exec reads (1..30, the ones without effect\n"
     "too), each with what it does and what each field it reads means.\n",
     {"listed", "bad usage", nullptr}, Kodok},
}};

#undef KEL_KAMPANY_OPCIOK
#undef KEL_ADAT_OPCIO
#undef KEL_KULSO_OPCIOK

// The fourth slot is value-initialised to nullptr, so the main help lists statuses 0 to 2 only.
constexpr std::array<const char*, 4> kKilepesFo = {
    "done", "problems found, bad usage or a refused command",
    "a damaged or missing game file, or no data root"};

// Prints each non-null text after its index as the status; for example {"listed", "bad usage",
// nullptr} gives lines for 0 and 1 only.
void Kilepesek(const std::array<const char*, 4>& kilepes, std::ostream& ki) {
  ki << "Exit status:\n";
  for (std::size_t i = 0; i < kilepes.size(); ++i) {
    if (kilepes[i]) ki << "  " << i << "  " << kilepes[i] << "\n";
  }
}

// A linear search by exact name; nullptr when nothing matches, which callers use to fall back to
// the general hint or an unknown-command error.
const CliParancs* ParancsKeres(const std::string& nev) {
  for (const CliParancs& p : kParancsok) {
    if (nev == p.nev) return &p;
  }
  return nullptr;
}

void FoSugo(std::ostream& ki) {
  ki << "Usage: kelmoria-cli COMMAND [OPTIONS]\n"
        "       kelmoria-cli COMMAND --help     the options of a command\n"
        "       kelmoria-cli --version\n"
        "\n"
        "Kelmoria's engine without a window: start, play, inspect and check campaigns.\n"
        "\n"
        "Commands:\n";
  for (const CliParancs& p : kParancsok) {
    // Pads the name to 13 columns so that the summaries line up: "new" gets 10 spaces and
    // "check-data" 3; a name of 12 characters or more still gets 2.
    ki << "  " << p.nev << std::string(std::max<std::size_t>(2, 13 - std::string(p.nev).size()), ' ') << p.osszegzes
       << "\n";
  }
  ki << "\n"
        "Campaigns (--campaign T):\n";
  for (int t = 0; t < kHadjaratSzam; ++t) {
    // Dereferenced without a check, so every campaign 0..kHadjaratSzam-1 must have a name record.
    const HadjaratNev& n = *HadjaratNeve(t);
    const std::string angol = n.Angol;
    // The same alignment at 24 columns for the English name, before the title.
    ki << "  " << t << "  " << angol << std::string(std::max<std::size_t>(2, 24 - angol.size()), ' ') << n.Cim << "\n";
  }
  // Where the data root is looked for depends on the running program's own path.
  ki << "\n" << AdatGyokerSugo(FutoProgram()) << "\n";
  Kilepesek(kKilepesFo, ki);
}

void ParancsSugo(const CliParancs& p, std::ostream& ki) {
  // The long description ends with its own line end; the exit status table follows it.
  ki << "Usage: kelmoria-cli " << p.hasznalat << "\n\n" << p.leiras << "\n";
  Kilepesek(p.kilepes, ki);
}

// After a usage error: the command's usage line and where its help is; the status 1.
int Utmutato(const std::string& parancs, std::ostream& hiba) {
  // An empty or unknown command name gives only the general hint; CliFuttat passes "" when no
  // command is known.
  if (const CliParancs* p = ParancsKeres(parancs)) {
    hiba << "Usage: kelmoria-cli " << p->hasznalat << "\n"
         << "Run kelmoria-cli " << p->nev << " --help for its options.\n";
  } else {
    hiba << "Run kelmoria-cli --help for the commands.\n";
  }
  return 1;
}

// Bad usage of a command: the reason, then the way to its help.
int RosszHasznalat(const std::string& parancs, const std::string& ok, std::ostream& hiba) {
  // Every usage error returns status 1 through Utmutato.
  hiba << "kelmoria-cli: " << ok << "\n";
  return Utmutato(parancs, hiba);
}

// No data root where one was given or looked for.
struct AdatGyokerHiany {
  std::string uzenet;
};

// A path the user gave, as it is on disk: absolute, without dots.
fs::path Valodi(const fs::path& p) { return fs::absolute(p).lexically_normal(); }

struct Opciok {
  std::string parancs;
  // Arguments not starting with "--", in order: SAVE and ORDERS for exec, start or turn and MAIL
  // for mail, HOST for join, DIR for check-data.
  std::vector<std::string> szabad;
  // --data; AdatGyoker resolves it or searches when it is absent.
  std::optional<fs::path> adat;
  // --user; commands that need a folder for writes use a temporary one when it is absent.
  std::optional<fs::path> felhasznalo;
  // --save, the path of a file to write; mail refuses it.
  std::optional<fs::path> mentes;
  // Options of new and play, by name without the dashes.
  std::map<std::string, std::string> ertekek;
  bool vegig = false;   // --until-end
  bool csendes = false; // --quiet
  bool ellenoriz = false;  // --check
  bool ujratolt = false;   // --reload
  // Set by --help or -h anywhere after the command; CliFuttat then prints the command's help
  // instead of running it, but only when parsing succeeded.
  bool sugo = false;       // --help
  // Only recognised after mail, host or join; after any other command --computer is an unknown
  // option.
  bool gepi = false;       // --computer (mail)
};

// Options of new and play that take a value.
bool ErtekesOpcio(const std::string& nev) {
  // One list for all commands. Parsing only decides that the next argument is a value; each
  // command reads the keys it knows and refuses some that belong elsewhere.
  static const std::set<std::string> nevek = {"--campaign", "--difficulty", "--russian", "--polish", "--recon",
                                              "--hungary",  "--austria",    "--seed",    "--weeks",
                                              "--seeds", "--bot-timeout", "--lang", "--password", "--orders", "--out",
                                              "--port", "--side", "--load"};
  return nevek.count(nev) > 0;
}

// The options after the command a[0]; a usage error is reported on hiba.
std::optional<Opciok> Feldolgoz(const std::vector<std::string>& a, std::ostream& hiba) {
  Opciok o;
  o.parancs = a[0];
  // Starts at 1 because a[0] is the command already matched by CliFuttat.
  for (std::size_t i = 1; i < a.size(); ++i) {
    if (a[i] == "--help" || a[i] == "-h") {
      o.sugo = true;
    } else if (a[i] == "--data" || a[i] == "--user" || a[i] == "--save") {
      // A path option as the last argument is a usage error; the next argument is taken as the
      // path even when it starts with "--".
      if (i + 1 >= a.size()) {
        RosszHasznalat(a[0], a[i] + (a[i] == "--save" ? " needs a file" : " needs a folder"), hiba);
        return std::nullopt;
      }
      // Picks the optional to fill by reference; a repeated option keeps the last path.
      auto& hova = a[i] == "--data" ? o.adat : (a[i] == "--user" ? o.felhasznalo : o.mentes);
      hova = fs::path(a[i + 1]);
      ++i;
    } else if (ErtekesOpcio(a[i])) {
      // The following argument is always consumed as the value, so "--weeks --quiet" stores
      // "--quiet" as the number of weeks, and SzamOpcio refuses it later.
      if (i + 1 >= a.size()) {
        RosszHasznalat(a[0], a[i] + " needs a value", hiba);
        return std::nullopt;
      }
      // Stored without the two dashes, so "--campaign 3" becomes ertekek["campaign"] = "3"; a
      // repeated option overwrites the earlier value.
      o.ertekek[a[i].substr(2)] = a[i + 1];
      ++i;
    } else if (a[i] == "--until-end" || a[i] == "--quiet") {
      (a[i] == "--quiet" ? o.csendes : o.vegig) = true;
    } else if (a[i] == "--check") {
      o.ellenoriz = true;
    } else if (a[i] == "--computer" && (a[0] == "mail" || a[0] == "host" || a[0] == "join")) {
      // Elsewhere the word falls through to the unknown-option branch below.
      o.gepi = true;
    } else if (a[i] == "--reload" && a[0] == "play") {
      // Only play knows --reload; for other commands it is an unknown option.
      o.ujratolt = true;
    } else if (a[i].rfind("--", 0) == 0) {
      // Any other word starting with "--" is refused; a single-dash word other than -h becomes a
      // free argument.
      RosszHasznalat(a[0], "unknown option " + a[i], hiba);
      return std::nullopt;
    } else {
      // Free arguments keep their order, so commands read them by position.
      o.szabad.push_back(a[i]);
    }
  }
  return o;
}

// A folder of its own for what loading writes (the e-mail order file), gone afterwards.
class IdeiglenesMappa {
 public:
  // mkdtemp replaces the six X's with a unique suffix and creates the folder; when it fails ut_
  // stays empty and Ut() hands out an empty path.
  IdeiglenesMappa() {
    std::string minta = (fs::temp_directory_path() / "kelmoria-cli-XXXXXX").string();
    if (::mkdtemp(minta.data())) ut_ = minta;
  }
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  ~IdeiglenesMappa() {
    std::error_code ec;
    // Removes the folder with everything written into it.
    if (!ut_.empty()) fs::remove_all(ut_, ec);
  }
  const fs::path& Ut() const { return ut_; }

 private:
  fs::path ut_;
};

// A broken invariant found after a command.
struct InvariansHiba {
  std::string uzenet;
};

// With --check the invariant checker runs after every command the campaign carries out.
void Ellenorzes(const Opciok& o, Jatek& j) {
  // Without --check no hook is installed and commands run unchecked.
  if (!o.ellenoriz) return;
  // The hook runs after every command the campaign carries out; n counts them from 1 so that the
  // message can name the command. Because it captures j by reference, j must outlive the hook.
  j.utasitasUtan = [&j, n = 0L](int kod) mutable {
    ++n;
    auto hibak = Konzisztencia(j.k);
    if (!hibak.empty()) {
      // Only the first inconsistency is reported; the throw leaves the command and reaches
      // CliFuttat, which prints it and exits with status 1.
      throw InvariansHiba{"after command " + std::to_string(n) + " (code " + std::to_string(kod) + ", " +
                          DatumAngolul(j.k.Most) + "): " + hibak.front()};
    }
  };
}

// "Derült; Meleg; talaj: Száraz; folyók: …; Duna: …": the week's weather.
Mondat IdojarasMondat(const KampanyAllapot& k) {
  // Each placeholder is filled from the state's name tables, indexed by this week's value; the
  // pattern stays Hungarian until a translator renders it.
  return Mondat("{idojaras}; {homerseklet}; talaj: {talaj}; folyók: {folyok}; Duna: {duna}",
                {{"idojaras", Mondat(k.IdojarasNev[k.Idojaras])},
                 {"homerseklet", Mondat(k.HomersekletNev[k.Homerseklet])},
                 {"talaj", Mondat(k.TalajNev[k.Talaj])},
                 {"folyok", Mondat(k.FolyoNev[k.Folyok])},
                 {"duna", Mondat(k.DunaNev[k.Duna])}});
}

// Plays turns until the campaign ends or the weeks run out, printing each turn's report: the
// computer plays its sides, a side left to a person only ends its turns.
// The sides of outside programs (kulso) are played by them.
void Hetek(Jatek& j, int korlat, bool csendes, HirKovetes& hirek, std::ostream& ki, const Fordito& fordito = {},
           bool ujratolt = false, KulsoOldalak* kulso = nullptr) {
  // Plays on the caller's Jatek, so the caller reads the final state afterwards.
  KampanyAllapot& k = j.k;
  int het = 0;
  // Stops at an outcome, when the rules close the main screen, or after korlat weeks; callers pass
  // 1000 for the campaign's end.
  while (k.Kor.Eredmeny == 0 && !k.Kor.FoKepernyoZarva && het < korlat) {
    if (!csendes) {
      ki << "== " << Kiirt(Mondat("{datum} {oldal}", {{"datum", DatumMondat(k.Most)}, {"oldal", Mondat(OldalNev(k.SorosOldal))}}), fordito)
         << "\n";
    }
    // The outside program of the side to move tries first, then the computer; when neither plays,
    // the side's turn ends with no orders, which is how a side left to a person passes.
    if (!(kulso && kulso->Lep(j)) && !GepiLep(j)) UtasitasVegrehajt(j, {kKorVege, 0, 0, k.SorosOldal, 0, 0});
    // With --reload each turn end goes through a save: the state is serialised, the base rebuilt
    // and the bytes loaded back, so only what a save keeps carries into the next turn. The news
    // tracker restarts from the loaded state.
    if (ujratolt && k.Kor.Eredmeny == 0) {
      std::vector<std::uint8_t> mentes = MentesAdat(k);
      NewCampaignBase(j);
      LoadGameAdat(j, std::move(mentes), "turn-end save");
      hirek = HirKovetes(k);
    }
    // A week is counted when the turn comes back to side 1. With korlat 2 the loop plays side 1,
    // side 2, side 1 and side 2, then stops.
    if (k.SorosOldal == 1) {
      ++het;
      if (!csendes) {
        // The weather line is printed once a week, when side 1 is about to move.
        ki << "  " << Kiirt(Mondat("időjárás:"), fordito) << " " << Kiirt(IdojarasMondat(k), fordito) << "\n";
      }
    }
    // Prints the news that appeared since the tracker last looked; in quiet mode the tracker is
    // not advanced.
    if (!csendes) hirek.Kiir(k, ki, fordito);
  }
}

// FNV-1a over the saved bytes: equal campaigns give equal checksums on every machine.
std::uint64_t AllapotEllenorzoOsszeg(const KampanyAllapot& k) {
  // Every byte of the save feeds the hash in order, so the figure follows any saved field but not
  // a field the save leaves out.
  Fnv1a64 h;
  for (std::uint8_t b : MentesAdat(k)) h.Bajt(b);
  return h.Ertek();
}

// The date, the figures of the results screen with their captions, the victory points and
// the outcome; the captions in Hungarian unless a translator is given.
void VegeredmenyKiir(Jatek& j, std::ostream& ki, const Fordito& fordito = {}) {
  const KampanyAllapot& k = j.k;
  // Without a translator the Hungarian captions are printed as they are.
  auto felirat = [&](const std::string& s) { return fordito ? Kitolt(Mondat(s), fordito) : s; };
  ki << "date " << DatumAngolul(k.Most) << "\n";
  int csoport = -1;
  // The values come grouped. A caption line is printed each time the group number changes, so a
  // group whose values are not consecutive would get its caption twice.
  for (const EredmenyErtek& e : EredmenyMutat(j)) {
    if (e.Csoport != csoport) {
      csoport = e.Csoport;
      // at() throws std::out_of_range for a group number outside the caption table, which
      // CliFuttat reports with status 1.
      ki << felirat(kEredmenyCsoportok.at(static_cast<std::size_t>(csoport))) << " (side 1 | side 2)\n";
    }
    ki << "  " << felirat(e.Felirat) << ": " << e.Ertek1 << " | " << e.Ertek2 << "\n";
  }
  ki << "victory points " << k.Oldal[1].OsszPont << " : " << k.Oldal[2].OsszPont << "\n";
  // Outcome 0 means the campaign is still going, for example after a week limit.
  if (k.Kor.Eredmeny != 0) {
    ki << "outcome: " << felirat(EredmenyLeiras(k, k.Kor.Eredmeny).Felirat) << "\n";
  } else {
    ki << "the campaign goes on\n";
  }
  // A checksum of the save bytes; the state hash on the next line covers every field.
  ki << "state checksum " << Hex16(AllapotEllenorzoOsszeg(k)) << "\n";
  // Every field, not only the saved ones: two runs that print the same line agree throughout.
  ki << "state hash " << Hex16(AllapotHash(k, false)) << "\n";
}

// A folder given as the data root, or without one the data root found beside the program.
fs::path AdatGyoker(const std::optional<fs::path>& megadott) {
  // A given folder must exist; beyond that it is not checked here, so a folder without data shows
  // only later as missing files.
  if (megadott) {
    const fs::path p = Valodi(*megadott);
    if (!fs::is_directory(p)) throw AdatGyokerHiany{"no data root at " + p.string() + ": no such folder"};
    return p;
  }
  const fs::path program = FutoProgram();
  // Searched relative to the running program.
  if (auto p = AdatGyokerKeres(program)) return *p;
  std::string uzenet = "no data root found; looked in:";
  for (const fs::path& hely : AdatGyokerHelyek(program)) uzenet += "\n  " + hely.string();
  // The message lists every place searched, one per line, so the user sees where a root would be
  // found.
  throw AdatGyokerHiany{uzenet + "\nGive one with --data DIR."};
}

// Builds the base state and reads a save or campaign file given by its path.
std::unique_ptr<Jatek> Betolt(const Opciok& o, const fs::path& fajl, const fs::path& irasok) {
  // The file is read before the data root is looked for, so a missing SAVE is reported before a
  // missing data root.
  const fs::path ut = Valodi(fajl);
  std::vector<std::uint8_t> adat = FajlBeolvas(ut, ut.string());
  auto j = Jatek::Uj(FajlFeloldo(AdatGyoker(o.adat), irasok));
  NewCampaignBase(*j);
  // The path string names the file in load errors.
  LoadGameAdat(*j, std::move(adat), ut.string());
  return j;
}

int Dump(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // dump accepts exactly one free argument.
  if (o.szabad.size() != 1) return RosszHasznalat("dump", "dump needs one FILE", hiba);
  // dump writes nothing of its own, but the file resolver needs a folder for writes; the temporary
  // one is removed at the end.
  IdeiglenesMappa irasok;
  auto j = Betolt(o, o.szabad[0], irasok.Ut());
  // Indented by two spaces, non-ASCII characters kept as they are, and invalid UTF-8 replaced
  // instead of throwing.
  ki << AllapotJson(j->k).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
  return 0;
}

int Vegrehajt(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // Both free arguments and --save are needed before anything is read.
  if (o.szabad.size() != 2 || !o.mentes) return RosszHasznalat("exec", "exec needs SAVE ORDERS --save OUT", hiba);
  // The orders are read whole before the save is loaded, so a missing ORDERS file fails before any
  // other work.
  const fs::path parancsFajl = Valodi(o.szabad[1]);
  const std::vector<std::uint8_t> sorok = FajlBeolvas(parancsFajl, parancsFajl.string());
  std::istringstream parancsok(std::string(sorok.begin(), sorok.end()));
  // Turn-end saves go to the user folder when one is named, else nowhere.
  IdeiglenesMappa irasok;
  // Turn-end saves land in --user when given, otherwise in a temporary folder that is removed
  // afterwards.
  auto j = Betolt(o, o.szabad[0], o.felhasznalo.value_or(irasok.Ut()));
  // Refused records are reported on the error stream and counted, and execution goes on with the
  // next record.
  ExecEredmeny e = ParancsokVegrehajtasa(*j, parancsok, ki, hiba);
  ki << e.vegrehajtott << " commands carried out, " << e.kihagyott << " skipped\n";
  // With --until-end the computer plays its sides to the end; other sides only end their turns.
  if (o.vegig) {
    KonzolKepernyo konzol(ki);
    if (!o.csendes) j->kepernyo = &konzol;
    HirKovetes hirek(j->k);
    Hetek(*j, 1000, o.csendes, hirek, ki);
    // The console screen lives only in this block, so the game must stop pointing at it before the
    // block ends.
    j->kepernyo = &j->csendes;
    VegeredmenyKiir(*j, ki);
  }
  // OUT is saved even when records were skipped; only the status shows that.
  const fs::path ki_ = Valodi(*o.mentes);
  SaveGameUtvonal(*j, ki_);
  ki << "saved to " << ki_.string() << "\n";
  // Status 1 when at least one record was refused, 0 otherwise.
  return e.kihagyott == 0 ? 0 : 1;
}

int AdatEllenoriz(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // check-data takes at most one DIR.
  if (o.szabad.size() > 1) return RosszHasznalat("check-data", "check-data takes at most one DIR", hiba);
  // A free DIR wins over --data; with neither, the data root is searched for.
  const fs::path adat = AdatGyoker(o.szabad.empty() ? o.adat : fs::path(o.szabad[0]));
  ki << "data root " << adat.string() << "\n";
  // An empty user path when --user is absent, so only the data root is read.
  const auto e = AdatEllenorzes(FajlFeloldo(adat, o.felhasznalo.value_or(fs::path())), ki);
  // "problem" is singular only for exactly 1; 0 prints "0 problems".
  ki << e.hibak.size() << (e.hibak.size() == 1 ? " problem\n" : " problems\n");
  if (!e.figyelmeztetesek.empty()) {
    ki << e.figyelmeztetesek.size() << (e.figyelmeztetesek.size() == 1 ? " warning\n" : " warnings\n");
  }
  // Warnings alone keep status 0.
  return e.hibak.empty() ? 0 : 1;
}

// A whole number option within its range; the default when absent.
std::optional<int> SzamOpcio(const Opciok& o, const std::string& nev, int alap, int also, int felso, std::ostream& hiba) {
  auto it = o.ertekek.find(nev);
  // The default is returned unchecked, so callers use a value outside the range to mean "not
  // given": weeks 0, campaign -1, seeds 0.
  if (it == o.ertekek.end()) return alap;
  try {
    std::size_t hossz = 0;
    // stoi stops at the first character that is not part of the number, so comparing hossz with
    // the length refuses "3x". A value stoi cannot read at all throws and falls through to the
    // same message.
    int v = std::stoi(it->second, &hossz);
    if (hossz == it->second.size() && v >= also && v <= felso) return v;
  } catch (const std::exception&) {
  }
  hiba << "kelmoria-cli: --" << nev << " takes a number from " << also << " to " << felso << "\n";
  return std::nullopt;
}

// The language of the printed lines (--lang, English by default): loads the catalogue and
// gives the translator of the lines the rules show.
std::optional<Fordito> Nyelv(const Opciok& o, std::ostream& hiba) {
  auto it = o.ertekek.find("lang");
  // Without --lang the lines are printed in English.
  const std::string nyelv = it == o.ertekek.end() ? "en" : it->second;
  if (nyelv != "en" && nyelv != "hu") {
    hiba << "kelmoria-cli: --lang takes en or hu\n";
    return std::nullopt;
  }
  // Loads the catalogue of the chosen language from the data root; this may throw AdatGyokerHiany
  // before any campaign is built.
  ui::ForditasInditas(AdatGyoker(o.adat), nyelv);
  // The lines the rules give are Hungarian already, so hu passes them through; en looks each one
  // up in the catalogue.
  if (nyelv == "hu") return Fordito([](const std::string& s) { return s; });
  return Fordito([](const std::string& s) { return ui::Tr(s); });
}

// Whether the command plays campaigns, so that a program may take a side.
bool KulsoJatszhat(const Opciok& o) { return o.parancs == "play" || o.parancs == "tournament"; }

// The command line of the program that plays the side of option `nev` (ext:COMMAND).
std::optional<std::string> KulsoParancs(const Opciok& o, const std::string& nev) {
  auto it = o.ertekek.find(nev);
  // Only play and tournament take programs. The value must start with ext: and name something
  // after it: "ext:./bot" gives "./bot", and "ext:" alone gives nothing.
  if (!KulsoJatszhat(o) || it == o.ertekek.end() || it->second.rfind("ext:", 0) != 0 || it->second.size() <= 4) {
    return std::nullopt;
  }
  return it->second.substr(4);
}

std::optional<int> JatekosOpcio(const Opciok& o, const std::string& nev, int alap, std::ostream& hiba) {
  auto it = o.ertekek.find(nev);
  if (it == o.ertekek.end()) return alap;
  // human and computer map to the codes 1 and 2 that KampanyBeallitas stores as Jatekos1 and
  // Jatekos2.
  if (it->second == "human") return 1;
  if (it->second == "computer") return 2;
  // A program gives the commands a person would.
  if (KulsoParancs(o, nev)) return kEmberJatekos;
  // The hint mentions ext:COMMAND only for commands that accept it.
  hiba << "kelmoria-cli: --" << nev << " takes human or computer" << (KulsoJatszhat(o) ? ", or ext:COMMAND" : "")
       << "\n";
  return std::nullopt;
}

// The programs that play sides, started; nullptr when no side has one.
std::unique_ptr<KulsoOldalak> KulsoInditas(const Opciok& o, int idokorlat, std::ostream& hiba) {
  const auto magyar = KulsoParancs(o, "hungary"), osztrak = KulsoParancs(o, "austria");
  // Returns nullptr when no side has a program, and Hetek and Verseny then skip the program step.
  if (!magyar && !osztrak) return nullptr;
  // The limit arrives in seconds and is kept as milliseconds; Indit throws std::runtime_error when
  // a program cannot start, which CliFuttat reports with status 1.
  auto kulso = std::make_unique<KulsoOldalak>(std::chrono::seconds(idokorlat), hiba);
  if (magyar) kulso->Indit(1, *magyar);
  if (osztrak) kulso->Indit(2, *osztrak);
  return kulso;
}

// A new campaign as the setup screen builds it; nullptr after a usage error.
std::unique_ptr<Jatek> UjKampanyEpit(const Opciok& o, int alapJatekos1, const fs::path& irasok, std::ostream& hiba,
                                     std::unique_ptr<EmailMenet>* email = nullptr) {
  KampanyBeallitas b;
  // Every option is parsed before any result is checked, so each bad option gets its message in
  // one run.
  auto tipus = SzamOpcio(o, "campaign", -1, 0, 6, hiba);
  auto nehezseg = SzamOpcio(o, "difficulty", 2, 1, 3, hiba);
  auto orosz = SzamOpcio(o, "russian", 1, 0, 2, hiba);
  auto lengyel = SzamOpcio(o, "polish", 1, 0, 2, hiba);
  auto felderites = SzamOpcio(o, "recon", 1, 0, 1, hiba);
  auto j1 = JatekosOpcio(o, "hungary", alapJatekos1, hiba);
  // Side 2 defaults to the computer for every caller; only side 1's default depends on the
  // command.
  auto j2 = JatekosOpcio(o, "austria", 2, hiba);
  if (!tipus || !nehezseg || !orosz || !lengyel || !felderites || !j1 || !j2) return nullptr;
  // -1 is the absent campaign, since the accepted range is 0..6.
  if (*tipus < 0) {
    hiba << "kelmoria-cli: " << o.parancs << " needs --campaign T, a campaign 0..6\n";
    return nullptr;
  }
  std::optional<std::pair<int, int>> mag;
  if (auto it = o.ertekek.find("seed"); it != o.ertekek.end()) {
    int c = 0, l = 0;
    char vege = 0;
    // The trailing %c makes any extra text count: "5:3" fills two fields and passes, "5:3x" fills
    // three and is refused, and so is "5" with one.
    if (std::sscanf(it->second.c_str(), "%d:%d%c", &c, &l, &vege) != 2 || c < 1 || c > kVeletlenMeret || l < 1 || l > 15) {
      hiba << "kelmoria-cli: --seed takes CURSOR:STEP with CURSOR 1..10000 and STEP 1..15\n";
      return nullptr;
    }
    mag = {c, l};
  }
  b.Tipus = *tipus;
  b.Nehezseg = *nehezseg;
  b.Orosz = *orosz;
  b.Lengyel = *lengyel;
  b.Felderites = *felderites;
  b.Jatekos1 = *j1;
  b.Jatekos2 = *j2;
  // The data root is resolved only after the options have passed, so a usage error is never masked
  // by a missing data root.
  auto j = Jatek::Uj(FajlFeloldo(AdatGyoker(o.adat), irasok));
  NewCampaignBase(*j);
  // For mail, both sides become people and the session object is made before StartCampaign runs.
  if (email) {
    // Both sides are people; the session records from the first command on.
    b.Email = 1;
    b.Jatekos1 = b.Jatekos2 = kEmberJatekos;
    *email = std::make_unique<EmailMenet>(*j);
  }
  // The random position is set on the base state before StartCampaign, so the start itself draws
  // from it.
  if (mag) {
    j->k.VeletlenMutato = mag->first;
    j->k.VeletlenLepes = mag->second;
  }
  StartCampaign(*j, 1, b);
  return j;
}

int UjKampany(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // new needs --save and takes no free argument.
  if (!o.mentes || !o.szabad.empty()) return RosszHasznalat("new", "new needs --campaign T and --save FILE", hiba);
  IdeiglenesMappa irasok;
  // new makes side 1 human by default.
  auto j = UjKampanyEpit(o, 1, irasok.Ut(), hiba);
  if (!j) return Utmutato(o.parancs, hiba);
  const fs::path mentes = Valodi(*o.mentes);
  SaveGameUtvonal(*j, mentes);
  ki << "campaign " << j->k.HadjaratTipus << " starts " << DatumAngolul(j->k.Most) << "; saved to " << mentes.string()
     << "\n";
  return 0;
}

// The campaign runs week by week.
int Jatszas(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  if (!o.szabad.empty()) return RosszHasznalat("play", "play takes only options, not " + o.szabad.front(), hiba);
  // weeks defaults to 0, outside its range, meaning no limit; --until-end also means a limit of
  // 1000 weeks.
  auto hetek = SzamOpcio(o, "weeks", 0, 1, 10000, hiba);
  auto idokorlat = SzamOpcio(o, "bot-timeout", 30, 1, 3600, hiba);
  if (!hetek || !idokorlat) return Utmutato(o.parancs, hiba);
  const auto fordito = Nyelv(o, hiba);
  if (!fordito) return Utmutato(o.parancs, hiba);
  IdeiglenesMappa irasok;
  // play makes side 1 the computer by default (2), unlike new, where it is human.
  auto j = UjKampanyEpit(o, 2, o.felhasznalo.value_or(irasok.Ut()), hiba);
  if (!j) return Utmutato(o.parancs, hiba);
  KampanyAllapot& k = j->k;
  KonzolKepernyo konzol(ki, *fordito);
  if (!o.csendes) j->kepernyo = &konzol;
  Ellenorzes(o, *j);
  HirKovetes hirek(k);
  ki << "campaign " << k.HadjaratTipus << " from " << DatumAngolul(k.Most) << " to " << DatumAngolul(k.VegDatum)
     << ", random position " << k.VeletlenMutato << ":" << k.VeletlenLepes << "\n";
  // Programs start only after the campaign is built and announced.
  auto kulso = KulsoInditas(o, *idokorlat, hiba);
  Hetek(*j, o.vegig || *hetek == 0 ? 1000 : *hetek, o.csendes, hirek, ki, *fordito, o.ujratolt, kulso.get());
  // The programs receive the end line and are stopped before the final lines are printed.
  if (kulso) kulso->Vege(*j);
  // konzol is declared after j and ends first, so the game stops pointing at it before the final
  // lines are printed.
  j->kepernyo = &j->csendes;
  VegeredmenyKiir(*j, ki, *fordito);
  // The save is optional for play; without --save nothing is kept.
  if (o.mentes) SaveGameUtvonal(*j, Valodi(*o.mentes));
  return 0;
}

// A mean with one decimal, the one format of the figures that are not whole.
std::string Tized(long long osszeg, int n) {
  char szoveg[32];
  // One decimal: 7 over 2 gives "3.5"; every caller passes n of at least 1.
  std::snprintf(szoveg, sizeof szoveg, "%.1f", static_cast<double>(osszeg) / n);
  return szoveg;
}

// Counts the battles fought: each ends with one of the three verdict lines of the log.
class CsataSzamlalo : public Kepernyo {
 public:
  void CsataNaplo(const Mondat& sor, int) override {
    // Counts by the line's pattern, so a battle whose log ends with any other line is not counted.
    if (sor.minta == "Döntetlen" || sor.minta == "Magyar gyôzelem" || sor.minta == "Osztrák gyôzelem") ++csatak;
  }
  long long csatak = 0;
};

int Verseny(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // Each seed sets its own random position and plays to the end, so --seed and --weeks are
  // refused.
  if (!o.szabad.empty() || o.ertekek.count("seed") || o.ertekek.count("weeks")) {
    return RosszHasznalat("tournament", "tournament takes --campaign T --seeds N and new's options but --seed", hiba);
  }
  auto magok = SzamOpcio(o, "seeds", 0, 1, 10000, hiba);
  auto idokorlat = SzamOpcio(o, "bot-timeout", 30, 1, 3600, hiba);
  if (!magok || !idokorlat) return Utmutato(o.parancs, hiba);
  // seeds has no default: 0 means absent, because the accepted range is 1..10000.
  if (*magok == 0) return RosszHasznalat("tournament", "tournament needs --seeds N", hiba);
  // Indexed by outcome row 0..5; row 0 stays possible only if EredmenySor gives it.
  std::array<int, 6> eredmenyek{};
  std::unique_ptr<Jatek> utolso;  // the last campaign, for the outcome captions
  long long pont1 = 0, pont2 = 0, csatak = 0;
  for (int i = 0; i < *magok; ++i) {
    // Seeds spread over the random table: cursor and step both vary.
    Opciok egy = o;
    // The step i%15+1 cycles through 1..15 while the cursor jumps by 7919 around the table: seed 0
    // is "1:1", and seed 15 is back to step 1 at another cursor.
    egy.ertekek["seed"] = std::to_string(1 + (i * 7919) % kVeletlenMeret) + ":" + std::to_string(1 + i % 15);
    IdeiglenesMappa irasok;
    auto j = UjKampanyEpit(egy, 2, irasok.Ut(), hiba);
    // A usage error in the shared options shows up at the first seed and ends the whole run.
    if (!j) return Utmutato(o.parancs, hiba);
    CsataSzamlalo szamlalo;
    // The counting screen replaces the console, so the run prints only one line per seed.
    j->kepernyo = &szamlalo;
    Ellenorzes(egy, *j);
    HirKovetes hirek(j->k);
    // Each campaign has programs of its own.
    auto kulso = KulsoInditas(egy, *idokorlat, hiba);
    // Always quiet, with a limit of 1000 weeks.
    Hetek(*j, 1000, true, hirek, ki, {}, false, kulso.get());
    if (kulso) kulso->Vege(*j);
    j->kepernyo = &j->csendes;
    // The points are summed again before they are read, since a run that hits the week limit has
    // no outcome row; EredmenySor then picks the row from the two totals.
    OsszPontSzamol(j->k);
    const int sor = j->k.Kor.Eredmeny != 0 ? j->k.Kor.Eredmeny : EredmenySor(j->k.Oldal[1].OsszPont, j->k.Oldal[2].OsszPont);
    // clamp keeps any row outside 0..5 from indexing past the array.
    ++eredmenyek[static_cast<std::size_t>(std::clamp(sor, 0, 5))];
    pont1 += j->k.Oldal[1].OsszPont;
    pont2 += j->k.Oldal[2].OsszPont;
    csatak += szamlalo.csatak;
    ki << "seed " << egy.ertekek["seed"] << ": " << EredmenyLeiras(j->k, sor).Felirat << ", victory points "
       << j->k.Oldal[1].OsszPont << " : " << j->k.Oldal[2].OsszPont << ", battles " << szamlalo.csatak << "\n";
    // The last campaign is kept only for the outcome captions; *magok is at least 1, so it is set
    // when the summary reads it.
    utolso = std::move(j);
  }
  const int n = *magok;
  ki << "outcomes over " << n << " seeds:\n";
  for (int sor = 1; sor <= 5; ++sor) {
    // Row 0 is counted but not listed.
    ki << "  " << sor << " " << EredmenyLeiras(utolso->k, sor).Felirat << ": " << eredmenyek[static_cast<std::size_t>(sor)] << "\n";
  }
  ki << "mean victory points " << Tized(pont1, n) << " : " << Tized(pont2, n) << "\n";
  ki << "mean battles " << Tized(csatak, n) << "\n";
  return 0;
}

// The lines of an orders file (the records exec reads), read whole.
std::vector<std::string> ParancsFajlSorai(const fs::path& fajl) {
  // The file is read whole first; a missing or unreadable file throws FajlHiba, giving status 2.
  const std::vector<std::uint8_t> b = FajlBeolvas(fajl, fajl.string());
  std::istringstream be(std::string(b.begin(), b.end()));
  std::vector<std::string> sorok;
  // getline drops each '\n' but keeps the '\r' of a CRLF line end; a last line without a line end
  // is still read.
  for (std::string sor; std::getline(be, sor);) sorok.push_back(sor);
  return sorok;
}

// The side's turn in an e-mail game: its orders from a file or the computer, the state line,
// the turn end. Returns the number of orders refused.
int LevelKor(const Opciok& o, Jatek& j, std::ostream& ki, std::ostream& hiba) {
  KampanyAllapot& k = j.k;
  // The side to move is named in Hungarian whatever --lang says; mail has no --lang.
  ki << "side " << k.SorosOldal << " (" << (k.SorosOldal == 1 ? "Magyar" : "Osztrák") << ") moves, "
     << DatumAngolul(k.Most) << "\n";
  int kihagyott = 0;
  // --computer wins when given; Levelezes has already refused it together with --orders.
  if (o.gepi) {
    // The plan is the computer's advice: what the rules refuse for a person's corps is left out.
    TervVegrehajt(j, GepiTerv(j), [&ki](const Utasitas& u, const std::optional<std::string>& ok) {
      if (ok) ki << "the computer's " << UtasitasSzoveg(u) << ": refused for a person's corps: " << *ok << "\n";
      else ki << UtasitasSzoveg(u) << "\n";
    });
  } else if (auto it = o.ertekek.find("orders"); it != o.ertekek.end()) {
    int n = 0;
    bool vege = false;
    // Line numbers count every line, blank and comment lines too, so the messages match the file.
    for (const std::string& sor : ParancsFajlSorai(Valodi(it->second))) {
      ++n;
      const nlohmann::json e = nlohmann::json::parse(sor, nullptr, false);
      // A line that is not valid JSON becomes a discarded value instead of throwing, and counts as
      // no turn end; ParancsSor then reports it.
      const bool korVege = e.is_object() && e.contains("Kod") && e["Kod"] == kKorVege;
      // After the turn end, every line with content that is not a # comment is refused and
      // counted, a second turn end included.
      if (vege && !sor.empty() && sor.find_first_not_of(" \t\r") != std::string::npos && sor[sor.find_first_not_of(" \t\r")] != '#') {
        hiba << "line " << n << ": skipped: after the turn end\n";
        ++kihagyott;
        continue;
      }
      if (korVege) {
        vege = true;  // given below, after the state line
        continue;
      }
      // Each remaining line goes through ParancsSor; a refused line is counted and the next one is
      // tried.
      const SorEredmeny s = ParancsSor(j, sor, ki);
      if (s.hiba) {
        hiba << "line " << n << ": skipped: " << *s.hiba << "\n";
        ++kihagyott;
      }
    }
  }
  // The state line comes before the turn end, so it matches the line the receiver prints when its
  // replay reaches this turn end.
  ki << "state " << Hex16(AllapotHash(k, true)) << "\n";
  ki << UtasitasSzoveg({kKorVege, 0, 0, k.SorosOldal, 0, 0}) << "\n";
  // The turn end is always given, whatever the orders file held.
  UtasitasVegrehajt(j, {kKorVege, 0, 0, k.SorosOldal, 0, 0});
  return kihagyott;
}

// Writes the mail file; a failed write is said so and gives status 2.
int LevelKiir(const EmailMenet& m, const fs::path& ut, std::ostream& ki, std::ostream& hiba, int kihagyott) {
  try {
    // A failed write surfaces here as an exception and becomes status 2 with its reason.
    m.LevelIr(ut);
  } catch (const std::exception& e) {
    hiba << "kelmoria-cli: the mail file was not written: " << e.what() << "\n";
    return 2;
  }
  ki << "mail file written to " << ut.string() << "; send it to the other player\n";
  // The mail file is written even when orders were refused; status 1 tells.
  return kihagyott == 0 ? 0 : 1;
}

int Levelezes(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // start takes no other free argument, and turn exactly one, the mail file.
  const bool kezd = !o.szabad.empty() && o.szabad[0] == "start" && o.szabad.size() == 1;
  const bool kor = !o.szabad.empty() && o.szabad[0] == "turn" && o.szabad.size() == 2;
  if (!kezd && !kor) return RosszHasznalat("mail", "mail needs start or turn MAIL", hiba);
  auto jelszoIt = o.ertekek.find("password");
  auto kiIt = o.ertekek.find("out");
  // An empty password is refused, as is a missing one.
  if (jelszoIt == o.ertekek.end() || jelszoIt->second.empty()) return RosszHasznalat("mail", "mail needs --password PW, not empty", hiba);
  if (kiIt == o.ertekek.end()) return RosszHasznalat("mail", "mail needs --out FILE", hiba);
  // Orders come from one source only.
  if (o.gepi && o.ertekek.count("orders")) return RosszHasznalat("mail", "give --orders FILE or --computer, not both", hiba);
  if (o.mentes) return RosszHasznalat("mail", "mail writes --out FILE, not --save", hiba);
  // A received mail file carries the campaign and its options, so turn refuses the start options.
  if (kor) {
    for (const char* csak : {"campaign", "seed", "difficulty", "russian", "polish", "recon", "hungary", "austria"}) {
      if (o.ertekek.count(csak)) return RosszHasznalat("mail", std::string("--") + csak + " belongs to mail start", hiba);
    }
  }
  // A working copy of the password. It is overwritten with zero bytes as soon as the session has
  // taken it, on failure as well, before the exception goes on to CliFuttat.
  std::string jelszo = jelszoIt->second;
  const fs::path kimenet = Valodi(kiIt->second);
  IdeiglenesMappa irasok;
  const fs::path felhasznalo = o.felhasznalo ? Valodi(*o.felhasznalo) : irasok.Ut();
  // The session keeps the start-of-turn save and the order file under save in this folder.
  fs::create_directories(felhasznalo / "save");
  // The session detaches from the game on its end: it goes first.
  KonzolKepernyo konzol(ki);
  std::unique_ptr<Jatek> j;
  std::unique_ptr<EmailMenet> m;
  if (kezd) {
    // mail start makes both sides people itself, so the side options are refused.
    if (o.ertekek.count("hungary") || o.ertekek.count("austria")) {
      return RosszHasznalat("mail", "people play both sides of an e-mail game", hiba);
    }
    // The EmailMenet is made inside UjKampanyEpit and handed back through m.
    j = UjKampanyEpit(o, 1, felhasznalo, hiba, &m);
    if (!j) return Utmutato(o.parancs, hiba);
    try {
      // Sets this side's password on the new session; the campaign was built as side 1's.
      m->KampanyKezdes(jelszo);
    } catch (...) {
      std::fill(jelszo.begin(), jelszo.end(), '\0');
      throw;
    }
    std::fill(jelszo.begin(), jelszo.end(), '\0');
    ki << "e-mail campaign " << j->k.HadjaratTipus << " from " << DatumAngolul(j->k.Most) << " to "
       << DatumAngolul(j->k.VegDatum) << ", random position " << j->k.VeletlenMutato << ":" << j->k.VeletlenLepes
       << "; this computer plays side " << j->k.NezoOldal << "\n";
    j->kepernyo = &konzol;
  } else {
    // turn builds only the base state; the campaign comes out of the mail file.
    j = Jatek::Uj(FajlFeloldo(AdatGyoker(o.adat), felhasznalo));
    NewCampaignBase(*j);
    m = std::make_unique<EmailMenet>(*j);
    const fs::path level = Valodi(o.szabad[1]);
    try {
      // Loading checks the password and the file; an EmailHiba or FajlHiba from here gives status
      // 2.
      m->LevelBetolt(FajlBeolvas(level, level.string()), level.string(), jelszo);
    } catch (...) {
      std::fill(jelszo.begin(), jelszo.end(), '\0');
      throw;
    }
    std::fill(jelszo.begin(), jelszo.end(), '\0');
    KampanyAllapot& k = j->k;
    ki << "mail file of side " << k.SorosOldal << ", " << DatumAngolul(k.Most) << "; this computer plays side "
       << k.NezoOldal << "\n";
    // A mail file without orders has no opponent turn to replay: status 2 before anything is
    // played.
    if (!m->VoltRendeles()) {
      hiba << "kelmoria-cli: the mail file holds no orders: there is no turn to replay\n";
      return 2;
    }
    j->kepernyo = &konzol;
    // Called before each replayed command; at the opponent's turn end it prints the state line
    // that the sender printed before that same turn end.
    m->visszajatszasElott = [&](const Utasitas& u) {
      if (u.Kod == kKorVege) ki << "state " << Hex16(AllapotHash(k, true)) << "\n";
      ki << "replay: " << UtasitasSzoveg(u) << "\n";
    };
    while (m->Folyik()) m->Lepes();
    // If the replay ended the campaign there is no turn to play: the outcome is printed and status
    // 0 returned without a mail file.
    if (k.Kor.Eredmeny != 0) {
      j->kepernyo = &j->csendes;
      ki << "the campaign is over; no mail file is written\n";
      VegeredmenyKiir(*j, ki);
      return 0;
    }
  }
  // This side's turn, played on the same session so that it is recorded into the mail file.
  const int kihagyott = LevelKor(o, *j, ki, hiba);
  j->kepernyo = &j->csendes;
  return LevelKiir(*m, kimenet, ki, hiba, kihagyott);
}

// Waits for `kesz` while the session runs, at most `ms` milliseconds on the clock.
template <class F>
bool Varakozas(HalozatiMenet& m, const Ora& ora, std::int64_t ms, F kesz) {
  // The deadline is on the session's clock; the wait also stops when the session ends, and the
  // result is whether kesz holds at that moment.
  const std::int64_t vege = ora.Most() + ms;
  while (!kesz() && m.Allapot() != MenetAllapot::Vege && ora.Most() < vege) {
    // Each round lets the session read and answer, then waits 5 ms unless the condition has just
    // come true.
    m.Frissit();
    if (!kesz()) m.Var(5);
  }
  return kesz();
}

// Gives this side's orders of a file (the records exec reads) one at a time, as the session
// lets this player act: a record's corps to select goes first as a selection command of its
// own; a turn end in the file ends the turn; once the file has run out the side only ends its
// turns. A record the rules refuse now is reported and skipped.
class HalozatiParancsFajl {
 public:
  HalozatiParancsFajl(Jatek& j, HalozatiMenet& m, std::vector<std::string> sorok, std::ostream& ki, std::ostream& hiba)
      : j_(j), m_(m), sorok_(std::move(sorok)), ki_(ki), hiba_(hiba) {}
  bool Lep() {
    // false while the session does not let this side act or once the campaign has an outcome; the
    // caller then waits and polls again.
    if (!m_.Lephet() || j_.k.Kor.Eredmeny != 0) return false;
    // The record held back while its selection went first is given on the next call, under the
    // same line number.
    if (fuggo_) {
      const Utasitas u = *fuggo_;
      fuggo_.reset();
      return Ad(u, sorszam_);
    }
    while (poz_ < sorok_.size()) {
      // poz_ advances before the line is read, so sorszam_ is the 1-based number of the line in
      // hand.
      sorszam_ = static_cast<int>(++poz_);
      const SorOlvasas s = ParancsSorOlvas(j_.k, sorok_[poz_ - 1]);
      // Blank and comment lines are passed over without a call to the session.
      if (s.ures) continue;
      // A line that cannot be read as a record is reported and counted; the loop goes on to the
      // next line in the same call.
      if (s.hiba) {
        hiba_ << "line " << sorszam_ << ": skipped: " << *s.hiba << "\n";
        ++kihagyott;
        continue;
      }
      // A record without a corps to select goes at once. One with a selection sends the selection
      // now and keeps the record for the next call.
      if (!s.kijeloles) return Ad(s.u, sorszam_);
      fuggo_ = s.u;
      return Ad(*s.kijeloles, sorszam_);
    }
    return Ad({kKorVege, 0, 0, j_.k.SorosOldal, 0, 0}, 0);
  }
  int kihagyott = 0;

 private:
  // Prints the record, then carries it out. A refusal is reported and counted, and a refused
  // selection drops its held record too, so that record never runs after a failed selection.
  bool Ad(const Utasitas& u, int sor) {
    ki_ << UtasitasSzoveg(u) << "\n";
    try {
      UtasitasVegrehajt(j_, u);
    } catch (const UtasitasHiba& h) {
      hiba_ << "line " << sor << ": skipped: " << h.what() << "\n";
      ++kihagyott;
      fuggo_.reset();
    }
    // true even after a refusal: the call still used this side's chance to act.
    return true;
  }
  Jatek& j_;
  HalozatiMenet& m_;
  std::vector<std::string> sorok_;
  std::ostream& ki_;
  std::ostream& hiba_;
  // Lines consumed so far; the next line read is sorok_[poz_].
  std::size_t poz_ = 0;
  // The line number reported for a refusal; 0 for the turn end given after the file has run out.
  int sorszam_ = 0;
  std::optional<Utasitas> fuggo_;  // the record whose selection went first
};

// A network game: host opens it and sets it up, join joins; both play their side.
int Halozat(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // The command name alone separates the two modes.
  const bool gazda = o.parancs == "host";
  if (gazda && !o.szabad.empty()) return RosszHasznalat("host", "host takes only options, not " + o.szabad.front(), hiba);
  if (!gazda && o.szabad.size() != 1) return RosszHasznalat("join", "join needs HOST[:PORT]", hiba);
  // Each program plays one side, so the per-side player options are refused for both commands.
  if (o.ertekek.count("hungary") || o.ertekek.count("austria")) {
    return RosszHasznalat(o.parancs, "the two programs play the two sides: no --hungary or --austria", hiba);
  }
  if (!gazda) {
    // join takes the campaign and its settings from the host, so the host's options are refused
    // here.
    for (const char* csak : {"campaign", "seed", "difficulty", "russian", "polish", "recon", "port", "side", "load", "weeks"}) {
      if (o.ertekek.count(csak)) return RosszHasznalat("join", std::string("--") + csak + " belongs to host", hiba);
    }
    if (o.vegig) return RosszHasznalat("join", "--until-end belongs to host", hiba);
  }
  const auto parancsok = o.ertekek.find("orders");
  if (o.gepi && parancsok != o.ertekek.end()) return RosszHasznalat(o.parancs, "give --orders FILE or --computer, not both", hiba);
  std::vector<std::string> sorok;
  if (parancsok != o.ertekek.end()) {
    const fs::path fajl = Valodi(parancsok->second);
    std::error_code hib;
    // The orders file is checked before any connection; a missing one gives status 2.
    if (!fs::is_regular_file(fajl, hib)) {
      hiba << "kelmoria-cli: no orders file " << fajl.string() << "\n";
      return 2;
    }
    sorok = ParancsFajlSorai(fajl);
  }
  // Port 0 is accepted and lets the system choose.
  auto port = SzamOpcio(o, "port", kHalozatiPort, 0, 65535, hiba);
  auto oldal = SzamOpcio(o, "side", 1, 1, 2, hiba);
  auto hetek = SzamOpcio(o, "weeks", 0, 1, 10000, hiba);
  if (!port || !oldal || !hetek) return Utmutato(o.parancs, hiba);
  const auto fordito = Nyelv(o, hiba);
  if (!fordito) return Utmutato(o.parancs, hiba);
  std::optional<CimPort> cim;
  if (!gazda) {
    cim = CimFelbont(o.szabad[0]);
    if (!cim) return RosszHasznalat("join", "not HOST[:PORT] with a port 1..65535: " + o.szabad[0], hiba);
  }
  const auto betolt = o.ertekek.find("load");
  // A loaded save brings its own campaign, so --load and --campaign cannot both be given.
  if (betolt != o.ertekek.end() && o.ertekek.count("campaign")) {
    return RosszHasznalat("host", "give --campaign T or --load SAVE, not both", hiba);
  }
  if (gazda && betolt == o.ertekek.end() && !o.ertekek.count("campaign")) {
    return RosszHasznalat("host", "host needs --campaign T or --load SAVE", hiba);
  }
  IdeiglenesMappa irasok;
  const fs::path felhasznalo = o.felhasznalo ? Valodi(*o.felhasznalo) : irasok.Ut();
  fs::create_directories(felhasznalo / "save");
  std::unique_ptr<Jatek> j;
  KampanyBeallitas b;
  // For a new campaign on the host, the campaign is built here only to read and check its
  // settings; UjKampany starts the real one through the session.
  if (gazda && betolt == o.ertekek.end()) {
    // The settings as new reads them; the campaign itself starts in the session.
    Opciok csak = o;
    // --seed is dropped because a network campaign starts at 1:1.
    csak.ertekek.erase("seed");
    j = UjKampanyEpit(csak, 1, felhasznalo, hiba);
    if (!j) return Utmutato(o.parancs, hiba);
    const KampanyAllapot& k = j->k;
    b.Tipus = k.HadjaratTipus;
    // Read from the options again; UjKampanyEpit already accepted the same value, so the optional
    // holds one.
    b.Nehezseg = *SzamOpcio(o, "difficulty", 2, 1, 3, hiba);
    b.Orosz = k.OroszBeavatkozas;
    b.Lengyel = k.LengyelBeavatkozas;
    b.Felderites = k.Felderites;
  } else {
    // A loaded game or a joining program starts from the base state; the session fills in the
    // campaign.
    j = Jatek::Uj(FajlFeloldo(AdatGyoker(o.adat), felhasznalo));
    NewCampaignBase(*j);
  }
  if (gazda && betolt != o.ertekek.end()) {
    // The save is named by its plain name in the save folder; LevelNevHiba gives the reason a name
    // is not one.
    if (auto baj = LevelNevHiba(betolt->second)) return RosszHasznalat("host", "--load takes a save's name in the save folder: " + *baj, hiba);
    // "save\\" is the folder as the game's file names spell it, resolved in the user folder.
    if (!j->fajlok.Letezik("save\\" + betolt->second)) {
      hiba << "kelmoria-cli: no saved game " << betolt->second << " in " << (felhasznalo / "save").string() << "\n";
      return 2;
    }
  }

  RendszerOra ora;
  std::unique_ptr<BajtCsatorna> csatorna;
  if (gazda) {
    // Exactly one peer: the listening socket closes once it has come.
    TcpFigyelo figyelo(static_cast<std::uint16_t>(*port));
    // A port that is taken or cannot be opened gives status 2 with the listener's reason.
    if (!figyelo.Figyel()) {
      hiba << "kelmoria-cli: " << figyelo.Hiba() << "\n";
      return 2;
    }
    // std::endl flushes, so a reader of the output sees the port at once, including the one chosen
    // for port 0.
    ki << "listening on " << figyelo.Port() << std::endl;
    // A 120-second wait for the peer, checking every 10 ms with poll used as a sleep.
    const std::int64_t vege = ora.Most() + 120000;
    while (!(csatorna = figyelo.Elfogad()) && ora.Most() < vege) ::poll(nullptr, 0, 10);
    if (!csatorna) {
      hiba << "kelmoria-cli: nobody joined in 120 seconds\n";
      ki << kSessionLost << "\n";
      return 3;
    }
  } else {
    // A failed connection is not checked here; the session then never reaches the lobby and ends
    // as a lost session.
    csatorna = TcpCsatorna::Csatlakozik(cim->host, cim->port);
  }
  HalozatiBeallitas beallitas;
  beallitas.gazda = gazda;
  beallitas.jatekosNev = gazda ? "host" : "join";
  // The session owns the channel from here on.
  HalozatiMenet m(*j, std::move(csatorna), ora, beallitas);
  // Every lost session ends here: the session log goes to the error stream, a note follows when
  // join never reached a peer, then the session-lost line and status 3.
  auto vesztett = [&]() {
    for (const std::string& s : m.naplo) hiba << s << "\n";
    if (!gazda && m.TarsNev().empty()) hiba << "Nem sikerült csatlakozni!\n";
    ki << kSessionLost << "\n";
    return 3;
  };
  // Both programs wait up to 30 s for the version exchange to reach the lobby; a version mismatch
  // is a refusal with status 1, anything else a lost session.
  if (!Varakozas(m, ora, 30000, [&] { return m.Allapot() == MenetAllapot::Lobbi; })) {
    if (m.Vege() == MenetVege::Verzio) {
      hiba << "kelmoria-cli: " << kVerzioHibaSzoveg << "\n";
      return 1;
    }
    return vesztett();
  }
  // Flushed like the port line so that a watching script sees the connection at once.
  ki << "connected to " << m.TarsNev() << std::endl;
  if (gazda) {
    if (betolt != o.ertekek.end()) {
      // A load is asked of both sides. Success shows as the session reaching the game, failure as
      // a new log line.
      m.Betoltes(betolt->second);
      const auto naplo = m.naplo.size();
      if (!Varakozas(m, ora, 30000, [&] { return m.Allapot() == MenetAllapot::Jatek || m.naplo.size() > naplo; }) ||
          m.Allapot() != MenetAllapot::Jatek) {
        for (std::size_t i = naplo; i < m.naplo.size(); ++i) hiba << "kelmoria-cli: " << m.naplo[i] << "\n";
        // A session that ended is lost. A refused load leaves the session, waits to finish and
        // gives status 1.
        if (m.Allapot() == MenetAllapot::Vege) return vesztett();
        m.Kilep();
        m.Befejez(2000);
        return 1;
      }
    } else {
      // UjKampany starts the campaign with the settings gathered above, with this program playing
      // --side.
      m.UjKampany(b, *oldal);
    }
  } else {
    // join waits up to 120 s for the host's setup, then starts the game itself.
    if (!Varakozas(m, ora, 120000, [&] { return m.Indithato(); })) return vesztett();
    m.Inditas();
  }
  KampanyAllapot& k = j->k;
  KonzolKepernyo konzol(ki, *fordito);
  // The network screen works with the session and passes what it shows to the console, or to the
  // silent screen with --quiet.
  HalozatiKepernyo kepernyo(m, o.csendes ? j->csendes : static_cast<Kepernyo&>(konzol));
  j->kepernyo = &kepernyo;
  m.KepernyoNyitva();
  ki << "campaign " << k.HadjaratTipus << " from " << DatumAngolul(k.Most) << " to " << DatumAngolul(k.VegDatum)
     << "; this computer plays side " << k.NezoOldal << std::endl;

  // Without --computer this player only ends its turns.
  HalozatiGepiJatekos jatekos(*j, m, o.gepi);
  // A stream with no buffer: writes to it set its error state and go nowhere.
  std::ostream nyelo(nullptr);  // --quiet: the orders given are not printed
  HalozatiParancsFajl fajlJatekos(*j, m, std::move(sorok), o.csendes ? nyelo : ki, hiba);
  // The orders file wins over the computer player when both could act; the options refuse having
  // both.
  const bool fajlbol = parancsok != o.ertekek.end();
  if (!o.csendes) {
    jatekos.jelent = [&](const Utasitas& u, const std::optional<std::string>& ok) {
      if (ok) ki << "the computer's " << UtasitasSzoveg(u) << ": refused for a person's corps: " << *ok << "\n";
      else ki << UtasitasSzoveg(u) << "\n";
    };
    m.tarsUtasitasElott = [&](const Utasitas& u) { ki << "peer: " << UtasitasSzoveg(u) << "\n"; };
  }
  HirKovetes hirek(k);
  // 100000 weeks stands for no limit.
  const int korlat = o.vegig || *hetek == 0 ? 100000 : *hetek;
  int het = 0;
  // The date and side to move last announced; a change means a turn passed, whichever program
  // played it.
  std::pair<Datum, int> latott{k.Most, k.SorosOldal};
  if (!o.csendes) {
    ki << "== " << Kiirt(Mondat("{datum} {oldal}", {{"datum", DatumMondat(k.Most)}, {"oldal", Mondat(OldalNev(k.SorosOldal))}}), *fordito) << "\n";
  }
  while (m.Allapot() == MenetAllapot::Jatek) {
    m.Frissit();
    if (std::pair<Datum, int>{k.Most, k.SorosOldal} != latott) {
      // A week counts when side 1 comes to move on a new date; a return to side 1 on the same date
      // is not counted.
      if (k.SorosOldal == 1 && k.Most != latott.first) ++het;
      latott = {k.Most, k.SorosOldal};
      if (!o.csendes) {
        hirek.Kiir(k, ki, *fordito);
        ki << "== " << Kiirt(Mondat("{datum} {oldal}", {{"datum", DatumMondat(k.Most)}, {"oldal", Mondat(OldalNev(k.SorosOldal))}}), *fordito) << "\n";
      }
    }
    // Frissit may have ended the session; the loop leaves before anyone acts on a closed session.
    if (m.Allapot() != MenetAllapot::Jatek) break;
    // The campaign's end is acted on only when the session is not busy and no command is running.
    const bool csendben = !m.Elfoglalt() && j->utasitasMelyseg == 0;
    if (k.Kor.Eredmeny != 0 && csendben) break;
    // The week limit applies to the host only, and the host stops only at a moment when it may
    // act.
    if (gazda && het >= korlat && m.Lephet()) break;
    // Each pass lets one player act; when it cannot, the loop waits 5 ms for the session.
    if (!(fajlbol ? fajlJatekos.Lep() : jatekos.Lep())) m.Var(5);
  }
  // A lost connection, a rule-breaking peer and a differing state all end as a lost session,
  // status 3.
  const bool elveszett =
      m.Vege() == MenetVege::Elveszett || m.Vege() == MenetVege::Szabalyszeges || m.Vege() == MenetVege::Kulonbozo;
  // Leaving is announced only while the game is still on; an ended session is just finished.
  if (m.Allapot() == MenetAllapot::Jatek) m.Kilep();
  m.Befejez(2000);
  if (!o.csendes) hirek.Kiir(k, ki, *fordito);
  j->kepernyo = &j->csendes;
  // Only log lines about desync or checksums are repeated on the error stream.
  for (const std::string& s : m.naplo) {
    if (s.find("desync") != std::string::npos || s.find("checksum") != std::string::npos) hiba << s << "\n";
  }
  if (elveszett) return vesztett();
  VegeredmenyKiir(*j, ki, *fordito);
  ki << "commands " << m.Sorszam() << "\n";
  ki << "state " << Hex16(AllapotHash(k, true)) << "\n";
  // A state that parted from the peer's, or a refused order line, gives status 1.
  return m.Elteres() || fajlJatekos.kihagyott > 0 ? 1 : 0;
}

int Kodok(const Opciok& o, std::ostream& ki, std::ostream& hiba) {
  // codes takes no free argument.
  if (!o.szabad.empty()) return RosszHasznalat("codes", "codes takes no argument", hiba);
  ki << "The command codes of the records exec reads (kelmoria-cli exec --help): one JSON object\n"
        "a line with Kod and the fields the code reads; a field it does not read may be left out.\n";
  for (const UtasitasLeiras& l : UtasitasLeirasok()) {
    // One-digit codes get a leading space so that the codes line up: " 5" and "30".
    ki << "\n" << (l.Kod < 10 ? " " : "") << l.Kod << "  " << l.Nev << "\n";
    const std::array<std::pair<const char*, const char*>, 4> mezok = {
        {{"X, Y", l.XY}, {"Oldal", l.Oldal}, {"Hadtest", l.Hadtest}, {"Ertek", l.Ertek}}};
    bool olvas = false;
    for (const auto& [mezo, jelentes] : mezok) {
      // A null meaning marks a field the code does not read.
      if (!jelentes) continue;
      const std::string nev = mezo;
      // Field names are padded to 9 columns: "X, Y" gets 5 spaces, "Hadtest" 2.
      ki << "      " << nev << std::string(9 - nev.size(), ' ') << jelentes << "\n";
      olvas = true;
    }
    if (!olvas) ki << "      reads no field\n";
  }
  return 0;
}

}  // namespace

std::vector<std::string> CliParancsNevek() {
  std::vector<std::string> nevek;
  // The names come in table order.
  for (const CliParancs& p : kParancsok) nevek.emplace_back(p.nev);
  return nevek;
}

int CliFuttat(const std::vector<std::string>& a, std::ostream& ki, std::ostream& hiba) {
  // With no command the main help goes to the error stream with status 1, as a usage error.
  if (a.empty()) {
    FoSugo(hiba);
    return 1;
  }
  // --version is recognised only as the first argument.
  if (a[0] == "--version") {
    ki << "kelmoria-cli " KEL_VERZIO "\n";
    return 0;
  }
  if (a[0] == "--help" || a[0] == "-h" || a[0] == "help") {
    // "help COMMAND" is the command's own help.
    if (a.size() == 2 && ParancsKeres(a[1])) {
      ParancsSugo(*ParancsKeres(a[1]), ki);
      return 0;
    }
    if (a.size() > 1) return RosszHasznalat("", "no command " + a[1], hiba);
    FoSugo(ki);
    return 0;
  }
  const CliParancs* parancs = ParancsKeres(a[0]);
  // An unknown command gets the general hint, since the empty name matches no entry.
  if (!parancs) return RosszHasznalat("", "unknown command " + a[0], hiba);
  // Option errors are reported inside Feldolgoz, so only the status is left here; a bad option
  // wins over --help.
  auto o = Feldolgoz(a, hiba);
  if (!o) return 1;
  if (o->sugo) {
    ParancsSugo(*parancs, ki);
    return 0;
  }
  // Failures that are not usage errors surface as exceptions. File, mail and data root problems
  // give status 2; a broken invariant, a refused command or any other exception gives status 1.
  // The network commands return 3 themselves.
  try {
    return parancs->futtat(*o, ki, hiba);
  } catch (const FajlHiba& h) {
    hiba << h.what() << "\n";
    return 2;
  } catch (const EmailHiba& h) {
    hiba << "kelmoria-cli: " << h.what() << "\n";
    return 2;
  } catch (const AdatGyokerHiany& h) {
    hiba << "kelmoria-cli: " << h.uzenet << "\n";
    return 2;
  } catch (const InvariansHiba& h) {
    hiba << "inconsistent state " << h.uzenet << "\n";
    return 1;
  } catch (const UtasitasHiba& h) {
    hiba << "kelmoria-cli: command refused: " << h.what() << "\n";
    return 1;
  } catch (const std::exception& h) {
    hiba << "kelmoria-cli: " << h.what() << "\n";
    return 1;
  }
}

}  // namespace kel
