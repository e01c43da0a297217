#include "game/state/save_game.h"

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <memory>


namespace kel {

namespace {

constexpr int kModulus = 2000;
constexpr int kEmailEltolas = 100;  // added to the map-set number in an e-mail game
constexpr int kMozgasSzorzo = 1000;  // Mozgaspont + 1000 x MozgasHeten
constexpr int kBeavatkozasSzorzo = 10;  // Orosz + 10 x Lengyel
constexpr int kMaxEzredHadtestben = 100;
constexpr int kMaxJelszo = 1000;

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
    const std::int32_t v = be_.Olvas();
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
  std::int32_t OsszegNelkul() { return be_.Olvas(); }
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
  EgeszOlvaso be_;
  std::string fajl_;
  Ellenorzo osszeg_;
  Hely hely_;
};

void IrHadtest(Iro& w, const Hadtest& h) {
  const auto& g = h.GepiErtek;
  for (int v : {h.Tabornok, h.Parancs, h.ParancsIdo, h.Mozgaspont, h.X, h.Y, h.Irany, h.Formacio}) w.Ir(v);
  w.Csokkent();
  for (int v : {h.Taktika, h.EzredSzam, h.Felderitettseg, h.BecsultLovas, h.BecsultGyalogos, h.BecsultAgyu}) w.Ir(v);
  w.Csokkent();
  for (int v : {h.Ikon, h.Jeloles, h.FoCsoport, h.Helyorseg}) w.Ir(v);
  w.Csokkent();
  for (int v : {g[11], g[12], g[13], g[0], g[1], g[3], g[4], g[5], g[2], g[6], g[14], h.BecsultHiba}) w.Ir(v);
  w.Csokkent();
  for (int i = 15; i <= 32; ++i) w.Ir(g[static_cast<std::size_t>(i)]);
  w.Csokkent();
}

void IrEzred(Iro& w, const Ezred& e) {
  for (int v : {e.Tipus, e.Fegyvernem, e.Sorszam, e.Hadtest, e.Formacio, e.Harcertek, e.Tuzero, e.Nemzetiseg,
                e.Tapasztalat, e.Veszteseg, e.Moral, e.Keszenlet, e.Ellatmany, e.Letszam, e.Szazalek,
                e.Mozgaspont + kMozgasSzorzo * e.MozgasHeten, e.MaxMozgaspont, e.CsataAllapot}) {
    w.Ir(v);
  }
  w.Csokkent();
}

}  // namespace

