#include "game/ui/toolkit/data_files.h"

#include <cairo.h>

#include <cstdint>
#include <stdexcept>

#include "game/core/campaign.h"
#include "game/state/text.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/map_pictures.h"

namespace kel::ui {

namespace {

constexpr int kProbaMeret = 12;

// Letters the texts of the game hold beyond ASCII.
constexpr std::string_view kMagyarBetuk = "áéíóöőúüűÁÉÍÓÖŐÚÜŰôûÔÛ";

std::uint32_t Be32(const std::vector<std::uint8_t>& a, std::size_t i) {
  return (std::uint32_t{a[i]} << 24) | (std::uint32_t{a[i + 1]} << 16) | (std::uint32_t{a[i + 2]} << 8) | a[i + 3];
}

// The table directory of a TrueType or OpenType file: a font cut short keeps opening while
// the tables past the cut are gone.
void TablakEllenoriz(const std::vector<std::uint8_t>& a, const std::string& ut) {
  if (a.size() < 12) Serult(ut, "too short for a font");
  const std::uint32_t fajta = Be32(a, 0);
  if (fajta != 0x00010000u && fajta != 0x74727565u /* true */ && fajta != 0x4F54544Fu /* OTTO */) return;
  const std::size_t db = (std::size_t{a[4]} << 8) | a[5];
  if (12 + 16 * db > a.size()) Serult(ut, "the table directory runs past the end of the file");
  for (std::size_t t = 0; t < db; ++t) {
    const std::size_t r = 12 + 16 * t;
    const std::uint64_t vege = std::uint64_t{Be32(a, r + 8)} + Be32(a, r + 12);
    if (vege > a.size()) {
      const std::string nev(reinterpret_cast<const char*>(&a[r]), 4);
      Serult(ut, "table '" + nev + "' runs past the end of the file (" + std::to_string(a.size()) + " bytes): cut short?");
    }
  }
}

}  // namespace

std::string HadjaratKep(int pozicio) { return std::string("pictures\\") + OneSetup::Kep(pozicio); }

std::vector<AblakFajl> AblakFajlok() {
  std::vector<AblakFajl> v = {{kSerifBetu, AblakFajlFajta::Betu}, {kSansBetu, AblakFajlFajta::Betu}};
  for (const KurzorLeiras& k : kKurzorok) v.push_back({k.nev, AblakFajlFajta::Kurzor});
  for (const char* nev : {kMenuKep, kBeallitasKep, kJatekBeallitasKep, kKampanyKep, kToltoKep, kKreditKep, kZaroKep}) {
    v.push_back({nev, AblakFajlFajta::Kep});
  }
  for (int p = 0; p < kHadjaratSzam; ++p) v.push_back({HadjaratKep(p), AblakFajlFajta::Kep});
  v.push_back({kTerkepKep, AblakFajlFajta::PngKep});
  v.push_back({kGrafikaArchivum, AblakFajlFajta::Archivum});
  for (const std::string& nev : PanelKepek()) v.push_back({nev, AblakFajlFajta::Kep});
  v.push_back({kCimZene, AblakFajlFajta::Hang});
  v.push_back({kBucsuHang, AblakFajlFajta::Hang});
  return v;
}

std::string AblakUtvonal(const FajlFeloldo& f, std::string_view nev) {
  auto p = f.Keres(nev);
  if (!p) throw FajlHiba(FajlHiba::Fajta::Hianyzik, std::string(nev));
  return p->string();
}

void BetuEllenoriz(const std::string& ut) {
  const std::vector<std::uint8_t> adat = FajlBeolvas(ut, ut);
  TablakEllenoriz(adat, ut);
  TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(adat.data(), static_cast<int>(adat.size())), 1, kProbaMeret);
  if (!f) Serult(ut, TTF_GetError());
  std::string hiany;
  for (char c = ' '; c < 0x7F; ++c) {
    if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) hiany += c;
  }
  for (std::size_t i = 0; i < kMagyarBetuk.size();) {
    const std::size_t eleje = i;
    if (!TTF_GlyphIsProvided32(f, KodpontOlvas(kMagyarBetuk, i))) hiany += kMagyarBetuk.substr(eleje, i - eleje);
  }
  const std::string minta = "Hibás file! 0123 " + std::string(kMagyarBetuk);
  SDL_Surface* s = hiany.empty() ? TTF_RenderUTF8_Blended(f, minta.c_str(), SDL_Color{0, 0, 0, 255}) : nullptr;
  const std::string hiba = TTF_GetError();
  TTF_CloseFont(f);
  if (!hiany.empty()) Serult(ut, "no letters for \"" + hiany + "\"");
  if (!s) Serult(ut, "cannot draw text: " + hiba);
  SDL_FreeSurface(s);
}

