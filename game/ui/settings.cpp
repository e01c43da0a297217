#include "game/ui/settings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "game/core/campaign.h"

namespace kel::ui {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSetup = "Data\\setup.dat";
constexpr const char* kBeallitas = "Data\\beallitasok.dat";
constexpr const char* kOneSetup = "Data\\onesetup.dat";

constexpr std::array kGorgetesek = {8, 10, 20, 30};
constexpr std::array kFelbontasok = {10, 12};
constexpr std::array kAnimaciok = {2, 4, 6, 8};

template <std::size_t N>
bool Eleme(const std::array<int, N>& ertekek, int v) {
  return std::find(ertekek.begin(), ertekek.end(), v) != ertekek.end();
}

std::string_view Vagott(std::string_view s) {
  const auto eleje = s.find_first_not_of(" \t");
  if (eleje == std::string_view::npos) return {};
  const auto vege = s.find_last_not_of(" \t");
  return s.substr(eleje, vege - eleje + 1);
}

// A non-negative decimal number filling the whole text, or nothing.
std::optional<int> Szam(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size() || v < 0) return std::nullopt;
  return v;
}

// The two-digit field at `tol` when it holds one of the allowed values.
template <std::size_t N>
int Mezo(const std::string& sor, std::size_t tol, const std::array<int, N>& ertekek, int alap) {
  if (sor.size() < tol + 2) return alap;
  const std::string_view m(sor.data() + tol, 2);
  if (m[0] < '0' || m[0] > '9' || m[1] < '0' || m[1] > '9') return alap;
  const int v = (m[0] - '0') * 10 + (m[1] - '0');
  return Eleme(ertekek, v) ? v : alap;
}

std::string KetJegy(int v) { return std::string(1, char('0' + v / 10 % 10)) + char('0' + v % 10); }

// The value of a line of onesetup.dat when it is one of "1".."felso".
std::optional<int> OneSetupErtek(const std::vector<std::string>& sorok, std::size_t i, int also, int felso) {
  if (i >= sorok.size()) return std::nullopt;
  auto v = Szam(Vagott(sorok[i]));
  if (!v || *v < also || *v > felso) return std::nullopt;
  return v;
}

struct Hadjarat {
  int tipus;  // -1 the saved game
  const char* kep;
};
// Menu positions 0..6, then the saved game.
constexpr std::array<Hadjarat, 8> kHadjaratok = {{
    {kOktatoHadjarat, "tanulo.bmp"},
    {kErdelyiHadjarat, "erdely.bmp"},
    {kOsziHadjarat, "osz.bmp"},
    {kTeliHadjarat, "tel.bmp"},
    {kTavasziHadjarat, "tavasz.bmp"},
    {kNyariHadjarat, "nyar.bmp"},
    {kTeljesHadjarat, "teljes.bmp"},
    {-1, ""},
}};
constexpr int kOktato = 0;
constexpr int kTeljes = 6;

// Lines 0..5 of onesetup.dat: the allowed values and the defaults.
struct OneSetupSor {
  int felso;
  const char* alap;
};
constexpr std::array<OneSetupSor, 7> kOneSetupSorok = {{
    {2, "2"}, {2, "1"}, {3, "2"}, {3, "2"}, {3, "2"}, {2, "2"}, {kTeljes, "6"},
}};

void SzovegIr(const FajlFeloldo& f, const char* nev, const std::vector<std::string>& sorok) {
  AtomikusIras(f.IrasHely(nev), SzovegFajl(sorok));
}

fs::path HazMappa() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

}  // namespace

namespace {

void MappaLetrehoz(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p, ec);
  if (ec || !fs::is_directory(p)) {
    throw FajlHiba(FajlHiba::Fajta::Hianyzik, p.string(), "cannot create the folder: " + ec.message());
  }
}

}  // namespace

// --- setup.dat ---

std::string SetupSzoveg::Szoveg() const { return KetJegy(Gorgetes) + KetJegy(Felbontas) + KetJegy(Animacio); }

SetupSzoveg SetupSzoveg::Olvas(const std::string& sor) {
  SetupSzoveg s;
  s.Gorgetes = Mezo(sor, 0, kGorgetesek, s.Gorgetes);
  s.Felbontas = Mezo(sor, 2, kFelbontasok, s.Felbontas);
  s.Animacio = Mezo(sor, 4, kAnimaciok, s.Animacio);
  return s;
}

int SetupSzoveg::Szelesseg() const { return Felbontas == 12 ? 1280 : 1024; }
int SetupSzoveg::Magassag() const { return Felbontas == 12 ? 1024 : 768; }

