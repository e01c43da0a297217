#include "game/state/save_game.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>
#include <utility>


namespace kel {

namespace {

constexpr int kModulus = 2000;
constexpr int kEmailEltolas = kEmailPalyaEltolas;
constexpr int kMozgasSzorzo = 1000;  // Mozgaspont + 1000 x MozgasHeten
constexpr int kBeavatkozasSzorzo = 10;  // Orosz + 10 x Lengyel
constexpr int kMaxEzredHadtestben = 100;
constexpr int kMaxJelszo = 1000;
// Ranges of the values that only grow. The checksum cannot tell a value moved by a multiple
// of 2000, so each is held to what its meaning allows: never below zero, and far enough
// below the int limit that sums over a side's records cannot overflow.
constexpr int kMaxSzamlalo = 1000000;   // a count of battles, weeks or points
constexpr int kMaxFo = 100000000;       // men or guns a side has lost
constexpr int kMaxSzarmaztatott = 1000000;  // a value derived from the base files
constexpr int kMaxBecsles = 15000000;   // an estimate: at most 150% of a full corps

// The 32-bit running total of the format; it wraps like the machine word it was.
class Ellenorzo {
 public:
  void Hozzaad(std::int32_t v) {
    s_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(s_) + static_cast<std::uint32_t>(v));
  }
  void Csokkent() { s_ %= kModulus; }
  std::int32_t Ertek() const { return s_; }

 private:
  std::int32_t s_ = 0;
};

class Iro {
 public:
  void Ir(std::int32_t v) {
    iro_.Ir(v);
    osszeg_.Hozzaad(v);
  }
  void IrOsszegNelkul(std::int32_t v) { iro_.Ir(v); }
  void Csokkent() { osszeg_.Csokkent(); }
  std::int32_t Osszeg() const { return osszeg_.Ertek(); }
  std::vector<std::uint8_t>& Adat() { return iro_.Adat(); }

 private:
  EgeszIro iro_;
  Ellenorzo osszeg_;
};

// Where in the file a value sits, put into the error text only when something is wrong.
struct Hely {
  const char* mi = nullptr;
  int oldal = 0;
  int index = 0;
};

class Olvaso {
 public:
  Olvaso(std::vector<std::uint8_t> adat, const std::string& fajl) : be_(std::move(adat), fajl), fajl_(fajl) {}

  void Itt(const char* mi, int oldal = 0, int index = 0) { hely_ = Hely{mi, oldal, index}; }
  std::int32_t Ertek() {
    const std::int32_t v = Kovetkezo();
    osszeg_.Hozzaad(v);
    return v;
  }
  std::int32_t Kozott(std::int32_t also, std::int32_t felso, const char* mezo) {
    const std::int32_t v = Ertek();
    if (v < also || v > felso) {
      Hiba(std::string(mezo) + " " + std::to_string(v) + " outside " + std::to_string(also) + ".." + std::to_string(felso));
    }
    return v;
  }
  std::int32_t OsszegNelkul() { return Kovetkezo(); }
  void Csokkent() { osszeg_.Csokkent(); }
  std::int32_t Osszeg() const { return osszeg_.Ertek(); }
  bool Vege() const { return be_.Vege(); }
  std::size_t Maradt() const { return be_.Maradt(); }
  [[noreturn]] void Hiba(const std::string& ok) const {
    std::string hol;
    if (hely_.mi) {
      hol = hely_.oldal ? "side " + std::to_string(hely_.oldal) + " " : "";
      hol += hely_.mi;
      if (hely_.index) hol += " " + std::to_string(hely_.index);
      hol += ": ";
    }
    Serult(fajl_, hol + ok);
  }
  const std::string& Fajl() const { return fajl_; }

 private:
  // The next value; a file that ends early says where it was cut.
  std::int32_t Kovetkezo() {
    if (be_.Vege()) Hiba("unexpected end of file");
    return be_.Olvas();
  }

