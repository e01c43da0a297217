#include "game/ui/toolkit/picture_archive.h"

#include <cstring>
#include <stdexcept>
#include <unordered_set>

namespace kel::ui {

namespace {

constexpr char kMagia[4] = {'K', 'D', 'X', 'G'};
constexpr std::uint32_t kVerzio = 1;
constexpr std::size_t kFejMeret = 12;
constexpr std::size_t kBejegyzesMeret = 48;
constexpr std::size_t kNevMeret = 32;
constexpr int kMaxOldal = 4096;

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[3]} << 24);
}
void Ir16(std::vector<std::uint8_t>& ki, std::size_t i, std::uint32_t v) {
  ki[i] = static_cast<std::uint8_t>(v & 0xFF);
  ki[i + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
void Ir32(std::vector<std::uint8_t>& ki, std::size_t i, std::uint32_t v) {
  Ir16(ki, i, v & 0xFFFF);
  Ir16(ki, i + 2, v >> 16);
}

std::string Kisbetus(std::string_view s) {
  std::string k(s);
  for (char& c : k) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return k;
}

// The name field of a directory entry; the reason when it is not a usable name.
std::string NevOlvas(const std::uint8_t* mezo, std::string& hiba) {
  const void* nul = std::memchr(mezo, 0, kNevMeret);
  if (!nul) {
    hiba = "has no NUL within its 32 bytes";
    return {};
  }
  const std::size_t hossz = static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - mezo);
  if (hossz == 0) {
    hiba = "is empty";
    return {};
  }
  for (std::size_t i = 0; i < hossz; ++i) {
    if (mezo[i] < 0x20 || mezo[i] > 0x7E) {
      hiba = "holds byte " + std::to_string(mezo[i]) + ", not printable ASCII";
      return {};
    }
  }
  for (std::size_t i = hossz; i < kNevMeret; ++i) {
    if (mezo[i] != 0) {
      hiba = "is not NUL-padded";
      return {};
    }
  }
  return std::string(reinterpret_cast<const char*>(mezo), hossz);
}

}  // namespace

KepArchivum KepArchivum::Olvas(const std::uint8_t* adat, std::size_t meret, const std::string& nev) {
  if (meret < kFejMeret) Serult(nev, "too short for a picture archive (" + std::to_string(meret) + " bytes)");
  if (std::memcmp(adat, kMagia, sizeof kMagia) != 0) Serult(nev, "not a picture archive (no KDXG mark)");
  const std::uint32_t verzio = Le32(adat + 4);
  if (verzio != kVerzio) Serult(nev, "unknown archive version " + std::to_string(verzio));
  const std::uint32_t db = Le32(adat + 8);
  if (db > static_cast<std::uint32_t>(kArchivMaxKep)) {
    Serult(nev, std::to_string(db) + " pictures, more than " + std::to_string(kArchivMaxKep));
  }
  const std::uint64_t konyvtarVege = kFejMeret + std::uint64_t{db} * kBejegyzesMeret;
  if (konyvtarVege > meret) {
    Serult(nev, "the directory of " + std::to_string(db) + " pictures runs past the end of the file (" +
                    std::to_string(meret) + " bytes)");
  }
  KepArchivum a;
  a.kepek_.reserve(db);
  std::unordered_set<std::string> nevek;
  for (std::uint32_t k = 0; k < db; ++k) {
    const std::uint8_t* b = adat + kFejMeret + std::size_t{k} * kBejegyzesMeret;
    const std::string hol = "picture " + std::to_string(k + 1);
    std::string hiba;
    std::string kepNev = NevOlvas(b, hiba);
    if (!hiba.empty()) Serult(nev, "the name of " + hol + " " + hiba);
    const std::string kit = hol + " '" + kepNev + "'";
    if (!nevek.insert(Kisbetus(kepNev)).second) Serult(nev, kit + ": the name appears twice");
    const int kockak = Le16(b + 32);
    const int szel = Le16(b + 34);
    const int mag = Le16(b + 36);
    const std::uint16_t tartalek = Le16(b + 38);
    const std::uint32_t eltolas = Le32(b + 40);
    const std::uint32_t hossz = Le32(b + 44);
    if (kockak < 1 || kockak > kArchivMaxKocka) {
      Serult(nev, kit + ": " + std::to_string(kockak) + " frames, not 1.." + std::to_string(kArchivMaxKocka));
    }
    if (szel < 1 || szel > kMaxOldal || mag < 1 || mag > kMaxOldal) {
      Serult(nev, kit + ": frame size " + std::to_string(szel) + "x" + std::to_string(mag) + ", not 1.." +
                      std::to_string(kMaxOldal));
    }
    if (tartalek != 0) Serult(nev, kit + ": reserved field is " + std::to_string(tartalek) + ", not 0");
    const std::uint64_t kell = std::uint64_t{4} * static_cast<std::uint64_t>(kockak) * szel * mag;
    if (hossz != kell) {
      Serult(nev, kit + ": length " + std::to_string(hossz) + " bytes, " + std::to_string(kell) + " expected");
    }
    if (eltolas < konyvtarVege || std::uint64_t{eltolas} + hossz > meret) {
      Serult(nev, kit + ": pixels at " + std::to_string(eltolas) + ".." + std::to_string(std::uint64_t{eltolas} + hossz) +
                      " lie outside " + std::to_string(konyvtarVege) + ".." + std::to_string(meret));
    }
    ArchivKep kep;
    kep.nev = std::move(kepNev);
    kep.kockak = kockak;
    kep.kockaSzel = szel;
    kep.kockaMag = mag;
    const int teljes = kockak * szel;
    kep.kep.reset(SDL_CreateRGBSurfaceWithFormat(0, teljes, mag, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!kep.kep) Serult(nev, kit + ": " + SDL_GetError());
    const std::uint8_t* forras = adat + eltolas;
    for (int y = 0; y < mag; ++y) {
      auto* sor = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(kep.kep->pixels) +
                                                   static_cast<std::size_t>(y) * kep.kep->pitch);
      for (int x = 0; x < teljes; ++x, forras += 4) sor[x] = Le32(forras);
    }
    a.kepek_.push_back(std::move(kep));
  }
  return a;
}

