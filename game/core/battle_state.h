// The state of the one battle being resolved; CsataTorles clears it before and after.
#pragma once
#include <cstdint>
#include <string>

#include "game/core/records.h"
#include "game/core/hex.h"
#include "game/core/table.h"

namespace kel {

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
  int CsataTipus = 1;  // 1 field battle, 2 bombardment, 3 storm
  int TamadoOldal = 0;
  int VedoOldal = 0;
  Hadtest TamadoSereg;
  Hadtest VedoSereg;
  Hex CelHex{-1, -1};
  Hex KiinduloHex{-1, -1};
  Hex HatralasHex{-1, -1};
  int UtKoltseg = 0;
  int TamadasKoltseg = 9;
  int TamadasiOsszKoltseg = 0;       // TamadasKoltseg + UtKoltseg of the last chance test
  std::string TamadasiKoltsegSzoveg;  // the same as text, for the map screen
  int CsataMeret = 1;                 // 0 Csetepaté, 1 Ütközet, 2 Csata
  int CsataErtek = 0;
  int FolyoAtkeles = 0;
  int VarosAHexen = 0;
  int SancSzint = 0;
  int CsataTerep = 0;  // terrain of the defender's hex
  Tabla<int, 1, 2> TabornokTeljesitmeny{};  // [1] attacker, [2] defender
  Tabla<int, 1, 2> VezerKepesseg{};         // by side
  int EllensegHexEro = 0;
  bool HatbaTamadas = false;
  bool Lerohanas = false;
  Tabla<int, 1, 2> SzazalekOsszeg{};  // by side
  Tabla<SegitoHadtest, 1, kSegitoSzam> SegitoHadtestek{};

  // Rounds and outcome.
  int CsataKor = 0;
  int MaxKor = 0;
  int TuzKorok = 0;
  int TuzersegiParbaj = 0;
  int CsataHang = 2;
  Tabla<int, 1, 2> MoralValtozas{};
  Tabla<int, 1, 2> TalalatOsszeg{};
  Tabla<int, 1, 2> MegfutottEzredek{};
  Tabla<int, 1, 2> LovassagiFoleny{};
  Tabla<int, 1, 2> TuleroLevonas{};
  int Osszecsapasok = 0;
  bool Visszavonult = false;
  bool Uldozes = false;
  int Gyoztes = 0;
  int Vesztes = 0;
  bool Dontetlen = false;
  bool Szetvert = false;
  Hadtest GyoztesMasolat;
  Hadtest VesztesMasolat;
  Tabla<Tabla<int, 1, 3>, 1, 2> CsataVeszteseg{};  // by side and arm
  Tabla<Tabla<int, 1, kCsataTipusokSzama>, 1, 2> TipusVeszteseg{};

  // Aftermath.
  bool MasodikHatralas = false;
  Tabla<int, 11, 15> ZsakmanyAgyu{};

  // Lines go to the battle log only while the battle screen is open.
  bool Naplo = false;
  // Result of the last CsataEselyTeszt, so that an attack order can tell a refused attack.
  int UtolsoEsely = -1;
  // Result of the network chance query (command 29), kept for the chance dialog.
  int EselyEredmeny = -1;
};

}  // namespace kel