  EgeszOlvaso be_;
  std::string fajl_;
  Ellenorzo osszeg_;
  Hely hely_;
};

// The values a range may depend on: counts, map limits and rules known before a record is read.
struct Korlatok {
  int tabornokSzam = 0;  // the side's generals
  int hadtestSzam = 0;   // the side's corps
  int ezredTipusSzam = 0;
  int utolsoOszlop = 0;
  int utolsoSor = 0;
  int keszenletFelso = 100;  // the side's highest readiness (a step's bonus may pass 100)
  int varosSzam = kVarosSzam;
  int maxHadtest = kMaxHadtest;
  int maxTabornok = kMaxTabornok;
};

// How one value of a record stands in the file; every value is one 32-bit integer.
enum class Fajta : std::uint8_t {
  Egesz,       // an int field
  Mozgas,      // movement points + kMozgasSzorzo x the week's moves, one number
  GepiSzo,     // one word of the computer opponent's list
  Csokkentes,  // no value: the running checksum is reduced here
};

// One row of a record's layout. The writer and the reader both walk the same rows, so the
// two cannot drift apart; the reader refuses a value outside the row's range.
template <class R>
struct MentettMezo {
  Fajta fajta = Fajta::Egesz;
  const char* nev = nullptr;  // as the reader's errors name it
  int R::*mezo = nullptr;     // Egesz; Mozgas: the movement points
  int R::*hetek = nullptr;    // Mozgas: the week's moves
  std::array<int, kGepiSzavak> R::*szavak = nullptr;  // GepiSzo
  std::size_t szo = 0;                                // GepiSzo: which word
  int also = INT_MIN;
  int felso = INT_MAX;
  int Korlatok::*felsoKorlat = nullptr;  // when set, the top of the range is this value
  bool (*megengedett)(int) = nullptr;    // a further test inside the range...
  const char* tilos = nullptr;           // ...and what the error says when it fails
};

template <class R>
constexpr MentettMezo<R> Mezo(const char* nev, int R::*mezo) {
  return {.nev = nev, .mezo = mezo};
}
template <class R>
constexpr MentettMezo<R> Mezo(const char* nev, int R::*mezo, int also, int felso) {
  return {.nev = nev, .mezo = mezo, .also = also, .felso = felso};
}
template <class R>
constexpr MentettMezo<R> Mezo(const char* nev, int R::*mezo, int also, int Korlatok::*felso) {
  return {.nev = nev, .mezo = mezo, .also = also, .felsoKorlat = felso};
}
template <class R>
constexpr MentettMezo<R> Csokkentes() {
  return {.fajta = Fajta::Csokkentes};
}
// The opponent's words are its own plan; those that hold a hex, a city, a corps or a
// general get that range, the others any value (the opponent bounds them where it reads them).
constexpr MentettMezo<Hadtest> Gepi(std::size_t szo, int also = INT_MIN, int Korlatok::*felso = nullptr) {
  return {.fajta = Fajta::GepiSzo, .nev = "computer word", .szavak = &Hadtest::GepiErtek, .szo = szo,
          .also = felso ? also : INT_MIN, .felsoKorlat = felso};
}

constexpr bool IranyVagyNincs(int irany) { return irany <= 5 || irany == kNincsIrany; }

// Item 7, one regiment.
constexpr MentettMezo<Ezred> kEzredMezok[] = {
    Mezo("type", &Ezred::Tipus, 1, &Korlatok::ezredTipusSzam),
    Mezo("arm", &Ezred::Fegyvernem, kLovas, kTuzer),
    Mezo("number", &Ezred::Sorszam, 0, kMaxEzred),
    Mezo("corps", &Ezred::Hadtest, 1, &Korlatok::hadtestSzam),
    Mezo("formation", &Ezred::Formacio, 0, 7),
    Mezo("combat value", &Ezred::Harcertek, 0, kMaxSzarmaztatott),
    Mezo("fire power", &Ezred::Tuzero, 0, kMaxSzarmaztatott),
    // Classes 10 and 11 hold no regiments: their groups have no rules.
    Mezo("nationality class", &Ezred::Nemzetiseg, 1, 9),
    Mezo("experience", &Ezred::Tapasztalat, 0, 100),
    Mezo("battle experience points", &Ezred::Veszteseg, 0, kMaxSzamlalo),
    Mezo("morale", &Ezred::Moral, 0, 100),
    Mezo("readiness", &Ezred::Keszenlet, 0, &Korlatok::keszenletFelso),
    Mezo("supply", &Ezred::Ellatmany, 0, 100),
    Mezo("strength", &Ezred::Letszam, 0, 100000),
    Mezo("strength percentage", &Ezred::Szazalek, 0, 100000),
    {.fajta = Fajta::Mozgas, .nev = "movement points", .mezo = &Ezred::Mozgaspont, .hetek = &Ezred::MozgasHeten,
     .also = 0, .felso = kMozgasSzorzo * kMaxSzamlalo - 1},
    Mezo("maximum movement points", &Ezred::MaxMozgaspont, 0, 1000),
    Mezo("battle state", &Ezred::CsataAllapot, 0, 7),
    Csokkentes<Ezred>(),
};

// Item 7, one corps: five groups, each closed by a reduction of the checksum.
constexpr MentettMezo<Hadtest> kHadtestMezok[] = {
    Mezo("general", &Hadtest::Tabornok, 1, &Korlatok::tabornokSzam),
    Mezo("order", &Hadtest::Parancs, 0, 30),
    Mezo("order weeks", &Hadtest::ParancsIdo, 0, 1000),
    Mezo("movement points", &Hadtest::Mozgaspont, 0, 1000),
    Mezo("column", &Hadtest::X, 0, &Korlatok::utolsoOszlop),
    Mezo("row", &Hadtest::Y, 0, &Korlatok::utolsoSor),
    {.nev = "direction", .mezo = &Hadtest::Irany, .also = 0, .felso = kNincsIrany, .megengedett = IranyVagyNincs,
     .tilos = "is neither 0..5 nor 9"},
    Mezo("formation", &Hadtest::Formacio, 1, 7),
    Csokkentes<Hadtest>(),
    Mezo("tactic", &Hadtest::Taktika, 1, 3),
    Mezo("regiment count", &Hadtest::EzredSzam, 0, kMaxEzredHadtestben),
    Mezo("reconnaissance level", &Hadtest::Felderitettseg, 0, 3),
    Mezo("estimated cavalry", &Hadtest::BecsultLovas, 0, kMaxBecsles),
    Mezo("estimated infantry", &Hadtest::BecsultGyalogos, 0, kMaxBecsles),
    Mezo("estimated guns", &Hadtest::BecsultAgyu, 0, kMaxBecsles),
    Csokkentes<Hadtest>(),
    Mezo("icon", &Hadtest::Ikon, 0, 4),
    Mezo("marking", &Hadtest::Jeloles, 0, 1),
    Mezo("class group", &Hadtest::FoCsoport, 0, 3),
    Mezo("garrison flag", &Hadtest::Helyorseg, 0, 1),
    Csokkentes<Hadtest>(),
    Gepi(11), Gepi(12), Gepi(13), Gepi(0, -1, &Korlatok::utolsoOszlop), Gepi(1, -1, &Korlatok::utolsoSor), Gepi(3),
    Gepi(4), Gepi(5, 0, &Korlatok::maxHadtest), Gepi(2), Gepi(6, 0, &Korlatok::maxHadtest), Gepi(14),
    Mezo("estimate error", &Hadtest::BecsultHiba, -50, 50),
    Csokkentes<Hadtest>(),
    Gepi(15, 0, &Korlatok::varosSzam), Gepi(16, 0, &Korlatok::maxTabornok), Gepi(17), Gepi(18, 0, &Korlatok::varosSzam), Gepi(19), Gepi(20), Gepi(21), Gepi(22), Gepi(23),
    Gepi(24), Gepi(25), Gepi(26), Gepi(27), Gepi(28), Gepi(29), Gepi(30), Gepi(31), Gepi(32),
    Csokkentes<Hadtest>(),
};

// Item 7, one general: the rest of the record comes from the general files.
constexpr MentettMezo<Tabornok> kTabornokMezok[] = {
    Mezo("available", &Tabornok::Elerheto, 0, 1),
    Mezo("nationality class", &Tabornok::Nemzetiseg, 1, 11),
};

// How many values a record takes in the file.
template <class R, std::size_t N>
constexpr std::size_t ErtekSzam(const MentettMezo<R> (&mezok)[N]) {
  std::size_t n = 0;
  for (const MentettMezo<R>& m : mezok) n += m.fajta != Fajta::Csokkentes;
  return n;
}
static_assert(ErtekSzam(kEzredMezok) == 18 && ErtekSzam(kHadtestMezok) == 48 && ErtekSzam(kTabornokMezok) == 2,
              "the record sizes of the save format are fixed");

// Calls f with the index of each row of a table in turn, as a constant: every row compiles to
// the code a hand-written list of the fields would give, so the tables cost nothing per value.
template <const auto& mezok, class F>
void Soronkent(F&& f) {
  [&]<std::size_t... i>(std::index_sequence<i...>) {
    (f(std::integral_constant<std::size_t, i>{}), ...);
  }(std::make_index_sequence<std::size(mezok)>{});
}

template <const auto& mezok, class R>
void IrRekord(Iro& w, const R& rekord) {
  Soronkent<mezok>([&](auto i) {
    constexpr const auto& m = mezok[i];
    if constexpr (m.fajta == Fajta::Egesz) w.Ir(rekord.*m.mezo);
    else if constexpr (m.fajta == Fajta::Mozgas) w.Ir(rekord.*m.mezo + kMozgasSzorzo * rekord.*m.hetek);
    else if constexpr (m.fajta == Fajta::GepiSzo) w.Ir((rekord.*m.szavak)[m.szo]);
    else w.Csokkent();
  });
}

}  // namespace

