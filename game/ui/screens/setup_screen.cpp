/*
 * Builds the settings screen from groups of clickable labels, each tied to a setter and a check on
 * the pending choice v_. A click changes v_ and Frissit highlights every label whose check holds,
 * so nothing takes effect until Beállít runs Alkalmaz. Alkalmaz writes the choice through
 * BeallitasValasztas, copies it into the environment, then either switches the menu music or
 * updates the running game's scroll step, animation delay, music and sounds. Save and exit exist
 * only when a game is open; resolution is hidden then.
 */
#include "game/ui/screens/setup_screen.h"

#include "game/state/save_game.h"
#include "game/ui/screens/shared_window.h"
#include "game/ui/toolkit/data_files.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr int kTipusOktato = 0;

// Pads to two digits for control names: 8 gives "08", so the first scroll label is "gorgetes_08".
std::string Ketjegyu(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

}  // namespace

BeallitasUrlap::BeallitasUrlap(Kornyezet& k, JatekMod* jatek)
    : Urlap(k.ablak), k_(k), jatek_(jatek), v_(BeallitasValasztas::Megnyit(k.setup, k.beallitasok)) {
  hatter = a_.Kep(jatek ? kJatekBeallitasKep : kBeallitasKep);
  const Elrendezes e(a_);
  Cim(*this, Tr("Beállítások"));

  const std::vector<int> gorgetes{8, 10, 20, 30}, animacio{2, 4, 6, 8}, felbontas{10, 12};
  const std::vector<std::string> sebessegek{Tr("lassú"), Tr("normál"), Tr("gyors"), Tr("nagyon gyors")};
  // For each value it builds the name prefix plus the padded value, a setter and a check comparing
  // the current value; nevek is read at the same index, so it needs at least as many entries as
  // ertekek.
  auto csoport = [&](int x, int y, const std::string& fej, const std::string& elotag, const std::vector<int>& ertekek,
                     const std::vector<std::string>& nevek, auto beallit, auto lekerdez) {
    std::vector<std::pair<std::string, std::string>> elemek;
    std::vector<std::function<void()>> valaszt;
    std::vector<std::function<bool()>> kivalasztva;
    for (std::size_t i = 0; i < ertekek.size(); ++i) {
      const int ertek = ertekek[i];
      elemek.emplace_back(elotag + Ketjegyu(ertek), nevek[i]);
      valaszt.push_back([this, beallit, ertek] { beallit(v_, ertek); });
      kivalasztva.push_back([this, lekerdez, ertek] { return lekerdez(v_) == ertek; });
    }
    Csoport(x, y, fej, elemek, valaszt, kivalasztva);
  };
  csoport(110, 120, Tr("Képernyô mozgatási sebesség"), "gorgetes_", gorgetes, sebessegek,
          [](BeallitasValasztas& v, int x) { v.Gorgetes(x); }, [](const BeallitasValasztas& v) { return v.setup.Gorgetes; });
  csoport(110, 320, Tr("Animáció sebesség"), "animacio_", animacio, sebessegek,
          [](BeallitasValasztas& v, int x) { v.Animacio(x); }, [](const BeallitasValasztas& v) { return v.setup.Animacio; });
  // The control count before the resolution group lets its header and two options be collected
  // into felbontas_ right after.
  const std::size_t elotte = Vezerlok().size();
  csoport(580, 120, Tr("Felbontás"), "felbontas_", felbontas, {Tr("1024 * 768"), Tr("1280 * 1024")},
          [](BeallitasValasztas& v, int x) { v.Felbontas(x); }, [](const BeallitasValasztas& v) { return v.setup.Felbontas; });
  for (std::size_t i = elotte; i < Vezerlok().size(); ++i) felbontas_.push_back(Vezerlok()[i].get());
  const std::vector<std::string> beKi{Tr("be"), Tr("ki")};
  // On/off is coded as 1 and 0, so the "be" label selects 1.
  csoport(580, 250, Tr("Zene"), "zene_", {1, 0}, beKi, [](BeallitasValasztas& v, int x) { v.Zene(x == 1); },
          [](const BeallitasValasztas& v) { return v.zene ? 1 : 0; });
  csoport(580, 380, Tr("Hangok"), "hangok_", {1, 0}, beKi, [](BeallitasValasztas& v, int x) { v.Hangok(x == 1); },
          [](const BeallitasValasztas& v) { return v.hangok ? 1 : 0; });
  // Game mode hides the resolution: it only changes with a new map screen.
  if (jatek_) {
    for (Vezerlo* f : felbontas_) f->lathato = false;
  }

  const int meret = e.Meret(26);
  const int y = e.Y(600);
  beallit_ = &Hozzaad<Felirat>(Tr("Beállít"), meret);
  beallit_->nev = "beallit";
  beallit_->Helyez(e.X(110), y);
  beallit_->kattint = [this] { Alkalmaz(); };
  auto& mentes = Hozzaad<Felirat>(Tr("Mentés"), meret);
  mentes.nev = "mentes";
  mentes.Helyez(e.X(330), y);
  mentes.kattint = [this] { Mentes(); };
  auto& kilep = Hozzaad<Felirat>(Tr("Kilépés"), meret);
  kilep.nev = "kilepes";
  kilep.Helyez(e.X(550), y);
  kilep.kattint = [this] { Kilepes(); };
  // Save and exit appear only with a game open.
  mentes.lathato = kilep.lathato = jatek_ != nullptr;
  auto& vissza = Hozzaad<Felirat>(Tr("Vissza"), meret);
  vissza.nev = "vissza";
  vissza.Helyez(e.X(780), y);
  vissza.kattint = [this] { Bezar(); };
  Frissit();
}

