// The generated pictures, cursors and sounds: they load, have the promised sizes, keep the
// screens' label areas plain, and another run of the generators writes the same bytes.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/army/generals.h"
#include "game/campaign/campaign_base.h"
#include "game/core/hex.h"
#include "game/ui/toolkit/map_pictures.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Beolvas(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

int Futtat(const std::string& parancs) {
  const int s = std::system(parancs.c_str());
  return WIFEXITED(s) ? WEXITSTATUS(s) : -1;
}

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t i, int bajt) {
  std::uint32_t v = 0;
  for (int k = bajt - 1; k >= 0; --k) v = (v << 8) | b.at(i + k);
  return v;
}

// The files the build wrote into the data root (kelmoria_assets runs before this test).
const fs::path kGyoker = KEL_DATA_ROOT;

// Cairo and FreeType keep caches until exit; sanitizer builds must not fail on them.
const std::string kEnv = "ASAN_OPTIONS=detect_leaks=0 ";

struct SdlKep {
  explicit SdlKep(const fs::path& p) : s(SDL_LoadBMP(p.c_str())) {}
  ~SdlKep() { SDL_FreeSurface(s); }
  SDL_Surface* s;
  // 8-bit red, green, blue and alpha of one pixel.
  SDL_Color Pont(int x, int y) const {
    const std::uint8_t* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::uint32_t v = 0;
    for (int i = s->format->BytesPerPixel - 1; i >= 0; --i) v = (v << 8) | p[i];  // little-endian machine
    SDL_Color c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
  }
  // Spread of brightness over a box: small on plain parchment, large over drawings.
  double Szoras(int x0, int y0, int x1, int y1) const {
    double o = 0, o2 = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const SDL_Color c = Pont(x, y);
        const double l = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
        o += l;
        o2 += l * l;
        ++n;
      }
    return std::sqrt(o2 / n - (o / n) * (o / n));
  }
  // Mean brightness step between neighbouring pixels over a box: near zero on parchment with
  // soft stains, high where lines and shapes are drawn.
  double El(int x0, int y0, int x1, int y1) const {
    auto l = [&](int x, int y) {
      const SDL_Color c = Pont(x, y);
      return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
    };
    double o = 0;
    int n = 0;
    for (int y = y0; y + 1 < y1; ++y)
      for (int x = x0; x + 1 < x1; ++x, ++n) o += std::abs(l(x, y) - l(x + 1, y)) + std::abs(l(x, y) - l(x, y + 1));
    return o / n;
  }
  double Fenyesseg(int x0, int y0, int x1, int y1) const {
    double o = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        const SDL_Color c = Pont(x, y);
        o += 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
      }
    return o / n;
  }
};

struct KepMeret {
  const char* nev;
  int w, h;
};
const KepMeret kKepek[] = {
    {"menu.bmp", 1024, 768},   {"Setup.bmp", 1024, 768}, {"gamesetup.bmp", 1024, 768}, {"OneSetup.bmp", 1024, 768},
    {"extramontazs.bmp", 1024, 768}, {"kredit.bmp", 1024, 768}, {"zaro.bmp", 1024, 768},
    {"tanulo.bmp", 360, 270},  {"erdely.bmp", 360, 270}, {"osz.bmp", 360, 270},       {"tel.bmp", 360, 270},
    {"tavasz.bmp", 360, 270},  {"nyar.bmp", 360, 270},   {"teljes.bmp", 360, 270},
    {"h1.bmp", 24, 64},        {"h2.bmp", 24, 64},       {"h3.bmp", 24, 64},
    {"zaszlomagyar.bmp", 48, 32}, {"zaszloosztrak.bmp", 48, 32},
    {"taj/0.bmp", 160, 96},    {"taj/1.bmp", 160, 96},   {"taj/2.bmp", 160, 96},      {"taj/3.bmp", 160, 96},
    {"taj/4.bmp", 160, 96},    {"csata.bmp", 791, 734},  {"pszihologia.bmp", 640, 380},
    {"egysegek/1.bmp", 50, 50}, {"egysegek/2.bmp", 50, 50}, {"egysegek/3.bmp", 50, 50}, {"egysegek/4.bmp", 50, 50},
    {"egysegek/5.bmp", 50, 50}, {"egysegek/6.bmp", 50, 50}, {"egysegek/7.bmp", 50, 50}, {"egysegek/8.bmp", 50, 50},
    {"egysegek/9.bmp", 50, 50}, {"egysegek/10.bmp", 50, 50}, {"egysegek/11.bmp", 50, 50}, {"egysegek/12.bmp", 50, 50},
    {"egysegek/13.bmp", 50, 50}, {"egysegek/14.bmp", 50, 50}, {"egysegek/15.bmp", 50, 50}};

