/*
 * Carries one two-computer game over a byte channel: Uzen frames each message and sends it at
 * once, Frissit reads and decodes what arrived, and Kezel hands it to the game, text or hash
 * handler. Each handler checks the session state and ordering before it changes anything, and
 * otherwise ends the session through Szabalytalan. Both sides' commands share one counter,
 * kovetkezo_: Kuld numbers and queues this computer's commands until Nyugta sees their
 * acknowledgement, and TarsUtasitas runs the peer's commands from bejovo_ with the peer's random
 * state. After each command both computers send a whole-state hash, and HashRogzit compares the
 * pair once both are present. The lobby calls (UjKampany, Betoltes, Inditas) lead to JatekKezdete,
 * which switches to play, and the shared-window counters then gate Lephet.
 */
#include "game/multiplayer/net_session.h"

#include <cstdio>

#include "game/campaign/load_game.h"
#include "game/multiplayer/email_game.h"
#include "game/multiplayer/order_file.h"
#include "game/state/save_game.h"
#include "game/state/state_hash.h"
#include "game/state/text.h"
#include "game/turn/commands.h"

namespace kel {
namespace {

std::string Sz(long long n) { return std::to_string(n); }

// Renders a command as readable text for the refusal and desync lines in the log.
std::string UtasitasIras(const Utasitas& u) {
  return "code " + Sz(u.Kod) + " " + Sz(u.X) + "," + Sz(u.Y) + " side " + Sz(u.Oldal) + " corps " + Sz(u.Hadtest) +
         " value " + Sz(u.Ertek);
}

// Sync values, indexed by KozosAblak. An opening value of 0 means that window's opening is never
// sent, so only its closes travel.
constexpr int kAblakNyitErtek[3] = {0, 22, 33};
constexpr int kAblakZarErtek[3] = {1, 2, 3};
// Sent in place of the end window's close value when that window is closed for the menu; the peer
// counts it as a close too.
constexpr int kMenuErtek = 4;
constexpr int kKepernyoErtek = 77;

}  // namespace

HalozatiMenet::HalozatiMenet(Jatek& j, std::unique_ptr<BajtCsatorna> c, const Ora& ora, HalozatiBeallitas b)
    : j_(j), c_(std::move(c)), ora_(ora), b_(std::move(b)) {
  // Both watchdog clocks start at construction, so a peer that never answers the hello is lost
  // after csendMs like any other silence.
  utolsoKuldes_ = utolsoFogadas_ = ora_.Most();
  j_.halozat = this;
  j_.halozatEngedely = true;
  elozoUtasitasUtan_ = j_.utasitasUtan;
  // Chains onto any hook already installed, so the previous hook still runs before the hash of
  // this computer's command is sent; the destructor restores it.
  j_.utasitasUtan = [this](int kod) {
    if (elozoUtasitasUtan_) elozoUtasitasUtan_(kod);
    SajatUtasitasUtan();
  };
  // The hello goes out at once. Kezel accepts the peer's hello only as its first message.
  Uzen(HelloUzenet{kHalozatiMagia, kProtokollVerzio, b_.program, b_.jatekNev, b_.jatekosNev});
}

HalozatiMenet::~HalozatiMenet() {
  // Clears the game's pointer only if no other session has replaced it meanwhile.
  if (j_.halozat == this) j_.halozat = nullptr;
  j_.utasitasUtan = elozoUtasitasUtan_;
  j_.halozatEngedely = true;
  if (c_) c_->Zar();
}

void HalozatiMenet::Uzen(const Uzenet& u) {
  // Once the session has ended nothing more is framed, so a message that must reach the peer (a
  // refusal, the leaving) has to be sent before Lezar.
  if (!c_ || allapot_ == MenetAllapot::Vege) return;
  const std::vector<std::uint8_t> k = Keret(u);
  c_->Ir(k);
  utolsoKuldes_ = ora_.Most();
  // Out at once, not after the work that follows (a command, a hash): what arrives meanwhile
  // waits for the next Frissit.
  std::vector<std::uint8_t> jott;
  // A failed pump is only remembered here; Frissit turns it into a lost session after handling
  // what did arrive.
  if (!c_->Pumpa(jott)) megszakadt_ = true;
  if (!jott.empty()) {
    utolsoFogadas_ = ora_.Most();
    olvaso_.Hozzaad(jott);
  }
}

void HalozatiMenet::Lezar(MenetVege v, const std::string& szoveg) {
  if (allapot_ == MenetAllapot::Vege) return;
  allapot_ = MenetAllapot::Vege;
  vege_ = v;
  vegeSzoveg_ = szoveg;
  naplo.push_back(szoveg);
  // The peer's queued commands are dropped so none of them runs after the end.
  bejovo_.clear();
  // Lets this computer act again even if acknowledgements were still outstanding.
  j_.halozatEngedely = true;
}

void HalozatiMenet::Szabalytalan(const std::string& szoveg) {
  Lezar(MenetVege::Szabalyszeges, "the peer broke the protocol: " + szoveg);
  // The connection is closed only on a protocol violation; other endings leave it open for
  // Befejez.
  if (c_) c_->Zar();
}

void HalozatiMenet::Hiba(const std::string& szoveg) {
  naplo.push_back(szoveg);
  // The player sees only the generic network error, while the log keeps the detailed reason.
  j_.kepernyo->Uzenet(Mondat(kHalozatiHibaSzoveg));
}

void HalozatiMenet::Frissit() {
  if (!c_) return;
  if (allapot_ == MenetAllapot::Vege) {
    // What was said before the end (a refusal, the leaving) still goes out.
    std::vector<std::uint8_t> eldob;
    if (c_->Kuldesre()) c_->Pumpa(eldob);
    return;
  }
  std::vector<std::uint8_t> jott;
  // Liveness is taken before the messages are handled, so a leave message that came with the break
  // is still processed and reported as the peer leaving.
  const bool el = c_->Pumpa(jott) && !megszakadt_;
  if (!jott.empty()) {
    utolsoFogadas_ = ora_.Most();
    olvaso_.Hozzaad(jott);
  }
  // Stops as soon as a message ends the session; anything left in the reader is never handled.
  while (allapot_ != MenetAllapot::Vege) {
    auto torzs = olvaso_.Kovetkezo();
    if (!torzs) break;
    Dekodolt d = UzenetDekodol(*torzs);
    if (!d.uzenet) {
      Szabalytalan(d.hiba);
      return;
    }
    Kezel(*d.uzenet);
  }
  if (!olvaso_.Hiba().empty()) {
    Szabalytalan(olvaso_.Hiba());
    return;
  }
  // The peer's commands, each in turn, while nothing else is being carried out.
  while (allapot_ == MenetAllapot::Jatek && !bejovo_.empty() && j_.utasitasMelyseg == 0) {
    const JatekUzenet m = bejovo_.front();
    bejovo_.pop_front();
    TarsUtasitas(m);
  }
  if (allapot_ == MenetAllapot::Vege) return;
  // The peer's leaving is reported only after every command it sent before leaving has been
  // carried out.
  if (tarsKilepett_ && bejovo_.empty()) {
    Lezar(MenetVege::TarsKilepett, "the other player left the game");
    return;
  }
  if (!el) {
    Lezar(MenetVege::Elveszett, std::string(kSessionLost) + " (" + c_->Hiba() + ")");
    return;
  }
  const std::int64_t most = ora_.Most();
  // For example, with the last bytes heard at 10000 ms, csendMs 6000 and now 16500 ms, the 6500 ms
  // gap ends the session, reported as "6 s".
  if (most - utolsoFogadas_ > b_.csendMs) {
    Lezar(MenetVege::Elveszett, std::string(kSessionLost) + " (nothing heard from the peer for " +
                                    Sz((most - utolsoFogadas_) / 1000) + " s)");
    c_->Zar();
    return;
  }
  // Reported at most once per awaited acknowledgement: Nyugta clears nyugtaHibaVolt_ when one
  // arrives.
  if (nyugtaOra_ && most - *nyugtaOra_ > b_.nyugtaMs && !nyugtaHibaVolt_) {
    nyugtaHibaVolt_ = true;
    Hiba("no acknowledgement of command #" + Sz(varakozo_.front().sorszam) + " for " + Sz(b_.nyugtaMs / 1000) + " s");
  }
  // A heartbeat only when nothing else went out for szivveresMs, since every Uzen resets
  // utolsoKuldes_.
  if (most - utolsoKuldes_ >= b_.szivveresMs) Uzen(Szivveres{});
}

void HalozatiMenet::Kezel(const Uzenet& u) {
  if (const auto* h = std::get_if<HelloUzenet>(&u)) {
    if (helloJott_) return Szabalytalan("a second hello");
    helloJott_ = true;
    if (h->Magia != kHalozatiMagia) return Szabalytalan("the peer is no game of this kind");
    // On a mismatch, only the host sends the refusal, then both sides end with the same text.
    if (h->Protokoll != kProtokollVerzio || h->Program != b_.program) {
      naplo.push_back(kVerzioHibaSzoveg);
      if (b_.gazda) Uzen(JatekUzenet{.Altipus = kVerzioElutasitva});
      Lezar(MenetVege::Verzio, kVerzioHibaSzoveg);
      return;
    }
    tarsNev_ = h->Jatekos;
    naplo.push_back(tarsNev_ + " csatlakozva");
    // The host accepts, the joiner answers kCsatlakozott, and that answer moves the host into the
    // lobby as well (see KezelJatek).
    if (b_.gazda) Uzen(JatekUzenet{.Altipus = kVerzioElfogadva});
    return;
  }
  if (!helloJott_) return Szabalytalan("a message before the hello");
  if (std::holds_alternative<Szivveres>(u)) return;
  if (const auto* m = std::get_if<JatekUzenet>(&u)) return KezelJatek(*m);
  if (const auto* t = std::get_if<SzovegUzenet>(&u)) return KezelSzoveg(*t);
  // Any message that is none of the kinds above is handled as a state hash.
  KezelHash(std::get<AllapotHashUzenet>(u));
}

void HalozatiMenet::KezelJatek(const JatekUzenet& m) {
  const bool jatek = allapot_ == MenetAllapot::Jatek;
  switch (m.Altipus) {
    case kVerzioElfogadva:
      // The joiner, still in the hello state, moves to the lobby and confirms; a second acceptance
      // finds it no longer in that state and is refused.
      if (b_.gazda || allapot_ != MenetAllapot::Udvozles) return Szabalytalan("a version answer nobody asked for");
      allapot_ = MenetAllapot::Lobbi;
      Uzen(JatekUzenet{.Altipus = kCsatlakozott});
      return;
    case kVerzioElutasitva:
      if (b_.gazda) return Szabalytalan("a version answer from the joining computer");
      return Lezar(MenetVege::Verzio, kVerzioHibaSzoveg);
    case kCsatlakozott:
      if (!b_.gazda || allapot_ != MenetAllapot::Udvozles) return Szabalytalan("a join message out of place");
      allapot_ = MenetAllapot::Lobbi;
      return;
    case kSzerverIndit:
      if (b_.gazda || allapot_ != MenetAllapot::Lobbi) return Szabalytalan("a start message out of place");
      naplo.push_back("Várakozás a szerverre!");
      return;
    case kUjKampanyUzenet:
      if (b_.gazda || allapot_ != MenetAllapot::Lobbi) return Szabalytalan("a new campaign out of place");
      naplo.push_back("Játék betöltése!");
      ujKampany_ = m;
      // An empty name marks a new campaign for Inditas, as opposed to a save's name.
      indithato_ = std::string();
      return;
    case kParancsUzenet:
      if (!jatek) return Szabalytalan("a command outside a game");
      // The peer must use the next shared number. Example: with kovetkezo_ at 7, only #7 is
      // accepted, and the counter then moves to 8.
      if (m.HadjaratTipus != kovetkezo_) {
        return Szabalytalan("command #" + Sz(m.HadjaratTipus) + " where #" + Sz(kovetkezo_) + " was due");
      }
      // Both sides draw from the one counter, so the peer may not send while this computer's own
      // command is still unacknowledged.
      if (!varakozo_.empty()) return Szabalytalan("a command while this computer waits for its acknowledgement");
      ++kovetkezo_;
      bejovo_.push_back(m);
      return;
    case kEselyAnimacio:
      if (!jatek) return Szabalytalan("an odds animation outside a game");
      if (j_.k.SorosOldal == j_.k.NezoOldal || !bejovo_.empty()) return Szabalytalan("an odds animation in this computer's turn");
      if (!j_.k.InsideMap({m.u.X, m.u.Y})) return Szabalytalan("an odds animation off the map");
      // Acknowledged at once with the same number and command, as Nyugta on the peer expects. The
      // peer's random state is adopted so both draw the same odds.
      Uzen(JatekUzenet{.Altipus = kNyugta, .HadjaratTipus = m.HadjaratTipus, .u = m.u});
      j_.k.VeletlenMutato = m.VeletlenMutato;
      j_.k.VeletlenLepes = m.VeletlenLepes;
      j_.kepernyo->Hang(1);
      if (eselyAnimacioJott) eselyAnimacioJott({m.u.X, m.u.Y});
      return;
    case kEselyVege:
      if (!jatek) return Szabalytalan("an odds window end outside a game");
      if (eselyVegeJott) eselyVegeJott();
      return;
    case kNyugta:
      return Nyugta(m);
    case kAblakSzinkron: {
      const int v = m.SzinkronErtek;
      // The host's map screen may open before the game starts here.
      if (v == kKepernyoErtek && (jatek || (allapot_ == MenetAllapot::Lobbi && indithato_))) {
        tarsKepernyo_ = true;
        return;
      }
      if (!jatek) return Szabalytalan("a window message outside a game");
      for (int a = 0; a < 3; ++a) {
        Szamlalo& s = ablak_[static_cast<std::size_t>(a)];
        if (v == kAblakNyitErtek[a] && a > 0) {
          // The peer may be at most one opening ahead of this computer for the same window.
          if (s.tarsNyit > s.sajatNyit + 1) return Szabalytalan("a window opened twice ahead of this computer");
          ++s.tarsNyit;
          return;
        }
        if (v == kAblakZarErtek[a] || (a == 2 && v == kMenuErtek)) {
          // The peer may close a window before it opens here, but not twice ahead.
          if (s.tarsZar > s.sajatNyit) return Szabalytalan("a window closed twice ahead of this computer");
          ++s.tarsZar;
          if (v == kMenuErtek) tarsMenu_ = true;
          return;
        }
      }
      return;
    }
    case kKilepes:
      tarsKilepett_ = true;
      return;
    case kNincsMentes:
      if (!b_.gazda || !betoltesKert_) return Szabalytalan("an answer about a save nobody asked for");
      betoltesKert_.reset();
      naplo.push_back(kNincsMentesSzoveg);
      j_.kepernyo->Uzenet(Mondat(kNincsMentesSzoveg));
      return;
    case kMegvanMentes: {
      if (!b_.gazda || !betoltesKert_) return Szabalytalan("an answer about a save nobody asked for");
      // The name is copied before the reset, and the load request goes out before loading here, so
      // the joiner marks the game as startable before the host's start hash arrives.
      const std::string nev = *betoltesKert_;
      betoltesKert_.reset();
      Uzen(SzovegUzenet{kBetoltesKeres, nev});
      BetoltesItt(nev);
      return;
    }
    default:
      return Szabalytalan("game message " + Sz(m.Altipus) + " is never sent to this computer");
  }
}

void HalozatiMenet::KezelSzoveg(const SzovegUzenet& t) {
  // Converted for display only; file names below are checked and used in their received encoding.
  const std::string szoveg = Cp1250ToUtf8(t.Szoveg);
  switch (t.Fajta) {
    case kLobbiCseveges:
      naplo.push_back(tarsNev_ + ">    " + szoveg);
      if (csevegesJott) csevegesJott(tarsNev_, szoveg);
      return;
    case kJatekCseveges:
      if (allapot_ != MenetAllapot::Jatek) return Szabalytalan("an in-game chat line outside a game");
      naplo.push_back(tarsNev_ + ">  " + szoveg);
      if (csevegesJott) csevegesJott(tarsNev_, szoveg);
      return;
    case kVerzio:
      // The older version query: answered as the hello was.
      if (!b_.gazda) return Szabalytalan("a version query from the host");
      // Nothing is sent: the hello exchange already answered the version.
      return;
    default:
      break;
  }
  // File names: bare names in the save folder only.
  if (auto hiba = LevelNevHiba(t.Szoveg)) return Szabalytalan("file name \"" + szoveg + "\": " + *hiba);
  const std::string fajl = "save\\" + t.Szoveg;
  switch (t.Fajta) {
    case kMentesKeres:
      if (allapot_ != MenetAllapot::Jatek) return Szabalytalan("a save request outside a game");
      SaveGame(j_, fajl);
      return;
    case kVanMentes:
      if (b_.gazda || allapot_ != MenetAllapot::Lobbi) return Szabalytalan("a load question out of place");
      betoltesKert_ = t.Szoveg;
      // The joiner remembers the name so that a later load request is accepted only for this file.
      Uzen(JatekUzenet{.Altipus = j_.fajlok.Letezik(fajl) ? kMegvanMentes : kNincsMentes});
      return;
    case kBetoltesKeres:
      if (b_.gazda || allapot_ != MenetAllapot::Lobbi || betoltesKert_ != t.Szoveg || !j_.fajlok.Letezik(fajl)) {
        return Szabalytalan("a load of a save that was not agreed");
      }
      indithato_ = t.Szoveg;
      // Clearing the new-campaign settings makes Inditas load the save instead.
      ujKampany_.reset();
      return;
    default:
      return;
  }
}

void HalozatiMenet::KezelHash(const AllapotHashUzenet& h) {
  // The host starts as soon as it sends its settings or load request, so its hash #0 can arrive
  // while the joiner is still in the lobby. It is kept once and compared in JatekKezdete.
  if (allapot_ == MenetAllapot::Lobbi && indithato_ && h.Sorszam == 0 && !koraiHash_) {
    koraiHash_ = h;  // the host's start, compared once the game starts here
    return;
  }
  if (allapot_ != MenetAllapot::Jatek) return Szabalytalan("a state hash outside a game");
  // A peer hash must come from the other side; a matching side means both computers play the same
  // side.
  if (h.Oldal != MasOldal(sajatOldal_)) return Szabalytalan("both computers play side " + Sz(h.Oldal));
  // Refuses a hash for a command not yet numbered and a second hash for the same number.
  if (h.Sorszam >= kovetkezo_ || tarsHash_.count(h.Sorszam)) return Szabalytalan("a state hash of command #" + Sz(h.Sorszam));
  if (h.Sorszam < kovetkezo_ - 1000) return;  // long compared
  HashRogzit(h.Sorszam, h.Hash, {}, false);
}

void HalozatiMenet::HashRogzit(std::int32_t sorszam, std::uint64_t hash, const Utasitas& u, bool sajat) {
  (sajat ? sajatHash_ : tarsHash_)[sorszam] = hash;
  if (sajat) hashUtasitas_[sorszam] = u;
  auto s = sajatHash_.find(sorszam);
  auto t = tarsHash_.find(sorszam);
  if (s == sajatHash_.end() || t == tarsHash_.end()) return;
  // Only the first mismatch is reported. Later numbers are still compared and erased but stay
  // silent.
  if (s->second != t->second && !elteres_) {
    elteres_ = true;
    const std::string mi = sorszam == 0 ? "the start of the game" : "command #" + Sz(sorszam) + " (" + UtasitasIras(hashUtasitas_[sorszam]) + ")";
    Hiba("desync after " + mi + ": state here " + Hex16(s->second) + ", at the peer " + Hex16(t->second));
  }
  if (sorszam == 0) {
    kezdetEgyezik_ = s->second == t->second;
    // Nobody may move in a game the two computers do not share.
    if (!kezdetEgyezik_) {
      Lezar(MenetVege::Kulonbozo, "the two computers start from different games: state here " + Hex16(s->second) +
                                      ", at the peer " + Hex16(t->second));
      return;
    }
  }
  // Once compared, both entries are dropped; a mismatch at the start returns earlier and keeps
  // them.
  sajatHash_.erase(s);
  tarsHash_.erase(t);
  hashUtasitas_.erase(sorszam);
}

void HalozatiMenet::Nyugta(const JatekUzenet& m) {
  if (varakozo_.empty()) return Szabalytalan("an acknowledgement of nothing");
  const Varakozo& v = varakozo_.front();
  // Acknowledgements must come in sending order and repeat the exact command.
  if (m.HadjaratTipus != v.sorszam || !(m.u == v.u)) {
    return Szabalytalan("an acknowledgement of #" + Sz(m.HadjaratTipus) + " where #" + Sz(v.sorszam) + " was due");
  }
  varakozo_.pop_front();
  bool var = false;
  // Commands sent without waiting (var false) do not block. Only a still-pending waiting one keeps
  // this player from acting.
  for (const Varakozo& w : varakozo_) var = var || w.var;
  j_.halozatEngedely = !var;
  nyugtaOra_.reset();
  // The acknowledgement clock restarts for the next pending entry, if any.
  if (!varakozo_.empty()) nyugtaOra_ = ora_.Most();
  nyugtaHibaVolt_ = false;
}

void HalozatiMenet::TarsUtasitas(const JatekUzenet& m) {
  KampanyAllapot& k = j_.k;
  const int mutato = k.VeletlenMutato, lepes = k.VeletlenLepes;
  // The peer's random state is set before the check, so the check sees what the command will draw.
  // On a refusal the old state is put back, leaving the campaign unchanged.
  k.VeletlenMutato = m.VeletlenMutato;
  k.VeletlenLepes = m.VeletlenLepes;
  if (auto hiba = TarsUtasitasHiba(k, m.u)) {
    k.VeletlenMutato = mutato;
    k.VeletlenLepes = lepes;
    return Szabalytalan("command #" + Sz(m.HadjaratTipus) + " (" + UtasitasIras(m.u) + "): " + *hiba);
  }
  // Acknowledged before it is carried out, so the peer can continue while this computer works
  // through the command.
  Uzen(JatekUzenet{.Altipus = kNyugta, .HadjaratTipus = m.HadjaratTipus, .u = m.u});
  // The small checksum is compared on the same command kinds Kuld fills it for; a difference is
  // reported once per session and does not stop play.
  if ((m.u.Kod == kMozgas || m.u.Kod == 28) && m.AllapotOsszeg != AllapotOsszeg(k) && !osszegHibaVolt_) {
    osszegHibaVolt_ = true;
    Hiba("state checksum before command #" + Sz(m.HadjaratTipus) + ": " + Sz(AllapotOsszeg(k)) + " here, " +
         Sz(m.AllapotOsszeg) + " at the peer");
  }
  if (tarsUtasitasElott) tarsUtasitasElott(m.u);
  try {
    UtasitasVegrehajt(j_, m.u);
  } catch (const UtasitasHiba& e) {
    // The dispatcher refuses before anything changes.
    return Szabalytalan("command #" + Sz(m.HadjaratTipus) + " (" + UtasitasIras(m.u) + "): " + e.what());
  }
  // Hashed after the command has fully run, then sent and recorded; the peer records its own hash
  // for the same number in SajatUtasitasUtan.
  const std::uint64_t h = AllapotHash(k, true);
  Uzen(AllapotHashUzenet{m.HadjaratTipus, h, sajatOldal_});
  HashRogzit(m.HadjaratTipus, h, m.u, true);
  if (tarsUtasitasUtan) tarsUtasitasUtan(m.u);
}

void HalozatiMenet::Kuld(const Utasitas& u) {
  if (allapot_ != MenetAllapot::Jatek) return;
  KampanyAllapot& k = j_.k;
  // Numbers the command and advances the shared counter. Example: kovetkezo_ 5 gives #5, and the
  // peer then expects its next command as #6.
  const std::int32_t n = kovetkezo_++;
  // The small checksum is compared on moves only; the whole-state hash follows every command.
  const bool osszeg = u.Kod == kMozgas || u.Kod == 28;
  JatekUzenet m{.Altipus = kParancsUzenet, .HadjaratTipus = n, .VeletlenMutato = k.VeletlenMutato,
                .VeletlenLepes = k.VeletlenLepes, .AllapotOsszeg = osszeg ? AllapotOsszeg(k) : 0, .u = u};
  Uzen(m);
  // These two command kinds are sent without blocking this player; every other kind blocks until
  // its acknowledgement arrives.
  const bool var = u.Kod != kTamadasElokeszites && u.Kod != kResztvevoElhagyas;
  varakozo_.push_back({n, u, var});
  if (var) j_.halozatEngedely = false;
  if (!nyugtaOra_) nyugtaOra_ = ora_.Most();
  // Remembered so that SajatUtasitasUtan can hash the state once this command has been carried out
  // here.
  sajatFut_.push_back({n, u});
}

void HalozatiMenet::SajatUtasitasUtan() {
  if (sajatFut_.empty()) return;
  // Takes the most recently sent own command still remembered, and does nothing when the finished
  // command was not one of this computer's.
  const auto [n, u] = sajatFut_.back();
  sajatFut_.pop_back();
  const std::uint64_t h = AllapotHash(j_.k, true);
  Uzen(AllapotHashUzenet{n, h, sajatOldal_});
  HashRogzit(n, h, u, true);
}

void HalozatiMenet::JatekKezdete() {
  KampanyAllapot& k = j_.k;
  k.HalozatiJatek = 1;
  // Both computers store their own side as the human and the other as the network player, so each
  // sees the same game from its own side.
  k.Oldal[sajatOldal_].JatekosTipus = kEmberJatekos;
  k.Oldal[MasOldal(sajatOldal_)].JatekosTipus = kHalozatiJatekos;
  k.NezoOldal = sajatOldal_;
  k.NezoEllenfel = MasOldal(sajatOldal_);
  allapot_ = MenetAllapot::Jatek;
  const std::uint64_t h = AllapotHash(k, true);
  // Hash #0 stands for the start. Until both #0 hashes agree, kezdetEgyezik_ stays false and
  // Lephet refuses every move.
  Uzen(AllapotHashUzenet{0, h, sajatOldal_});
  HashRogzit(0, h, {}, true);
  if (koraiHash_) {
    const AllapotHashUzenet korai = *koraiHash_;
    koraiHash_.reset();
    // The early host hash is compared only now, after this computer's own #0 hash has been
    // recorded.
    KezelHash(korai);
  }
}

void HalozatiMenet::LobbiUzenet(const std::string& szoveg) {
  if (allapot_ == MenetAllapot::Vege) return;
  std::string s = Utf8ToCp1250(szoveg);
  // Truncated after conversion, so the byte limit applies to the sent encoding; the log keeps the
  // full text.
  if (s.size() > kMaxSzoveg) s.resize(kMaxSzoveg);
  naplo.push_back(b_.jatekosNev + ">    " + szoveg);
  Uzen(SzovegUzenet{kLobbiCseveges, s});
}

void HalozatiMenet::UjKampany(KampanyBeallitas b, int sajatOldal) {
  if (!b_.gazda || allapot_ != MenetAllapot::Lobbi) return;
  // Any value other than 2 selects side 1.
  sajatOldal_ = sajatOldal == 2 ? 2 : 1;
  (sajatOldal_ == 1 ? b.Jatekos1 : b.Jatekos2) = kEmberJatekos;
  (sajatOldal_ == 1 ? b.Jatekos2 : b.Jatekos1) = kHalozatiJatekos;
  b.Email = 0;
  // The peer's random state is set from these values before its campaign start, matching this
  // computer's start, which follows FrissAlap with the same random state.
  Uzen(JatekUzenet{.Altipus = kSzerverIndit});
  // The peer's kinds are the other way round: its person plays the side that is remote here.
  Uzen(JatekUzenet{.Altipus = kUjKampanyUzenet, .HadjaratTipus = b.Tipus,
                   .Jatekos1 = b.Jatekos1 == kEmberJatekos ? kHalozatiJatekos : kEmberJatekos,
                   .Jatekos2 = b.Jatekos2 == kEmberJatekos ? kHalozatiJatekos : kEmberJatekos, .Nehezseg = b.Nehezseg,
                   .Orosz = b.Orosz, .Lengyel = b.Lengyel, .Felderites = b.Felderites,
                   .VeletlenMutato = j_.k.VeletlenMutato, .VeletlenLepes = j_.k.VeletlenLepes});
  FrissAlap(j_);
  StartCampaign(j_, 1, b);
  JatekKezdete();
}

bool HalozatiMenet::Betoltes(const std::string& nev) {
  if (!b_.gazda || allapot_ != MenetAllapot::Lobbi || betoltesKert_) return false;
  const std::string cp = Utf8ToCp1250(nev);
  // Refuses a name that is not a bare file name or a file this computer lacks, before asking the
  // peer.
  if (LevelNevHiba(cp) || !j_.fajlok.Letezik("save\\" + cp)) return false;
  betoltesKert_ = cp;
  Uzen(JatekUzenet{.Altipus = kSzerverIndit});
  Uzen(SzovegUzenet{kVanMentes, cp});
  return true;
}

void HalozatiMenet::BetoltesItt(const std::string& nev) {
  FrissAlap(j_);
  LoadGame(j_, "save\\" + nev);
  // The side played here is the one the save gives to a person at this computer; the host
  // takes side 1 when the save does not tell.
  const KampanyAllapot& k = j_.k;
  const bool egy = k.Oldal[1].JatekosTipus == kEmberJatekos, ketto = k.Oldal[2].JatekosTipus == kEmberJatekos;
  // Example: a save whose two sides are both human gives the host side 1 and the joiner side 2; a
  // save with only side 2 human gives side 2 to both computers.
  sajatOldal_ = egy != ketto ? (egy ? 1 : 2) : (b_.gazda ? 1 : 2);
  JatekKezdete();
}

void HalozatiMenet::Inditas() {
  if (b_.gazda || allapot_ != MenetAllapot::Lobbi || !indithato_) return;
  if (ujKampany_) {
    const JatekUzenet& m = *ujKampany_;
    KampanyBeallitas b;
    b.Tipus = m.HadjaratTipus;
    b.Jatekos1 = m.Jatekos1;
    b.Jatekos2 = m.Jatekos2;
    b.Nehezseg = m.Nehezseg;
    b.Orosz = m.Orosz;
    b.Lengyel = m.Lengyel;
    b.Felderites = m.Felderites;
    // The settings arrive with the kinds already swapped by the host, so the human side here is
    // this computer's side.
    sajatOldal_ = m.Jatekos1 == kEmberJatekos ? 1 : 2;
    FrissAlap(j_);
    // Set after FrissAlap and before StartCampaign, the same order the host used.
    j_.k.VeletlenMutato = m.VeletlenMutato;
    j_.k.VeletlenLepes = m.VeletlenLepes;
    StartCampaign(j_, 1, b);
    JatekKezdete();
  } else {
    BetoltesItt(*indithato_);
  }
  indithato_.reset();
}

void HalozatiMenet::KepernyoNyitva() {
  if (allapot_ == MenetAllapot::Jatek) Uzen(JatekUzenet{.Altipus = kAblakSzinkron, .SzinkronErtek = kKepernyoErtek});
}

bool HalozatiMenet::Futhat() const { return allapot_ == MenetAllapot::Jatek; }

bool HalozatiMenet::Lephet() const {
  if (!Futhat() || !tarsKepernyo_ || !kezdetEgyezik_ || !j_.halozatEngedely || !bejovo_.empty()) return false;
  if (j_.k.SorosOldal != j_.k.NezoOldal || j_.utasitasMelyseg != 0) return false;
  for (const Szamlalo& s : ablak_) {
    // A shared window opened here and not yet closed here blocks commands.
    if (s.sajatZar < s.sajatNyit) return false;
  }
  for (int a = 0; a < 3; ++a) {
    if (!AblakZarhato(static_cast<KozosAblak>(a))) return false;
  }
  return true;
}

void HalozatiMenet::AblakNyit(KozosAblak a) {
  Szamlalo& s = ablak_[static_cast<std::size_t>(a)];
  ++s.sajatNyit;
  const int v = kAblakNyitErtek[static_cast<int>(a)];
  // Counted even outside a game, but sent only while one runs and only for windows whose opening
  // value is not 0.
  if (v && Futhat()) Uzen(JatekUzenet{.Altipus = kAblakSzinkron, .SzinkronErtek = v});
}

void HalozatiMenet::AblakBezar(KozosAblak a, bool menu) {
  Szamlalo& s = ablak_[static_cast<std::size_t>(a)];
  // A close without a matching open here is ignored, so the close count never exceeds the open
  // count.
  if (s.sajatZar >= s.sajatNyit) return;
  ++s.sajatZar;
  const int v = menu && a == KozosAblak::Vege ? kMenuErtek : kAblakZarErtek[static_cast<int>(a)];
  if (Futhat()) Uzen(JatekUzenet{.Altipus = kAblakSzinkron, .SzinkronErtek = v});
}

bool HalozatiMenet::AblakZarhato(KozosAblak a) const {
  const Szamlalo& s = ablak_[static_cast<std::size_t>(a)];
  // The window opened here for the n-th time closes once both have closed their n-th.
  return s.sajatZar >= s.sajatNyit && s.tarsZar >= s.sajatNyit;
}

void HalozatiMenet::EselyAnimacio(int oldal, int hadtest, Hex hex) {
  if (!Futhat() || !j_.halozatEngedely) return;
  const Utasitas u{0, hex.x, hex.y, oldal, hadtest, 0};
  // Numbered with the next command number, but the counter is not advanced. The peer acknowledges
  // with the same number, and this player is blocked until then.
  Uzen(JatekUzenet{.Altipus = kEselyAnimacio, .HadjaratTipus = kovetkezo_, .VeletlenMutato = j_.k.VeletlenMutato,
                   .VeletlenLepes = j_.k.VeletlenLepes, .u = u});
  varakozo_.push_back({kovetkezo_, u, true});
  j_.halozatEngedely = false;
  if (!nyugtaOra_) nyugtaOra_ = ora_.Most();
}

void HalozatiMenet::EselyVege() {
  if (Futhat()) Uzen(JatekUzenet{.Altipus = kEselyVege});
}

void HalozatiMenet::Cseveges(const std::string& szoveg) {
  // An empty line is dropped; a longer one is cut to kMaxSzoveg bytes after conversion, and the
  // log keeps the full text.
  if (!Futhat() || szoveg.empty()) return;
  std::string s = Utf8ToCp1250(szoveg);
  if (s.size() > kMaxSzoveg) s.resize(kMaxSzoveg);
  naplo.push_back(b_.jatekosNev + ">  " + szoveg);
  Uzen(SzovegUzenet{kJatekCseveges, s});
}

bool HalozatiMenet::Mentes(const std::string& nev) {
  const std::string cp = Utf8ToCp1250(nev);
  if (!Futhat() || LevelNevHiba(cp)) return false;
  // Saved here first; the peer saves under the same name when it handles the save request.
  SaveGame(j_, "save\\" + cp);
  Uzen(SzovegUzenet{kMentesKeres, cp});
  return true;
}

void HalozatiMenet::Kilep() {
  // The leave message goes out before Lezar, because Uzen sends nothing once the session has
  // ended.
  Uzen(JatekUzenet{.Altipus = kKilepes});
  Lezar(MenetVege::Kilepett, "left the game");
}

}  // namespace kel
