/*
 * Runs the campaign's map screen, a form that holds the scroll offset, the panel lines and the
 * move or attack mark under the mouse. Player input from the mouse, keys, buttons and menus passes
 * BemenetEngedett and becomes Utasitas orders sent through Parancs. Parancs carries the order out
 * and rebuilds the panel after it. While they run, the rules call back into the screen to glide
 * corps, queue report lines, open battles, play sounds and keep the window alive. A turn's end
 * goes one of three ways: to the network session, to an e-mail file, or to a loop of computer
 * moves. Megnyitas lays out the screen through Elrendez, which registers it as the game's screen;
 * the destructor hands that role back.
 */
#include "game/ui/screens/map_screen.h"

#include <algorithm>
#include <iostream>

#include "game/army/corps.h"
#include "game/army/movement.h"
#include "game/battle/setup.h"
#include "game/core/hex.h"
#include "game/map/hex_corps.h"
#include "game/opponent/opponent.h"
#include "game/state/core_data.h"
#include "game/state/messages.h"
#include "game/state/save_game.h"
#include "game/turn/commands.h"
#include "game/turn/turn_cycle.h"
#include "game/ui/screens/corps_windows.h"
#include "game/ui/screens/battle_dialogs.h"
#include "game/ui/screens/end_window.h"
#include "game/ui/screens/general_window.h"
#include "game/ui/screens/help_window.h"
#include "game/ui/screens/message_window.h"
#include "game/ui/screens/recruitment_window.h"
#include "game/ui/screens/results_window.h"
#include "game/ui/screens/setup_screen.h"
#include "game/ui/screens/shared_window.h"
#include "game/ui/screens/turn_report.h"
#include "game/ui/screens/side_menu.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/data_files.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

// Index into Varosok of the city that the view centres on when no visible corps is selected.
constexpr int kBuda = 31;  // the view opens over the capital
constexpr const char* kGyorsMentes = "save\\gyorsmentes.sav";
constexpr int kMentesSzin = 0xFFFF00;
constexpr int kMentesExtra = 14;
constexpr const char* kHalozatiGyorsMentes = "multigyorsmentes.sav";
constexpr Uint32 kCsevegesIdo = 12000;  // ms a received chat line stays over the map

}  // namespace

// --- the mark under the mouse

EgerCel EgerCelSzamit(const Jatek& j, int s, int hadtest, Hex cel, KeresesiTerulet& t) {
  // Picks the mark for moving corps hadtest of side s to cel. Invalid input or the corps' own hex
  // gives no mark. A path costing more than the movement points is refused, for example 7 against
  // 6 points. Without an enemy the move is allowed, with its cost. Against an enemy, an attack is
  // marked only for an adjacent hex when the attack order is available and the computed chance is
  // not negative. Otherwise the attack is refused.
  const KampanyAllapot& k = j.k;
  EgerCel e;
  if (s < 1 || s > 2 || hadtest < 1 || hadtest > k.Oldal[s].HadtestSzam || !k.InsideMap(cel)) return e;
  const Hadtest& h = k.HT(s, hadtest);
  const Hex hely{h.X, h.Y};
  if (cel == hely) return e;
  const int ellenseg = MasOldal(s);
  const bool ellensegesHex = !HexHadtestLista(k, ellenseg, cel, false).empty();
  const LepesKornyezet lk{.Oldal = s, .Ellenseg = ellenseg, .Hadtest = hadtest,
                          .EllensegbeLephet = ellensegesHex && TaboriHadtestAll(k, ellenseg, cel)};
  // t is reused from call to call rather than built for each search.
  const Utvonal ut = FindPath(k, lk, hely, cel, h.Mozgaspont, t);
  if (h.Mozgaspont < ut.Koltseg()) {
    e.jel = ellensegesHex ? Celjelzes::CsataTilt : Celjelzes::Tilt;
    return e;
  }
  if (!ellensegesHex) {
    e.jel = Celjelzes::Mehet;
    e.koltseg = ut.Koltseg();
    return e;
  }
  e.jel = Celjelzes::CsataTilt;
  if (DirectionTo(hely, cel) == kNincsIrany || !ParancsElerheto(k, s, h, kPTamadas)) return e;
  e.esely = CsataEselyMasolaton(j, s, hadtest, cel, false);
  if (e.esely >= 0) e.jel = Celjelzes::Csata;
  return e;
}

// --- what the panel tells of a corps

std::vector<std::string> HadtestPanelSorok(const KampanyAllapot& k, int s, int hadtest, bool fejleszto) {
  // Full lines for the viewing side, the developer flag, or any network game. An enemy corps shows
  // by its scouting level, and Felderites 0 counts as level 3. Level 0 gives nothing, level 1 a
  // header and "unknown strength", and level 2 estimates marked with "~". Level 3 and above give
  // the estimates without the mark.
  std::vector<std::string> sorok;
  if (s < 1 || s > 2 || hadtest < 1 || hadtest > k.Oldal[s].HadtestSzam) return sorok;
  const Hadtest& h = k.HT(s, hadtest);
  const bool sajat = s == k.NezoOldal || fejleszto || k.HalozatiJatek;
  // A corps with no name is called by its number, as in "3. hadtest".
  const std::string nev = h.Nev.empty() ? std::to_string(hadtest) + ". " + Tr("hadtest") : Tr(HadtestNevMondat(k, s, h));
  if (sajat) {
    sorok.push_back(nev);
    if (const Tabornok* t = HadtestVezere(k, s, h)) sorok.push_back(t->Keresztnev + " " + t->Vezeteknev);
    // Only order numbers 1 to 30 index ParancsNev; the remaining time follows in brackets.
    if (h.Parancs > 0 && h.Parancs <= 30) {
      sorok.push_back(Tr(k.ParancsNev[h.Parancs]) + " (" + std::to_string(h.ParancsIdo) + ")");
    }
    sorok.push_back(std::string(Tr("Mozgáspont")) + ": " + std::to_string(h.Mozgaspont));
    // Formation and tactics are shown above difficulty 1; a value out of range gives an empty
    // name.
    if (k.Nehezseg > 1) {
      const std::string f = h.Formacio >= 1 && h.Formacio <= 7 ? k.Formaciok[h.Formacio].Nev : "";
      const std::string t = h.Taktika >= 1 && h.Taktika <= 3 ? k.TaktikaNev[h.Taktika] : "";
      sorok.push_back(Tr(f) + ", " + Tr(t));
    }
    // RajzolPanel finds this line by its "Morál" prefix to colour it, so the prefix must stay
    // first.
    sorok.push_back(std::string(Tr("Morál")) + ": " + std::to_string(h.Moral) + "  " + Tr("Kész.") + ": " +
                    std::to_string(h.Keszenlet) + "  " + Tr("Ellát.") + ": " + std::to_string(h.Ellatmany));
    sorok.push_back(std::string(Tr("Lovas")) + ": " + std::to_string(h.Lovassag));
    sorok.push_back(std::string(Tr("Gyalog")) + ": " + std::to_string(h.Gyalogsag));
    sorok.push_back(std::string(Tr("Ágyú")) + ": " + std::to_string(h.Agyu));
    return sorok;
  }
  // The enemy: only as far as it is scouted.
  const int szint = k.Felderites == 0 ? 3 : h.Felderitettseg;
  if (szint <= 0) return sorok;
  sorok.push_back(std::string(Tr("Ellenséges hadtest")));
  if (szint == 1) {
    sorok.push_back(Tr("Ereje ismeretlen"));
    return sorok;
  }
  const std::string jel = szint == 2 ? "~" : "";
  sorok.push_back(std::string(Tr("Lovas")) + ": " + jel + std::to_string(h.BecsultLovas));
  sorok.push_back(std::string(Tr("Gyalog")) + ": " + jel + std::to_string(h.BecsultGyalogos));
  sorok.push_back(std::string(Tr("Ágyú")) + ": " + jel + std::to_string(h.BecsultAgyu));
  return sorok;
}

