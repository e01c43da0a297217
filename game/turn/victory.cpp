/*
 * Works out each side's victory-point total, maps the ratio of the two totals to one of five
 * outcome rows, and turns a row into the caption, picture and closing-text file of the end window.
 * KampanyVegeVizsgalat joins these steps: it tests the end conditions, keeps the row in
 * Kor.Eredmeny, appends the closing text line by line to the message and hands that message to the
 * screen. It reads OsszPont as stored, so the totals must be current before it runs. EredmenyMutat
 * recomputes them itself before listing the figures.
 */
#include "game/turn/victory.h"

#include <cstdio>

#include "game/state/files.h"

namespace kel {
namespace {

constexpr Datum kVegsoDatum{1850, 1, 1};

// Index 0 is empty so that a row number 1..5 indexes the table directly; .at throws for any other
// row.
const std::array<const char*, 6> kFelirat = {"",
                                             "Totális magyar gyözelem!",
                                             "Magyar gyözelem!",
                                             "Döntetlen",
                                             "Osztrák gyözelem!",
                                             "Totális osztrák gyözelem!"};
// Rows 1 and 2 share one picture, as do rows 4 and 5.
const std::array<const char*, 6> kKep = {"", "gy1.bmp", "gy1.bmp", "gy3.bmp", "gy5.bmp", "gy5.bmp"};

}  // namespace

void OsszPontSzamol(KampanyAllapot& k) {
  for (int s = 1; s <= 2; ++s) {
    OldalAllapot& o = k.Oldal[s];
    o.OsszPont = o.CsataGyozelmiPont + o.VarosPont;
  }
}

int EredmenySor(int pont1, int pont2) {
  // Adding 1 to side 2 keeps the division defined when side 2 has no points. For example, 30
  // against 14 gives 30/15 = 2.0, which is not above 2, so it falls to row 2. 10 against 0 gives
  // 10, row 1. 9 against 9 gives 0.9, a draw (row 3). 0 against 0 gives 0, row 5.
  const double f = static_cast<double>(pont1) / (static_cast<double>(pont2) + 1.0);
  if (f > 2.0) return 1;
  if (static_cast<long double>(f) > kMagyarGyozelem) return 2;
  if (static_cast<long double>(f) > kDontetlen) return 3;
  if (f > 0.5) return 4;
  return 5;
}

Vegeredmeny EredmenyLeiras(const KampanyAllapot& k, int sor) {
  Vegeredmeny v;
  v.Sor = sor;
  v.Felirat = kFelirat.at(static_cast<std::size_t>(sor));
  v.Kep = std::string("pictures\\") + kKep.at(static_cast<std::size_t>(sor));
  // The three numbers are written side by side: set 1, viewing side 2 and row 3 give
  // "data\\gy123.txt".
  v.SzovegFajl = "data\\gy" + std::to_string(k.SzovegKeszlet) + std::to_string(k.NezoOldal) + std::to_string(sor) + ".txt";
  return v;
}

bool KampanyVegeFeltetel(const KampanyAllapot& k) {
  // The dates are compared for equality, so the date conditions end the campaign only in a week
  // that lands exactly on one of those days.
  return k.Most == k.VegDatum || k.Most == kVegsoDatum || k.Oldal[1].VarosPont == 0 || k.Oldal[2].VarosPont == 0;
}

int KampanyVegeVizsgalat(Jatek& j) {
  KampanyAllapot& k = j.k;
  // While the campaign goes on, neither Kor.Eredmeny nor the screen is touched.
  if (!KampanyVegeFeltetel(k)) return 0;
  const Vegeredmeny v = EredmenyLeiras(k, EredmenySor(k.Oldal[1].OsszPont, k.Oldal[2].OsszPont));
  k.Kor.Eredmeny = v.Sor;
  // The end window: the outcome as its caption line, the closing text as its message. A
  // missing picture or text is the window's to replace: the end is shown all the same.
  // Each line is a catalogue entry of its own, so the message reads in one language.
  Mondat uzenet("{felirat}", {{"felirat", Mondat(v.Felirat)}});
  try {
    for (const std::string& sor : SzovegOlvasNemUres(j.fajlok, v.SzovegFajl)) {
      // The caption already holds the first parameter, so the lines are named sor1, sor2 and so
      // on, each unique within the message.
      const std::string nev = "sor" + std::to_string(uzenet.parameterek.size());
      uzenet.minta += "\n{" + nev + "}";
      uzenet.parameterek.push_back({nev, Mondat(sor)});
    }
  } catch (const FajlHiba& e) {
    std::fprintf(stderr, "kelmoria: closing text %s not shown: %s\n", v.SzovegFajl.c_str(), e.what());
  }
  j.kepernyo->Uzenet(uzenet);
  return v.Sor;
}

std::vector<EredmenyErtek> EredmenyMutat(Jatek& j) {
  KampanyAllapot& k = j.k;
  // Recomputed here so the "Összesen" row matches the two point rows shown above it.
  OsszPontSzamol(k);
  const OldalAllapot& m = k.Oldal[1];
  const OldalAllapot& o = k.Oldal[2];
  // Draws belong to neither side, so the same count is shown in both columns.
  return {
      {0, "Megnyert ütközetek", m.NyertUtkozet, o.NyertUtkozet},
      {0, "Megnyert csaták", m.NyertCsata, o.NyertCsata},
      {0, "Döntetlen ütközetek", k.DontetlenUtkozet, k.DontetlenUtkozet},
      {0, "Döntetlen csaták", k.DontetlenCsata, k.DontetlenCsata},
      {1, "Csaták", m.CsataGyozelmiPont, o.CsataGyozelmiPont},
      {1, "Városok és erödök", m.VarosPont, o.VarosPont},
      {1, "Összesen", m.OsszPont, o.OsszPont},
      {2, "Lovasság", m.Vesztesegek[1], o.Vesztesegek[1]},
      {2, "Gyalogság", m.Vesztesegek[2], o.Vesztesegek[2]},
      {2, "Ágyúk", m.Vesztesegek[3], o.Vesztesegek[3]},
  };
}

}  // namespace kel
