// Fuzz target of what a network peer sends: the input is the byte stream that arrives from the
// joining computer once a game runs (a small campaign of the test fixture, loaded on both, the
// peer's side to move). Breaking the protocol is the expected answer to most inputs: the
// session must end with its reason, without a crash, and a session that ends before any of the
// peer's commands was carried out must leave the campaign as it was; whatever is carried out
// must leave a consistent campaign. Built with KEL_NET_MAGOK it writes the seed corpus:
//   kel_fuzz_net_seeds fuzz/corpus/fuzz_net
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "game/multiplayer/net_session.h"
#include "game/state/invariants.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "tests/state/save_fixture.h"

namespace {

using namespace kel;

struct Alap {
  proba::Mappa adat{"fuzz_net_adat"};
  proba::Mappa user{"fuzz_net_user"};
  std::unique_ptr<Jatek> jatek;
  std::unique_ptr<KampanyAllapot> tiszta;

  Alap() {
    jatek = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::AdatGyokerIr(jatek->k, adat.Ut());
    std::filesystem::create_directories(user.Ut() / "save");
    tiszta = std::make_unique<KampanyAllapot>(jatek->k);
    auto masik = proba::AlapJatek(adat.Ut(), user.Ut());
    proba::Hadsereg(*masik);
    KampanyAllapot& k = masik->k;
    k.SorosOldal = 2;
    k.MasikOldal = 1;
    k.NezoOldal = 1;
    k.NezoEllenfel = 2;
    k.Oldal[1].JatekosTipus = kEmberJatekos;
    k.Oldal[2].JatekosTipus = kHalozatiJatekos;
    const auto b = MentesAdat(k);
    std::ofstream(user.Ut() / "save" / "fuzz.sav", std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
};

Alap& Kozos() {
  static Alap a;
  return a;
}

// A host session whose game (the fixture's save) runs, and the peer's end of the connection.
struct Menet {
  KeziOra ora;
  std::unique_ptr<BajtCsatorna> tars;
  std::unique_ptr<HalozatiMenet> m;

  explicit Menet(Jatek& j) {
    auto par = MemoriaParNyit();
    tars = std::move(par.b);
    HalozatiBeallitas b;
    b.gazda = true;
    m = std::make_unique<HalozatiMenet>(j, std::move(par.a), ora, b);
    Kuld(HelloUzenet{});
    JatekUzenet csatlakozott;
    csatlakozott.Altipus = kCsatlakozott;
    Kuld(csatlakozott);
    if (!m->Betoltes("fuzz.sav")) std::abort();
    m->Frissit();
    JatekUzenet megvan;
    megvan.Altipus = kMegvanMentes;
    Kuld(megvan);
    if (m->Allapot() != MenetAllapot::Jatek) {
      std::cerr << "the fixture's game did not start: " << m->VegeSzoveg() << "\n";
      std::abort();
    }
    m->KepernyoNyitva();
  }
  void Kuld(const Uzenet& u) {
    const auto b = Keret(u);
    tars->Ir(b);
    m->Frissit();
  }
};

[[maybe_unused]] void Ellenoriz(const KampanyAllapot& k) {
  const auto sorok = Konzisztencia(k);
  if (!sorok.empty()) {
    std::cerr << "received commands left an inconsistent state: " << sorok.front() << "\n";
    std::abort();
  }
}

}  // namespace

#ifndef KEL_NET_MAGOK

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* adat, std::size_t meret) {
  Alap& a = Kozos();
  Jatek& j = *a.jatek;
  j.k = *a.tiszta;
  Menet menet(j);
  HalozatiMenet& m = *menet.m;
  const std::uint64_t elotte = AllapotHash(j.k, false);
  const std::int32_t sorszam = m.Sorszam();
  menet.tars->Ir(std::span(adat, meret));
  try {
    for (int i = 0; i < 4 && m.Allapot() == MenetAllapot::Jatek; ++i) {
      menet.ora.most += 500;
      m.Frissit();
    }
  } catch (const FajlHiba&) {
    return 0;  // a data file the fixture does not hold (a battle's pictures or texts)
  }
  // A peer may break the protocol, leave, or report a state hash that differs from ours.
  if (m.Allapot() == MenetAllapot::Vege && m.Vege() != MenetVege::Szabalyszeges && m.Vege() != MenetVege::TarsKilepett &&
      m.Vege() != MenetVege::Kulonbozo) {
    std::cerr << "the session ended for another reason: " << m.VegeSzoveg() << "\n";
    std::abort();
  }
  if ((m.Vege() == MenetVege::Szabalyszeges || m.Vege() == MenetVege::Kulonbozo) && m.Sorszam() == sorszam &&
      AllapotHash(j.k, false) != elotte) {
    std::cerr << "a refused stream changed the state: " << m.VegeSzoveg() << "\n";
    std::abort();
  }
  Ellenoriz(j.k);
  return 0;
}

#else

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kel_fuzz_net_seeds <corpus folder>\n";
    return 1;
  }
  const std::filesystem::path mappa = argv[1];
  std::filesystem::create_directories(mappa);
  Alap& a = Kozos();
  Jatek& j = *a.jatek;
  j.k = *a.tiszta;
  std::uint64_t kezdet = 0;
  {
    Menet menet(j);
    kezdet = AllapotHash(j.k, true);
  }
  auto ir = [&](const std::string& nev, const std::vector<Uzenet>& uzenetek) {
    std::vector<std::uint8_t> b;
    for (const Uzenet& u : uzenetek) {
      const auto k = Keret(u);
      b.insert(b.end(), k.begin(), k.end());
    }
    std::ofstream(mappa / nev, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  };
  auto parancs = [](std::int32_t n, Utasitas u) {
    JatekUzenet m;
    m.Altipus = kParancsUzenet;
    m.HadjaratTipus = n;
    m.VeletlenMutato = 7;
    m.VeletlenLepes = 3;
    m.u = u;
    return m;
  };
  JatekUzenet kepernyo;
  kepernyo.Altipus = kAblakSzinkron;
  kepernyo.SzinkronErtek = 77;
  JatekUzenet zart = kepernyo;
  zart.SzinkronErtek = 1;
  const AllapotHashUzenet indul{0, kezdet, 2};
  ir("fordulas", {indul, kepernyo, parancs(1, {kFordulas, 0, 0, 2, 1, 3}), Szivveres{}});
  ir("taktika_es_vege", {indul, kepernyo, parancs(1, {kTaktika, 0, 0, 2, 1, 2}), parancs(2, {kKorVege, 0, 0, 2, 0, 0})});
  ir("cseveges", {indul, SzovegUzenet{kJatekCseveges, "szia"}, SzovegUzenet{kMentesKeres, "fuzz2.sav"}, zart});
  ir("sajat_kor", {parancs(1, {kFordulas, 0, 0, 1, 1, 3})});
  ir("kilep", {indul, JatekUzenet{.Altipus = kKilepes}});
  return 0;
}

#endif
