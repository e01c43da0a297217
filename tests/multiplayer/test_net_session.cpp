// Two computers of a network game in one process: each a game context with its own user folder
// and session, joined by an in-memory connection that a test pumps, under a clock it moves.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "game/campaign/campaign_base.h"
#include "game/multiplayer/net_play.h"
#include "game/multiplayer/net_session.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

// One computer of the pair. Members are destroyed in reverse order of declaration, so the player,
// screen and session, which are all built from `*j`, go before the game itself.
struct Gep {
  std::filesystem::path felhasznalo;
  std::unique_ptr<Jatek> j;
  RogzitoKepernyo rogzito;
  std::unique_ptr<HalozatiMenet> m;
  std::unique_ptr<HalozatiKepernyo> kepernyo;
  std::unique_ptr<HalozatiGepiJatekos> jatekos;
};

// Rebuilds one computer from scratch. With `tiszta` false the user folder keeps its files, so a
// second session can load saves that the first one wrote.
void UjGep(Gep& g, const std::string& nev, bool tiszta = true) {
  // The session and the player hold the old game: they go first.
  g.jatekos.reset();
  g.kepernyo.reset();
  g.m.reset();
  // ctest runs the cases side by side: each process has folders of its own.
  g.felhasznalo = std::filesystem::path(::testing::TempDir()) / ("kel_net_" + nev + "_" + std::to_string(::getpid()));
  // Without this, a save left by an earlier session would survive. The load tests rely on exactly
  // that by passing false.
  if (tiszta) std::filesystem::remove_all(g.felhasznalo);
  // Also creates `felhasznalo` itself. `save` is where session saves land, as the later existence
  // checks on `save/...` show.
  std::filesystem::create_directories(g.felhasznalo / "save");
  // Assigning `j` destroys the previous game, which is only sound because its dependents were
  // reset above.
  g.j = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, g.felhasznalo));
  NewCampaignBase(*g.j);
}

// True if any log line contains `resz` as a substring.
bool Tartalmaz(const std::vector<std::string>& sorok, const std::string& resz) {
  for (const std::string& s : sorok) {
    if (s.find(resz) != std::string::npos) return true;
  }
  return false;
}
// Counts matching lines, not occurrences: a line holding `resz` twice still adds 1. This lets the
// tests check that a report was written exactly once.
int Hanyszor(const std::vector<std::string>& sorok, const std::string& resz) {
  int n = 0;
  for (const std::string& s : sorok) n += s.find(resz) != std::string::npos;
  return n;
}