// --- the mini-map: click or drag to centre the view

class KisTerkepVezerlo : public Vezerlo {
 public:
  // The mini-map control. Pressing, dragging with the left button and releasing all centre the map
  // view on the point under the pointer.
  KisTerkepVezerlo(Ablak& a, TerkepKepernyo& t) : Vezerlo(a), t_(t) { nev = "kisterkep"; }
  void Rajzol() override { t_.RajzolKisTerkep(); }
  bool Eger(const SDL_Event& e) override {
    switch (e.type) {
      case SDL_MOUSEBUTTONDOWN:
        huz_ = true;
        Kozepre(e.button.x, e.button.y);
        return true;
      case SDL_MOUSEMOTION:
        // Motion without the left button ends a drag that lost its release event.
        if (huz_ && (e.motion.state & SDL_BUTTON_LMASK)) Kozepre(e.motion.x, e.motion.y);
        else huz_ = false;
        return true;
      case SDL_MOUSEBUTTONUP:
        if (huz_) Kozepre(e.button.x, e.button.y);
        huz_ = false;
        return true;
      default: return false;
    }
  }

 private:
  // Converts a point in the control to map pixels. For a 224-pixel-wide control at x 776 over a
  // 2000-pixel map, x 888 gives 112 * 2000 / 224 = 1000. A zero-sized control or a missing map is
  // ignored, which also avoids division by zero.
  void Kozepre(int x, int y) {
    if (!t_.terkep_ || hely.w <= 0 || hely.h <= 0) return;
    t_.CentreOn((x - hely.x) * t_.terkep_->Szel() / hely.w, (y - hely.y) * t_.terkep_->Mag() / hely.h);
  }
  TerkepKepernyo& t_;
  bool huz_ = false;
};

// --- the screen

TerkepKepernyo::TerkepKepernyo(Kornyezet& k, Jatek& j)
    : Urlap(k.ablak),
      k_(k),
      j_(j),
      elozoKepernyo_(nullptr),
      terkep_(k.ablak.PngKep(kTerkepKep)),
      sprite_(k.ablak, Grafika(k)),
      zene_(k.fajlok),
      zeneBe_(k.beallitasok.Zene()),
      hatasok_(k.hang, k.beallitasok.Hangok()) {
  varakozas_ = 10;
  // The glide delay comes from the settings for the row chosen by the setup and by whether this is
  // a network game.
  animacioKeses_ = k.beallitasok.AnimacioKeses(AnimacioSor(k.setup, j.k.HalozatiJatek != 0));
  // The map is opaque: copied without blending it costs a fraction.
  SDL_SetTextureBlendMode(terkep_->Textura(), SDL_BLENDMODE_NONE);
  GombokLetrehoz();
}

TerkepKepernyo::~TerkepKepernyo() {
  if (halozat_) {
    halozat_->csevegesJott = nullptr;
    halozat_->tarsUtasitasUtan = nullptr;
    halozat_->eselyAnimacioJott = nullptr;
  }
  // The music shuts down with the screen; a battle noise does not follow into the menu.
  zene_.Leallit();
  hatasok_.Leallit();
  if (j_.kepernyo == this) j_.kepernyo = elozoKepernyo_ ? elozoKepernyo_ : &j_.csendes;
}

// The view is the window without the panel, which takes kPanelSzel pixels at the right.
SDL_Rect TerkepKepernyo::Nezet() const { return SDL_Rect{0, 0, a_.Szel() - kPanelSzel, a_.Mag()}; }

// The mini-map is as wide as the panel less 8 pixels each side and keeps the map's aspect ratio. A
// 2000x1333 map at width 224 gives 149 pixels of height. Without a map width it falls back to two
// thirds. It sits 8 pixels above the window's bottom.
SDL_Rect TerkepKepernyo::KisTerkep() const {
  const int w = kPanelSzel - 16;
  const int h = terkep_ && terkep_->Szel() > 0 ? w * terkep_->Mag() / terkep_->Szel() : w * 2 / 3;
  return SDL_Rect{a_.Szel() - kPanelSzel + 8, a_.Mag() - h - 8, w, h};
}

// Creates every control at a zero position; Elhelyez and the drawing code place them later. Other
// methods find them by the names given here: gomb1 anchors the side menu and the panel's last
// line, and gomb12 is hidden in network games. The hint areas are moved by the panel drawing.
void TerkepKepernyo::GombokLetrehoz() {
  struct Gomb {
    const char* nev;
    const char* felirat;
    const char* sugo;
    std::function<void()> tesz;
  };
  const Gomb gombok[] = {
      {"gomb1", "Parancs", "Uj parancs", [this] { OldalMenuNyit(-1, -1); }},
      {"gomb2", "Felállás", "Felállás váltás", [this] { GombMenu("gomb2", MenuMuvelet::Alakzat); }},
      {"gomb3", "Taktika", "Taktika váltás", [this] { GombMenu("gomb3", MenuMuvelet::Taktika); }},
      {"balra", "< Fordul", "Hadtest forgatása balra", [this] { Fordit(false); }},
      {"jobbra", "Fordul >", "Hadtest forgatása jobbra", [this] { Fordit(true); }},
      {"gomb4", "Menü", "Menü", [this] { Beallitasok(); }},
      {"gomb5", "Kör vége", "Következo kör", [this] { KorVegeKer(); }},
      {"gomb6", "Állás", "Jelenlegi állás / veszteségek", [this] { EredmenyAblak(k_, j_); }},
      {"gomb7", "Toborzás", "Toborzás", [this] { Toborzas(0); }},
      {"gomb8", "< Előző", "Előző hadtest", [this] { HadtestLeptet(-1); }},
      {"gomb9", "Következő >", "Következő hadtest", [this] { HadtestLeptet(1); }},
      {"gomb10", "Események", "Kör eseményei", [this] { Jelentes(); }},
      {"gomb11", "Hadtestek", "Hadtestek listája", [this] { HadtestLista(); }},
      {"gomb12", "Visszavon", "Utolsó parancs visszavonása",
       [this] {
         // The undo button sends kVisszavonas only while input is accepted.
         if (BemenetEngedett()) Parancs({kVisszavonas, 0, 0, j_.k.SorosOldal, 0, 0});
       }},
  };
  for (const Gomb& g : gombok) {
    auto& b = Hozzaad<GyorsGomb>(Tr(g.felirat), Tr(g.sugo), SDL_Rect{0, 0, 72, 24});
    b.nev = g.nev;
    b.kattint = g.tesz;
  }
  Hozzaad<KisTerkepVezerlo>(*this);
  const char* sugok[] = {"homero", "idojaras", "talaj", "folyok", "duna", "portre"};
  for (const char* n : sugok) {
    // The 36x36 size is replaced at each frame by RajzolDatumIdojaras and RajzolPanel.
    auto& s = Hozzaad<SugoTerulet>(SDL_Rect{0, 0, 36, 36});
    s.nev = n;
  }
  // Notices over the map, hidden until they have something to say.
  const auto jelzo = [this](const char* nev, const std::string& szoveg, int meret, SDL_Color szin,
                            std::optional<SDL_Color> hatter) {
    auto& f = Hozzaad<Felirat>(szoveg, meret, Betu::Sans);
    f.nev = nev;
    f.fejlec = true;
    f.sajatSzin = szin;
    f.hatterSzin = hatter;
    f.lathato = false;
    return &f;
  };
  constexpr SDL_Color kJelzoSzin{255, 240, 200, 255};
  constexpr SDL_Color kJelzoHatter{30, 22, 14, 200};
  gepJelzo_ = jelzo("geplep", Tr("A számítógép lép..."), 20, kJelzoSzin, std::nullopt);
  tarsJelzo_ = jelzo("tarslep", Tr("A másik játékos lép..."), 20, kJelzoSzin, kJelzoHatter);
  csevegesJelzo_ = jelzo("cseveges", "", 16, SDL_Color{255, 255, 0, 255}, kJelzoHatter);
}