KepArchivum KepArchivum::Betolt(const FajlFeloldo& f) {
  const std::vector<std::uint8_t> adat = FajlBeolvas(AblakUtvonal(f, kGrafikaArchivum), kGrafikaArchivum);
  return Olvas(adat.data(), adat.size(), kGrafikaArchivum);
}

const ArchivKep* KepArchivum::Keres(std::string_view nev) const {
  const auto kicsi = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const ArchivKep& kep : kepek_) {
    if (kep.nev.size() != nev.size()) continue;
    std::size_t i = 0;
    while (i < nev.size() && kicsi(kep.nev[i]) == kicsi(nev[i])) ++i;
    if (i == nev.size()) return &kep;
  }
  return nullptr;
}

std::vector<std::uint8_t> ArchivumIras(const std::vector<ArchivForras>& kepek) {
  if (kepek.size() > static_cast<std::size_t>(kArchivMaxKep)) throw std::invalid_argument("too many pictures");
  std::unordered_set<std::string> nevek;
  std::size_t meret = kFejMeret + kepek.size() * kBejegyzesMeret;
  for (const ArchivForras& k : kepek) {
    const bool jo = !k.nev.empty() && k.nev.size() < kNevMeret && k.kockak >= 1 && k.kockak <= kArchivMaxKocka &&
                    k.kockaSzel >= 1 && k.kockaSzel <= kMaxOldal && k.kockaMag >= 1 && k.kockaMag <= kMaxOldal &&
                    k.keppontok.size() == static_cast<std::size_t>(k.kockak) * k.kockaSzel * k.kockaMag;
    if (!jo) throw std::invalid_argument("picture '" + k.nev + "' cannot be archived as given");
    for (char c : k.nev) {
      if (c < 0x20 || c > 0x7E) throw std::invalid_argument("picture name '" + k.nev + "' is not printable ASCII");
    }
    if (!nevek.insert(Kisbetus(k.nev)).second) throw std::invalid_argument("picture '" + k.nev + "' named twice");
    meret += k.keppontok.size() * 4;
  }
  if (meret > 0xFFFFFFFFu) throw std::invalid_argument("archive larger than 4 GiB");
  std::vector<std::uint8_t> ki(meret, 0);
  std::memcpy(ki.data(), kMagia, sizeof kMagia);
  Ir32(ki, 4, kVerzio);
  Ir32(ki, 8, static_cast<std::uint32_t>(kepek.size()));
  std::size_t hely = kFejMeret + kepek.size() * kBejegyzesMeret;
  for (std::size_t i = 0; i < kepek.size(); ++i) {
    const ArchivForras& k = kepek[i];
    const std::size_t b = kFejMeret + i * kBejegyzesMeret;
    std::memcpy(&ki[b], k.nev.data(), k.nev.size());
    Ir16(ki, b + 32, static_cast<std::uint32_t>(k.kockak));
    Ir16(ki, b + 34, static_cast<std::uint32_t>(k.kockaSzel));
    Ir16(ki, b + 36, static_cast<std::uint32_t>(k.kockaMag));
    Ir32(ki, b + 40, static_cast<std::uint32_t>(hely));
    Ir32(ki, b + 44, static_cast<std::uint32_t>(k.keppontok.size() * 4));
    for (std::uint32_t p : k.keppontok) {
      Ir32(ki, hely, p);
      hely += 4;
    }
  }
  return ki;
}

}  // namespace kel::ui