void BeallitasUrlap::Csoport(int x, int y, const std::string& cim,
                             const std::vector<std::pair<std::string, std::string>>& elemek,
                             const std::vector<std::function<void()>>& valaszt,
                             const std::vector<std::function<bool()>>& kivalasztva) {
  const Elrendezes e(a_);
  auto& fej = Hozzaad<Felirat>(cim, e.Meret(24));
  fej.fejlec = true;
  fej.Helyez(e.X(x), e.Y(y));
  for (std::size_t i = 0; i < elemek.size(); ++i) {
    auto& f = Hozzaad<Felirat>(elemek[i].second, e.Meret(22));
    f.nev = elemek[i].first;
    f.Helyez(e.X(x + 24), e.Y(y + 38 + 32 * static_cast<int>(i)));
    // After applying the choice, Frissit moves the highlight to match.
    f.kattint = [this, v = valaszt[i]] {
      v();
      Frissit();
    };
    valasztekok_.push_back(Valasztek{&f, kivalasztva[i]});
  }
}

void BeallitasUrlap::Frissit() {
  for (const Valasztek& v : valasztekok_) v.felirat->kivalasztott = v.kivalasztva();
  // Beállít is highlighted when v_ reports vilagit.
  beallit_->kivalasztott = v_.vilagit;
  Ervenytelen();
}

void BeallitasUrlap::Alkalmaz() {
  // Music on/off is read before applying so a switch either way can be noticed.
  const bool zeneVolt = k_.beallitasok.Zene();
  try {
    // When applying fails nothing is copied into the environment; a file error is shown as a
    // message.
    if (!v_.Alkalmaz(k_.fajlok, k_.beallitasok)) return;
  } catch (const FajlHiba& e) {
    Uzenet(a_, e.what());
    return;
  }
  k_.setup = v_.setup;
  // In the menu only the music is switched; in a game the running mode takes the new values, the
  // animation delay depending on whether the game is networked.
  if (!jatek_) {
    if (zeneVolt && !v_.zene) k_.hang.Leallit();
    if (!zeneVolt && v_.zene) MenuHang(k_, kCimZene);
  } else {
    const bool halozat = jatek_->jatek.k.HalozatiJatek != 0;
    jatek_->gorgetesLepes = JatekGorgetesLepes(v_.setup.Gorgetes);
    jatek_->animacioKeses = k_.beallitasok.AnimacioKeses(AnimacioSor(v_.setup, halozat));
    jatek_->zene = v_.zene;
    jatek_->hangok = v_.hangok;
  }
  Frissit();
}

void BeallitasUrlap::Mentes() {
  if (!jatek_) return;
  Jatek& j = jatek_->jatek;
  // Email games and the tutorial campaign refuse to save; a cancelled file choice just closes the
  // window.
  if (j.k.EmailJatek) {
    Uzenet(a_, Tr("Email-es játék esetén a mentés automatikus! (Kör vége gomb)"));
  } else if (j.k.HadjaratTipus == kTipusOktato) {
    Uzenet(a_, Tr("Oktató hadjárat esetén nem lehet menteni!"));
  } else if (auto ut = FajlValasztas(a_, k_.fajlok.IrasHely("save"), true)) {
    try {
      // The other computer saves under the same name in its own save folder.
      if (HalozatiMenet* m = Menete(j)) {
        // The window closes even when the name is refused.
        if (!m->Mentes(ut->filename().string())) Uzenet(a_, Tr("Ez a név nem lehet a mentés neve."));
        Bezar();
        return;
      }
      SaveGameUtvonal(j, *ut);
    } catch (const std::exception& e) {
      Uzenet(a_, e.what());
      return;
    }
  }
  Bezar();
}

void BeallitasUrlap::Kilepes() {
  if (!jatek_) return;
  try {
    // Settings are written first; any failure here or in leaving keeps the window open and
    // kilepett unset.
    BeallitasIr(k_.fajlok, k_.beallitasok);
    // A network game tells the other computer that this player leaves; both keep the turn-end save.
    if (HalozatiMenet* m = Menete(jatek_->jatek)) m->Kilep();
    else SaveGame(jatek_->jatek, "save\\autosave.sav");
  } catch (const std::exception& e) {
    // Leaving now would lose the campaign: the player stays and sees why.
    Uzenet(a_, e.what());
    return;
  }
  jatek_->kilepett = true;
  Bezar();
}

bool BeallitasUrlap::Billentyu(const SDL_KeyboardEvent& e) {
  // Escape closes without applying the pending choice.
  if (e.keysym.sym != SDLK_ESCAPE) return false;
  Bezar();
  return true;
}

}  // namespace kel::ui