// Both sessions share the one `KeziOra`. Tests move time only by adding to `ora.most`, so nothing
// times out unless a test does that.
class Halozat : public ::testing::Test {
 protected:
  // Both computers with a session each; `darab` bytes delivered per pump (0: all).
  void Nyit(std::size_t darab = 0, const std::string& joinerProgram = kProgramVerzio, bool tiszta = true) {
    UjGep(gazda, "gazda", tiszta);
    UjGep(vendeg, "vendeg", tiszta);
    // `par.a` becomes the host's end and `par.b` the joiner's. With `darab` 1, each pump moves one
    // byte, which exercises reassembly of partial frames.
    auto par = MemoriaParNyit(darab);
    HalozatiBeallitas bg;
    bg.gazda = true;
    bg.jatekosNev = "Gazda";
    // Set from the fixture field, so a test that changes `csendMs` must do so before calling
    // `Nyit`.
    bg.csendMs = csendMs;
    HalozatiBeallitas bv;
    bv.jatekosNev = "Vendeg";
    bv.csendMs = csendMs;
    bv.program = joinerProgram;
    // Both sessions get the same clock, so one step of `ora.most` ages both peers equally.
    gazda.m = std::make_unique<HalozatiMenet>(*gazda.j, std::move(par.a), ora, bg);
    vendeg.m = std::make_unique<HalozatiMenet>(*vendeg.j, std::move(par.b), ora, bv);
    for (Gep* g : {&gazda, &vendeg}) {
      g->kepernyo = std::make_unique<HalozatiKepernyo>(*g->m, g->rogzito);
      // The game draws through the session's screen, which writes into `rogzito`. Tests search
      // `rogzito.sorok` for what the user would have seen.
      g->j->kepernyo = g->kepernyo.get();
      g->jatekos = std::make_unique<HalozatiGepiJatekos>(*g->j, *g->m, true);
    }
  }
  // Alternates one update per computer per round without moving the clock, so silence timeouts
  // cannot fire during a pump.
  void Pumpa(int korok = 3000) {
    for (int i = 0; i < korok; ++i) {
      gazda.m->Frissit();
      vendeg.m->Frissit();
    }
  }
  // A new campaign from the host, started on both, both map screens open.
  void Kezd(int tipus = kOsziHadjarat, int gazdaOldal = 1) {
    // The hello exchange must finish first; both sides have to be in the lobby before a campaign
    // can be proposed.
    Pumpa();
    ASSERT_EQ(gazda.m->Allapot(), MenetAllapot::Lobbi);
    ASSERT_EQ(vendeg.m->Allapot(), MenetAllapot::Lobbi);
    KampanyBeallitas b;
    b.Tipus = tipus;
    b.Nehezseg = 3;
    // `gazdaOldal` picks the host's side. With 2, the host views side 2 and the joiner side 1.
    gazda.m->UjKampany(b, gazdaOldal);
    Pumpa();
    // The joiner only becomes able to start after the proposal has reached it. Its `Inditas` is
    // the acceptance.
    ASSERT_TRUE(vendeg.m->Indithato());
    vendeg.m->Inditas();
    Megnyit();
  }
  // Play begins only after both computers report their map screen open. This is used both after a
  // new campaign and after a load.
  void Megnyit() {
    gazda.m->KepernyoNyitva();
    vendeg.m->KepernyoNyitva();
    Pumpa();
    // On failure, prints both ends' closing texts, because the peer's text usually names the
    // cause.
    ASSERT_EQ(gazda.m->Allapot(), MenetAllapot::Jatek) << gazda.m->VegeSzoveg() << " | " << vendeg.m->VegeSzoveg();
    ASSERT_EQ(vendeg.m->Allapot(), MenetAllapot::Jatek) << vendeg.m->VegeSzoveg();
  }
  // Both computers' players act as the session lets them until `het` weeks have passed.
  void Jatszik(int het, int korok = 200000) {
    // The target is the current date stepped forward `het` times by `HetElore`.
    const Datum cel = [&] {
      Datum d = gazda.j->k.Most;
      for (int i = 0; i < het; ++i) d = HetElore(d);
      return d;
    }();
    // Stops at the round limit, at the target date, or once the campaign has a nonzero result.
    // Each round asserts that neither session has left the game state.
    for (int i = 0; i < korok && gazda.j->k.Most < cel && gazda.j->k.Kor.Eredmeny == 0; ++i) {
      gazda.m->Frissit();
      vendeg.m->Frissit();
      // Both players are asked every round; which one actually moves is left to the session.
      gazda.jatekos->Lep();
      vendeg.jatekos->Lep();
      ASSERT_EQ(gazda.m->Allapot(), MenetAllapot::Jatek) << gazda.m->VegeSzoveg() << " | " << vendeg.m->VegeSzoveg();
      ASSERT_EQ(vendeg.m->Allapot(), MenetAllapot::Jatek) << vendeg.m->VegeSzoveg();
    }
    // Drains acknowledgements and hashes still in flight, so that `Egyezik` compares settled
    // states.
    Pumpa();
  }
  // Checks agreement: no `desync` line in either log, equal state hashes, no mismatch flag on
  // either session, and the same command count on both.
  void Egyezik() {
    for (Gep* g : {&gazda, &vendeg}) {
      for (const std::string& s : g->m->naplo) {
        if (s.find("desync") != std::string::npos) ADD_FAILURE() << s;
      }
    }
    EXPECT_EQ(AllapotHash(gazda.j->k, true), AllapotHash(vendeg.j->k, true));
    EXPECT_FALSE(gazda.m->Elteres());
    EXPECT_FALSE(vendeg.m->Elteres());
    EXPECT_EQ(gazda.m->Sorszam(), vendeg.m->Sorszam());
  }