// Attaches the network session and hooks its callbacks to this screen. With null only the pointer
// is cleared.
void TerkepKepernyo::HalozatBeallit(HalozatiMenet* m) {
  halozat_ = m;
  if (!m) return;
  // Orders of a network game cannot be taken back: the other computer has carried them out.
  Keres("gomb12")->lathato = false;
  m->csevegesJott = [this](const std::string& nev, const std::string& szoveg) { CsevegesJelez(nev + ">  " + szoveg); };
  // The other player weighs an attack: the view goes to its target (the session sounds the call).
  m->eselyAnimacioJott = [this](Hex h) { Kozepre(h); };
  // After an order from the other player the mark and the panel may describe an outdated state, so
  // both are reset.
  m->tarsUtasitasUtan = [this](const Utasitas&) {
    egerHex_ = {-1, -1};
    cel_ = {};
    PanelFrissit();
    Ervenytelen();
  };
}

// Places the 14 buttons in the order of sorrend, in three columns filled row by row. That makes
// (14 + 2) / 3 = 5 rows, each 28 pixels with the gap, ending 8 pixels above the mini-map. Entry 4
// ("gomb12"), for example, goes to column 1 of row 1.
void TerkepKepernyo::Elhelyez() {
  const int x0 = a_.Szel() - kPanelSzel + 8;
  const SDL_Rect kis = KisTerkep();
  // Buttons: three columns above the mini-map.
  const char* sorrend[] = {"gomb1", "gomb2", "gomb3", "balra", "gomb12", "jobbra", "gomb8", "gomb4", "gomb9",
                           "gomb6", "gomb7", "gomb11", "gomb10", "gomb5"};
  const int gombSzel = (kPanelSzel - 16 - 8) / 3, gombMag = 24;
  const int sorok = (static_cast<int>(std::size(sorrend)) + 2) / 3;
  const int y0 = kis.y - 8 - sorok * (gombMag + 4);
  for (int i = 0; i < static_cast<int>(std::size(sorrend)); ++i) {
    Vezerlo* v = Keres(sorrend[i]);
    v->hely = SDL_Rect{x0 + (i % 3) * (gombSzel + 4), y0 + (i / 3) * (gombMag + 4), gombSzel, gombMag};
  }
  Keres("kisterkep")->hely = kis;
  const SDL_Rect n = Nezet();
  // The computer's notice is centred once here. The other player's notice is centred in
  // HalozatFigyel whenever its text, and so its width, changes.
  gepJelzo_->hely.x = n.x + (n.w - gepJelzo_->hely.w) / 2;
  gepJelzo_->hely.y = 12;
  tarsJelzo_->hely.y = 12;
  csevegesJelzo_->hely.x = n.x + 12;
  csevegesJelzo_->hely.y = n.y + n.h - 40;
}

// The logical size is set first, because Nezet, KisTerkep and the button layout depend on the
// window's size. The screen that held the game before is recorded once, for the destructor.
// nezoOldal_ is the baseline KorVegeUtan uses to notice a hot-seat change.
void TerkepKepernyo::Elrendez() {
  a_.LogikaiMeret(k_.setup.Szelesseg(), k_.setup.Magassag());
  Elhelyez();
  KisTerkepKeszit();
  // Runs only the first time, so a later call does not record this screen as its own predecessor.
  if (j_.kepernyo != this) {
    elozoKepernyo_ = j_.kepernyo;
    j_.kepernyo = this;
  }
  nezoOldal_ = j_.k.NezoOldal;
  utolso_ = SDL_GetTicks();
  const KampanyAllapot& k = j_.k;
  // The view starts over the capital unless the selected corps is visible.
  Hex kezdet{k.Varosok[kBuda].X, k.Varosok[kBuda].Y};
  if (HadtestLathato(k, k.KijeloltOldal, k.KijeloltHadtest)) {
    const Hadtest& h = k.HT(k.KijeloltOldal, k.KijeloltHadtest);
    kezdet = {h.X, h.Y};
  }
  Kozepre(kezdet);
  PanelFrissit();
}

// Starts the music only when it is switched on and the audio device opens. The start is timed, and
// the time is logged only when the music actually plays.
void TerkepKepernyo::ZeneIndit() {
  if (!zeneBe_ || !k_.hang.Nyit()) return;
  const Uint64 t0 = SDL_GetPerformanceCounter();
  zene_.Indit();
  const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  if (zene_.Szol()) Jelzes(("music started in " + std::to_string(static_cast<int>(ms)) + " ms").c_str());
}

void TerkepKepernyo::Megnyitas() {
  Elrendez();
  // A computer side that opens the campaign moves once the screen stands.
  const KampanyAllapot& k = j_.k;
  ZeneIndit();
  Jelzes("map screen open");
  // A campaign that has already ended goes straight to the ending, without the week's report.
  if (k.Kor.Eredmeny != 0) {
    if (halozat_) halozat_->KepernyoNyitva();
    VegeKezel();
    return;
  }
  // A new or loaded game opens with the week's report, as each new week does.
  Mutat();
  Jelzes("turn report open");
  KorelejeAblak(k_, j_, TaroltEsemenyek(), false);
  // The other computer's side waits until this report is read: its orders would otherwise
  // run under it and open the next week's report over it.
  if (halozat_) halozat_->KepernyoNyitva();
  // Stops here if the window was closed or the screen was shut while the report was open.
  if (a_.Kilep() || !Nyitva()) return;
  if (email_ && email_->Folyik()) {
    Uzenet("SZÓKÖZ billentyüvel kell visszajátszani az ellenfél körének eseményeit!");
  } else if (k.SorosOldal >= 1 && k.SorosOldal <= 2 && k.Oldal[k.SorosOldal].JatekosTipus == kGepiJatekos) {
    // A computer side that opens the campaign moves once the screen stands.
    KorVegeUtan();
  } else if (k.NezoOldal == 1 && k.SorosOldal == 1) {
    Uzenet(kMagyarKorUzenet);
  }
}

