/*
 * Lets an outside program play one side of the campaign through its standard input and output, one
 * JSON object per line. KulsoProgram runs a shell command in its own process group over
 * nonblocking pipes and writes and reads whole lines against a deadline. KulsoOldalak::Lep sends
 * the side on turn its state, then passes each line the program writes to BotSor: queries ("path",
 * "odds") are answered without touching the campaign, and any other line runs through ParancsSor
 * as a command. The turn goes on until the program ends it, the deadline passes, the pipes fail,
 * or too many lines in a row are refused; a released program's side only has its turns ended from
 * then on. BotAllapot hides from each side what it has not scouted, and Vege sends both programs
 * the final result before stopping them.
 */
#include "game/app/bot.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "game/app/dump.h"
#include "game/app/exec.h"
#include "game/army/corps.h"
#include "game/army/movement.h"
#include "game/battle/setup.h"
#include "game/map/move_cost.h"
#include "game/map/path_search.h"
#include "game/turn/commands.h"
#include "game/turn/victory.h"

namespace kel {

namespace {

using Json = nlohmann::ordered_json;
using std::chrono::milliseconds;
using Ora = std::chrono::steady_clock;

// A program may write a long line, not an endless one.
constexpr std::size_t kLegHosszabbSor = 1 << 20;
// Refused lines in a row before the program is released; any accepted line sets the count back to
// zero.
constexpr int kElutasitasHatar = 100;
// Time each program gets at the end to read the result and exit before its group is killed.
constexpr milliseconds kLeallitasTurelem{1000};

// Compact dump with no indentation and invalid UTF-8 replaced instead of thrown, so each answer is
// exactly one protocol line.
std::string Sor(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

// Side 1 is Hungary; any other value is named Austria.
const char* OrszagNev(int s) { return s == 1 ? "Hungary" : "Austria"; }

// The command bytes the side menu reads, by the names of the records.
constexpr std::array<std::pair<int, const char*>, 10> kParancsBajtok = {{{kPTamadas, "Tamadas"},
                                                                        {kPAgyuzas, "Agyuzas"},
                                                                        {kPRoham, "Roham"},
                                                                        {kPUjHadtest, "UjHadtest"},
                                                                        {kPAtadas, "Atadas"},
                                                                        {kPAlakzat, "Alakzat"},
                                                                        {kPTaktika, "Taktika"},
                                                                        {kPTabornok, "Tabornok"},
                                                                        {kPSancolas, "Sancolas"},
                                                                        {kPJavitas, "Javitas"}}};

// How far side `oldal` knows the enemy corps h: 0 not at all, 1-2 its place and estimates, 3 fully.
int Ismeret(const KampanyAllapot& k, const Hadtest& h) { return k.Felderites == 0 ? 3 : h.Felderitettseg; }

// The record fields a query reads, each a checked integer.
struct Kerdes {
  // Oldal, Hadtest, X and Y must be present; Ertek is read as optional and defaults to 0.
  std::int32_t Oldal = 0, Hadtest = 0, X = 0, Y = 0, Ertek = 0;
};

// Reads the fields in the listed order and returns the first error text, then checks side, corps
// number and map, in that order; nullopt means the query can run.
std::optional<std::string> KerdesBeolvas(const KampanyAllapot& k, int oldal, const nlohmann::json& o, Kerdes& q) {
  for (auto [nev, hova, kell] : {std::tuple{"Oldal", &q.Oldal, true}, std::tuple{"Hadtest", &q.Hadtest, true},
                                 std::tuple{"X", &q.X, true}, std::tuple{"Y", &q.Y, true},
                                 std::tuple{"Ertek", &q.Ertek, false}}) {
    if (auto h = EgeszMezo(o, nev, *hova, kell)) return h;
  }
  // Queries about the other side's corps are refused, whatever their scouting level.
  if (q.Oldal != oldal) return "a program asks about its own side " + std::to_string(oldal) + " only";
  if (q.Hadtest < 1 || q.Hadtest > k.Oldal[oldal].HadtestSzam) {
    return "corps " + std::to_string(q.Hadtest) + " of side " + std::to_string(oldal) + " does not exist";
  }
  if (!k.InsideMap({q.X, q.Y})) return "hex " + std::to_string(q.X) + "," + std::to_string(q.Y) + " is off the map";
  return std::nullopt;
}

// The cheapest path of the corps to the hex, searched as the move command searches it (only
// the target may hold an enemy field corps), over the whole map rather than its movement
// points, each hex with the cost from the start.
Json Ut(const KampanyAllapot& k, const Kerdes& q) {
  // The corps number was range-checked by KerdesBeolvas, so this lookup is in bounds.
  const Hadtest& h = k.HT(q.Oldal, q.Hadtest);
  const Hex cel{q.X, q.Y};
  const LepesKornyezet menet{.Oldal = q.Oldal, .Ellenseg = k.MasikOldal, .Hadtest = q.Hadtest,
                             .EllensegbeLephet = TaboriHadtestAll(k, MasOldal(q.Oldal), cel)};
  KeresesiTerulet terulet(nullptr);
  Hex hely{h.X, h.Y};
  // The limit kNincsUt - 1 admits any real path; a cost of kNincsUt or more means none was found
  // and is answered as an empty path with cost -1.
  const Utvonal ut = FindPath(k, menet, hely, cel, kNincsUt - 1, terulet);
  Json lista = Json::array();
  if (ut.Koltseg() >= kNincsUt) return Json{{"path", lista}, {"cost", -1}};
  int koltseg = 0;
  // The start hex comes first at cost 0; each step adds MoveCost from the previous hex, so the
  // last entry holds the running sum.
  lista.push_back(Json::array({hely.x, hely.y, 0}));
  // At most 100 steps are listed, directions being read from 1; a direction above 8 marks the end
  // of the path.
  for (int i = 1; i <= 100; ++i) {
    const int d = ut.Irany(i);
    if (d > 8) break;
    const Hex hova = Neighbour(hely, d);
    koltseg += MoveCost(k, menet, hely, hova);
    lista.push_back(Json::array({hova.x, hova.y, koltseg}));
    hely = hova;
  }
  return Json{{"path", lista}, {"cost", ut.Koltseg()}};
}

// The chance test of command 29's form, run on a copy: the campaign keeps its random position.
Json Esely(const Jatek& j, const Kerdes& q) {
  // Ertek equal to kRohamCsata asks for the assault form, any other value for the plain one.
  return Json{{"odds", CsataEselyMasolaton(j, q.Oldal, q.Hadtest, {q.X, q.Y}, q.Ertek == kRohamCsata)}};
}

Json Elutasit(const std::string& ok) { return Json{{"ok", false}, {"message", ok}}; }

}  // namespace

// Builds the state a program receives: the full dump without the two random-position fields, with
// the result, a Sorszam on each general, and on each own corps a Parancsok record giving 1 or 0
// for each of the ten command bytes.
Json BotAllapot(const KampanyAllapot& k, int oldal) {
  Json a = AllapotJson(k);
  a.erase("VeletlenMutato");
  a.erase("VeletlenLepes");
  a["Eredmeny"] = k.Kor.Eredmeny;
  // Generals carry no number of their own in the dump; their place in the list is it.
  for (Json& o : a["Oldal"]) {
    int t = 0;
    for (Json& tb : o["Tabornokok"]) tb["Sorszam"] = ++t;
  }
  // The dump lists corps 1.. in order: the place in the list is the corps' number.
  Json& sajat = a["Oldal"][static_cast<std::size_t>(oldal - 1)];
  int hi = 0;
  for (Json& h : sajat["Hadtestek"]) {
    const Hadtest& ht = k.HT(oldal, ++hi);
    Json p;
    for (const auto& [bajt, nev] : kParancsBajtok) p[nev] = ParancsElerheto(k, oldal, ht, bajt) ? 1 : 0;
    h["Parancsok"] = p;
  }
  const int e = MasOldal(oldal);
  Json& ellen = a["Oldal"][static_cast<std::size_t>(e - 1)];
  Json hadtestek = Json::array();
  hi = 0;
  for (Json& h : ellen["Hadtestek"]) {
    const Hadtest& ht = k.HT(e, ++hi);
    // With Felderites 0 every enemy corps counts as fully known.
    const int ismeret = Ismeret(k, ht);
    // Level 3 keeps the whole record, levels 1 and 2 only place and estimates under their corps
    // number, and level 0 drops the corps; a dropped corps shifts the later places, so Sorszam
    // carries the number.
    if (ismeret >= 3) {
      hadtestek.push_back(std::move(h));
    } else if (ismeret >= 1) {
      hadtestek.push_back(Json{{"Sorszam", hi},               {"X", ht.X},
                               {"Y", ht.Y},                   {"Felderitettseg", ht.Felderitettseg},
                               {"BecsultLovas", ht.BecsultLovas}, {"BecsultGyalogos", ht.BecsultGyalogos},
                               {"BecsultAgyu", ht.BecsultAgyu}});
    }
  }
  ellen["Hadtestek"] = hadtestek;
  // Regiments and generals only of the corps known in full.
  auto ismert = [&](int hadtest) {
    // A regiment or general whose Hadtest is out of range, 0 for example, or names a corps not
    // fully known, is left out.
    return hadtest >= 1 && hadtest <= k.Oldal[e].HadtestSzam && Ismeret(k, k.HT(e, hadtest)) >= 3;
  };
  for (const char* lista : {"Ezredek", "Tabornokok"}) {
    Json maradt = Json::array();
    for (Json& x : ellen[lista]) {
      if (ismert(x["Hadtest"].get<int>())) maradt.push_back(std::move(x));
    }
    ellen[lista] = maradt;
  }
  return a;
}

// Points are counted on a copy, so the campaign's own totals stay as they were; the result has the
// form {"end": {...}}.
Json BotVege(const KampanyAllapot& k) {
  auto pontok = std::make_unique<KampanyAllapot>(k);
  OsszPontSzamol(*pontok);
  const int p1 = pontok->Oldal[1].OsszPont, p2 = pontok->Oldal[2].OsszPont;
  Json v{{"Eredmeny", k.Kor.Eredmeny},
         {"Felirat", k.Kor.Eredmeny != 0 ? EredmenyLeiras(k, k.Kor.Eredmeny).Felirat : "the campaign goes on"},
         {"Pont", Json::array({p1, p2})},
         {"Datum", Json{{"Ev", k.Most.Ev}, {"Honap", k.Most.Honap}, {"Het", k.Most.Het}}}};
  return Json{{"end", v}};
}

BotValasz BotSor(Jatek& j, int oldal, const std::string& sor) {
  BotValasz v;
  // Parsing without exceptions: a line that is not JSON, or JSON without "query", is treated as a
  // command line.
  const nlohmann::json o = nlohmann::json::parse(sor, nullptr, false);
  if (!o.is_discarded() && o.is_object() && o.contains("query")) {
    Kerdes q;
    const auto& fajta = o["query"];
    auto hiba = KerdesBeolvas(j.k, oldal, o, q);
    if (!hiba && fajta == "path") {
      v.valasz = Ut(j.k, q);
    } else if (!hiba && fajta == "odds") {
      v.valasz = Esely(j, q);
    } else {
      // An error from KerdesBeolvas is reported before an unknown query kind.
      v.valasz = Elutasit(hiba ? *hiba : "unknown query: path or odds");
      v.elutasitva = true;
    }
    return v;
  }
  std::ostringstream leiras;
  const SorEredmeny e = ParancsSor(j, sor, leiras);
  // An empty line gets no answer and leaves the refusal count as it was.
  if (e.ures) return v;
  if (e.hiba) {
    v.valasz = Elutasit(*e.hiba);
    v.elutasitva = true;
    return v;
  }
  const KampanyAllapot& k = j.k;
  std::string uzenet = leiras.str();
  if (!uzenet.empty() && uzenet.back() == '\n') uzenet.pop_back();
  // The turn counts as over after the end-turn command, a change of the side on turn, a result, or
  // a closed main screen; no state is sent then.
  v.korVege = e.u.Kod == kKorVege || k.SorosOldal != oldal || k.Kor.Eredmeny != 0 || k.Kor.FoKepernyoZarva;
  v.valasz = Json{{"ok", true}, {"message", uzenet}};
  if (!v.korVege) (*v.valasz)["state"] = BotAllapot(k, oldal);
  return v;
}

// ---- the program

KulsoProgram::KulsoProgram(const std::string& parancs) {
  // be feeds the program's standard input, ki carries its standard output; close-on-exec keeps
  // these ends out of other children the process starts.
  int be[2], ki[2];
  if (::pipe2(be, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  if (::pipe2(ki, O_CLOEXEC) != 0) {
    ::close(be[0]);
    ::close(be[1]);
    throw std::runtime_error("cannot make a pipe");
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    // Only calls safe after a fork until the exec.
    ::setpgid(0, 0);
    ::signal(SIGPIPE, SIG_DFL);
    if (::dup2(be[0], 0) < 0 || ::dup2(ki[1], 1) < 0) ::_exit(127);
    // A pipe end that already was 0 or 1 keeps its close-on-exec mark through dup2.
    ::fcntl(0, F_SETFD, 0);
    ::fcntl(1, F_SETFD, 0);
    ::execl("/bin/sh", "sh", "-c", parancs.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(be[0]);
  ::close(ki[1]);
  // Fork failed: the child ends were closed above, so only the parent ends remain to close.
  if (pid_ < 0) {
    ::close(be[1]);
    ::close(ki[0]);
    throw std::runtime_error("cannot start a process");
  }
  // Also from here: the group exists before anyone signals it.
  ::setpgid(pid_, pid_);
  be_ = be[1];
  ki_ = ki[0];
  ::fcntl(be_, F_SETFL, ::fcntl(be_, F_GETFL) | O_NONBLOCK);
  ::fcntl(ki_, F_SETFL, ::fcntl(ki_, F_GETFL) | O_NONBLOCK);
}

// Zero patience: the group is killed at once unless the program has already exited.
KulsoProgram::~KulsoProgram() { Leallit(milliseconds(0)); }

namespace {

// Milliseconds left until the deadline, at least 0, rounded up.
int Hatra(KulsoProgram::Ido hatarido) {
  // Rounded up so 0.2 ms left gives a 1 ms poll instead of 0; capped at 2^30 so it fits the int
  // poll takes.
  const auto ms = std::chrono::ceil<milliseconds>(hatarido - Ora::now()).count();
  return ms <= 0 ? 0 : static_cast<int>(std::min<long long>(ms, 1 << 30));
}

}  // namespace

// Appends a newline and writes until the whole line is out, resuming after partial writes; false
// when the pipe is closed, on another write error, or at the deadline.
bool KulsoProgram::Ir(const std::string& sor, Ido hatarido) {
  if (be_ < 0) return false;
  const std::string adat = sor + "\n";
  std::size_t kesz = 0;
  while (kesz < adat.size()) {
    const ssize_t n = ::write(be_, adat.data() + kesz, adat.size() - kesz);
    if (n > 0) {
      kesz += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;  // EPIPE: it stopped reading
    pollfd p{be_, POLLOUT, 0};
    const int ido = Hatra(hatarido);
    // Deadline reached with part of the line possibly already written: the caller releases the
    // program.
    if (ido == 0) return false;
    if (::poll(&p, 1, ido) < 0 && errno != EINTR) return false;
  }
  return true;
}

// Returns the next line without its newline and keeps the rest buffered for the next call, so one
// read may serve several lines.
KulsoProgram::Olvasas KulsoProgram::Olvas(std::string& sor, Ido hatarido) {
  for (;;) {
    if (auto vege = puffer_.find('\n'); vege != std::string::npos) {
      sor = puffer_.substr(0, vege);
      puffer_.erase(0, vege + 1);
      return Olvasas::Sor;
    }
    // Checked only between reads, so the buffer may reach 1 MiB plus one 64 KiB read before this
    // fires.
    if (puffer_.size() > kLegHosszabbSor) return Olvasas::TulHosszu;
    if (ki_ < 0) return Olvasas::Vege;
    char adat[65536];
    const ssize_t n = ::read(ki_, adat, sizeof adat);
    if (n > 0) {
      puffer_.append(adat, static_cast<std::size_t>(n));
      continue;
    }
    // End of file: a last line without a newline is never returned.
    if (n == 0) return Olvasas::Vege;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return Olvasas::Vege;
    pollfd p{ki_, POLLIN, 0};
    const int ido = Hatra(hatarido);
    if (ido == 0) return Olvasas::Lejart;
    if (::poll(&p, 1, ido) < 0 && errno != EINTR) return Olvasas::Vege;
  }
}

// Closes the program's input first so it sees end of file, waits up to the patience for it to
// exit, then kills the group and reaps it.
void KulsoProgram::Leallit(milliseconds turelem) {
  if (be_ >= 0) ::close(be_);
  be_ = -1;
  if (pid_ > 0) {
    // Exited of its own accord within the patience? It stays a zombie until reaped, so its
    // number still names the group when the rest of it is killed.
    const auto hatarido = Ora::now() + turelem;
    siginfo_t info{};
    for (;;) {
      info.si_pid = 0;
      // WNOWAIT leaves the exited child unreaped; an error from waitid also ends the wait.
      if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0) break;
      if (Ora::now() >= hatarido) break;
      std::this_thread::sleep_for(milliseconds(5));
    }
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    // Reaping, retried on EINTR, clears the zombie so the process number can be reused.
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }
  if (ki_ >= 0) ::close(ki_);
  ki_ = -1;
}

// ---- the sides

KulsoOldalak::KulsoOldalak(milliseconds idokorlat, std::ostream& hiba) : idokorlat_(idokorlat), hiba_(hiba) {
  // SIGPIPE is ignored for as long as the sides exist, so writing to a program that quit gives
  // EPIPE instead of ending the game.
  struct sigaction figyelmen{};
  figyelmen.sa_handler = SIG_IGN;
  sigemptyset(&figyelmen.sa_mask);
  ::sigaction(SIGPIPE, &figyelmen, &elozoSigpipe_);
}

KulsoOldalak::~KulsoOldalak() {
  // Programs are stopped before the earlier SIGPIPE handling comes back.
  for (auto& p : programok_) p.reset();
  ::sigaction(SIGPIPE, &elozoSigpipe_, nullptr);
}

// The side must be 1 or 2; van_ stays true after a release, so Lep keeps ending that side's turns.
void KulsoOldalak::Indit(int oldal, const std::string& parancs) {
  parancsok_[static_cast<std::size_t>(oldal)] = parancs;
  programok_[static_cast<std::size_t>(oldal)] = std::make_unique<KulsoProgram>(parancs);
  van_[static_cast<std::size_t>(oldal)] = true;
}

// Destroying the program kills its group at once.
void KulsoOldalak::Elenged(int oldal, const std::string& ok) {
  hiba_ << "kelmoria-cli: the program playing " << OrszagNev(oldal) << " (" << parancsok_[static_cast<std::size_t>(oldal)]
        << ") " << ok << ": it loses the turn and is stopped; " << OrszagNev(oldal) << " only ends its turns from now on\n";
  programok_[static_cast<std::size_t>(oldal)].reset();
}

// Returns false when the side on turn has no outside program or the campaign is over; otherwise
// plays that turn and returns true.
bool KulsoOldalak::Lep(Jatek& j) {
  KampanyAllapot& k = j.k;
  const int s = k.SorosOldal;
  if ((s != 1 && s != 2) || !van_[static_cast<std::size_t>(s)] || k.Kor.Eredmeny != 0 || k.Kor.FoKepernyoZarva) return false;
  auto& program = programok_[static_cast<std::size_t>(s)];
  if (program) {
    // One deadline covers the whole turn, every write and read included.
    const auto hatarido = Ora::now() + idokorlat_;
    // Whole seconds, rounded down: a 1500 ms limit prints "1 s".
    const std::string lejart = "did not end its turn within " + std::to_string(idokorlat_.count() / 1000) + " s";
    bool vege = false;
    if (!program->Ir(Sor(Json{{"state", BotAllapot(k, s)}}), hatarido)) {
      Elenged(s, Ora::now() >= hatarido ? lejart : "exited or closed its pipes");
      vege = true;
    }
    int elutasitva = 0;
    while (!vege) {
      std::string sor;
      const auto olvasas = program->Olvas(sor, hatarido);
      if (olvasas != KulsoProgram::Olvasas::Sor) {
        Elenged(s, olvasas == KulsoProgram::Olvasas::Lejart    ? lejart
                   : olvasas == KulsoProgram::Olvasas::TulHosszu ? "wrote a line longer than 1 MB"
                                                                  : "exited or closed its pipes");
        break;
      }
      const BotValasz v = BotSor(j, s, sor);
      // No answer to write: the next line is read at once.
      if (!v.valasz) continue;
      if (!program->Ir(Sor(*v.valasz), hatarido)) {
        Elenged(s, Ora::now() >= hatarido ? lejart : "exited or closed its pipes");
        break;
      }
      vege = v.korVege;
      elutasitva = v.elutasitva ? elutasitva + 1 : 0;
      if (elutasitva >= kElutasitasHatar) {
        Elenged(s, "had " + std::to_string(kElutasitasHatar) + " lines in a row refused");
        break;
      }
    }
  }
  // A turn the program did not end ends here.
  if (k.SorosOldal == s && k.Kor.Eredmeny == 0 && !k.Kor.FoKepernyoZarva) UtasitasVegrehajt(j, {kKorVege, 0, 0, s, 0, 0});
  return true;
}

// Sends the final result to each running program and gives each up to kLeallitasTurelem to exit; a
// failed write does not stop the shutdown.
void KulsoOldalak::Vege(Jatek& j) {
  const std::string sor = Sor(BotVege(j.k));
  for (int s = 1; s <= 2; ++s) {
    auto& program = programok_[static_cast<std::size_t>(s)];
    if (!program) continue;
    program->Ir(sor, Ora::now() + kLeallitasTurelem);
    program->Leallit(kLeallitasTurelem);
    program.reset();
  }
}

}  // namespace kel
