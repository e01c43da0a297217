// Records of the armies: general, regiment, regiment type, corps.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "game/core/table.h"

namespace kel {

struct Tabornok {
  int Tamadas = 0;
  int Vedekezes = 0;
  int Kezdemenyezes = 0;
  int Nemzetiseg = 0;
  int Elerheto = 0;
  int Hadtest = 0;
  int Portre = 0;
  int Kepesseg = 0;
  std::string Vezeteknev;  // string[15]
  std::string Keresztnev;  // string[15]
  bool operator==(const Tabornok&) const = default;
};

enum Fegyvernem : int { kLovas = 1, kGyalog = 2, kTuzer = 3 };

// Regiment types with rules of their own.
inline constexpr int kTipusLovasOnkentes = 2;
inline constexpr int kTipusHuszar = 4;
inline constexpr int kTipusNepfelkeles = 6;
inline constexpr int kTipusOnkentesGyalog = 7;
inline constexpr int kTipusHonved = 10;
inline constexpr int kTipusTabori = 11;
inline constexpr int kTipusOstrom = 13;
inline constexpr int kTipusErodTuzer = 14;
inline constexpr int kNemzetisegFelkelo = 7;  // immobile city insurgents

struct Ezred {
  int Sorszam = 0;
  int Tipus = 0;
  int Fegyvernem = 0;
  int Nemzetiseg = 0;
  int Hadtest = 0;
  int Formacio = 0;
  int Harcertek = 0;
  int Tuzero = 0;
  int HarcertekLetszam = 0;
  int FelderitesiKuszob = 0;
  int Felderithetoseg = 0;
  int Tapasztalat = 0;
  int Veszteseg = 0;
  int Moral = 0;
  int Keszenlet = 0;
  int Ellatmany = 0;
  int Letszam = 0;
  int Szazalek = 0;
  int Mozgaspont = 0;
  int MaxMozgaspont = 0;
  int MozgasHeten = 0;
  std::uint8_t Beolvasztando = 0;
  std::uint8_t Arcvonalban = 0;
  std::uint8_t Harcolt = 0;
  std::uint8_t Cselekedett = 0;
  int CsataAllapot = 1;  // 1 fighting, 2 fell back, 3 fled, 7 destroyed
  std::string Nev;       // string[35]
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
  int ToborzasIdo = 0;  // weeks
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

inline constexpr int kGepiSzavak = 34;
// A corps accepts a regiment by transfer, split or recruitment only below this many.
inline constexpr int kEzredFelvetelHatar = 50;

struct Hadtest {
  int Sprite = 0;
  int Ikon = 0;
  int Jeloles = 0;
  int Mozgekonysag = 0;
  int SzinAllapot = 0;
  int SzinJelzo = 0;
  int Sorrend = 0;
  int Sorszam = 0;
  int Tabornok = 0;
  int Parancs = 0;
  int ParancsIdo = 0;
  std::uint8_t OstromKeszenlet = 0;  // enemy fortress here and siege guns present
  int Helyorseg = 0;
  int Mozgaspont = 0;
  int MaxMozgaspont = 0;
  int X = 0;
  int Y = 0;
  int EllatmanyIgeny = 1;
  int FelderitesiKuszob = 0;
  int Felderithetoseg = 0;
  int FoCsoport = 0;
  int Irany = 0;
  int Formacio = 1;
  int Taktika = 3;
  int EzredSzam = 0;
  int Moral = 0;
  int Keszenlet = 0;
  int Ellatmany = 0;
  int Lovassag = 0;
  int Gyalogsag = 0;
  int Agyu = 0;
  int OstromAgyu = 0;
  int Nepfelkeles6 = 0;
  int Osszutoero = 1;
  int TuzeroOsszeg = 0;
  int AtlagMaxMozgaspont = 0;
  double FedezettsegiArany = 0.0;
  std::uint8_t NincsMozgas0 = 1;  // no regiment of mobility kind 0
  std::uint8_t NincsMozgas1 = 1;  // no regiment of mobility kind 1
  std::uint8_t CsakTuzer = 1;     // every regiment is artillery
  std::uint8_t Menetel = 0;       // walking now
  std::uint8_t FoUton = 0;        // on a stretch of main road
  int Felderitettseg = 0;
  int BecsultHiba = 0;
  int BecsultLovas = 0;
  int BecsultGyalogos = 0;
  int BecsultAgyu = 0;
  int Meret = 0;
  std::string Nev;  // string[25]
  std::array<std::uint8_t, 30> Parancsok{};  // ParancsBajt offsets
  Tabla<int, 1, 100> EzredLista{};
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