TTF_Font* BetuNyit(const std::string& ut, int meret) {
  TTF_Font* f = TTF_OpenFont(ut.c_str(), meret);
  if (!f) throw FajlHiba(FajlHiba::Fajta::Serult, ut, TTF_GetError());
  return f;
}

Felulet BmpBetolt(const FajlFeloldo& f, std::string_view nev) {
  const std::string ut = AblakUtvonal(f, nev);
  Felulet s(SDL_LoadBMP(ut.c_str()));
  if (!s) throw FajlHiba(FajlHiba::Fajta::Serult, std::string(nev), SDL_GetError());
  return s;
}

Felulet PngBetolt(const FajlFeloldo& f, std::string_view nev) {
  const std::string ut = AblakUtvonal(f, nev);
  cairo_surface_t* c = cairo_image_surface_create_from_png(ut.c_str());
  if (cairo_surface_status(c) != CAIRO_STATUS_SUCCESS) {
    const std::string ok = cairo_status_to_string(cairo_surface_status(c));
    cairo_surface_destroy(c);
    throw FajlHiba(FajlHiba::Fajta::Serult, std::string(nev), ok);
  }
  cairo_surface_flush(c);
  const cairo_format_t fmt = cairo_image_surface_get_format(c);
  if (fmt != CAIRO_FORMAT_ARGB32 && fmt != CAIRO_FORMAT_RGB24) {
    cairo_surface_destroy(c);
    throw FajlHiba(FajlHiba::Fajta::Serult, std::string(nev), "unsupported PNG pixel format");
  }
  // Cairo keeps native-endian 32-bit pixels: ARGB8888 as SDL names it. The copy outlives
  // Cairo's surface.
  SDL_Surface* nezet = SDL_CreateRGBSurfaceWithFormatFrom(
      cairo_image_surface_get_data(c), cairo_image_surface_get_width(c), cairo_image_surface_get_height(c), 32,
      cairo_image_surface_get_stride(c), fmt == CAIRO_FORMAT_ARGB32 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888);
  Felulet s(nezet ? SDL_DuplicateSurface(nezet) : nullptr);
  const std::string hiba = SDL_GetError();
  if (nezet) SDL_FreeSurface(nezet);
  cairo_surface_destroy(c);
  if (!s) throw FajlHiba(FajlHiba::Fajta::Serult, std::string(nev), hiba);
  return s;
}

void KurzorCsikEllenoriz(const SDL_Surface* csik, const std::string& nev, int meret) {
  if (!csik || meret <= 0 || csik->h != meret || csik->w < meret || csik->w % meret != 0) {
    throw FajlHiba(FajlHiba::Fajta::Serult, nev, "not a strip of " + std::to_string(meret) + " pixel frames");
  }
}

Felulet KurzorCsikBetolt(const FajlFeloldo& f, std::string_view nev) {
  Felulet s = BmpBetolt(f, nev);
  KurzorCsikEllenoriz(s.get(), std::string(nev), kKurzorMeret);
  return s;
}

CsendesBetolto::CsendesBetolto() {
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf: ") + TTF_GetError());
    ttf_ = true;
  }
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    hangHiba_ = SDL_GetError();
  } else if (KeveroNyitas() != 0) {
    hangHiba_ = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    hang_ = true;
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

CsendesBetolto::~CsendesBetolto() {
  if (hang_) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (ttf_) TTF_Quit();
  // Nothing else of SDL in use (check-data): let it go whole.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void CsendesBetolto::Betolt(const FajlFeloldo& f, const AblakFajl& a) const {
  switch (a.fajta) {
    case AblakFajlFajta::Betu: BetuEllenoriz(AblakUtvonal(f, a.nev)); return;
    case AblakFajlFajta::Kep: BmpBetolt(f, a.nev); return;
    case AblakFajlFajta::PngKep: PngBetolt(f, a.nev); return;
    case AblakFajlFajta::Kurzor: KurzorCsikBetolt(f, a.nev); return;
    case AblakFajlFajta::Archivum: TerkepKepekEllenoriz(KepArchivum::Betolt(f)); return;
    case AblakFajlFajta::Hang: {
      const std::string ut = AblakUtvonal(f, a.nev);
      if (!hang_) throw std::runtime_error("sounds cannot be decoded here: " + hangHiba_);
      Mix_FreeChunk(HangBetolt(ut, a.nev));
      return;
    }
  }
}

}  // namespace kel::ui
