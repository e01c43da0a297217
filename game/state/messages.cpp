/*
 * Keeps each side's message log and the ticker built from it, and routes report lines and messages
 * to the screen. A new message enters the sender's log, and the other side's too unless it is
 * private while reconnaissance is on; each add then rebuilds the ticker from the viewing side's
 * log.
 */
#include "game/state/messages.h"

#include "game/state/text.h"

namespace kel {
namespace {

// Only the newest kMaxHir messages are kept, but both counters keep growing, so HirSzamlalo counts
// every message ever added.
void Hozzaad(OldalAllapot& o, const Hir& h) {
  o.Hirek.push_back(h);
  while (o.Hirek.size() > static_cast<std::size_t>(kMaxHir)) o.Hirek.pop_front();
  ++o.HirSzamlalo;
  ++o.HirOlvasatlan;
}

}  // namespace

void HirAdd(Jatek& j, int oldal, int privat, int extra, const Mondat& sor, int szin) {
  auto& k = j.k;
  Hir h{oldal, k.Felderites, extra, Vag(Magyarul(sor), 120), szin, sor};
  Hozzaad(k.Oldal[oldal], h);
  if (privat == 0 || k.Felderites == 0) Hozzaad(k.Oldal[MasOldal(oldal)], h);
  HirszalagFrissit(j);
}

void HirszalagFrissit(Jatek& j) {
  auto& k = j.k;
  const auto& hirek = k.Oldal[k.NezoOldal].Hirek;
  std::size_t n = hirek.size();
  for (std::size_t i = 0; i < k.Hirszalag.size(); ++i) {
    // The most recent message stands on the last line.
    std::size_t hatul = k.Hirszalag.size() - i;
    k.Hirszalag[i] = hatul <= n ? hirek[n - hatul] : Hir{};
  }
  j.kepernyo->Hirszalag();
}

void UzenetSorosnak(Jatek& j, const Mondat& sor) {
  if (j.k.SorosOldal == j.k.NezoOldal) j.kepernyo->Uzenet(sor);
}

void EsemenyAdd(Jatek& j, int oldal, int privat, const Mondat& sor) {
  KampanyAllapot& k = j.k;
  if (!k.Kor.JelentesNyitva) return;
  if (oldal == 3) oldal = 2;
  if (oldal == 0 || oldal == k.NezoOldal || k.Felderites == 0 || privat == 0) j.kepernyo->Esemeny(sor);
  if (k.Kor.Esemenyek.size() < static_cast<std::size_t>(kMaxKorEsemeny)) {
    k.Kor.Esemenyek.push_back({oldal, privat, Vag(Magyarul(sor), 120), sor});
  }
}

}  // namespace kel
