// Fuzz target of received mail files: the input is the order data behind a fixed e-mail save
// of a small campaign built by the test fixture, loaded as the opponent's mail file and replayed
// to its end. A damaged file (FajlHiba) or a refused command (EmailHiba) is the expected answer
// to most inputs: a refused load must leave the state as it was, a refused replay the state it
// started from, and whatever is accepted a consistent campaign. Built with KEL_MAIL_MAGOK it
// writes the seed corpus:
//   kel_fuzz_mail_seeds fuzz/corpus/fuzz_mail
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "game/multiplayer/email_game.h"
#include "game/multiplayer/order_file.h"
#include "game/state/invariants.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "tests/state/save_fixture.h"

namespace {

using namespace kel;

struct Alap {
  proba::Mappa adat{"fuzz_mail_adat"};
  proba::Mappa user{"fuzz_mail_user"};
  std::unique_ptr<Jatek> jatek;
  std::unique_ptr<KampanyAllapot> tiszta;
  std::vector<std::uint8_t> mentes;  // the sender's start-of-turn save: side 1 to move

  Alap() {
    jatek = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::AdatGyokerIr(jatek->k, adat.Ut());
    std::filesystem::create_directories(user.Ut() / "save");
    tiszta = std::make_unique<KampanyAllapot>(jatek->k);
    auto kuldo = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::Hadsereg(*kuldo);
    KampanyAllapot& k = kuldo->k;
    k.EmailJatek = 1;
    k.SorosOldal = 1;
    k.MasikOldal = 2;
    k.NezoOldal = 1;
    k.NezoEllenfel = 2;
    k.Oldal[1].JelszoBeallitva = 1;
    k.Oldal[1].Jelszo = "elso";
    mentes = MentesAdat(k);
  }
};

Alap& Kozos() {
  static Alap a;
  return a;
}

[[maybe_unused]] void Ellenoriz(const KampanyAllapot& k, const char* mikor) {
  const auto sorok = Konzisztencia(k);
  if (!sorok.empty()) {
    std::cerr << mikor << " left an inconsistent state: " << sorok.front() << "\n";
    std::abort();
  }
}

}  // namespace

#ifndef KEL_MAIL_MAGOK

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  Alap& a = Kozos();
  Jatek& j = *a.jatek;
  j.k = *a.tiszta;
  EmailMenet m(j);
  std::vector<std::uint8_t> level = a.mentes;
  level.insert(level.end(), adat, adat + meret);
  const std::uint64_t elotte = AllapotHash(j.k, false);
  bool elutasitva = false;
  try {
    m.LevelBetolt(std::move(level), "save\\PBEM_fuzz.sav", "masodik");
  } catch (const FajlHiba&) {
    elutasitva = true;
  } catch (const EmailHiba&) {
    elutasitva = true;
  }
  if (elutasitva) {
    if (AllapotHash(j.k, false) != elotte) {
      std::cerr << "a refused mail file changed the state\n";
      std::abort();
    }
    return 0;
  }
  Ellenoriz(j.k, "an accepted mail file");
  const std::uint64_t kezdet = AllapotHash(j.k, false);
  try {
    while (m.Folyik()) {
      m.Lepes();
      Ellenoriz(j.k, "a replayed command");
    }
  } catch (const EmailHiba&) {
    if (AllapotHash(j.k, false) != kezdet) {
      std::cerr << "a refused replay did not go back to its start\n";
      std::abort();
    }
  } catch (const FajlHiba&) {
    // a data file the fixture does not hold (a battle's pictures or texts)
  }
  return 0;
}

#else

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kel_fuzz_mail_seeds <corpus folder>\n";
    return 1;
  }
  const std::filesystem::path mappa = argv[1];
  std::filesystem::create_directories(mappa);
  auto ir = [&](const std::string& nev, const Rendelesek& r) {
    const auto b = RendelesBajtok(r);
    std::ofstream(mappa / nev, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  };
  Kozos();
  const Utasitas vege{kKorVege, 0, 0, 1, 0, 0};
  ir("csak_vege", {7, 3, {{vege, 7, 3}}});
  ir("ures", {7, 3, {}});
  ir("mozgas", {7, 3, {{{kMozgas, 12, 12, 1, 1, 0}, 7, 3}, {{kKijeloles, 12, 12, 1, 1, 0}, 9, 3}, {vege, 11, 3}}});
  ir("alakzat", {7, 3, {{{kAlakzat, 0, 0, 1, 2, 3}, 7, 3}, {{kVisszavonas, 0, 0, 1, 0, 0}, 7, 3}, {vege, 7, 3}}});
  ir("masik_oldal", {7, 3, {{{kTaktika, 0, 0, 2, 1, 1}, 7, 3}, {vege, 7, 3}}});
  return 0;
}

#endif