std::vector<std::uint8_t> MentesAdat(const KampanyAllapot& k) {
  Iro w;
  std::size_t ertekek = 6000;  // everything but the armies, with room for passwords
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    auto darab = [](int n) { return static_cast<std::size_t>(std::max(n, 0)); };
    ertekek += 18 * darab(o.EzredSzamlalo) + 48 * darab(o.HadtestSzam) + 2 * darab(o.TabornokSzam) + o.Jelszo.size();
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
    for (int r = 1; r <= o.EzredSzamlalo; ++r) IrEzred(w, o.Ezredek[r]);
    for (int h = 1; h <= o.HadtestSzam; ++h) IrHadtest(w, o.Hadtestek[h]);
    for (int t = 1; t <= o.TabornokSzam; ++t) {
      w.Ir(o.Tabornokok[t].Elerheto);
      w.Ir(o.Tabornokok[t].Nemzetiseg);
    }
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

void OlvasEzred(Olvaso& r, const KampanyAllapot& k, int s, Ezred& e) {
  e.Tipus = r.Kozott(1, k.EzredTipusSzam, "type");
  e.Fegyvernem = r.Kozott(kLovas, kTuzer, "arm");
  e.Sorszam = r.Ertek();
  e.Hadtest = r.Kozott(1, k.Oldal[s].HadtestSzam, "corps");
  e.Formacio = r.Kozott(0, 7, "formation");
  e.Harcertek = r.Ertek();
  e.Tuzero = r.Ertek();
  // Classes 10 and 11 hold no regiments: their groups have no rules.
  e.Nemzetiseg = r.Kozott(1, 9, "nationality class");
  e.Tapasztalat = r.Kozott(0, 100, "experience");
  e.Veszteseg = r.Ertek();
  e.Moral = r.Kozott(0, 100, "morale");
  e.Keszenlet = r.Kozott(0, 100, "readiness");
  e.Ellatmany = r.Kozott(0, 100, "supply");
  e.Letszam = r.Kozott(0, 100000, "strength");
  e.Szazalek = r.Kozott(0, 100000, "strength percentage");
  const int mozgas = r.Kozott(0, INT_MAX, "movement points");
  e.Mozgaspont = mozgas % kMozgasSzorzo;
  e.MozgasHeten = mozgas / kMozgasSzorzo;
  e.MaxMozgaspont = r.Kozott(0, 1000, "maximum movement points");
  e.CsataAllapot = r.Kozott(0, 7, "battle state");
  r.Csokkent();
}

void OlvasHadtest(Olvaso& r, const KampanyAllapot& k, int tabornokSzam, Hadtest& h) {
  auto& g = h.GepiErtek;
  h.Tabornok = r.Kozott(1, tabornokSzam, "general");
  h.Parancs = r.Kozott(0, 30, "order");
  h.ParancsIdo = r.Kozott(0, 1000, "order weeks");
  h.Mozgaspont = r.Ertek();
  h.X = r.Kozott(0, k.UtolsoOszlop, "column");
  h.Y = r.Kozott(0, k.UtolsoSor, "row");
  h.Irany = r.Kozott(0, 9, "direction");
  if (h.Irany > 5 && h.Irany != 9) r.Hiba("direction " + std::to_string(h.Irany) + " is neither 0..5 nor 9");
  h.Formacio = r.Kozott(1, 7, "formation");
  r.Csokkent();
  h.Taktika = r.Kozott(1, 3, "tactic");
  h.EzredSzam = r.Kozott(0, kMaxEzredHadtestben, "regiment count");
  h.Felderitettseg = r.Kozott(0, 3, "reconnaissance level");
  h.BecsultLovas = r.Ertek();
  h.BecsultGyalogos = r.Ertek();
  h.BecsultAgyu = r.Ertek();
  r.Csokkent();
  h.Ikon = r.Kozott(0, 4, "icon");
  h.Jeloles = r.Ertek();
  h.FoCsoport = r.Kozott(0, 3, "class group");
  h.Helyorseg = r.Kozott(0, 1, "garrison flag");
  r.Csokkent();
  for (std::size_t i : {11u, 12u, 13u, 0u, 1u, 3u, 4u, 5u, 2u, 6u, 14u}) g[i] = r.Ertek();
  h.BecsultHiba = r.Ertek();
  r.Csokkent();
  for (std::size_t i = 15; i <= 32; ++i) g[i] = r.Ertek();
  r.Csokkent();
  if (g[0] > 10) g[0] %= 10;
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
  k.Tartalek = r.Ertek();
  r.Itt("event counters");
  k.KalvorinUt = r.Ertek();
  k.KalvorinHet = r.Ertek();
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
    for (int e = 1; e <= kMaxEzred; ++e) {
      o.Ezredek[e] = Ezred{};
      if (e <= o.EzredSzamlalo) {
        r.Itt("regiment", s, e);
        OlvasEzred(r, k, s, o.Ezredek[e]);
      }
    }
    for (int h = 1; h <= kMaxHadtest; ++h) {
      o.Hadtestek[h] = Hadtest{};
      if (h <= o.HadtestSzam) {
        r.Itt("corps", s, h);
        OlvasHadtest(r, k, b.TabornokSzam[s], o.Hadtestek[h]);
        o.Hadtestek[h].Sorszam = h;
      }
    }
    for (int t = 1; t <= b.TabornokSzam[s]; ++t) {
      r.Itt("general", s, t);
      Tabornok& g = o.Tabornokok[t];
      g.Elerheto = r.Kozott(0, 1, "available");
      g.Nemzetiseg = r.Kozott(1, 11, "nationality class");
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
    o.NyertUtkozet = r.Ertek();
    o.NyertCsata = r.Ertek();
    o.CsataGyozelmiPont = r.Ertek();
    r.Csokkent();
    for (int& v : o.Vesztesegek) {
      v = r.Ertek();
      r.Csokkent();
    }
  }
  r.Itt("statistics");
  k.DontetlenUtkozet = r.Ertek();
  k.DontetlenCsata = r.Ertek();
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

  // 14. The random draw continues where it was, in every file that carries it.
  if (!r.Vege()) {
    r.Itt("random state");
    k.VeletlenMutato = r.OsszegNelkul();
    k.VeletlenLepes = r.OsszegNelkul();
    if (k.VeletlenMutato < 1 || k.VeletlenMutato > kVeletlenMeret) r.Hiba("cursor " + std::to_string(k.VeletlenMutato) + " outside 1..10000");
    if (k.VeletlenLepes < 1 || k.VeletlenLepes > 15) r.Hiba("step " + std::to_string(k.VeletlenLepes) + " outside 1..15");
  }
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

}  // namespace

Beolvasott MentesOlvas(Jatek& j, std::vector<std::uint8_t> adat, const std::string& fajlnev, bool osszeggel,
                       const std::function<void(Jatek&)>& varosok) {
  Olvaso r(std::move(adat), fajlnev);
  Beolvasott b = Olvas(j, r, osszeggel, varosok);
  Kapcsolatok(j.k, r);
  return b;
}

}  // namespace kel
