/*
 * Loads and writes the campaign-wide data files: the random table with its checksum, the two text
 * tables, the chronicle and the tutorial. Each loader reads and checks its whole file before it
 * changes the state, and any flaw throws FajlHiba through Serult or FileCheck. Each text table is
 * described once by a layout template. A line counter, a reader and a writer all walk that
 * template, so checking, loading and writing follow the same line order. The writers return file
 * bytes and store nothing themselves.
 */
#include "game/state/core_data.h"

#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "game/state/messages.h"
#include "game/state/text.h"

namespace kel {
namespace {

const std::string kCoreNev = "Data\\core.dat";
// Names are matched regardless of case during lookup, so this lower-case folder still finds the
// Data folder.
const std::string kKronikaNev = "data\\hetikron.txt";
const std::string kTutorialNev = "Data\\tutorial2.txt";
// The running sum is folded modulo kCoreModulus whenever it passes kCoreHatar, so 500100 becomes
// 100. The loader and the writer fold in the same way, so their checksums agree.
constexpr int kCoreHatar = 500000;
constexpr int kCoreModulus = 2000;
constexpr int kKronikaKulcsHossz = 8;
constexpr int kTutorialSzin = 0xFFF7F7;
// A tutorial line equal to this ends one group of messages.
const std::string kTutorialVeg = "xxx";

// The text tables have a fixed layout of values and skipped lines. One description of
// each layout drives the reader, the line count check and the writer, so the three
// cannot drift apart. The visitor sees Kihagy(lines, heading) and Ertek(n, string).
template <class K, class V>
void AlapszovegElrendezes(K& k, V& v) {
  // Every count here is part of the file format, and existing data files must match it line for
  // line.
  v.Kihagy(3, "Térképnevek");
  for (int i = 1; i <= 5; ++i) v.Ertek(15, k.TerkepNevek[i]);
  v.Kihagy(3, "Sáncok");
  for (int i = 1; i <= 2; ++i) v.Ertek(20, k.SancNev[i]);
  v.Kihagy(3, "Időjárás");
  for (int i = 1; i <= 4; ++i) v.Ertek(120, k.IdojarasNev[i]);
  v.Kihagy(3, "Talaj");
  for (int i = 1; i <= 4; ++i) v.Ertek(120, k.TalajNev[i]);
  v.Kihagy(3, "Hőmérséklet");
  for (int i = 1; i <= 3; ++i) v.Ertek(120, k.HomersekletNev[i]);
  v.Kihagy(3, "Folyók");
  for (int i = 1; i <= 4; ++i) v.Ertek(120, k.FolyoNev[i]);
  v.Kihagy(3, "Duna");
  for (int i = 1; i <= 4; ++i) v.Ertek(120, k.DunaNev[i]);
  v.Kihagy(3, "Taktikák");
  for (int i = 1; i <= 3; ++i) v.Ertek(120, k.TaktikaNev[i]);
  v.Kihagy(3, "Formációk");
  for (int i = 1; i <= 7; ++i) v.Ertek(15, k.Formaciok[i].Nev);
  v.Kihagy(3, "Méretek");
  for (int i = 1; i <= 3; ++i) v.Ertek(120, k.MeretSzo[i]);
  v.Kihagy(3, "Parancsok");
  // Only ParancsNev 11 and 12 come from the file, with one filler line between them;
  // SzovegekBetolt clears the rest.
  v.Ertek(120, k.ParancsNev[11]);
  v.Kihagy(1, "");
  v.Ertek(120, k.ParancsNev[12]);
  v.Kihagy(4, "Egyéb");
  for (int i = 1; i <= 6; ++i) v.Ertek(20, k.EgyebNevek[i]);
  v.Kihagy(3, "Képességek");
  for (int i = 1; i <= 9; ++i) v.Ertek(120, k.KepessegNev[i]);
  v.Kihagy(3, "Képességek leírása");
  for (int i = 1; i <= 9; ++i) v.Ertek(120, k.KepessegLeiras[i]);
}

template <class K, class V>
void PalyaszovegElrendezes(K& k, V& v) {
  v.Kihagy(4, "Ezredtípusok");
  // The line count depends on EzredTipusSzam and NemzetisegSzam, so both must be set before this
  // file is checked or read.
  for (int t = 1; t <= k.EzredTipusSzam; ++t) v.Ertek(20, k.EzredTipusok[t].Nev);
  v.Kihagy(3, "Nemzetiségek");
  for (int n = 1; n <= k.NemzetisegSzam; ++n) v.Ertek(12, k.NemzetisegNev[n]);
}

// Counts the lines a layout takes without touching the state.
struct SorSzamlalo {
  std::size_t sorok = 0;
  void Kihagy(std::size_t n, const char*) { sorok += n; }
  void Ertek(std::size_t, const std::string&) { ++sorok; }
};

struct SzovegOlvaso {
  SorOlvaso& be;
  void Kihagy(std::size_t n, const char*) { be.Atugor(n); }
  // SzovegTabla has already checked the line count; a missing line would still throw in SorOlvaso.
  void Ertek(std::size_t n, std::string& s) { s = be.Olvas(n); }
};

struct SzovegIro {
  std::vector<std::string> sorok;
  // Skipped lines carry a heading so that the file stays readable for its authors.
  void Kihagy(std::size_t n, const char* cim) {
    // The heading goes on the middle line of its group: three lines become -----, [Térképnevek],
    // -----, and an empty heading leaves only dashes.
    for (std::size_t i = 0; i < n; ++i) sorok.push_back(i == n / 2 && *cim ? std::string("[") + cim + "]" : "-----");
  }
  void Ertek(std::size_t n, const std::string& s) { sorok.push_back(Vag(s, n)); }
};

// The lines of a text file that must hold at least as many lines as its layout needs.
template <class Elrendezes>
std::vector<std::string> SzovegTabla(const Jatek& j, const std::string& nev, Elrendezes elrendezes) {
  // Lines beyond the layout are allowed; only too few lines throw.
  auto sorok = SzovegFajlOlvas(j.fajlok, nev);
  SorSzamlalo sz;
  elrendezes(j.k, sz);
  if (sorok.size() < sz.sorok) {
    Serult(nev, std::to_string(sorok.size()) + " lines, the layout needs " + std::to_string(sz.sorok));
  }
  return sorok;
}

}  // namespace

// Blanks are trimmed. from_chars rejects a leading plus, so it is stripped here, and anything but
// a digit after it is refused. The whole text must be consumed and fall in range: " +42 " in
// 0..100 gives 42, while "4x" and "" give nothing, and a value beyond long long fails inside
// from_chars.
std::optional<int> SzamSzovegbol(std::string_view s, long long also, long long felso) {
  auto ures = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && ures(s.front())) s.remove_prefix(1);
  while (!s.empty() && ures(s.back())) s.remove_suffix(1);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  }
  long long v = 0;
  auto [vege, hiba] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || hiba != std::errc() || vege != s.data() + s.size() || v < also || v > felso) return std::nullopt;
  return static_cast<int>(v);
}

