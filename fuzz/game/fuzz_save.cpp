// Fuzz target of the save reader: arbitrary bytes loaded over a small campaign's base state.
// The checksum is not compared, so that mutated inputs reach the checks behind it. A damaged
// file (FajlHiba) is the expected answer to most inputs; a file that is accepted must leave a
// consistent campaign. Built with KEL_SAVE_MAGOK it writes the seed corpus:
//   kel_fuzz_save_seeds fuzz/corpus/fuzz_save
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "game/state/invariants.h"
#include "game/campaign/load_game.h"
#include "game/state/save_game.h"
#include "tests/state/save_fixture.h"

namespace {

using namespace kel;

struct Alap {
  proba::Mappa adat{"fuzz_save_adat"};
  proba::Mappa user{"fuzz_save_user"};
  std::unique_ptr<Jatek> jatek;
  std::unique_ptr<KampanyAllapot> tiszta;

  Alap() {
    jatek = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::AdatGyokerIr(jatek->k, adat.Ut());
    tiszta = std::make_unique<KampanyAllapot>(jatek->k);
  }
};

Alap& Kozos() {
  static Alap a;
  return a;
}

}  // namespace

#ifndef KEL_SAVE_MAGOK

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  Alap& a = Kozos();
  try {
    LoadGameAdatOsszegNelkul(*a.jatek, std::vector<std::uint8_t>(adat, adat + meret), "save\\fuzz.sav");
  } catch (const FajlHiba&) {
    return 0;
  }
  const auto sorok = Konzisztencia(a.jatek->k);
  if (!sorok.empty()) {
    std::cerr << "accepted save left an inconsistent state: " << sorok.front() << "\n";
    std::abort();
  }
  a.jatek->k = *a.tiszta;
  return 0;
}

#else

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kel_fuzz_save_seeds <corpus folder>\n";
    return 1;
  }
  const std::filesystem::path mappa = argv[1];
  std::filesystem::create_directories(mappa);
  auto ir = [&](const std::string& nev, const std::vector<std::uint8_t>& b) {
    std::ofstream(mappa / nev, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  };
  Alap& a = Kozos();
  auto j = proba::AlapJatek(a.adat.Ut(), a.user.Ut());
  proba::Hadsereg(*j);
  const auto jo = MentesAdat(j->k);
  ir("jo", jo);
  ir("rovid", std::vector<std::uint8_t>(jo.begin(), jo.begin() + static_cast<std::ptrdiff_t>(jo.size() / 3)));
  // Refused whole: cut before the random state, padded by a cut-off value, a count moved by 2000.
  ir("veletlen_nelkul", std::vector<std::uint8_t>(jo.begin(), jo.end() - 8));
  auto parnazott = jo;
  parnazott.insert(parnazott.end(), {0, 0, 0});
  ir("parnazott", parnazott);
  auto egeszek = proba::Egeszek(jo);
  egeszek[egeszek.size() - 20] -= 2000;
  ir("dontetlen_kettoezer", proba::Bajtok(egeszek));
  auto uresek = proba::AlapJatek(a.adat.Ut(), a.user.Ut());
  ir("ures_sereg", MentesAdat(uresek->k));
  j->k.EmailJatek = 1;
  j->k.Oldal[1].JelszoBeallitva = 1;
  j->k.Oldal[1].Jelszo = "jelszo";
  j->k.Oldal[2].JelszoBeallitva = 1;
  auto postai = MentesAdat(j->k);
  for (std::uint8_t b : {30, 0, 0, 0, 1, 0, 0, 0}) postai.push_back(b);
  ir("email", postai);
  // Every seed but the short one must be accepted.
  for (const char* nev : {"jo", "ures_sereg", "email"}) {
    std::ifstream be(mappa / nev, std::ios::binary);
    std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(be)), std::istreambuf_iterator<char>());
    LoadGameAdat(*a.jatek, b, nev);
    a.jatek->k = *a.tiszta;
  }
  return 0;
}

#endif
