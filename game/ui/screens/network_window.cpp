#include "game/ui/screens/network_window.h"

#include <algorithm>
#include <cstdlib>

#include "game/campaign/campaign_base.h"
#include "game/ui/screens/campaign_setup.h"
#include "game/ui/screens/framed_window.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/message_window.h"
#include "game/ui/screens/window_screen.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/data_files.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr const char* kMultiKep = "pictures\\multi.bmp";
constexpr int kNevSor = 17;  // the player's name in Data\beallitasok.dat
constexpr const char* kAlapJatekos = "játékos";
constexpr int kBefejezMs = 500;  // a leaving player's last words get this long to go out

}  // namespace

// --- reaching the other computer

std::optional<std::string> TcpKapu::Figyel(std::uint16_t port) {
  figyelo_ = std::make_unique<TcpFigyelo>(port);
  if (figyelo_->Figyel()) return std::nullopt;
  std::string hiba = figyelo_->Hiba();
  figyelo_.reset();
  return hiba;
}

std::unique_ptr<BajtCsatorna> TcpKapu::Elfogad() {
  if (!figyelo_) return nullptr;
  return figyelo_->Elfogad();
}

std::unique_ptr<BajtCsatorna> TcpKapu::Csatlakozik(const CimPort& cim) {
  return TcpCsatorna::Csatlakozik(cim.host, cim.port);
}

std::uint16_t HalozatiPort() {
  const char* e = std::getenv("KELMORIA_PORT");
  if (!e || !*e) return kHalozatiPort;
  char* vege = nullptr;
  const long p = std::strtol(e, &vege, 10);
  return *vege == '\0' && p >= 0 && p <= 65535 ? static_cast<std::uint16_t>(p) : kHalozatiPort;
}

// --- the window

HalozatiUrlap::HalozatiUrlap(Kornyezet& k, HalozatiKapu& kapu, const Ora& ora, std::uint16_t port)
    : Urlap(k.ablak), k_(k), kapu_(kapu), ora_(ora), port_(port) {
  hatter = a_.Kep(a_.Fajlok().Letezik(kMultiKep) ? kMultiKep : kBeallitasKep);
  const Elrendezes e(a_);
  Cim(*this, Tr("Hálózati játék"));

  Fejlec(Tr("Játék neve"), 60, 96);
  jatekNev_ = &Hozzaad<SzerkesztoMezo>(e.Teglalap(60, 122, 320, 30), kMaxNev);
  jatekNev_->nev = "jateknev";
  jatekNev_->SzovegBeallit("Vorlanda");
  Fejlec(Tr("Játékos neve"), 60, 160);
  jatekosNev_ = &Hozzaad<SzerkesztoMezo>(e.Teglalap(60, 186, 320, 30), kMaxNev);
  jatekosNev_->nev = "jatekosnev";
  const std::string nev = k_.beallitasok.Sor(kNevSor);
  jatekosNev_->SzovegBeallit(nev.empty() ? kAlapJatekos : nev);

  szerver_ = &Gomb(*this, "szerver", Tr("Szerver"), Tr("Játék indítása"), e.Teglalap(60, 230, 150, 36), [this] { Szerver(); });
  ipCim_ = &Gomb(*this, "ipcim", Tr("IP cím megadása"), Tr("Csatlakozás a szerverhez"), e.Teglalap(220, 230, 160, 36),
                 [this] { IpCim(); });

  Fejlec(Tr("Játékok"), 60, 282);
  jatekok_ = &Hozzaad<Lista>(e.Teglalap(60, 308, 320, 92), std::vector<Oszlop>{{"", e.X(310)}});
  jatekok_->nev = "jatekok";
  jatekok_->valaszt = [this](int) { Csatlakozas(); };
  csatlakozas_ = &Gomb(*this, "csatlakozas", Tr("Csatlakozás"), Tr("Csatlakozás a kiválasztott játékhoz"),
                       e.Teglalap(60, 408, 150, 36), [this] { Csatlakozas(); });

  Fejlec(Tr("Játékosok"), 60, 460);
  jatekosok_ = &Hozzaad<Lista>(e.Teglalap(60, 486, 320, 70), std::vector<Oszlop>{{"", e.X(310)}});
  jatekosok_->nev = "jatekosok";

  Fejlec(Tr("Érkezett üzenet"), 420, 96);
  uzenetLista_ = &Hozzaad<Lista>(e.Teglalap(420, 122, 544, 270), std::vector<Oszlop>{{"", e.X(534)}});
  uzenetLista_->nev = "uzenetek";
  Fejlec(Tr("Küldendo üzenet"), 420, 404);
  kuldendo_ = &Hozzaad<SzerkesztoMezo>(e.Teglalap(420, 430, 420, 30), kMaxSzoveg);
  kuldendo_->nev = "kuldendo";
  kuldendo_->enter = [this] { Kuldes(); };
  kuldes_ = &Gomb(*this, "kuldes", Tr("Küldés"), Tr("Az üzenet elküldése (Enter)"), e.Teglalap(850, 427, 114, 36),
                  [this] { Kuldes(); });

  allapot_ = &Hozzaad<SzovegDoboz>(e.Teglalap(420, 480, 330, 140), e.Meret(16), Betu::Serif);
  allapot_->nev = "allapot";
  auto& cimek = Hozzaad<SzovegDoboz>(e.Teglalap(770, 480, 194, 140), e.Meret(15), Betu::Sans);
  cimek.nev = "cimek";
  cimek.szoveg = Tr("IP címeid:");
  for (const std::string& c : HelyiCimek()) cimek.szoveg += "\n" + c;

  inditas_ = &Gomb(*this, "inditas", Tr("Inditás"), Tr("A játék indítása mindkét gépen"), e.Teglalap(700, 660, 120, 40),
                   [this] { Inditas(); });
  Gomb(*this, "kilep", Tr("Kilép"), Tr("Vissza a fômenübe (Esc)"), e.Teglalap(844, 660, 120, 40), [this] { Kilepes(); });
  Fokusz(jatekosNev_);
  a_.hatterMunka = [this] { Kiszolgal(); };
  Frissit();
}

