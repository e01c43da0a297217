/*
 * Two campaign effects, each posting a news line to the side concerned: LelkesedesValtozas tries
 * to move a side's zeal by n, and NemzetisegBuntetes takes 10 supply and 10 morale from every
 * regiment of one nationality.
 */
#include "game/army/zeal.h"

#include <cstdlib>

#include "game/core/records.h"
#include "game/state/messages.h"
#include "game/core/numbers.h"
#include "game/state/random.h"

namespace kel {

void LelkesedesValtozas(Jatek& j, int oldal, int n) {
  if (n == 0) return;
  KampanyAllapot& k = j.k;
  OldalAllapot& o = k.Oldal[oldal];
  // Room left toward the bound: zeal 80 rising by 3 gives a=20 and b=30 (45 on difficulty 1), and
  // a draw above b cancels the change.
  int a = n > 0 ? 100 - o.Lelkesedes : o.Lelkesedes - o.LelkesedesAlso;
  if (a < 0) a = 0;
  int b = a * 3 / 2;
  if (k.Nehezseg == 1) b = b * 3 / 2;
  if (b < Veletlen(k, 100)) return;
  o.Lelkesedes = Korlat(o.Lelkesedes + n);
  HirAdd(j, oldal, 0, 0,
         Mondat(oldal == 1 ? "Magyar lelkesedés: {valtozas}" : "Osztrák lelkesedés: {valtozas}",
                {{"valtozas", Mondat::Elojeles(n)}}),
         0x00FFFF);
}

void NemzetisegBuntetes(Jatek& j, int osztaly) {
  KampanyAllapot& k = j.k;
  int s = Osztalyterkep(osztaly);
  if (s != 1 && s != 2) return;
  OldalAllapot& o = k.Oldal[s];
  for (int r = 1; r <= o.EzredSzamlalo; ++r) {
    Ezred& e = o.Ezredek[r];
    if (e.Nemzetiseg != osztaly) continue;
    e.Ellatmany = Korlat(e.Ellatmany - 10);
    e.Moral = Korlat(e.Moral - 10);
  }
  HirAdd(j, s, 0, 0, Mondat("{nemzetiseg} egységek: -10 morál és ellátmány", {{"nemzetiseg", Mondat(k.NemzetisegNev[osztaly])}}),
         0x00FFFF);
}

}  // namespace kel
