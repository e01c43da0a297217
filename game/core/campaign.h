// The one campaign state: every table and scalar the rules share.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/core/records.h"
#include "game/core/battle_state.h"
#include "game/core/hex.h"
#include "game/core/table.h"
#include "game/core/turn_state.h"

namespace kel {

inline constexpr int kMaxHadtest = 250;
inline constexpr int kMaxEzred = 800;
inline constexpr int kMaxTabornok = 250;
inline constexpr int kMaxEzredTipus = 20;
inline constexpr int kVarosSzam = 75;
inline constexpr int kMaxHir = 50;
inline constexpr int kMaxKronika = 330;
inline constexpr int kMaxTutorial = 1000;
inline constexpr int kMaxErosites = 50;
inline constexpr int kVeletlenMeret = 10000;

inline constexpr int MasOldal(int s) { return 3 - s; }

struct Datum {
  int Ev = 0;
  int Honap = 0;  // 1..12
  int Het = 0;    // 1..4
  auto operator<=>(const Datum&) const = default;
};
// One week forward or back; every month has four weeks.
Datum HetElore(Datum d);
Datum HetVissza(Datum d);
Datum HetLeptet(Datum d, int hetek);
// "1848.09.01" style: month with two digits, week as "0" and its digit.
std::string DatumSzoveg(Datum d);

struct Hir {
  int Oldal = 0;
  int Felderites = 0;
  int Extra = 0;
  std::string Szoveg;  // string[120]
  int Szin = 0;        // 0x00BBGGRR
  bool operator==(const Hir&) const = default;
};

struct HexMezo {
  int Terep = 0;
  int Sanc = 0;
  int SancOldal = 0;
  int HexVaros = 0;
  int HadtestekSzama = 0;
  int HexEllatmany = 0;
  std::array<int, 6> FolyoEl{};  // 0 none, 1 river, 2 Danube, 3 impassable water
  std::array<int, 6> UtEl{};     // 0 none, 1 road, 2 main road
};

struct Varos {
  std::string VarosNev;  // string[20]
  Tabla<int, 1, 2> EllatmanyForras{};
  int Tulajdonos = 0;
  int ZaszloCsoport = 0;
  int X = 0;
  int Y = 0;
  int VarosTipus = 0;  // 1 town, 2 important town, 3 fortress
  int FalMax = 0;
  int Fal = 0;
  int Ertek = 0;
  int Kimerules = 0;
  int VidekOsztaly = 0;
  int HelyorsegHadtest = 0;
  int Ferohely = 0;
  int AgyuFerohely = 0;
  int ToborzoOldal = 0;
  int ToborzasTipus = 0;
  int ToborzasIdo = 0;
  int GepiAdat = 0;
  int GepiVeszely = 0;
  int GepiVeszelyHadtest = 0;
  int GepiVeszelyIrany = 0;
  Tabla<int, 1, 2> LelkesedesHatas{};
  bool operator==(const Varos&) const = default;
};
inline constexpr int kVarosTipusErod = 3;

struct Erosites {
  int Ev = 0;
  int Honap = 0;
  int Het = 0;
  int Oldal = 0;
  int Korlatozott = 0;
  Hadtest Sablon;  // X, Y, general, formation, class in FoCsoport, types in EzredLista
  int Megerkezett = 0;
  Tabla<int, 1, 50> Szazalek{};
  bool operator==(const Erosites&) const = default;
};

struct IdojarasHonap {
  Tabla<int, 1, 4> EgTabla{};  // sky chances
  Tabla<int, 1, 3> HoTabla{};  // temperature chances
  int AradasHonap = 0;
  bool operator==(const IdojarasHonap&) const = default;
};

struct Formacio {
  std::string Nev;  // string[15]
  int MenetKeszenlet = 0;
  int MenetSzazalek = 0;
  int HarcSzazalek = 0;
  int VedoSzazalek = 0;
  bool operator==(const Formacio&) const = default;
};

struct KronikaBejegyzes {
  int Kulcs = 0;  // yyyymmxw as a number
  std::string Szoveg;
};

// The last undoable command (move or formation change) and what it spent.
struct Visszavonas {
  int Kod = 0;
  int Oldal = 0;
  int Hadtest = 0;
  Hex Hely;
  int Formacio = 0;
  int Mozgas = 0;
  int Keszenlet = 0;
  int Ellatmany = 0;
  bool Lehetseges = false;
};

struct ForgatokonyviEsemeny {
  int Fajta = 0;
  Hex Hely;
  int Varos = 0;
  int Oldal = 0;
  Datum Mikor;
};

// Everything one side owns or counts.
struct OldalAllapot {
  Tabla<Tabornok, 1, kMaxTabornok> Tabornokok{};
  Tabla<Ezred, 1, kMaxEzred> Ezredek{};
  Tabla<Hadtest, 1, kMaxHadtest> Hadtestek{};
  int HadtestSzam = 0;
  int EzredSzamlalo = 0;
  int TabornokSzam = 0;
  int KezdoTabornokSzam = 0;  // initial general pool
  Tabla<int, 1, 25> TipusSorszam{};
  int JatekosTipus = 1;  // 1 person here, 2 computer, 3 person over the network
  int Lelkesedes = 0;
  int LelkesedesAlso = 40;
  // Statistics.
  int NyertUtkozet = 0;
  int NyertCsata = 0;
  int CsataGyozelmiPont = 0;
  Tabla<int, 1, 3> Vesztesegek{};  // cavalry men, infantry men, guns
  int VarosPont = 0;
  int OsszPont = 0;
  // Turn events.
  int NepfelkelesSzam = 0;
  int NepfelkelesEsely = 8;
  int NepfelkelesHatar = 40000;
  // Message log: most recent last.
  std::deque<Hir> Hirek;
  int HirSzamlalo = 0;      // messages ever added
  int HirOlvasatlan = 0;    // not yet shown
  // E-mail game.
  int JelszoBeallitva = 0;
  std::string Jelszo;  // code page 1250 bytes
};

struct KampanyAllapot {
  // Scalars.
  int PalyaSzam = 1;
  int HadjaratTipus = 0;
  int SzovegKeszlet = 2;
  int SorosOldal = 0;
  int MasikOldal = 0;
  int NezoOldal = 1;
  int NezoEllenfel = 2;
  int EmailJatek = 0;
  int HalozatiJatek = 0;
  int Felderites = 0;
  int OroszBeavatkozas = 0;
  int LengyelBeavatkozas = 0;
  int Nehezseg = 1;
  int ErositesMod = 1;  // 1 = reinforcements keep their dates
  int Tartalek = 0;     // spare value, saved and never used
  Datum Most;
  Datum KezdoDatum;
  Datum VegDatum;
  int CsataPont = 500;
  int UtkozetPont = 200;
  // Weather.
  int Folyok = 1;
  int Duna = 1;
  int Talaj = 1;
  int Homerseklet = 2;
  int Idojaras = 1;
  int ElozoHomerseklet = 2;
  int ElozoIdojaras = 1;
  int ElozoTalaj = 1;
  // Event counters (saved).
  int KalvorinUt = 0;
  int KalvorinHet = 0;
  int DontetlenUtkozet = 0;
  int DontetlenCsata = 0;
  int ElsoKor = 0;  // first-turn flag of an e-mail game