HalozatiUrlap::~HalozatiUrlap() {
  a_.hatterMunka = nullptr;
  terkep_.reset();
  menet_.reset();
  kepernyo_.reset();
  jatek_.reset();
}

Felirat& HalozatiUrlap::Fejlec(const std::string& szoveg, int x, int y) {
  const Elrendezes e(a_);
  auto& f = Hozzaad<Felirat>(szoveg, e.Meret(18));
  f.fejlec = true;
  f.Helyez(e.X(x), e.Y(y));
  return f;
}

void HalozatiUrlap::Megnyitas() { Jelzes("network window open"); }

void HalozatiUrlap::Uzen(const std::string& sor) {
  uzenetek_.push_back(sor);
  std::vector<ListaSor> sorok;
  for (const std::string& s : uzenetek_) sorok.push_back(ListaSor{{s}, nullptr});
  uzenetLista_->Sorok(std::move(sorok));
  uzenetLista_->Kivalaszt(static_cast<int>(uzenetek_.size()) - 1);
  Ervenytelen();
}

void HalozatiUrlap::Szerver() {
  if (menet_ || gazda_) return;
  if (auto hiba = kapu_.Figyel(port_)) {
    Uzen(std::string(Tr("A szerver nem indítható: ")) + *hiba);
    return;
  }
  gazda_ = true;
  Jelzes(("listening on " + std::to_string(kapu_.Port())).c_str());
  Frissit();
}

void HalozatiUrlap::IpCim() {
  if (menet_ || gazda_) return;
  const std::string cim = SzovegBekeres(k_, Tr("A szerver címe (gép vagy gép:port, például 192.168.1.10:2350):"));
  if (cim.empty()) return;
  const auto c = CimFelbont(cim);
  if (!c) {
    Uzenet(a_, std::string(Tr("Ez nem cím: ")) + cim + "\n" + Tr("Gép neve vagy IP címe, utána kettősponttal a port (1-65535)."));
    return;
  }
  auto it = std::find_if(cimek_.begin(), cimek_.end(), [&](const CimPort& m) { return m.host == c->host && m.port == c->port; });
  if (it == cimek_.end()) it = cimek_.insert(cimek_.end(), *c);
  Frissit();
  jatekok_->Kivalaszt(static_cast<int>(it - cimek_.begin()));
  Csatlakozas();
}

void HalozatiUrlap::Csatlakozas() {
  if (menet_ || gazda_) return;
  const int i = jatekok_->Kivalasztott();
  if (i < 0 || i >= static_cast<int>(cimek_.size())) {
    Uzenet(a_, Tr("Nincs kiválasztva aktív játék!"));
    return;
  }
  const CimPort c = cimek_[static_cast<std::size_t>(i)];
  Uzen(std::string(Tr("Csatlakozás: ")) + c.host + ":" + std::to_string(c.port));
  Kapcsolodik(kapu_.Csatlakozik(c), false);
}