TEST(GeneratedAssets, EveryPictureLoadsAtItsSizeAndIsNotBlank) {
  for (const KepMeret& k : kKepek) {
    SCOPED_TRACE(k.nev);
    const SdlKep kep(kGyoker / "pictures" / k.nev);
    ASSERT_NE(kep.s, nullptr) << SDL_GetError();
    EXPECT_EQ(kep.s->w, k.w);
    EXPECT_EQ(kep.s->h, k.h);
    EXPECT_EQ(kep.s->format->BitsPerPixel, 24);
    EXPECT_GT(kep.Szoras(0, 0, k.w, k.h), 10.0);
  }
}

std::uint32_t Keppont(const SDL_Surface* s, int x, int y) {
  return *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4);
}

bool KockakEgyeznek(const kel::ui::ArchivKep& k, int a, int b) {
  for (int y = 0; y < k.kockaMag; ++y) {
    for (int x = 0; x < k.kockaSzel; ++x) {
      if (Keppont(k.kep.get(), a * k.kockaSzel + x, y) != Keppont(k.kep.get(), b * k.kockaSzel + x, y)) return false;
    }
  }
  return true;
}

TEST(GeneratedAssets, MapSpritesFitTheirHexesAndEveryFrameDiffers) {
  const std::vector<std::uint8_t> b = Beolvas(kGyoker / "Dxg" / "grafika.dxg");
  const auto a = kel::ui::KepArchivum::Olvas(b.data(), b.size(), kel::ui::kGrafikaArchivum);
  kel::ui::TerkepKepekEllenoriz(a);
  // One hex of the grid: three quarters of its width is a column step, its height a row step.
  const int hexW = (kel::HexToPixel({2, 0}).x - kel::HexToPixel({0, 0}).x) * 2 / 3;
  const int hexH = kel::HexToPixel({0, 1}).y - kel::HexToPixel({0, 0}).y;
  for (const kel::ui::TerkepKep& t : kel::ui::TerkepKepek()) {
    SCOPED_TRACE(t.nev);
    const kel::ui::ArchivKep& k = *a.Keres(t.nev);
    const std::string tor = t.nev.substr(0, t.nev.size() - 1);
    const bool erod = std::find(std::begin(kel::ui::kErodNevek), std::end(kel::ui::kErodNevek), tor) !=
                      std::end(kel::ui::kErodNevek);
    if (t.nev.starts_with("zaszlo")) {
      EXPECT_LT(k.kockaSzel, hexW / 2);  // a small flag beside the city's mark
    } else if (!erod && t.kockak != 0) {
      EXPECT_EQ(k.kockaSzel, hexW);
      EXPECT_EQ(k.kockaMag, hexH);
      // The corners outside the hex stay clear, so neighbours show through.
      EXPECT_EQ(Keppont(k.kep.get(), 0, 0) >> 24, 0u);
      EXPECT_EQ(Keppont(k.kep.get(), k.kockaSzel - 1, k.kockaMag - 1) >> 24, 0u);
    } else if (erod) {
      EXPECT_GE(k.kockaSzel, hexW);
      EXPECT_LE(k.kockaSzel, 2 * hexW);
      EXPECT_GE(k.kockaMag, hexH);
      EXPECT_LE(k.kockaMag, 2 * hexH);
    } else if (t.kockak == 0) {
      EXPECT_EQ(k.kockaSzel, 64);
      EXPECT_EQ(k.kockaMag, 48);
    }
    // Every frame of a strip (facings, animation steps) shows something of its own.
    for (int i = 0; i + 1 < k.kockak; ++i) EXPECT_FALSE(KockakEgyeznek(k, i, i + 1)) << "frames " << i << ", " << i + 1;
  }
  // The two states of a fortress and the two sides' corps differ.
  for (const char* e : kel::ui::kErodNevek) {
    const auto* ep = a.Keres(std::string(e) + "1");
    const auto* sz = a.Keres(std::string(e) + "2");
    EXPECT_NE(std::memcmp(ep->kep->pixels, sz->kep->pixels, static_cast<std::size_t>(ep->kep->pitch) * ep->kep->h), 0) << e;
  }
}

