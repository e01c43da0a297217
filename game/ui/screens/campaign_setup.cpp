/*
 * Lets the player choose a campaign and its options, then starts it. The constructor reads the
 * stored setup into o_, translates every description, and builds the campaign entries and option
 * rows. Clicks change o_, and Frissit re-marks the chosen labels from it. Indit saves the setup
 * and fills a six-step loading window while it builds the game, the map screen and an optional
 * e-mail session, then keeps them and closes with kIndul. Network games instead hand the start or
 * the load to the session, and Idozito closes the window when the session's state changes.
 */
#include "game/ui/screens/campaign_setup.h"

#include "game/state/core_data.h"
#include "game/ui/screens/map_screen.h"
#include "game/ui/screens/message_window.h"
#include "game/ui/screens/window_screen.h"
#include "game/ui/toolkit/data_files.h"
#include "game/ui/toolkit/dialogs.h"

namespace kel::ui {

namespace {

constexpr int kOktato = 0;        // menu position and campaign type of the tutorial
constexpr int kTeljes = 6;        // menu position of the full campaign
constexpr int kLepesek = 6;       // steps of the loading window

// The descriptions are translated line by line, as the catalogue holds them.
std::string SoronkentFordit(const std::string& s) {
  // Splits on '\n', translates each non-empty line and keeps empty ones as they are. "A\n\nB"
  // becomes Tr("A") + "\n\n" + Tr("B"). The <= test keeps a trailing empty line, and an empty
  // input yields "".
  std::string ki;
  std::size_t eleje = 0;
  while (eleje <= s.size()) {
    const std::size_t vege = std::min(s.find('\n', eleje), s.size());
    if (eleje > 0) ki += '\n';
    const std::string sor = s.substr(eleje, vege - eleje);
    ki += sor.empty() ? sor : Tr(sor);
    eleje = vege + 1;
  }
  return ki;
}

}  // namespace

// --- loading window

BetoltoUrlap::BetoltoUrlap(Ablak& a) : Urlap(a) {
  hatter = a.Kep(kToltoKep);
  // The bar is 2/5 of the window's width, at least 16 pixels or 1/32 of its height, centred, and
  // 7/9 of the way down. Its range is 0..kLepesek.
  const int szel = a.Szel() * 2 / 5, mag = std::max(16, a.Mag() / 32);
  sav_ = &Hozzaad<Folyamatjelzo>(SDL_Rect{(a.Szel() - szel) / 2, a.Mag() * 7 / 9, szel, mag}, 0, kLepesek);
  sav_->nev = "folyamat";
}

void BetoltoUrlap::Lepes() {
  sav_->Leptet();
  // No event loop runs while loading, so events are pumped here and the bar is drawn at once.
  SDL_PumpEvents();
  a_.Ido();
  Mutat();
}

// --- campaign setup screen

KampanyUrlap::KampanyUrlap(Kornyezet& k, bool email, HalozatiMenet* halozat)
    : Urlap(k.ablak), k_(k), email_(email), halozat_(halozat) {
  o_ = OneSetupOlvas(k_.fajlok);
  if (halozat_) {
    o_.Halozati();
    // The tutorial is for one player.
    if (o_.Pozicio() == kOktato) o_.KampanyValaszt(kTeljes);
  }
  // Descriptions for sides 1..2 and types 0..6 are all read and translated up front, so switching
  // campaigns needs no file access.
  for (int s = 1; s <= 2; ++s) {
    for (int t = 0; t <= 6; ++t) {
      leirasok_[static_cast<std::size_t>(s)][static_cast<std::size_t>(t)] =
          SoronkentFordit(KampanyLeiras(k_.fajlok, k_.szovegKeszlet, s, t));
    }
  }
  hatter = a_.Kep(kKampanyKep);
  const Elrendezes e(a_);
  Cim(*this, halozat_ ? Tr("Hálózati hadjárat") : email ? Tr("Email-es hadjárat") : Tr("Egyjátékos hadjárat"));

  auto& lista = Hozzaad<Felirat>(Tr("Hadjáratok"), e.Meret(22));
  lista.fejlec = true;
  lista.Helyez(e.X(80), e.Y(96));
  // Positions 0..6 are the campaigns and 7 is the saved-game entry, in rows 30 apart starting at y
  // 132.
  for (int p = 0; p <= 7; ++p) {
    const std::string szoveg = p < 7 ? Tr(OneSetup::Felirat(p)) : Tr("Kimentett állás");
    auto& f = Hozzaad<Felirat>(szoveg, e.Meret(20));
    f.nev = p < 7 ? "hadjarat_" + std::to_string(p) : "mentett";
    f.Helyez(e.X(100), e.Y(132 + 30 * p));
    // The tutorial entry is hidden in a network game, and FormUpdate also refuses that position
    // there.
    if (p == kOktato && halozat_) f.lathato = false;
    if (p < 7) {
      hadjaratok_[static_cast<std::size_t>(p)] = &f;
      f.kattint = [this, p] { FormUpdate(p); };
    } else {
      f.kattint = [this] { MentettValaszt(); };
    }
  }
  leiras_ = &Hozzaad<SzovegDoboz>(e.Teglalap(80, 390, 460, 300), e.Meret(17), Betu::Serif);
  leiras_->nev = "leiras";
  kep_ = &Hozzaad<KepVezerlo>(e.Teglalap(580, 96, 360, 270));
  kep_->nev = "kep";

  // One option row: its caption, its index into o_.Sorok, and the labels with the values they
  // write.
  struct Sor {
    std::string cim;
    int sor;
    std::vector<std::pair<std::string, const char*>> ertekek;  // label, value
    const char* nev;
  };
  // In a network game the non-human side is labelled as played over the network, not by the
  // computer.
  const std::string gep = halozat_ ? Tr("hálózat") : Tr("számítógép"), ember = Tr("ember");
  const std::string nincs = Tr("nincs"), korl = Tr("korlátozott"), teljes = Tr("teljes");
  const std::vector<Sor> sorok = {
      {Tr("Magyar fél:"), 0, {{ember, "2"}, {gep, "1"}}, "magyar_"},
      {Tr("Osztrák fél:"), 1, {{ember, "2"}, {gep, "1"}}, "osztrak_"},
      {Tr("Nehézség:"), 2, {{Tr("honvéd"), "1"}, {Tr("százados"), "2"}, {Tr("tábornok"), "3"}}, "nehezseg_"},
      {Tr("Orosz beavatkozás:"), 3, {{nincs, "1"}, {korl, "2"}, {teljes, "3"}}, "orosz_"},
      {Tr("Lengyel beavatkozás:"), 4, {{nincs, "1"}, {korl, "2"}, {teljes, "3"}}, "lengyel_"},
      {Tr("Felderítés:"), 5, {{Tr("ki"), "1"}, {Tr("be"), "2"}}, "felderites_"},
  };
  // Option rows start at y 384, 28 apart. Each row's choices follow one another with a gap of 14.
  int y = 384;
  for (const Sor& s : sorok) {
    auto& fej = Hozzaad<Felirat>(s.cim, e.Meret(16));
    fej.fejlec = true;
    fej.Helyez(e.X(560), e.Y(y + 2));
    int x = e.X(740);
    for (const auto& [szoveg, ertek] : s.ertekek) {
      auto& f = Valasztas(s.nev, szoveg, x, e.Y(y), s.sor, ertek);
      x += f.hely.w + e.X(14);
    }
    y += 28;
  }
  auto& halado = Hozzaad<Felirat>(Tr("Haladó beállítás"), e.Meret(18));
  halado.nev = "halado";
  halado.Helyez(e.X(560), e.Y(y + 6));
  halado.kattint = [this] {
    o_.HaladoBeallitas();
    Frissit();
  };

  auto& indit = Hozzaad<GyorsGomb>(Tr("Indítás"), Tr("A hadjárat indítása (Enter)"), e.Teglalap(700, 640, 120, 40));
  indit.nev = "inditas";
  indit.kattint = [this] { Indit(std::nullopt); };
  auto& vissza = Hozzaad<GyorsGomb>(Tr("Vissza"), Tr("Vissza a fômenübe (Esc)"), e.Teglalap(840, 640, 120, 40));
  vissza.nev = "vissza";
  vissza.kattint = [this] { Vissza(); };

  // Shows the stored campaign position from the start.
  FormUpdate(o_.Pozicio());
}

KampanyUrlap::~KampanyUrlap() {
  // The map screen and the e-mail session refer to the campaign, the campaign to the screen
  // object.
  terkep_.reset();
  // kepernyo_ is left to member destruction, which runs after this body, so the game that points
  // at it is already gone.
  emailMenet_.reset();
  jatek_.reset();
}

Felirat& KampanyUrlap::Valasztas(const char* nev, const std::string& szoveg, int x, int y, int sor, const char* ertek) {
  const Elrendezes e(a_);
  auto& f = Hozzaad<Felirat>(szoveg, e.Meret(17));
  // The label name joins the row prefix and the value, e.g. "nehezseg_2".
  f.nev = std::string(nev) + ertek;
  f.Helyez(x, y);
  f.kattint = [this, sor, v = std::string(ertek)] {
    // The rows are normalised before writing, so the indexed row exists.
    o_.Sorok = OneSetup::Ervenyes(o_.Sorok);
    o_.Sorok[static_cast<std::size_t>(sor)] = v;
    // A network game has one person on each computer: this side's choice gives the other its.
    if (halozat_ && sor <= 1) o_.Sorok[static_cast<std::size_t>(1 - sor)] = v == "2" ? "1" : "2";
    Frissit();
  };
  // Stored so that Frissit can mark each label whose row holds its value.
  opciok_.push_back({&f, {sor, ertek}});
  return f;
}

const std::string& KampanyUrlap::Leiras() const {
  // Chooses the description by the side LeiroOldal gives and by the campaign type of the current
  // position.
  return leirasok_[static_cast<std::size_t>(o_.LeiroOldal())][static_cast<std::size_t>(OneSetup::Tipus(o_.Pozicio()))];
}

void KampanyUrlap::FormUpdate(int pozicio) {
  // A tutorial click in a network game is ignored.
  if (halozat_ && pozicio == kOktato) return;
  // The picture first: when it cannot be shown the choice stays as it was.
  KepPtr kep = a_.Kep(HadjaratKep(pozicio));
  o_.KampanyValaszt(pozicio);
  kep_->kep = kep;
  Frissit();
}

void KampanyUrlap::Frissit() {
  o_.Sorok = OneSetup::Ervenyes(o_.Sorok);
  // Marks the labels whose row value matches, then the current campaign entry, then puts in its
  // description.
  for (auto& [f, sorErtek] : opciok_) f->kivalasztott = o_.Sorok[static_cast<std::size_t>(sorErtek.first)] == sorErtek.second;
  const int poz = o_.Pozicio();
  for (int p = 0; p < 7; ++p) hadjaratok_[static_cast<std::size_t>(p)]->kivalasztott = p == poz;
  leiras_->szoveg = Leiras();
  Ervenytelen();
}

void KampanyUrlap::MentettValaszt() {
  // Ignored while a network load waits for an answer.
  if (betoltesVar_) return;
  auto ut = FajlValasztas(a_, k_.fajlok.IrasHely("save"), false);
  // Either way the stored position becomes the full campaign's, and the screen shows it so
  // that a later start does what the screen shows.
  try {
    FormUpdate(kTeljes);
  } catch (const FajlHiba& e) {
    Uzenet(a_, e.what());
  }
  // A cancelled file choice stops here, after the screen has already moved to the full campaign.
  if (!ut) return;
  if (!halozat_) {
    Indit(*ut);
    return;
  }
  // The joined computer must hold a save of this name; the session starts it on both.
  const std::size_t naplo = halozat_->naplo.size();
  // Only the file name is sent, so each computer looks in its own save folder.
  if (!halozat_->Betoltes(ut->filename().string())) {
    Uzenet(a_, Tr("Ez a mentés nem tölthetô be hálózati játékban: csak a mentési mappa fájljai választhatók."));
    return;
  }
  betoltesVar_ = naplo;
  // Cursor 2 stays until Idozito sees the outcome.
  a_.Kurzor(2);
}

void KampanyUrlap::Idozito(Uint32) {
  // Only a network game has a session state to watch.
  if (!halozat_) return;
  if (halozat_->Allapot() == MenetAllapot::Jatek) {
    a_.Kurzor(1);
    Bezar(kIndul);
  } else if (halozat_->Allapot() == MenetAllapot::Vege) {
    a_.Kurzor(1);
    Bezar(kVissza);
  } else if (betoltesVar_ && halozat_->naplo.size() > *betoltesVar_) {
    // The other computer has no such save (the session said so in a message).
    betoltesVar_.reset();
    a_.Kurzor(1);
  }
}

void KampanyUrlap::HalozatiInditas() {
  if (betoltesVar_) return;
  const KampanyBeallitas b = o_.Beallitas(false, true);
  try {
    const std::string fajl = KampanyFajlNev(1, b.Tipus);
    // The side-1 campaign file of the chosen type is checked before the setup is written or the
    // session is asked.
    if (!k_.fajlok.Letezik(fajl)) throw FajlHiba(FajlHiba::Fajta::Hianyzik, fajl);
    OneSetupIr(k_.fajlok, o_);
    a_.Kurzor(2);
    // Passes 1 when player 1 is human and 2 otherwise.
    halozat_->UjKampany(b, b.Jatekos1 == kEmberJatekos ? 1 : 2);
  } catch (const std::exception& e) {
    a_.Kurzor(1);
    Uzenet(a_, e.what());
    return;
  }
  a_.Kurzor(1);
  // If the session has not reached the game state yet, Idozito closes the window later.
  if (halozat_->Allapot() == MenetAllapot::Jatek) Bezar(kIndul);
}

void KampanyUrlap::Vissza() {
  try {
    // The setup is saved on the way back too. A write failure is shown, but the window still
    // closes.
    OneSetupIr(k_.fajlok, o_);
  } catch (const FajlHiba& e) {
    Uzenet(a_, e.what());
  }
  Bezar(kVissza);
}

bool KampanyUrlap::Indit(const std::optional<std::filesystem::path>& mentes) {
  if (halozat_ && !mentes) {
    HalozatiInditas();
    // True once the session's start has closed the window.
    return !Nyitva();
  }
  // An e-mail game asks for this side's password first; it is cleared once used.
  std::string jelszo;
  // Zeroes the password on every exit from this method, including the exceptions caught below.
  struct Torlo {
    std::string& s;
    ~Torlo() { std::fill(s.begin(), s.end(), '\0'); }
  } torlo{jelszo};
  if (email_) {
    jelszo = SzovegBekeres(k_, Tr("Add meg a jelszót!"), true);
    if (jelszo.empty()) return false;  // the window was closed
  }
  try {
    OneSetupIr(k_.fajlok, o_);
    BetoltoUrlap tolto(a_);
    // The loading window stays on top for the length of the try block. The steps total six in each
    // path: two here, those inside the chosen branch, and two after it.
    Felul felul(tolto);
    a_.Kurzor(2);
    tolto.Mutat();
    auto jatek = Jatek::Uj(k_.fajlok);
    kepernyo_ = std::make_unique<AblakKepernyo>(a_);
    jatek->kepernyo = kepernyo_.get();
    auto terkep = std::make_unique<TerkepKepernyo>(k_, *jatek);
    std::unique_ptr<EmailMenet> menet;
    if (email_) menet = std::make_unique<EmailMenet>(*jatek);
    tolto.Lepes();
    k_.hang.Leallit();
    tolto.Lepes();
    const auto lepes = [&tolto] { tolto.Lepes(); };
    if (mentes && menet) {
      // A received mail file: every check passes or nothing is kept.
      menet->LevelBetolt(FajlBeolvas(*mentes, mentes->string()), mentes->string(), jelszo);
      lepes();
      lepes();
      // A mail file without orders is rejected, and its game is dropped with the locals.
      if (!menet->VoltRendeles()) throw EmailHiba(Tr("A levélfájl nem tartalmaz parancsokat: nincs visszajátszható kör."));
    } else if (mentes) {
      MentettInditas(*jatek, *mentes, lepes);
    } else {
      KampanyInditas(*jatek, o_, email_, lepes);
      if (menet) menet->KampanyKezdes(jelszo);
      if (jatek->k.HadjaratTipus == kOktato) ShowNextTutorialGroup(*jatek);
    }
    terkep->EmailBeallit(menet.get());
    tolto.Lepes();
    tolto.Lepes();
    terkep->GorgetesLepes(k_.setup.Gorgetes);
    // The old e-mail session goes while its game still exists. Only after every step has succeeded
    // are the stored game, map and session replaced. Any failure above leaves them as they were.
    emailMenet_.reset();
    jatek_ = std::move(jatek);
    terkep_ = std::move(terkep);
    emailMenet_ = std::move(menet);
  } catch (const std::exception& e) {
    a_.Kurzor(1);
    Uzenet(a_, e.what());
    return false;
  }
  a_.Kurzor(1);
  Bezar(kIndul);
  return true;
}

bool KampanyUrlap::Billentyu(const SDL_KeyboardEvent& e) {
  switch (e.keysym.sym) {
    // Escape goes back, and Enter or keypad Enter starts the campaign.
    case SDLK_ESCAPE: Vissza(); return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: Indit(std::nullopt); return true;
    default: return false;
  }
}

}  // namespace kel::ui