void HalozatiUrlap::Kapcsolodik(std::unique_ptr<BajtCsatorna> c, bool gazda) {
  if (!c) return;
  auto jatek = Jatek::Uj(k_.fajlok);
  NewCampaignBase(*jatek);
  kepernyo_ = std::make_unique<AblakKepernyo>(a_);
  jatek->kepernyo = kepernyo_.get();
  jatek_ = std::move(jatek);
  HalozatiBeallitas b;
  b.gazda = gazda;
  b.jatekNev = jatekNev_->Szoveg().empty() ? "Vorlanda" : jatekNev_->Szoveg();
  b.jatekosNev = jatekosNev_->Szoveg().empty() ? kAlapJatekos : jatekosNev_->Szoveg();
  naploLatott_ = 0;
  menet_ = std::make_unique<HalozatiMenet>(*jatek_, std::move(c), ora_, b);
  Frissit();
}

void HalozatiUrlap::Kuldes() {
  const std::string s = kuldendo_->Szoveg();
  if (s.empty()) return;
  if (!menet_ || menet_->Allapot() != MenetAllapot::Lobbi) {
    Uzenet(a_, Tr("Nincs kinek üzenni: előbb indíts szervert, vagy csatlakozz egyhez."));
    return;
  }
  menet_->LobbiUzenet(s);
  kuldendo_->Torol();
  Kiszolgal();
}

void HalozatiUrlap::Inditas() {
  if (!menet_ || menet_->Allapot() != MenetAllapot::Lobbi) return;
  if (menet_->TarsNev().empty()) return;
  if (gazda_) {
    // The host chooses the campaign; the setup screen starts it on both computers.
    std::unique_ptr<KampanyUrlap> s;
    try {
      s = std::make_unique<KampanyUrlap>(k_, false, menet_.get());
    } catch (const FajlHiba& e) {
      Uzenet(a_, e.what());
      return;
    }
    const int v = s->Futtat();
    s.reset();
    if (v == KampanyUrlap::kIndul && menet_ && menet_->Allapot() == MenetAllapot::Jatek) Jatszik();
    else Frissit();
    return;
  }
  if (!menet_->Indithato()) return;
  try {
    a_.Kurzor(2);
    menet_->Inditas();
  } catch (const std::exception& e) {
    a_.Kurzor(1);
    Uzenet(a_, e.what());
    return;
  }
  a_.Kurzor(1);
  if (menet_->Allapot() == MenetAllapot::Jatek) Jatszik();
}

void HalozatiUrlap::Jatszik() {
  jatekFut_ = true;
  try {
    terkep_ = std::make_unique<TerkepKepernyo>(k_, *jatek_);
  } catch (const std::exception& e) {
    Uzenet(a_, e.what());
    menet_->Kilep();
    menet_->Befejez(kBefejezMs);
    Bezar();
    return;
  }
  terkep_->GorgetesLepes(k_.setup.Gorgetes);
  terkep_->HalozatBeallit(menet_.get());
  k_.hang.Leallit();
  terkep_->Futtat();
  terkep_.reset();
  if (menet_->Allapot() != MenetAllapot::Vege) menet_->Kilep();
  MenetVege();
  menet_->Befejez(kBefejezMs);
  // The map screen may have changed the logical size; the menu lays itself out again.
  a_.LogikaiMeret(1024, 768);
  Bezar();
}

void HalozatiUrlap::MenetVege() {
  if (!menet_ || !vegeUzenet_.empty()) return;
  const std::string folytat = Tr(kHalozatiHibaSzoveg);
  switch (menet_->Vege()) {
    case MenetVege::Elveszett:
      // The reason begins with "Session Lost".
      vegeUzenet_ = menet_->VegeSzoveg() + "\n\n" + folytat;
      break;
    case MenetVege::Szabalyszeges:
    case MenetVege::Kulonbozo:
      vegeUzenet_ = std::string(Tr("A hálózati játék megszakadt: ")) + menet_->VegeSzoveg() + "\n\n" + folytat;
      break;
    case MenetVege::Verzio: vegeUzenet_ = Tr(kVerzioHibaSzoveg); break;
    case MenetVege::TarsKilepett:
      if (jatek_ && jatek_->k.Kor.Eredmeny == 0) vegeUzenet_ = Tr("A másik játékos kilépett a játékból.");
      break;
    default: break;
  }
}

void HalozatiUrlap::Megszakit() {
  // Every window from this one up closes; one that opens meanwhile closes at its first turn.
  auto& v = a_.Urlapok();
  const auto sajat = std::find(v.begin(), v.end(), this);
  for (auto it = sajat; it != v.end(); ++it) (*it)->Bezar();
}