  // Milliseconds, judging by `csendMs` and the 1000 steps the tests add.
  KeziOra ora;
  // The heartbeat test lets the host run alone for 7 steps of 1000 ms, which exceeds this 6000.
  std::int64_t csendMs = 6000;
  Gep gazda, vendeg;
};

TEST_F(Halozat, TheLobbyGreetsAndChats) {
  // One byte per pump. 1000 rounds still carry the hellos and the chat line through.
  Nyit(1);
  Pumpa(1000);
  EXPECT_EQ(gazda.m->Allapot(), MenetAllapot::Lobbi);
  EXPECT_EQ(vendeg.m->Allapot(), MenetAllapot::Lobbi);
  EXPECT_EQ(gazda.m->TarsNev(), "Vendeg");
  EXPECT_EQ(vendeg.m->TarsNev(), "Gazda");
  gazda.m->LobbiUzenet("Szia, kezdhetjük?");
  Pumpa(1000);
  EXPECT_TRUE(Tartalmaz(vendeg.m->naplo, "Gazda>    Szia, kezdhetjük?"));
  // Chat alone does not make the joiner able to start: no campaign was proposed.
  EXPECT_FALSE(vendeg.m->Indithato());
}

TEST_F(Halozat, DifferentVersionsAreRefusedOnBothComputers) {
  // Only the joiner claims "1.4", yet both ends must refuse. The joiner's campaign must stay
  // untouched.
  Nyit(0, "1.4");
  const std::uint64_t elotte = AllapotHash(vendeg.j->k, false);
  Pumpa();
  EXPECT_EQ(gazda.m->Vege(), MenetVege::Verzio);
  EXPECT_EQ(vendeg.m->Vege(), MenetVege::Verzio);
  EXPECT_TRUE(Tartalmaz(gazda.m->naplo, kVerzioHibaSzoveg));
  EXPECT_TRUE(Tartalmaz(vendeg.m->naplo, kVerzioHibaSzoveg));
  EXPECT_EQ(AllapotHash(vendeg.j->k, false), elotte);
}

TEST_F(Halozat, ANewCampaignIsPlayedAlikeFrameByteByByte) {
  Nyit(1);
  // The host takes side 2 here, so its view is side 2 and the joiner's is side 1.
  Kezd(kOsziHadjarat, 2);
  const KampanyAllapot& g = gazda.j->k;
  const KampanyAllapot& v = vendeg.j->k;
  EXPECT_EQ(g.NezoOldal, 2);
  EXPECT_EQ(v.NezoOldal, 1);
  // On each computer its own side is a human player and the other is the network player.
  EXPECT_EQ(g.Oldal[2].JatekosTipus, kEmberJatekos);
  EXPECT_EQ(v.Oldal[2].JatekosTipus, kHalozatiJatekos);
  EXPECT_EQ(g.Nehezseg, 2);  // a network campaign is never played at the highest difficulty
  EXPECT_EQ(g.HalozatiJatek, 1);
  Egyezik();
  // Side 1 moves first, and side 1 is the joiner's here.
  EXPECT_TRUE(vendeg.m->Lephet());
  EXPECT_FALSE(gazda.m->Lephet());
  Jatszik(3);
  Egyezik();
  // After three weeks, more than six commands must have been numbered and acknowledged.
  EXPECT_GT(gazda.m->Sorszam(), 6);
  EXPECT_TRUE(gazda.m->AblakZarhato(KozosAblak::Jelentes));
}