// The scaled-down map is drawn once, not shrunk from the full picture at every frame.
void TerkepKepernyo::KisTerkepKeszit() {
  // Renders the full map into a target texture of mini-map size and then restores the previous
  // render target. If the texture cannot be created or targeted, kisTerkep_ stays empty and
  // RajzolKisTerkep scales the full map instead.
  const SDL_Rect kis = KisTerkep();
  kisTerkep_.reset();
  SDL_Texture* t = SDL_CreateTexture(a_.R(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kis.w, kis.h);
  if (!t) return;
  SDL_Texture* elozo = SDL_GetRenderTarget(a_.R());
  if (SDL_SetRenderTarget(a_.R(), t) != 0) {
    SDL_DestroyTexture(t);
    return;
  }
  SDL_RenderCopy(a_.R(), terkep_->Textura(), nullptr, nullptr);
  SDL_SetRenderTarget(a_.R(), elozo);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  kisTerkep_ = std::make_shared<Kep>(t, kis.w, kis.h);
}

// --- geometry and scrolling

void TerkepKepernyo::CentreOn(int x, int y) {
  const SDL_Rect n = Nezet();
  eltolas_ = SDL_Point{x - n.w / 2, y - n.h / 2};
  Gorget(0, 0);
  Ervenytelen();
}

// Clamps the offset to between 0 and the map size less the view size, so a map smaller than the
// view gets an offset of 0. It redraws only when the offset actually moves.
void TerkepKepernyo::Gorget(int dx, int dy) {
  const SDL_Rect n = Nezet();
  const int maxX = std::max(0, terkep_->Szel() - n.w), maxY = std::max(0, terkep_->Mag() - n.h);
  const SDL_Point uj{std::clamp(eltolas_.x + dx, 0, maxX), std::clamp(eltolas_.y + dy, 0, maxY)};
  if (uj.x != eltolas_.x || uj.y != eltolas_.y) Ervenytelen();
  eltolas_ = uj;
}

// Returns {-1, -1} outside the view; the callers test x < 0 for that. Otherwise it adds the scroll
// offset to turn the screen point into a map pixel.
Hex TerkepKepernyo::HexAlatta(int x, int y) const {
  const SDL_Rect n = Nezet();
  if (x < n.x || y < n.y || x >= n.x + n.w || y >= n.y + n.h) return {-1, -1};
  return PixelToHex(eltolas_.x + x - n.x, eltolas_.y + y - n.y, j_.k.UtolsoOszlop, j_.k.UtolsoSor);
}

// The inverse of HexAlatta: a hex's map pixel moved by the scroll offset into screen coordinates.
SDL_Point TerkepKepernyo::HexPont(Hex h) const {
  const Pixel p = HexToPixel(h);
  const SDL_Rect n = Nezet();
  return SDL_Point{p.x - eltolas_.x + n.x, p.y - eltolas_.y + n.y};
}

// --- state of input

bool TerkepKepernyo::BemenetEngedett() const {
  // Input is accepted only under these conditions: no computer move is running, the campaign is
  // still going, and no e-mail replay is in progress. The session, if any, must allow a move. The
  // side to move must also be the viewing side, with a human player.
  const KampanyAllapot& k = j_.k;
  if (gepLep_ || k.Kor.Eredmeny != 0 || (email_ && email_->Folyik())) return false;
  if (halozat_ && !halozat_->Lephet()) return false;
  if (k.SorosOldal < 1 || k.SorosOldal > 2 || k.SorosOldal != k.NezoOldal) return false;
  return k.Oldal[k.SorosOldal].JatekosTipus == kEmberJatekos;
}

int TerkepKepernyo::KijeloltSajat() const {
  // Returns the selected corps' index only when the selected side both moves and views, the index
  // is valid and the corps still has regiments. Otherwise it returns 0, which every caller treats
  // as no corps.
  const KampanyAllapot& k = j_.k;
  if (k.KijeloltOldal != k.SorosOldal || k.KijeloltOldal != k.NezoOldal) return 0;
  if (k.KijeloltHadtest < 1 || k.KijeloltHadtest > k.Oldal[k.KijeloltOldal].HadtestSzam) return 0;
  return k.HT(k.KijeloltOldal, k.KijeloltHadtest).EzredSzam > 0 ? k.KijeloltHadtest : 0;
}

const Tabornok* TerkepKepernyo::PanelTabornok() const {
  // Own corps always have a general on the panel; the other side's have one only in a network
  // game.
  const KampanyAllapot& k = j_.k;
  const int s = k.KijeloltOldal;
  if (s < 1 || s > 2 || k.KijeloltHadtest < 1 || k.KijeloltHadtest > k.Oldal[s].HadtestSzam) return nullptr;
  if (s != k.NezoOldal && !k.HalozatiJatek) return nullptr;
  return HadtestVezere(k, s, k.HT(s, k.KijeloltHadtest));
}

bool TerkepKepernyo::Parancs(const Utasitas& u) {
  // An order given before the previous one was acknowledged would be dropped by the
  // dispatcher: an action of several orders waits here instead.
  if (halozat_ && !EngedelyVar()) return false;
  try {
    // Only UtasitasHiba is turned into a message and a false result; other exceptions leave the
    // method.
    UtasitasVegrehajt(j_, u);
  } catch (const UtasitasHiba& e) {
    ui::Uzenet(a_, e.what());
    return false;
  }
  egerHex_ = {-1, -1};  // the mark under the mouse is searched again
  cel_ = {};
  PanelFrissit();
  Ervenytelen();
  return true;
}

// --- mouse

void TerkepKepernyo::EgerMozgas(int x, int y) {
  // Edge scrolling applies only while the pointer is left of the panel. It starts within kSzel
  // pixels of a view edge and sets a direction that Idozito applies once per frame.
  const SDL_Rect n = Nezet();
  egerDx_ = egerDy_ = 0;
  if (x < n.x + n.w) {
    if (x < kSzel) egerDx_ = -1;
    if (x >= n.x + n.w - kSzel) egerDx_ = 1;
    if (y < n.y + kSzel) egerDy_ = -1;
    if (y >= n.y + n.h - kSzel) egerDy_ = 1;
  }
  CelFrissit(HexAlatta(x, y));
}

// Recomputes the mark only when the hovered hex changes, unless kenyszer is set. The path search
// runs only for a hex in the view, while input is accepted and an own corps is selected.
// utkeresesek_ counts these searches.
void TerkepKepernyo::CelFrissit(Hex h, bool kenyszer) {
  if (h == egerHex_ && !kenyszer) return;
  egerHex_ = h;
  cel_ = {};
  Ervenytelen();
  if (h.x < 0 || !BemenetEngedett()) return;
  const int c = KijeloltSajat();
  if (c == 0) return;
  ++utkeresesek_;
  cel_ = EgerCelSzamit(j_, j_.k.KijeloltOldal, c, h, terulet_);
}

void TerkepKepernyo::Kattintas(int x, int y, int gomb) {
  // A left click on the portrait opens the biography before any hex handling, since the portrait
  // lies over the panel.
  if (const Vezerlo* portre = Keres("portre"); gomb == SDL_BUTTON_LEFT && portre && portre->Tartalmaz(x, y)) {
    Eletrajz();
    return;
  }
  const Hex h = HexAlatta(x, y);
  if (h.x < 0 || !BemenetEngedett()) return;
  KampanyAllapot& k = j_.k;
  const int s = k.SorosOldal;
  if (gomb == SDL_BUTTON_LEFT) {
    // A left click on a hex becomes a kKattintas order; what it selects or does is left to the
    // rules.
    Parancs({kKattintas, h.x, h.y, s, 0, 0});
    return;
  }
  if (gomb != SDL_BUTTON_RIGHT) return;
  const int c = KijeloltSajat();
  // Ctrl with the right button turns the selected corps toward the clicked hex, if that hex has a
  // direction from the selected hex.
  if (SDL_GetModState() & KMOD_CTRL) {
    const int d = DirectionTo(k.KijeloltHex, h);
    if (c > 0 && d != kNincsIrany) Parancs({kFordulas, 0, 0, s, c, d});
    return;
  }
  // Without an own corps selected, a right click on the selected hex opens its city's window. A
  // hex without a city shows the panel lines in a message instead.
  if (c == 0) {
    if (h == k.KijeloltHex && k.HexRef(h).HexVaros >= 1 && k.HexRef(h).HexVaros <= kVarosSzam) {
      VarosAblak(k_, j_, k.HexRef(h).HexVaros, AblakParancsa());
      PanelFrissit();
    } else if (h == k.KijeloltHex) {
      std::vector<std::string> sorok = panel_;
      std::string szoveg;
      for (const std::string& sor : sorok) szoveg += sor + "\n";
      if (!szoveg.empty()) ui::Uzenet(a_, szoveg);
    }
    return;
  }
  const Hadtest& kh = k.HT(s, c);
  // A right click on the corps' own hex opens its side menu at the pointer.
  if (h == Hex{kh.X, kh.Y}) {
    OldalMenuNyit(x, y);
    return;
  }
  // Forced, so the decision to attack or move uses a fresh path even when the pointer never left
  // the hex.
  CelFrissit(h, true);
  if (cel_.jel == Celjelzes::Csata) {
    Tamadas(h, false);
  } else if (cel_.jel == Celjelzes::Mehet) {
    Parancs({kMozgas, h.x, h.y, s, c, 0});
  }
  // The mark is dropped after the action, so the next mouse move searches again.
  cel_ = {};
}

void TerkepKepernyo::Eletrajz() {
  const KampanyAllapot& k = j_.k;
  // The panel gives the portrait its place only while it shows the general.
  const Vezerlo* portre = Keres("portre");
  // The biography opens only for a general that the panel currently shows. In a network game,
  // TarsKepernyo must also allow it.
  const bool lathato = PanelTabornok() != nullptr && portre && portre->hely.w > 0;
  if (halozat_ && !halozat_->TarsKepernyo()) return;
  if (!EletrajzNyithato(j_, k.KijeloltOldal, k.KijeloltHadtest, lathato)) return;
  EletrajzAblak(k_, j_, k.KijeloltOldal, k.HT(k.KijeloltOldal, k.KijeloltHadtest).Tabornok);
  Ervenytelen();
}

void TerkepKepernyo::Tamadas(Hex cel, bool roham) {
  // TamadasMenet sends its orders back through Parancs, so a refused order is shown like any
  // other.
  const int s = j_.k.SorosOldal, c = KijeloltSajat();
  if (c == 0) return;
  const auto eredmeny = TamadasMenet(k_, j_, s, c, cel, roham, [this](const Utasitas& u) { return Parancs(u); });
  if (eredmeny == TamadasEredmeny::NemLehetseges) ui::Uzenet(a_, Tr("Ez a támadás nem lehetséges."));
  egerHex_ = {-1, -1};
  PanelFrissit();
  Ervenytelen();
}

// --- keys

bool TerkepKepernyo::Billentyu(const SDL_KeyboardEvent& e) {
  // The arrow keys scroll one step and then set utolso_, so Idozito waits a frame before repeating
  // them. Every other key it handles returns at once. Keys it does not handle return false, for
  // the form to use.
  const bool ctrl = (e.keysym.mod & KMOD_CTRL) != 0;
  switch (e.keysym.sym) {
    case SDLK_ESCAPE: Kilep(); return true;
    case SDLK_LEFT: Gorget(-lepes_, 0); break;
    case SDLK_RIGHT: Gorget(lepes_, 0); break;
    case SDLK_UP: Gorget(0, -lepes_); break;
    case SDLK_DOWN: Gorget(0, lepes_); break;
    case SDLK_a:
      if (!e.repeat) Fordit(false);
      return true;
    case SDLK_s:
      if (!e.repeat) Fordit(true);
      return true;
    case SDLK_u:
      // Undo by key is off in a network game, matching the hidden undo button.
      if (!e.repeat && BemenetEngedett() && !halozat_) Parancs({kVisszavonas, 0, 0, j_.k.SorosOldal, 0, 0});
      return true;
    case SDLK_F5:
      // Held down, the key repeats: one save per press.
      if (!e.repeat) GyorsMentes();
      return true;
    case SDLK_e:
      if (ctrl && !e.repeat) KorVegeKer();
      return true;
    case SDLK_t:
      // T shows the next tutorial group, only in a tutorial campaign while input is accepted.
      if (!e.repeat && j_.k.HadjaratTipus == kOktatoHadjarat && BemenetEngedett()) ShowNextTutorialGroup(j_);
      return true;
    case SDLK_SPACE:
      if (!e.repeat && email_) EmailLepes();
      else if (!e.repeat) NemElerheto();
      return true;
    case SDLK_m:
      if (!e.repeat && halozat_) CsevegesAblak();
      else if (!e.repeat) NemElerheto();
      return true;
    case SDLK_F1:
      if (!e.repeat) SugoAblak(k_);
      return true;
    default: return false;
  }
  utolso_ = SDL_GetTicks();
  return true;
}

// In a network game the session saves, and a false result ends the save without a note. The note
// then goes to the chat, because it cannot go in the shared log. A local game saves to
// kGyorsMentes and reports in the ticker. Either way, a failure shows the exception's text and
// does not count the save.
void TerkepKepernyo::GyorsMentes() {
  if (!BemenetEngedett()) return;
  if (halozat_) {
    // Both computers save; the log is part of the shared state, so the note goes by chat.
    const std::string sor = std::string("Játék mentve: ") + kHalozatiGyorsMentes;
    try {
      if (!halozat_->Mentes(kHalozatiGyorsMentes)) return;
    } catch (const std::exception& e) {
      ui::Uzenet(a_, e.what());
      return;
    }
    ++mentesek_;
    halozat_->Cseveges(sor);
    CsevegesJelez(sor);
    return;
  }
  try {
    SaveGame(j_, kGyorsMentes);
  } catch (const std::exception& e) {
    ui::Uzenet(a_, e.what());
    return;
  }
  ++mentesek_;
  HirAdd(j_, j_.k.NezoOldal, 0, kMentesExtra, "Játék mentve: gyorsmentes.sav", kMentesSzin);
  HirszalagFrissit(j_);
  Ervenytelen();
}

// Turns the selected corps one direction step left or right of its current facing.
void TerkepKepernyo::Fordit(bool jobbra) {
  if (!BemenetEngedett()) return;
  const int c = KijeloltSajat();
  if (c == 0) return;
  const int d = j_.k.HT(j_.k.SorosOldal, c).Irany;
  Parancs({kFordulas, 0, 0, j_.k.SorosOldal, c, jobbra ? TurnRight(d) : TurnLeft(d)});
}

// Steps through the side's corps, wrapping between 1 and n and skipping corps without regiments.
// From corps 5 of 5, a step of +1 gives 1. When the selection belongs to another side, the count
// starts at 0, so -1 wraps to n. After n tries with no corps found, nothing is selected.
void TerkepKepernyo::HadtestLeptet(int irany) {
  if (!BemenetEngedett()) return;
  const KampanyAllapot& k = j_.k;
  const int s = k.SorosOldal, n = k.Oldal[s].HadtestSzam;
  if (n < 1) return;
  int c = k.KijeloltOldal == s ? k.KijeloltHadtest : 0;
  for (int i = 0; i < n; ++i) {
    c += irany;
    if (c < 1) c = n;
    if (c > n) c = 1;
    if (k.HT(s, c).EzredSzam > 0) break;
  }
  const Hadtest& h = k.HT(s, c);
  if (h.EzredSzam <= 0) return;
  // The view centres only if the selection order was accepted.
  if (Parancs({kKijeloles, h.X, h.Y, s, c, 0})) Kozepre({h.X, h.Y});
}

void TerkepKepernyo::NemElerheto() { ui::Uzenet(a_, Tr("Ez még nem érhető el.")); }

// --- the side menu

void TerkepKepernyo::OldalMenuNyit(int x, int y) {
  if (!BemenetEngedett()) return;
  const int c = KijeloltSajat();
  if (c == 0) return;
  const auto pontok = OldalMenuPontok(j_.k, j_.k.SorosOldal, c);
  // A negative x means the menu opens from the order button, to the left of gomb1. A pointer
  // position is shifted 8 pixels right and kept clear of the panel.
  if (x < 0) {
    const Vezerlo* g = Keres("gomb1");
    x = g->hely.x - ValasztoMenu::kSzel - 4;
    y = g->hely.y;
  } else {
    x = std::min(x + 8, a_.Szel() - kPanelSzel - ValasztoMenu::kSzel);
  }
  // Kept for the formation and tactics submenus, which open at the same place.
  menuHely_ = SDL_Point{x, y};
  ValasztoMenu m(a_, MenuSorok(pontok), x, y);
  if (m.Futtat() == 1 && m.Valasztott() >= 0) {
    // The chosen row maps back to the muvelet of the same entry in pontok.
    MenuValasztas(static_cast<int>(pontok[static_cast<std::size_t>(m.Valasztott())].muvelet));
  }
  PanelFrissit();
}

// Opens the formation or tactics choice directly, placed beside the pressed button.
void TerkepKepernyo::GombMenu(const char* gomb, MenuMuvelet m) {
  const Vezerlo* g = Keres(gomb);
  menuHely_ = SDL_Point{g->hely.x - ValasztoMenu::kSzel - 4, g->hely.y};
  MenuValasztas(static_cast<int>(m));
}

// Every action needs input to be accepted and an own corps selected. Submenu rows count from 0
// while the order's value counts from 1, hence the + 1. An assault targets the corps' own hex with
// roham set.
void TerkepKepernyo::MenuValasztas(int muvelet) {
  if (!BemenetEngedett()) return;
  const int c = KijeloltSajat();
  if (c == 0) return;
  const int s = j_.k.SorosOldal;
  const Hadtest& h = j_.k.HT(s, c);
  switch (static_cast<MenuMuvelet>(muvelet)) {
    case MenuMuvelet::Sancolas: Parancs({kSancolas, 0, 0, s, c, 0}); break;
    case MenuMuvelet::Agyuzas: Parancs({kAgyuzas, 0, 0, s, c, 0}); break;
    case MenuMuvelet::Javitas: Parancs({kJavitas, 0, 0, s, c, 0}); break;
    case MenuMuvelet::Roham: Tamadas({h.X, h.Y}, true); break;
    case MenuMuvelet::Alakzat: {
      if (!ParancsElerheto(j_.k, s, h, kPAlakzat)) return;
      ValasztoMenu m(a_, AlakzatPontok(j_.k, s, c), menuHely_.x, menuHely_.y);
      if (m.Futtat() == 1 && m.Valasztott() >= 0) Parancs({kAlakzat, 0, 0, s, c, m.Valasztott() + 1});
      break;
    }
    case MenuMuvelet::Taktika: {
      if (!ParancsElerheto(j_.k, s, h, kPTaktika)) return;
      ValasztoMenu m(a_, TaktikaPontok(j_.k), menuHely_.x, menuHely_.y);
      if (m.Futtat() == 1 && m.Valasztott() >= 0) Parancs({kTaktika, 0, 0, s, c, m.Valasztott() + 1});
      break;
    }
    case MenuMuvelet::UjHadtest:
      if (ParancsElerheto(j_.k, s, h, kPUjHadtest) && j_.k.Oldal[s].HadtestSzam <= kMenuHadtestHatar) {
        UjHadtestAblak(k_, j_, AblakParancsa());
      }
      break;
    case MenuMuvelet::Athelyezes:
      if (ParancsElerheto(j_.k, s, h, kPAtadas)) AthelyezesAblak(k_, j_, AblakParancsa());
      break;
    case MenuMuvelet::Tabornok:
      if (ParancsElerheto(j_.k, s, h, kPTabornok)) TabornokCsereAblak(k_, j_, AblakParancsa());
      break;
    case MenuMuvelet::Reszletek: HadtestReszletekAblak(k_, j_, s, c, AblakParancsa()); break;
    case MenuMuvelet::Toborzas:
      if (ToborzasNyitva(j_.k, s, c)) Toborzas(j_.k.HexRef({h.X, h.Y}).HexVaros);
      break;
  }
  PanelFrissit();
  Ervenytelen();
}

// --- the army windows: their orders go through Parancs, so a refusal is shown and the panel follows

ParancsKuldo TerkepKepernyo::AblakParancsa() {
  // Lets the windows send orders through Parancs, so a refusal is shown and the panel is rebuilt
  // as for any other order.
  return [this](const Utasitas& u) { return Parancs(u); };
}

void TerkepKepernyo::Toborzas(int varos) {
  if (!BemenetEngedett()) return;
  ToborzasAblak(k_, j_, varos, AblakParancsa());
  PanelFrissit();
  Ervenytelen();
}

void TerkepKepernyo::HadtestLista() {
  if (!BemenetEngedett()) return;
  HadtestListaAblak(k_, j_, AblakParancsa(), [this](Hex h) { Kozepre(h); });
  PanelFrissit();
  Ervenytelen();
}

// --- the turn

void TerkepKepernyo::KorVegeKer() {
  // Ends the turn only if the order is accepted. What follows depends on the mode: network,
  // e-mail, or the computer moves run here.
  if (!BemenetEngedett()) return;
  if (!Parancs({kKorVege, 0, 0, j_.k.SorosOldal, 0, 0})) return;
  if (halozat_) {
    // The other computer's player moves now; his orders come through the session.
    egerHex_ = {-1, -1};
    cel_ = {};
    PanelFrissit();
    Ervenytelen();
    return;
  }
  if (email_) {
    // The orders are complete: they leave in the mail file, and the game goes back to the menu.
    EmailKuldes();
    Bezar();
    return;
  }
  KorVegeUtan();
}

void TerkepKepernyo::EmailLepes() {
  // Replays one step of the opponent's turn for each press of Space. When the replay has finished,
  // the viewing side is updated, and the ending is shown if the campaign is over.
  if (!email_->Folyik()) return;
  try {
    email_->Lepes();
  } catch (const std::exception& e) {
    // The state is back where the replay started; the game cannot go on from this file.
    ui::Uzenet(a_, e.what());
    Bezar();
    return;
  }
  egerHex_ = {-1, -1};
  cel_ = {};
  PanelFrissit();
  Ervenytelen();
  if (email_->Folyik()) return;
  // The opponent's turn end handed the move to this side.
  Jelzes("replay done");
  nezoOldal_ = j_.k.NezoOldal;
  if (j_.k.Kor.Eredmeny != 0) VegeKezel();
}

void TerkepKepernyo::EmailKuldes() {
  // Asks for a file name until the file is written. An empty answer, a closed screen or quitting
  // stops it. A bad name or a failed write shows the reason and asks again.
  while (Nyitva() && !a_.Kilep()) {
    const std::string nev = SzovegBekeres(k_, Tr("Add meg a mentés nevét!"));
    if (nev.empty()) return;  // the window was closed
    if (auto hiba = LevelNevHiba(nev)) {
      ui::Uzenet(a_, std::string(Tr("Ez a név nem lehet a levélfájl neve: ")) + *hiba);
      continue;
    }
    std::filesystem::path ut;
    try {
      ut = email_->LevelIrNevvel(nev);
    } catch (const std::exception& e) {
      // Never reported as written: the player may try another name or free the folder.
      ui::Uzenet(a_, std::string(Tr("A levélfájl nem készült el: ")) + e.what());
      continue;
    }
    LevelKeszAblak(k_, ut);
    return;
  }
}

// Runs the computer's moves while GepiLep returns true and the campaign goes on, showing the
// notice and cursor 2. Input is refused meanwhile, because gepLep_ makes BemenetEngedett false.
// After an exception the flags and cursor are reset, and the method returns before the hot-seat
// and ending checks.
void TerkepKepernyo::KorVegeUtan() {
  KampanyAllapot& k = j_.k;
  gepLep_ = true;
  gepJelzo_->lathato = true;
  a_.Kurzor(2);
  Mutat();
  try {
    while (k.Kor.Eredmeny == 0 && GepiLep(j_)) {
    }
  } catch (const std::exception& e) {
    gepLep_ = false;
    gepJelzo_->lathato = false;
    a_.Kurzor(1);
    ui::Uzenet(a_, e.what());
    return;
  }
  gepLep_ = false;
  gepJelzo_->lathato = false;
  a_.Kurzor(1);
  Jelzes("computer turn done");
  egerHex_ = {-1, -1};
  cel_ = {};
  PanelFrissit();
  Ervenytelen();
  // A different viewing side after the computer moves means players hand over the screen. The view
  // then centres on that side's first visible corps.
  if (k.NezoOldal != nezoOldal_) {
    // Hot seat: the other person takes the screen.
    nezoOldal_ = k.NezoOldal;
    for (int c = 1; c <= k.Oldal[k.NezoOldal].HadtestSzam; ++c) {
      if (HadtestLathato(k, k.NezoOldal, c)) {
        Kozepre({k.HT(k.NezoOldal, c).X, k.HT(k.NezoOldal, c).Y});
        break;
      }
    }
    // The rules have greeted the side to move by name.
    Mutat();
  }
  if (k.Kor.Eredmeny != 0) VegeKezel();
}

void TerkepKepernyo::VegeKezel() {
  // Set first, so that HalozatFigyel does not open the ending again while its window is open.
  vegeMutatva_ = true;
  const int v = VegeAblak(k_, j_);
  // In a network game the other player's "Fomenü" closes this map screen too.
  if ((v == kVegeFomenu || (halozat_ && halozat_->TarsMenu())) && VegeFomenu(k_, j_)) Bezar();
}

void TerkepKepernyo::Jelentes() {
  // The week's events as the report showed them, for a second look.
  KorelejeAblak(k_, j_, TaroltEsemenyek(), true);
}

// Collects the lines of the turn's events, so the report can be shown again with the same text.
std::vector<Mondat> TerkepKepernyo::TaroltEsemenyek() {
  std::vector<Mondat> sorok;
  for (const KorEsemeny& e : KorEsemenyekMutat(j_)) sorok.push_back(e.Sor);
  return sorok;
}

// --- the rules' screen

void TerkepKepernyo::HadtestFrissites(int s, int c) {
  Ervenytelen();
  const KampanyAllapot& k = j_.k;
  if (s < 1 || s > 2 || c < 1 || c > k.Oldal[s].HadtestSzam) return;
  const Hadtest& h = k.HT(s, c);
  const Hex hova{h.X, h.Y};
  // The last drawn hex of each corps is stored even when nothing glides, so the next step starts
  // from the right place.
  Hex& rajzolt = rajzoltHely_[{s, c}];
  const Hex honnan = rajzolt;
  rajzolt = hova;
  // Only a step of a march glides; a corps renumbered into this slot or placed anew jumps.
  if (h.Menetel && HexTavolsag(honnan, hova) == 1 && HadtestLathato(k, s, c)) Csuszas(s, c, honnan, hova);
}

// The glide has delay / frame time frames, between 1 and 25. A 300 ms delay with 20 ms frames
// gives 15 frames of 20 ms each. The position moves linearly by i / db, so the last frame stands
// on the destination hex. Each frame sleeps only what drawing left of its share.
void TerkepKepernyo::Csuszas(int s, int c, Hex honnan, Hex hova) {
  const SDL_Rect n = Nezet();
  const SDL_Point a = HexPont(honnan), b = HexPont(hova);
  const auto benne = [&n](SDL_Point p) { return SDL_PointInRect(&p, &n); };
  // A replayed step the player does not watch passes at once.
  if ((!benne(a) && !benne(b)) || animacioKeses_ <= 0 || (email_ && email_->CsendesLepes())) return;
  const int kocka = std::max(1, k_.beallitasok.KepKockaIdo());
  const int db = std::clamp(animacioKeses_ / kocka, 1, 25);
  for (int i = 1; i <= db; ++i) {
    mozgo_ = {s, c, {a.x + (b.x - a.x) * i / db, a.y + (b.y - a.y) * i / db}};
    const Uint32 kezd = SDL_GetTicks();
    // Input stays queued for after the step; the window only keeps answering its system.
    SDL_PumpEvents();
    Mutat();
    ++csuszasKockak_;
    const Uint32 eltelt = SDL_GetTicks() - kezd;
    const Uint32 varni = static_cast<Uint32>(animacioKeses_ / db);
    if (eltelt < varni) SDL_Delay(varni - eltelt);
  }
  // Clearing mozgo_ puts the corps back on its hex. The draw time is reset so that Eletben does
  // not redraw at once.
  mozgo_ = {};
  utolsoRajz_ = SDL_GetTicks();
}
void TerkepKepernyo::VarosFrissites(int) { Ervenytelen(); }
void TerkepKepernyo::SancFrissites(Hex) { Ervenytelen(); }
void TerkepKepernyo::Hirszalag() { Ervenytelen(); }

void TerkepKepernyo::Kozepre(Hex hex) {
  if (!j_.k.InsideMap(hex)) return;
  const Pixel p = HexToPixel(hex);
  CentreOn(p.x, p.y);
}

void TerkepKepernyo::Eletben() {
  // Only the window's own events are served while the rules work. The player's input waits
  // for the dialogs and the battle screen that follow; during the computer's turn, outside a
  // battle, it is dropped, as orders are not taken then.
  SDL_PumpEvents();
  // The flushed range covers key, text and mouse events, so clicks made during the computer's turn
  // are not acted on later.
  if (gepLep_ && !csata_) SDL_FlushEvents(SDL_KEYDOWN, SDL_MOUSEWHEEL);
  SDL_Event e;
  // Only quit and window events are taken from the queue and passed to the window.
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) == 1 ||
         SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
    a_.AblakEsemeny(e);
  }
  const Uint32 most = SDL_GetTicks();
  // Redraws at most once per frame time, counted from the last draw.
  if (most - utolsoRajz_ < static_cast<Uint32>(k_.beallitasok.KepKockaIdo())) return;
  a_.Ido();
  PanelFrissit();
  Mutat();
}

