/*
 * Draws the form controls on an Ablak's renderer and turns SDL mouse and key events into their
 * callbacks. Each control keeps its rectangle in hely, and drawing that may overflow is clipped to
 * it, with the clip reset afterwards. The list keeps its selected row and its first visible row in
 * step, so the selection stays in view. The edit field keeps a byte cursor on UTF-8 character
 * boundaries through the two stepping helpers. Labels size themselves from their text, so changing
 * the text or the size measures them again.
 */
#include "game/ui/toolkit/controls.h"

#include <algorithm>

namespace kel::ui {

namespace {

constexpr SDL_Color kGombHatter{214, 200, 170, 255};
constexpr SDL_Color kGombVilagos{240, 230, 205, 255};
constexpr SDL_Color kGombSotet{110, 90, 60, 255};
constexpr SDL_Color kListaHatter{250, 245, 232, 255};
constexpr SDL_Color kListaFejlec{200, 185, 150, 255};
constexpr SDL_Color kKijeloles{128, 0, 0, 255};
constexpr SDL_Color kSzurke{140, 140, 140, 255};
constexpr Uint32 kDuplaKatt = 400;  // ms between the clicks of a double click

// A click acts on the release of the left button.
bool BalFel(const SDL_Event& e) { return e.type == SDL_MOUSEBUTTONUP && e.button.button == SDL_BUTTON_LEFT; }

// Draws a filled bevel: light top and left edges with dark bottom and right edges look raised, and
// benyomva swaps them to look pressed in. The edges use the last row and column inside r, so the
// frame never leaves the rectangle.
void Keret(Ablak& a, const SDL_Rect& r, bool benyomva) {
  a.Teglalap(r, kGombHatter, true);
  SDL_Renderer* R = a.R();
  const SDL_Color fent = benyomva ? kGombSotet : kGombVilagos;
  const SDL_Color lent = benyomva ? kGombVilagos : kGombSotet;
  SDL_SetRenderDrawColor(R, fent.r, fent.g, fent.b, 255);
  SDL_RenderDrawLine(R, r.x, r.y, r.x + r.w - 1, r.y);
  SDL_RenderDrawLine(R, r.x, r.y, r.x, r.y + r.h - 1);
  SDL_SetRenderDrawColor(R, lent.r, lent.g, lent.b, 255);
  SDL_RenderDrawLine(R, r.x, r.y + r.h - 1, r.x + r.w - 1, r.y + r.h - 1);
  SDL_RenderDrawLine(R, r.x + r.w - 1, r.y, r.x + r.w - 1, r.y + r.h - 1);
}

}  // namespace

// Steps back over continuation bytes (10xxxxxx) to the lead byte of the previous character, and
// stays at 0 from 0. In "aé" (bytes 61 C3 A9), starting from 3 it moves to 2, a continuation byte,
// and stops at 1.
std::size_t Utf8Elozo(const std::string& s, std::size_t i) {
  if (i == 0) return 0;
  --i;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return i;
}

// Skips the current byte and any continuation bytes after it, and returns the size when at or past
// the end. In "aé", starting from 1 it skips byte 2 and returns 3.
std::size_t Utf8Kovetkezo(const std::string& s, std::size_t i) {
  if (i >= s.size()) return s.size();
  ++i;
  while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  return i;
}

bool Vezerlo::Tartalmaz(int x, int y) const {
  // A hidden control contains no point, and the right and bottom edges are excluded.
  return lathato && x >= hely.x && y >= hely.y && x < hely.x + hely.w && y < hely.y + hely.h;
}

// --- Felirat

Felirat::Felirat(Ablak& a, std::string szoveg, int meret, Betu betu)
    : Vezerlo(a), szoveg_(std::move(szoveg)), meret_(meret), betu_(betu) {
  Meretez();
}

void Felirat::Meretez() {
  // The width is at least 1, so even an empty label keeps a nonzero rectangle. The height is the
  // font's line height, not that of the rendered text.
  hely.w = std::max(1, a_.SzovegSzel(szoveg_, betu_, meret_));
  hely.h = TTF_FontHeight(a_.Font(betu_, meret_));
}

void Felirat::SzovegBeallit(std::string szoveg) {
  szoveg_ = std::move(szoveg);
  Meretez();
}

void Felirat::MeretBeallit(int meret) {
  meret_ = meret;
  Meretez();
}

void Felirat::Helyez(int x, int y) {
  hely.x = x;
  hely.y = y;
}

// Uses the current width, so set the text and size before aligning. A later text change keeps the
// left edge, not the right.
void Felirat::JobbraIgazit(int jobb, int y) { Helyez(jobb - hely.w, y); }

void Felirat::Kozepre(int kozep, int y) { Helyez(kozep - hely.w / 2, y); }

SDL_Color Felirat::Szin() const {
  // Precedence runs: own colour, then black for a heading, then red when selected or hovered,
  // otherwise dark red.
  if (sajatSzin) return *sajatSzin;
  if (fejlec) return kFekete;
  return kivalasztott || folotte_ ? kPiros : kSotetPiros;
}

void Felirat::Rajzol() {
  if (hatterSzin) {
    // The box reaches 6 pixels beyond the text on each side and 3 above and below.
    a_.Teglalap(SDL_Rect{hely.x - 6, hely.y - 3, hely.w + 12, hely.h + 6}, *hatterSzin, true);
  }
  a_.Rajzol(a_.Szoveg(szoveg_, betu_, meret_, Szin()), hely.x, hely.y);
}

bool Felirat::Eger(const SDL_Event& e) {
  // Motion only notifies mozgas and returns false, so the event is not consumed.
  if (e.type == SDL_MOUSEMOTION) {
    if (mozgas) mozgas();
    return false;
  }
  // A heading never clicks, even with a callback set, and a release is taken only when there is
  // something to call.
  if (BalFel(e) && kattint && !fejlec) {
    kattint();
    return true;
  }
  return false;
}

// Hover shows only on clickable labels that are not headings, so plain text never turns red.
void Felirat::Folotte(bool f) { folotte_ = f && !fejlec && kattint; }

// --- GyorsGomb

GyorsGomb::GyorsGomb(Ablak& a, std::string felirat, std::string sugo, SDL_Rect h)
    : Vezerlo(a), felirat_(std::move(felirat)), sugo_(std::move(sugo)) {
  hely = h;
}

void GyorsGomb::Rajzol() {
  Keret(a_, hely, lenyomva_);
  // The caption size is two fifths of the button height, at least 10; a 30-pixel button gets 12.
  const int meret = std::max(10, hely.h * 2 / 5);
  // Grey for a disabled button wins over hover.
  const SDL_Color szin = !engedett ? kSzurke : folotte_ ? kPiros : kSotetPiros;
  KepPtr k = a_.Szoveg(felirat_, Betu::Sans, meret, szin);
  if (k) a_.Rajzol(k, hely.x + (hely.w - k->Szel()) / 2, hely.y + (hely.h - k->Mag()) / 2);
}

bool GyorsGomb::Eger(const SDL_Event& e) {
  // A disabled button still takes presses and left releases but does nothing with them.
  if (!engedett) return e.type == SDL_MOUSEBUTTONDOWN || BalFel(e);
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    lenyomva_ = true;
    return true;
  }
  // The click does not require an earlier press on this button; lenyomva_ only affects the
  // drawing.
  if (BalFel(e)) {
    lenyomva_ = false;
    if (kattint) kattint();
    return true;
  }
  return false;
}

