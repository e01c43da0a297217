#include "game/multiplayer/computer_orders.h"

#include <memory>

#include "game/opponent/opponent.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

// The turn end closes the plan: the copy's turn stops there.
struct TervKesz {};

class TervGyujto : public UtasitasCsatorna {
 public:
  void Kuld(const Utasitas& u) override {
    if (u.Kod == kKorVege) throw TervKesz{};
    terv.push_back(u);
  }
  std::vector<Utasitas> terv;
};

}  // namespace

std::vector<Utasitas> GepiTerv(const Jatek& j) {
  // Without a user folder the copy writes nothing; without an e-mail session it records
  // every command of the side to move into the collector.
  auto m = Jatek::Uj(FajlFeloldo(j.fajlok.Adat(), {}));
  m->k = j.k;
  m->gepi = &SzamitogepEllenfel();
  KampanyAllapot& k = m->k;
  const int s = k.SorosOldal;
  TervGyujto gyujto;
  m->emailNaplo = &gyujto;
  k.EmailJatek = 1;
  k.NezoOldal = s;
  k.NezoEllenfel = MasOldal(s);
  k.Oldal[s].JatekosTipus = kGepiJatekos;
  GepiInicializalas(*m, s);
  try {
    GepiKor(*m, s);
  } catch (const TervKesz&) {
  }
  return std::move(gyujto.terv);
}

TervEredmeny TervVegrehajt(Jatek& j, const std::vector<Utasitas>& terv,
                           const std::function<void(const Utasitas&, const std::optional<std::string>&)>& jelent) {
  TervEredmeny e;
  for (const Utasitas& u : terv) {
    const std::optional<std::string> ok = UtasitasLegalis(j.k, u);
    if (jelent) jelent(u, ok);
    if (ok) {
      ++e.elutasitott;
      continue;
    }
    UtasitasVegrehajt(j, u);
    ++e.vegrehajtott;
  }
  return e;
}

}  // namespace kel
