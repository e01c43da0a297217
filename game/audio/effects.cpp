#include "game/audio/effects.h"

#include <cstdio>

namespace kel {

const KatalogusHang* KatalogusKeres(int szam) {
  for (const KatalogusHang& h : kHangKatalogus)
    if (h.szam == szam) return &h;
  return nullptr;
}

void Hatasok::Bekapcsol(bool be) {
  if (be_ && !be) h_.Leallit();
  be_ = be;
}

void Hatasok::Lejatszik(int szam) {
  if (!be_) return;
  if (const KatalogusHang* k = KatalogusKeres(szam)) {
    nev_ = std::string(k->nev) + kHatasKiterjesztes;
    ismetel_ = k->ismetel;
  }
  if (nev_.empty()) return;  // nothing played yet to play again
  try {
    h_.Lejatszik(nev_, ismetel_);
  } catch (const FajlHiba& e) {
    // Once per file: a battle asks for its noise every round.
    const KatalogusHang* k = KatalogusKeres(szam);
    const std::size_t bit = k ? static_cast<std::size_t>(k->szam) : 0;
    if (!hibas_.test(bit)) std::fprintf(stderr, "kelmoria: no sound effect: %s\n", e.what());
    hibas_.set(bit);
  }
}

}  // namespace kel
