/*
 * Compiles the campaign sources into game data files and checks each campaign by building it and
 * reading it back. KampanyokFordit drives the work. It first reads the optional reinforcement
 * source and writes its file, then, for each campaign type 0 to 6, restarts from the base cities,
 * applies that campaign's ownership and wall changes, and writes a city file. For every campaign
 * source found, it builds a fresh game from the files just written, places corps, regiments and
 * entrenchments with KampanyFelallit, and runs the consistency check. It then writes the save data
 * and loads it back to confirm each corps still has an available general. KampanyOlvas parses a
 * campaign, KampanyVarosai applies its city changes, and the small helpers parse cities, hexes and
 * key-value settings.
 */
#include "tools/datac/campaigns.h"

#include "game/army/corps.h"
#include "game/army/regiment.h"
#include "game/army/reinforcements.h"
#include "game/campaign/campaign_base.h"
#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "game/turn/weather_rules.h"

namespace kel::datac {

namespace {

// A word that is a known city name gives that city's number. Any other word must be an integer
// from 1 to kVarosSzam.
int VarosSzama(const Forras& f, const ForrasSor& s, std::size_t i, const Tartalom& t) {
  if (i >= s.Szavak.size()) f.Hiba(s, "a city is missing");
  if (auto it = t.varosSzam.find(s.Szavak[i]); it != t.varosSzam.end()) return it->second;
  return f.Egesz(s, i, 1, kVarosSzam);
}

// The word is resolved by HelyOlvas with the city-name table, so a hex may be written as a city
// name.
Hex HexOlvas(const Forras& f, const ForrasSor& s, std::size_t i, const Tartalom& t) {
  if (i >= s.Szavak.size()) f.Hiba(s, "a hex is missing");
  return HelyOlvas(f, s, s.Szavak[i], t.varosSzam, t.j->k);
}

// "key value" pairs after position `tol`: general 3 formation 2 ...
std::map<std::string, std::string> Parok(const Forras& f, const ForrasSor& s, std::size_t tol) {
  // "limited" is a bare flag stored as "1"; every other key takes the next word as its value. For
  // example, "general 3 limited formation 2" gives {formation:2, general:3, limited:1}. A key
  // given twice is reported.
  std::map<std::string, std::string> p;
  for (std::size_t i = tol; i < s.Szavak.size(); ++i) {
    const std::string& kulcs = s.Szavak[i];
    if (kulcs == "limited") {
      p[kulcs] = "1";
      continue;
    }
    if (i + 1 >= s.Szavak.size()) f.Hiba(s, "'" + kulcs + "' without a value");
    if (!p.emplace(kulcs, s.Szavak[i + 1]).second) f.Hiba(s, "'" + kulcs + "' given twice");
    ++i;
  }
  return p;
}

// A missing key yields the default, but a default below the lower bound marks the key as required.
// So a corps "general" (default 0, minimum 1) must be given, while a reinforcement "general"
// (minimum 0) may be left out. The value is parsed as a one-word line carrying the same line
// number, so range errors point at the source line.
int ParErtek(const Forras& f, const ForrasSor& s, const std::map<std::string, std::string>& p, const std::string& kulcs,
             int also, int felso, int alap) {
  auto it = p.find(kulcs);
  if (it == p.end()) {
    if (alap < also) f.Hiba(s, "'" + kulcs + "' is required");
    return alap;
  }
  ForrasSor resz{s.Szam, {it->second}, {}};
  return f.Egesz(resz, 0, also, felso);
}

void Ismert(const Forras& f, const ForrasSor& s, const std::map<std::string, std::string>& p,
            std::initializer_list<const char*> kulcsok) {
  // Each key present must appear in the allowed list; missing allowed keys are not checked here.
  for (const auto& [kulcs, ertek] : p) {
    bool jo = false;
    for (const char* x : kulcsok) jo = jo || kulcs == x;
    if (!jo) f.Hiba(s, "unknown setting '" + kulcs + "'");
  }
}

// reg <count> <type> <class> <percent> <experience> <morale> <readiness> <supply>
void EzredSor(const Forras& f, const ForrasSor& s, std::vector<EzredForras>& ezredek) {
  // Expects 9 words. Morale has a floor of 10, while the other ratings start at 0.
  f.Szavak(s, 9);
  const int db = f.Egesz(s, 1, 1, 50);
  EzredForras e;
  e.Tipus = f.Egesz(s, 2, 1, 15);
  e.Osztaly = f.Egesz(s, 3, 1, 9);
  e.Szazalek = f.Egesz(s, 4, 1, 100);
  e.Tapasztalat = f.Egesz(s, 5, 0, 100);
  e.Moral = f.Egesz(s, 6, 10, 100);
  e.Keszenlet = f.Egesz(s, 7, 0, 100);
  e.Ellatmany = f.Egesz(s, 8, 0, 100);
  // The count makes that many identical regiments, so "reg 3 ..." appends three copies.
  for (int i = 0; i < db; ++i) ezredek.push_back(e);
}

}  // namespace

// Dispatches on the first word of each line. "reg" lines attach to the most recent corps, so order
// in the file matters. The date and the per-corps and garrison checks run after all lines are
// read.
KampanyForras KampanyOlvas(const Forras& f, const Tartalom& t) {
  KampanyForras kf;
  bool datum = false;
  for (const ForrasSor& s : f.Sorok()) {
    const std::string& w = s.Szavak[0];
    if (w == "date") {
      f.Szavak(s, 4);
      // The date is year, month and week of the month.
      kf.Mikor = {f.Egesz(s, 1, 1848, 1849), f.Egesz(s, 2, 1, 12), f.Egesz(s, 3, 1, 4)};
      datum = true;
    } else if (w == "zeal") {
      f.Szavak(s, 3);
      kf.Lelkesedes[1] = f.Egesz(s, 1, 40, 100);
      kf.Lelkesedes[2] = f.Egesz(s, 2, 40, 100);
    } else if (w == "weather") {
      f.Szavak(s, 6);
      kf.Homerseklet = f.Egesz(s, 1, 1, 3);
      kf.Idojaras = f.Egesz(s, 2, 1, 4);
      kf.Talaj = f.Egesz(s, 3, 1, 4);
      kf.Folyok = f.Egesz(s, 4, 1, 4);
      kf.Duna = f.Egesz(s, 5, 1, 4);
      // The five values must form a state the weather rules could produce; only the first
      // complaint is shown.
      const auto hibak = IdojarasAllapotHibak(kf.Homerseklet, kf.Idojaras, kf.Talaj, kf.Folyok, kf.Duna);
      if (!hibak.empty()) f.Hiba(s, "weather the rules could not give: " + hibak.front());
    } else if (w == "owner") {
      if (s.Szavak.size() < 3) f.Hiba(s, "owner <side> <city> ...");
      // The owner may be 3 as well as side 1 or 2, and one line can list several cities.
      const int o = f.Egesz(s, 1, 1, 3);
      for (std::size_t i = 2; i < s.Szavak.size(); ++i) kf.Varosok[VarosSzama(f, s, i, t)].Tulajdonos = o;
    } else if (w == "wall") {
      f.Szavak(s, 3);
      const int v = VarosSzama(f, s, 1, t);
      const Varos& varos = t.j->k.Varosok[v];
      if (varos.VarosTipus != kVarosTipusErod) f.Hiba(s, varos.VarosNev + " has no walls");
      // The wall value is capped by the city's own FalMax.
      kf.Varosok[v].Fal = f.Egesz(s, 2, 1, varos.FalMax);
    } else if (w == "corps" || w == "garrison") {
      HadtestForras h;
      h.Sor = s.Szam;
      h.Oldal = f.Egesz(s, 1, 1, 2);
      std::map<std::string, std::string> p;
      if (w == "corps") {
        h.Hely = HexOlvas(f, s, 2, t);
        p = Parok(f, s, 3);
        Ismert(f, s, p, {"general", "formation", "tactic", "facing"});
        // A field corps defaults to formation 1. A garrison gets formation 3 and stands on its
        // fortress's hex.
        h.Formacio = ParErtek(f, s, p, "formation", 1, 6, 1);
      } else {
        h.Helyorseg = VarosSzama(f, s, 2, t);
        const Varos& v = t.j->k.Varosok[h.Helyorseg];
        if (v.VarosTipus != kVarosTipusErod) f.Hiba(s, v.VarosNev + " is not a fortress");
        h.Hely = {v.X, v.Y};
        p = Parok(f, s, 3);
        Ismert(f, s, p, {"general", "tactic", "facing"});
        h.Formacio = 3;
      }
      // The general is required, and its upper bound matches the side's general count of 42 or 60.
      h.Tabornok = ParErtek(f, s, p, "general", 1, h.Oldal == 1 ? 42 : 60, 0);
      // Tactic defaults to 3 for a garrison and 2 for a field corps; facing defaults to 5 for side
      // 1 and 2 for side 2.
      h.Taktika = ParErtek(f, s, p, "tactic", 1, 3, h.Helyorseg ? 3 : 2);
      h.Irany = ParErtek(f, s, p, "facing", 0, 5, h.Oldal == 1 ? 5 : 2);
      kf.Hadtestek.push_back(h);
    } else if (w == "reg") {
      if (kf.Hadtestek.empty()) f.Hiba(s, "a regiment before any corps");
      EzredSor(f, s, kf.Hadtestek.back().Ezredek);
      // The 100-regiment cap is checked after each "reg" line, so one line that crosses it is
      // reported.
      if (kf.Hadtestek.back().Ezredek.size() > 100) f.Hiba(s, "a corps holds at most 100 regiments");
    } else if (w == "entrench") {
      f.Szavak(s, 4);
      // Fields are hex, kind (1 or 2) and side (1 or 2), in the order KampanyFelallit later reads
      // as Hely, Fajta and Oldal.
      kf.Sancok.push_back({HexOlvas(f, s, 1, t), f.Egesz(s, 2, 1, 2), f.Egesz(s, 3, 1, 2)});
    } else {
      f.Hiba(s, "unknown line '" + w + "'");
    }
  }
  if (!datum) f.Hiba("the campaign has no date");
  // Garrisons hold their own side's fortresses.
  for (const HadtestForras& h : kf.Hadtestek) {
    if (h.Ezredek.empty()) f.Hiba("the corps of line " + std::to_string(h.Sor) + " has no regiments");
    if (h.Helyorseg == 0) continue;
    const auto it = kf.Varosok.find(h.Helyorseg);
    // The owner comes from this campaign's "owner" line when one set a non-zero owner, and
    // otherwise from the base city record.
    const int tulaj = it != kf.Varosok.end() && it->second.Tulajdonos ? it->second.Tulajdonos : t.j->k.Varosok[h.Helyorseg].Tulajdonos;
    if (tulaj != h.Oldal) f.Hiba("line " + std::to_string(h.Sor) + ": a garrison must hold its own side's fortress");
  }
  return kf;
}

// An owner of 0 and a negative wall both mean no change to the base city. The garrison link is
// then rebuilt for all cities: it holds the garrison corps's ordinal among its side's corps in
// file order, the same order in which KampanyFelallit numbers them.
void KampanyVarosai(const KampanyForras& kf, KampanyAllapot& k) {
  for (const auto& [v, valtozas] : kf.Varosok) {
    Varos& varos = k.Varosok[v];
    if (valtozas.Tulajdonos) varos.Tulajdonos = valtozas.Tulajdonos;
    if (valtozas.Fal >= 0) varos.Fal = valtozas.Fal;
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    Varos& varos = k.Varosok[v];
    varos.HelyorsegHadtest = 0;
    // A city shows the flag of its holder's group; a neutral city keeps its own.
    if (varos.Tulajdonos == 1 || varos.Tulajdonos == 2) varos.ZaszloCsoport = varos.Tulajdonos;
  }
  int sorszam[3] = {0, 0, 0};
  for (const HadtestForras& h : kf.Hadtestek) {
    ++sorszam[h.Oldal];
    if (h.Helyorseg) k.Varosok[h.Helyorseg].HelyorsegHadtest = sorszam[h.Oldal];
  }
}

// Every error here throws ForrasHiba prefixed with the source name and, where known, the line.
void KampanyFelallit(const KampanyForras& kf, Jatek& j, const std::string& forrasNev) {
  KampanyAllapot& k = j.k;
  auto hiba = [&](int sor, const std::string& mi) {
    throw ForrasHiba(forrasNev + ":" + std::to_string(sor) + ": " + mi);
  };
  k.Most = kf.Mikor;
  k.Homerseklet = k.ElozoHomerseklet = kf.Homerseklet;
  k.Idojaras = k.ElozoIdojaras = kf.Idojaras;
  k.Talaj = k.ElozoTalaj = kf.Talaj;
  k.Folyok = kf.Folyok;
  k.Duna = kf.Duna;
  // Player types and difficulty are fixed values, not taken from the source.
  k.Oldal[1].JatekosTipus = 1;
  k.Oldal[2].JatekosTipus = 2;
  k.Nehezseg = 2;
  // The draw's position is seeded afresh at every campaign start; a fixed one keeps the
  // shipped files the same from build to build.
  k.VeletlenMutato = 1;
  k.VeletlenLepes = 1;
  for (int s = 1; s <= 2; ++s) k.Oldal[s].Lelkesedes = kf.Lelkesedes[s];

  // Corps first, with their regiments; recomputed once every record is in place.
  for (const HadtestForras& hf : kf.Hadtestek) {
    OldalAllapot& o = k.Oldal[hf.Oldal];
    // A terrain value above 3 is treated as impassable here, as it is for reinforcement arrivals.
    if (!k.InsideMap(hf.Hely) || k.HexRef(hf.Hely).Terep > 3) hiba(hf.Sor, "the corps stands on an impassable hex");
    if (o.HadtestSzam >= kMaxHadtest) hiba(hf.Sor, "too many corps");
    // The regiment limit counts the side's regiments already made plus this corps's whole list.
    if (o.EzredSzamlalo + static_cast<int>(hf.Ezredek.size()) > kMaxEzred) hiba(hf.Sor, "too many regiments");
    Tabornok& g = k.TB(hf.Oldal, hf.Tabornok);
    // A general may command only one corps; the link is set further below once the corps is built.
    if (g.Hadtest != 0) hiba(hf.Sor, "general " + std::to_string(hf.Tabornok) + " already commands a corps");
    const int index = ++o.HadtestSzam;
    Hadtest h;
    h.Sorszam = index;
    h.Tabornok = hf.Tabornok;
    h.X = hf.Hely.x;
    h.Y = hf.Hely.y;
    h.Formacio = hf.Formacio;
    h.Taktika = hf.Taktika;
    h.Irany = hf.Irany;
    h.Helyorseg = hf.Helyorseg ? 1 : 0;
    // The main group comes from the first regiment's class; KampanyOlvas has already required
    // every corps to have at least one regiment.
    h.FoCsoport = Osztalyterkep(hf.Ezredek.front().Osztaly);
    for (const EzredForras& ef : hf.Ezredek) {
      const int csoport = Osztalyterkep(ef.Osztaly);
      if (hf.Oldal == 1 ? csoport != 1 : (csoport != 2 && csoport != 3)) hiba(hf.Sor, "a regiment of the other side's nation");
      // A fortress battery type is accepted only in a garrison.
      if (ef.Tipus == kTipusErodTuzer && !hf.Helyorseg) hiba(hf.Sor, "fortress batteries serve in garrisons only");
      Ezred e;
      e.Tipus = ef.Tipus;
      e.Fegyvernem = k.EzredTipusok[ef.Tipus].Fegyvernem;
      e.Nemzetiseg = ef.Osztaly;
      e.Hadtest = index;
      e.Szazalek = ef.Szazalek;
      e.Tapasztalat = ef.Tapasztalat;
      e.Moral = ef.Moral;
      e.Keszenlet = ef.Keszenlet;
      e.Ellatmany = ef.Ellatmany;
      // The list is 1-based and stores whatever UjEzred returns for the new regiment.
      h.EzredLista[++h.EzredSzam] = UjEzred(j, hf.Oldal, 0, e);
    }
    // The hex counts its corps; a garrison stacks beneath the field corps, as on loading.
    const int hexben = ++k.HexRef(hf.Hely).HadtestekSzama;
    h.Sorrend = h.Helyorseg ? 99 : hexben;
    o.Hadtestek[index] = h;
    g.Hadtest = index;
    g.Elerheto = 1;
  }
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      // Recomputation waits until every corps and regiment exists. If a corps is dissolved or
      // renumbered by it, the whole campaign is rejected.
      HadtestFrissit(j, s, h);
      if (k.Oldal[s].HadtestSzam < h || k.HT(s, h).Sorszam != h) throw ForrasHiba(forrasNev + ": a corps was dissolved while set up");
    }
  }
  for (const SancForras& sf : kf.Sancok) {
    bool van = false;
    // An entrenchment needs some corps of either side on its exact hex.
    for (const HadtestForras& hf : kf.Hadtestek) van = van || hf.Hely == sf.Hely;
    // The campaign start clears entrenchments without a corps.
    if (!van) throw ForrasHiba(forrasNev + ": an entrenchment without a corps in its hex");
    if (!k.InsideMap(sf.Hely)) throw ForrasHiba(forrasNev + ": an entrenchment off the map");
    k.HexRef(sf.Hely).Sanc = sf.Fajta;
    k.HexRef(sf.Hely).SancOldal = sf.Oldal;
  }
}