void HalozatiUrlap::Kiszolgal() {
  if (megszakitva_) {
    Megszakit();
    return;
  }
  if (gazda_ && !menet_) {
    if (auto c = kapu_.Elfogad()) {
      // Exactly one other player: nobody else may join.
      kapu_.FigyelesVege();
      Kapcsolodik(std::move(c), true);
    }
  }
  if (!menet_) return;
  menet_->Frissit();
  if (!menet_) return;
  bool uj = false;
  for (; naploLatott_ < menet_->naplo.size(); ++naploLatott_) {
    if (!jatekFut_) Uzen(menet_->naplo[naploLatott_]);
    uj = true;
  }
  if (menet_->Allapot() != MenetAllapot::Vege) {
    if (uj) Frissit();
    if (menet_->Allapot() == MenetAllapot::Lobbi && !lobbiJelezve_) {
      lobbiJelezve_ = true;
      Frissit();
      Jelzes("peer joined");
    }
    return;
  }
  if (jatekFut_) {
    MenetVege();
    // A game that ended as it should (the campaign is over, this player left) closes as usual.
    if (!vegeUzenet_.empty()) {
      megszakitva_ = true;
      Jelzes("session ended");
      Megszakit();
    }
    return;
  }
  // In the lobby the player may try again.
  if (menet_->Vege() == MenetVege::Elveszett && menet_->TarsNev().empty() && !gazda_) {
    Uzen(Tr("Nem sikerült csatlakozni!"));
  }
  const std::string miert = menet_->Vege() == MenetVege::Elveszett ? menet_->VegeSzoveg() : "";
  menet_.reset();
  kepernyo_.reset();
  jatek_.reset();
  gazda_ = false;
  lobbiJelezve_ = false;
  kapu_.FigyelesVege();
  Jelzes("session ended");
  Frissit();
}

void HalozatiUrlap::Frissit() {
  const bool van = menet_ != nullptr;
  const MenetAllapot all = van ? menet_->Allapot() : MenetAllapot::Vege;
  const bool lobbi = van && all == MenetAllapot::Lobbi;
  szerver_->engedett = !van && !gazda_;
  ipCim_->engedett = !van && !gazda_;
  csatlakozas_->engedett = !van && !gazda_;
  kuldes_->engedett = lobbi;
  inditas_->engedett = lobbi && (gazda_ ? true : menet_->Indithato());

  std::vector<ListaSor> jatekok;
  for (const CimPort& c : cimek_) jatekok.push_back(ListaSor{{c.host + ":" + std::to_string(c.port)}, nullptr});
  const int kivalasztott = jatekok_->Kivalasztott();
  jatekok_->Sorok(std::move(jatekok));
  jatekok_->Kivalaszt(kivalasztott);

  std::vector<ListaSor> jatekosok;
  if (lobbi) {
    jatekosok.push_back(ListaSor{{jatekosNev_->Szoveg() + Tr(" csatlakozva")}, nullptr});
    jatekosok.push_back(ListaSor{{menet_->TarsNev() + Tr(" csatlakozva")}, nullptr});
  }
  jatekosok_->Sorok(std::move(jatekosok));

  std::string s;
  if (!van && gazda_) {
    s = std::string(Tr("Várakozás a másik játékosra: a szerver a(z) ")) + std::to_string(kapu_.Port()) +
        Tr(". porton fogad. Add meg neki az IP címeid egyikét.");
  } else if (!van) {
    s = Tr("Indíts szervert a \"Szerver\" gombbal, vagy csatlakozz egy szerverhez az \"IP cím megadása\" gombbal.");
  } else if (all == MenetAllapot::Udvozles) {
    s = gazda_ ? Tr("A másik játékos csatlakozik...") : Tr("Csatlakozás a szerverhez...");
  } else if (lobbi && gazda_) {
    s = std::string(menet_->TarsNev()) + Tr(" csatlakozott. Az \"Inditás\" gombbal választhatod ki a hadjáratot.");
  } else if (lobbi && menet_->Indithato()) {
    s = Tr("A szerver kiválasztotta a játékot: nyomd meg az \"Inditás\" gombot!");
  } else if (lobbi) {
    s = Tr("Csatlakozva. Várakozás a szerverre, amíg kiválasztja a hadjáratot...");
  }
  allapot_->szoveg = s;
  Ervenytelen();
}

void HalozatiUrlap::Kilepes() {
  k_.beallitasok.Beallit(kNevSor, jatekosNev_->Szoveg());
  try {
    BeallitasIr(k_.fajlok, k_.beallitasok);
  } catch (const FajlHiba& e) {
    Uzenet(a_, e.what());
  }
  if (menet_ && menet_->Allapot() != MenetAllapot::Vege) {
    menet_->Kilep();
    menet_->Befejez(kBefejezMs);
  }
  Bezar();
}

bool HalozatiUrlap::Billentyu(const SDL_KeyboardEvent& e) {
  if (e.keysym.sym != SDLK_ESCAPE) return false;
  Kilepes();
  return true;
}

}  // namespace kel::ui
