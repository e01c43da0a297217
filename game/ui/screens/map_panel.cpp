// Drawing of the map screen: the map with its sprites and marks, the side panel, the
// mini-map and the message ticker.
#include <algorithm>
#include <iostream>

#include "game/army/corps.h"
#include "game/army/generals.h"
#include "game/map/hex_corps.h"
#include "game/map/supply.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/settings.h"

namespace kel::ui {

namespace {

// The panel's fill colour, drawn as one rectangle over the full height of the window to the right
// of the map view.
constexpr SDL_Color kPanel{58, 44, 28, 255};
constexpr SDL_Color kPanelSzoveg{240, 228, 200, 255};
constexpr SDL_Color kHalvany{190, 178, 150, 255};
// Alpha 150 of 255 on black: the ticker strip covers the bottom of the map without hiding it
// fully, if the renderer blends.
constexpr SDL_Color kHirszalagHatter{0, 0, 0, 150};
constexpr SDL_Color kKeret{255, 255, 255, 255};
// Vertical step of one ticker line in pixels. The strip is db * 15 + 8 pixels tall, so three lines
// give 53 pixels.
constexpr int kHirSorMag = 15;
// Frame time of the looping sprite animations. The frame is SDL_GetTicks() / 150 modulo the frame
// count, so at 1000 ms with 4 frames that is 6 % 4 = frame 2.
constexpr int kAnimacioMs = 150;

// Unpacks a colour stored with red in the low byte, green in the middle byte and blue in the third
// byte. Alpha is always opaque, so 0x0000FF gives {255, 0, 0, 255}.
SDL_Color BgrSzin(int bgr) {
  return SDL_Color{static_cast<Uint8>(bgr & 0xFF), static_cast<Uint8>((bgr >> 8) & 0xFF),
                   static_cast<Uint8>((bgr >> 16) & 0xFF), 255};
}

// The level colours of morale, readiness and supply.
SDL_Color SzintSzin(int ertek) {
  // The thresholds are 70 and above, then 40 to 69, then below 40. RajzolPanel passes the lowest
  // of the three values, so 80, 65 and 30 give the last colour.
  if (ertek >= 70) return SDL_Color{140, 230, 120, 255};
  if (ertek >= 40) return SDL_Color{240, 220, 90, 255};
  return SDL_Color{240, 110, 90, 255};
}

}  // namespace

// Draws one text line at (x, y) and moves y down by the rendered height. If no text picture is
// produced, y still moves by meret + 3, so the following lines keep their layout. y is both input
// and output.
void TerkepKepernyo::Sor(const std::string& s, int x, int& y, SDL_Color szin, int meret) {
  if (KepPtr k = a_.Szoveg(s, Betu::Sans, meret, szin)) {
    a_.Rajzol(k, x, y);
    y += k->Mag();
  } else {
    y += meret + 3;
  }
}

// Pictures are cached by file name, and a failed load is cached too, as a null entry. A missing
// file is therefore logged once and not read again at every frame. Without a picture, a filled box
// with a border and the centred letter betu is drawn in its place.
void TerkepKepernyo::PanelKep(const std::string& nev, const SDL_Rect& hova, char betu) {
  auto it = panelKepek_.find(nev);
  if (it == panelKepek_.end()) {
    KepPtr k;
    // Only FajlHiba is caught here; any other exception from loading leaves the method.
    try {
      k = a_.Kep(nev);
    } catch (const FajlHiba&) {
      std::clog << "kelmoria: picture \"" << nev << "\" is missing; drawing a marker\n";
    }
    // A null k is stored as well, which is what stops the lookup from retrying the file.
    it = panelKepek_.emplace(nev, k).first;
  }
  if (it->second) {
    a_.Rajzol(it->second, hova);
    return;
  }
  a_.Teglalap(hova, SDL_Color{96, 80, 60, 255}, true);
  a_.Teglalap(hova, kHalvany, false);
  // A two-character buffer with a terminating zero turns the single letter into a string for the
  // text renderer.
  const char s[2] = {betu, 0};
  if (KepPtr t = a_.Szoveg(s, Betu::Sans, 14, kPanelSzoveg)) {
    a_.Rajzol(t, hova.x + (hova.w - t->Szel()) / 2, hova.y + (hova.h - t->Mag()) / 2);
  }
}

// Rebuilds panel_ from the campaign state. The hex lines come first, and only when the selected
// hex lies on the map. The selected corps' lines follow, even when no hex is selected. Last, the
// hint texts of the portrait and weather areas are set. It is called after orders, windows and
// redraws, so panel_ always follows the current state.
void TerkepKepernyo::PanelFrissit() {
  const KampanyAllapot& k = j_.k;
  panel_.clear();
  const Hex h = k.KijeloltHex;
  if (k.InsideMap(h)) {
    const HexMezo& m = k.HexRef(h);
    panel_.push_back("Hex: " + std::to_string(h.x) + ";" + std::to_string(h.y));
    // Only the values 1 and 2 index SancNev, and an empty name adds no line.
    if (m.Sanc >= 1 && m.Sanc <= 2 && !k.SancNev[m.Sanc].empty()) panel_.push_back(k.SancNev[m.Sanc]);
    // Searched for the side to move as the rules would store it; the screen keeps its own copy.
    const int ellatmany = k.SorosOldal >= 1 && k.SorosOldal <= 2
                              ? HexSupply(k, {.Oldal = k.SorosOldal, .Ellenseg = k.MasikOldal}, h, true, terulet_)
                              : m.HexEllatmany;
    panel_.push_back(std::string(Tr("Ellátmány: ")) + std::to_string(ellatmany));
    if (m.HexVaros >= 1 && m.HexVaros <= kVarosSzam) {
      const Varos& v = k.Varosok[m.HexVaros];
      panel_.push_back(v.VarosNev + " (" + std::to_string(v.Ertek) + ")");
      if (v.VarosTipus == kVarosTipusErod) {
        panel_.push_back(std::string(Tr("Fal")) + ": " + std::to_string(v.Fal) + "/" + std::to_string(v.FalMax));
      }
    }
    // The count adds both sides' corps lists for the hex, passing true only for the list of the
    // viewing side.
    int lathato = 0;
    for (int s = 1; s <= 2; ++s) lathato += static_cast<int>(HexHadtestLista(k, s, h, s == k.NezoOldal).size());
    panel_.push_back(std::string(Tr("Hadtestek")) + ": " + std::to_string(lathato));
  }
  // HadtestPanelSorok returns an empty list for an invalid side or corps index, so this adds
  // nothing then.
  for (const std::string& s : HadtestPanelSorok(k, k.KijeloltOldal, k.KijeloltHadtest)) panel_.push_back(s);
  // The hints of the weather pictures.
  const auto sugo = [this](const char* nev, std::string s) {
    // The hint is set only when a control of that name exists and is a SugoTerulet; otherwise the
    // call does nothing.
    if (auto* v = dynamic_cast<SugoTerulet*>(Keres(nev))) v->sugo = std::move(s);
  };
  // An index outside the name table gives an empty name, so the hint shows only its label.
  const auto nevBol = [](const auto& tabla, int i) { return tabla.Benne(i) ? tabla[i] : std::string(); };
  const Tabornok* t = PanelTabornok();
  // Without a general the portrait hint is emptied.
  sugo("portre", t ? t->Keresztnev + " " + t->Vezeteknev : std::string());
  sugo("homero", std::string(Tr("Hömérséklet: ")) + nevBol(k.HomersekletNev, k.Homerseklet));
  sugo("idojaras", std::string(Tr("Idöjárás: ")) + nevBol(k.IdojarasNev, k.Idojaras));
  sugo("talaj", std::string(Tr("Talaj: ")) + nevBol(k.TalajNev, k.Talaj));
  sugo("folyok", std::string(Tr("Folyók: ")) + nevBol(k.FolyoNev, k.Folyok));
  sugo("duna", std::string(Tr("Duna: ")) + nevBol(k.DunaNev, k.Duna));
}

// Records the time of the last full draw. Eletben and Csuszas use utolsoRajz_ to redraw at most
// once per frame time.
void TerkepKepernyo::Rajzol() {
  utolsoRajz_ = SDL_GetTicks();
  Urlap::Rajzol();
}

// The map, sprites, hover marks and ticker are clipped to the view, so nothing spills onto the
// panel. The clip is removed before the panel is drawn.
void TerkepKepernyo::RajzolHatter() {
  const KampanyAllapot& k = j_.k;
  const SDL_Rect n = Nezet();
  // The source is at most the map's size, so a map smaller than the view is copied unscaled.
  // Gorget keeps eltolas_ inside the map.
  const SDL_Rect forras{eltolas_.x, eltolas_.y, std::min(n.w, terkep_->Szel()), std::min(n.h, terkep_->Mag())};
  const SDL_Rect hova{n.x, n.y, forras.w, forras.h};
  SDL_RenderSetClipRect(a_.R(), &n);
  SDL_RenderCopy(a_.R(), terkep_->Textura(), &forras, &hova);

  // Sprites within the view (with a margin for their size).
  std::vector<int> rossz;
  // TerkepSpriteok fills spriteok_ and reports the bad nation values it met. Each value is logged
  // only the first time it is inserted into rosszZaszlo_.
  TerkepSpriteok(k, spriteok_, &rossz);
  for (int v : rossz) {
    if (rosszZaszlo_.insert(v).second) std::clog << "kelmoria: ZaszloFrissit rossz nemzettel: " << v << "\n";
  }
  // A corps on the march is drawn last, between its two hexes.
  const auto menetel = [this](const TerkepSprite& s) {
    // Matches both the corps and its shadow sprite of the corps being moved. This is possible only
    // while mozgo_.hadtest is positive, which Csuszas sets during a glide.
    return mozgo_.hadtest > 0 && (s.fajta == SpriteFajta::Hadtest || s.fajta == SpriteFajta::Arnyek) &&
           s.oldal == mozgo_.oldal && s.hadtest == mozgo_.hadtest;
  };
  for (const TerkepSprite& s : spriteok_) {
    if (menetel(s)) continue;
    const SDL_Point p = HexPont(s.hex);
    // A sprite whose hex centre lies up to 100 pixels outside the view is still drawn, since its
    // picture can reach into the view.
    if (p.x < n.x - 100 || p.y < n.y - 100 || p.x > n.x + n.w + 100 || p.y > n.y + n.h + 100) continue;
    sprite_.Rajzol(s.nev, s.kocka, p.x, p.y, s.oldal, s.betu);
  }
  // A second pass draws the gliding corps at its interpolated point, so it lies above every other
  // sprite.
  for (const TerkepSprite& s : spriteok_) {
    if (menetel(s)) sprite_.Rajzol(s.nev, s.kocka, mozgo_.hely.x, mozgo_.hely.y, s.oldal, s.betu);
  }

  // The marks under the mouse.
  if (egerHex_.x >= 0) {
    const SDL_Point p = HexPont(egerHex_);
    // When sprite_ reports the hexa picture with potlek set, an outline is drawn instead. The six
    // corners lie ±42 and ±21 pixels across and 36 pixels up and down from the centre, with the
    // first corner repeated to close the line.
    if (sprite_.Kep("hexa", 0, ' ').potlek) {
      const SDL_Point sarkok[7] = {{p.x - 42, p.y}, {p.x - 21, p.y - 36}, {p.x + 21, p.y - 36}, {p.x + 42, p.y},
                                   {p.x + 21, p.y + 36}, {p.x - 21, p.y + 36}, {p.x - 42, p.y}};
      SDL_SetRenderDrawColor(a_.R(), 255, 255, 255, 255);
      SDL_RenderDrawLines(a_.R(), sarkok, 7);
    } else {
      sprite_.Rajzol("hexa", 0, p.x, p.y);
    }
    std::string szoveg;
    switch (cel_.jel) {
      case Celjelzes::Mehet: {
        const auto& m = sprite_.Kep("mehet", 1, 'M');
        // std::max(1, ...) keeps the modulo from dividing by zero when the picture reports no
        // frames.
        sprite_.Rajzol("mehet", static_cast<int>(SDL_GetTicks() / kAnimacioMs) % std::max(1, m.kockak), p.x, p.y, 1, 'M');
        szoveg = std::to_string(cel_.koltseg);
        break;
      }
      case Celjelzes::Tilt: sprite_.Rajzol("tilt", 0, p.x, p.y, 0, 'X'); break;
      case Celjelzes::Csata:
        sprite_.Rajzol("csata", 0, p.x, p.y, 2, 'C');
        // The chance gets a percent sign. The label box sits 24 pixels right of the hex centre, is
        // vertically centred, and has 3 pixels of padding on each side.
        szoveg = std::to_string(cel_.esely) + "%";
        break;
      case Celjelzes::CsataTilt: sprite_.Rajzol("csatatilt", 0, p.x, p.y, 0, 'X'); break;
      case Celjelzes::Semmi: break;
    }
    if (!szoveg.empty()) {
      if (KepPtr t = a_.Szoveg(szoveg, Betu::Sans, 16, kFeher)) {
        const SDL_Rect r{p.x + 24, p.y - t->Mag() / 2 - 1, t->Szel() + 6, t->Mag() + 2};
        a_.Teglalap(r, SDL_Color{0, 0, 0, 170}, true);
        a_.Rajzol(t, r.x + 3, r.y + 1);
      }
    }
  }
  // The ticker is drawn before the clip is removed, so it stays inside the view.
  RajzolHirszalag();
  SDL_RenderSetClipRect(a_.R(), nullptr);
  RajzolPanel();
}

// Only messages with a non-empty Szoveg are counted and drawn, so the count and the drawn rows
// match. The strip sits at the bottom of the view, for example starting at n.h - 53 for three
// lines. The text starts 4 pixels below the strip's top.
void TerkepKepernyo::RajzolHirszalag() {
  const KampanyAllapot& k = j_.k;
  const SDL_Rect n = Nezet();
  int db = 0;
  for (const Hir& h : k.Hirszalag) db += h.Szoveg.empty() ? 0 : 1;
  if (db == 0) return;
  // The most recent line at the bottom; the strip is as tall as its lines.
  const SDL_Rect sav{n.x, n.y + n.h - db * kHirSorMag - 8, n.w, db * kHirSorMag + 8};
  a_.Teglalap(sav, kHirszalagHatter, true);
  int y = sav.y + 4;
  for (const Hir& h : k.Hirszalag) {
    if (h.Szoveg.empty()) continue;
    // If no text picture is produced, y still advances, so later lines keep their rows.
    if (KepPtr t = a_.Szoveg(Tr(h.Sor), Betu::Sans, 12, BgrSzin(h.Szin))) a_.Rajzol(t, sav.x + 8, y);
    y += kHirSorMag;
  }
}

// y is both input and output. The date and morale lines advance a local yy down the left, while
// the flag of the side to move is drawn 48x30 at the right edge from the original y. y then
// continues below the taller of the two.
void TerkepKepernyo::RajzolDatumIdojaras(int& y) {
  const KampanyAllapot& k = j_.k;
  const int x0 = a_.Szel() - kPanelSzel + 8;
  int yy = y;
  Sor(DatumSzoveg(k.Most), x0, yy, kPanelSzoveg, 18);
  // Any side value other than 2 is drawn as side 1; the viewing side below follows the same rule.
  const int soros = k.SorosOldal == 2 ? 2 : 1;
  PanelKep(soros == 1 ? "pictures\\zaszlomagyar.bmp" : "pictures\\zaszloosztrak.bmp",
           SDL_Rect{a_.Szel() - 8 - 48, y, 48, 30}, soros == 1 ? 'M' : 'O');
  const int nezo = k.NezoOldal == 2 ? 2 : 1;
  std::string lelkes = std::string(Tr("Lelkesedés: ")) + std::to_string(k.Oldal[nezo].Lelkesedes);
  // With Felderites 0 the other side's value is shown as well.
  if (k.Felderites == 0) lelkes += " / " + std::to_string(k.Oldal[MasOldal(nezo)].Lelkesedes);
  Sor(lelkes, x0, yy, kPanelSzoveg);
  y = std::max(yy, y + 30) + 4;
  // Thermometer and the four weather animations.
  const SDL_Rect homero{x0, y, 20, 40};
  PanelKep("pictures\\h" + std::to_string(k.Homerseklet) + ".bmp", homero, 'h');
  // The hint areas created in GombokLetrehoz are moved to where their pictures are drawn at each
  // frame, so hovering finds them.
  Keres("homero")->hely = homero;
  const char* nevek[] = {"idojaras", "talaj", "folyok", "duna"};
  const std::string kepek[] = {"i" + std::to_string(k.Idojaras), "t" + std::to_string(k.Talaj),
                               "f" + std::to_string(k.Folyok), "d" + std::to_string(k.Duna)};
  // The four 40x40 boxes start 28 pixels right of the thermometer, 48 pixels apart: at x0 + 28,
  // 76, 124 and 172.
  for (int i = 0; i < 4; ++i) {
    const SDL_Rect r{x0 + 28 + i * 48, y, 40, 40};
    // The sprite name is the first letter plus the value, for example "i3" for Idojaras 3. That
    // letter is also the fallback marker.
    const auto& kep = sprite_.Kep(kepek[i], 0, kepek[i][0]);
    const int kocka = static_cast<int>(SDL_GetTicks() / kAnimacioMs) % std::max(1, kep.kockak);
    const SDL_Rect forras = kep.Kocka(kocka);
    SDL_RenderCopy(a_.R(), kep.kep->Textura(), &forras, &r);
    Keres(nevek[i])->hely = r;
  }
  // The 40-pixel boxes plus a 4-pixel gap.
  y += 44;
}

// Draws the panel from the top down: the date and weather, a one-pixel separator, the terrain
// picture with the portrait, then the lines of panel_. The lines stop before the button block.
void TerkepKepernyo::RajzolPanel() {
  const KampanyAllapot& k = j_.k;
  const int x0 = a_.Szel() - kPanelSzel;
  a_.Teglalap(SDL_Rect{x0, 0, kPanelSzel, a_.Mag()}, kPanel, true);
  int y = 6;
  RajzolDatumIdojaras(y);
  const int szel = kPanelSzel - 16;
  a_.Teglalap(SDL_Rect{x0 + 8, y, szel, 1}, kHalvany, true);
  y += 4;
  if (k.InsideMap(k.KijeloltHex)) {
    const int terep = k.HexRef(k.KijeloltHex).Terep;
    PanelKep("pictures\\taj\\" + std::to_string(terep) + ".bmp", SDL_Rect{x0 + 8, y, 72, 48}, 'T');
    // The general's portrait beside it, for a corps whose lines the panel shows.
    Vezerlo* portre = Keres("portre");
    // The portrait area is zeroed at each frame and given a size only when a general is drawn. A
    // click or hover on an empty spot therefore finds nothing, and Eletrajz checks for a positive
    // width.
    portre->hely = SDL_Rect{0, 0, 0, 0};
    int mag = 48;
    if (const Tabornok* t = PanelTabornok()) {
      const SDL_Rect r{x0 + 88, y, 48, 60};
      PanelKep(PortreFajl(k.KijeloltOldal, t->Portre, false), r, 'P');
      portre->hely = r;
      mag = r.h;
    }
    y += mag + 4;
  }
  // Text stops 4 pixels above gomb1, which Elhelyez puts at the top left of the button block. Each
  // line needs 14 pixels before alja.
  const int alja = Keres("gomb1")->hely.y - 4;
  for (const std::string& s : panel_) {
    if (y + 14 > alja) break;
    SDL_Color szin = kPanelSzoveg;
    // Morale, readiness and supply of an own corps in their level's colour.
    if (s.rfind(Tr("Morál"), 0) == 0 && k.KijeloltOldal >= 1 && k.KijeloltOldal <= 2 && k.KijeloltHadtest >= 1 &&
        k.KijeloltHadtest <= k.Oldal[k.KijeloltOldal].HadtestSzam) {
      const Hadtest& h = k.HT(k.KijeloltOldal, k.KijeloltHadtest);
      szin = SzintSzin(std::min({h.Moral, h.Keszenlet, h.Ellatmany}));
    }
    Sor(s, x0 + 8, y, szin);
  }
}

// Uses the texture prepared by KisTerkepKeszit, or scales the full map when it is missing. arany
// is the mini-map width over the map width. For a 2000-pixel map and a 224-pixel mini-map it is
// 0.112, so the hex pixel (1000, 500) lands 112 and 56 pixels inside.
void TerkepKepernyo::RajzolKisTerkep() {
  const KampanyAllapot& k = j_.k;
  const SDL_Rect kis = KisTerkep();
  SDL_RenderCopy(a_.R(), (kisTerkep_ ? kisTerkep_ : terkep_)->Textura(), nullptr, &kis);
  const double arany = static_cast<double>(kis.w) / std::max(1, terkep_->Szel());
  const auto pont = [&](Hex h) {
    const Pixel p = HexToPixel(h);
    return SDL_Point{kis.x + static_cast<int>(p.x * arany), kis.y + static_cast<int>(p.y * arany)};
  };
  // Each city on the map becomes a 4x4 square in its owner's colour; cities off the map are
  // skipped.
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    if (!k.InsideMap({c.X, c.Y})) continue;
    const SDL_Point p = pont({c.X, c.Y});
    a_.Teglalap(SDL_Rect{p.x - 2, p.y - 2, 4, 4}, OldalSzin(c.Tulajdonos), true);
  }
  // Only corps sprites are marked, not shadows: side 1 in red and any other side in yellow.
  for (const TerkepSprite& s : spriteok_) {
    if (s.fajta != SpriteFajta::Hadtest) continue;
    const SDL_Point p = pont(s.hex);
    a_.Teglalap(SDL_Rect{p.x - 1, p.y - 1, 3, 3}, s.oldal == 1 ? SDL_Color{255, 60, 60, 255} : SDL_Color{255, 255, 120, 255},
                true);
  }
  const SDL_Rect n = Nezet();
  // The view frame is the scroll offset and view size scaled by arany, and is never narrower or
  // shorter than 2 pixels.
  const SDL_Rect r{kis.x + static_cast<int>(eltolas_.x * arany), kis.y + static_cast<int>(eltolas_.y * arany),
                   std::max(2, static_cast<int>(n.w * arany)), std::max(2, static_cast<int>(n.h * arany))};
  a_.Teglalap(r, kKeret, false);
  a_.Teglalap(kis, kHalvany, false);
}

}  // namespace kel::ui