// --- Lista

Lista::Lista(Ablak& a, SDL_Rect h, std::vector<Oszlop> oszlopok) : Vezerlo(a), oszlopok_(std::move(oszlopok)) {
  hely = h;
}

// Rows that fit below the header row, at least 1; a height of 200 gives (200 - 22) / 22 = 8.
int Lista::Lathato() const { return std::max(1, (hely.h - kSorMag) / kSorMag); }

// New rows scroll back to the top and select the first row. Because the selection was reset to -1
// first, this fires valtozik.
void Lista::Sorok(std::vector<ListaSor> sorok) {
  sorok_ = std::move(sorok);
  elso_ = 0;
  kivalasztott_ = -1;
  if (!sorok_.empty()) Kivalaszt(0);
}

void Lista::Kivalaszt(int i) {
  if (sorok_.empty()) {
    kivalasztott_ = -1;
    return;
  }
  // Out-of-range indexes clamp to the first or last row, so Up at row 0 or PageDown near the end
  // stays valid.
  i = std::clamp(i, 0, static_cast<int>(sorok_.size()) - 1);
  const bool mas = i != kivalasztott_;
  kivalasztott_ = i;
  // Scrolls just enough to show the selection; with 8 visible rows and the first at 0, selecting
  // 10 makes the first 10 - 8 + 1 = 3.
  if (kivalasztott_ < elso_) elso_ = kivalasztott_;
  if (kivalasztott_ >= elso_ + Lathato()) elso_ = kivalasztott_ - Lathato() + 1;
  // valtozik fires only when the row really changes.
  if (mas && valtozik) valtozik(kivalasztott_);
}

