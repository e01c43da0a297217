#include "game/army/recruitment.h"

namespace kel {

void ToborzasInditas(KampanyAllapot& k, int /*oldal*/, int tipus, int varos) {
  Varos& v = k.Varosok[varos];
  v.ToborzasTipus = tipus;
  v.ToborzasIdo = k.EzredTipusok[tipus].ToborzasIdo;
}

}  // namespace kel
