/*
 * Builds the list of sprites the map draws for a campaign state (fortresses, entrenchments, city
 * flags, the selected corps' shadow, then the visible corps), in the order they are drawn, and
 * turns a sprite's picture name into texture frames. Pictures are looked up in the archive once
 * per name and side and then cached. A missing picture is reported once and replaced by a circle
 * in the side's colour with a letter. SpriteKepek::Rajzol draws one frame centred on a window
 * point.
 */
#include "game/ui/screens/map_sprites.h"

#include <algorithm>
#include <iostream>

#include "game/core/records.h"

namespace kel::ui {

namespace {

constexpr int kPotlekMeret = 36;

// The letter printed on a corps placeholder; any other icon number gets 'H'.
char IkonBetu(int ikon) {
  switch (ikon) {
    case 1: return 'N';  // levy
    case 2: return 'G';  // infantry
    case 3: return 'L';  // cavalry
    case 4: return 'A';  // guns
    default: return 'H';
  }
}

}  // namespace

std::string ErodKepNev(const ErodKep& e, const Varos& v) {
  // Suffix "2" once the wall is at most a third of its maximum, using integer division: with
  // FalMax 30, Fal 10 gives "2" and Fal 11 gives "1".
  return std::string(e.nev) + (v.Fal <= v.FalMax / 3 ? "2" : "1");
}

bool HadtestLathato(const KampanyAllapot& k, int s, int hadtest) {
  // Sides are 1 and 2, and corps are numbered from 1.
  if (s < 1 || s > 2 || hadtest < 1 || hadtest > k.Oldal[s].HadtestSzam) return false;
  const Hadtest& h = k.HT(s, hadtest);
  if (h.EzredSzam <= 0 || !k.InsideMap({h.X, h.Y})) return false;
  // A corps with no troops of any kind is not drawn, even if it has regiments.
  if (h.Lovassag == 0 && h.Gyalogsag == 0 && h.Agyu == 0 && h.OstromAgyu == 0) return false;
  // Otherwise it shows to its own side, in a network game, when Felderites is 0, or once scouted.
  return s == k.NezoOldal || k.HalozatiJatek || k.Felderites == 0 || h.Felderitettseg >= 1;
}

void TerkepSpriteok(const KampanyAllapot& k, std::vector<TerkepSprite>& ki, std::vector<int>* rosszZaszlo) {
  // Rebuilt from scratch; the push order below is the draw order.
  ki.clear();
  for (const ErodKep& e : kErodKepek) {
    ki.push_back({SpriteFajta::Erod, ErodKepNev(e, k.Varosok[e.varos]), 0, e.hex, 0, 'E'});
  }
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) {
      const HexMezo& m = k.Terkep[x][y];
      if (m.Sanc == 1 || m.Sanc == 2) {
        ki.push_back({SpriteFajta::Sanc, "sanc" + std::to_string(m.Sanc), 0, {x, y}, m.SancOldal, 'S'});
      }
    }
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    if (!k.InsideMap({c.X, c.Y})) continue;
    // Cities with an out-of-range flag group get no flag; their numbers are collected when a list
    // is passed.
    if (c.ZaszloCsoport < 0 || c.ZaszloCsoport > kUtolsoZaszloCsoport) {
      if (rosszZaszlo) rosszZaszlo->push_back(v);
      continue;
    }
    // Any owner but 1 or 2 is drawn as side 0, in grey.
    const int oldal = c.Tulajdonos == 1 || c.Tulajdonos == 2 ? c.Tulajdonos : 0;
    ki.push_back({SpriteFajta::Zaszlo, "zaszlo" + std::to_string(c.ZaszloCsoport), 0, {c.X, c.Y}, oldal, 'Z'});
  }
  const int ks = k.KijeloltOldal, kh = k.KijeloltHadtest;
  if (HadtestLathato(k, ks, kh)) {
    const Hadtest& h = k.HT(ks, kh);
    // Pushed before the corps so that it lies beneath them.
    ki.push_back({SpriteFajta::Arnyek, "arnyek", 0, {h.X, h.Y}, ks, ' ', 0, kh});
  }
  // Lower in the stack first, so that each hex's top corps is drawn last.
  const std::size_t elso = ki.size();
  for (int s = 1; s <= 2; ++s) {
    for (int c = 1; c <= k.Oldal[s].HadtestSzam; ++c) {
      if (!HadtestLathato(k, s, c)) continue;
      const Hadtest& h = k.HT(s, c);
      ki.push_back({SpriteFajta::Hadtest, "hadtest" + std::to_string(s) + std::to_string(h.Ikon),
                    std::clamp(h.Irany, 0, 5), {h.X, h.Y}, s, IkonBetu(h.Ikon), h.Sorrend, c});
    }
  }
  // The selected corps is drawn over its stack, where its shadow marks it: selecting one
  // leaves the stack's order in the rules alone.
  const auto kijelolt = [ks, kh](const TerkepSprite& t) { return t.oldal == ks && t.hadtest == kh; };
  // Only the corps part is sorted, grouped by hex. Within a hex the selected corps goes last and
  // the others follow by falling Sorrend. For example, Sorrend 2 is drawn before 1, so 1 ends up
  // on top. Being stable, equal keys keep the side-then-number order.
  std::stable_sort(ki.begin() + static_cast<std::ptrdiff_t>(elso), ki.end(),
                   [&kijelolt](const TerkepSprite& a, const TerkepSprite& b) {
                     if (a.hex != b.hex) return a.hex < b.hex;
                     if (kijelolt(a) != kijelolt(b)) return kijelolt(b);
                     return a.sorrend > b.sorrend;
                   });
}