// --- beallitasok.dat ---

std::string BeallitasSorok::Sor(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= Sorok.size()) return {};
  return Sorok[static_cast<std::size_t>(i)];
}

void BeallitasSorok::Beallit(int i, const std::string& ertek) {
  if (i < 0) return;
  if (static_cast<std::size_t>(i) >= Sorok.size()) Sorok.resize(static_cast<std::size_t>(i) + 1);
  Sorok[static_cast<std::size_t>(i)] = ertek;
}

int BeallitasSorok::Szam4(int i) const {
  const std::string s = Sor(i);
  return Szam(Vagott(std::string_view(s).substr(0, 4))).value_or(0);
}

int BeallitasSorok::KepKockaIdo() const {
  const int v = Szam4(10);
  if (v == 0) return 100;
  // A rate above 1000 would give a period of 0 ms: a busy loop.
  return std::max(1, 1000 / v);
}

int BeallitasSorok::CsataKeses() const {
  switch (Szam4(12)) {
    case 2: return 400;
    case 3: return 800;
    case 4: return 0;
    default: return 100;
  }
}

namespace {
bool Igen(const std::string& sor) {
  const auto v = Vagott(sor);
  return v == "I" || v == "i";
}
}  // namespace

bool BeallitasSorok::Zene() const { return Igen(Sor(14)); }
bool BeallitasSorok::Hangok() const { return Igen(Sor(16)); }

// --- onesetup.dat ---

int OneSetup::Tipus(int pozicio) {
  return pozicio >= 0 && pozicio < static_cast<int>(kHadjaratok.size()) ? kHadjaratok[pozicio].tipus : -1;
}

const char* OneSetup::Kep(int pozicio) {
  return pozicio >= 0 && pozicio < static_cast<int>(kHadjaratok.size()) ? kHadjaratok[pozicio].kep : "";
}

const char* OneSetup::Felirat(int pozicio) {
  if (pozicio < 0 || pozicio >= static_cast<int>(kHadjaratok.size())) return "";
  const HadjaratNev* nev = HadjaratNeve(kHadjaratok[pozicio].tipus);
  return nev ? nev->Cim : "Kimentett állás";
}

std::vector<std::string> OneSetup::Ervenyes(const std::vector<std::string>& sorok) {
  std::vector<std::string> ki;
  for (std::size_t i = 0; i < kOneSetupSorok.size(); ++i) {
    const int also = i == 6 ? 0 : 1;
    auto v = OneSetupErtek(sorok, i, also, kOneSetupSorok[i].felso);
    ki.push_back(v ? std::to_string(*v) : kOneSetupSorok[i].alap);
  }
  return ki;
}

void OneSetup::KampanyValaszt(int pozicio) {
  if (pozicio < 0 || pozicio > kTeljes) return;
  Sorok = Ervenyes(Sorok);
  Sorok[6] = std::to_string(pozicio);
  if (pozicio == kOktato) {
    Sorok[0] = "2";
    Sorok[1] = "1";
    Sorok[2] = "2";
  }
}

void OneSetup::HaladoBeallitas() {
  Sorok = Ervenyes(Sorok);
  for (std::size_t i = 0; i < 6; ++i) Sorok[i] = kOneSetupSorok[i].alap;
}

void OneSetup::MentettMegse() {
  Sorok = Ervenyes(Sorok);
  Sorok[6] = "6";
}

void OneSetup::Halozati() {
  Sorok = Ervenyes(Sorok);
  Sorok[0] = "2";
  Sorok[1] = "1";
}

int OneSetup::Pozicio() const { return std::stoi(Ervenyes(Sorok)[6]); }

int OneSetup::LeiroOldal() const { return Ervenyes(Sorok)[0] == "2" ? 1 : 2; }

KampanyBeallitas OneSetup::Beallitas(bool email, bool halozat) const {
  const auto s = Ervenyes(Sorok);
  const int gep = halozat ? 3 : 2;
  KampanyBeallitas b;
  b.Tipus = Tipus(std::stoi(s[6]));
  b.Jatekos1 = s[0] == "2" ? 1 : gep;
  b.Jatekos2 = s[1] == "2" ? 1 : gep;
  b.Email = email ? 1 : 0;
  b.Nehezseg = std::stoi(s[2]);
  b.Orosz = std::stoi(s[3]) - 1;
  b.Lengyel = std::stoi(s[4]) - 1;
  b.Felderites = s[5] == "2" ? 1 : 0;
  return b;
}