TEST_F(Halozat, ACommandWaitsForItsAcknowledgementAndCarriesItsOwnRandomState) {
  Nyit();
  Kezd();
  KampanyAllapot& g = gazda.j->k;
  ASSERT_EQ(g.SorosOldal, 1);
  // Two turns of corps 1 back to back: the second is dropped until the first is acknowledged.
  g.VeletlenMutato = 1234;
  UtasitasVegrehajt(*gazda.j, {kFordulas, 0, 0, 1, 1, 2});
  // Permission is withdrawn until the joiner acknowledges command #1.
  EXPECT_FALSE(gazda.j->halozatEngedely);
  EXPECT_FALSE(gazda.m->Lephet());
  // Ignored: the direction stays 2, and the final count of 2 shows this command never got a
  // number.
  UtasitasVegrehajt(*gazda.j, {kFordulas, 0, 0, 1, 1, 4});
  EXPECT_EQ(g.HT(1, 1).Irany, 2);
  Pumpa();
  EXPECT_TRUE(gazda.j->halozatEngedely);
  EXPECT_EQ(vendeg.j->k.HT(1, 1).Irany, 2);
  EXPECT_EQ(vendeg.j->k.VeletlenMutato, 1234);
  // A random draw made on the host alone (a screen's) travels with the next command.
  g.VeletlenMutato = 777;
  g.VeletlenLepes = 9;
  UtasitasVegrehajt(*gazda.j, {kFordulas, 0, 0, 1, 1, 5});
  Pumpa();
  EXPECT_EQ(vendeg.j->k.VeletlenMutato, 777);
  EXPECT_EQ(vendeg.j->k.VeletlenLepes, 9);
  EXPECT_EQ(vendeg.j->k.HT(1, 1).Irany, 5);
  Egyezik();
  EXPECT_EQ(gazda.m->Sorszam(), 2);
}

TEST_F(Halozat, AttackPreparationAndLeavingAParticipantDoNotWait) {
  Nyit();
  Kezd();
  // Leaving a participant does not take permission away, even for two commands in a row. The
  // session still counts them as outstanding until the pump.
  UtasitasVegrehajt(*gazda.j, {kResztvevoElhagyas, 0, 0, 1, 1, 1});
  EXPECT_TRUE(gazda.j->halozatEngedely);
  UtasitasVegrehajt(*gazda.j, {kResztvevoElhagyas, 0, 0, 1, 1, 2});
  EXPECT_TRUE(gazda.j->halozatEngedely);
  EXPECT_TRUE(gazda.m->Elfoglalt());
  Pumpa();
  EXPECT_FALSE(gazda.m->Elfoglalt());
  Egyezik();
  EXPECT_EQ(vendeg.m->Sorszam(), 2);
}

TEST_F(Halozat, ASharedWindowClosesOnlyWhenBothClosedItAndAnEarlyCloseIsKept) {
  Nyit();
  Kezd();
  // The joiner closes its report before the host's has even opened.
  vendeg.m->AblakNyit(KozosAblak::Jelentes);
  vendeg.m->AblakBezar(KozosAblak::Jelentes);
  Pumpa();
  // One close is not enough; the window waits for the host as well.
  EXPECT_FALSE(vendeg.m->AblakZarhato(KozosAblak::Jelentes));
  gazda.m->AblakNyit(KozosAblak::Jelentes);
  EXPECT_FALSE(gazda.m->AblakZarhato(KozosAblak::Jelentes));
  // The host cannot move while a shared window is open on its side.
  EXPECT_FALSE(gazda.m->Lephet());
  gazda.m->AblakBezar(KozosAblak::Jelentes);
  // No pump is needed: the joiner's earlier close was already known to the host.
  EXPECT_TRUE(gazda.m->AblakZarhato(KozosAblak::Jelentes));
  Pumpa();
  EXPECT_TRUE(vendeg.m->AblakZarhato(KozosAblak::Jelentes));
  // The battle window: opened on both, closed first by the host.
  gazda.m->AblakNyit(KozosAblak::Csata);
  vendeg.m->AblakNyit(KozosAblak::Csata);
  gazda.m->AblakBezar(KozosAblak::Csata);
  Pumpa();
  // Closed by the host first, the battle window still waits for the joiner's close.
  EXPECT_FALSE(gazda.m->AblakZarhato(KozosAblak::Csata));
  vendeg.m->AblakBezar(KozosAblak::Csata);
  Pumpa();
  EXPECT_TRUE(gazda.m->AblakZarhato(KozosAblak::Csata));
  EXPECT_TRUE(vendeg.m->AblakZarhato(KozosAblak::Csata));
  // The end window left through "Menü".
  gazda.m->AblakNyit(KozosAblak::Vege);
  vendeg.m->AblakNyit(KozosAblak::Vege);
  // The `true` marks leaving through "Menü". The host sees this as `TarsMenu`.
  vendeg.m->AblakBezar(KozosAblak::Vege, true);
  Pumpa();
  EXPECT_TRUE(gazda.m->TarsMenu());
  EXPECT_FALSE(gazda.m->AblakZarhato(KozosAblak::Vege));
  gazda.m->AblakBezar(KozosAblak::Vege, true);
  EXPECT_TRUE(gazda.m->AblakZarhato(KozosAblak::Vege));
  EXPECT_EQ(gazda.m->Allapot(), MenetAllapot::Jatek);
}