std::string AlapszovegNev(const KampanyAllapot& k) {
  return "Data\\alapszoveg" + std::to_string(k.SzovegKeszlet) + ".dat";
}

std::string PalyaszovegNev(const KampanyAllapot& k) {
  // The two set numbers are joined without a separator: 1 and 3 give Data\palyaszoveg13.dat.
  return "Data\\palyaszoveg" + std::to_string(k.SzovegKeszlet) + std::to_string(k.PalyaSzam) + ".dat";
}

void CoreBetolt(Jatek& j) {
  auto adat = j.fajlok.Beolvas(kCoreNev);
  // The file must hold exactly kVeletlenMeret values plus one checksum value, four bytes each.
  if (adat.size() != (static_cast<std::size_t>(kVeletlenMeret) + 1) * 4) {
    Serult(kCoreNev, std::to_string(adat.size()) + " bytes, expected " + std::to_string(kVeletlenMeret) + " values and a checksum");
  }
  EgeszOlvaso be(std::move(adat), kCoreNev);
  // The table is replaced only when the whole file is sound.
  std::vector<int> ertekek(kVeletlenMeret);
  long long osszeg = 0;
  for (int& v : ertekek) {
    // The draw takes remainders of these values and relies on them being non-negative.
    v = be.OlvasKozott(0, INT32_MAX, "random value");
    osszeg += v;
    if (osszeg > kCoreHatar) osszeg %= kCoreModulus;
  }
  // The stored last value must equal the folded sum modulo kCoreModulus.
  FileCheck(osszeg % kCoreModulus, be.Olvas(), kCoreNev);
  for (int i = 1; i <= kVeletlenMeret; ++i) j.k.VeletlenTabla[i] = ertekek[static_cast<std::size_t>(i - 1)];
}

std::vector<std::uint8_t> CoreFajl(const KampanyAllapot& k) {
  EgeszIro ki;
  long long osszeg = 0;
  for (int v : k.VeletlenTabla) {
    ki.Ir(v);
    osszeg += v;
    if (osszeg > kCoreHatar) osszeg %= kCoreModulus;
  }
  ki.Ir(static_cast<std::int32_t>(osszeg % kCoreModulus));
  return ki.Adat();
}

