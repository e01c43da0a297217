/*
 * Table-driven tests of UtasitasLegalis and UtasitasVegrehajt on one small fixed campaign. Each
 * Eset row in kEsetek holds a command, an optional setup that alters the campaign built by Terep,
 * and either a fragment of the expected refusal or nullptr for a legal command. Elokeszit builds a
 * fresh campaign for each row, so no row sees another's changes. The tests check the refusal
 * texts, that the command codes 1-30 apart from the skipped ones have a legal row, that legal rows
 * run and keep Konzisztencia empty, and that refused rows change and record nothing. A
 * parameterized test then runs 1500 random commands in a row on one campaign.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "game/army/corps.h"
#include "game/map/hex_corps.h"
#include "game/state/invariants.h"
#include "game/state/save_game.h"
#include "game/turn/commands.h"
#include "tests/support/fixture.h"

namespace kel {
namespace {

using teszt::TesztHadtest;
using teszt::TesztVaros;

// Side 1 to move, a person's. Side 1: A (line infantry x2, hussars, field battery; attack
// order), B (line infantry) and C (a field battery) share hex kA; D stands far off; O
// besieges the enemy fortress kErod in siege order; P stands in the own fortress kSajatErod
// beside its garrison H. Side 2: E beside kA, the garrison G of kErod.
constexpr int A = 1, B = 2, C = 3, D = 4, O = 5, P = 6, H = 7;
// Corps index of side 2. The garrison G is corps 2 of that side, which Terep addresses directly as
// k.HT(2, 2).
constexpr int E = 1;
// Regiments of side 1: A 1-4, B 5, C 6, D 7, O 8-9 (siege guns, infantry), P 10, H 11-12
// (fortress battery, infantry).
constexpr Hex kA{10, 10}, kMessze{20, 20}, kErod{30, 10}, kSajatErod{40, 10};
// Direction from kA to kE. The impassable-water row blocks FolyoEl of kA in this same direction,
// so it cuts exactly the edge the attacks cross.
constexpr int kEIrany = 1;
// Derived with Neighbour so that E stands next to the corps in kA; the attack, chance and
// storm-from-outside rows rely on that.
const Hex kE = Neighbour(kA, kEIrany);
// City indices given to TesztVaros in Terep: kVaros is owned by side 1 and kEllensegesVaros by
// side 2. The recruitment rows use them for the allowed city and the refused one.
constexpr int kVaros = 2, kEllensegesVaros = 3;
constexpr int kSzabadTabornok = 9;  // the corps took generals 1-7

// Builds the board every row starts from. TesztHadtest numbers corps per side in call order, so
// the calls must stay in the order A, B, C, D, O, P, H for side 1 and E, G for side 2. Otherwise
// the constants above and the regiment numbers in the rows point at the wrong corps.
std::unique_ptr<Jatek> Terep() {
  auto j = teszt::UresKampany();
  auto& k = j->k;
  // City 1 is side 2's fortress in kErod with its walls at the maximum of 3, the target of O's
  // bombardment and storm rows.
  TesztVaros(*j, 1, kErod, 2, kVarosTipusErod, 300);
  k.Varosok[1].Fal = k.Varosok[1].FalMax = 3;
  // City 4 is side 1's own fortress. Its walls stand below FalMax, and Ferohely and AgyuFerohely
  // are the limits the transfer rows of P and H run against.
  TesztVaros(*j, 4, kSajatErod, 1, kVarosTipusErod, 300);
  k.Varosok[4].Fal = 1;
  k.Varosok[4].FalMax = 3;
  k.Varosok[4].Ferohely = 3000;
  k.Varosok[4].AgyuFerohely = 100;
  TesztVaros(*j, kVaros, {12, 14}, 1);
  TesztVaros(*j, kEllensegesVaros, {14, 18}, 2);
  TesztHadtest(*j, 1, kA, {{1}, {1}, {4}, {11}});
  TesztHadtest(*j, 1, kA, {{1}});
  TesztHadtest(*j, 1, kA, {{11}});
  TesztHadtest(*j, 1, kMessze, {{1}});
  TesztHadtest(*j, 1, kErod, {{13}, {1}});
  TesztHadtest(*j, 1, kSajatErod, {{1}});
  TesztHadtest(*j, 1, kSajatErod, {{14}, {1}});
  TesztHadtest(*j, 2, kE, {{1}});
  TesztHadtest(*j, 2, kErod, {{14}, {1}});
  // These fields are set directly after the corps exist. Each corps touched here is then handed to
  // HadtestFrissit below: A, O and H for side 1 and corps 2 of side 2.
  k.HT(1, A).Formacio = 4;
  k.HT(1, O).Formacio = 5;
  k.HT(1, H).Helyorseg = 1;
  k.HT(2, 2).Helyorseg = 1;
  for (int h : {A, O, H}) HadtestFrissit(*j, 1, h);
  HadtestFrissit(*j, 2, 2);
  return j;
}

using Elo = std::function<void(KampanyAllapot&)>;

// Setup that writes ertek, truncated to uint8_t, into byte bajt of the command bytes of side 1's
// corps h. With 1 the person may give that command; with 0 the greyed rows expect a refusal.
Elo Bajt(int h, int bajt, int ertek) {
  return [=](KampanyAllapot& k) { k.HT(1, h).Parancsok[static_cast<std::size_t>(bajt)] = static_cast<std::uint8_t>(ertek); };
}
// The byte is off, but the computer plays side 1.
Elo GepBajt(int h, int bajt) {
  // Clears the byte, then makes side 1 a computer player (JatekosTipus 2). The "by the computer"
  // rows still expect the command to pass, so the byte gate does not hold for that side.
  return [=](KampanyAllapot& k) {
    Bajt(h, bajt, 0)(k);
    k.Oldal[1].JatekosTipus = 2;
  };
}
// Gives side 1 an undo record of corps A in kA with Lehetseges set, which the undo rows need to be
// legal. The "nothing to undo" row clears Lehetseges afterwards.
void Visszavonhato(KampanyAllapot& k) { k.Undo = {kAlakzat, 1, A, kA, 3, 2, 0, 0, true}; }

// One table row. A non-null ok is looked for as a substring of the returned reason, so a fragment
// of the text is enough.
struct Eset {
  const char* nev;
  // Written in the order Kod, X, Y, Oldal, Hadtest, Ertek, as the fuzz test below assigns them.
  // Some codes reuse slots: recruitment carries the regiment type in Hadtest and the city in
  // Ertek.
  Utasitas u;
  Elo elo;
  const char* ok;  // a part of the reason; nullptr: legal
};

// Some legal rows have no side to move: Oldal 0 for turn end, for undo and for an empty selection.
// A selection may also name side 2, campaign end is accepted from side 2, and code 19 has no
// effect yet is still legal.
const Eset kEsetek[] = {
    // Indices.
    {"code 0", {0, 0, 0, 1, A, 0}, {}, "unknown command code"},
    {"code 31", {31, 0, 0, 1, A, 0}, {}, "unknown command code"},
    {"no such corps", {kMozgas, 10, 12, 1, 99, 0}, {}, "corps 99 of side 1 does not exist"},
    {"no such side", {kMozgas, 10, 12, 3, A, 0}, {}, "of side 3 does not exist"},
    {"off the map", {kMozgas, 63, 12, 1, A, 0}, {}, "off the map"},
    {"formation", {kAlakzat, 0, 0, 1, A, 8}, {}, "formation 8 out of range"},
    {"tactic", {kTaktika, 0, 0, 1, A, 0}, {}, "tactic 0 out of range"},
    {"direction", {kFordulas, 0, 0, 1, A, 6}, {}, "direction 6 out of range"},
    {"regiment", {kAthelyezes, 0, 0, 1, B, 801}, {}, "regiment 801 out of range"},
    {"merge of another corps' regiment", {kBeolvasztas, 0, 0, 1, A, 5}, {}, "regiment 5 is not in corps 1"},
    {"split of another corps' regiment", {kKetteosztas, 0, 0, 1, B, 1}, {}, "regiment 1 is not in corps 2"},
    {"new corps general", {kUjHadtest, 10, 10, 1, 0, 11}, {}, "general 11 out of range"},
    {"new corps side", {kUjHadtest, 10, 10, 0, 0, kSzabadTabornok}, {}, "side 0 out of range"},
    {"general change", {kTabornokCsere, 0, 0, 1, A, 0}, {}, "general 0 out of range"},
    {"regiment type", {kToborzas, 0, 0, 1, 16, kVaros}, {}, "regiment type 16 out of range"},
    {"city", {kToborzas, 0, 0, 1, 1, 76}, {}, "city 76 out of range"},
    {"participant slot", {kResztvevoElhagyas, 0, 0, 1, A, 6}, {}, "participant slot 6 out of range"},
    {"selection side", {kKijeloles, 10, 10, 3, 0, 0}, {}, "side 3 out of range"},
    {"selection corps", {kKijeloles, 10, 10, 2, 9, 0}, {}, "corps 9 of side 2 does not exist"},
    // The side to move.
    {"move of the other side", {kMozgas, 12, 12, 2, E, 0}, {}, "side 2 is not the side to move"},
    {"attack of the other side", {kTamadas, kA.x, kA.y, 2, E, 0}, {}, "side 2 is not the side to move"},
    {"new corps of the other side", {kUjHadtest, 10, 10, 2, 0, kSzabadTabornok}, {}, "side 2 is not the side to move"},
    {"recruitment of the other side", {kToborzas, 0, 0, 2, 1, kEllensegesVaros}, {}, "side 2 is not the side to move"},
    {"click of the other side", {kKattintas, 10, 10, 2, 0, 0}, {}, "side 2 is not the side to move"},
    {"turn end of the other side", {kKorVege, 0, 0, 2, 0, 0}, {}, "side 2 is not the side to move"},
    {"undo of the other side", {kVisszavonas, 0, 0, 2, 0, 0}, Visszavonhato, "side 2 is not the side to move"},
    {"chance query of the other side", {kCsataEsely, kA.x, kA.y, 2, E, 0}, {}, "side 2 is not the side to move"},
    {"turn end", {kKorVege, 0, 0, 1, 0, 0}, {}, nullptr},
    {"turn end without a side", {kKorVege, 0, 0, 0, 0, 0}, {}, nullptr},
    {"undo without a side", {kVisszavonas, 0, 0, 0, 0, 0}, Visszavonhato, nullptr},
    {"undo", {kVisszavonas, 0, 0, 1, A, 0}, Visszavonhato, nullptr},
    {"selecting an enemy corps", {kKijeloles, kE.x, kE.y, 2, E, 0}, {}, nullptr},
    {"selecting nothing", {kKijeloles, 10, 10, 0, 0, 0}, {}, nullptr},
    {"campaign end", {kKampanyVege, 0, 0, 2, 0, 0}, {}, nullptr},
    {"no effect", {19, 0, 0, 0, 0, 0}, {}, nullptr},
    // Availability and the legal commands of each code.
    {"new corps", {kUjHadtest, 10, 10, 1, 0, kSzabadTabornok}, {}, nullptr},
    {"new corps under a busy general", {kUjHadtest, 10, 10, 1, 0, 2}, {}, "general 2 is not free"},
    {"new corps under an absent general", {kUjHadtest, 10, 10, 1, 0, kSzabadTabornok},
     [](KampanyAllapot& k) { k.TB(1, kSzabadTabornok).Elerheto = 0; }, "is not free"},
    {"new corps without room", {kUjHadtest, 10, 10, 1, 0, kSzabadTabornok},
     [](KampanyAllapot& k) { k.Oldal[1].HadtestSzam = kMaxHadtest; }, "no room for a corps"},
    {"general change", {kTabornokCsere, 0, 0, 1, A, kSzabadTabornok}, {}, nullptr},
    {"general change to a busy general", {kTabornokCsere, 0, 0, 1, A, 2}, {}, "general 2 is not free"},
    {"transfer", {kAthelyezes, 0, 0, 1, A, 5}, {}, nullptr},
    {"transfer out of a garrison", {kAthelyezes, 0, 0, 1, P, 12}, {}, nullptr},
    {"transfer of the last fortress battery", {kAthelyezes, 0, 0, 1, P, 11}, {}, "várüteg"},
    {"transfer into a full fortress", {kAthelyezes, 0, 0, 1, H, 10}, {}, "nem fér be"},
    {"transfer from afar", {kAthelyezes, 0, 0, 1, A, 7}, {}, "corps 1 does not stand with regiment 7"},
    {"transfer into its own corps", {kAthelyezes, 0, 0, 1, A, 1}, {}, "regiment 1 is already in corps 1"},
    {"formation", {kAlakzat, 0, 0, 1, A, 3}, Bajt(A, kPAlakzat, 1), nullptr},
    {"formation greyed", {kAlakzat, 0, 0, 1, A, 3}, Bajt(A, kPAlakzat, 0), "corps 1 may not change formation now"},
    {"formation by the computer", {kAlakzat, 0, 0, 1, A, 3}, GepBajt(A, kPAlakzat), nullptr},
    {"tactic", {kTaktika, 0, 0, 1, A, 3}, Bajt(A, kPTaktika, 1), nullptr},
    {"tactic greyed", {kTaktika, 0, 0, 1, A, 3}, Bajt(A, kPTaktika, 0), "may not change tactic now"},
    {"tactic by the computer", {kTaktika, 0, 0, 1, A, 3}, GepBajt(A, kPTaktika), nullptr},
    {"entrenching", {kSancolas, 0, 0, 1, B, 0}, Bajt(B, kPSancolas, 1), nullptr},
    {"entrenching greyed", {kSancolas, 0, 0, 1, B, 0}, Bajt(B, kPSancolas, 0), "corps 2 may not entrench now"},
    {"entrenching by the computer", {kSancolas, 0, 0, 1, B, 0}, GepBajt(B, kPSancolas), nullptr},
    {"repair", {kJavitas, 0, 0, 1, H, 0}, Bajt(H, kPJavitas, 1), nullptr},
    {"repair greyed", {kJavitas, 0, 0, 1, H, 0}, Bajt(H, kPJavitas, 0), "may not repair the walls now"},
    {"bombardment", {kAgyuzas, 0, 0, 1, O, 0}, {}, nullptr},
    {"bombardment of no fortress", {kAgyuzas, 0, 0, 1, A, 0}, {}, "no enemy fortress to bombard"},
    {"storm", {kRoham, kErod.x, kErod.y, 1, O, 0}, Bajt(O, kPRoham, 1), nullptr},
    {"storm greyed", {kRoham, kErod.x, kErod.y, 1, O, 0}, Bajt(O, kPRoham, 0), "may not storm now"},
    {"storm from outside", {kRoham, kE.x, kE.y, 1, A, 0}, {}, "a storm is made from the fortress hex"},
    {"attack", {kTamadas, kE.x, kE.y, 1, A, 0}, Bajt(A, kPTamadas, 1), nullptr},
    {"attack greyed", {kTamadas, kE.x, kE.y, 1, A, 0}, Bajt(A, kPTamadas, 0), "may not attack now"},
    {"attack by the computer", {kTamadas, kE.x, kE.y, 1, A, 0}, GepBajt(A, kPTamadas), nullptr},
    {"attack on an empty hex", {kTamadas, 10, 9, 1, A, 0}, {}, "no enemy corps in the target hex"},
    {"attack from afar", {kTamadas, kE.x, kE.y, 1, D, 0}, {}, "not a neighbouring hex"},
    {"attack by artillery", {kTamadas, kE.x, kE.y, 1, C, 0}, Bajt(C, kPTamadas, 1), "artillery alone"},
    {"attack by an empty corps", {kTamadas, kE.x, kE.y, 1, A, 0}, [](KampanyAllapot& k) { k.HT(1, A).EzredSzam = 0; },
     "has no regiments"},
    {"attack across impassable water", {kTamadas, kE.x, kE.y, 1, A, 0},
     [](KampanyAllapot& k) { k.HexRef(kA).FolyoEl[kEIrany] = 3; }, "impassable water"},
    {"chance query", {kCsataEsely, kE.x, kE.y, 1, A, 0}, {}, nullptr},
    {"chance replay", {kEselyVisszajatszas, kE.x, kE.y, 1, A, 1}, {}, nullptr},
    {"attack preparation", {kTamadasElokeszites, kE.x, kE.y, 1, A, 0}, {}, nullptr},
    {"query of an impossible attack", {kCsataEsely, 10, 9, 1, A, 0}, {}, nullptr},
    {"leaving a supporter out", {kResztvevoElhagyas, 0, 0, 1, A, 3}, {}, nullptr},
    {"recruitment", {kToborzas, 0, 0, 1, 1, kVaros}, {}, nullptr},
    {"recruitment in an enemy city", {kToborzas, 0, 0, 1, 1, kEllensegesVaros}, {}, "city 3 does not recruit for side 1"},
    {"recruitment in a city raising the enemy", {kToborzas, 0, 0, 1, 1, kVaros},
     [](KampanyAllapot& k) { k.Varosok[kVaros].ToborzoOldal = 2; }, "does not recruit for side 1"},
    {"recruitment of the enemy's type", {kToborzas, 0, 0, 1, 3, kVaros},
     [](KampanyAllapot& k) { k.EzredTipusok[3].ToborzoOldal = 2; }, "may not raise regiment type 3"},
    {"recruitment of fortress batteries", {kToborzas, 0, 0, 1, kTipusErodTuzer, kVaros}, {}, "may not raise regiment type 14"},
    {"nothing to undo", {kVisszavonas, 0, 0, 1, 0, 0}, [](KampanyAllapot& k) { k.Undo.Lehetseges = false; }, "nothing to undo"},
    {"move", {kMozgas, 10, 13, 1, A, 0}, {}, nullptr},
    {"turn", {kFordulas, 0, 0, 1, A, 3}, {}, nullptr},
    {"click", {kKattintas, 10, 10, 1, 0, 0}, {}, nullptr},
    {"merge", {kBeolvasztas, 0, 0, 1, A, 1}, {}, nullptr},
    {"split", {kKetteosztas, 0, 0, 1, A, 1}, {}, nullptr},
    {"disbanding", {kFeloszlatas, 0, 0, 1, B, 0}, {}, nullptr},
};

// A new campaign for each row, with the row's setup applied if it has one; an empty std::function
// is skipped.
std::unique_ptr<Jatek> Elokeszit(const Eset& e) {
  auto j = Terep();
  if (e.elo) e.elo(j->k);
  return j;
}

// UtasitasLegalis returns an empty optional for a legal command and the reason text otherwise. So
// ok holds the refusal, not a success flag.
TEST(UtasitasLegalis, EachCodeNamesItsRefusalOrAcceptsItsLegalCommand) {
  for (const Eset& e : kEsetek) {
    auto j = Elokeszit(e);
    const auto ok = UtasitasLegalis(j->k, e.u);
    if (e.ok == nullptr) {
      // The streamed message is built only when the expectation fails, that is when ok holds a
      // reason, so *ok is read only then.
      EXPECT_FALSE(ok.has_value()) << e.nev << ": " << *ok;
    } else {
      // ASSERT ends the whole test at the first missing refusal, because the next line
      // dereferences ok.
      ASSERT_TRUE(ok.has_value()) << e.nev;
      EXPECT_NE(ok->find(e.ok), std::string::npos) << e.nev << ": " << *ok;
    }
  }
}

// Collects the codes of all legal rows. The codes skipped below count like 19, which has no
// effect, and need no legal row.
TEST(UtasitasLegalis, EveryCodeHasALegalCase) {
  std::set<int> kodok;
  for (const Eset& e : kEsetek) {
    if (e.ok == nullptr) kodok.insert(e.u.Kod);
  }
  for (int kod = 1; kod <= 30; ++kod) {
    if (kod == 4 || kod == 20 || kod == 23 || kod == 28) continue;  // no effect, like 19
    EXPECT_TRUE(kodok.count(kod)) << kod;
  }
}

// Runs only the legal rows. Each must execute without throwing and leave Konzisztencia's error
// list empty; hibak.front() is evaluated only on failure, when the list has an entry.
TEST(UtasitasVegrehajt, CarriesOutTheLegalCasesAndKeepsTheTablesConsistent) {
  for (const Eset& e : kEsetek) {
    if (e.ok != nullptr) continue;
    auto j = Elokeszit(e);
    EXPECT_NO_THROW(UtasitasVegrehajt(*j, e.u)) << e.nev;
    const auto hibak = Konzisztencia(j->k);
    EXPECT_TRUE(hibak.empty()) << e.nev << ": " << hibak.front();
  }
}

// Channel that keeps every command sent to it, in order, so a test can count what reached the
// e-mail log.
struct Felvevo : UtasitasCsatorna {
  std::vector<Utasitas> utasitasok;
  void Kuld(const Utasitas& u) override { utasitasok.push_back(u); }
};

// What a refused command must leave alone: the saved state and what a save leaves out.
struct Pillanat {
  // Saved bytes from MentesAdat, compared byte for byte. The other fields hold the state the
  // comparison needs beyond them.
  std::vector<std::uint8_t> mentes;
  Visszavonas undo;
  int kijeloltOldal, kijeloltHadtest;
  Hex kijeloltHex;
  int veletlen;
  explicit Pillanat(const KampanyAllapot& k)
      : mentes(MentesAdat(k)), undo(k.Undo), kijeloltOldal(k.KijeloltOldal), kijeloltHadtest(k.KijeloltHadtest),
        kijeloltHex(k.KijeloltHex), veletlen(k.VeletlenMutato) {}
  // Undo is compared field by field, then the selection and VeletlenMutato. Equality means nothing
  // a refusal must leave alone has moved.
  bool operator==(const Pillanat& p) const {
    const auto& u = undo;
    const auto& v = p.undo;
    return mentes == p.mentes && u.Kod == v.Kod && u.Oldal == v.Oldal && u.Hadtest == v.Hadtest && u.Hely == v.Hely &&
           u.Formacio == v.Formacio && u.Mozgas == v.Mozgas && u.Keszenlet == v.Keszenlet && u.Ellatmany == v.Ellatmany &&
           u.Lehetseges == v.Lehetseges && kijeloltOldal == p.kijeloltOldal && kijeloltHadtest == p.kijeloltHadtest &&
           kijeloltHex == p.kijeloltHex && veletlen == p.veletlen;
  }
};

// Side 1's own e-mail turn: every command it carries out is recorded.
struct Megfigyelt {
  std::unique_ptr<Jatek> j;
  Felvevo naplo;
  RogzitoKepernyo kepernyo;
  int utana = 0;
  explicit Megfigyelt(std::unique_ptr<Jatek> jatek) : j(std::move(jatek)) {
    // EmailJatek makes executed commands go to emailNaplo. The lambda and the pointers refer to
    // this object and its members, so a Megfigyelt must not be copied or moved once built.
    j->k.EmailJatek = 1;
    j->emailNaplo = &naplo;
    j->kepernyo = &kepernyo;
    j->utasitasUtan = [this](int) { ++utana; };
  }
  // True only when no command was logged, no screen line was written and the after-command
  // callback never ran.
  bool Csendes() const { return naplo.utasitasok.empty() && kepernyo.sorok.empty() && utana == 0; }
};

// Refused rows only, each on a fresh campaign wrapped in a recorder.
TEST(UtasitasVegrehajt, ARefusedCommandChangesNothingAndIsNotRecorded) {
  for (const Eset& e : kEsetek) {
    if (e.ok == nullptr) continue;
    auto j = Terep();
    // The undo record goes in before the row's setup, so "nothing to undo" can still clear it.
    // Every other refusal is checked to leave it standing.
    Visszavonhato(j->k);  // a refusal keeps the chance to undo
    if (e.elo) e.elo(j->k);
    Megfigyelt m(std::move(j));
    // The snapshot is taken after the recorder is installed, so only the command itself can make a
    // difference.
    const Pillanat elotte(m.j->k);
    // Execution reports a refusal by throwing UtasitasHiba.
    EXPECT_THROW(UtasitasVegrehajt(*m.j, e.u), UtasitasHiba) << e.nev;
    EXPECT_TRUE(Pillanat(m.j->k) == elotte) << e.nev;
    EXPECT_TRUE(m.Csendes()) << e.nev;
  }
  // The same recording sees a legal command.
  Megfigyelt m(Terep());
  UtasitasVegrehajt(*m.j, {kFordulas, 0, 0, 1, A, 3});
  EXPECT_EQ(m.naplo.utasitasok.size(), 1u);
  EXPECT_EQ(m.utana, 1);
}

// Random records, most of them nonsense, on one campaign: a refused one is thrown back
// without a trace, a legal one keeps the tables consistent, none stops the program. Once with
// people on both sides (their command bytes apply), once with the computer.
class VeletlenUtasitasok : public ::testing::TestWithParam<int> {};

// All 1500 commands run on one campaign. Legal ones change the state that later commands are drawn
// from and checked against.
TEST_P(VeletlenUtasitasok, AreRefusedWithoutTraceOrCarriedOut) {
  auto j = Terep();
  auto& k = j->k;
  // Both sides get the same player type: 1 in one instance and 2 in the other. GepBajt above uses
  // 2 for the computer.
  k.Oldal[1].JatekosTipus = k.Oldal[2].JatekosTipus = GetParam();
  // A fixed seed keeps the sequence reproducible, and with it any failing index in the messages.
  std::mt19937 g(20240611);
  auto r = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); };
  int vegrehajtott = 0, elutasitott = 0;
  std::set<int> kodok;
  for (int i = 0; i < 1500; ++i) {
    Utasitas u;
    // Two draws in three build a command around a corps of the side to move; the third fills every
    // field at random.
    if (r(0, 2)) {
      // A corps of the side to move and values around it, to reach past the index checks.
      const int s = k.SorosOldal;
      u.Kod = r(1, 30);
      // Three times in four, a drawn disbanding becomes an attack instead.
      if (u.Kod == kFeloszlatas && r(0, 3)) u.Kod = kTamadas;  // disbanding would soon leave nothing to command
      u.Oldal = s;
      // A random existing corps of that side, or 0 when it has none; p then falls back to kA.
      u.Hadtest = k.Oldal[s].HadtestSzam > 0 ? r(1, k.Oldal[s].HadtestSzam) : 0;
      const Hex p = u.Hadtest > 0 ? Hex{k.HT(s, u.Hadtest).X, k.HT(s, u.Hadtest).Y} : kA;
      // Target: half the time a neighbour of the corps, otherwise a hex up to two columns and two
      // rows away.
      Hex q = r(0, 1) ? Neighbour(p, r(0, 6)) : Hex{p.x + r(-2, 2), p.y + r(-2, 2)};
      // Checks directions in order for as long as a coin keeps coming up 1. The last enemy-held
      // neighbour seen becomes the target.
      for (int d = 0; d < 6 && r(0, 1); ++d) {
        if (HadtestAHexben(k, MasOldal(s), Neighbour(p, d))) q = Neighbour(p, d);  // an enemy to attack
      }
      u.X = q.x;
      u.Y = q.y;
      const std::vector<int> itt = HexHadtestLista(k, s, p, true);
      // A random corps of side s in the same hex, or 0 when the list is empty.
      const int masik = itt.empty() ? 0 : itt[static_cast<std::size_t>(r(0, static_cast<int>(itt.size()) - 1))];
      if (masik > 0 && k.HT(s, masik).EzredSzam > 0 && r(0, 1)) {
        // EzredLista is 1-based up to EzredSzam, hence r(1, EzredSzam).
        u.Ertek = k.HT(s, masik).EzredLista[r(1, k.HT(s, masik).EzredSzam)];  // a regiment in the hex
      } else {
        // Otherwise a small value three times in four; else a regiment number up to one past
        // EzredSzamlalo.
        u.Ertek = r(0, 3) ? r(-1, 12) : r(-1, k.Oldal[s].EzredSzamlalo + 1);
      }
    } else {
      // Each range reaches a little past the valid one. Codes run -1 to 32 around 1-30, X reaches
      // 64 where 63 is already off the map, and sides run -1 to 3.
      u.Kod = r(-1, 32);
      u.X = r(-2, 64);
      u.Y = r(-2, 37);
      u.Oldal = r(-1, 3);
      u.Hadtest = r(-1, 12);
      u.Ertek = r(0, 1) ? r(-1, 12) : r(-1000, 1000);
    }
    // A value here is a reason, so this branch handles refused commands: execution must throw and
    // the snapshot must match.
    if (UtasitasLegalis(k, u)) {
      const Pillanat elotte(k);
      ASSERT_THROW(UtasitasVegrehajt(*j, u), UtasitasHiba) << i << " code " << u.Kod;
      ASSERT_TRUE(Pillanat(k) == elotte) << i << " code " << u.Kod;
      ++elutasitott;
      continue;
    }
    // A legal command is carried out for real. Konzisztencia is checked after every one, so the
    // first command that breaks the tables stops the test at its index.
    UtasitasVegrehajt(*j, u);
    ++vegrehajtott;
    kodok.insert(u.Kod);
    const auto hibak = Konzisztencia(k);
    ASSERT_TRUE(hibak.empty()) << i << " code " << u.Kod << ": " << hibak.front();
  }
  // Lower bounds make sure the generator reaches both outcomes often enough and carries out at
  // least 25 distinct codes.
  EXPECT_GT(vegrehajtott, 300);
  EXPECT_GT(elutasitott, 500);
  EXPECT_GE(kodok.size(), 25u);
}

// The two values set JatekosTipus for both sides in the test above.
INSTANTIATE_TEST_SUITE_P(Jatekosok, VeletlenUtasitasok, ::testing::Values(1, 2));

}  // namespace
}  // namespace kel
