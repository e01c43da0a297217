/*
 * Generates generals and derives their names, portraits and file names. UjTabornok appends a
 * general whose skills, names and portrait are read from the campaign's random table at positions
 * starting at the new index, so a given index and table always give the same general. The
 * remaining helpers are lookups; TabornokHa returns null outside sides 1 and 2 or the side's
 * general count, so Csaladnev gives an empty name in those cases.
 */
#include "game/army/generals.h"

#include "game/state/text.h"

namespace kel {

namespace {

// The random table comes from a data file: a negative entry must still give an index in range.
int TablaMaradek(const KampanyAllapot& k, int pozicio, int m) {
  // C++ % keeps the dividend's sign: -7 % 3 is -1, which the correction turns into 2.
  const int v = k.VeletlenTabla[pozicio] % m;
  return v < 0 ? v + m : v;
}

}  // namespace

int UjTabornok(Jatek& j, int oldal, int osztaly, bool ertesit) {
  auto& k = j.k;
  // Classes 1 to 3 are groups already; higher classes are mapped to one.
  const int csoport = osztaly > 3 ? Osztalyterkep(osztaly) : osztaly;
  if (csoport < 1 || csoport > 3) return 0;  // classes without a name group get no general
  auto& o = k.Oldal[oldal];
  if (o.TabornokSzam >= kMaxTabornok) {
    j.kepernyo->Figyelmeztetes("Hiba! Beteltek a tabornok helyek!");
    return 0;
  }
  // Incremented first, so generals are numbered from 1, and b to b+4 select the table entries.
  const int b = ++o.TabornokSzam;
  Tabornok& t = o.Tabornokok[b];
  // Each skill is 1 to 3, so a new general's sum is 3 to 9.
  t.Tamadas = TablaMaradek(k, b, 3) + 1;
  t.Vedekezes = TablaMaradek(k, b + 1, 3) + 1;
  t.Kezdemenyezes = TablaMaradek(k, b + 2, 3) + 1;
  t.Nemzetiseg = csoport;
  // Names come from entries 1 to 25 of the group's lists.
  t.Vezeteknev = k.CsaladNevek[csoport][TablaMaradek(k, b + 3, 25) + 1];
  t.Keresztnev = k.KeresztNevek[csoport][TablaMaradek(k, b + 4, 25) + 1];
  t.Portre = HelyettesPortre(k, b, csoport);
  t.Elerheto = 1;
  t.Hadtest = 0;
  if (ertesit) j.kepernyo->TabornokLetrejott(oldal, b);
  return b;
}

int HelyettesPortre(const KampanyAllapot& k, int index, int csoport) {
  if (!Tabla<int, 1, kVeletlenMeret>::Benne(index)) return 0;
  if (csoport < 1 || csoport > 3) return 0;
  const auto g = static_cast<std::size_t>(csoport);
  // The group's first portrait plus an offset from 0 to that group's count minus 1.
  return kHelyettesPortreElso[g] + TablaMaradek(k, index, kHelyettesPortreDb[g]);
}

std::string PortreFajl(int oldal, int szam, bool kicsi) {
  // The digits are joined without a separator: side 1, number 12, small gives "Tabornok\112K.bmp".
  return "Tabornok\\" + std::to_string(oldal) + std::to_string(szam) + (kicsi ? "K.bmp" : ".bmp");
}

std::string EletrajzFajl(const KampanyAllapot& k, int oldal, int tabornok) {
  return "tabornok\\er" + std::to_string(k.SzovegKeszlet) + std::to_string(oldal) + std::to_string(tabornok) + ".txt";
}

const Tabornok* TabornokHa(const KampanyAllapot& k, int oldal, int t) {
  return (oldal == 1 || oldal == 2) && t >= 1 && t <= k.Oldal[oldal].TabornokSzam ? &k.TB(oldal, t) : nullptr;
}

std::string Csaladnev(const KampanyAllapot& k, int oldal, int t) {
  const Tabornok* g = TabornokHa(k, oldal, t);
  return g ? g->Vezeteknev : std::string();
}

Mondat TabornokNevMondat(const KampanyAllapot& k, int oldal, int tabornok) {
  const Tabornok& t = k.TB(oldal, tabornok);
  // Side 1 puts the family name first; side 2 puts the given name first.
  Mondat nev = Mondat::Szo(oldal == 1 ? t.Vezeteknev + " " + t.Keresztnev : t.Keresztnev + " " + t.Vezeteknev);
  // An ability of 0, or one outside the name table, gives the bare name.
  if (t.Kepesseg == 0 || !Tabla<std::string, 0, 30>::Benne(t.Kepesseg)) return nev;
  return Mondat("{nev} ({kepesseg})", {{"nev", nev}, {"kepesseg", Mondat(k.KepessegNev[t.Kepesseg])}});
}

}  // namespace kel
