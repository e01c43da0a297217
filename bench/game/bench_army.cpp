// Recomputing a large corps: the routine every rule calls after it touches a regiment.
#include <benchmark/benchmark.h>

#include "game/army/corps.h"
#include "game/army/regiment.h"

namespace {

using namespace kel;

std::unique_ptr<Jatek> OtvenEzredesHadtest() {
  auto j = Jatek::Uj();
  KampanyAllapot& k = j->k;
  k.Nehezseg = 2;
  k.Felderites = 1;
  // Fills the random table from index 1 through kVeletlenMeret with (i * 7919) % 10007, so the
  // values are the same on every run; i = 2 gives 15838 - 10007 = 5831.
  for (int i = 1; i <= kVeletlenMeret; ++i) k.VeletlenTabla[i] = (i * 7919) % 10007;
  // Each row is {Fegyvernem, MozgasFajta, TeljesLetszam, type slot}; the last column picks the
  // EzredTipusok entry filled below and is also the Tipus given to every fourth regiment.
  const int tipusok[4][4] = {{kLovas, 0, 800, 4}, {kGyalog, 1, 1000, 10}, {kGyalog, 1, 3000, 6}, {kTuzer, 2, 8, 11}};
  for (const auto& t : tipusok) {
    EzredAlap& a = k.EzredTipusok[t[3]];
    a.Fegyvernem = t[0];
    a.MozgasFajta = t[1];
    a.TeljesLetszam = t[2];
    a.Harcertek = 50;
    a.Tuzero = 40;
    a.FelderitesiKuszob = 60;
    a.Felderithetoseg = 40;
    a.Mozgaspont = 30;
  }
  for (int f = 1; f <= 7; ++f) k.Formaciok[f].MenetSzazalek = 80;
  k.MeretSzo[3] = " hadtest";
  k.Oldal[1].TabornokSzam = 1;
  k.TB(1, 1).Vezeteknev = "Arany";
  k.TB(1, 1).Hadtest = 1;
  k.Oldal[1].HadtestSzam = 1;
  Hadtest& h = k.HT(1, 1);
  h.Sorszam = 1;
  h.Tabornok = 1;
  h.X = h.Y = 10;
  h.Formacio = 3;
  k.Terkep[10][10].HadtestekSzama = 1;
  for (int i = 0; i < 50; ++i) {
    Ezred e;
    e.Tipus = tipusok[i % 4][3];
    e.Nemzetiseg = 1 + i % 3;
    e.Hadtest = 1;
    // Regiment i cycles its type through the four rows and its Szazalek through 60..99; i = 45
    // takes row 1, so slot 10, and Szazalek 60 + 45 % 40 = 65.
    e.Szazalek = 60 + i % 40;
    e.Moral = e.Keszenlet = e.Tapasztalat = 70 + i % 30;
    e.Ellatmany = 50 + i % 50;
    // The pre-increment fills EzredLista from index 1, leaving EzredSzam at 50 after the loop.
    h.EzredLista[++h.EzredSzam] = UjEzred(*j, 1, 0, e);
  }
  return j;
}

void BM_HadtestFrissit50(benchmark::State& state) {
  auto j = OtvenEzredesHadtest();
  for (auto _ : state) {
    HadtestFrissit(*j, 1, 1);
    benchmark::DoNotOptimize(j->k.HT(1, 1).Osszutoero);
  }
}
BENCHMARK(BM_HadtestFrissit50);

}  // namespace
