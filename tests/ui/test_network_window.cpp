// The network window and the map screen of a network game against a second session in the same
// process, joined by an in-memory connection and served from the window's loops, under a clock
// that stands still (no heartbeat or watchdog runs out while a test thinks).
#include <unistd.h>

#include <filesystem>

#include "tests/ui/screen_fixture.h"

#include "game/campaign/campaign_base.h"
#include "game/multiplayer/net_play.h"
#include "game/state/state_hash.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/network_window.h"
#include "game/ui/screens/shared_window.h"

namespace kel::ui {
namespace {

// Hands the window one end of an in-memory pair when it listens or connects.
class MemoriaKapu : public HalozatiKapu {
 public:
  std::optional<std::string> Figyel(std::uint16_t) override {
    figyel = true;
    return std::nullopt;
  }
  std::uint16_t Port() const override { return 2350; }
  std::unique_ptr<BajtCsatorna> Elfogad() override { return figyel && erkezik ? std::move(veg) : nullptr; }
  void FigyelesVege() override { figyel = false; }
  std::unique_ptr<BajtCsatorna> Csatlakozik(const CimPort& c) override {
    cim = c.host + ":" + std::to_string(c.port);
    return std::move(veg);
  }
  std::unique_ptr<BajtCsatorna> veg;
  bool figyel = false;
  bool erkezik = false;  // the other computer has connected
  std::string cim;
};

bool Van(const std::vector<std::string>& sorok, const std::string& resz) {
  for (const std::string& s : sorok) {
    if (s.find(resz) != std::string::npos) return true;
  }
  return false;
}

class HalozatiAblakTeszt : public KepernyoTeszt {
 protected:
  void SetUp() override {
    KepernyoTeszt::SetUp();
    // ctest runs the cases side by side: the other computer's folder is this process's own.
    tarsMappa = std::filesystem::path(::testing::TempDir()) / ("kel_ui_net_tars_" + std::to_string(::getpid()));
    std::filesystem::remove_all(tarsMappa);
    std::filesystem::create_directories(tarsMappa / "save");
    tarsJatek = Jatek::Uj(FajlFeloldo(KEL_TEST_DATA_ROOT, tarsMappa));
    NewCampaignBase(*tarsJatek);
  }
  void TearDown() override {
    ablak->hatterMunka = nullptr;
    tarsKepernyo.reset();
    tars.reset();
    tarsJatek.reset();
    std::error_code e;
    std::filesystem::remove_all(tarsMappa, e);
    KepernyoTeszt::TearDown();
  }

  // The other computer's session on the pair's other end; the window's end waits in the kapu.
  void TarsNyit(bool gazda, const std::string& program = kProgramVerzio) {
    auto par = MemoriaParNyit();
    kapu.veg = std::move(par.a);
    HalozatiBeallitas b;
    b.gazda = gazda;
    b.jatekosNev = "Tars";
    b.program = program;
    tars = std::make_unique<HalozatiMenet>(*tarsJatek, std::move(par.b), ora, b);
    tarsKepernyo = std::make_unique<HalozatiKepernyo>(*tars, tarsJatek->csendes);
    tarsJatek->kepernyo = tarsKepernyo.get();
  }
  // The window's loops serve the other computer too: it starts a game it may start and opens
  // its map screen when the test lets it.
  void Kiszolgalas(HalozatiUrlap& u) {
    ablak->hatterMunka = [this, &u] {
      u.Kiszolgal();
      if (!tars || !tarsPumpal) return;
      tars->Frissit();
      if (tars->Indithato() && tarsIndul) tars->Inditas();
      if (tars->Allapot() == MenetAllapot::Jatek && tarsTerkep && !tarsTerkepNyitva) {
        tarsTerkepNyitva = true;
        tars->KepernyoNyitva();
      }
    };
  }
  // A script step that serves both computers until `kesz` holds.
  void Varj(std::function<bool()> kesz, const char* mire) {
    script->Sajat([kesz, mire](Ablak& a) -> std::vector<SDL_Event> {
      for (int i = 0; i < 4000 && !kesz(); ++i) a.Hatter();
      EXPECT_TRUE(kesz()) << mire;
      return {};
    });
  }
  // The host's way to a started game: "Szerver", the other computer joins, "Inditás", the
  // campaign of the setup screen, the map screen's opening report and greeting.
  void GazdakentIndit(HalozatiUrlap& u, bool szerver = true) {
    if (szerver) {
      script->Kattint("szerver");
      script->Ellenoriz([this](Ablak&) {
        EXPECT_TRUE(kapu.figyel);
        kapu.erkezik = true;
      });
      Varj([&u] { return u.Menet() && u.Menet()->Allapot() == MenetAllapot::Lobbi; }, "the lobby");
    }
    script->Kattint("inditas");
    script->Ellenoriz([](Ablak& a) { EXPECT_TRUE(a.Aktiv()->Keres("hadjarat_2")); });
    script->Kattint("hadjarat_2");
    script->Kattint("inditas");
    Varj([&u] { return u.Terkep() != nullptr; }, "the map screen");
    script->Kattint("ok");  // the opening report
    script->Kattint("ok");  // the greeting
  }