// The count is reset first, and reinforcements are stored 1-based. Each "reg" line extends the
// most recent reinforcement.
void ErositesekOlvas(const Forras& f, Tartalom& t) {
  KampanyAllapot& k = t.j->k;
  k.ErositesSzam = 0;
  for (const ForrasSor& s : f.Sorok()) {
    const std::string& w = s.Szavak[0];
    if (w == "reinforcement") {
      if (k.ErositesSzam == kMaxErosites) f.Hiba(s, "at most 50 reinforcements");
      if (s.Szavak.size() < 5) f.Hiba(s, "reinforcement <year> <month> <week> ...");
      Erosites e;
      e.Ev = f.Egesz(s, 1, 1848, 1849);
      e.Honap = f.Egesz(s, 2, 1, 12);
      e.Het = f.Egesz(s, 3, 1, 4);
      const auto p = Parok(f, s, 4);
      Ismert(f, s, p, {"side", "at", "class", "general", "formation", "limited"});
      // Side has default 0 and minimum 1, so it is required.
      e.Oldal = ParErtek(f, s, p, "side", 1, 2, 0);
      e.Korlatozott = p.count("limited") ? 1 : 0;
      auto hely = p.find("at");
      if (hely == p.end()) f.Hiba(s, "'at' is required");
      // The "at" value is wrapped as a one-word line so HexOlvas can take either a city name or a
      // hex.
      ForrasSor resz{s.Szam, {hely->second}, {}};
      const Hex h = HexOlvas(f, resz, 0, t);
      if (k.Terkep[h.x][h.y].Terep > 3) f.Hiba(s, "arrival on an impassable hex");
      e.Sablon.X = h.x;
      e.Sablon.Y = h.y;
      e.Sablon.FoCsoport = ParErtek(f, s, p, "class", 1, 9, 0);
      const int csoport = Osztalyterkep(e.Sablon.FoCsoport);
      if (e.Oldal == 1 ? csoport != 1 : (csoport != 2 && csoport != 3)) f.Hiba(s, "the class belongs to the other side");
      // A general is optional here (0 allowed), bounded by the side's general count.
      e.Sablon.Tabornok = ParErtek(f, s, p, "general", 0, e.Oldal == 1 ? 42 : 60, 0);
      // Formation defaults to 2, unlike the corps default of 1.
      e.Sablon.Formacio = ParErtek(f, s, p, "formation", 1, 6, 2);
      e.Sablon.EzredSzam = 0;
      k.Erositesek[++k.ErositesSzam] = e;
    } else if (w == "reg") {
      // reg <count> <type> <percent> [veteran]
      if (k.ErositesSzam == 0) f.Hiba(s, "a regiment before any reinforcement");
      if (s.Szavak.size() != 4 && s.Szavak.size() != 5) f.Hiba(s, "reg <count> <type> <percent> [veteran]");
      Erosites& e = k.Erositesek[k.ErositesSzam];
      const int db = f.Egesz(s, 1, 1, 50);
      int tipus = f.Egesz(s, 2, 1, 15);
      const int szazalek = f.Egesz(s, 3, 1, 100);
      if (s.Szavak.size() == 5) {
        if (s.Szavak[4] != "veteran") f.Hiba(s, "expected 'veteran'");
        // "veteran" adds 20 to the type number, so type 4 veteran is stored as 24. The fortress
        // battery check below runs on that adjusted number.
        tipus += 20;
      }
      if (tipus == kTipusErodTuzer) f.Hiba(s, "fortress batteries do not march");
      for (int i = 0; i < db; ++i) {
        // The cap of 50 spans all "reg" lines of one reinforcement, and it is checked for each
        // regiment added.
        if (e.Sablon.EzredSzam == 50) f.Hiba(s, "at most 50 regiments in a reinforcement");
        e.Sablon.EzredLista[++e.Sablon.EzredSzam] = tipus;
        e.Szazalek[e.Sablon.EzredSzam] = szazalek;
      }
    } else {
      f.Hiba(s, "unknown line '" + w + "'");
    }
  }
  for (int i = 1; i <= k.ErositesSzam; ++i) {
    if (k.Erositesek[i].Sablon.EzredSzam == 0) f.Hiba("reinforcement " + std::to_string(i) + " brings no regiments");
  }
}