TEST(GeneratedAssets, CampaignPicturesDifferFromEachOther) {
  const char* nevek[] = {"tanulo.bmp", "erdely.bmp", "osz.bmp", "tel.bmp", "tavasz.bmp", "nyar.bmp", "teljes.bmp"};
  std::vector<SDL_Color> atlag;
  for (const char* n : nevek) {
    const SdlKep kep(kGyoker / "pictures" / n);
    ASSERT_NE(kep.s, nullptr);
    double r = 0, g = 0, b = 0;
    for (int y = 20; y < 250; y += 2)
      for (int x = 20; x < 340; x += 2) {
        const SDL_Color c = kep.Pont(x, y);
        r += c.r, g += c.g, b += c.b;
      }
    const double n2 = 115.0 * 160.0;
    atlag.push_back({static_cast<std::uint8_t>(r / n2), static_cast<std::uint8_t>(g / n2), static_cast<std::uint8_t>(b / n2), 0});
  }
  // The seasons and motifs give each picture its own overall colour.
  for (std::size_t i = 0; i < atlag.size(); ++i)
    for (std::size_t j = i + 1; j < atlag.size(); ++j) {
      const int d = std::abs(atlag[i].r - atlag[j].r) + std::abs(atlag[i].g - atlag[j].g) + std::abs(atlag[i].b - atlag[j].b);
      EXPECT_GT(d, 12) << nevek[i] << " and " << nevek[j];
    }
}

// Boxes the screens write into must stay plain parchment; drawn boxes must not.
struct Doboz {
  const char* kep;
  int x0, y0, x1, y1;
  bool sima;
};
const Doboz kDobozok[] = {
    {"menu.bmp", 640, 96, 1010, 430, true},     // label column
    {"menu.bmp", 640, 430, 1000, 740, true},    // version label below it
    {"menu.bmp", 30, 630, 150, 740, false},     // the credits emblem
    {"menu.bmp", 60, 220, 580, 590, false},     // the scene
    {"Setup.bmp", 60, 100, 964, 708, true},     // the panel below the cartouche
    {"gamesetup.bmp", 60, 100, 964, 708, true},
    {"OneSetup.bmp", 60, 100, 964, 708, true},
    {"OneSetup.bmp", 60, 60, 290, 100, true},   // the panel's top corners beside the cartouche
    {"OneSetup.bmp", 734, 60, 964, 100, true},
    {"extramontazs.bmp", 100, 565, 924, 640, true},  // the progress bar's band
};

TEST(GeneratedAssets, LabelAreasStayPlain) {
  for (const Doboz& d : kDobozok) {
    SCOPED_TRACE(std::string(d.kep) + " " + std::to_string(d.x0) + "," + std::to_string(d.y0));
    const SdlKep kep(kGyoker / "pictures" / d.kep);
    ASSERT_NE(kep.s, nullptr);
    const double el = kep.El(d.x0, d.y0, d.x1, d.y1);
    if (d.sima) {
      EXPECT_LT(el, 1.5);
      EXPECT_GT(kep.Fenyesseg(d.x0, d.y0, d.x1, d.y1), 150.0);  // light enough for dark red labels
    } else {
      EXPECT_GT(el, 4.0);
    }
  }
}

struct Kurzor {
  const char* nev;
  int kockak, hotX, hotY;
};