// Queued until the rules ask for the report in Koreleje.
void TerkepKepernyo::Esemeny(const Mondat& sor) { esemenyek_.push_back(sor); }

void TerkepKepernyo::Koreleje() {
  // Moved out first, so lines queued while the report is open go to the next one; clear gives a
  // known empty state after the move.
  const std::vector<Mondat> sorok = std::move(esemenyek_);
  esemenyek_.clear();
  Mutat();
  Jelzes("turn report open");
  KorelejeAblak(k_, j_, sorok, false, halozat_ != nullptr);
}

void TerkepKepernyo::Uzenet(const Mondat& sor) {
  // The Hungarian text is kept in uzenetek_, while the window shows the translation.
  uzenetek_.push_back(Magyarul(sor));
  UzenetAblak(k_, Tr(sor));
}

void TerkepKepernyo::Figyelmeztetes(const std::string& szoveg) { ui::Uzenet(a_, Tr(szoveg)); }

void TerkepKepernyo::CsataKezdet() {
  // The battle's sounds are not mixed with the music.
  zeneSzunet_ = hatasok_.Be() && zeneBe_;
  if (zeneSzunet_) zene_.Szunet();
  // The overlay refers to the battle form, so it is dropped before a new form replaces the old
  // one.
  csataFelul_.reset();
  csata_ = std::make_unique<CsataUrlap>(k_, j_, k_.beallitasok.CsataKeses());
  csataFelul_ = std::make_unique<Felul>(*csata_);
  // The game's cursor over the battle, also while the computer moves.
  csataKurzor_ = a_.AktivKurzor();
  a_.Kurzor(1);
  csata_->Mutat();
  Jelzes("battle screen open");
}

