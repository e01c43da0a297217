#include "game/ui/screens/menu.h"

#include "game/multiplayer/email_game.h"

#include "game/ui/screens/campaign_setup.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/network_window.h"
#include "game/ui/screens/setup_screen.h"
#include "game/ui/toolkit/data_files.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

MenuUrlap::MenuUrlap(Kornyezet& k) : Urlap(k.ablak), k_(k) {
  hatter = a_.Kep(kMenuKep);
  k_.setup = SetupOlvas(k_.fajlok);
  k_.beallitasok = BeallitasOlvas(k_.fajlok);
  egy_ = &Cimke("egyjatek", Tr("Egyjátékos mód"));
  tobb_ = &Cimke("tobbjatek", Tr("Többjátékos mód"));
  beallit_ = &Cimke("beallitasok", Tr("Beállítások"));
  enciklopedia_ = &Cimke("enciklopedia", Tr("Enciklopédia"));
  kilep_ = &Cimke("kilepes", Tr("Kilépés"));
  // The encyclopedia is not part of this program: its label stays hidden.
  enciklopedia_->lathato = false;
  verzio_ = &Hozzaad<Felirat>(Tr("Verzió: ") + std::string(kVerzio), 16);
  verzio_->nev = "verzio";
  // In the multiplayer mode this label reads "Email": the setup screen opens for an e-mail game.
  egy_->kattint = [this] { EgyJatek(); };
  tobb_->kattint = [this] {
    if (halozat_) {
      HalozatiJatek();
    } else {
      TobbJatek();
    }
  };
  beallit_->kattint = [this] {
    BeallitasUrlap s(k_, nullptr);
    s.Futtat();
    Aktivalas();
  };
  kilep_->kattint = [this] { Kilep(); };
  Elrendez();
}

Felirat& MenuUrlap::Cimke(const char* nev, const std::string& szoveg) {
  auto& f = Hozzaad<Felirat>(szoveg, 30);
  f.nev = nev;
  return f;
}

void MenuUrlap::Elrendez() {
  // Rows of a sixteenth of the picture's height, right-aligned to the window's width.
  const int h = a_.Mag() / 16;
  const int jobb = a_.Szel() - a_.Szel() * 14 / 1024;
  Felirat* sorok[] = {egy_, tobb_, beallit_, enciklopedia_, kilep_};
  for (int i = 0; i < 5; ++i) {
    sorok[i]->MeretBeallit(h * 3 / 5);
    sorok[i]->JobbraIgazit(jobb, (i + 2) * h);
  }
  verzio_->MeretBeallit(h * 3 / 8);
  verzio_->JobbraIgazit(jobb, 8 * h);
  Ervenytelen();
}

void MenuUrlap::Megnyitas() { Aktivalas(); }

void MenuUrlap::Aktivalas() {
  Elrendez();
  if (k_.beallitasok.Zene() && !k_.hang.Szol()) MenuHang(k_, kCimZene);
}

std::unique_ptr<KampanyUrlap> MenuUrlap::KampanyKepernyo() {
  try {
    return std::make_unique<KampanyUrlap>(k_, email_);
  } catch (const FajlHiba& e) {
    Uzenet(a_, e.what());
    return nullptr;
  }
}

void MenuUrlap::Jatszik(KampanyUrlap& s) {
  if (s.Terkep()) s.Terkep()->Futtat();
}

void MenuUrlap::EgyJatek() {
  std::unique_ptr<KampanyUrlap> s = KampanyKepernyo();
  if (!s) return;
  if (s->Futtat() == KampanyUrlap::kIndul) Jatszik(*s);
  s.reset();
  NormalMod();
  Aktivalas();
}

void MenuUrlap::MentettJatek(const std::filesystem::path& mentes) {
  // A mail file opens as an e-mail game: it asks for the password.
  const bool email = EmailMentes(mentes);
  if (email) email_ = true;
  std::unique_ptr<KampanyUrlap> s = KampanyKepernyo();
  if (email) NormalMod();
  if (!s) return;
  if (s->Indit(mentes)) Jatszik(*s);
  s.reset();
  Aktivalas();
}

void MenuUrlap::HalozatiJatek() {
  a_.Kurzor(2);
  std::string vege;
  try {
    static const RendszerOra ora;
    TcpKapu kapu;
    HalozatiUrlap u(k_, kapu, ora, HalozatiPort());
    a_.Kurzor(1);
    u.Futtat();
    vege = u.VegeUzenet();
  } catch (const FajlHiba& e) {
    vege = e.what();
  }
  a_.Kurzor(1);
  NormalMod();
  Aktivalas();
  // A game that broke off says why once the menu stands again.
  if (!vege.empty() && !a_.Kilep()) Uzenet(a_, vege);
}

void MenuUrlap::TobbJatek() {
  egy_->SzovegBeallit(Tr("Email"));
  tobb_->SzovegBeallit(Tr("TCP/IP"));
  email_ = true;
  halozat_ = true;
  beallit_->lathato = false;
  enciklopedia_->lathato = false;
  kilep_->lathato = false;
  Elrendez();
}

void MenuUrlap::NormalMod() {
  egy_->SzovegBeallit(Tr("Egyjátékos mód"));
  tobb_->SzovegBeallit(Tr("Többjátékos mód"));
  email_ = false;
  halozat_ = false;
  beallit_->lathato = true;
  kilep_->lathato = true;
  Elrendez();
}

void MenuUrlap::Kilep() {
  if (k_.palyaSzam == 1) {
    k_.hang.Leallit();
    MenuHang(k_, kBucsuHang);
    try {
      KepAblak(a_, kZaroKep, {Tr("Köszönjük, hogy velünk harcoltál!")}, 0.31);
    } catch (const FajlHiba& e) {
      Uzenet(a_, e.what());
    }
  }
  k_.hang.Leallit();
  Bezar();
}

bool MenuUrlap::Billentyu(const SDL_KeyboardEvent& e) {
  if (e.keysym.sym != SDLK_ESCAPE) return false;
  // In the multiplayer choice Escape steps back first; the quit label is hidden there.
  if (TobbjatekosMod()) {
    NormalMod();
  } else {
    Kilep();
  }
  return true;
}

void MenuUrlap::Kattintas(int x, int y, int gomb) {
  if (gomb != SDL_BUTTON_LEFT) return;
  if (x < a_.Szel() / 6 && y >= a_.Mag() - a_.Mag() / 5) {
    try {
      // The credits are part of the picture.
      KepAblak(a_, kKreditKep);
    } catch (const FajlHiba& e) {
      Uzenet(a_, e.what());
    }
  }
}

}  // namespace kel::ui