  void Elutasitva(const std::string& tarsProgram, const char* uzenet);

  MemoriaKapu kapu;
  KeziOra ora;
  std::filesystem::path tarsMappa;
  std::unique_ptr<Jatek> tarsJatek;
  std::unique_ptr<HalozatiMenet> tars;
  std::unique_ptr<HalozatiKepernyo> tarsKepernyo;
  bool tarsPumpal = true;
  bool tarsIndul = true;
  bool tarsTerkep = true;
  bool tarsTerkepNyitva = false;
};

TEST_F(HalozatiAblakTeszt, HostsChatsAndStartsTheSameCampaignOnBothComputers) {
  TarsNyit(false);
  HalozatiUrlap u(*k, kapu, ora, 2350);
  Kiszolgalas(u);
  tarsTerkep = false;
  script->Ellenoriz([](Ablak& a) {
    const auto* inditas = dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("inditas"));
    EXPECT_FALSE(inditas->engedett) << "nobody has joined yet";
  });
  script->Kattint("szerver");
  script->Ellenoriz([this](Ablak& a) {
    EXPECT_FALSE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("szerver"))->engedett);
    EXPECT_FALSE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("ipcim"))->engedett);
    kapu.erkezik = true;
  });
  Varj([&u] { return u.Menet() && u.Menet()->Allapot() == MenetAllapot::Lobbi; }, "the lobby");
  script->Ellenoriz([](Ablak& a) {
    const auto* jatekosok = dynamic_cast<const Lista*>(a.Aktiv()->Keres("jatekosok"));
    ASSERT_EQ(jatekosok->Sorok().size(), 2u);
    EXPECT_EQ(jatekosok->Sorok()[1].cellak[0], "Tars csatlakozva");
    EXPECT_TRUE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("inditas"))->engedett);
  });
  // Chat both ways.
  script->KattintHely(630, 445);
  script->Gepel("Szia!");
  script->Billentyu(SDLK_RETURN);
  Varj([this] { return Van(tars->naplo, "játékos>    Szia!"); }, "the line at the other computer");
  script->Ellenoriz([this](Ablak&) { tars->LobbiUzenet("Hello"); });
  Varj([&u] { return Van(u.Uzenetek(), "Tars>    Hello"); }, "the other computer's line");
  GazdakentIndit(u, false);
  // The other computer's map screen is not open yet: no order is taken.
  script->Ellenoriz([&u](Ablak&) {
    ASSERT_TRUE(u.Terkep());
    EXPECT_FALSE(u.Terkep()->BemenetEngedett());
  });
  script->Ellenoriz([this](Ablak&) { tarsTerkep = true; });
  Varj([&u] { return u.Terkep()->BemenetEngedett(); }, "input once both screens are open");
  script->Ellenoriz([this, &u](Ablak&) {
    const Jatek& j = *u.JatekAllapot();
    EXPECT_EQ(j.k.HalozatiJatek, 1);
    EXPECT_EQ(j.k.NezoOldal, 1);
    EXPECT_EQ(tarsJatek->k.NezoOldal, 2);
    EXPECT_EQ(AllapotHash(j.k, true), AllapotHash(tarsJatek->k, true));
    EXPECT_FALSE(u.Terkep()->Keres("gomb12")->lathato) << "no undo in a network game";
  });
  script->Billentyu(SDLK_ESCAPE);  // leave the campaign
  script->Billentyu(SDLK_RETURN);  // yes
  u.Futtat();
  EXPECT_TRUE(u.VegeUzenet().empty()) << u.VegeUzenet();
  for (int i = 0; i < 3; ++i) tars->Frissit();
  EXPECT_EQ(tars->Vege(), MenetVege::TarsKilepett) << "the leaving reached the other computer";
}