std::vector<std::uint8_t> MentesAdat(const KampanyAllapot& k) {
  Iro w;
  std::size_t ertekek = 6000;  // everything but the armies, with room for passwords
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    auto darab = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
    ertekek += ErtekSzam(kEzredMezok) * darab(o.EzredSzamlalo) + ErtekSzam(kHadtestMezok) * darab(o.HadtestSzam) +
               ErtekSzam(kTabornokMezok) * darab(o.TabornokSzam) + o.Jelszo.size();
  }
  w.Adat().reserve(4 * ertekek);
  // 1. Header.
  w.Ir(k.PalyaSzam + (k.EmailJatek ? kEmailEltolas : 0));
  for (int v : {k.HadjaratTipus, k.SzovegKeszlet, k.SorosOldal, k.MasikOldal, k.NezoOldal, k.NezoEllenfel}) w.Ir(v);
  // 2-5. Options, event counters, date, weather.
  for (int v : {k.Felderites, k.OroszBeavatkozas + kBeavatkozasSzorzo * k.LengyelBeavatkozas, k.ErositesMod,
                k.Nehezseg, k.Tartalek, k.KalvorinUt, k.KalvorinHet, k.Most.Ev, k.Most.Honap, k.Most.Het, k.Folyok,
                k.Duna, k.Talaj, k.Homerseklet, k.Idojaras, k.ElozoHomerseklet, k.ElozoIdojaras, k.ElozoTalaj}) {
    w.Ir(v);
  }
  // 6. Per-side values.
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    for (int v : {o.JatekosTipus, o.HadtestSzam, o.EzredSzamlalo, o.TabornokSzam, o.Lelkesedes}) w.Ir(v);
  }
  // 7. Armies.
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    for (int r = 1; r <= o.EzredSzamlalo; ++r) IrRekord<kEzredMezok>(w, o.Ezredek[r]);
    for (int h = 1; h <= o.HadtestSzam; ++h) IrRekord<kHadtestMezok>(w, o.Hadtestek[h]);
    for (int t = 1; t <= o.TabornokSzam; ++t) IrRekord<kTabornokMezok>(w, o.Tabornokok[t]);
    w.Csokkent();
  }
  // 8. Cities.
  for (const Varos& v : k.Varosok) {
    for (int x : {v.Tulajdonos, v.ZaszloCsoport, v.Fal, v.HelyorsegHadtest, v.ToborzasTipus, v.ToborzasIdo, v.Kimerules}) {
      w.Ir(x);
    }
  }
  w.Csokkent();
  // 9. Entrenchments, column outer.
  for (int x = 0; x <= kUtolsoOszlop; ++x) {
    for (int y = 0; y <= kUtolsoSor; ++y) {
      w.Ir(k.Terkep[x][y].Sanc);
      w.Ir(k.Terkep[x][y].SancOldal);
    }
  }
  // 10. Reinforcements arrived.
  for (const Erosites& e : k.Erositesek) w.Ir(e.Megerkezett);
  // 11. Statistics.
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    w.Ir(o.NyertUtkozet);
    w.Ir(o.NyertCsata);
    w.Ir(o.CsataGyozelmiPont);
    w.Csokkent();
    for (int v : o.Vesztesegek) {
      w.Ir(v);
      w.Csokkent();
    }
  }
  w.Ir(k.DontetlenUtkozet);
  w.Ir(k.DontetlenCsata);
  // 12. Recruitment times as they stand.
  for (int t = 1; t <= k.EzredTipusSzam; ++t) w.Ir(k.EzredTipusok[t].ToborzasIdo);
  // 13-14. Checksum, then the random draw's state outside it.
  w.Csokkent();
  w.IrOsszegNelkul(w.Osszeg());
  w.IrOsszegNelkul(k.VeletlenMutato);
  w.IrOsszegNelkul(k.VeletlenLepes);
  // 15. E-mail passwords, each character shifted by the random state.
  if (k.EmailJatek) {
    for (int s = 1; s <= 2; ++s) w.IrOsszegNelkul(k.Oldal[s].JelszoBeallitva ? 1 : 0);
    for (int s = 1; s <= 2; ++s) {
      const OldalAllapot& o = k.Oldal[s];
      if (!o.JelszoBeallitva) continue;
      w.IrOsszegNelkul(static_cast<std::int32_t>(o.Jelszo.size()));
      for (unsigned char c : o.Jelszo) w.IrOsszegNelkul(c + k.VeletlenMutato + k.VeletlenLepes);
    }
  }
  return std::move(w.Adat());
}