// Campaign sources are named kampany<n><type>.txt; for example, map 2 with type 5 is
// kampany25.txt.
void KampanyokFordit(const std::filesystem::path& forras, const std::filesystem::path& cel, Tartalom& t, const Iro& ir) {
  KampanyAllapot& k = t.j->k;
  const int n = k.PalyaSzam;
  const auto erositesek = forras / "army" / "reinforcements.txt";
  if (std::filesystem::exists(erositesek)) ErositesekOlvas(Forras(erositesek), t);
  // The reinforcement file is written whether or not the source exists.
  ir(ErositesFajlNev(n), ErositesFajl(k));

  // Each type starts from a copy of the base cities, so one campaign's owner and wall changes do
  // not carry into the next. The copy is restored after the loop.
  const auto alapVarosok = k.Varosok;
  std::vector<std::pair<int, KampanyForras>> kampanyok;
  for (int tipus = 0; tipus <= 6; ++tipus) {
    const auto utvonal = forras / "campaigns" / ("kampany" + std::to_string(n) + std::to_string(tipus) + ".txt");
    KampanyForras kf;
    const bool van = std::filesystem::exists(utvonal);
    k.Varosok = alapVarosok;
    if (van) kf = KampanyOlvas(Forras(utvonal), t);
    // A city file is written for every type 0 to 6. Without a campaign source, the empty
    // KampanyForras still rebuilds garrison links and flags from the base cities.
    KampanyVarosai(kf, k);
    ir(VarosFajlNev(n, tipus), VarosFajl(k));
    if (van) kampanyok.emplace_back(tipus, std::move(kf));
  }
  k.Varosok = alapVarosok;

  for (const auto& [tipus, kf] : kampanyok) {
    const std::string forrasNev = (forras / "campaigns" / ("kampany" + std::to_string(n) + std::to_string(tipus) + ".txt")).string();
    const std::string fajl = "data\\kampany" + std::to_string(n) + std::to_string(tipus) + ".dat";
    // The campaign is built on the base state the game builds from the files just written.
    auto j = Jatek::Uj(FajlFeloldo(cel, cel));
    j->k.HadjaratTipus = tipus;
    NewCampaignBase(*j, n);
    // A reinforcement's general is withheld until his army arrives.
    for (const HadtestForras& hf : kf.Hadtestek) {
      for (int e = 1; e <= k.ErositesSzam; ++e) {
        const Erosites& er = k.Erositesek[e];
        // A corps may not use a general whose side's reinforcement brings him on or after the
        // campaign's start date.
        if (er.Oldal == hf.Oldal && er.Sablon.Tabornok == hf.Tabornok && Datum{er.Ev, er.Honap, er.Het} >= kf.Mikor) {
          throw ForrasHiba(forrasNev + ":" + std::to_string(hf.Sor) + ": general " + std::to_string(hf.Tabornok) +
                           " arrives with reinforcement " + std::to_string(e) + " later");
        }
      }
    }
    KampanyFelallit(kf, *j, forrasNev);
    // All inconsistencies are collected into one message, one per line.
    if (const auto hibak = Konzisztencia(j->k); !hibak.empty()) {
      std::string uzenet = forrasNev + ": the campaign state is inconsistent:";
      for (const std::string& h : hibak) uzenet += "\n  " + h;
      throw ForrasHiba(uzenet);
    }
    ir(fajl, MentesAdat(j->k));
    // Read it back as the game will.
    auto vissza = Jatek::Uj(FajlFeloldo(cel, cel));
    vissza->k.HadjaratTipus = tipus;
    NewCampaignBase(*vissza, n);
    LoadGame(*vissza, fajl);
    // After the load's own rules (reinforcement generals withheld, the Transylvanian
    // absences) every corps must still have its general.
    for (int s = 1; s <= 2; ++s) {
      for (int h = 1; h <= vissza->k.Oldal[s].HadtestSzam; ++h) {
        const int g = vissza->k.HT(s, h).Tabornok;
        // The general index must lie within the side's count and the general must be marked
        // available after loading.
        if (g < 1 || g > vissza->k.Oldal[s].TabornokSzam || !vissza->k.TB(s, g).Elerheto) {
          throw ForrasHiba(forrasNev + ": corps " + std::to_string(h) + " of side " + std::to_string(s) + ": general " +
                           std::to_string(g) + " is not available in this campaign (a later reinforcement or absent)");
        }
      }
    }
  }
}

}  // namespace kel::datac