void TerkepKepernyo::CsataNaplo(const Mondat& sor, int kep) {
  if (!csata_) return;
  csata_->Sor(Tr(sor), kep);
  csata_->Szunet();
}

// Order matters here. The overlay goes before the form it refers to. The form runs its closing
// loop before it is destroyed. The music and cursor come back only after that.
void TerkepKepernyo::CsataVege() {
  if (!csata_) return;
  // The battle noise ends; the result music (or, after a draw, nothing) follows it.
  hatasok_.IsmetlesKi();
  csata_->Eldolt();
  Jelzes("battle decided");
  csataFelul_.reset();
  csata_->Futtat();
  csata_.reset();
  // After an assault battle the sound effects stop fully.
  if (j_.k.Csata.CsataTipus == kRohamCsata) hatasok_.Leallit();
  if (zeneSzunet_) zene_.Folytat();
  zeneSzunet_ = false;
  Jelzes("battle screen closed");
  a_.Kurzor(csataKurzor_);
  egerHex_ = {-1, -1};
  PanelFrissit();
  Ervenytelen();
}

// Every sound number is recorded in hangok_, and also in csataHangok_ while a battle form is open.
void TerkepKepernyo::Hang(int szam) {
  hatasok_.Lejatszik(szam);
  hangok_.push_back(szam);
  if (!csata_) return;
  csata_->HangKeres(szam);
  csataHangok_.push_back(szam);
}

