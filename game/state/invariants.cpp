/*
 * Checks a campaign state against its table limits and cross references, reporting each broken
 * rule as one readable line. Konzisztencia first checks both sides' counts and zeal, and returns
 * at once if any is out of range, because every later walk indexes the tables by those counts.
 * Oldal then checks each side's regiments, corps and generals against one another, and a map pass
 * compares each hex's corps count and city with the corps positions and the city table. All errors
 * go through Naplo into one vector; past the count stage no failed check stops the others.
 */
#include "game/state/invariants.h"

#include <array>

namespace kel {

namespace {

// The last index of a corps' regiment list. List walks stop here as well as at the corps' count,
// so a count that is too large is reported by its range check without reading past the list.
constexpr int kListaMeret = Tabla<int, 1, 100>::utolso;

// Appends each error line to the caller's vector, which it holds by reference and so must not
// outlive.
class Naplo {
 public:
  explicit Naplo(std::vector<std::string>& sorok) : sorok_(sorok) {}
  void operator()(const std::string& sor) { sorok_.push_back(sor); }

 private:
  std::vector<std::string>& sorok_;
};

std::string Nev(const char* mi, int s, int i) { return "side " + std::to_string(s) + " " + mi + " " + std::to_string(i); }

// Both bounds are inclusive: morale 101 for regiment 3 of side 1 logs "side 1 regiment 3: morale
// 101 outside 0..100".
void Tartomany(Naplo& hiba, const std::string& hol, const char* mezo, int v, int also, int felso) {
  if (v < also || v > felso) {
    hiba(hol + ": " + mezo + " " + std::to_string(v) + " outside " + std::to_string(also) + ".." + std::to_string(felso));
  }
}

// Cross-checks one side's regiment, corps and general tables; it relies on the side's counts
// having already passed the limit checks.
void Oldal(const KampanyAllapot& k, int s, Naplo& hiba) {
  const OldalAllapot& o = k.Oldal[s];
  const int keszenletFelso = KeszenletFelso(k, s);
  // Regiments: each stands in a live corps of its side that lists it exactly once.
  for (int e = 1; e <= o.EzredSzamlalo; ++e) {
    const Ezred& ez = o.Ezredek[e];
    const std::string hol = Nev("regiment", s, e);
    Tartomany(hiba, hol, "type", ez.Tipus, 1, k.EzredTipusSzam);
    Tartomany(hiba, hol, "nationality class", ez.Nemzetiseg, 1, k.NemzetisegSzam);
    Tartomany(hiba, hol, "morale", ez.Moral, 0, 100);
    Tartomany(hiba, hol, "readiness", ez.Keszenlet, 0, keszenletFelso);
    Tartomany(hiba, hol, "supply", ez.Ellatmany, 0, 100);
    Tartomany(hiba, hol, "experience", ez.Tapasztalat, 0, 100);
    // A regiment whose corps is not live cannot be looked up, so its list membership is not
    // counted.
    if (ez.Hadtest < 1 || ez.Hadtest > o.HadtestSzam) {
      hiba(hol + ": corps " + std::to_string(ez.Hadtest) + " is not a live corps");
      continue;
    }
    const Hadtest& h = o.Hadtestek[ez.Hadtest];
    int hanyszor = 0;
    // How often the regiment appears in its corps' list: 0 means it is missing, 2 or more means a
    // duplicate.
    for (int i = 1; i <= h.EzredSzam && i <= kListaMeret; ++i) hanyszor += h.EzredLista[i] == e;
    if (hanyszor != 1) {
      hiba(hol + ": listed " + std::to_string(hanyszor) + " times by its corps " + std::to_string(ez.Hadtest));
    }
  }
  // Corps: list entries are live regiments pointing back; generals point back.
  for (int h = 1; h <= o.HadtestSzam; ++h) {
    const Hadtest& c = o.Hadtestek[h];
    const std::string hol = Nev("corps", s, h);
    Tartomany(hiba, hol, "regiment count", c.EzredSzam, 0, kListaMeret);
    // The reverse of the regiment check: each entry must be a live regiment whose own corps field
    // names this corps.
    for (int i = 1; i <= c.EzredSzam && i <= kListaMeret; ++i) {
      const int e = c.EzredLista[i];
      if (e < 1 || e > o.EzredSzamlalo) {
        hiba(hol + ": list entry " + std::to_string(i) + " is regiment " + std::to_string(e) + ", not a live one");
      } else if (o.Ezredek[e].Hadtest != h) {
        hiba(hol + ": regiment " + std::to_string(e) + " of its list belongs to corps " + std::to_string(o.Ezredek[e].Hadtest));
      }
    }
    // A general number out of range is reported and never indexed; an in-range one must name this
    // corps back.
    if (c.Tabornok < 1 || c.Tabornok > o.TabornokSzam) {
      hiba(hol + ": general " + std::to_string(c.Tabornok) + " outside 1.." + std::to_string(o.TabornokSzam));
    } else if (o.Tabornokok[c.Tabornok].Hadtest != h) {
      hiba(hol + ": its general " + std::to_string(c.Tabornok) + " commands corps " +
           std::to_string(o.Tabornokok[c.Tabornok].Hadtest));
    }
    // An off-map corps is reported and its hex never read; a garrison must stand where the hex's
    // city is owned by this side and records this corps.
    if (!k.InsideMap(Hex{c.X, c.Y})) {
      hiba(hol + ": hex (" + std::to_string(c.X) + ", " + std::to_string(c.Y) + ") off the map");
    } else if (c.Helyorseg) {
      const int v = k.Terkep[c.X][c.Y].HexVaros;
      if (v < 1 || v > kVarosSzam || k.Varosok[v].HelyorsegHadtest != h || k.Varosok[v].Tulajdonos != s) {
        hiba(hol + ": garrison not recorded by a city of its side in its hex");
      }
    }
    Tartomany(hiba, hol, "morale", c.Moral, 0, 100);
    Tartomany(hiba, hol, "readiness", c.Keszenlet, 0, keszenletFelso);
    Tartomany(hiba, hol, "supply", c.Ellatmany, 0, 100);
    Tartomany(hiba, hol, "formation", c.Formacio, 1, 7);
  }
  // A general with corps 0 leads nothing; any other must lead a live corps that names this general
  // back.
  for (int t = 1; t <= o.TabornokSzam; ++t) {
    const int h = o.Tabornokok[t].Hadtest;
    if (h == 0) continue;
    if (h < 1 || h > o.HadtestSzam) {
      hiba(Nev("general", s, t) + ": corps " + std::to_string(h) + " is not a live corps");
    } else if (o.Hadtestek[h].Tabornok != t) {
      hiba(Nev("general", s, t) + ": corps " + std::to_string(h) + " is led by general " +
           std::to_string(o.Hadtestek[h].Tabornok));
    }
  }
}

}  // namespace

std::vector<std::string> Konzisztencia(const KampanyAllapot& k) {
  std::vector<std::string> sorok;
  Naplo hiba(sorok);
  for (int s = 1; s <= 2; ++s) {
    const OldalAllapot& o = k.Oldal[s];
    const std::string hol = "side " + std::to_string(s);
    Tartomany(hiba, hol, "corps count", o.HadtestSzam, 0, kMaxHadtest);
    Tartomany(hiba, hol, "regiment count", o.EzredSzamlalo, 0, kMaxEzred);
    Tartomany(hiba, hol, "general count", o.TabornokSzam, 0, kMaxTabornok);
    Tartomany(hiba, hol, "zeal", o.Lelkesedes, 0, 100);
  }
  if (!sorok.empty()) return sorok;  // the tables cannot be walked
  for (int s = 1; s <= 2; ++s) Oldal(k, s, hiba);

  // Hex corps counts against the corps standing there; cities against their hexes.
  std::vector<int> darab(static_cast<std::size_t>((k.UtolsoOszlop + 1) * (k.UtolsoSor + 1)), 0);
  // Columns are outer: with UtolsoSor 49, hex (2, 3) lands at 2 * 50 + 3 = 103.
  auto idx = [&](int x, int y) { return static_cast<std::size_t>(x * (k.UtolsoSor + 1) + y); };
  // Tallies the corps of both sides per hex; off-map corps, already reported, add to no hex.
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      const Hadtest& c = k.HT(s, h);
      if (k.InsideMap(Hex{c.X, c.Y})) ++darab[idx(c.X, c.Y)];
    }
  }
  // How many hexes name each city at that city's own coordinates; each city must end with exactly
  // one.
  std::array<int, kVarosSzam + 1> varosHexe{};
  for (int x = 0; x <= k.UtolsoOszlop; ++x) {
    for (int y = 0; y <= k.UtolsoSor; ++y) {
      const HexMezo& m = k.Terkep[x][y];
      const std::string hol = "hex (" + std::to_string(x) + ", " + std::to_string(y) + ")";
      if (m.HadtestekSzama != darab[idx(x, y)]) {
        hiba(hol + ": corps count " + std::to_string(m.HadtestekSzama) + ", " + std::to_string(darab[idx(x, y)]) +
             " corps stand there");
      }
      // A number outside the city table is reported without indexing it; a city recorded at
      // another hex is not tallied, so it may also fail the one-hex check.
      if (m.HexVaros != 0) {
        if (m.HexVaros < 1 || m.HexVaros > kVarosSzam) {
          hiba(hol + ": city " + std::to_string(m.HexVaros) + " outside 1..75");
        } else if (k.Varosok[m.HexVaros].X != x || k.Varosok[m.HexVaros].Y != y) {
          hiba(hol + ": city " + std::to_string(m.HexVaros) + " lies elsewhere");
        } else {
          ++varosHexe[static_cast<std::size_t>(m.HexVaros)];
        }
      }
      Tartomany(hiba, hol, "entrenchment", m.Sanc, 0, 2);
    }
  }
  for (int v = 1; v <= kVarosSzam; ++v) {
    const Varos& c = k.Varosok[v];
    const std::string hol = "city " + std::to_string(v);
    Tartomany(hiba, hol, "owner", c.Tulajdonos, 1, 3);
    if (varosHexe[static_cast<std::size_t>(v)] != 1) hiba(hol + ": its hex does not name it");
    const int g = c.HelyorsegHadtest;
    if (g == 0) continue;
    if (c.Tulajdonos != 1 && c.Tulajdonos != 2) {
      hiba(hol + ": garrison corps " + std::to_string(g) + " but no side owns it");
    } else if (g < 1 || g > k.Oldal[c.Tulajdonos].HadtestSzam) {
      hiba(hol + ": garrison corps " + std::to_string(g) + " is not a live corps of its owner");
    } else {
      // The garrison corps must carry the garrison flag and stand on the city's hex, mirroring the
      // corps-side check in Oldal.
      const Hadtest& h = k.HT(c.Tulajdonos, g);
      if (!h.Helyorseg) hiba(hol + ": corps " + std::to_string(g) + " holds it but is no garrison");
      if (h.X != c.X || h.Y != c.Y) hiba(hol + ": garrison corps " + std::to_string(g) + " stands elsewhere");
    }
  }
  return sorok;
}

}  // namespace kel
