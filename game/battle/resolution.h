// The rounds of a field battle or a storm, from the gathered sides to the decision.
#pragma once
#include <string>

#include "game/state/game.h"

namespace kel {

int CsataFo(Jatek& j, int s, int c, Hex p);
int CsataKimenet(Jatek& j, Hadtest& A, Hadtest& D, int a);
int KezdemenyezesErtek(Jatek& j, int oldal, const Hadtest& R, int m, bool tamado);
void Arcvonal(Jatek& j, Hadtest& R, int oldal, int kor);
int Celpont(Jatek& j, bool tamado, int oldal, int ezred, const Hadtest& E);
void OldalCselekszik(Jatek& j, bool tamado, int oldal, int kor, Hadtest& sajat, Hadtest& ellen);
int Talalat(Jatek& j, int a, int x, int y);
int MoralProba(Jatek& j, int s, int ezred, bool jelol);
void HarciKedv(Jatek& j, int s, int ezred, int eredmeny);
bool Visszavonulas(Jatek& j, bool tamado, int s, int kor, Hadtest& sajat, Hadtest& ellen);

// The judgement of the morale balances; megtort is the side that broke off (0 none).
// Balances whose Q value would be 0 are set to -1. Returns the winner.
int CsataItelet(Tabla<int, 1, 2>& moralValtozas, int a, int megtort, bool& dontetlen);
// The winner's chance in percent to pursue (the winner and loser sides are set).
int UldozesEsely(const KampanyAllapot& k, const Hadtest& W, const Hadtest& L);

inline constexpr int kElvalasztoHossz = 66;

}  // namespace kel