TEST_F(HalozatiAblakTeszt, JoinsByAddressAndStartsTheHostsGame) {
  TarsNyit(true);
  HalozatiUrlap u(*k, kapu, ora, 2350);
  Kiszolgalas(u);
  script->Kattint("csatlakozas");  // no session chosen: said so
  script->Ellenoriz([](Ablak& a) { EXPECT_TRUE(a.Aktiv()->Keres("szoveg")); });
  script->Billentyu(SDLK_RETURN);
  script->Kattint("ipcim");
  script->Gepel("192.0.2.7:2351");
  script->Billentyu(SDLK_RETURN);
  Varj([&u] { return u.Menet() && u.Menet()->Allapot() == MenetAllapot::Lobbi; }, "the lobby");
  script->Ellenoriz([this](Ablak& a) {
    EXPECT_EQ(kapu.cim, "192.0.2.7:2351");
    EXPECT_FALSE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("inditas"))->engedett) << "the host has chosen nothing";
    KampanyBeallitas b;
    b.Tipus = 2;
    tars->UjKampany(b, 1);
  });
  Varj([&u] { return u.Menet()->Indithato(); }, "the host's game");
  script->Ellenoriz([](Ablak& a) { EXPECT_TRUE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("inditas"))->engedett); });
  script->Kattint("inditas");
  Varj([&u] { return u.Terkep() != nullptr; }, "the map screen");
  // The host's side waits until this side has read its opening report: orders run under
  // the report would open the next one over it.
  script->Ellenoriz([this](Ablak& a) {
    ASSERT_NE(a.Aktiv()->Keres("ok"), nullptr) << "the opening report is open";
    for (int i = 0; i < 50; ++i) a.Hatter();
    EXPECT_FALSE(tars->TarsKepernyo());
  });
  script->Kattint("ok");  // the opening report
  script->Ellenoriz([this, &u](Ablak&) {
    tars->KepernyoNyitva();
    EXPECT_EQ(u.JatekAllapot()->k.NezoOldal, 2);
    EXPECT_EQ(AllapotHash(u.JatekAllapot()->k, true), AllapotHash(tarsJatek->k, true));
    EXPECT_FALSE(u.Terkep()->BemenetEngedett()) << "the host's side moves first";
  });
  Varj([&u] { return u.Menet()->TarsKepernyo(); }, "the host's screen");
  script->Ellenoriz([&u](Ablak& a) {
    EXPECT_EQ(a.Aktiv(), u.Terkep());
    u.Terkep()->IdozitoTeszt();
    EXPECT_TRUE(u.Terkep()->Keres("tarslep")->lathato) << "the other player moves";
  });
  u.Futtat();
}

