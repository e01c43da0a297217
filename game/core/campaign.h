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
// The side's name as screens show it (a catalogue word).
inline constexpr const char* OldalNev(int s) { return s == 1 ? "Magyar" : "Osztrák"; }

// Who plays a side (OldalAllapot::JatekosTipus).
enum JatekosFajta : int {
  kEmberJatekos = 1,     // a person at this screen
  kGepiJatekos = 2,      // the computer opponent
  kHalozatiJatekos = 3,  // a person at the network peer
};

// The seven campaigns (KampanyAllapot::HadjaratTipus); the number names the campaign's files.
enum HadjaratFajta : int {
  kOktatoHadjarat = 0,   // the tutorial
  kOsziHadjarat = 1,     // autumn 1848
  kTeliHadjarat = 2,     // winter 1848-49
  kTavasziHadjarat = 3,  // spring 1849
  kNyariHadjarat = 4,    // summer 1849
  kTeljesHadjarat = 5,   // the whole war 1848-49
  kErdelyiHadjarat = 6,  // Transylvania 1848-49, with rules of its own
};
inline constexpr int kHadjaratSzam = 7;

// A campaign's English name and its own title in the game, for the command line and its help.
struct HadjaratNev {
  const char* Angol;  // "autumn 1848"
  const char* Cim;    // "Ôszi hadjárat (1848)"
};
// Tipus 0..kHadjaratSzam-1; nullptr for any other number.
const HadjaratNev* HadjaratNeve(int tipus);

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
// "1848 September, week 1": the English text of the command line's output.
std::string DatumAngolul(Datum d);
// The same date as a sentence of the display: "1848. szeptember, 1. hét".
Mondat DatumMondat(Datum d);

// A message of a side's log.
struct Hir {
  int Oldal = 0;       // the side it was issued for
  int Felderites = 0;  // the reconnaissance option when it was issued
  int Extra = 0;       // a value of the caller's
  std::string Szoveg;  // string[120], the Hungarian form of Sor
  int Szin = 0;        // 0x00BBGGRR
  Mondat Sor = {};     // the line as the display shows it, in the language of the display
  bool operator==(const Hir&) const = default;
};

struct HexMezo {
  int Terep = 0;                 // terrain class 0..3, 4 on the border ring
  int Sanc = 0;                  // entrenchment 0 none, 1, 2
  int SancOldal = 0;             // the side that built the entrenchment
  int HexVaros = 0;              // the city in the hex, 0 none
  int HadtestekSzama = 0;        // corps standing in the hex, both sides
  int HexEllatmany = 0;          // supply for the side to move, computed when the hex is examined
  std::array<int, 6> FolyoEl{};  // 0 none, 1 river, 2 Danube, 3 impassable water
  std::array<int, 6> UtEl{};     // 0 none, 1 road, 2 main road
};

// A city or fortress.
struct Varos {
  std::string VarosNev;                // string[20]
  Tabla<int, 1, 2> EllatmanyForras{};  // supply it yields to each side
  int Tulajdonos = 0;                  // owner 1, 2, or 3 neither
  int ZaszloCsoport = 0;               // class group of its flag; recruits take their class from it
  int X = 0;
  int Y = 0;
  int VarosTipus = 0;                  // 1 town, 2 important town, 3 fortress
  int FalMax = 0;                      // a fortress's full wall strength
  int Fal = 0;                         // its current wall strength
  int Ertek = 0;                       // victory points to its owner
  int Kimerules = 0;                   // exhaustion 1..4: it yields (5 - Kimerules) / 4 of its supply
  int VidekOsztaly = 0;                // nationality class of the region around it
  int HelyorsegHadtest = 0;            // its garrison corps, 0 none
  int Ferohely = 0;                    // garrison room for men; 0 a town taken by entering it
  int AgyuFerohely = 0;                // garrison room for guns
  int ToborzoOldal = 0;                // the side whose recruits it supplies
  int ToborzasTipus = 0;               // regiment type being recruited, 0 idle
  int ToborzasIdo = 0;                 // weeks left of the recruitment
  int GepiAdat = 0;                    // the computer opponent's value from the city file
  int GepiVeszely = 0;                 // the computer opponent's threat value for its owner (not saved)
  int GepiVeszelyHadtest = 0;          // the enemy corps threatening it most
  int GepiVeszelyIrany = 0;            // the direction of that threat
  Tabla<int, 1, 2> LelkesedesHatas{};  // zeal effect for each side when its fortress is taken
  bool operator==(const Varos&) const = default;
};
inline constexpr int kVarosTipusErod = 3;

