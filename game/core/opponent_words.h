// The words of a corps' computer block (Hadtest::GepiErtek) and the reads and writes of them
// that rules outside the computer opponent make: recruitment and new corps.
#pragma once
#include "game/core/campaign.h"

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

// The side's designated siege corps (0 when none) and whether its walls are already down
// (no more siege guns needed).
int GepiOstromHadtest(const KampanyAllapot& k, int oldal);
bool GepiOstromJelzo(const KampanyAllapot& k, int oldal);
// A corps' mission in the opponent's plan (kMisszio..., 0 when none or no such corps).
int GepiMisszio(const KampanyAllapot& k, int oldal, int hadtest);
// A corps formed in a city: the city's hex becomes its objective, to be held.
void GepiVarosiHadtest(Hadtest& h, Hex varosHex);

}  // namespace kel