  Tabla<OldalAllapot, 1, 2> Oldal{};

  // Selected corps.
  int KijeloltOldal = 0;
  int KijeloltHadtest = 0;
  Hex KijeloltHex{-1, -1};

  // Map.
  int UtolsoOszlop = kUtolsoOszlop;
  int UtolsoSor = kUtolsoSor;
  Tabla<Tabla<HexMezo, -1, 99>, -1, 99> Terkep{};  // [column][row]
  Tabla<Varos, 1, kVarosSzam> Varosok{};
  Tabla<int, 0, 3> AlapTerepKoltseg{};
  Tabla<int, 0, 4> TerepKoltseg{};
  int FolyoKoltseg = 15;
  int DunaKoltseg = 30;
  int BecslesEgyseg = 4;

  // Army data.
  int EzredTipusSzam = 15;
  int NemzetisegSzam = 11;
  Tabla<EzredAlap, 1, kMaxEzredTipus> EzredTipusok{};
  Tabla<int, 1, kMaxEzredTipus> ToborzasIdoEredeti{};
  Tabla<std::string, 1, 11> NemzetisegNev{};
  Tabla<Tabla<std::string, 1, 50>, 1, 3> CsaladNevek{};
  Tabla<Tabla<std::string, 1, 50>, 1, 3> KeresztNevek{};

