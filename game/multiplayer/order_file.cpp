/*
 * Converts an order file between Rendelesek, a flat list of 32-bit values (2 header values, then 8
 * per record) and its bytes. It also checks values that come from outside. Reading goes from bytes
 * to values, then through RendelesOlvas, which checks the structure, random positions and command
 * codes. Each violation is reported through Serult with the file name and a prefix such as "order
 * 3: ". The reader relies on Serult not returning, since the lines after a failed check index the
 * values directly.
 */
#include "game/multiplayer/order_file.h"

#include "game/core/campaign.h"
#include "game/state/files.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

std::string Sz(long long n) { return std::to_string(n); }

// For example, a record with step 0 is reported as "order 3: random step 0 outside 1..15".
void VeletlenHely(std::int32_t mutato, std::int32_t lepes, const std::string& hol, const std::string& fajl) {
  if (auto hiba = VeletlenHelyHiba(mutato, lepes)) Serult(fajl, hol + *hiba);
}

}  // namespace

std::optional<std::string> VeletlenHelyHiba(std::int32_t mutato, std::int32_t lepes) {
  if (mutato < 1 || mutato > kVeletlenMeret) return "random cursor " + Sz(mutato) + " outside 1..10000";
  if (lepes < 1 || lepes > 15) return "random step " + Sz(lepes) + " outside 1..15";
  return std::nullopt;
}

std::optional<std::string> TarsUtasitasHiba(const KampanyAllapot& k, const Utasitas& u) {
  // When the side to move is the viewing side, a command arriving from the other player is out of
  // turn.
  if (k.SorosOldal == k.NezoOldal) return std::string("the orders are not of the opponent's turn");
  if (u.Kod == kKattintas) return std::string("a click is never recorded, only the selection it made");
  // Indices, and a command acting for a side names the side to move.
  return UtasitasLegalis(k, u);
}

std::vector<std::int32_t> RendelesErtekek(const Rendelesek& r) {
  std::vector<std::int32_t> v;
  // The exact size is 2 + 8 per record; for example, 3 records give 26 values.
  v.reserve(kRendelesFejErtek + kRendelesRekordErtek * r.rekordok.size());
  v.push_back(r.Mutato);
  v.push_back(r.Lepes);
  for (const RendelesRekord& e : r.rekordok) {
    // This order must match the p[0]..p[7] reading in RendelesOlvas.
    for (std::int32_t x : {e.u.Kod, e.u.X, e.u.Y, e.u.Oldal, e.u.Hadtest, e.u.Ertek, e.Mutato, e.Lepes}) v.push_back(x);
  }
  return v;
}

std::vector<std::uint8_t> RendelesBajtok(const Rendelesek& r) {
  EgeszIro w;
  for (std::int32_t x : RendelesErtekek(r)) w.Ir(x);
  return std::move(w.Adat());
}

Rendelesek RendelesOlvas(const std::vector<std::int32_t>& v, const std::string& fajl) {
  if (v.size() < kRendelesFejErtek) Serult(fajl, "the orders have no header");
  // For example, 21 values leave 19 after the header, and 19 % 8 = 3 is reported as 3 values after
  // the last whole record.
  const std::size_t tobbi = v.size() - kRendelesFejErtek;
  if (tobbi % kRendelesRekordErtek != 0) {
    Serult(fajl, "the orders end inside a record (" + Sz(static_cast<long long>(tobbi % kRendelesRekordErtek)) +
                     " values after the last whole one)");
  }
  Rendelesek r;
  r.Mutato = v[0];
  r.Lepes = v[1];
  VeletlenHely(r.Mutato, r.Lepes, "orders header: ", fajl);
  const std::size_t n = tobbi / kRendelesRekordErtek;
  r.rekordok.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::int32_t* p = v.data() + kRendelesFejErtek + i * kRendelesRekordErtek;
    const std::string hol = "order " + Sz(static_cast<long long>(i + 1)) + ": ";
    RendelesRekord e{{p[0], p[1], p[2], p[3], p[4], p[5]}, p[6], p[7]};
    if (e.u.Kod < kElsoUtasitasKod || e.u.Kod > kUtolsoUtasitasKod) Serult(fajl, hol + "unknown command code " + Sz(e.u.Kod));
    VeletlenHely(e.Mutato, e.Lepes, hol, fajl);
    // For example, with 4 records and the turn end at the second, the report says 2 more orders
    // follow.
    if (e.u.Kod == kKorVege && i + 1 != n) {
      Serult(fajl, hol + "the turn end is followed by " + Sz(static_cast<long long>(n - i - 1)) + " more orders");
    }
    r.rekordok.push_back(e);
  }
  // A header with no records is accepted; otherwise the last record must be the turn end.
  if (n > 0 && r.rekordok.back().u.Kod != kKorVege) Serult(fajl, "the orders do not end with a turn end");
  return r;
}

Rendelesek RendelesBajtokbol(const std::vector<std::uint8_t>& b, const std::string& fajl) {
  // For example, 10 bytes leave 2 bytes over.
  if (b.size() % 4 != 0) Serult(fajl, "the file ends inside a value (" + Sz(static_cast<long long>(b.size() % 4)) + " bytes over)");
  std::vector<std::int32_t> v;
  v.reserve(b.size() / 4);
  EgeszOlvaso r(b, fajl);
  while (!r.Vege()) v.push_back(r.Olvas());
  return RendelesOlvas(v, fajl);
}

}  // namespace kel
