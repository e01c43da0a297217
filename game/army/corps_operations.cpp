/*
 * Removes regiments and dissolves corps while keeping each side's regiment and corps tables dense:
 * a freed slot is filled by the table's last entry, and every reference to the moved entry is
 * renumbered. EzredTorles runs the table work through EzredKivesz, then dissolves the emptied
 * corps or recomputes it. HadtestFeloszlat first strips any regiments still listed, then releases
 * the corps' hex count, general, garrison and selection before the last corps takes its slot and
 * the screen is told. A broken cross reference stops the program through HivatkozasHiba.
 * HadtestTorles resets a corps record's state to its defaults.
 */
#include "game/army/corps_operations.h"

#include <cstdio>
#include <cstdlib>

#include "game/core/opponent_words.h"
#include "game/army/corps.h"
#include "game/army/stacking.h"

namespace kel {

namespace {

// Unordered removal from the 1-based list: the last entry fills the gap. For example, removing 4
// from [4,7,9] leaves [9,7].
void ListarolLevesz(Hadtest& h, int ezred, int oldal, int hadtest) {
  for (int n = 1; n <= h.EzredSzam; ++n) {
    if (h.EzredLista[n] != ezred) continue;
    h.EzredLista[n] = h.EzredLista[h.EzredSzam];
    h.EzredLista[h.EzredSzam] = 0;
    --h.EzredSzam;
    return;
  }
  // Reached only when the regiment names this corps but the corps does not list it.
  HivatkozasHiba("regiment " + std::to_string(ezred) + " of side " + std::to_string(oldal) + " missing from the list of corps " +
                 std::to_string(hadtest));
}

}  // namespace

void HivatkozasHiba(const std::string& mi) {
  std::fprintf(stderr, "kelmoria: internal error: %s\n", mi.c_str());
  std::abort();
}

// Returns 0 both for an out-of-range index (nothing changes) and for a regiment that belonged to
// no corps.
int EzredKivesz(KampanyAllapot& k, int oldal, int ezred) {
  auto& o = k.Oldal[oldal];
  if (ezred < 1 || ezred > o.EzredSzamlalo) return 0;
  const int c = k.EZ(oldal, ezred).Hadtest;
  if (c > o.HadtestSzam || c < 0) {
    HivatkozasHiba("regiment " + std::to_string(ezred) + " names corps " + std::to_string(c) + " that does not exist");
  }
  // Runs before the move below, while the corps' list still holds the old number.
  if (c > 0) ListarolLevesz(k.HT(oldal, c), ezred, oldal, c);

  const int utolso = o.EzredSzamlalo;
  // For example, with 5 regiments, removing 2 copies regiment 5 into slot 2, renames entry 5 to 2
  // in its corps' list, clears slot 5 and leaves the count at 4. Removing the last regiment only
  // clears its slot.
  if (utolso > ezred) {
    const Ezred& athelyezett = k.EZ(oldal, utolso);
    k.EZ(oldal, ezred) = athelyezett;
    const int hc = athelyezett.Hadtest;
    if (hc > 0 && hc <= o.HadtestSzam) {
      Hadtest& h = k.HT(oldal, hc);
      for (int n = 1; n <= h.EzredSzam; ++n) {
        if (h.EzredLista[n] == utolso) h.EzredLista[n] = ezred;
      }
    }
  }
  k.EZ(oldal, utolso) = Ezred{};
  --o.EzredSzamlalo;
  return c;
}

// A result of 0 means no corps needs dissolving or recomputing.
void EzredTorles(Jatek& j, int oldal, int ezred) {
  const int c = EzredKivesz(j.k, oldal, ezred);
  if (c == 0) return;
  if (j.k.HT(oldal, c).EzredSzam == 0) {
    HadtestFeloszlat(j, oldal, c);
  } else {
    HadtestFrissit(j, oldal, c);
  }
}

void HadtestFeloszlat(Jatek& j, int oldal, int b) {
  auto& k = j.k;
  auto& o = k.Oldal[oldal];
  if (b < 1 || b > o.HadtestSzam) {
    HivatkozasHiba("dissolving corps " + std::to_string(b) + " of side " + std::to_string(oldal) + " outside 1.." +
                   std::to_string(o.HadtestSzam));
  }

  // Regiments still listed would be left naming a slot that another corps takes over.
  while (k.HT(oldal, b).EzredSzam > 0) {
    const Hadtest& hb = k.HT(oldal, b);
    // Takes the last entry; EzredKivesz removes it from this list, so each pass shrinks the list
    // by one.
    const int r = hb.EzredLista[hb.EzredSzam];
    // A regiment naming another corps would make EzredKivesz edit that corps' list, and this one
    // would never shrink.
    if (r < 1 || r > o.EzredSzamlalo || k.EZ(oldal, r).Hadtest != b) {
      HivatkozasHiba("corps " + std::to_string(b) + " lists regiment " + std::to_string(r) + " that is not its own");
    }
    EzredKivesz(k, oldal, r);
  }

  Hadtest& hb = k.HT(oldal, b);
  const Hex hex{hb.X, hb.Y};
  // Read while slot b still holds the dissolved corps' position.
  const int varos = HexVarosa(k, hex);
  if (HexTablaban(hex)) {
    int& db = k.HexRef(hex).HadtestekSzama;
    if (db > 0) --db;
  }
  // Frees the general only if it still points back to this corps.
  if (const Tabornok* t = HadtestVezere(k, oldal, hb); t != nullptr && t->Hadtest == b) k.TB(oldal, hb.Tabornok).Hadtest = 0;
  if (hb.Helyorseg == 1 && varos > 0 && k.Varosok[varos].HelyorsegHadtest == b) k.Varosok[varos].HelyorsegHadtest = 0;
  if (k.KijeloltOldal == oldal && k.KijeloltHadtest == b) k.KijeloltHadtest = 0;

  const int utolso = o.HadtestSzam;
  if (utolso > b) {
    // hb refers to slot b, so this copies the last corps into it; the following lines renumber
    // everything that named utolso. For example, with 6 corps, dissolving 2 makes corps 6 the new
    // 2 and leaves 5 corps.
    hb = k.HT(oldal, utolso);
    hb.Sorszam = b;
    for (int n = 1; n <= hb.EzredSzam; ++n) k.EZ(oldal, hb.EzredLista[n]).Hadtest = b;
    if (HadtestVezere(k, oldal, hb) != nullptr) k.TB(oldal, hb.Tabornok).Hadtest = b;
    const int v = HexVarosa(k, Hex{hb.X, hb.Y});
    if (hb.Helyorseg == 1 && v > 0 && k.Varosok[v].HelyorsegHadtest == utolso) k.Varosok[v].HelyorsegHadtest = b;
    if (k.KijeloltOldal == oldal && k.KijeloltHadtest == utolso) k.KijeloltHadtest = b;
  }
  // Cleared whether or not a corps moved in.
  k.HT(oldal, utolso) = Hadtest{};
  --o.HadtestSzam;

  // The screen re-reads both slots: a sprite follows its corps or goes with the last slot.
  j.kepernyo->HadtestFrissites(oldal, b);
  if (utolso != b) j.kepernyo->HadtestFrissites(oldal, utolso);

  // True only when a corps moved into slot b; dissolving the last corps skips the recompute.
  if (b <= o.HadtestSzam) {
    HadtestFrissit(j, oldal, b);
    HexSorrendBeallit(j, oldal, 0, Hex{k.HT(oldal, b).X, k.HT(oldal, b).Y});
  }
}

void HadtestTorles(Hadtest& h) {
  h.EzredSzam = 0;
  h.Parancs = h.ParancsIdo = 0;
  h.Felderitettseg = 0;
  h.BecsultLovas = h.BecsultGyalogos = h.BecsultAgyu = 0;
  h.Sprite = h.Ikon = h.Jeloles = 0;
  h.Menetel = h.FoUton = 0;
  h.Moral = h.Keszenlet = h.Ellatmany = 0;
  h.Lovassag = h.Gyalogsag = h.Agyu = h.OstromAgyu = h.Nepfelkeles6 = 0;
  h.TuzeroOsszeg = h.Felderithetoseg = 0;
  h.Formacio = 1;
  h.Taktika = 3;
  h.EllatmanyIgeny = 1;
  h.Osszutoero = 1;
  h.FelderitesiKuszob = 1000;
  h.Mozgaspont = h.MaxMozgaspont = 255;
  h.NincsMozgas0 = h.NincsMozgas1 = h.CsakTuzer = 1;
  h.Sorrend = 10;
  // Only this entry gets -1; the loop below zeroes indexes 1 to 9.
  h.GepiErtek[kGCelX] = -1;
  for (int i = 1; i <= 9; ++i) h.GepiErtek[static_cast<std::size_t>(i)] = 0;  // words 644..679
}

}  // namespace kel