  // Reinforcements, numbered 1..50.
  Tabla<Erosites, 1, kMaxErosites> Erositesek{};
  int ErositesSzam = 0;

  // Weather tables, formations, computer bonuses.
  Tabla<IdojarasHonap, 1, 12> IdojarasTabla{};
  Tabla<Formacio, 1, 7> Formaciok{};
  Tabla<int, 1, 3> AiBonusz{};

  // Text tables.
  Tabla<std::string, 1, 5> TerkepNevek{};
  Tabla<std::string, 0, 2> SancNev{};
  Tabla<std::string, 1, 4> IdojarasNev{};
  Tabla<std::string, 1, 4> TalajNev{};
  Tabla<std::string, 1, 3> HomersekletNev{};
  Tabla<std::string, 1, 4> FolyoNev{};
  Tabla<std::string, 1, 4> DunaNev{};
  Tabla<std::string, 1, 3> TaktikaNev{};
  Tabla<std::string, 1, 3> MeretSzo{};
  Tabla<std::string, 0, 30> ParancsNev{};
  Tabla<std::string, 1, 6> EgyebNevek{};
  Tabla<std::string, 0, 30> KepessegNev{};
  Tabla<std::string, 0, 30> KepessegLeiras{};

  // Chronicle and tutorial.
  std::vector<KronikaBejegyzes> Kronika;
  std::vector<std::string> TutorialSorok;
  std::size_t TutorialKovetkezo = 0;

  // Scripted events.
  Tabla<ForgatokonyviEsemeny, 1, 30> Forgatokonyv{};
  int ForgatokonyvMutato = 1;

  // The random draw.
  Tabla<int, 1, kVeletlenMeret> VeletlenTabla{};
  int VeletlenMutato = 1;
  int VeletlenLepes = 1;

  // Six ticker lines of the map screen.
  std::array<Hir, 6> Hirszalag{};

  // Commands: the undo record and whether the current walk first saw an enemy.
  Visszavonas Undo;
  bool UjFelderites = false;

  // Whether a saved game is being read (estimates are not refreshed then).
  bool BetoltesAlatt = false;

  // The battle being resolved.
  CsataAllapot Csata;

  // Turn bookkeeping not kept in saves.
  KorAllapot Kor;

  HexMezo& HexRef(Hex h) { return Terkep[h.x][h.y]; }
  const HexMezo& HexRef(Hex h) const { return Terkep[h.x][h.y]; }
  Hadtest& HT(int s, int h) { return Oldal[s].Hadtestek[h]; }
  const Hadtest& HT(int s, int h) const { return Oldal[s].Hadtestek[h]; }
  Ezred& EZ(int s, int r) { return Oldal[s].Ezredek[r]; }
  const Ezred& EZ(int s, int r) const { return Oldal[s].Ezredek[r]; }
  Tabornok& TB(int s, int t) { return Oldal[s].Tabornokok[t]; }
  const Tabornok& TB(int s, int t) const { return Oldal[s].Tabornokok[t]; }
  bool InsideMap(Hex h) const { return kel::InsideMap(h, UtolsoOszlop, UtolsoSor); }
};

}  // namespace kel