// --- folders ---

Mappak Mappak::Alap() {
  Mappak m;
  // Beside the program in an install or a build tree; when no place holds the data, the
  // configured install folder, where the first file read is then reported missing.
  const fs::path program = FutoProgram();
  m.Adat = AdatGyokerKeres(program).value_or(AdatGyokerHelyek(program).back());
  // A relative XDG_DATA_HOME is invalid and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) {
    m.Felhasznalo = fs::path(xdg) / "kelmoria";
  } else {
    m.Felhasznalo = HazMappa() / ".local" / "share" / "kelmoria";
  }
  return m;
}

void Mappak::Elokeszit() const {
  const FajlFeloldo f = Feloldo();
  MappaLetrehoz(Felhasznalo);
  MappaLetrehoz(f.IrasHely("save"));
  MappaLetrehoz(f.IrasHely("Data"));
  for (const char* nev : {kSetup, kBeallitas, kOneSetup}) {
    if (KeresAlatt(Felhasznalo, nev)) continue;  // the user's own copy stays
    const auto forras = KeresAlatt(Adat, nev);
    if (!forras) throw FajlHiba(FajlHiba::Fajta::Hianyzik, nev);
    AtomikusIras(f.IrasHely(nev), FajlBeolvas(*forras, nev));
  }
}

// --- readers and writers ---

SetupSzoveg SetupOlvas(const FajlFeloldo& f) {
  const auto sorok = SzovegSorok(f.Beolvas(kSetup));
  return SetupSzoveg::Olvas(sorok.empty() ? std::string() : sorok.front());
}

void SetupIr(const FajlFeloldo& f, const SetupSzoveg& s) { SzovegIr(f, kSetup, {s.Szoveg()}); }

BeallitasSorok BeallitasOlvas(const FajlFeloldo& f) { return BeallitasSorok{SzovegSorok(f.Beolvas(kBeallitas))}; }

void BeallitasIr(const FajlFeloldo& f, const BeallitasSorok& b) { SzovegIr(f, kBeallitas, b.Sorok); }

OneSetup OneSetupOlvas(const FajlFeloldo& f) {
  OneSetup o;
  o.Sorok = OneSetup::Ervenyes(SzovegSorok(f.Beolvas(kOneSetup)));
  return o;
}

void OneSetupIr(const FajlFeloldo& f, const OneSetup& o) { SzovegIr(f, kOneSetup, OneSetup::Ervenyes(o.Sorok)); }

// --- the settings screen's choices ---

BeallitasValasztas BeallitasValasztas::Megnyit(const SetupSzoveg& s, const BeallitasSorok& b) {
  BeallitasValasztas v;
  v.setup = s;
  v.zene = b.Zene();
  v.hangok = b.Hangok();
  return v;
}

namespace {
// Selects a choice of a radio group; selecting the chosen one again lights nothing.
template <class T>
void Valaszt(T& mezo, T ertek, bool& vilagit) {
  if (mezo == ertek) return;
  mezo = ertek;
  vilagit = true;
}
}  // namespace

void BeallitasValasztas::Gorgetes(int v) {
  if (Eleme(kGorgetesek, v)) Valaszt(setup.Gorgetes, v, vilagit);
}
void BeallitasValasztas::Felbontas(int v) {
  if (Eleme(kFelbontasok, v)) Valaszt(setup.Felbontas, v, vilagit);
}
void BeallitasValasztas::Animacio(int v) {
  if (Eleme(kAnimaciok, v)) Valaszt(setup.Animacio, v, vilagit);
}
void BeallitasValasztas::Zene(bool be) { Valaszt(zene, be, vilagit); }
void BeallitasValasztas::Hangok(bool be) { Valaszt(hangok, be, vilagit); }

bool BeallitasValasztas::Alkalmaz(const FajlFeloldo& f, BeallitasSorok& b) {
  if (!vilagit) return false;
  SetupIr(f, setup);
  b.Beallit(14, zene ? "I" : "N");
  b.Beallit(16, hangok ? "I" : "N");
  BeallitasIr(f, b);
  vilagit = false;
  return true;
}

int JatekGorgetesLepes(int setupErtek) {
  switch (setupErtek) {
    case 8: return 10;
    case 20: return 30;
    case 30: return 40;
    default: return 20;
  }
}

int AnimacioSor(const SetupSzoveg& s, bool halozat) { return halozat ? 6 : s.Animacio; }

}  // namespace kel::ui
