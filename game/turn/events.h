// The weekly turn events drawn when side 1's start-of-turn report first opens.
#pragma once
#include "game/state/game.h"

namespace kel {

// All seventeen events in order; every draw is made as the rules name it.
void KorEsemenyekFuttat(Jatek& j);
// Levy counts: men of the type-6 regiments of each side.
void NepfelkelesSzamol(KampanyAllapot& k);
// The Hungarian weapon shortage and every type's recruitment time.
void FegyverhianySzamol(Jatek& j);
// The scripted events of a campaign: the Vienna uprising of 1848-10-1; the cursor at 1.
void ForgatokonyvBeallit(KampanyAllapot& k);

// The individual events, in their order.
void ToborzasBefejezes(Jatek& j);
void KulcsVarosok(Jatek& j);
void ForgatokonyviEsemenyek(Jatek& j);
void Kitoresek(Jatek& j);
void Megadas(Jatek& j);
void KalvorinToborzoUt(Jatek& j);
void NepfelkelesFeloszlas(Jatek& j);
void Latogatasok(Jatek& j);
void OnkentesAtszervezes(Jatek& j);
void Kolera(Jatek& j);
void Szallitmanyok(Jatek& j);
void Szokesek(Jatek& j);
void Hirszerzes(Jatek& j);
void Nepfelkeles(Jatek& j);

}  // namespace kel
