// Records of the armies: general, regiment, regiment type, corps.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/core/table.h"

namespace kel {

struct Tabornok {
  int Tamadas = 0;         // attack ability
  int Vedekezes = 0;       // defence ability
  int Kezdemenyezes = 0;   // initiative ability
  int Nemzetiseg = 0;      // class 1..11; class 3 replaces and is replaced only by class 3
  int Elerheto = 0;        // 1 in the pool (alive, usable), 0 gone
  int Hadtest = 0;         // the corps he commands, 0 none
  int Portre = 0;          // portrait number
  int Kepesseg = 0;        // special ability 0..30, 0 none; names in KepessegNev
  std::string Vezeteknev;  // family name, string[15]
  std::string Keresztnev;  // given name, string[15]
  bool operator==(const Tabornok&) const = default;
};

enum Fegyvernem : int { kLovas = 1, kGyalog = 2, kTuzer = 3 };

// Regiment types with rules of their own.
inline constexpr int kTipusLovasOnkentes = 2;
inline constexpr int kTipusHuszar = 4;
inline constexpr int kTipusNepfelkeles = 6;
inline constexpr int kTipusOnkentesGyalog = 7;
inline constexpr int kTipusNemzetor = 8;
inline constexpr int kTipusHonved = 10;
inline constexpr int kTipusTabori = 11;
inline constexpr int kTipusLovasUteg = 12;
inline constexpr int kTipusOstrom = 13;
inline constexpr int kTipusErodTuzer = 14;
inline constexpr int kNemzetisegFelkelo = 7;  // immobile city insurgents

struct Ezred {
  int Sorszam = 0;                 // serial number within its type on its side
  int Tipus = 0;                   // regiment type 1..EzredTipusSzam
  int Fegyvernem = 0;              // the type's arm (Fegyvernem)
  int Nemzetiseg = 0;              // class 1..9; kNemzetisegFelkelo cannot move
  int Hadtest = 0;                 // the corps that holds it
  int Formacio = 0;                // copy of its corps' formation, taken at each recompute
  int Harcertek = 0;               // derived combat value
  int Tuzero = 0;                  // derived firepower
  int HarcertekLetszam = 0;        // Harcertek scaled by strength
  int FelderitesiKuszob = 0;       // derived reconnaissance threshold (lower scouts better)
  int Felderithetoseg = 0;         // derived detectability, grows with size
  int Tapasztalat = 0;             // experience 0..100
  int Veszteseg = 0;               // battle experience points: experience rises on a draw at or below it
  int Moral = 0;                   // morale 0..100, at least 10 after a recompute
  int Keszenlet = 0;               // readiness 0..100
  int Ellatmany = 0;               // supply 0..100
  int Letszam = 0;                 // men, or guns for artillery
  int Szazalek = 0;                // strength in percent of the type's full strength (min 1)
  int Mozgaspont = 0;              // movement points left this turn (255 when created)
  int MaxMozgaspont = 0;           // movement points a turn
  int MozgasHeten = 0;             // movement points spent since the week began
  std::uint8_t Beolvasztando = 0;  // marked to be merged into others at the turn's end
  std::uint8_t Arcvonalban = 0;    // in the front line this battle round
  std::uint8_t Harcolt = 0;        // fired, charged or was hit in this battle
  std::uint8_t Cselekedett = 0;    // has acted this round
  int CsataAllapot = 1;            // 1 fighting, 2 fell back, 3 fled, 7 destroyed
  std::string Nev;                 // string[35]
  bool operator==(const Ezred&) const = default;
};
// EzredUres: the cleared regiment is the default value.

struct EzredAlap {
  int Fegyvernem = 0;
  int MozgasFajta = 0;  // 0, 1 or 2: decides the corps' mobility
  int TeljesLetszam = 0;
  int Harcertek = 0;
  int Tuzero = 0;
  int FelderitesiKuszob = 0;
  int Felderithetoseg = 0;
  int Mozgaspont = 0;
  int ZsakmanyErtek = 0;  // read when captured guns form a battery
  int Tapasztalat = 0;
  int Keszenlet = 0;
  int Ellatmany = 0;
  int ToborzasIdo = 0;   // weeks
  int ToborzoOldal = 0;  // 0 both, else only that side
  std::string Nev;       // string[20]
  bool operator==(const EzredAlap&) const = default;
};

// Command availability bytes of a corps, by their offset from the first one.
enum ParancsBajt : int {
  kPTamadas = 0,       // attack
  kPAgyuzas = 1,       // bombard a fortress
  kPRoham = 2,         // assault a fortress
  kPMindig = 4,
  kPUjHadtest = 5,     // new corps / split
  kPAtadas = 6,        // regiment transfer
  kPAlakzat = 7,       // formation change
  kPTaktika = 8,
  kPTabornok = 9,
  kPSancolas = 10,     // entrench
  kPJavitas = 11,      // repair fortress
};

// A corps' standing order (Hadtest::Parancs); 1..7 is a change to that formation under way.
enum ParancsKod : int {
  kNincsParancs = 0,
  kParancsSancolas = 11,  // entrenching
  kParancsJavitas = 12,   // repairing a fortress's walls
};

inline constexpr int kGepiSzavak = 34;
// A corps accepts a regiment by transfer, split or recruitment only below this many.
inline constexpr int kEzredFelvetelHatar = 50;

// A corps. "Derived" fields are rewritten by HadtestFrissit from its regiments; the rest are
// state set by commands and events.
struct Hadtest {
  int Sprite = 0;                    // map sprite number, 0 not created yet
  int Ikon = 0;                      // derived icon kind 1 levy, 2 infantry, 3 cavalry, 4 guns
  int Jeloles = 0;                   // sprite state flag, 1 when the corps attacks
  int Mozgekonysag = 0;              // derived mobility class 11, 9 or 7
  int SzinAllapot = 0;               // derived condition colour (0x00BBGGRR): green, yellow or red
  int SzinJelzo = 0;                 // derived marker colour: side, garrison, moved this turn
  int Sorrend = 0;                   // stacking order in its hex: the smallest is shown on top, 1 the top
  int Sorszam = 0;                   // its own index in the corps table
  int Tabornok = 0;                  // its general's index
  int Parancs = 0;                   // standing order (ParancsKod)
  int ParancsIdo = 0;                // weeks left of the standing order
  std::uint8_t OstromKeszenlet = 0;  // enemy fortress here and siege guns present
  int Helyorseg = 0;                 // 1 the garrison of a fortress
  int Mozgaspont = 0;                // derived: the smallest of its regiments', 0 for a garrison
  int MaxMozgaspont = 0;             // derived: the smallest of its regiments', 0 for a garrison
  int X = 0;                         // hex column
  int Y = 0;                         // hex row
  int EllatmanyIgeny = 1;            // derived supply need a turn
  int FelderitesiKuszob = 0;         // derived: the smallest of its regiments' (1000 when none)
  int Felderithetoseg = 0;           // derived detectability
  int FoCsoport = 0;                 // derived dominant class group 1..3
  int Irany = 0;                     // facing 0..5
  int Formacio = 1;                  // battle formation 1..7; always 4 on the easiest level
  int Taktika = 3;                   // battle tactic 1..3; always 2 on the easiest level
  int EzredSzam = 0;                 // live entries of EzredLista
  int Moral = 0;                     // derived average morale
  int Keszenlet = 0;                 // derived average readiness
  int Ellatmany = 0;                 // derived average supply
  int Lovassag = 0;                  // derived cavalry men
  int Gyalogsag = 0;                 // derived infantry men
  int Agyu = 0;                      // derived guns
  int OstromAgyu = 0;                // derived strength of siege guns
  int Nepfelkeles6 = 0;              // derived strength of popular levy
  int Osszutoero = 1;                // derived total firepower (min 1)
  int TuzeroOsszeg = 0;              // derived plain sum of its regiments' firepower
  int AtlagMaxMozgaspont = 0;        // derived average MaxMozgaspont (halved when all artillery)
  double FedezettsegiArany = 0.0;    // derived artillery cover ratio (>= 1)
  std::uint8_t NincsMozgas0 = 1;     // no regiment of mobility kind 0
  std::uint8_t NincsMozgas1 = 1;     // no regiment of mobility kind 1
  std::uint8_t CsakTuzer = 1;        // every regiment is artillery
  std::uint8_t Menetel = 0;          // walking now
  std::uint8_t FoUton = 0;           // on a stretch of main road
  int Felderitettseg = 0;            // how well the other side knows this corps, 0..3
  int BecsultHiba = 0;               // error percent of the other side's estimate
  int BecsultLovas = 0;              // the other side's estimate of its cavalry
  int BecsultGyalogos = 0;           // ... of its infantry
  int BecsultAgyu = 0;               // ... of its guns
  int Meret = 0;                     // derived size class 1..3
  std::string Nev;                   // derived name, string[25]
  std::array<std::uint8_t, 30> Parancsok{};  // derived command availability, by ParancsBajt
  Tabla<int, 1, 100> EzredLista{};   // regiment indices; 1..EzredSzam are live
  std::array<int, kGepiSzavak> GepiErtek = Ures();  // computer opponent's words

  bool operator==(const Hadtest&) const = default;

 private:
  static std::array<int, kGepiSzavak> Ures() {
    std::array<int, kGepiSzavak> a{};
    a[0] = -1;  // no target
    return a;
  }
};
// HadtestUres: the cleared corps is the default value.

// Class groups of the nationality classes 1..11.
inline constexpr std::array<int, 12> kOsztalyterkep = {0, 1, 2, 3, 2, 2, 2, 1, 2, 1, 0, 4};
inline int Osztalyterkep(int osztaly) {
  return (osztaly >= 1 && osztaly <= 11) ? kOsztalyterkep[static_cast<std::size_t>(osztaly)] : 0;
}

}  // namespace kel