// A reinforcement: a corps that arrives on a date.
struct Erosites {
  int Ev = 0;
  int Honap = 0;
  int Het = 0;
  int Oldal = 0;
  int Korlatozott = 0;           // 1 also comes with a limited intervention
  Hadtest Sablon;                // X, Y, general, formation, class in FoCsoport, types in EzredLista
  int Megerkezett = 0;           // 1 already arrived
  Tabla<int, 1, 50> Szazalek{};  // each regiment's strength in percent
  bool operator==(const Erosites&) const = default;
};

struct IdojarasHonap {
  Tabla<int, 1, 4> EgTabla{};  // sky chances
  Tabla<int, 1, 3> HoTabla{};  // temperature chances
  int AradasHonap = 0;         // 1 a month of floods
  bool operator==(const IdojarasHonap&) const = default;
};

// A battle formation's effects, in percent.
struct Formacio {
  std::string Nev;         // string[15]
  int MenetKeszenlet = 0;  // readiness kept on the march
  int MenetSzazalek = 0;   // movement
  int HarcSzazalek = 0;    // attack
  int VedoSzazalek = 0;    // defence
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

// A scripted event of the campaign: what, where, to whom, when.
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
  int HadtestSzam = 0;               // highest corps number in use
  int EzredSzamlalo = 0;             // highest regiment number in use
  int TabornokSzam = 0;              // generals in the list
  int KezdoTabornokSzam = 0;         // initial general pool
  Tabla<int, 1, 25> TipusSorszam{};  // per regiment type, the serial of the last made
  int JatekosTipus = kEmberJatekos;  // JatekosFajta
  int Lelkesedes = 0;                // national zeal 0..100: morale drifts towards it
  int LelkesedesAlso = 40;           // floor when zeal is lowered
  // Statistics.
  int NyertUtkozet = 0;            // engagements won
  int NyertCsata = 0;              // battles won
  int CsataGyozelmiPont = 0;       // victory points from battles
  Tabla<int, 1, 3> Vesztesegek{};  // cavalry men, infantry men, guns
  int VarosPont = 0;               // victory points of the cities held
  int OsszPont = 0;                // all victory points
  // Turn events.
  int NepfelkelesSzam = 0;       // popular levies raised
  int NepfelkelesEsely = 8;      // chance of the next
  int NepfelkelesHatar = 40000;  // losses that bring the next
  // Message log: most recent last.
  std::deque<Hir> Hirek;
  int HirSzamlalo = 0;    // messages ever added
  int HirOlvasatlan = 0;  // not yet shown
  // E-mail game.
  int JelszoBeallitva = 0;  // the side's password is set
  std::string Jelszo;       // code page 1250 bytes
};