void SaveGameUtvonal(Jatek& j, const std::filesystem::path& utvonal) { AtomikusIras(utvonal, MentesAdat(j.k)); }

void SaveGame(Jatek& j, const std::string& nev) { SaveGameUtvonal(j, j.fajlok.IrasHely(nev)); }

namespace {

// Reads a record by its rows; every value is checked before it is stored.
template <const auto& mezok, class R>
void OlvasRekord(Olvaso& r, const Korlatok& korlatok, R& rekord) {
  Soronkent<mezok>([&](auto i) {
    constexpr const auto& m = mezok[i];
    if constexpr (m.fajta == Fajta::Csokkentes) {
      r.Csokkent();
    } else {
      std::int32_t v;
      if constexpr (m.felsoKorlat != nullptr) v = r.Kozott(m.also, korlatok.*m.felsoKorlat, m.nev);
      else if constexpr (m.also == INT_MIN && m.felso == INT_MAX) v = r.Ertek();  // any value
      else v = r.Kozott(m.also, m.felso, m.nev);
      if constexpr (m.megengedett != nullptr) {
        if (!m.megengedett(v)) r.Hiba(std::string(m.nev) + " " + std::to_string(v) + " " + m.tilos);
      }
      if constexpr (m.fajta == Fajta::Egesz) {
        rekord.*m.mezo = v;
      } else if constexpr (m.fajta == Fajta::Mozgas) {
        rekord.*m.mezo = v % kMozgasSzorzo;
        rekord.*m.hetek = v / kMozgasSzorzo;
      } else {
        (rekord.*m.szavak)[m.szo] = v;
      }
    }
  });
}

// Items 1-15 into the state; every index is checked before it is used.
Beolvasott Olvas(Jatek& j, Olvaso& r, bool osszeggel, const std::function<void(Jatek&)>& varosok) {
  KampanyAllapot& k = j.k;
  Beolvasott b;
  k.ElsoKor = 0;
  // 1. Header; an e-mail save was written by the other player, so the view turns round.
  r.Itt("header");
  const int palya = r.Kozott(1, 2 * kEmailEltolas - 1, "map set");
  k.EmailJatek = palya > kEmailEltolas ? 1 : 0;
  k.PalyaSzam = palya % kEmailEltolas;
  if (k.PalyaSzam < 1) r.Hiba("map set " + std::to_string(palya) + " has no number");
  k.HadjaratTipus = r.Kozott(0, 6, "campaign type");
  r.Ertek();  // the text set is the program's own
  k.SorosOldal = r.Kozott(1, 2, "side to move");
  k.MasikOldal = r.Kozott(1, 2, "other side");
  k.NezoOldal = r.Kozott(1, 2, "viewing side");
  k.NezoEllenfel = r.Kozott(1, 2, "viewer's opponent");
  if (k.MasikOldal != MasOldal(k.SorosOldal) || k.NezoEllenfel != MasOldal(k.NezoOldal)) r.Hiba("sides do not pair up");
  if (k.EmailJatek) {
    k.NezoOldal = MasOldal(k.NezoOldal);
    k.NezoEllenfel = MasOldal(k.NezoEllenfel);
  }

  // 2. The cities of the campaign; the save then overwrites their changing fields.
  varosok(j);

  r.Itt("options");
  k.Felderites = r.Kozott(0, 1, "reconnaissance");
  const int beavatkozas = r.Kozott(0, 22, "intervention");
  k.OroszBeavatkozas = beavatkozas % kBeavatkozasSzorzo;
  k.LengyelBeavatkozas = beavatkozas / kBeavatkozasSzorzo;
  if (k.OroszBeavatkozas > 2) r.Hiba("intervention " + std::to_string(beavatkozas) + " is not two digits 0..2");
  k.ErositesMod = r.Kozott(0, 1, "reinforcement mode");
  k.Nehezseg = r.Kozott(1, 3, "difficulty");
  k.Tartalek = r.Ertek();  // spare: no rule reads it
  r.Itt("event counters");
  k.KalvorinUt = r.Kozott(-1, 0, "tour bonus");
  k.KalvorinHet = r.Kozott(0, kMaxSzamlalo, "tour weeks");
  r.Itt("date");
  k.Most.Ev = r.Kozott(1800, 1900, "year");
  k.Most.Honap = r.Kozott(1, 12, "month");
  k.Most.Het = r.Kozott(1, 4, "week");
  r.Itt("weather");
  k.Folyok = r.Kozott(1, 4, "rivers");
  k.Duna = r.Kozott(1, 4, "Danube");
  k.Talaj = r.Kozott(1, 4, "ground");
  k.Homerseklet = r.Kozott(1, 3, "temperature");
  k.Idojaras = r.Kozott(1, 4, "sky");
  k.ElozoHomerseklet = r.Kozott(1, 3, "previous temperature");
  k.ElozoIdojaras = r.Kozott(1, 4, "previous sky");
  k.ElozoTalaj = r.Kozott(1, 4, "previous ground");

  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    r.Itt("counts", s);
    o.JatekosTipus = r.Kozott(1, 3, "player kind");
    o.HadtestSzam = r.Kozott(0, kMaxHadtest, "corps count");
    o.EzredSzamlalo = r.Kozott(0, kMaxEzred, "regiment count");
    b.TabornokSzam[s] = r.Kozott(o.KezdoTabornokSzam, kMaxTabornok, "general count");
    o.Lelkesedes = r.Kozott(0, 100, "zeal");
  }