void Lista::Gorget(int sorok) {
  // The top row scrolls at most until the last row sits at the bottom, and it stays 0 when all
  // rows fit.
  const int legtobb = std::max(0, static_cast<int>(sorok_.size()) - Lathato());
  elso_ = std::clamp(elso_ + sorok, 0, legtobb);
}

void Lista::Rajzol() {
  a_.Teglalap(hely, kListaHatter, true);
  SDL_Rect fejlec{hely.x, hely.y, hely.w, kSorMag};
  a_.Teglalap(fejlec, kListaFejlec, true);
  const int meret = 14;
  int x = hely.x + 4;
  // Each header title is clipped to its column less a 4-pixel gap, and the last column takes the
  // rest of the width. Intersecting with hely keeps the clip inside the list.
  for (std::size_t c = 0; c < oszlopok_.size(); ++c) {
    const bool utolso = c + 1 == oszlopok_.size();
    SDL_Rect cella{x, hely.y, utolso ? hely.x + hely.w - x : oszlopok_[c].szel - 4, kSorMag};
    SDL_IntersectRect(&cella, &hely, &cella);
    SDL_RenderSetClipRect(a_.R(), &cella);
    a_.Rajzol(a_.Szoveg(oszlopok_[c].cim, Betu::Sans, meret, kFekete), x, hely.y + 3);
    x += oszlopok_[c].szel;
  }
  SDL_RenderSetClipRect(a_.R(), &hely);
  // Data rows start one row below the header, so visible row i is drawn at hely.y + 22 * (i + 1).
  for (int i = 0; i < Lathato() && elso_ + i < static_cast<int>(sorok_.size()); ++i) {
    const int sor = elso_ + i;
    const int y = hely.y + kSorMag * (i + 1);
    const bool kijelolt = sor == kivalasztott_;
    if (kijelolt) a_.Teglalap(SDL_Rect{hely.x + 1, y, hely.w - 2, kSorMag}, kKijeloles, true);
    const SDL_Color szin = kijelolt ? kFeher : kFekete;
    x = hely.x + 4;
    const ListaSor& s = sorok_[static_cast<std::size_t>(sor)];
    int ikonSzel = 0;
    if (s.ikon) {
      // The icon fills a square box one row high before the first cell. It shifts only that cell's
      // text, not the column positions.
      a_.Rajzol(s.ikon, SDL_Rect{x, y + 1, kSorMag - 2, kSorMag - 2});
      ikonSzel = kSorMag;
    }
    for (std::size_t c = 0; c < s.cellak.size() && c < oszlopok_.size(); ++c) {
      // A long cell stops at its column rather than run into the next one.
      // A row's last cell (a heading row has only one) may use the rest of the row.
      const bool utolso = c + 1 == oszlopok_.size() || c + 1 == s.cellak.size();
      SDL_Rect cella{x, y, utolso ? hely.x + hely.w - x : oszlopok_[c].szel - 4, kSorMag};
      SDL_IntersectRect(&cella, &hely, &cella);
      SDL_RenderSetClipRect(a_.R(), &cella);
      a_.Rajzol(a_.Szoveg(s.cellak[c], Betu::Sans, meret, szin), x + (c == 0 ? ikonSzel : 0), y + 3);
      x += oszlopok_[c].szel;
    }
    SDL_RenderSetClipRect(a_.R(), &hely);
  }
  // The clip is cleared so later drawing is not confined to the list.
  SDL_RenderSetClipRect(a_.R(), nullptr);
  a_.Teglalap(hely, kGombSotet, false);
}