SDL_Color OldalSzin(int oldal) {
  switch (oldal) {
    case 1: return SDL_Color{200, 30, 40, 255};   // Hungary
    case 2: return SDL_Color{240, 200, 40, 255};  // Austria
    default: return SDL_Color{150, 150, 150, 255};
  }
}

SDL_Rect SpriteKepek::Kepkocka::Kocka(int i) const {
  // Frames lie side by side in one row; an index out of range takes the nearest frame.
  const int k = std::clamp(i, 0, kockak - 1);
  return SDL_Rect{k * szel, 0, szel, mag};
}

SpriteKepek::Kepkocka SpriteKepek::Potlek(int oldal, char betu) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPotlekMeret, kPotlekMeret, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {};
  const SDL_Color c = OldalSzin(oldal);
  const Uint32 belso = SDL_MapRGBA(s->format, c.r, c.g, c.b, 220);
  const Uint32 perem = SDL_MapRGBA(s->format, 20, 20, 20, 255);
  const Uint32 ures = SDL_MapRGBA(s->format, 0, 0, 0, 0);
  // Radius 17: pixels outside it are transparent, the outer 2 pixels form a dark rim, and the
  // inside takes the side colour at alpha 220.
  const double r = kPotlekMeret / 2.0 - 1;
  for (int y = 0; y < kPotlekMeret; ++y) {
    auto* sor = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kPotlekMeret; ++x) {
      const double dx = x + 0.5 - kPotlekMeret / 2.0, dy = y + 0.5 - kPotlekMeret / 2.0;
      const double d = dx * dx + dy * dy;
      sor[x] = d > r * r ? ures : (d > (r - 2) * (r - 2) ? perem : belso);
    }
  }
  // Without the font, the circle is left without a letter.
  if (TTF_Font* f = a_.Font(Betu::Sans, 18)) {
    const char szoveg[2] = {betu, 0};
    if (SDL_Surface* t = TTF_RenderUTF8_Blended(f, szoveg, SDL_Color{0, 0, 0, 255})) {
      SDL_Rect hova{(kPotlekMeret - t->w) / 2, (kPotlekMeret - t->h) / 2, t->w, t->h};
      SDL_BlitSurface(t, nullptr, s, &hova);
      SDL_FreeSurface(t);
    }
  }
  Kepkocka k{a_.Feluletbol(s), 1, kPotlekMeret, kPotlekMeret, true};
  SDL_FreeSurface(s);
  return k;
}

const SpriteKepek::Kepkocka& SpriteKepek::Kep(const std::string& nev, int oldal, char betu) {
  // A placeholder takes the side's colour, so the side is part of the key.
  const std::string kulcs = nev + '#' + std::to_string(oldal);
  auto it = kepek_.find(kulcs);
  if (it != kepek_.end()) return it->second;
  Kepkocka k;
  // The archive may be absent, in which case every picture becomes a placeholder.
  if (const ArchivKep* p = archivum_ ? archivum_->Keres(nev) : nullptr; p && p->kep) {
    k = Kepkocka{a_.Feluletbol(p->kep.get()), p->kockak, p->kockaSzel, p->kockaMag, false};
  }
  if (!k.kep) {
    // The warning is printed once per name, even though each side gets its own placeholder.
    if (hianyzik_.insert(nev).second) std::clog << "kelmoria: picture \"" << nev << "\" is missing; drawing a marker\n";
    k = Potlek(oldal, betu);
  }
  // Placeholders are cached too, so a missing picture is not searched for again.
  return kepek_.emplace(kulcs, std::move(k)).first->second;
}

void SpriteKepek::Rajzol(const std::string& nev, int kocka, int x, int y, int oldal, char betu) {
  const Kepkocka& k = Kep(nev, oldal, betu);
  // Nothing is drawn when even the placeholder surface could not be made.
  if (!k.kep) return;
  const SDL_Rect forras = k.Kocka(kocka);
  const SDL_Rect hova{x - k.szel / 2, y - k.mag / 2, k.szel, k.mag};
  SDL_RenderCopy(a_.R(), k.kep->Textura(), &forras, &hova);
}

}  // namespace kel::ui