  // 7. Armies. Slots above the counts are cleared: the tables stay dense.
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    const Korlatok korlatok{b.TabornokSzam[s], o.HadtestSzam, k.EzredTipusSzam, k.UtolsoOszlop, k.UtolsoSor,
                            KeszenletFelso(k, s)};
    for (int e = 1; e <= kMaxEzred; ++e) {
      o.Ezredek[e] = Ezred{};
      if (e <= o.EzredSzamlalo) {
        r.Itt("regiment", s, e);
        OlvasRekord<kEzredMezok>(r, korlatok, o.Ezredek[e]);
      }
    }
    for (int h = 1; h <= kMaxHadtest; ++h) {
      Hadtest& c = o.Hadtestek[h];
      c = Hadtest{};
      if (h <= o.HadtestSzam) {
        r.Itt("corps", s, h);
        OlvasRekord<kHadtestMezok>(r, korlatok, c);
        if (c.GepiErtek[0] > 10) c.GepiErtek[0] %= 10;
        c.Sorszam = h;
      }
    }
    for (int t = 1; t <= b.TabornokSzam[s]; ++t) {
      r.Itt("general", s, t);
      Tabornok& g = o.Tabornokok[t];
      OlvasRekord<kTabornokMezok>(r, korlatok, g);
      // A generated general is made again from a name group.
      if (t > o.KezdoTabornokSzam && (Osztalyterkep(g.Nemzetiseg) < 1 || Osztalyterkep(g.Nemzetiseg) > 3)) {
        r.Hiba("class " + std::to_string(g.Nemzetiseg) + " has no name group");
      }
    }
    r.Csokkent();
  }

  // 8. Cities.
  for (int v = 1; v <= kVarosSzam; ++v) {
    Varos& c = k.Varosok[v];
    r.Itt("city", 0, v);
    c.Tulajdonos = r.Kozott(1, 3, "owner");
    c.ZaszloCsoport = r.Kozott(0, 4, "flag group");
    c.Fal = r.Kozott(0, c.FalMax, "walls");
    const int helyorsegOldal = c.Tulajdonos <= 2 ? c.Tulajdonos : 0;
    c.HelyorsegHadtest = r.Kozott(0, helyorsegOldal ? k.Oldal[helyorsegOldal].HadtestSzam : 0, "garrison corps");
    c.ToborzasTipus = r.Kozott(0, k.EzredTipusSzam, "recruited type");
    c.ToborzasIdo = r.Kozott(0, 1000, "recruitment weeks");
    c.Kimerules = r.Kozott(0, 4, "exhaustion");
  }
  r.Csokkent();

  // 9. Entrenchments.
  r.Itt("map");
  for (int x = 0; x <= kUtolsoOszlop; ++x) {
    for (int y = 0; y <= kUtolsoSor; ++y) {
      k.Terkep[x][y].Sanc = r.Kozott(0, 2, "entrenchment");
      k.Terkep[x][y].SancOldal = r.Kozott(0, 2, "entrenchment side");
    }
  }
  // 10. Reinforcements: kept aside, the reinforcement file is read again later.
  r.Itt("reinforcements");
  for (int e = 1; e <= kMaxErosites; ++e) b.Megerkezett[e] = r.Kozott(0, 1, "arrived mark");
  // 11. Statistics.
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    r.Itt("statistics", s);
    o.NyertUtkozet = r.Kozott(0, kMaxSzamlalo, "engagements won");
    o.NyertCsata = r.Kozott(0, kMaxSzamlalo, "battles won");
    o.CsataGyozelmiPont = r.Kozott(0, kMaxSzamlalo, "battle points");
    r.Csokkent();
    for (int& v : o.Vesztesegek) {
      v = r.Kozott(0, kMaxFo, "losses");
      r.Csokkent();
    }
  }
  r.Itt("statistics");
  k.DontetlenUtkozet = r.Kozott(0, kMaxSzamlalo, "engagements drawn");
  k.DontetlenCsata = r.Kozott(0, kMaxSzamlalo, "battles drawn");
  // 12. Recruitment times.
  for (int t = 1; t <= k.EzredTipusSzam; ++t) {
    r.Itt("regiment type", 0, t);
    k.EzredTipusok[t].ToborzasIdo = r.Kozott(0, 1000, "recruitment weeks");
  }
  // 13. Checksum, compared once the whole file is read.
  r.Csokkent();
  const std::int32_t szamolt = r.Osszeg();
  r.Itt("checksum");
  const std::int32_t tarolt = r.OsszegNelkul();

  // 14. The random draw continues where it was. Every save carries it: a file that ends before
  // it is cut short, not an older kind of save, and would go on with another random sequence.
  r.Itt("random state");
  k.VeletlenMutato = r.OsszegNelkul();
  k.VeletlenLepes = r.OsszegNelkul();
  if (k.VeletlenMutato < 1 || k.VeletlenMutato > kVeletlenMeret) r.Hiba("cursor " + std::to_string(k.VeletlenMutato) + " outside 1..10000");
  if (k.VeletlenLepes < 1 || k.VeletlenLepes > 15) r.Hiba("step " + std::to_string(k.VeletlenLepes) + " outside 1..15");
  // 15. E-mail passwords; 16. the order file, to the end.
  for (int s = 1; s <= 2; ++s) {
    k.Oldal[s].JelszoBeallitva = 0;
    k.Oldal[s].Jelszo.clear();
  }
  if (k.EmailJatek) {
    for (int s = 1; s <= 2; ++s) {
      r.Itt("password flag", s);
      const int jelzo = r.OsszegNelkul();
      if (jelzo != 0 && jelzo != 1) r.Hiba(std::to_string(jelzo) + " is not 0 or 1");
      k.Oldal[s].JelszoBeallitva = jelzo;
    }
    const int eltolas = k.VeletlenMutato + k.VeletlenLepes;
    for (int s = 1; s <= 2; ++s) {
      if (!k.Oldal[s].JelszoBeallitva) continue;
      r.Itt("password", s);
      const int hossz = r.OsszegNelkul();
      if (hossz < 0 || hossz > kMaxJelszo || static_cast<std::size_t>(hossz) > r.Maradt()) {
        r.Hiba("length " + std::to_string(hossz) + " does not fit the file");
      }
      std::string& jelszo = k.Oldal[s].Jelszo;
      for (int i = 0; i < hossz; ++i) {
        const long long c = static_cast<long long>(r.OsszegNelkul()) - eltolas;
        if (c < 0 || c > 255) r.Hiba("character " + std::to_string(c) + " outside 0..255");
        jelszo.push_back(static_cast<char>(static_cast<unsigned char>(c)));
      }
    }
    b.Maradek.reserve(r.Maradt());
    while (!r.Vege()) b.Maradek.push_back(r.OsszegNelkul());
  } else if (!r.Vege()) {
    r.Itt(nullptr);
    r.Hiba(std::to_string(r.Maradt()) + " values after the end of the save");
  }
  if (osszeggel) FileCheck(szamolt, tarolt, r.Fajl());
  return b;
}