TEST(GeneratedAssets, CursorsKeepAlphaThroughSdl) {
  for (const Kurzor k : {Kurzor{"pisztoly.ani", 4, 2, 2}, Kurzor{"ora.ani", 8, 16, 16}}) {
    SCOPED_TRACE(k.nev);
    const fs::path p = kGyoker / "pictures" / k.nev;
    const SdlKep kep(p);
    ASSERT_NE(kep.s, nullptr) << SDL_GetError();
    EXPECT_EQ(kep.s->w, 32 * k.kockak);
    EXPECT_EQ(kep.s->h, 32);
    EXPECT_NE(kep.s->format->Amask, 0u);
    int atlatszo = 0, fedo = 0, felig = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < kep.s->w; ++x) {
        const int a = kep.Pont(x, y).a;
        atlatszo += a == 0;
        fedo += a == 255;
        felig += a > 0 && a < 255;
      }
    EXPECT_GT(atlatszo, 32 * k.kockak * 10);  // the corners around the shape are clear
    EXPECT_GT(fedo, 32 * k.kockak * 3);
    EXPECT_GT(felig, 0);                      // smooth edges survive
    // The hotspot sits on the drawing, and the file header carries it.
    EXPECT_GT(kep.Pont(k.hotX, k.hotY).a, 0);
    const std::vector<std::uint8_t> b = Beolvas(p);
    ASSERT_GE(b.size(), 122u);
    EXPECT_EQ(Le(b, 6, 2), static_cast<std::uint32_t>(k.hotX));
    EXPECT_EQ(Le(b, 8, 2), static_cast<std::uint32_t>(k.hotY));
    EXPECT_EQ(Le(b, 14, 4), 108u);  // BITMAPV4HEADER
    EXPECT_EQ(Le(b, 30, 4), 3u);    // BI_BITFIELDS
    EXPECT_EQ(Le(b, 66, 4), 0xFF000000u);
    // Every frame differs from the one before: the animation moves.
    for (int f = 1; f < k.kockak; ++f) {
      int mas = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          const SDL_Color a = kep.Pont((f - 1) * 32 + x, y), c = kep.Pont(f * 32 + x, y);
          mas += a.r != c.r || a.g != c.g || a.b != c.b || a.a != c.a;
        }
      EXPECT_GT(mas, 4) << "frame " << f;
    }
  }
}

struct Hangfajl {
  const char* nev;
  double tol, ig;  // seconds
};

TEST(GeneratedAssets, WavesAreStereoPcmOfTheirLengthAndNotSilent) {
  for (const Hangfajl h : {Hangfajl{"focim.wav", 28.0, 32.0}, Hangfajl{"01-reklam.wav", 6.0, 8.0}}) {
    SCOPED_TRACE(h.nev);
    const std::vector<std::uint8_t> b = Beolvas(kGyoker / "Wave" / h.nev);
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    EXPECT_EQ(Le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Le(b, 16, 4), 16u);
    EXPECT_EQ(Le(b, 20, 2), 1u);      // PCM
    EXPECT_EQ(Le(b, 22, 2), 2u);      // stereo
    EXPECT_EQ(Le(b, 24, 4), 22050u);
    EXPECT_EQ(Le(b, 28, 4), 22050u * 4);
    EXPECT_EQ(Le(b, 32, 2), 4u);
    EXPECT_EQ(Le(b, 34, 2), 16u);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    const std::uint32_t adat = Le(b, 40, 4);
    ASSERT_EQ(adat, b.size() - 44);
    const double mp = adat / 4.0 / 22050.0;
    EXPECT_GE(mp, h.tol);
    EXPECT_LE(mp, h.ig);
    double negyzet[2] = {0, 0};
    int csucs = 0;
    double kulonbseg = 0;
    const std::size_t n = adat / 4;
    for (std::size_t i = 0; i < n; ++i) {
      const int l = static_cast<std::int16_t>(Le(b, 44 + i * 4, 2));
      const int r = static_cast<std::int16_t>(Le(b, 46 + i * 4, 2));
      negyzet[0] += double(l) * l;
      negyzet[1] += double(r) * r;
      csucs = std::max({csucs, std::abs(l), std::abs(r)});
      kulonbseg += std::abs(l - r);
    }
    for (double q : negyzet) EXPECT_GT(std::sqrt(q / n), 1500.0);  // clearly audible on both sides
    EXPECT_LT(csucs, 32767);                                       // no clipping
    EXPECT_GT(kulonbseg / n, 100.0);                               // a real stereo picture
    // The end fades to silence, so a looped or cut playback does not click.
    EXPECT_LT(std::abs(static_cast<std::int16_t>(Le(b, b.size() - 4, 2))), 200);
  }
}

// The shipped content as a new game loads it from the build's data root.
std::unique_ptr<kel::Jatek> UjJatek() {
  auto j = kel::Jatek::Uj(kel::FajlFeloldo(kGyoker, kGyoker));
  kel::NewCampaignBase(*j);
  return j;
}

// Every substitute portrait number of any class group.
std::set<int> HelyettesSzamok() {
  std::set<int> ki;
  for (std::size_t g = 1; g <= 3; ++g) {
    for (int i = 0; i < kel::kHelyettesPortreDb[g]; ++i) ki.insert(kel::kHelyettesPortreElso[g] + i);
  }
  return ki;
}