// --- the loop

void TerkepKepernyo::Idozito(Uint32 most) {
  // The network checks run on every tick. Scrolling happens at most once per frame time.
  if (halozat_) HalozatFigyel(most);
  if (most - utolso_ < static_cast<Uint32>(k_.beallitasok.KepKockaIdo())) return;
  utolso_ = most;
  int dx = egerDx_, dy = egerDy_;
  const Uint8* bill = SDL_GetKeyboardState(nullptr);
  // Held arrow keys override the edge direction from the mouse, one axis at a time.
  if (bill[SDL_SCANCODE_LEFT]) dx = -1;
  if (bill[SDL_SCANCODE_RIGHT]) dx = 1;
  if (bill[SDL_SCANCODE_UP]) dy = -1;
  if (bill[SDL_SCANCODE_DOWN]) dy = 1;
  if (dx || dy) Gorget(dx * lepes_, dy * lepes_);
}

void TerkepKepernyo::Beallitasok() {
  // The settings dialog works on a copy in mod. A FajlHiba leaves every setting as it was.
  JatekMod mod{j_};
  mod.gorgetesLepes = lepes_;
  mod.zene = zeneBe_;
  mod.hangok = hatasok_.Be();
  try {
    BeallitasUrlap s(k_, &mod);
    s.Futtat();
  } catch (const FajlHiba& e) {
    ui::Uzenet(a_, e.what());
    return;
  }
  lepes_ = mod.gorgetesLepes;
  // Only a positive delay replaces the current one, so 0 keeps the glide as it is.
  if (mod.animacioKeses > 0) animacioKeses_ = mod.animacioKeses;
  // The switches act at once: the music stops (the library stays loaded) or starts again
  // from its beginning.
  hatasok_.Bekapcsol(mod.hangok);
  if (mod.zene != zeneBe_) {
    zeneBe_ = mod.zene;
    if (!zeneBe_ || k_.hang.Nyit()) ZeneKapcsolo(zene_, zeneBe_);
  }
  // The window size may have changed, so the screen is laid out again and the offset clamped.
  a_.LogikaiMeret(k_.setup.Szelesseg(), k_.setup.Magassag());
  Elhelyez();
  Gorget(0, 0);
  PanelFrissit();
  if (mod.kilepett) Bezar();
}