// Cross references the rebuild relies on: lists, generals and garrisons.
void Kapcsolatok(KampanyAllapot& k, const Olvaso& r) {
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    // Each corps lists its regiments in table order; the rebuild sorts them its own way.
    std::array<int, kMaxHadtest + 1> darab{};
    for (int e = 1; e <= o.EzredSzamlalo; ++e) {
      const int h = o.Ezredek[e].Hadtest;
      int& n = darab[static_cast<std::size_t>(h)];
      if (++n > o.Hadtestek[h].EzredSzam) {
        Serult(r.Fajl(), "side " + std::to_string(s) + " corps " + std::to_string(h) + ": more regiments than its count " +
                             std::to_string(o.Hadtestek[h].EzredSzam));
      }
      k.HT(s, h).EzredLista[n] = e;
    }
    std::array<int, kMaxTabornok + 1> vezeti{};
    for (int h = 1; h <= o.HadtestSzam; ++h) {
      const Hadtest& c = o.Hadtestek[h];
      const std::string hol = "side " + std::to_string(s) + " corps " + std::to_string(h) + ": ";
      if (darab[static_cast<std::size_t>(h)] != c.EzredSzam) {
        Serult(r.Fajl(), hol + std::to_string(c.EzredSzam) + " regiments counted, " +
                             std::to_string(darab[static_cast<std::size_t>(h)]) + " belong to it");
      }
      int& elozo = vezeti[static_cast<std::size_t>(c.Tabornok)];
      if (elozo) Serult(r.Fajl(), hol + "general " + std::to_string(c.Tabornok) + " also leads corps " + std::to_string(elozo));
      elozo = h;
      if (c.Helyorseg) {
        const int v = k.Terkep[c.X][c.Y].HexVaros;
        if (!Tabla<Varos, 1, kVarosSzam>::Benne(v)) Serult(r.Fajl(), hol + "garrison outside a city");
        if (k.Varosok[v].Tulajdonos != s || k.Varosok[v].HelyorsegHadtest != h) {
          Serult(r.Fajl(), hol + "garrison not recorded by its city " + std::to_string(v));
        }
      }
    }
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    if (c.HelyorsegHadtest == 0) continue;
    const Hadtest& h = k.HT(c.Tulajdonos, c.HelyorsegHadtest);
    if (!h.Helyorseg || h.X != c.X || h.Y != c.Y) {
      Serult(r.Fajl(), "city " + std::to_string(v) + ": corps " + std::to_string(c.HelyorsegHadtest) + " is not its garrison");
    }
  }
}