struct KampanyAllapot {
  // Scalars.
  int PalyaSzam = 1;                    // map set
  int HadjaratTipus = kOktatoHadjarat;  // HadjaratFajta
  int SzovegKeszlet = 2;                // text set
  int SorosOldal = 0;                   // the side whose turn it is
  int MasikOldal = 0;                   // 3 - SorosOldal
  int NezoOldal = 1;                    // the side this computer shows (the local player)
  int NezoEllenfel = 2;                 // 3 - NezoOldal
  int EmailJatek = 0;                   // 1 a play-by-e-mail campaign
  int HalozatiJatek = 0;                // 1 a network campaign in progress (not saved)
  int Felderites = 0;                   // 1 enemy corps are known only as far as scouted
  int OroszBeavatkozas = 0;             // Russian intervention 0 none, 1 limited, 2 full
  int LengyelBeavatkozas = 0;           // Polish intervention 0 none, 1 limited, 2 full
  int Nehezseg = 1;                     // difficulty 1..3
  int ErositesMod = 1;                  // 1 = reinforcements keep their dates
  int Tartalek = 0;                     // spare value, saved and never used
  Datum Most;                           // the current week
  Datum KezdoDatum;                     // the campaign's first week
  Datum VegDatum;                       // the campaign ends when this week is reached
  int CsataPont = 500;                  // victory points for winning a battle
  int UtkozetPont = 200;                // victory points for winning an engagement
  // Weather.
  int Folyok = 1;       // ordinary rivers 1..4
  int Duna = 1;         // the Danube 1..4
  int Talaj = 1;        // ground 1..4
  int Homerseklet = 2;  // temperature 1..3
  int Idojaras = 1;     // sky 1..4
  int ElozoHomerseklet = 2;
  int ElozoIdojaras = 1;
  int ElozoTalaj = 1;
  // Event counters (saved).
  int KalvorinUt = 0;        // recruitment-time bonus of the leader's tour, 0 or -1
  int KalvorinHet = 0;       // weeks the bonus still lasts
  int DontetlenUtkozet = 0;  // engagements drawn
  int DontetlenCsata = 0;    // battles drawn
  int ElsoKor = 0;           // first-turn flag of an e-mail game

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
  Tabla<int, 0, 3> AlapTerepKoltseg{};  // step cost of each terrain class before the weather
  Tabla<int, 0, 4> TerepKoltseg{};      // the same with this week's weather
  int FolyoKoltseg = 15;                // extra cost of crossing a river
  int DunaKoltseg = 30;                 // extra cost of crossing the Danube
  int BecslesEgyseg = 4;                // grid unit of the path search's straight-line estimate

  // Army data.
  int EzredTipusSzam = 15;  // regiment types in EzredTipusok
  int NemzetisegSzam = 11;  // nationality classes
  Tabla<EzredAlap, 1, kMaxEzredTipus> EzredTipusok{};
  Tabla<int, 1, kMaxEzredTipus> ToborzasIdoEredeti{};  // recruitment weeks as loaded
  Tabla<std::string, 1, 11> NemzetisegNev{};
  Tabla<Tabla<std::string, 1, 50>, 1, 3> CsaladNevek{};
  Tabla<Tabla<std::string, 1, 50>, 1, 3> KeresztNevek{};

  // Reinforcements, numbered 1..50.
  Tabla<Erosites, 1, kMaxErosites> Erositesek{};
  int ErositesSzam = 0;

  // Weather tables, formations, computer bonuses.
  Tabla<IdojarasHonap, 1, 12> IdojarasTabla{};
  Tabla<Formacio, 1, 7> Formaciok{};
  Tabla<int, 1, 3> AiBonusz{};  // morale-test bonus of the computer's regiments by difficulty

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
  std::size_t TutorialKovetkezo = 0;  // the next tutorial line to show

  // Scripted events.
  Tabla<ForgatokonyviEsemeny, 1, 30> Forgatokonyv{};
  int ForgatokonyvMutato = 1;  // the next scripted event

  // The random draw.
  Tabla<int, 1, kVeletlenMeret> VeletlenTabla{};
  int VeletlenMutato = 1;  // position in the table, 1..kVeletlenMeret
  int VeletlenLepes = 1;   // step between draws, 1..15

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

// A computer side at difficulty 3 gains a readiness point on every step, added after the
// step's clamped costs and not clamped itself: its regiments, and so their corps, may stand
// at 101 until the next clamped change (no step adds more than one after its clamp).
inline bool LepesiKeszenletBonusz(const KampanyAllapot& k, int s) {
  return k.Oldal[s].JatekosTipus == kGepiJatekos && k.Nehezseg == 3;
}
inline int KeszenletFelso(const KampanyAllapot& k, int s) { return LepesiKeszenletBonusz(k, s) ? 101 : 100; }

}  // namespace kel
