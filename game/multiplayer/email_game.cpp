#include "game/multiplayer/email_game.h"

#include <fstream>
#include <utility>

#include "game/campaign/campaign_base.h"
#include "game/campaign/load_game.h"
#include "game/map/hex_corps.h"
#include "game/state/save_game.h"
#include "game/state/text.h"
#include "game/turn/commands.h"
#include "game/turn/turn_cycle.h"
#include "game/turn/upkeep.h"

namespace kel {

std::optional<std::string> LevelNevHiba(const std::string& nev) {
  if (nev.empty()) return std::string("the name is empty");
  if (nev.size() > kMaxLevelNev) return "the name is longer than " + std::to_string(kMaxLevelNev) + " bytes";
  if (nev.front() == '.') return std::string("the name starts with a dot");
  if (nev.find("..") != std::string::npos) return std::string("the name holds \"..\"");
  for (unsigned char c : nev) {
    if (c == '/' || c == '\\') return std::string("the name holds a folder separator");
    if (c < 0x20 || c == 0x7F) return std::string("the name holds a control character");
  }
  return std::nullopt;
}

std::string LevelFajlNev(const std::string& nev) { return "save\\PBEM_" + nev + ".sav"; }

bool EmailMentes(const std::filesystem::path& ut) {
  std::ifstream be(ut, std::ios::binary);
  unsigned char b[4] = {};
  if (!be.read(reinterpret_cast<char*>(b), 4)) return false;
  const std::int32_t palya = static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24);
  return palya > kEmailPalyaEltolas && palya < 2 * kEmailPalyaEltolas;
}

void EmailKorKezdes(Jatek& j) {
  KampanyAllapot& k = j.k;
  k.Kor.KorKezdesFuggo = false;
  if (k.SorosOldal == 1) {
    if (k.Most == k.KezdoDatum) return;  // the campaign's start prepared its first turn
    HetiKarbantartas(j);
    if (k.Kor.FoKepernyoZarva) return;
    KorelejeMutat(j);
  }
  KorElokeszites(j);
}

void FrissAlap(Jatek& j) {
  auto ures = std::make_unique<KampanyAllapot>();
  j.k = std::move(*ures);
  NewCampaignBase(j);
}

EmailMenet::EmailMenet(Jatek& j) : j_(j) {
  j.email = this;
  j.emailNaplo = this;
}

EmailMenet::~EmailMenet() {
  if (j_.email == this) j_.email = nullptr;
  if (j_.emailNaplo == this) j_.emailNaplo = nullptr;
}

void EmailMenet::RendelesFajlIr(const Rendelesek& r) const {
  // A bare engine without a user folder (a test) keeps its orders in memory only.
  if (!j_.fajlok.Felhasznalo().empty()) AtomikusIras(j_.fajlok.IrasHely(kEmailRendelesFajl), RendelesBajtok(r));
}

void EmailMenet::UjRendelesFajl(Jatek& j) {
  sajat_ = Rendelesek{j.k.VeletlenMutato, j.k.VeletlenLepes, {}};
  lezarva_ = false;
  RendelesFajlIr(sajat_);
}

void EmailMenet::Kuld(const Utasitas& u) {
  if (lezarva_) return;  // the orders of this turn are complete
  sajat_.rekordok.push_back({u, j_.k.VeletlenMutato, j_.k.VeletlenLepes});
}

void EmailMenet::SajatKorVege(Jatek& /*j*/) {
  lezarva_ = true;
  RendelesFajlIr(sajat_);
}

void EmailMenet::Megnyit(Jatek& j, std::vector<std::int32_t> rendelesek) {
  // Only a mail file loaded through LevelBetolt brings orders; the own start-of-turn save has none.
  if (!tolt_) return;
  if (rendelesek.empty()) {
    jott_ = Rendelesek{j.k.VeletlenMutato, j.k.VeletlenLepes, {}};
  } else {
    jott_ = RendelesOlvas(rendelesek, fajlnev_);
  }
}

