/*
 * Reads three text sources into the campaign state: the regiment types with the nationality
 * classes, the generals of both sides, and the pools of given and family names. Each reader walks
 * the lines of a Forras and checks word counts, ranges and numbering order, reporting any mismatch
 * through Forras::Hiba. It then stores the values into KampanyAllapot; generals are reached
 * through the Tartalom's game and also collected into its per-side lists. Every stored name passes
 * one shared check for length and for whether it converts to code page 1250.
 */
#include "game/core/records.h"
#include "game/state/text.h"
#include "tools/datac/datac.h"

namespace kel::datac {

namespace {

constexpr int kTipusok = 15;
constexpr int kTabornok1 = 42;
constexpr int kTabornok2 = 60;
constexpr int kNevekCsoportonkent = 25;

// Reports a name whose Hossz exceeds the limit, and a name whose Utf8ToCp1250 conversion contains
// '?', which is taken to mean a character with no code-page 1250 form.
void NevEllenoriz(const Forras& f, const ForrasSor& s, const std::string& nev, std::size_t hossz) {
  if (Hossz(nev) > hossz) f.Hiba(s, "'" + nev + "' is longer than " + std::to_string(hossz) + " characters");
  if (Utf8ToCp1250(nev).find('?') != std::string::npos) f.Hiba(s, "'" + nev + "' is not in code page 1250");
}

// Names of persons are written with '_' for a blank.
std::string Nev(std::string s) {
  for (char& c : s) {
    if (c == '_') c = ' ';
  }
  return s;
}

}  // namespace

// Class lines and type lines may come in any mix, but each kind keeps its own counter and must run
// 1, 2, 3... without gaps or repeats. For example, after type 4 a line numbered 6 is reported
// because 6 != 5.
void EzredTipusokOlvas(const Forras& f, KampanyAllapot& k) {
  int tipus = 0, osztaly = 0;
  for (const ForrasSor& s : f.Sorok()) {
    if (s.Szavak[0] == "class") {
      if (s.Szavak.size() != 3) f.Hiba(s, "class <number> <name>");
      const int n = f.Egesz(s, 1, 1, 11);
      if (n != osztaly + 1) f.Hiba(s, "classes must be numbered 1..11 in order");
      osztaly = n;
      NevEllenoriz(f, s, s.Szavak[2], 12);
      k.NemzetisegNev[n] = s.Szavak[2];
      continue;
    }
    // The name is the rest of the line after the fifteen numbers.
    if (s.Szavak.size() < 16) f.Hiba(s, "a regiment type is 15 numbers and its name");
    // Word 0 is the type number; words 1 to 14 fill the record fields in order.
    const int n = f.Egesz(s, 0, 1, kTipusok);
    if (n != tipus + 1) f.Hiba(s, "regiment types must be numbered 1..15 in order");
    tipus = n;
    EzredAlap a;
    a.Fegyvernem = f.Egesz(s, 1, 1, 3);
    a.MozgasFajta = f.Egesz(s, 2, 0, 2);
    a.TeljesLetszam = f.Egesz(s, 3, 1, 10000);
    a.Harcertek = f.Egesz(s, 4, 1, 100);
    a.Tuzero = f.Egesz(s, 5, 0, 100);
    a.FelderitesiKuszob = f.Egesz(s, 6, 1, 1000);
    a.Felderithetoseg = f.Egesz(s, 7, 1, 1000);
    a.Mozgaspont = f.Egesz(s, 8, 1, 100);
    a.ZsakmanyErtek = f.Egesz(s, 9, 0, 100);
    a.Tapasztalat = f.Egesz(s, 10, 0, 100);
    a.Keszenlet = f.Egesz(s, 11, 0, 100);
    a.Ellatmany = f.Egesz(s, 12, 0, 100);
    // Recruitment under a week would let a city raise a regiment every turn.
    a.ToborzasIdo = f.Egesz(s, 13, 2, 99);
    a.ToborzoOldal = f.Egesz(s, 14, 0, 2);
    std::string nev;
    // Words from index 15 on are joined with single blanks, so a name of two words at 15 and 16
    // becomes one string.
    for (std::size_t i = 15; i < s.Szavak.size(); ++i) nev += (nev.empty() ? "" : " ") + s.Szavak[i];
    NevEllenoriz(f, s, nev, 20);
    a.Nev = nev;
    // The arm must agree with the type number both ways. Type 12 with arm 2 fails the artillery
    // check, and type 7 with arm 1 fails the cavalry check.
    if ((n >= 11) != (a.Fegyvernem == 3)) f.Hiba(s, "types 11..15 and only they are artillery");
    if ((n == 2 || n == 3 || n == 4 || n == 5) != (a.Fegyvernem == 1)) f.Hiba(s, "types 2..5 and only they are cavalry");
    k.EzredTipusok[n] = a;
    // A second copy of the recruitment time is kept per type, apart from the record itself.
    k.ToborzasIdoEredeti[n] = a.ToborzasIdo;
  }
  // Both totals are checked only after every line is read, so a short file is reported once at the
  // end.
  if (tipus != kTipusok) f.Hiba("expected 15 regiment types, found " + std::to_string(tipus));
  if (osztaly != 11) f.Hiba("expected 11 nationality classes, found " + std::to_string(osztaly));
  // The counts are set to the fixed totals whatever the checks above reported.
  k.EzredTipusSzam = kTipusok;
  k.NemzetisegSzam = 11;
}

// Side 1 has 42 generals and side 2 has 60. Both arrays are indexed by side, and slot 0 is unused.
// Lines of the two sides may mix, but each side's indices must run from 1 in order.
void TabornokokOlvas(const Forras& f, Tartalom& t) {
  KampanyAllapot& k = t.j->k;
  const int szam[3] = {0, kTabornok1, kTabornok2};
  int kovetkezo[3] = {0, 1, 1};
  for (const ForrasSor& s : f.Sorok()) {
    if (s.Szavak[0] != "general") f.Hiba(s, "expected 'general'");
    // Expects 10 words: keyword, side, index, attack, defence, initiative, nationality, ability,
    // family name, given name.
    f.Szavak(s, 10);
    HadvezBejegyzes e;
    e.Oldal = f.Egesz(s, 1, 1, 2);
    // The upper bound depends on the side already read, so index 43 is rejected for side 1 but
    // accepted for side 2.
    e.Index = f.Egesz(s, 2, 1, szam[e.Oldal]);
    if (e.Index != kovetkezo[e.Oldal]) f.Hiba(s, "generals of a side must be numbered from 1 in order");
    ++kovetkezo[e.Oldal];
    e.Tamadas = f.Egesz(s, 3, 1, 9);
    e.Vedekezes = f.Egesz(s, 4, 1, 9);
    e.Kezdemenyezes = f.Egesz(s, 5, 1, 9);
    e.Nemzetiseg = f.Egesz(s, 6, 1, 9);
    const int csoport = Osztalyterkep(e.Nemzetiseg);
    // The nationality is mapped to its group with Osztalyterkep: side 1 needs group 1, and side 2
    // accepts group 2 or 3.
    if (e.Oldal == 1 ? csoport != 1 : (csoport != 2 && csoport != 3)) f.Hiba(s, "the general's class belongs to the other side");
    e.Kepesseg = f.Egesz(s, 7, 0, 9);
    // Names go into the state's general record, while the ratings entry is appended to the side's
    // list in Tartalom.
    Tabornok& g = k.TB(e.Oldal, e.Index);
    g.Vezeteknev = Nev(s.Szavak[8]);
    g.Keresztnev = Nev(s.Szavak[9]);
    NevEllenoriz(f, s, g.Vezeteknev, 15);
    NevEllenoriz(f, s, g.Keresztnev, 15);
    (e.Oldal == 1 ? t.hadvez1 : t.hadvez2).push_back(e);
  }
  for (int o = 1; o <= 2; ++o) {
    // kovetkezo ends one past the last index read, so a complete side 1 leaves it at 43.
    if (kovetkezo[o] != szam[o] + 1) {
      f.Hiba("side " + std::to_string(o) + " needs " + std::to_string(szam[o]) + " generals, found " + std::to_string(kovetkezo[o] - 1));
    }
    k.Oldal[o].TabornokSzam = k.Oldal[o].KezdoTabornokSzam = szam[o];
  }
}

// There are three groups, each needing exactly 25 given and 25 family names. The counters are
// indexed 1 to 3 with slot 0 unused. Because of the pre-increment, the first given name of group 2
// lands in KeresztNevek[2][1].
void NevKeszletOlvas(const Forras& f, KampanyAllapot& k) {
  int kereszt[4] = {0, 0, 0, 0}, csalad[4] = {0, 0, 0, 0};
  for (const ForrasSor& s : f.Sorok()) {
    f.Szavak(s, 3);
    const bool k1 = s.Szavak[0] == "given";
    if (!k1 && s.Szavak[0] != "family") f.Hiba(s, "expected 'given' or 'family'");
    const int g = f.Egesz(s, 1, 1, 3);
    int& n = k1 ? kereszt[g] : csalad[g];
    // The count is tested before storing, so the 26th name of a group is the one reported.
    if (n == kNevekCsoportonkent) f.Hiba(s, "more than 25 names in the group");
    NevEllenoriz(f, s, s.Szavak[2], 15);
    (k1 ? k.KeresztNevek : k.CsaladNevek)[g][++n] = s.Szavak[2];
  }
  for (int g = 1; g <= 3; ++g) {
    if (kereszt[g] != kNevekCsoportonkent || csalad[g] != kNevekCsoportonkent) {
      f.Hiba("group " + std::to_string(g) + " needs 25 given and 25 family names");
    }
  }
}

}  // namespace kel::datac