// Every saved value of a record, unpacked, one after the other; and back.
template <const auto& mezok, class R>
void RekordKi(const R& rekord, std::vector<std::int32_t>& ki) {
  Soronkent<mezok>([&](auto i) {
    constexpr const auto& m = mezok[i];
    if constexpr (m.fajta == Fajta::Egesz) {
      ki.push_back(rekord.*m.mezo);
    } else if constexpr (m.fajta == Fajta::Mozgas) {
      ki.push_back(rekord.*m.mezo);
      ki.push_back(rekord.*m.hetek);
    } else if constexpr (m.fajta == Fajta::GepiSzo) {
      ki.push_back((rekord.*m.szavak)[m.szo]);
    }
  });
}

template <const auto& mezok, class R>
void RekordBe(R& rekord, const std::int32_t*& be) {
  Soronkent<mezok>([&](auto i) {
    constexpr const auto& m = mezok[i];
    if constexpr (m.fajta == Fajta::Egesz) {
      rekord.*m.mezo = *be++;
    } else if constexpr (m.fajta == Fajta::Mozgas) {
      rekord.*m.mezo = *be++;
      rekord.*m.hetek = *be++;
    } else if constexpr (m.fajta == Fajta::GepiSzo) {
      (rekord.*m.szavak)[m.szo] = *be++;
    }
  });
}

}  // namespace