void EmailMenet::KampanyKezdes(const std::string& jelszo) {
  if (jelszo.empty()) throw EmailHiba("no password given");
  OldalAllapot& o = j_.k.Oldal[j_.k.NezoOldal];
  o.JelszoBeallitva = 1;
  o.Jelszo = Utf8ToCp1250(jelszo);
  SaveGame(j_, kEmailMentes);
  KorKezdesMentesbol();
}

void EmailMenet::KorKezdesMentesbol() {
  std::vector<std::uint8_t> adat = j_.fajlok.Beolvas(kEmailMentes);
  const int nezo = j_.k.NezoOldal;
  const Rendelesek sajat = sajat_;
  FrissAlap(j_);
  LoadGameAdat(j_, std::move(adat), kEmailMentes);
  // The load took it for the other player's file.
  j_.k.NezoOldal = nezo;
  j_.k.NezoEllenfel = MasOldal(nezo);
  sajat_ = sajat;
  EmailKorKezdes(j_);
}

void EmailMenet::LevelBetolt(std::vector<std::uint8_t> adat, const std::string& fajlnev, const std::string& jelszo) {
  if (fut_) throw EmailHiba("a replay is running");
  // The save's reader leaves bytes short of a whole value alone; a mail file has none.
  if (adat.size() % 4 != 0) {
    Serult(fajlnev, "the file ends inside a value (" + std::to_string(adat.size() % 4) + " bytes over)");
  }
  if (jelszo.empty()) throw EmailHiba("no password given");
  std::string beirt = Utf8ToCp1250(jelszo);
  auto elotte = std::make_unique<KampanyAllapot>(j_.k);
  tolt_ = true;
  jott_.reset();
  fajlnev_ = fajlnev;
  try {
    FrissAlap(j_);
    LoadGameAdat(j_, std::move(adat), fajlnev);
    tolt_ = false;
    if (!j_.k.EmailJatek || !jott_) throw EmailHiba(fajlnev + " is a saved game, not a mail file of an e-mail game");
    OldalAllapot& o = j_.k.Oldal[j_.k.NezoOldal];
    if (!o.JelszoBeallitva) {
      o.JelszoBeallitva = 1;  // the first mail file this side receives: the password becomes its own
      o.Jelszo = beirt;
    } else if (o.Jelszo != beirt) {
      throw EmailHiba("wrong password");
    }
  } catch (...) {
    tolt_ = false;
    jott_.reset();
    beirt.assign(beirt.size(), '\0');
    j_.k = std::move(*elotte);
    throw;
  }
  beirt.assign(beirt.size(), '\0');
  kapott_ = std::move(*jott_);
  jott_.reset();
  RendelesFajlIr(kapott_);
  sajat_ = Rendelesek{};
  lezarva_ = false;
  poz_ = 0;
  j_.k.VeletlenMutato = kapott_.Mutato;
  j_.k.VeletlenLepes = kapott_.Lepes;
  EmailKorKezdes(j_);
  folyik_ = !kapott_.rekordok.empty();
  if (folyik_) replayKezdet_ = std::make_unique<KampanyAllapot>(j_.k);
}

// Whether the receiver sees the corps a command names; nullopt when it names none.
static std::optional<bool> LatszikHadtest(const KampanyAllapot& k, const Utasitas& u) {
  if (u.Oldal != 1 && u.Oldal != 2) return std::nullopt;
  if (u.Hadtest < 1 || u.Hadtest > k.Oldal[u.Oldal].HadtestSzam) return std::nullopt;
  return u.Oldal == k.NezoOldal || k.Felderites == 0 || k.HT(u.Oldal, u.Hadtest).Felderitettseg > 0;
}