// A connection that fails or a peer of another version: said in the message list, and the
// player may try again. `tarsProgram` empty: nobody is at the other end.
void HalozatiAblakTeszt::Elutasitva(const std::string& tarsProgram, const char* uzenet) {
  if (tarsProgram.empty()) {
    // Nobody at the other end: the connection fails before any word.
    auto par = MemoriaParNyit();
    par.b.reset();
    kapu.veg = std::move(par.a);
  } else {
    TarsNyit(true, tarsProgram);
  }
  HalozatiUrlap u(*k, kapu, ora, 2350);
  Kiszolgalas(u);
  script->Kattint("ipcim");
  script->Gepel("127.0.0.1");
  script->Billentyu(SDLK_RETURN);
  Varj([&u] { return !u.Menet(); }, "the failed session dropped");
  script->Ellenoriz([&u, uzenet](Ablak& a) {
    EXPECT_TRUE(Van(u.Uzenetek(), uzenet)) << ::testing::PrintToString(u.Uzenetek());
    EXPECT_TRUE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("szerver"))->engedett);
    EXPECT_TRUE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("ipcim"))->engedett);
    EXPECT_FALSE(dynamic_cast<const GyorsGomb*>(a.Aktiv()->Keres("inditas"))->engedett);
  });
  u.Futtat();
}

TEST_F(HalozatiAblakTeszt, AFailedConnectionIsSaid) { Elutasitva("", "Nem sikerült csatlakozni!"); }
TEST_F(HalozatiAblakTeszt, AVersionMismatchIsSaid) { Elutasitva("9.9", kVerzioHibaSzoveg); }

TEST_F(HalozatiAblakTeszt, InputWaitsForTheTurnAndTheAcknowledgement) {
  TarsNyit(false);
  HalozatiUrlap u(*k, kapu, ora, 2350);
  Kiszolgalas(u);
  GazdakentIndit(u);
  Varj([&u] { return u.Terkep()->BemenetEngedett(); }, "input in this computer's turn");
  // An order that the other computer has not acknowledged yet: the hourglass, no input.
  script->Ellenoriz([this, &u](Ablak&) {
    tarsPumpal = false;
    TerkepKepernyo& t = *u.Terkep();
    const Hex h = t.HexAlatta(300, 300);
    const SDL_Point p = t.HexPont(h);
    const int elotte = u.Menet()->Sorszam();
    t.KattintasTeszt(p.x, p.y, SDL_BUTTON_LEFT);
    EXPECT_EQ(u.Menet()->Sorszam(), elotte + 1);
    EXPECT_FALSE(u.JatekAllapot()->halozatEngedely);
    EXPECT_FALSE(t.BemenetEngedett());
    t.KattintasTeszt(p.x, p.y, SDL_BUTTON_LEFT);
    EXPECT_EQ(u.Menet()->Sorszam(), elotte + 1) << "a second order while the first is unacknowledged";
  });
  script->Ellenoriz([&u](Ablak& a) {
    u.Terkep()->IdozitoTeszt();
    EXPECT_EQ(a.AktivKurzor(), 2);
  });
  script->Ellenoriz([this](Ablak&) { tarsPumpal = true; });
  Varj([&u] { return u.Terkep()->BemenetEngedett(); }, "input once acknowledged");
  script->Ellenoriz([&u](Ablak& a) {
    u.Terkep()->IdozitoTeszt();
    EXPECT_EQ(a.AktivKurzor(), 1);
  });
  // A shared window (the week's report, a battle, the end) closes when both have closed it.
  script->Ellenoriz([this, &u](Ablak& a) {
    Urlap ablakAlatt(a);
    KozosZaras z(ablakAlatt, u.Menet(), KozosAblak::Jelentes);
    ASSERT_TRUE(z.Kozos());
    EXPECT_FALSE(u.Menet()->Lephet()) << "no order while a shared window is open";
    GyorsGomb& gomb = ablakAlatt.Hozzaad<GyorsGomb>("OK", "", SDL_Rect{400, 400, 120, 38});
    z.Bezar(1, {&gomb});
    EXPECT_TRUE(z.Var());
    EXPECT_FALSE(gomb.lathato);
    EXPECT_TRUE(ablakAlatt.Keres("tarsravar")->lathato) << "says whom it waits for";
    for (int i = 0; i < 20; ++i) a.Hatter();
    EXPECT_FALSE(z.Zarhato()) << "the other player has not closed his";
    tars->AblakNyit(KozosAblak::Jelentes);
    tars->AblakBezar(KozosAblak::Jelentes);
    for (int i = 0; i < 20; ++i) a.Hatter();
    EXPECT_TRUE(z.Zarhato());
    EXPECT_TRUE(u.Menet()->Lephet());
  });
  // The turn's end: the other player moves, and this one gives no order meanwhile.
  script->Billentyu(SDLK_e, KMOD_CTRL);
  Varj([this, &u] { return tars->Sorszam() == u.Menet()->Sorszam(); }, "the turn end carried out at the other computer");
  script->Ellenoriz([this, &u](Ablak& a) {
    TerkepKepernyo& t = *u.Terkep();
    EXPECT_EQ(a.Aktiv(), &t);
    t.IdozitoTeszt();
    EXPECT_EQ(u.JatekAllapot()->k.SorosOldal, 2);
    EXPECT_EQ(tarsJatek->k.SorosOldal, 2);
    EXPECT_FALSE(t.BemenetEngedett());
    const int elotte = u.Menet()->Sorszam();
    t.KattintasTeszt(300, 300, SDL_BUTTON_LEFT);
    EXPECT_EQ(u.Menet()->Sorszam(), elotte) << "no order in the other player's turn";
    EXPECT_TRUE(t.Keres("tarslep")->lathato);
  });
  u.Futtat();
}

