// Before the first round: who fights, the victory chance, the battle values of the regiments.
#pragma once
#include "game/state/game.h"

namespace kel {

// Movement points an attack costs before the path, and a storm of a fortress.
constexpr int kTamadasKoltseg = 9;
constexpr int kRohamKoltseg = 15;

void CsataTorles(Jatek& j);
// Victory chance 0..99 of an attack by corps c of side s on hex p, -1 when it is not possible.
// naploz: record the query in the e-mail order file (the dispatcher has recorded it already).
int CsataEselyTeszt(Jatek& j, int s, int c, Hex p, bool hang, bool naploz = true);
// The same chance as an open-field attack or a storm would have, asked of a copy: the campaign
// keeps its random position and everything the test pools or records.
int CsataEselyMasolaton(const Jatek& j, int s, int c, Hex p, bool roham);
// The network game's form: fights nothing; -1 or 10.
int CsataKoltsegTeszt(Jatek& j, int s, int c, Hex p, bool hang);
void SegitokKivalasztasa(Jatek& j, int s, int c, Hex p);
void VedoGyujtes(Jatek& j, int d, Hex p, Hadtest& D);
void TamadoGyujtes(Jatek& j, int s, int c, Hex p, Hadtest& A);
void CsataElokeszites(Jatek& j, Hadtest& A, Hadtest& D);
int Teljesitmeny(Jatek& j, int a);
// Why an attack of corps c of side s on hex p cannot even be set up; empty when it can.
std::string TamadasAkadaly(const KampanyAllapot& k, int s, int c, Hex p);

// Why the chance test of an attack of corps c of side s on hex p (a storm: p is its own hex)
// answers -1 before weighing the armies: TamadasAkadaly, an empty or artillery-only corps,
// impassable water between, or a person's corps without the attack command (a storm in
// place needs the storm command instead). Empty when the test may go on.
std::string EselyAkadaly(const KampanyAllapot& k, int s, int c, Hex p);

// Path cost of corps c of side s from its hex to p, with s to move and c selected.
int CsataUtKoltseg(Jatek& j, int s, int c, Hex honnan, Hex p);
// Writes a line to the battle log while the battle screen is open.
void CsataUzenet(Jatek& j, const Mondat& sor, int kep);

// The battle meanings of the record bytes that outside battles tell the mobility kinds.
inline bool MindLovas(const Hadtest& h) { return h.NincsMozgas0 != 0; }
inline bool NincsLovas(const Hadtest& h) { return h.NincsMozgas1 != 0; }
inline bool MindTuzer(const Hadtest& h) { return h.CsakTuzer != 0; }

}  // namespace kel