bool Lista::Eger(const SDL_Event& e) {
  if (e.type == SDL_MOUSEWHEEL) {
    Gorget(e.wheel.y > 0 ? -3 : 3);
    return true;
  }
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) {
    // The row comes from the click's height less 1 for the header; with first row 5, a click 50
    // pixels below the top gives 5 + 2 - 1 = 6.
    const int sor = elso_ + (e.button.y - hely.y) / kSorMag - 1;
    // Clicks on the header or below the last row are taken but change nothing.
    if (e.button.y - hely.y < kSorMag || sor >= static_cast<int>(sorok_.size())) return true;
    // A double click is either SDL's own click count or two presses on the same row within 400 ms.
    // A press on another row starts over.
    const bool dupla = sor == utolsoKattSor_ && e.button.timestamp - utolsoKatt_ < kDuplaKatt;
    utolsoKatt_ = e.button.timestamp;
    utolsoKattSor_ = sor;
    Kivalaszt(sor);
    if ((dupla || e.button.clicks >= 2) && valaszt) valaszt(kivalasztott_);
    return true;
  }
  return false;
}

bool Lista::Billentyu(const SDL_Event& e) {
  // Only key-down acts, and every move goes through Kivalaszt, which clamps and scrolls.
  if (e.type != SDL_KEYDOWN) return false;
  switch (e.key.keysym.sym) {
    case SDLK_UP: Kivalaszt(kivalasztott_ - 1); return true;
    case SDLK_DOWN: Kivalaszt(kivalasztott_ + 1); return true;
    case SDLK_PAGEUP: Kivalaszt(kivalasztott_ - Lathato()); return true;
    case SDLK_PAGEDOWN: Kivalaszt(kivalasztott_ + Lathato()); return true;
    case SDLK_HOME: Kivalaszt(0); return true;
    case SDLK_END: Kivalaszt(static_cast<int>(sorok_.size()) - 1); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      // Enter is taken only when a row is selected and valaszt is set; otherwise it is left
      // unconsumed.
      if (kivalasztott_ >= 0 && valaszt) {
        valaszt(kivalasztott_);
        return true;
      }
      return false;
    default: return false;
  }
}

// --- SzerkesztoMezo

SzerkesztoMezo::SzerkesztoMezo(Ablak& a, SDL_Rect h, std::size_t maxHossz) : Vezerlo(a), max_(maxHossz) { hely = h; }

void SzerkesztoMezo::SzovegBeallit(std::string s) {
  // Text that is too long is cut at the start of the character holding byte max_, never inside a
  // character. With max_ 4, "abcé" (5 bytes) is cut to "abc". The cursor then goes to the end.
  if (s.size() > max_) s.resize(Utf8Elozo(s, max_ + 1));
  szoveg_ = std::move(s);
  kurzor_ = szoveg_.size();
}

void SzerkesztoMezo::Torol() {
  std::fill(szoveg_.begin(), szoveg_.end(), '\0');
  szoveg_.clear();
  kurzor_ = 0;
}

void SzerkesztoMezo::Rajzol() {
  a_.Teglalap(hely, kFeher, true);
  a_.Teglalap(hely, kGombSotet, false);
  const int meret = std::max(10, hely.h - 10);
  const int x = hely.x + 4;
  // A hidden text shows one star a character.
  auto latszo = [this](std::size_t vege) {
    if (!rejtett) return szoveg_.substr(0, vege);
    std::string csillag;
    for (std::size_t i = 0; i < vege; i = Utf8Kovetkezo(szoveg_, i)) csillag += '*';
    return csillag;
  };
  KepPtr k = a_.Szoveg(latszo(szoveg_.size()), Betu::Sans, meret, kFekete);
  // The text is centred vertically by the font's line height.
  const int y = hely.y + (hely.h - TTF_FontHeight(a_.Font(Betu::Sans, meret))) / 2;
  SDL_RenderSetClipRect(a_.R(), &hely);
  a_.Rajzol(k, x, y);
  // The cursor's x is the width of the shown text before it, measured in stars when the text is
  // hidden.
  const int kx = x + a_.SzovegSzel(latszo(kurzor_), Betu::Sans, meret);
  SDL_SetRenderDrawColor(a_.R(), 0, 0, 0, 255);
  SDL_RenderDrawLine(a_.R(), kx, hely.y + 3, kx, hely.y + hely.h - 4);
  SDL_RenderSetClipRect(a_.R(), nullptr);
}

