// The state of the one battle being resolved; CsataTorles clears it before and after.
#pragma once
#include <cstdint>
#include <string>

#include "game/core/records.h"
#include "game/core/hex.h"
#include "game/core/table.h"

namespace kel {

// What a battle is fought for (CsataAllapot::CsataTipus).
enum CsataFajta : int {
  kMezeiCsata = 1,    // corps against corps in the field
  kAgyuzasCsata = 2,  // bombarding a fortress's walls
  kRohamCsata = 3,    // storming a fortress
};

inline constexpr int kSegitoSzam = 5;
inline constexpr int kCsataTipusokSzama = 20;  // regiment types counted in the loss table

struct SegitoHadtest {
  int Hadtest = 0;  // 0 = empty entry
  int Esely = 0;    // join chance in percent
  int X = 0;
  int Y = 0;
  int Koltseg = 0;  // path cost from its hex to the attacked hex
  std::uint8_t Csatlakozott = 0;
  bool operator==(const SegitoHadtest&) const = default;
};

struct CsataAllapot {
  int CsataTipus = kMezeiCsata;             // CsataFajta
  int TamadoOldal = 0;                      // the attacking side
  int VedoOldal = 0;                        // the defending side
  Hadtest TamadoSereg;                      // the attackers gathered into one scratch corps
  Hadtest VedoSereg;                        // the defenders gathered likewise
  Hex CelHex{-1, -1};                       // the attacked hex
  Hex KiinduloHex{-1, -1};                  // the attacker's hex
  Hex HatralasHex{-1, -1};                  // where the loser falls back
  int UtKoltseg = 0;                        // path cost to the attacked hex, 0 from the same hex
  int TamadasKoltseg = 9;                   // movement points the attack itself costs: 9, 15 a storm
  int TamadasiOsszKoltseg = 0;              // TamadasKoltseg + UtKoltseg of the last chance test
  std::string TamadasiKoltsegSzoveg;        // the same as text, for the map screen
  int CsataMeret = 1;                       // 0 Csetepaté, 1 Ütközet, 2 Csata
  int CsataErtek = 0;                       // victory points the winner gains
  int FolyoAtkeles = 0;                     // river kind crossed by the attack (FolyoEl), 0 none or frozen
  int VarosAHexen = 0;                      // the city in the attacked hex, 0 none
  int SancSzint = 0;                        // the defender's entrenchment level
  int CsataTerep = 0;                       // terrain of the defender's hex
  Tabla<int, 1, 2> TabornokTeljesitmeny{};  // [1] attacker, [2] defender
  Tabla<int, 1, 2> VezerKepesseg{};         // by side
  int EllensegHexEro = 0;                   // the defenders' firepower in the hex, a garrison a quarter
  bool HatbaTamadas = false;                // the defenders are attacked in the rear
  bool Lerohanas = false;                   // the defenders are overrun: no round is fought
  Tabla<int, 1, 2> SzazalekOsszeg{};        // by side
  Tabla<SegitoHadtest, 1, kSegitoSzam> SegitoHadtestek{};  // corps that may join the attack

  // Rounds and outcome.
  int CsataKor = 0;                     // the round being fought
  int MaxKor = 0;                       // the rounds the battle lasts at most
  int TuzKorok = 0;                     // the opening rounds fought by fire
  int TuzersegiParbaj = 0;              // 1 the first round is an artillery duel
  int CsataHang = 2;                    // the battle's sound, drawn in its first round
  Tabla<int, 1, 2> MoralValtozas{};     // by side, the morale lost in the battle
  Tabla<int, 1, 2> TalalatOsszeg{};     // by side, the hits taken
  Tabla<int, 1, 2> MegfutottEzredek{};  // by side, the regiments that fled
  Tabla<int, 1, 2> LovassagiFoleny{};   // by side, 1 when its cavalry is superior
  Tabla<int, 1, 2> TuleroLevonas{};     // by side, the morale penalty of being outnumbered
  int Osszecsapasok = 0;                // clashes fought in the round
  bool Visszavonult = false;            // a side withdrew before the end
  bool Uldozes = false;                 // the winner pursues
  int Gyoztes = 0;                      // the winning side, 0 none yet
  int Vesztes = 0;                      // the losing side
  bool Dontetlen = false;               // the battle was drawn
  bool Szetvert = false;                // the loser was routed
  Hadtest GyoztesMasolat;               // the winner's army as it ended the battle
  Hadtest VesztesMasolat;               // the loser's army likewise
  Tabla<Tabla<int, 1, 3>, 1, 2> CsataVeszteseg{};  // by side and arm
  Tabla<Tabla<int, 1, kCsataTipusokSzama>, 1, 2> TipusVeszteseg{};  // by side and regiment type

  // Aftermath.
  bool MasodikHatralas = false;       // enemies stand where the loser fell back: it falls back again
  Tabla<int, 11, 15> ZsakmanyAgyu{};  // captured guns by artillery type

  // Lines go to the battle log only while the battle screen is open.
  bool Naplo = false;
  // Result of the last CsataEselyTeszt, so that an attack order can tell a refused attack.
  int UtolsoEsely = -1;
  // Result of the network chance query (command 29), kept for the chance dialog.
  int EselyEredmeny = -1;
};

}  // namespace kel