// The portrait files a side's portrait number names, found as the game finds them.
void PortreEllenoriz(const kel::FajlFeloldo& f, int oldal, int szam) {
  SCOPED_TRACE("side " + std::to_string(oldal) + " portrait " + std::to_string(szam));
  struct Valtozat {
    bool kicsi;
    int w, h;
  };
  for (const Valtozat v : {Valtozat{false, 96, 120}, Valtozat{true, 32, 40}}) {
    const auto ut = f.Keres(kel::PortreFajl(oldal, szam, v.kicsi));
    ASSERT_TRUE(ut.has_value()) << kel::PortreFajl(oldal, szam, v.kicsi);
    const SdlKep kep(*ut);
    ASSERT_NE(kep.s, nullptr) << SDL_GetError();
    EXPECT_EQ(kep.s->w, v.w);
    EXPECT_EQ(kep.s->h, v.h);
    EXPECT_EQ(kep.s->format->BitsPerPixel, 24);
    EXPECT_GT(kep.Szoras(v.w / 4, v.h / 4, v.w * 3 / 4, v.h * 3 / 4), 10.0);  // a face, not a blank oval
  }
}

TEST(GeneratedAssets, EveryGeneralOfTheContentHasHisOwnPortraitInBothSizes) {
  auto j = UjJatek();
  int generalisok = 0;
  for (int s = 1; s <= 2; ++s) {
    for (int t = 1; t <= j->k.Oldal[s].TabornokSzam; ++t) {
      // With his picture shipped the loader gives him his own portrait, not a substitute.
      EXPECT_EQ(j->k.TB(s, t).Portre, t) << "side " << s << " general " << t;
      PortreEllenoriz(j->fajlok, s, t);
      ++generalisok;
    }
  }
  EXPECT_EQ(generalisok, 42 + 60);
}

TEST(GeneratedAssets, EverySubstitutePortraitAGeneratedGeneralCanGetExists) {
  auto j = UjJatek();
  std::set<std::pair<int, int>> kellenek;
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= 3; ++g) {
      for (int b = 1; b <= kel::kMaxTabornok; ++b) kellenek.insert({s, kel::HelyettesPortre(j->k, b, g)});
    }
  }
  EXPECT_EQ(kellenek.size(), 2 * HelyettesSzamok().size());  // the random table reaches every number
  for (const auto& [s, szam] : kellenek) PortreEllenoriz(j->fajlok, s, szam);
}

TEST(GeneratedAssets, PortraitsDifferFromEachOther) {
  struct Kep {
    std::string nev;
    std::vector<SDL_Color> pontok;
  };
  std::vector<Kep> kepek;
  for (const auto& e : fs::directory_iterator(kGyoker / "Tabornok")) {
    const std::string nev = e.path().filename().string();
    // The folder also holds the biographies and the small portraits.
    if (!nev.ends_with(".bmp") || nev.ends_with("K.bmp")) continue;
    const SdlKep kep(e.path());
    ASSERT_NE(kep.s, nullptr) << nev;
    Kep k{nev, {}};
    // The oval's inner part: the frame is the same for all.
    for (int y = 20; y < 100; ++y)
      for (int x = 16; x < 80; ++x) k.pontok.push_back(kep.Pont(x, y));
    kepek.push_back(std::move(k));
  }
  ASSERT_EQ(kepek.size(), 42 + 60 + 2 * HelyettesSzamok().size());
  // Face, hair, beard, coat or headgear tell any two apart over a fair part of the picture.
  std::size_t legkevesebb = SIZE_MAX;
  std::string par;
  for (std::size_t a = 0; a < kepek.size(); ++a) {
    for (std::size_t b = a + 1; b < kepek.size(); ++b) {
      std::size_t mas = 0;
      for (std::size_t i = 0; i < kepek[a].pontok.size(); ++i) {
        const SDL_Color p = kepek[a].pontok[i], q = kepek[b].pontok[i];
        mas += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 48;
      }
      if (mas < legkevesebb) {
        legkevesebb = mas;
        par = kepek[a].nev + " and " + kepek[b].nev;
      }
    }
  }
  EXPECT_GT(legkevesebb, kepek[0].pontok.size() / 20) << par;
}