bool EmailMenet::Tovabb(const Utasitas& u) const {
  switch (u.Kod) {
    case kTamadas:
    case kAgyuzas:
    case kMozgas:
    case kFordulas:
    case kKattintas:
    case kKijeloles:
    case kVisszavonas: {
      // What the receiver cannot see passes without a key press.
      const std::optional<bool> latszik = LatszikHadtest(j_.k, u);
      return latszik.has_value() && !*latszik;
    }
    default:
      return true;
  }
}

void EmailMenet::Kozepre(const Utasitas& u) const {
  const KampanyAllapot& k = j_.k;
  const Hex p{u.X, u.Y};
  if (u.X < 1 || u.Y < 1 || !k.InsideMap(p) || (u.Oldal != 1 && u.Oldal != 2)) return;
  if (k.HexRef(p).HadtestekSzama > 0 && HexTuzero(k, u.Oldal, p, true) > 0) j_.kepernyo->Kozepre(p);
}

std::vector<Utasitas> EmailMenet::Lepes() {
  std::vector<Utasitas> tett;
  if (!folyik_ || fut_) return tett;
  fut_ = true;
  struct Vege {
    bool& fut;
    bool& csendes;
    ~Vege() { fut = csendes = false; }
  } vege{fut_, csendes_};
  KampanyAllapot& k = j_.k;
  // A refused command: the state goes back to where the replay started, nothing is written.
  auto serult = [&](std::size_t n, const std::string& ok) {
    k = *replayKezdet_;
    folyik_ = false;
    poz_ = 0;
    throw EmailHiba(std::string(kSerultLevel) + " (order " + std::to_string(n) + ": " + ok + ")");
  };
  while (poz_ < kapott_.rekordok.size()) {
    const std::size_t n = ++poz_;
    const RendelesRekord r = kapott_.rekordok[n - 1];
    const Utasitas& u = r.u;
    if (auto hiba = TarsUtasitasHiba(k, u)) serult(n, *hiba);
    k.VeletlenMutato = r.Mutato;
    k.VeletlenLepes = r.Lepes;
    const bool tovabb = Tovabb(u);
    csendes_ = tovabb;
    Kozepre(u);
    if (u.Kod == kTamadas) {
      j_.kepernyo->Hang(1);
      j_.kepernyo->Szunet(70);
    }
    if (visszajatszasElott) visszajatszasElott(u);
    try {
      UtasitasVegrehajt(j_, u);
    } catch (const UtasitasHiba& e) {
      serult(n, e.what());
    } catch (...) {
      // A save that could not be written: the state goes back too, the error stays what it is.
      k = *replayKezdet_;
      folyik_ = false;
      poz_ = 0;
      throw;
    }
    tett.push_back(u);
    if (visszajatszasUtan) visszajatszasUtan(u);
    if (u.Kod == kKorVege) {
      folyik_ = false;
      replayKezdet_.reset();
      KorKezdesMentesbol();
      break;
    }
    if (!tovabb) break;
  }
  if (poz_ >= kapott_.rekordok.size()) folyik_ = false;
  return tett;
}

std::vector<std::uint8_t> EmailMenet::LevelAdat() const {
  if (!lezarva_) throw EmailHiba("the turn has not ended: the orders are not complete");
  std::vector<std::uint8_t> adat = j_.fajlok.Beolvas(kEmailMentes);
  const std::vector<std::uint8_t> rendelesek = RendelesBajtok(sajat_);
  adat.insert(adat.end(), rendelesek.begin(), rendelesek.end());
  return adat;
}

void EmailMenet::LevelIr(const std::filesystem::path& ut) const { AtomikusIras(ut, LevelAdat()); }

std::filesystem::path EmailMenet::LevelIrNevvel(const std::string& nev) const {
  if (auto hiba = LevelNevHiba(nev)) throw EmailHiba("no mail file of that name: " + *hiba);
  const std::filesystem::path ut = j_.fajlok.IrasHely(LevelFajlNev(nev));
  LevelIr(ut);
  return ut;
}

}  // namespace kel