TEST_F(HalozatiAblakTeszt, ChatsWithMOnTheMap) {
  TarsNyit(false);
  HalozatiUrlap u(*k, kapu, ora, 2350);
  Kiszolgalas(u);
  GazdakentIndit(u);
  script->Ellenoriz([this](Ablak&) { tars->Cseveges("Jó reggelt"); });
  Varj([&u] { return Van(u.Terkep()->Csevegesek(), "Tars>  Jó reggelt"); }, "the other player's line");
  script->Ellenoriz([&u](Ablak&) { EXPECT_TRUE(u.Terkep()->Keres("cseveges")->lathato); });
  script->Billentyu(SDLK_m);
  script->Ellenoriz([](Ablak& a) {
    const auto* sorok = dynamic_cast<const SzovegDoboz*>(a.Aktiv()->Keres("sorok"));
    ASSERT_TRUE(sorok);
    EXPECT_NE(sorok->szoveg.find("Tars>  Jó reggelt"), std::string::npos);
  });
  script->Gepel("Szép napot");
  script->Billentyu(SDLK_RETURN);
  Varj([this] { return Van(tars->naplo, "játékos>  Szép napot"); }, "this player's line at the other computer");
  script->Billentyu(SDLK_m);
  script->Billentyu(SDLK_RETURN);  // an empty line only closes the window
  script->Ellenoriz([&u](Ablak& a) {
    EXPECT_EQ(a.Aktiv(), u.Terkep());
    EXPECT_EQ(u.Terkep()->Csevegesek().size(), 2u);
  });
  u.Futtat();
}

TEST_F(HalozatiAblakTeszt, ALostPeerClosesEveryWindowBackToTheMenu) {
  TarsNyit(false);
  HalozatiUrlap u(*k, kapu, ora, 2350);
  Kiszolgalas(u);
  GazdakentIndit(u);
  script->Kattint("gomb6");  // the results window over the map
  script->Ellenoriz([&u](Ablak& a) { EXPECT_NE(a.Aktiv(), u.Terkep()); });
  script->Ellenoriz([this](Ablak&) {
    tarsKepernyo.reset();
    tars.reset();  // the other computer goes away
  });
  Varj([&u] { return !u.Nyitva(); }, "every window closed");
  u.Futtat();
  EXPECT_EQ(u.VegeUzenet().rfind(kSessionLost, 0), 0u) << u.VegeUzenet();
  EXPECT_NE(u.VegeUzenet().find("multikorvege.sav"), std::string::npos);
  EXPECT_EQ(u.Terkep(), nullptr);
  EXPECT_TRUE(script->Elfogyott()) << "the script ran to its end";
}

}  // namespace
}  // namespace kel::ui
