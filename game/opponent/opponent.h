// The computer opponent: a side whose whole turn the program plays through the same
// commands a person issues.
#pragma once
#include "game/state/game.h"

namespace kel {

// The words of a corps' computer block (GepiErtek) that the opponent plans with.
enum GepiSzo : int {
  kGCelX = 0,          // target hex column; -1 = no target
  kGCelY = 1,
  kGAllapot = 3,       // mission: kMisszio...
  kGSzerep = 4,        // 1 pursues, 4 ordinary, 5 kept out of attacks
  kGUldozott = 5,      // the enemy corps a pursuer follows
  kGHelyorsegnek = 6,  // the garrison a corps hands infantry to
  kGVeszely = 7,       // threat of the corps' hex and its three outputs (not saved)
  kGVeszelyHadtest = 8,
  kGVeszelyIrany = 9,
  kGVeszelyIranyok = 10,
  kGHarcolt = 11,      // turns since the last battle
  kGEredmeny = 12,
  kGEllenEro = 13,
  kGCelVaros = 15,     // the city behind the target hex (restores a target column a load shortened)
  kGCsatlakozik = 16,  // the general of the corps a small corps goes to join
  kGElakadt = 17,      // turns the corps neither moved nor fought on its way
  kGTiltott = 18,      // a city the corps gave up on, and for how many more turns
  kGTiltasIdo = 19,
};

enum Misszio : int {
  kMisszioNincs = 0,
  kMisszioFoglalas = 1,  // take an enemy town
  kMisszioVedelem = 2,   // hold an own city
  kMisszioGyules = 3,    // wait for the others
  kMisszioOstrom = 5,    // besiege an enemy fortress (recruits do not join it)
  kMisszioCsatlakozas = 6,  // a small corps joins a stronger one
};

enum GepiSzerepKod : int { kSzerepUldozo = 1, kSzerepRendes = 4, kSzerepKimelt = 5 };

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

// Plays the turn of the side to move when the computer has it; false when a person (or
// nobody: the campaign is over) is to move. Callers loop on it between a person's turns.
bool GepiLep(Jatek& j);

}  // namespace kel
