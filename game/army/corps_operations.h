// Corps operations that keep the regiment and corps tables dense.
#pragma once
#include <string>

#include "game/state/game.h"

namespace kel {

// Removes regiment r of a side: the last regiment takes its slot, every reference follows.
// A corps left without regiments is dissolved, any other is recomputed.
void EzredTorles(Jatek& j, int oldal, int ezred);
// The table part of a removal, without recomputing or dissolving the corps that held it.
// Returns that corps (0 when none); does nothing for an index above the side's count.
int EzredKivesz(KampanyAllapot& k, int oldal, int ezred);
// Dissolves a corps: its general is freed, the last corps takes its slot and every
// reference to the moved corps (regiments, general, city garrison, selection) is renumbered.
// Regiments still listed in the dissolved corps are removed with it.
void HadtestFeloszlat(Jatek& j, int oldal, int hadtest);
// Resets a corps record's state fields; the name, general, position and list stay.
void HadtestTorles(Hadtest& h);

// A broken cross reference between the tables: a programming error that stops the program.
[[noreturn]] void HivatkozasHiba(const std::string& mi);

// Creating and reshaping corps.
// Stores a corps from a template into a slot; HadtestSzam + 1 creates a new corps. The caller
// recomputes it. Returns false (after "Elfogyott a tabornok") when the template has no general.
bool HadtestLetrehoz(Jatek& j, int oldal, int slot, const Hadtest& sablon);
// A new corps of the side at the hex, commanded by a free general of the class group (one is
// generated when the pool runs low); the template gives the remaining fields. 0 when none.
int UjCsataHadtest(Jatek& j, int oldal, Hex hely, int csoport, int formacio, int taktika, Hadtest sablon);
// Why a fortress garrison keeps regiment r of side s from moving to corps t, in the words
// the player is told: the garrison would lose its last fortress battery, or the regiment
// does not fit in the fortress. Empty when it may go.
std::string HelyorsegAkadaly(const KampanyAllapot& k, int oldal, int ezred, int cel);
// Moves a regiment into another corps; false when a rule refuses it (the player is told):
// a full corps (kEzredFelvetelHatar) or HelyorsegAkadaly.
bool EzredAthelyez(Jatek& j, int oldal, int ezred, int cel, bool uresenTart);
// Marks every regiment of the corps that the end of the turn merges into its comrades.
void BeolvaszthatoJeloles(KampanyAllapot& k, int oldal, int hadtest);
// The mark BeolvaszthatoJeloles would give regiment r now, without writing it.
bool Beolvaszthato(const KampanyAllapot& k, int oldal, int ezred);
void Beolvasztas(Jatek& j, int oldal, int ezred);
void BeolvasztasKorVegen(Jatek& j, int oldal);
// The smallest regiment that can be split: guns for artillery, men for the others.
inline constexpr int kKetteoszthatoAgyu = 2;
inline constexpr int kKetteoszthatoLetszam = 300;
// Why regiment r of side s cannot be split now, in the words the player is told: its corps is
// full, it is too small, or the side's regiment table is full. Empty when it can.
std::string KetteosztasAkadaly(const KampanyAllapot& k, int oldal, int ezred);
// Splits a regiment in two; false (quietly) when KetteosztasAkadaly refuses.
bool Ketteosztas(Jatek& j, int oldal, int ezred);

}  // namespace kel