MentettRekordok MentettRekordokat(const KampanyAllapot& k) {
  MentettRekordok m;
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    m.ezredSzam[s] = o.EzredSzamlalo;
    m.hadtestSzam[s] = o.HadtestSzam;
    std::vector<std::int32_t>& ki = m.ertekek[s];
    ki.reserve((ErtekSzam(kEzredMezok) + 1) * static_cast<std::size_t>(std::max(o.EzredSzamlalo, 0)) +
               ErtekSzam(kHadtestMezok) * static_cast<std::size_t>(std::max(o.HadtestSzam, 0)));
    for (int e = 1; e <= o.EzredSzamlalo; ++e) RekordKi<kEzredMezok>(o.Ezredek[e], ki);
    for (int h = 1; h <= o.HadtestSzam; ++h) RekordKi<kHadtestMezok>(o.Hadtestek[h], ki);
  }
  return m;
}

void MentettErtekekVissza(KampanyAllapot& k, const MentettRekordok& m) {
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    if (o.EzredSzamlalo != m.ezredSzam[s] || o.HadtestSzam != m.hadtestSzam[s]) continue;
    const std::int32_t* be = m.ertekek[s].data();
    for (int e = 1; e <= o.EzredSzamlalo; ++e) RekordBe<kEzredMezok>(o.Ezredek[e], be);
    for (int h = 1; h <= o.HadtestSzam; ++h) RekordBe<kHadtestMezok>(o.Hadtestek[h], be);
  }
}

Beolvasott MentesOlvas(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev, bool osszeggel,
                       const std::function<void(Jatek&)>& varosok) {
  Olvaso r(std::move(adat), fajlnev);
  Beolvasott b = Olvas(j, r, osszeggel, varosok);
  Kapcsolatok(j.k, r);
  return b;
}

}  // namespace kel
