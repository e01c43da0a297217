// Every change of a turn is a command record carried out by one dispatcher, so that the
// same records can be recorded for e-mail play, sent to a network peer and replayed.
#pragma once
#include <optional>
#include <string>

#include "game/core/command.h"
#include "game/state/game.h"

namespace kel {

// Why command u may not be carried out on this campaign now, in words a player can read;
// nullopt when it may. A const query without side effects: the dispatcher asks it before
// anything changes, the screens and the computer opponent may ask it to enable a control.
//
// It checks, in this order:
// - indices: every value the code reads names something that exists (the corps of Oldal,
//   a hex on the map, a regiment, general, city, regiment type or value in its range);
// - the side: a code that acts for a side names the side to move (SorosOldal) in Oldal;
//   27 and 30 act for the side to move and may also leave Oldal 0; 18, 22 and the codes
//   without effect act for no side;
// - availability, where the rules already say it: the corps' command bytes (Parancsok) for
//   a side a person plays here (ParancsElerheto), the chance test's refusals of an attack,
//   a free general, a city that recruits for the side, something to undo.
//
// What each code requires beyond a live corps Oldal/Hadtest (marked *) and the side:
//    1 attack*       X,Y on the map; battle/orders.h
//    2 bombard*      battle/orders.h
//    3 storm*        X,Y on the map; battle/orders.h
//    4, 19, 20, 23, 28  nothing (no effect)
//    5 move*         X,Y on the map
//    6 new corps     X,Y on the map; room for a corps; Ertek a free general of the side
//    7 transfer*     Ertek a regiment of another corps standing in the same hex as corps
//                    Hadtest; a fortress garrison lets it go or take it in (HelyorsegAkadaly).
//                    A full corps refuses it in EzredAthelyez, telling the player: the
//                    computer opponent relies on that refusal.
//    8 formation*    Ertek 1..7; the formation command byte
//    9 tactic*       Ertek 1..3; the tactic command byte
//   10 general*      Ertek a free general of the side
//   11 entrench*     the entrenching command byte
//   12 repair*       the repair command byte
//   13 merge*        Ertek a regiment of corps Hadtest
//   14 turn*         Ertek a direction 0..5
//   15 click         X,Y on the map
//   16 split*        Ertek a regiment of corps Hadtest
//   17 disband*      nothing more
//   18 campaign end  nothing
//   21 recruit       Hadtest a regiment type the side may raise (ToborozhatoTipus), Ertek a
//                    city that raises troops for the side (VarosToborozhat)
//   22 select        X,Y on the map; Hadtest 0 with Oldal 0..2, or a live corps of Oldal
//   24, 25, 29*      X,Y on the map (queries: their answer may be "no attack possible")
//   26 leave         Ertek a supporter slot 1..5
//   27 undo          the last command may be undone
//   30 turn end      nothing more
// Refusals the implementations make themselves stay there (a split of a small regiment, a
// move beyond the movement points, an attack the path cost forbids): they need a search, or
// the computer opponent or the tests give such commands and rely on the quiet refusal.
std::optional<std::string> UtasitasLegalis(const KampanyAllapot& k, const Utasitas& u);
// Carries out a command; throws UtasitasHiba with UtasitasLegalis' reason, before anything
// changes, when it may not be.
void UtasitasVegrehajt(Jatek& j, Utasitas u);
void Visszavon(Jatek& j);
// Selects the corps shown on top at the hex: the acting side's first, else the other's.
void HexKijeloles(Jatek& j, int oldal, Hex hex);

}  // namespace kel