TEST_F(Halozat, TheHeartbeatKeepsTheSessionAndTheWatchdogNoticesASilentPeer) {
  Nyit();
  Kezd();
  // 30 seconds pass in 1000 ms steps with two pump rounds each. The heartbeat alone keeps the
  // session in the game.
  for (int i = 0; i < 30; ++i) {
    ora.most += 1000;
    Pumpa(2);
  }
  EXPECT_EQ(gazda.m->Allapot(), MenetAllapot::Jatek);
  // The joiner stops (as a stopped process would): only the host runs on.
  for (int i = 0; i < 7; ++i) {
    ora.most += 1000;
    gazda.m->Frissit();
  }
  EXPECT_EQ(gazda.m->Vege(), MenetVege::Elveszett);
  EXPECT_NE(gazda.m->VegeSzoveg().find(kSessionLost), std::string::npos);
}

TEST_F(Halozat, AnUnacknowledgedCommandIsReportedOnce) {
  // Set high so the watchdog cannot end the session during 30 silent seconds, leaving only the
  // missing acknowledgement to report.
  csendMs = 60000;
  Nyit();
  Kezd();
  UtasitasVegrehajt(*gazda.j, {kFordulas, 0, 0, 1, 1, 3});
  // The joiner stops for 30 seconds: the host waits for the acknowledgement.
  for (int i = 0; i < 30; ++i) {
    ora.most += 1000;
    gazda.m->Frissit();
    // After 15 seconds, no complaint has been written yet.
    if (i == 14) {
      EXPECT_EQ(Hanyszor(gazda.m->naplo, "no acknowledgement"), 0);
    }
  }
  // By 30 seconds the missing acknowledgement is logged once, and shown once on the screen. The
  // session still stays in the game.
  EXPECT_EQ(Hanyszor(gazda.m->naplo, "no acknowledgement of command #1"), 1);
  EXPECT_EQ(Hanyszor(gazda.rogzito.sorok, "Hálózati hiba"), 1);
  EXPECT_EQ(gazda.m->Allapot(), MenetAllapot::Jatek);
  // The late acknowledgement still arrives, and permission returns.
  Pumpa();
  EXPECT_TRUE(gazda.j->halozatEngedely);
  Egyezik();
}

TEST_F(Halozat, AChangedStateIsReportedOnceAtTheNextCommand) {
  Nyit();
  Kezd();
  vendeg.j->k.Oldal[2].Lelkesedes += 1;  // only the joiner's campaign changes
  // Command #1 is hashed after it is applied. The hashes differ because of the change above.
  UtasitasVegrehajt(*gazda.j, {kFordulas, 0, 0, 1, 1, 3});
  Pumpa();
  // The second command must not produce another report: the mismatch is counted once per session,
  // and play goes on.
  UtasitasVegrehajt(*gazda.j, {kFordulas, 0, 0, 1, 1, 4});
  Pumpa();
  for (Gep* g : {&gazda, &vendeg}) {
    EXPECT_TRUE(g->m->Elteres());
    EXPECT_EQ(Hanyszor(g->m->naplo, "desync after"), 1);
    EXPECT_TRUE(Tartalmaz(g->m->naplo, "desync after command #1 (code 14 0,0 side 1 corps 1 value 3)"));
    EXPECT_TRUE(Tartalmaz(g->m->naplo, "state here "));
    EXPECT_TRUE(Tartalmaz(g->m->naplo, ", at the peer "));
    EXPECT_EQ(g->m->Allapot(), MenetAllapot::Jatek);  // the game goes on
  }
}