void SzovegekBetolt(Jatek& j) {
  auto& k = j.k;
  const std::string alapNev = AlapszovegNev(k);
  const std::string palyaNev = PalyaszovegNev(k);
  auto alap = [](auto& kk, auto& v) { AlapszovegElrendezes(kk, v); };
  auto palya = [](auto& kk, auto& v) { PalyaszovegElrendezes(kk, v); };
  // Both files are checked for length before any table changes, so reading cannot stop halfway.
  SorOlvaso alapBe(SzovegTabla(j, alapNev, alap), alapNev);
  SorOlvaso palyaBe(SzovegTabla(j, palyaNev, palya), palyaNev);

  // Entries the layout does not fill are cleared, so they keep no text from an earlier set.
  k.SancNev[0].clear();
  for (auto& s : k.ParancsNev) s.clear();
  for (auto& s : k.KepessegNev) s.clear();
  for (auto& s : k.KepessegLeiras) s.clear();
  SzovegOlvaso alapOlvaso{alapBe};
  AlapszovegElrendezes(k, alapOlvaso);
  SzovegOlvaso palyaOlvaso{palyaBe};
  PalyaszovegElrendezes(k, palyaOlvaso);
}

std::vector<std::uint8_t> AlapszovegFajl(const KampanyAllapot& k) {
  SzovegIro ki;
  AlapszovegElrendezes(k, ki);
  return SzovegFajl(ki.sorok);
}

std::vector<std::uint8_t> PalyaszovegFajl(const KampanyAllapot& k) {
  SzovegIro ki;
  PalyaszovegElrendezes(k, ki);
  return SzovegFajl(ki.sorok);
}

void KronikaBetolt(Jatek& j) {
  auto sorok = SzovegFajlOlvas(j.fajlok, kKronikaNev);
  // Lines beyond the table are not needed by any rule.
  if (sorok.size() > static_cast<std::size_t>(kMaxKronika)) sorok.resize(kMaxKronika);
  std::vector<KronikaBejegyzes> kronika;
  kronika.reserve(sorok.size());
  // Each line needs eight leading digits read as a decimal key: "00001234abc" gives key 1234 and
  // text abc. Serult throws, so a bad line never reaches the table and the old chronicle stays.
  for (std::size_t i = 0; i < sorok.size(); ++i) {
    const std::string& sor = sorok[i];
    int kulcs = 0;
    bool jo = sor.size() >= kKronikaKulcsHossz;
    for (std::size_t c = 0; jo && c < kKronikaKulcsHossz; ++c) {
      jo = sor[c] >= '0' && sor[c] <= '9';
      kulcs = kulcs * 10 + (sor[c] - '0');
    }
    if (!jo) Serult(kKronikaNev, "line " + std::to_string(i + 1) + " does not start with an eight-digit date");
    kronika.push_back({kulcs, sor.substr(kKronikaKulcsHossz)});
  }
  j.k.Kronika = std::move(kronika);
}

std::vector<std::uint8_t> KronikaFajl(const std::vector<KronikaBejegyzes>& bejegyzesek) {
  std::vector<std::string> sorok;
  for (const auto& b : bejegyzesek) {
    std::string kulcs = std::to_string(b.Kulcs);
    // Keys are padded with zeros to eight digits, so 1234 becomes 00001234, the form KronikaBetolt
    // parses.
    if (b.Kulcs < 0 || kulcs.size() > kKronikaKulcsHossz) throw std::invalid_argument("chronicle key " + kulcs);
    sorok.push_back(std::string(kKronikaKulcsHossz - kulcs.size(), '0') + kulcs + b.Szoveg);
  }
  return SzovegFajl(sorok);
}

void TutorialBetolt(Jatek& j) {
  // A tutorial without a message leaves the tutorial campaign silent.
  auto sorok = SzovegOlvasNemUres(j.fajlok, kTutorialNev);
  if (sorok.size() > static_cast<std::size_t>(kMaxTutorial)) sorok.resize(kMaxTutorial);
  j.k.TutorialSorok = std::move(sorok);
  // Restarts the tutorial at its first group.
  j.k.TutorialKovetkezo = 0;
}

std::vector<std::uint8_t> TutorialFajl(const std::vector<std::string>& sorok) { return SzovegFajl(sorok); }

// Posts lines as messages until an end marker or the last line. The marker is consumed, so the
// next call starts the next group, and once the lines run out calls do nothing.
void ShowNextTutorialGroup(Jatek& j) {
  auto& k = j.k;
  while (k.TutorialKovetkezo < k.TutorialSorok.size()) {
    const std::string sor = k.TutorialSorok[k.TutorialKovetkezo++];
    if (sor == kTutorialVeg) return;
    HirAdd(j, 1, 0, 0, sor, kTutorialSzin);
  }
}

}  // namespace kel
