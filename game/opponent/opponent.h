// The computer opponent: a side whose whole turn the program plays through the same
// commands a person issues.
#pragma once
#include "game/core/opponent_words.h"
#include "game/state/game.h"

namespace kel {

struct Veszely {
  int ertek = 0;      // 0..300, or 400 for artillery left alone
  int hadtest = 0;    // the enemy corps that threatens most, 0 none
  int irany = 0;      // its direction 0..5
  int iranyok = 0;    // directions the hex is threatened from
};

// Threat of the other side to hex p held by side s.
Veszely VarosVeszely(Jatek& j, int s, Hex p);
void HadtestVeszely(Jatek& j, int s, int hadtest);
// The attack decision of one corps; true when it attacked or stormed.
bool GepiTamadas(Jatek& j, int s, int hadtest, int elonyIrany);
// A formation change through the dispatcher, when allowed.
void GepiAlakzat(Jatek& j, int s, int hadtest, int formacio);
// The computer's side took the fortress of city v with corps c.
void GepiErodElfoglalva(Jatek& j, int v, int s, int hadtest);

// The opponent's start for a side it plays (a new or loaded campaign).
void GepiInicializalas(Jatek& j, int oldal);
// Plays a whole turn of the side; ends with its own end-of-turn command. The turn cycle
// does not call it from inside an end of turn: GepiLep starts it once that returns, so
// computer-against-computer games do not nest turns.
void GepiKor(Jatek& j, int oldal);
// Fills the threat values (GepiVeszely) of the side's cities.
void GepiVarosVeszely(Jatek& j, int oldal);
// A new corps of the side is registered; with an objective it turns towards it.
void GepiUjHadtest(Jatek& j, int oldal, int hadtest);
// The opponent as the rules below it reach it through the game context.
GepiEllenfel& SzamitogepEllenfel();
// Plays the turn of the side to move when the computer has it; false when a person (or
// nobody: the campaign is over) is to move. Callers loop on it between a person's turns.
bool GepiLep(Jatek& j);

}  // namespace kel