TEST_F(Halozat, ASavedGameIsSavedAndLoadedOnBothComputers) {
  Nyit();
  Kezd();
  Jatszik(1);
  ASSERT_TRUE(gazda.m->Mentes("kozos.sav"));
  // A name leading out of the save folder is refused.
  EXPECT_FALSE(gazda.m->Mentes("../kozos.sav"));
  Pumpa();
  // Saving on the host writes the same file into the joiner's save folder.
  EXPECT_TRUE(std::filesystem::exists(vendeg.felhasznalo / "save" / "kozos.sav"));
  const Datum mentett = gazda.j->k.Most;
  const int soros = gazda.j->k.SorosOldal;
  gazda.m->Kilep();
  Pumpa();
  // The host's `Kilep` ends the joiner's session with `TarsKilepett`.
  EXPECT_EQ(vendeg.m->Vege(), MenetVege::TarsKilepett);

  // A new session on the same two computers loads it.
  gazda.m.reset();
  vendeg.m.reset();
  // Three bytes per pump, and `tiszta` false keeps both folders, including `kozos.sav`.
  Nyit(3, kProgramVerzio, false);
  Pumpa();
  // Loading a name that does not exist is refused, and the session stays usable for the next load.
  EXPECT_FALSE(gazda.m->Betoltes("nincs.sav"));
  ASSERT_TRUE(gazda.m->Betoltes("kozos.sav"));
  Pumpa();
  ASSERT_TRUE(vendeg.m->Indithato());
  vendeg.m->Inditas();
  Megnyit();
  // After a load with the default host side 1, the host views side 1 and the joiner side 2.
  EXPECT_EQ(gazda.j->k.NezoOldal, 1);
  EXPECT_EQ(vendeg.j->k.NezoOldal, 2);
  Egyezik();
  EXPECT_EQ(gazda.j->k.Most, mentett);
  EXPECT_EQ(vendeg.j->k.SorosOldal, soros);
  Jatszik(1);
  Egyezik();
}

TEST_F(Halozat, TwoDifferentSavesOfOneNameEndTheSessionBeforeTheFirstMove) {
  Nyit();
  Kezd();
  Jatszik(1);
  ASSERT_TRUE(gazda.m->Mentes("regi.sav"));
  Pumpa();
  Jatszik(1);
  // Written on the host only. The joiner receives a copy of `regi.sav` under the same name, so the
  // names match but the games differ.
  SaveGame(*gazda.j, "save\\uj.sav");  // the host's alone
  std::filesystem::copy_file(vendeg.felhasznalo / "save" / "regi.sav", vendeg.felhasznalo / "save" / "uj.sav");
  gazda.m.reset();
  vendeg.m.reset();
  Nyit(0, kProgramVerzio, false);
  Pumpa();
  ASSERT_TRUE(gazda.m->Betoltes("uj.sav"));
  Pumpa();
  ASSERT_TRUE(vendeg.m->Indithato());
  vendeg.m->Inditas();
  // The difference is found once both have loaded, before either side has moved.
  Pumpa();
  for (Gep* g : {&gazda, &vendeg}) {
    EXPECT_EQ(g->m->Vege(), MenetVege::Kulonbozo);
    EXPECT_NE(g->m->VegeSzoveg().find("start from different games"), std::string::npos) << g->m->VegeSzoveg();
    EXPECT_FALSE(g->m->Lephet());
  }
}

TEST_F(Halozat, ASaveTheJoinerLacksIsReportedOnTheHost) {
  Nyit();
  Pumpa();
  Kezd();
  // Saved on both, then deleted on the joiner only.
  ASSERT_TRUE(gazda.m->Mentes("csak_itt.sav"));
  Pumpa();
  std::filesystem::remove(vendeg.felhasznalo / "save" / "csak_itt.sav");
  gazda.m.reset();
  vendeg.m.reset();
  Nyit(0, kProgramVerzio, false);
  Pumpa();
  ASSERT_TRUE(gazda.m->Betoltes("csak_itt.sav"));
  Pumpa();
  // The host learns that the joiner lacks the file, and both stay in the lobby.
  EXPECT_TRUE(Tartalmaz(gazda.m->naplo, kNincsMentesSzoveg));
  EXPECT_FALSE(vendeg.m->Indithato());
  EXPECT_EQ(gazda.m->Allapot(), MenetAllapot::Lobbi);
}