TEST(GeneratedAssets, AnotherRunWritesTheSameBytes) {
  char minta[] = "/tmp/kel_assets_XXXXXX";
  ASSERT_NE(mkdtemp(minta), nullptr);
  const fs::path m = minta;
  ASSERT_EQ(Futtat(kEnv + KEL_ASSETGEN + " " + m.string() + " " + KEL_DEJAVU_DIR + " " + kGyoker.string() +
                   " >/dev/null"),
            0);
  ASSERT_EQ(Futtat(kEnv + KEL_SYNTH + " " + m.string() + " >/dev/null"), 0);
  int fajlok = 0;
  for (const auto& e : fs::recursive_directory_iterator(m)) {
    if (!e.is_regular_file()) continue;
    const fs::path rel = fs::relative(e.path(), m);
    SCOPED_TRACE(rel.string());
    const std::vector<std::uint8_t> a = Beolvas(e.path());
    EXPECT_FALSE(a.empty());
    EXPECT_TRUE(a == Beolvas(kGyoker / rel));
    ++fajlok;
  }
  // Shell pictures and cursors, the backgrounds of the windows over the map (six with the
  // battle screen's) and of the army, recruitment and general windows (eight), the three end
  // pictures, panel pictures, the unit pictures, the archive, the title music and farewell, the
  // game music and the 23 effects, and two portraits for each named general and each side's
  // substitute numbers.
  const int portrek = 2 * (42 + 60 + 2 * static_cast<int>(HelyettesSzamok().size()));
  EXPECT_EQ(fajlok, 16 + 6 + 8 + 3 + 10 + 15 + 1 + 2 + 1 + 23 + portrek);
  fs::remove_all(m);
}

TEST(AssetTools, MissingFontsOrGeneralsFailWithoutWritingPictures) {
  char minta[] = "/tmp/kel_assets_XXXXXX";
  ASSERT_NE(mkdtemp(minta), nullptr);
  const fs::path m = minta;
  EXPECT_EQ(Futtat(kEnv + KEL_ASSETGEN + " " + m.string() + " " + m.string() + "/nofonts " + kGyoker.string() +
                   " 2>/dev/null"),
            1);
  EXPECT_FALSE(fs::exists(m / "pictures" / "menu.bmp"));
  // A data root without the generals' files: nothing is written either.
  EXPECT_EQ(Futtat(kEnv + KEL_ASSETGEN + " " + m.string() + " " + KEL_DEJAVU_DIR + " " + m.string() + " 2>/dev/null"), 1);
  EXPECT_FALSE(fs::exists(m / "pictures" / "menu.bmp"));
  EXPECT_FALSE(fs::exists(m / "Tabornok"));
  EXPECT_EQ(Futtat(std::string(KEL_ASSETGEN) + " 2>/dev/null"), 2);
  EXPECT_EQ(Futtat(std::string(KEL_SYNTH) + " 2>/dev/null"), 2);
  fs::remove_all(m);
}

TEST(AssetTools, IconIsAnRgbaPngOfTheAskedSize) {
  char minta[] = "/tmp/kel_assets_XXXXXX";
  ASSERT_NE(mkdtemp(minta), nullptr);
  const fs::path m = minta;
  for (int meret : {48, 256}) {
    SCOPED_TRACE(meret);
    const fs::path png = m / std::to_string(meret) / "ikon.png";
    ASSERT_EQ(Futtat(kEnv + KEL_ASSETGEN + " --icon " + std::to_string(meret) + " " + png.string()), 0);
    const std::vector<std::uint8_t> b = Beolvas(png);
    ASSERT_GT(b.size(), 33u);
    EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG");
    auto be = [&](std::size_t i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
    EXPECT_EQ(be(16), meret);  // IHDR width
    EXPECT_EQ(be(20), meret);  // and height
    EXPECT_EQ(b[24], 8);       // bits per channel
    EXPECT_EQ(b[25], 6);       // colour with alpha: the ground stays transparent on any panel
  }
  for (const char* rossz : {"8", "2000", "x"}) {
    EXPECT_EQ(Futtat(kEnv + KEL_ASSETGEN + " --icon " + rossz + " " + (m / "r.png").string() + " 2>/dev/null"), 2) << rossz;
  }
  EXPECT_FALSE(fs::exists(m / "r.png"));
  fs::remove_all(m);
}

TEST(AssetTools, FontFilesAreTheDejaVuFiles) {
  const std::vector<std::uint8_t> serif = Beolvas(fs::path(KEL_DEJAVU_DIR) / "DejaVuSerif.ttf");
  const std::vector<std::uint8_t> sans = Beolvas(fs::path(KEL_DEJAVU_DIR) / "DejaVuSans.ttf");
  ASSERT_FALSE(serif.empty());
  EXPECT_TRUE(Beolvas(kGyoker / "Data" / "1.dat") == serif);
  EXPECT_TRUE(Beolvas(kGyoker / "Data" / "2.dat") == sans);
}

}  // namespace
