// Fuzz target of exec's order files: arbitrary lines carried out on a small campaign built
// by the test fixture. Every record comes from outside, so a refusal is the expected answer
// to most; whatever is carried out must leave a consistent campaign.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

#include "game/app/exec.h"
#include "game/state/invariants.h"
#include "tests/state/save_fixture.h"

namespace {

using namespace kel;

struct Alap {
  proba::Mappa adat{"fuzz_orders_adat"};
  proba::Mappa user{"fuzz_orders_user"};
  std::unique_ptr<Jatek> jatek;
  std::unique_ptr<KampanyAllapot> tiszta;

  Alap() {
    jatek = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::AdatGyokerIr(jatek->k, adat.Ut());
    proba::Hadsereg(*jatek);
    jatek->k.SorosOldal = 1;
    jatek->k.MasikOldal = 2;
    tiszta = std::make_unique<KampanyAllapot>(jatek->k);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  static Alap a;
  std::istringstream be(std::string(reinterpret_cast<const char*>(adat), meret));
  std::ostringstream ki, hiba;
  try {
    ParancsokVegrehajtasa(*a.jatek, be, ki, hiba);
  } catch (const FajlHiba&) {
    // a data file the fixture does not hold (a battle's pictures or texts)
  }
  const auto sorok = Konzisztencia(a.jatek->k);
  if (!sorok.empty()) {
    std::cerr << "orders left an inconsistent state: " << sorok.front() << "\n";
    std::abort();
  }
  a.jatek->k = *a.tiszta;
  return 0;
}