// A peer that sends whatever a case wants: the host's campaign must not change.
class NyersTars : public ::testing::Test {
 protected:
  // Only the host is a real session. `tars` is the raw other end of the in-memory pair, and each
  // test writes bytes into it directly.
  void SetUp() override {
    UjGep(gazda, "nyers");
    auto par = MemoriaParNyit();
    HalozatiBeallitas b;
    b.gazda = true;
    gazda.m = std::make_unique<HalozatiMenet>(*gazda.j, std::move(par.a), ora, b);
    tars = std::move(par.b);
  }
  void Kuld(const Uzenet& u) { KuldBajt(Keret(u)); }
  // Writes the bytes, gives the host one update to read them, then drains whatever the host sent
  // back and drops it.
  void KuldBajt(const std::vector<std::uint8_t>& b) {
    tars->Ir(b);
    gazda.m->Frissit();
    std::vector<std::uint8_t> eldob;
    tars->Pumpa(eldob);
  }
  // A hello and a joined message move the host into the lobby. The raw peer never opens a screen,
  // yet the host alone reaches the game state.
  void Jatekban() {
    Kuld(HelloUzenet{});
    JatekUzenet csatlakozott;
    csatlakozott.Altipus = kCsatlakozott;
    Kuld(csatlakozott);
    ASSERT_EQ(gazda.m->Allapot(), MenetAllapot::Lobbi);
    KampanyBeallitas b;
    b.Tipus = kOsziHadjarat;
    gazda.m->UjKampany(b, 1);
    gazda.m->KepernyoNyitva();
    ASSERT_EQ(gazda.m->Allapot(), MenetAllapot::Jatek);
  }

  KeziOra ora;
  Gep gazda;
  std::unique_ptr<BajtCsatorna> tars;
};

// A frame with the given length in front of the body, whatever the body's own length.
std::vector<std::uint8_t> Hossz(std::uint32_t n, const std::vector<std::uint8_t>& torzs) {
  std::vector<std::uint8_t> b;
  // Little-endian: 75 becomes 4B 00 00 00, and 0x80000000 becomes 00 00 00 80.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  for (std::uint8_t x : torzs) b.push_back(x);
  return b;
}

