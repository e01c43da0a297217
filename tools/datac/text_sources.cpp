/*
 * Readers that fill KampanyAllapot from checked source files: weather per month, formations, AI
 * bonuses and the named text tables, plus the chronicle, tutorial and biography lists returned to
 * the caller. Each reader walks the word lines of a Forras and checks word count, range and order.
 * It stops at the first problem through Forras::Hiba, so a reader either completes or throws
 * ForrasHiba. Texts meant for the game pass SzovegEllenoriz for length and code page 1250.
 * VeletlenTablaKeszit needs no source and fills the random table from a fixed generator.
 */
#include <cstdint>

#include "game/state/text.h"
#include "tools/datac/datac.h"

namespace kel::datac {

namespace {

// Makes two checks. The length as Hossz counts it must not exceed hossz. Converting with
// Utf8ToCp1250 must also not introduce a '?' that the text did not already contain, and that is
// how an unmappable character is detected here.
void SzovegEllenoriz(const Forras& f, const ForrasSor& s, const std::string& szoveg, std::size_t hossz) {
  if (Hossz(szoveg) > hossz) f.Hiba(s, "text longer than " + std::to_string(hossz) + " characters");
  if (Utf8ToCp1250(szoveg).find('?') != std::string::npos && szoveg.find('?') == std::string::npos) {
    f.Hiba(s, "text not in code page 1250");
  }
}

}  // namespace

// The line format is month, four sky chances, three temperature chances and a flood flag. Each h
// must equal the previous month plus one, so the months run 1..12 with no gap or repeat, and an
// empty file fails at the end. Example: "3 40 30 20 10 20 50 30 0" sums to 100 for sky and for
// temperature and passes.
void IdojarasOlvas(const Forras& f, KampanyAllapot& k) {
  int honap = 0;
  for (const ForrasSor& s : f.Sorok()) {
    f.Szavak(s, 9);
    const int h = f.Egesz(s, 0, 1, 12);
    if (h != honap + 1) f.Hiba(s, "months must come in order 1..12");
    honap = h;
    IdojarasHonap& m = k.IdojarasTabla[h];
    int eg = 0, ho = 0;
    // Stores each chance in EgTabla[1..4] and adds it to eg in the same step.
    for (int i = 1; i <= 4; ++i) eg += m.EgTabla[i] = f.Egesz(s, static_cast<std::size_t>(i), 0, 100);
    for (int i = 1; i <= 3; ++i) ho += m.HoTabla[i] = f.Egesz(s, static_cast<std::size_t>(4 + i), 0, 100);
    m.AradasHonap = f.Egesz(s, 8, 0, 1);
    if (eg != 100) f.Hiba(s, "the sky chances must add up to 100");
    if (ho != 100) f.Hiba(s, "the temperature chances must add up to 100");
    // A draw d (1..100) gives clear sky when d < clear, cloudy below clear + cloudy. Both
    // are allowed in any temperature, so the redraw of a forbidden sky always ends.
    if (m.EgTabla[1] + m.EgTabla[2] < 2) f.Hiba(s, "every month needs a chance of clear or cloudy sky");
    // Snow without any frost, or rain in a month of certain frost, is never drawn: say so.
    if (m.EgTabla[4] > 0 && m.HoTabla[1] == 0) f.Hiba(s, "snow in a month without frost");
    if (m.EgTabla[3] > 0 && m.HoTabla[1] == 100) f.Hiba(s, "rain in a month of certain frost");
  }
  if (honap != 12) f.Hiba("expected 12 months");
}

// The line holds five words: the formation number, march readiness 0..100 and three percentages
// 10..200. Numbers must run 1..7 in order, as with the months.
void FormaciokOlvas(const Forras& f, KampanyAllapot& k) {
  int n = 0;
  for (const ForrasSor& s : f.Sorok()) {
    f.Szavak(s, 5);
    const int i = f.Egesz(s, 0, 1, 7);
    if (i != n + 1) f.Hiba(s, "formations must be numbered 1..7 in order");
    n = i;
    Formacio& fo = k.Formaciok[i];
    fo.MenetKeszenlet = f.Egesz(s, 1, 0, 100);
    fo.MenetSzazalek = f.Egesz(s, 2, 10, 200);
    fo.HarcSzazalek = f.Egesz(s, 3, 10, 200);
    fo.VedoSzazalek = f.Egesz(s, 4, 10, 200);
  }
  if (n != 7) f.Hiba("expected 7 formations");
}

// Only "easy" and "hard" lines are read, into AiBonusz[1] and AiBonusz[3]. A repeated keyword
// overwrites the earlier value, and both keywords must appear.
void AiBonuszOlvas(const Forras& f, KampanyAllapot& k) {
  bool konnyu = false, nehez = false;
  for (const ForrasSor& s : f.Sorok()) {
    f.Szavak(s, 2);
    if (s.Szavak[0] == "easy") {
      k.AiBonusz[1] = f.Egesz(s, 1, -50, 50);
      konnyu = true;
    } else if (s.Szavak[0] == "hard") {
      k.AiBonusz[3] = f.Egesz(s, 1, -50, 50);
      nehez = true;
    } else {
      f.Hiba(s, "expected 'easy' or 'hard'");
    }
  }
  if (!konnyu || !nehez) f.Hiba("both 'easy' and 'hard' are needed");
}

// Each line is "table index text". For each table, kTablak gives the allowed index range, the
// longest allowed text, and a function returning where in KampanyAllapot the text is stored.
void SzovegtablakOlvas(const Forras& f, KampanyAllapot& k) {
  struct Tabla1 {
    const char* nev;
    int elso, utolso;
    std::size_t hossz;
    std::string* (*hely)(KampanyAllapot&, int);
  };
  static const Tabla1 kTablak[] = {
      {"map", 1, 5, 15, [](KampanyAllapot& a, int i) { return &a.TerkepNevek[i]; }},
      {"entrenchment", 1, 2, 20, [](KampanyAllapot& a, int i) { return &a.SancNev[i]; }},
      {"sky", 1, 4, 120, [](KampanyAllapot& a, int i) { return &a.IdojarasNev[i]; }},
      {"ground", 1, 4, 120, [](KampanyAllapot& a, int i) { return &a.TalajNev[i]; }},
      {"temperature", 1, 3, 120, [](KampanyAllapot& a, int i) { return &a.HomersekletNev[i]; }},
      {"rivers", 1, 4, 120, [](KampanyAllapot& a, int i) { return &a.FolyoNev[i]; }},
      {"danube", 1, 4, 120, [](KampanyAllapot& a, int i) { return &a.DunaNev[i]; }},
      {"tactic", 1, 3, 120, [](KampanyAllapot& a, int i) { return &a.TaktikaNev[i]; }},
      {"formation", 1, 7, 15, [](KampanyAllapot& a, int i) { return &a.Formaciok[i].Nev; }},
      {"size", 1, 3, 120, [](KampanyAllapot& a, int i) { return &a.MeretSzo[i]; }},
      {"order", 11, 12, 120, [](KampanyAllapot& a, int i) { return &a.ParancsNev[i]; }},
      {"other", 1, 6, 20, [](KampanyAllapot& a, int i) { return &a.EgyebNevek[i]; }},
      {"ability", 1, 9, 120, [](KampanyAllapot& a, int i) { return &a.KepessegNev[i]; }},
      {"hint", 1, 9, 120, [](KampanyAllapot& a, int i) { return &a.KepessegLeiras[i]; }},
  };
  // Holds the indices seen so far for each table name. Each vector is sized utolso + 1 so an index
  // can be used directly; for example, "order" gets 13 flags, of which only 11 and 12 are used.
  std::map<std::string, std::vector<bool>> megvan;
  for (const ForrasSor& s : f.Sorok()) {
    f.Szavak(s, 3);
    const Tabla1* t = nullptr;
    for (const Tabla1& x : kTablak) {
      if (s.Szavak[0] == x.nev) t = &x;
    }
    if (t == nullptr) f.Hiba(s, "unknown text table '" + s.Szavak[0] + "'");
    const int i = f.Egesz(s, 1, t->elso, t->utolso);
    auto& jelek = megvan[t->nev];
    jelek.resize(static_cast<std::size_t>(t->utolso + 1), false);
    if (jelek[static_cast<std::size_t>(i)]) f.Hiba(s, "this text is given twice");
    jelek[static_cast<std::size_t>(i)] = true;
    SzovegEllenoriz(f, s, s.Szavak[2], t->hossz);
    *t->hely(k, i) = s.Szavak[2];
  }
  // Every index of every table must be present. A table with no lines has an empty flag vector,
  // which the size test counts as missing.
  for (const Tabla1& x : kTablak) {
    const auto& jelek = megvan[x.nev];
    for (int i = x.elso; i <= x.utolso; ++i) {
      if (jelek.size() <= static_cast<std::size_t>(i) || !jelek[static_cast<std::size_t>(i)]) {
        f.Hiba(std::string("missing text ") + x.nev + " " + std::to_string(i));
      }
    }
  }
}

// Lines are "year month week text". The dates become sortable keys, and entries must not go
// backwards, though equal dates are allowed.
std::vector<KronikaBejegyzes> KronikaOlvas(const Forras& f) {
  std::vector<KronikaBejegyzes> lista;
  int elozo = 0;
  for (const ForrasSor& s : f.Sorok()) {
    if (s.Szavak.size() < 4) f.Hiba(s, "<year> <month> <week> <text>");
    const int ev = f.Egesz(s, 0, 1800, 1899);
    const int honap = f.Egesz(s, 1, 1, 12);
    const int het = f.Egesz(s, 2, 1, 4);
    // The text is the rest of the line as written.
    std::size_t p = 0;
    // Skips three words in the uncommented line, so the text keeps its own spacing and any quote
    // marks, unlike the split words.
    for (int szo = 0; szo < 3; ++szo) {
      p = s.Nyers.find_first_not_of(" \t", p);
      p = s.Nyers.find_first_of(" \t", p);
    }
    std::string szoveg = s.Nyers.substr(s.Nyers.find_first_not_of(" \t", p));
    while (!szoveg.empty() && (szoveg.back() == ' ' || szoveg.back() == '\r')) szoveg.pop_back();
    SzovegEllenoriz(f, s, szoveg, 250);
    // Example: 1848, month 9, week 2 gives 18480902. The month takes two digits and the week one,
    // so the key orders by date.
    const int kulcs = ev * 10000 + honap * 100 + het;
    if (kulcs < elozo) f.Hiba(s, "entries must come in date order");
    elozo = kulcs;
    lista.push_back({kulcs, szoveg});
  }
  if (lista.size() > static_cast<std::size_t>(kMaxKronika)) f.Hiba("more than 330 chronicle entries");
  return lista;
}

// Each line is one message taken whole from the uncommented text, with leading blanks and trailing
// spaces or '\r' removed. The last line must be exactly xxx.
std::vector<std::string> TutorialOlvas(const Forras& f) {
  std::vector<std::string> sorok;
  for (const ForrasSor& s : f.Sorok()) {
    std::string sor = s.Nyers;
    const auto eleje = sor.find_first_not_of(" \t");
    sor = sor.substr(eleje);
    while (!sor.empty() && (sor.back() == ' ' || sor.back() == '\r')) sor.pop_back();
    // A message goes into the message log, whose texts hold 120 characters.
    SzovegEllenoriz(f, s, sor, 120);
    sorok.push_back(sor);
  }
  if (sorok.size() > static_cast<std::size_t>(kMaxTutorial)) f.Hiba("more than 1000 tutorial lines");
  if (sorok.empty() || sorok.back() != "xxx") f.Hiba("the last group must end with 'xxx'");
  return sorok;
}

// A "general side index" line opens a biography, and each following line adds one text line to it
// under the key (side, index). The index must not exceed that side's TabornokSzam, no general may
// appear twice, and every general of both sides must end up with a biography.
std::map<std::pair<int, int>, std::vector<std::string>> EletrajzokOlvas(const Forras& f, const KampanyAllapot& k) {
  std::map<std::pair<int, int>, std::vector<std::string>> ki;
  std::vector<std::string>* sorok = nullptr;
  const ForrasSor* fejlec = nullptr;
  // Called before each new header and once after the loop, so every biography, the last one
  // included, must have at least one line.
  const auto lezar = [&] {
    if (fejlec && sorok->empty()) f.Hiba(*fejlec, "the biography has no text");
  };
  for (const ForrasSor& s : f.Sorok()) {
    if (s.Szavak[0] == "general") {
      lezar();
      f.Szavak(s, 3);
      const int oldal = f.Egesz(s, 1, 1, 2);
      const int t = f.Egesz(s, 2, 1, kMaxTabornok);
      if (t > k.Oldal[oldal].TabornokSzam) {
        f.Hiba(s, "side " + std::to_string(oldal) + " has no general " + std::to_string(t) + " (generals.txt names " +
                      std::to_string(k.Oldal[oldal].TabornokSzam) + ")");
      }
      const auto [hely, uj] = ki.try_emplace({oldal, t});
      if (!uj) f.Hiba(s, "general " + std::to_string(oldal) + " " + std::to_string(t) + " has a second biography");
      // Pointers into a std::map stay valid as other keys are added. fejlec points into Sorok(),
      // which does not change while reading.
      sorok = &hely->second;
      fejlec = &s;
      continue;
    }
    if (!sorok) f.Hiba(s, "text before the first 'general <side> <index>'");
    std::string sor = s.Nyers.substr(s.Nyers.find_first_not_of(" \t"));
    while (!sor.empty() && (sor.back() == ' ' || sor.back() == '\r')) sor.pop_back();
    SzovegEllenoriz(f, s, sor, 400);
    sorok->push_back(sor);
  }
  lezar();
  for (int oldal = 1; oldal <= 2; ++oldal) {
    for (int t = 1; t <= k.Oldal[oldal].TabornokSzam; ++t) {
      if (!ki.contains({oldal, t})) {
        f.Hiba("general " + std::to_string(oldal) + " " + std::to_string(t) + " (" + k.TB(oldal, t).Vezeteknev +
               ") has no biography");
      }
    }
  }
  return ki;
}

void VeletlenTablaKeszit(KampanyAllapot& k) {
  // xorshift32 from a fixed seed: the same table on every build.
  std::uint32_t x = 0x4B454C31u;
  // Fills indices 1..kVeletlenMeret; taking x % 32768 keeps each value in 0..32767.
  for (int i = 1; i <= kVeletlenMeret; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    k.VeletlenTabla[i] = static_cast<int>(x % 32768u);
  }
}

}  // namespace kel::datac