// --- the network game

bool TerkepKepernyo::EngedelyVar() {
  // Waits, with cursor 2, until the previous order is acknowledged, the session leaves play, the
  // screen closes or the window quits. It returns true only when acknowledged while still in play.
  // The loop keeps the window answering and sleeps 2 ms between checks.
  if (j_.halozatEngedely) return true;
  const int kurzor = a_.AktivKurzor();
  a_.Kurzor(2);
  while (!j_.halozatEngedely && halozat_->Allapot() == MenetAllapot::Jatek && Nyitva() && !a_.Kilep()) {
    // The window only answers its system meanwhile; the player's input waits.
    SDL_PumpEvents();
    a_.Ido();
    a_.Hatter();
    if (!j_.halozatEngedely) SDL_Delay(2);
  }
  a_.Kurzor(kurzor);
  return j_.halozatEngedely && halozat_->Allapot() == MenetAllapot::Jatek;
}

void TerkepKepernyo::HalozatFigyel(Uint32 most) {
  const KampanyAllapot& k = j_.k;
  const bool fut = halozat_->Allapot() == MenetAllapot::Jatek;
  const bool sajatKor = k.SorosOldal == k.NezoOldal;
  // The hourglass while this computer waits for the other: an acknowledgement, his map
  // screen, a shared window he has not closed yet.
  const bool var = fut && sajatKor && k.Kor.Eredmeny == 0 && !halozat_->Lephet();
  // Logged once, at the change into a free own turn, since sajatKorJelezve_ remembers the last
  // state.
  if (fut && sajatKor && !var && !sajatKorJelezve_) Jelzes("our turn");
  sajatKorJelezve_ = fut && sajatKor && !var;
  // Cursor 2 while waiting for the other player or for an acknowledgement. During the computer's
  // moves the cursor is left alone.
  const int kurzor = var || (fut && !j_.halozatEngedely) ? 2 : 1;
  if (a_.AktivKurzor() != kurzor && !gepLep_) a_.Kurzor(kurzor);
  const std::string jel = !fut || k.Kor.Eredmeny != 0 ? ""
                          : !sajatKor                 ? Tr("A másik játékos lép...")
                          : var                       ? Tr(kTarsraVar)
                                                      : "";
  // Updates only when the visibility is wrong or the text changed. The notice is re-centred
  // because its width follows its text.
  if (jel.empty() == tarsJelzo_->lathato || (!jel.empty() && jel != tarsJelzo_->Szoveg())) {
    tarsJelzo_->lathato = !jel.empty();
    if (!jel.empty()) tarsJelzo_->SzovegBeallit(jel);
    const SDL_Rect n = Nezet();
    tarsJelzo_->hely.x = n.x + (n.w - tarsJelzo_->hely.w) / 2;
    Ervenytelen();
  }
  // A received chat line hides after kCsevegesIdo, 12 seconds after it was shown.
  if (csevegesJelzo_->lathato && most - csevegesOta_ > kCsevegesIdo) {
    csevegesJelzo_->lathato = false;
    Ervenytelen();
  }
  // The other player's order may have ended the campaign.
  if (k.Kor.Eredmeny != 0 && !vegeMutatva_ && !halozat_->Elfoglalt() && j_.utasitasMelyseg == 0) VegeKezel();
}

void TerkepKepernyo::CsevegesJelez(const std::string& sor) {
  // Every line is kept in csevegesek_, which the chat window shows as history.
  csevegesek_.push_back(sor);
  csevegesJelzo_->SzovegBeallit(sor);
  csevegesJelzo_->lathato = true;
  csevegesOta_ = SDL_GetTicks();
  Ervenytelen();
}

void TerkepKepernyo::CsevegesAblak() {
  // The M typed to open the window is no part of the line.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_TEXTINPUT);
  const std::string szoveg = CsevegesBekeres(k_, csevegesek_);
  if (szoveg.empty() || !halozat_ || halozat_->Allapot() != MenetAllapot::Jatek) return;
  halozat_->Cseveges(szoveg);
  // The notice shows the line as the session logged it, not the raw input.
  CsevegesJelez(halozat_->naplo.back());
}

void TerkepKepernyo::Kilep() {
  // Closes the screen only after the player confirms.
  if (Kerdes(a_, Tr("Kilépsz a hadjáratból a fômenübe?"))) Bezar();
}

}  // namespace kel::ui
