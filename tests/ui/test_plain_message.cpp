// The error window that needs no data file: its built-in font, the breaking of the text into
// lines, the layout on screens of several sizes, the drawing and the events that close it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "game/state/text.h"
#include "game/ui/toolkit/builtin_font.h"
#include "game/ui/toolkit/plain_message.h"

namespace kel::ui {
namespace {

// Every accented letter the font covers, checked below for distinct glyphs.
constexpr std::string_view kMagyar = "áéíóöőúüűÁÉÍÓÖŐÚÜŰôûÔÛ";

// KodpontOlvas moves i past one UTF-8 sequence, which is what ends the loop.
std::vector<std::uint32_t> Kodpontok(std::string_view s) {
  std::vector<std::uint32_t> v;
  for (std::size_t i = 0; i < s.size();) v.push_back(KodpontOlvas(s, i));
  return v;
}

// A glyph is indexed by row. This checks that rows [eleje, vege) have no bits set.
bool Ures(const Jel& j, int eleje, int vege) {
  for (int r = eleje; r < vege; ++r) {
    if (j[static_cast<std::size_t>(r)] != 0) return false;
  }
  return true;
}

TEST(BeepitettBetu, EveryPrintableAsciiCharacterHasAGlyphOfItsOwn) {
  std::set<Jel> latott;
  // 0x21 to 0x7E are the printable ASCII characters other than space.
  for (std::uint32_t c = 0x21; c < 0x7F; ++c) {
    ASSERT_TRUE(VanBeepitettJel(c)) << char(c);
    const Jel& j = BeepitettJel(c);
    EXPECT_FALSE(Ures(j, 0, kJelMag)) << char(c);
    // Nothing of ASCII reaches into the accent rows above the capitals.
    EXPECT_TRUE(Ures(j, 0, kJelFelso)) << char(c);
    // Inserting into a set fails on a duplicate, so no two characters share a bitmap.
    EXPECT_TRUE(latott.insert(j).second) << char(c) << " looks like another character";
  }
  EXPECT_TRUE(Ures(BeepitettJel(' '), 0, kJelMag));
}

TEST(BeepitettBetu, AccentedLettersAreTheirBaseLetterWithAnAccentClearAboveIt) {
  struct Eset {
    const char* betu;
    char alap;
  };
  for (const Eset& e : {Eset{"á", 'a'}, Eset{"é", 'e'}, Eset{"ó", 'o'}, Eset{"ö", 'o'}, Eset{"ő", 'o'}, Eset{"ú", 'u'},
                        Eset{"ü", 'u'}, Eset{"ű", 'u'}, Eset{"ô", 'o'}, Eset{"û", 'u'}, Eset{"Á", 'A'}, Eset{"É", 'E'},
                        Eset{"Í", 'I'}, Eset{"Ó", 'O'}, Eset{"Ö", 'O'}, Eset{"Ő", 'O'}, Eset{"Ú", 'U'}, Eset{"Ü", 'U'},
                        Eset{"Ű", 'U'}, Eset{"Ô", 'O'}, Eset{"Û", 'U'}}) {
    const std::uint32_t c = Kodpontok(e.betu).front();
    ASSERT_TRUE(VanBeepitettJel(c)) << e.betu;
    const Jel& j = BeepitettJel(c);
    const Jel& alap = BeepitettJel(static_cast<std::uint32_t>(e.alap));
    // A capital's top row is kJelFelso and a lowercase top is two rows lower.
    const bool nagy = e.alap >= 'A' && e.alap <= 'Z';
    // The accent takes two rows and leaves one free above the letter's top.
    const int teto = nagy ? kJelFelso : kJelFelso + 2;
    // For a capital, rows kJelFelso−3 and −2 hold the accent and kJelFelso−1 stays blank. Every
    // row from the top down must match the base letter exactly.
    EXPECT_FALSE(Ures(j, teto - 3, teto - 1)) << e.betu;
    EXPECT_TRUE(Ures(j, teto - 1, teto)) << e.betu;
    for (int r = teto; r < kJelMag; ++r) EXPECT_EQ(j[static_cast<std::size_t>(r)], alap[static_cast<std::size_t>(r)]) << e.betu << r;
  }
  // í stands on the dotless i.
  const Jel& i = BeepitettJel(Kodpontok("í").front());
  // The row at kJelFelso+2 matches 'i', while the row above it must stay blank.
  EXPECT_EQ(i[kJelFelso + 2], BeepitettJel('i')[kJelFelso + 2]);
  EXPECT_TRUE(Ures(i, kJelFelso + 1, kJelFelso + 2));
  // The accents tell the letters apart.
  std::set<Jel> latott;
  for (std::uint32_t c : Kodpontok(kMagyar)) EXPECT_TRUE(latott.insert(BeepitettJel(c)).second) << c;
}

TEST(BeepitettBetu, CharactersItLacksAreQuestionMarks) {
  // Code points outside the font, including the control code 0x01, all fall back to the '?' glyph.
  for (std::uint32_t c : {0x20ACu, 0x4E2Du, 0xFFFDu, 0x01u}) {
    EXPECT_FALSE(VanBeepitettJel(c)) << c;
    EXPECT_EQ(BeepitettJel(c), BeepitettJel('?')) << c;
  }
}

TEST(Tordel, BreaksAtSpacesCutsLongWordsAfterASlashAndKeepsLineBreaks) {
  struct Eset {
    const char* szoveg;
    std::size_t oszlop;
    std::vector<std::string> sorok;
  };
  // Width counts code points: "egy kettő" is 9 characters, and adding " három" would make 15, so
  // at 10 columns it breaks there. At 9 columns "három négy" (10) no longer fits. Runs of spaces
  // collapse, tabs and control bytes become spaces, and newlines are kept. A long path breaks
  // after a slash: "/tmp/adat/gyökér/" is 17 of 20. Without a usable slash the word is cut hard.
  // Zero columns behaves like one.
  const Eset esetek[] = {
      {"", 10, {""}},
      {"rövid", 10, {"rövid"}},
      {"egy kettő három négy", 10, {"egy kettő", "három négy"}},  // characters are counted, not bytes
      {"egy kettő három négy", 9, {"egy kettő", "három", "négy"}},
      {"egy  kettő   három", 20, {"egy kettő három"}},
      {"első\n\nharmadik", 20, {"első", "", "harmadik"}},
      {"ab\tcd\x01" "ef", 20, {"ab cd ef"}},
      {"Hibás /tmp/adat/gyökér/Data/1.dat (x)", 20, {"Hibás", "/tmp/adat/gyökér/", "Data/1.dat (x)"}},
      {"/aaaaaaaaaaaaaaaaaaa/b", 10, {"/aaaaaaaaa", "aaaaaaaaaa", "/b"}},  // no slash in the second half: cut
      {"abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      {"ő ő", 1, {"ő", "ő"}},
      {"szó", 0, {"s", "z", "ó"}},
  };
  for (const Eset& e : esetek) EXPECT_EQ(Tordel(e.szoveg, e.oszlop), e.sorok) << e.szoveg << " / " << e.oszlop;
}

TEST(UzenetElrendez, FitsTheScreenAndKeepsTheButtonBelowTheText) {
  const std::string hosszu = "Corrupt file / Hibás file! /home/jatekos/.local/share/kelmoria/egy/nagyon/hosszu/mappa/Data/1.dat "
                             "(Couldn't load font file)";
  std::string sok;
  // 200 lines cannot fit, so the layout must cut them and end the last line with "...".
  for (int i = 0; i < 200; ++i) sok += "sor " + std::to_string(i) + "\n";
  struct Eset {
    std::string szoveg;
    int szel, mag;
    int nagyitas;
    bool vagott;
  };
  // The scale is 2 on the large screens and 1 on 320x240.
  for (const Eset& e : {Eset{"Rövid.", 1280, 1024, 2, false}, Eset{hosszu, 1280, 1024, 2, false}, Eset{hosszu, 320, 240, 1, false},
                        Eset{sok, 1024, 768, 2, true}, Eset{sok, 320, 240, 1, true}}) {
    const UzenetKep k = UzenetElrendez("Kelmoria", e.szoveg, e.szel, e.mag);
    const std::string mi = e.szoveg.substr(0, 20) + " on " + std::to_string(e.szel) + "x" + std::to_string(e.mag);
    EXPECT_EQ(k.nagyitas, e.nagyitas) << mi;
    EXPECT_LE(k.szel, e.szel) << mi;
    EXPECT_LE(k.mag, e.mag) << mi;
    // Columns are the width left after the text margin on both sides, divided by the scaled cell
    // width.
    const std::size_t oszlop = static_cast<std::size_t>((k.szel - 2 * k.szoveg.x) / (kCellaSzel * k.nagyitas));
    for (const std::string& s : k.sorok) EXPECT_LE(Hossz(s), oszlop) << mi << ": " << s;
    EXPECT_EQ(k.sorok.back().ends_with("..."), e.vagott) << mi;
    // The header, then the text, then the button must follow down the window without overlapping,
    // all inside it.
    const int szovegAlja = k.szoveg.y + static_cast<int>(k.sorok.size()) * kCellaMag * k.nagyitas;
    EXPECT_GE(k.szoveg.y, k.fejlec.h) << mi;
    EXPECT_LE(szovegAlja, k.gomb.y) << mi;
    EXPECT_LE(k.gomb.y + k.gomb.h, k.mag) << mi;
    EXPECT_EQ(k.gomb.x * 2 + k.gomb.w, k.szel) << mi;  // centred
  }
  std::string egybe;
  // Lines are joined with nothing between them. The path survives intact because breaking after a
  // slash removes only blanks.
  for (const std::string& s : UzenetElrendez("Kelmoria", hosszu, 1280, 1024).sorok) egybe += s;
  EXPECT_NE(egybe.find("mappa/Data/1.dat"), std::string::npos) << egybe;  // nothing lost but blanks
}

// The colour of a pixel of a 32-bit surface.
SDL_Color Pont(SDL_Surface* s, int x, int y) {
  // memcpy avoids assuming the row is aligned for a 32-bit read. SDL_GetRGBA decodes by the
  // surface's format.
  const auto* sor = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
  Uint32 p;
  std::memcpy(&p, sor + x * 4, 4);
  SDL_Color c;
  SDL_GetRGBA(p, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

TEST(UzenetRajzol, DrawsTheTextWithTheBuiltInFontAndTheButton) {
  const UzenetKep k = UzenetElrendez("Kelmoria", "Hibás file! Győr", 1280, 1024);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, k.szel, k.mag, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(s, nullptr);
  // false draws the button released. The same call with true, below, draws it held down.
  UzenetRajzol(s, k, false);
  const int n = k.nagyitas;
  // The bottom-right corner is background and the top-left is header. Their red components must
  // differ.
  const SDL_Color hatter = Pont(s, k.szel - 1, k.mag - 1);
  const SDL_Color fejlec = Pont(s, 0, 0);
  EXPECT_NE(hatter.r, fejlec.r);
  // Every pixel of the first line is ink exactly where the glyphs have it.
  std::size_t i = 0;
  const std::string& sor = k.sorok.front();
  // Each glyph cell is kCellaSzel columns. Columns past kJelSzel are spacing and must stay blank.
  int bal = k.szoveg.x, tinta = 0;
  while (i < sor.size()) {
    const Jel& j = BeepitettJel(KodpontOlvas(sor, i));
    for (int r = 0; r < kJelMag; ++r) {
      for (int o = 0; o < kCellaSzel; ++o) {
        // A glyph row is a bitmask whose highest bit (kJelSzel−1) is the leftmost column.
        const bool van = o < kJelSzel && ((j[static_cast<std::size_t>(r)] >> (kJelSzel - 1 - o)) & 1);
        // The bottom-right pixel of each n×n block is sampled. Pure black counts as ink.
        const SDL_Color c = Pont(s, bal + o * n + n - 1, k.szoveg.y + r * n + n - 1);
        EXPECT_EQ(c.r == 0 && c.g == 0 && c.b == 0, van) << sor << " column " << o << " row " << r;
        tinta += van;
      }
    }
    bal += kCellaSzel * n;
  }
  // Guards against a blank line making every check above pass.
  EXPECT_GT(tinta, 0);
  // The button: a dark frame, a lighter face, darker while held down.
  const SDL_Color keret = Pont(s, k.gomb.x, k.gomb.y);
  // Sampled one scale step inside the frame's corner.
  const SDL_Color lap = Pont(s, k.gomb.x + n, k.gomb.y + n);
  EXPECT_LT(keret.r, lap.r);
  UzenetRajzol(s, k, true);
  EXPECT_LT(Pont(s, k.gomb.x + n, k.gomb.y + n).r, lap.r);
  SDL_FreeSurface(s);
}

TEST(UzenetEsemeny, EnterEscapeSpaceAClickOnTheButtonOrClosingEndIt) {
  const UzenetKep k = UzenetElrendez("Kelmoria", "Üzenet", 1024, 768);
  // Unset event fields stay zero.
  auto gomb = [](SDL_Keycode c) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = c;
    return e;
  };
  auto eger = [](Uint32 tipus, int x, int y, Uint8 melyik = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = tipus;
    e.button.button = melyik;
    e.button.x = x;
    e.button.y = y;
    return e;
  };
  SDL_Event kilep{};
  kilep.type = SDL_QUIT;
  SDL_Event bezar{};
  bezar.type = SDL_WINDOWEVENT;
  bezar.window.event = SDL_WINDOWEVENT_CLOSE;
  // The same event type with a different window event must not close the window.
  SDL_Event lathato = bezar;
  lathato.window.event = SDL_WINDOWEVENT_EXPOSED;
  // The button's centre.
  const int gx = k.gomb.x + k.gomb.w / 2, gy = k.gomb.y + k.gomb.h / 2;
  struct Eset {
    const char* mi;
    std::vector<SDL_Event> esemenyek;
    bool vege;
  };
  // A click counts only if the left button goes down and comes up on the button.
  const Eset esetek[] = {
      {"Enter", {gomb(SDLK_RETURN)}, true},
      {"keypad Enter", {gomb(SDLK_KP_ENTER)}, true},
      {"Escape", {gomb(SDLK_ESCAPE)}, true},
      {"space", {gomb(SDLK_SPACE)}, true},
      {"another key", {gomb(SDLK_a)}, false},
      {"click on the button", {eger(SDL_MOUSEBUTTONDOWN, gx, gy), eger(SDL_MOUSEBUTTONUP, gx, gy)}, true},
      {"pressed on it, released beside", {eger(SDL_MOUSEBUTTONDOWN, gx, gy), eger(SDL_MOUSEBUTTONUP, 2, 2)}, false},
      {"pressed beside, released on it", {eger(SDL_MOUSEBUTTONDOWN, 2, 2), eger(SDL_MOUSEBUTTONUP, gx, gy)}, false},
      {"right button", {eger(SDL_MOUSEBUTTONDOWN, gx, gy, SDL_BUTTON_RIGHT), eger(SDL_MOUSEBUTTONUP, gx, gy, SDL_BUTTON_RIGHT)}, false},
      {"the window closed", {bezar}, true},
      {"quit", {kilep}, true},
      {"shown again", {lathato}, false},
  };
  for (const Eset& e : esetek) {
    // The pressed state carries between the events of one case and starts cleared each time.
    bool lenyomva = false, vege = false;
    // Only the last event's result counts.
    for (const SDL_Event& ev : e.esemenyek) vege = UzenetEsemeny(k, ev, lenyomva);
    EXPECT_EQ(vege, e.vege) << e.mi;
    // Every sequence, including one released beside the button, must leave the button unpressed.
    EXPECT_FALSE(lenyomva) << e.mi;
  }
  bool lenyomva = false;
  // A press on the button alone ends nothing but marks it held.
  EXPECT_FALSE(UzenetEsemeny(k, eger(SDL_MOUSEBUTTONDOWN, gx, gy), lenyomva));
  EXPECT_TRUE(lenyomva);
}

}  // namespace
}  // namespace kel::ui