TEST_F(NyersTars, EveryMalformedOrMisplacedMessageEndsTheSessionAndChangesNothing) {
  // `HadjaratTipus` carries the command's sequence number, as the "#5 where #1" case shows.
  auto jatek = [](std::int32_t altipus, std::int32_t sorszam, Utasitas u) {
    JatekUzenet m;
    m.Altipus = altipus;
    m.HadjaratTipus = sorszam;
    m.VeletlenMutato = 99;
    m.VeletlenLepes = 7;
    m.u = u;
    return Keret(m);
  };
  auto torzs = [](const Uzenet& u) { return UzenetBajtok(u); };
  // An acknowledgement body one byte short of its full size. The expected texts put the full size
  // at 76.
  std::vector<std::uint8_t> rovid = torzs(JatekUzenet{.Altipus = kNyugta, .HadjaratTipus = 1});
  rovid.pop_back();
  std::vector<std::uint8_t> hosszu = torzs(JatekUzenet{.Altipus = kNyugta, .HadjaratTipus = 1});
  hosszu.push_back(0);
  struct Eset {
    const char* nev;
    std::vector<std::uint8_t> b;
    const char* ok;
  };
  // The text-length case declares kind 7 with a length of 2C 01 00 00, that is 300, inside a
  // 12-byte frame. Each path case must be refused without writing any file.
  const std::vector<Eset> esetek = {
      {"length 0", Hossz(0, {}), "a frame of 0 bytes"},
      {"length 2^31", Hossz(0x80000000u, {1, 0, 0, 0}), "a frame of 2147483648 bytes"},
      {"75 bytes", Hossz(75, rovid), "75 bytes, not 76"},
      {"77 bytes", Hossz(77, hosszu), "77 bytes, not 76"},
      {"unknown kind", Hossz(8, {99, 0, 0, 0, 0, 0, 0, 0}), "unknown message kind 99"},
      {"text length", Hossz(12, {7, 0, 0, 0, 0x2C, 1, 0, 0, 0, 0, 0, 0}), "length 300"},
      {"traversal", Keret(SzovegUzenet{kMentesKeres, "..\\gonosz.sav"}), "starts with a dot"},
      {"a folder", Keret(SzovegUzenet{kMentesKeres, "x\\..\\..\\gonosz.sav"}), "\"..\""},
      {"a folder with a slash", Keret(SzovegUzenet{kMentesKeres, "save/gonosz.sav"}), "folder separator"},
      {"hidden name", Keret(SzovegUzenet{kMentesKeres, ".gonosz"}), "starts with a dot"},
      {"a command in this computer's turn", jatek(kParancsUzenet, 1, {kFordulas, 0, 0, 1, 1, 3}),
       "not of the opponent's turn"},
      {"a command for the wrong side", jatek(kParancsUzenet, 1, {kFordulas, 0, 0, 2, 1, 3}), "command #1"},
      {"a command out of sequence", jatek(kParancsUzenet, 5, {kFordulas, 0, 0, 1, 1, 3}), "#5 where #1"},
      {"a stray acknowledgement", jatek(kNyugta, 1, {kFordulas, 0, 0, 1, 1, 3}), "acknowledgement of nothing"},
      {"a second hello", Keret(HelloUzenet{}), "a second hello"},
      {"a load in a game", Keret(SzovegUzenet{kBetoltesKeres, "multikorvege.sav"}), "not agreed"},
      {"a new campaign in a game", Keret(JatekUzenet{.Altipus = kUjKampanyUzenet, .HadjaratTipus = 1, .Jatekos1 = 3,
                                                     .Jatekos2 = 1, .Nehezseg = 1, .VeletlenMutato = 1, .VeletlenLepes = 1}),
       "out of place"},
      {"a hash of a command not given", Keret(AllapotHashUzenet{3, 1, 2}), "state hash of command #3"},
      {"both play side 1", Keret(AllapotHashUzenet{0, 1, 1}), "both computers play side 1"},
  };
  for (const Eset& e : esetek) {
    // Each case starts from a fresh host folder and game, so a failure in one case cannot leak
    // into the next.
    SetUp();
    Jatekban();
    const std::uint64_t elotte = AllapotHash(gazda.j->k, false);
    // Must end the session as a rule breach, name the cause, and leave the campaign hash
    // unchanged.
    KuldBajt(e.b);
    EXPECT_EQ(gazda.m->Vege(), MenetVege::Szabalyszeges) << e.nev;
    EXPECT_NE(gazda.m->VegeSzoveg().find(e.ok), std::string::npos) << e.nev << ": " << gazda.m->VegeSzoveg();
    EXPECT_EQ(AllapotHash(gazda.j->k, false), elotte) << e.nev;
    // This is where the ".." names would have written, one level above `save`.
    EXPECT_FALSE(std::filesystem::exists(gazda.felhasznalo / "gonosz.sav")) << e.nev;
    EXPECT_FALSE(std::filesystem::exists(gazda.felhasznalo / "save" / ".gonosz")) << e.nev;
  }
}

TEST_F(NyersTars, NothingCountsBeforeTheHello) {
  JatekUzenet m;
  m.Altipus = kCsatlakozott;
  // A joined message that arrives before any hello is a breach on its own.
  Kuld(m);
  EXPECT_EQ(gazda.m->Vege(), MenetVege::Szabalyszeges);
  EXPECT_NE(gazda.m->VegeSzoveg().find("before the hello"), std::string::npos);
}

TEST_F(NyersTars, AStrangerIsRefused) {
  HelloUzenet h;
  // Any hello whose `Magia` is not the expected value is refused outright.
  h.Magia = 0x50545448;  // "HTTP"
  Kuld(h);
  EXPECT_EQ(gazda.m->Vege(), MenetVege::Szabalyszeges);
}

}  // namespace
}  // namespace kel