bool SzerkesztoMezo::Eger(const SDL_Event& e) {
  // A press is taken, but the cursor does not move to the click.
  return e.type == SDL_MOUSEBUTTONDOWN;  // takes the focus
}

bool SzerkesztoMezo::Billentyu(const SDL_Event& e) {
  if (e.type == SDL_TEXTINPUT) {
    std::string uj(e.text.text);
    // Control characters never enter the field.
    uj.erase(std::remove_if(uj.begin(), uj.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }),
             uj.end());
    // Input that would pass max_ bytes is dropped whole rather than cut, yet it is still taken.
    if (uj.empty() || szoveg_.size() + uj.size() > max_) return true;
    // Inserts at the byte cursor, and valtozik fires only when the text changed.
    szoveg_.insert(kurzor_, uj);
    kurzor_ += uj.size();
    if (valtozik) valtozik();
    return true;
  }
  if (e.type != SDL_KEYDOWN) return false;
  switch (e.key.keysym.sym) {
    case SDLK_BACKSPACE:
      if (kurzor_ > 0) {
        // Backspace and Delete remove a whole UTF-8 character, never part of one.
        const std::size_t el = Utf8Elozo(szoveg_, kurzor_);
        szoveg_.erase(el, kurzor_ - el);
        kurzor_ = el;
        if (valtozik) valtozik();
      }
      return true;
    case SDLK_DELETE:
      if (kurzor_ < szoveg_.size()) {
        szoveg_.erase(kurzor_, Utf8Kovetkezo(szoveg_, kurzor_) - kurzor_);
        if (valtozik) valtozik();
      }
      return true;
    case SDLK_LEFT: kurzor_ = Utf8Elozo(szoveg_, kurzor_); return true;
    case SDLK_RIGHT: kurzor_ = Utf8Kovetkezo(szoveg_, kurzor_); return true;
    case SDLK_HOME: kurzor_ = 0; return true;
    case SDLK_END: kurzor_ = szoveg_.size(); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (enter) {
        enter();
        return true;
      }
      return false;
    default: return false;
  }
}

// --- Folyamatjelzo

Folyamatjelzo::Folyamatjelzo(Ablak& a, SDL_Rect h, int min, int max)
    : Vezerlo(a), min_(min), max_(std::max(min + 1, max)), poz_(min) {
  hely = h;
}

// Positions outside the range clamp, so Leptet past the end stays full.
void Folyamatjelzo::Pozicio(int p) { poz_ = std::clamp(p, min_, max_); }

void Folyamatjelzo::Rajzol() {
  Keret(a_, hely, true);
  // The filled width is proportional inside a 2-pixel border; a width of 204, range 0..100 and
  // position 25 give 200 * 25 / 100 = 50. The constructor keeps max_ above min_, so the divisor is
  // never zero.
  SDL_Rect tele{hely.x + 2, hely.y + 2, (hely.w - 4) * (poz_ - min_) / (max_ - min_), hely.h - 4};
  if (tele.w > 0) a_.Teglalap(tele, kKijeloles, true);
}

// --- KepVezerlo, SzovegDoboz

void KepVezerlo::Rajzol() { a_.Rajzol(kep, hely); }

SzovegDoboz::SzovegDoboz(Ablak& a, SDL_Rect h, int meret, Betu betu) : Vezerlo(a), meret_(meret), betu_(betu) {
  hely = h;
}

void SzovegDoboz::Rajzol() {
  // The text wraps to the box width and is clipped at the box's bottom. Nothing is drawn when no
  // image results.
  KepPtr k = a_.TobbsorosSzoveg(szoveg, betu_, meret_, szin, hely.w);
  if (!k) return;
  SDL_RenderSetClipRect(a_.R(), &hely);
  a_.Rajzol(k, hely.x, hely.y);
  SDL_RenderSetClipRect(a_.R(), nullptr);
}

}  // namespace kel::ui
