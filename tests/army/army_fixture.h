// A small campaign built in memory for the army rules' tests.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "game/army/regiment.h"
#include "game/state/game.h"
#include "game/core/numbers.h"

namespace kel::teszt {

// Builds a fresh Jatek per test. jp must be declared before j and k, because members are
// initialised in declaration order and j and k refer into it.
class SeregTeszt : public ::testing::Test {
 protected:
  std::unique_ptr<Jatek> jp = Jatek::Uj();
  Jatek& j = *jp;
  KampanyAllapot& k = j.k;

  void SetUp() override {
    k.Nehezseg = 2;
    k.Felderites = 1;
    k.Oldal[1].JatekosTipus = kEmberJatekos;
    k.Oldal[2].JatekosTipus = kEmberJatekos;
    //      type  arm     mob full  harc tuz  fk  fh  mp
    Tipus(1, kLovas, 0, 800, 60, 20, 40, 30, 30);
    Tipus(4, kLovas, 0, 800, 70, 20, 30, 30, 30);
    Tipus(6, kGyalog, 1, 2000, 20, 10, 80, 50, 20);
    Tipus(10, kGyalog, 1, 1000, 50, 30, 60, 40, 20);
    // The artillery types have a full strength of 8, so a battery regiment of 8 is at 100%.
    Tipus(kTipusTabori, kTuzer, 2, 8, 80, 90, 90, 10, 16);
    Tipus(kTipusOstrom, kTuzer, 2, 8, 40, 100, 90, 10, 10);
    Tipus(kTipusErodTuzer, kTuzer, 2, 8, 40, 100, 90, 10, 10);
    // Index 0 is unused. Formations 1–7 get their march percentage; formation 5 gets 70, as used
    // in the fortress test.
    const int menet[8] = {0, 100, 90, 80, 100, 70, 110, 60};
    for (int f = 1; f <= 7; ++f) k.Formaciok[f].MenetSzazalek = menet[f];
    const char* osztaly[12] = {"", "magyar", "osztrák", "orosz", "szerb", "román", "horvát", "bécsi", "szlovák", "lengyel", "x", "y"};
    for (int c = 1; c <= 11; ++c) k.NemzetisegNev[c] = osztaly[c];
    k.MeretSzo[1] = " dandár";
    k.MeretSzo[2] = " hadosztály";
    k.MeretSzo[3] = " hadtest";
    // A deterministic random table, e.g. i = 2 gives 15838 % 10007 = 5831. The tests' random draws
    // depend on it.
    for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = (i * 7919) % 10007;
    k.VeletlenMutato = 1;
    k.VeletlenLepes = 1;
  }

  void Tipus(int t, int arm, int mob, int full, int harc, int tuz, int fk, int fh, int mp) {
    EzredAlap& a = k.EzredTipusok[t];
    a.Fegyvernem = arm;
    a.MozgasFajta = mob;
    a.TeljesLetszam = full;
    a.Harcertek = harc;
    a.Tuzero = tuz;
    a.FelderitesiKuszob = fk;
    a.Felderithetoseg = fh;
    a.Mozgaspont = mp;
    a.Nev = "tipus" + std::to_string(t);
  }

  // Appends a general to side s and returns its 1-based index. The general's nationality equals
  // the side number.
  int Tabornokot(int s, const std::string& vezeteknev, int kepesseg = 0) {
    int t = ++k.Oldal[s].TabornokSzam;
    Tabornok& g = k.TB(s, t);
    g.Vezeteknev = vezeteknev;
    g.Keresztnev = "K" + vezeteknev;
    g.Elerheto = 1;
    g.Kepesseg = kepesseg;
    g.Nemzetiseg = s;
    return t;
  }

  // Appends a corps to side s, resets it and links it both ways with its general, unless tabornok
  // is 0. It also raises the hex's corps count, which HexHadtestLista depends on.
  int Hadtestet(int s, Hex hex, int tabornok, int formacio = 3) {
    int b = ++k.Oldal[s].HadtestSzam;
    Hadtest& h = k.HT(s, b);
    h = Hadtest{};
    h.Sorszam = b;
    h.X = hex.x;
    h.Y = hex.y;
    h.Formacio = formacio;
    h.Tabornok = tabornok;
    if (tabornok > 0) k.TB(s, tabornok).Hadtest = b;
    ++k.HexRef(hex).HadtestekSzama;
    return b;
  }

  struct EzredAdat {
    int tipus = 10;
    // The default type 10 with 1000 men is exactly its full strength.
    int letszam = 1000;
    int moral = 80, keszenlet = 100, tapasztalat = 100, ellatmany = 100;
    int nemzetiseg = 1;
  };

  // Creates the regiment with UjEzred, then overwrites the strength and its percentage of full
  // strength. The percentage is at least 1: for example 550 of 1000 gives 55, and 0 men gives 1.
  // With hadtest > 0 the new index is appended to that corps' list.
  int Ezredet(int s, int hadtest, EzredAdat a) {
    Ezred e;
    e.Tipus = a.tipus;
    e.Nemzetiseg = a.nemzetiseg;
    e.Hadtest = hadtest;
    e.Szazalek = 100;
    e.Moral = a.moral;
    e.Keszenlet = a.keszenlet;
    e.Tapasztalat = a.tapasztalat;
    e.Ellatmany = a.ellatmany;
    int r = UjEzred(j, s, 0, e);
    Ezred& u = k.EZ(s, r);
    u.Letszam = a.letszam;
    u.Szazalek = std::max(1, Kerekit(a.letszam * 100.0 / k.EzredTipusok[a.tipus].TeljesLetszam));
    if (hadtest > 0) {
      Hadtest& h = k.HT(s, hadtest);
      h.EzredLista[++h.EzredSzam] = r;
    }
    return r;
  }
};

}  // namespace kel::teszt
