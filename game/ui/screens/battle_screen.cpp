/*
 * Builds and runs the battle screen, with the attacker in slot 0 on the left and the defender in
 * slot 1 on the right. The constructor lays out both sides through Oldal, then the log list, its
 * buttons and the class-group icons. While the battle runs, the rules call Sor for each log line
 * and Szunet after it. Each Sor re-summarises the unit slots through EgysegekFrissit, which draws
 * on EgysegOsszegzes and the per-type picture cache in Egyseg. Eldolt must come before Bezaras
 * does anything. In a network game the closing goes through zaras_, which Idozito polls.
 */
#include "game/ui/screens/battle_screen.h"

#include <algorithm>
#include <map>

#include "game/army/corps.h"
#include "game/map/hex_corps.h"
#include "game/ui/settings.h"
#include "game/ui/toolkit/map_pictures.h"
#include "game/ui/toolkit/picture_archive.h"

namespace kel::ui {

namespace {

// The window is 791 x 734; these are places in it.
constexpr int kSzel = 791;
constexpr int kMag = 734;
constexpr int kListaX = 125;
constexpr int kListaSzel = 541;
constexpr int kListaY = 172;
constexpr int kListaMag = 330;
constexpr int kHelyY[2] = {518, 620};  // the attacker's and the defender's unit slots
constexpr int kHelyKoz = 68;
constexpr int kEgysegMeret = 50;
constexpr SDL_Color kHianySzin{200, 188, 160, 255};
// Milliseconds between redraws when pauses are skipped or the speed is 0: Szunet then draws only
// when this much time has passed since the last draw.
constexpr Uint32 kGyorsKocka = 100;
constexpr int kSarok = 34;  // the frame's corner ornaments: the top captions keep clear of them  // ms between frames of a battle shown without pauses


// A text that must fit a width: shrunk down to a readable floor, then cut short with a dot.
void Illeszt(Felirat& f, int szel, int meret) {
  while (f.hely.w > szel && meret > 8) f.MeretBeallit(--meret);
  std::string szoveg = f.Szoveg();
  while (f.hely.w > szel && szoveg.size() > 1) {
    if (szoveg.back() == '.') szoveg.pop_back();
    // Whole characters only: continuation bytes go with their lead byte.
    while (szoveg.size() > 1 && (static_cast<unsigned char>(szoveg.back()) & 0xC0) == 0x80) szoveg.pop_back();
    szoveg.pop_back();
    while (!szoveg.empty() && szoveg.back() == ' ') szoveg.pop_back();
    f.SzovegBeallit(szoveg + ".");
  }
}

}  // namespace

// Path with backslash separators: type 3 gives pictures\egysegek\3.bmp.
std::string EgysegKep(int tipus) { return "pictures\\egysegek\\" + std::to_string(tipus) + ".bmp"; }

// A side outside 1..2 yields no slots.
std::vector<EgysegHely> EgysegOsszegzes(const KampanyAllapot& k, int oldal, const Hadtest& sereg) {
  std::vector<EgysegHely> helyek;
  if (oldal < 1 || oldal > 2) return helyek;
  // The ordered map both sums the men of each type and yields the types in ascending order.
  // Example: regiments of types 5, 2, 2 with 150, 300 and 200 men give slots {2, 500} and {5,
  // 150}.
  std::map<int, int> tipusok;  // type order
  // Only list entries 1..n are read, with the count clamped into 0..100.
  const int n = std::clamp(sereg.EzredSzam, 0, 100);
  for (int i = 1; i <= n; ++i) {
    const int r = sereg.EzredLista[i];
    // Regiment numbers outside 1..EzredSzamlalo of the side are skipped.
    if (r < 1 || r > k.Oldal[oldal].EzredSzamlalo) continue;
    const Ezred& e = k.EZ(oldal, r);
    tipusok[e.Tipus] += e.Letszam;
  }
  for (const auto& [t, db] : tipusok) {
    // Once the slots are full, any higher type numbers are dropped.
    if (static_cast<int>(helyek.size()) == kEgysegHelyek) break;
    helyek.push_back({t, db});
  }
  return helyek;
}

// A negative speed is clamped to 0, which Szunet treats like skipped pauses.
CsataUrlap::CsataUrlap(Kornyezet& k, const Jatek& j, int sebesseg)
    : KeretesUrlap(k.ablak, kCsataKep, kSzel, kMag),
      j_(j),
      sebesseg_(std::max(0, sebesseg)),
      halozati_(j.k.HalozatiJatek != 0) {
  const KampanyAllapot& ka = j.k;
  const CsataAllapot& cs = ka.Csata;
  // An attacker side outside 1..2 falls back to side 1, and the defender is the other side.
  // EgysegekFrissit repeats this choice, so slot 0 always shows the same side as the captions.
  const int tamado = cs.TamadoOldal >= 1 && cs.TamadoOldal <= 2 ? cs.TamadoOldal : 1;
  Oldal(0, tamado, cs.TamadoSereg, true);
  Oldal(1, MasOldal(tamado), cs.VedoSereg, false);

  auto& cim = Hozzaad<Felirat>(Tr("Csata események"), Meret(18));
  cim.fejlec = true;
  cim.nev = "cim";
  // Centred over the list and 22 pixels above it.
  cim.Kozepre(Hely(kListaX + kListaSzel / 2, 0, 0, 0).x, Hely(0, kListaY - 22, 0, 0).y);
  lista_ = &Hozzaad<Lista>(Hely(kListaX, kListaY, kListaSzel, kListaMag), std::vector<Oszlop>{{"", Hely(0, 0, kListaSzel - 4, 0).w}});
  lista_->nev = "lista";
  Fokusz(lista_);
  Gomb(*this, "fel", "\u25B2", "", Hely(kListaX + kListaSzel + 8, kListaY, 34, 34),
       [this] { lista_->Kivalaszt(lista_->Kivalasztott() - 1); });
  Gomb(*this, "le", "\u25BC", "", Hely(kListaX + kListaSzel + 8, kListaY + 40, 34, 34),
       [this] { lista_->Kivalaszt(lista_->Kivalasztott() + 1); });
  // The close button goes through Bezaras, so it has no effect until Eldolt.
  Gomb(*this, "bezar", Tr("Bezár"), Tr("Ablak bezár"), Hely(kListaX + kListaSzel + 8, kListaY + kListaMag - 34, 100, 34),
       [this] { Bezaras(); });
  // zaras_ exists only in a network game. Its presence makes Bezaras and Idozito use the shared
  // closing.
  if (halozati_) zaras_.emplace(*this, Menete(j), KozosAblak::Csata);

  // The class-group pictures of the log: the groups' flags of the picture archive.
  if (const KepArchivum* archivum = Grafika(k)) {
    for (int g = 1; g <= 4; ++g) {
      const ArchivKep* kep = archivum->Keres("zaszlo" + std::to_string(g));
      if (kep && kep->kep) ikonok_[g] = a_.Feluletbol(kep->kep.get());
    }
  }
  // Indexed directly by type number. The separate "tried" flags record that a load was attempted,
  // so a missing picture is not looked up again on every refresh.
  egysegKepCache_.resize(static_cast<std::size_t>(kMaxEzredTipus) + 1);
  egysegKepProbalt_.assign(static_cast<std::size_t>(kMaxEzredTipus) + 1, false);
  // helyek_ starts empty. An empty summary is never skipped (see EgysegekFrissit), so this first
  // call always sets every slot's visibility.
  EgysegekFrissit();
}

// `i` is the screen slot (0 left, 1 right) and `oldal` is the game side shown there.
void CsataUrlap::Oldal(int i, int oldal, const Hadtest& sereg, bool tamado) {
  const KampanyAllapot& ka = j_.k;
  const std::string n = std::to_string(i);
  // Caption: the side, and the corps that fight under this name.
  std::string hadtest = sereg.Nev;
  // The defender's caption takes the name of the first corps that HexHadtestLista reports in the
  // target hex, when that hex is on the map. Otherwise it keeps the battle record's own name.
  if (!tamado && ka.InsideMap(ka.Csata.CelHex)) {
    const std::vector<int> lista = HexHadtestLista(ka, oldal, ka.Csata.CelHex, true);
    if (!lista.empty()) hadtest = ka.HT(oldal, lista.front()).Nev;
  }
  // Mirrors the layout: slot 0 is left-aligned at x = szel, slot 1 is right-aligned at x = 791 -
  // szel.
  auto igazit = [&](Felirat& f, int y, int szel = 14) {
    const SDL_Rect h = Hely(i == 0 ? szel : kSzel - szel, y, 0, 0);
    if (i == 0) f.Helyez(h.x, h.y);
    else f.JobbraIgazit(h.x, h.y);
  };
  auto& felirat = Hozzaad<Felirat>(std::string(Tr(tamado ? "Támadó fél" : "Védekező fél")) + ": " + Tr(OldalNev(oldal)), Meret(20));
  felirat.fejlec = true;
  felirat.nev = "felirat" + n;
  igazit(felirat, 8, kSarok);
  if (!hadtest.empty()) {
    auto& h = Hozzaad<Felirat>(hadtest, Meret(14), Betu::Sans);
    h.fejlec = true;
    h.nev = "hadtest" + n;
    Illeszt(h, Hely(0, 0, 300, 0).w, Meret(14));
    igazit(h, 36);
  }
  // The general: portrait, name, and the side's flag beside them.
  const Tabornok* t = HadtestVezere(ka, oldal, sereg);
  // An 80 x 100 portrait box, at x 14 on the left and at 791 - 14 - 80 = 697 on the right.
  portrek_[i] = &Hozzaad<KepVezerlo>(Hely(i == 0 ? 14 : kSzel - 14 - 80, 60, 80, 100));
  portrek_[i]->nev = "portre" + n;
  // The file name joins the side digit and the portrait number: side 2, portrait 7 gives
  // tabornok\27.bmp. Without a general or a picture, kep stays empty and RajzolFelette draws a
  // placeholder.
  if (t) portrek_[i]->kep = KepVagySemmi(a_, "tabornok\\" + std::to_string(oldal) + std::to_string(t->Portre) + ".bmp");
  if (t) {
    auto& nev = Hozzaad<Felirat>(t->Keresztnev + " " + t->Vezeteknev, Meret(14));
    nev.fejlec = true;
    nev.nev = "tabornok" + n;
    Illeszt(nev, Hely(0, 0, 200, 0).w, Meret(14));
    // The name sits beside the portrait: 14 + 80 + 10 = 104 pixels from the window edge.
    const SDL_Rect h = Hely(i == 0 ? 104 : kSzel - 104, 66, 0, 0);
    if (i == 0) nev.Helyez(h.x, h.y);
    else nev.JobbraIgazit(h.x, h.y);
  }
  auto& zaszlo = Hozzaad<KepVezerlo>(Hely(i == 0 ? 104 : kSzel - 104 - 48, 96, 48, 32));
  zaszlo.nev = "zaszlo" + n;
  // Side 1 gets kMagyarZaszloKep and any other side gets kOsztrakZaszloKep.
  zaszlo.kep = KepVagySemmi(a_, oldal == 1 ? kMagyarZaszloKep : kOsztrakZaszloKep);

  // The unit slots: picture, men or guns, the type's name.
  for (int h = 0; h < kEgysegHelyek; ++h) {
    // Slots are 68 pixels apart, and each picture is centred in 60 of them: (68 - 8 - 50) / 2 = 5.
    // Slot 3 starts at 24 + 204 + 5 = 233.
    const int x = 24 + h * kHelyKoz;
    const std::string hn = n + "_" + std::to_string(h);
    egysegKepek_[i][h] = &Hozzaad<KepVezerlo>(Hely(x + (kHelyKoz - 8 - kEgysegMeret) / 2, kHelyY[i], kEgysegMeret, kEgysegMeret));
    egysegKepek_[i][h]->nev = "egyseg" + hn;
    // The number and name labels start empty; EgysegekFrissit fills them and sets their
    // visibility.
    auto& szam = Hozzaad<Felirat>("", Meret(13), Betu::Sans);
    szam.fejlec = true;
    szam.nev = "letszam" + hn;
    szamok_[i][h] = &szam;
    auto& nev = Hozzaad<Felirat>("", Meret(10), Betu::Sans);
    nev.fejlec = true;
    nev.nev = "tipus" + hn;
    nevek_[i][h] = &nev;
  }
}

KepPtr CsataUrlap::Egyseg(int tipus) {
  // A type outside 1..kMaxEzredTipus has no picture, so the slot gets the placeholder fill.
  if (tipus < 1 || tipus > kMaxEzredTipus) return nullptr;
  const auto t = static_cast<std::size_t>(tipus);
  if (!egysegKepProbalt_[t]) {
    egysegKepProbalt_[t] = true;
    egysegKepCache_[t] = KepVagySemmi(a_, EgysegKep(tipus));
  }
  return egysegKepCache_[t];
}

void CsataUrlap::EgysegekFrissit() {
  const KampanyAllapot& ka = j_.k;
  const CsataAllapot& cs = ka.Csata;
  const int tamado = cs.TamadoOldal >= 1 && cs.TamadoOldal <= 2 ? cs.TamadoOldal : 1;
  const Hadtest* seregek[2] = {&cs.TamadoSereg, &cs.VedoSereg};
  for (int i = 0; i < 2; ++i) {
    const int oldal = i == 0 ? tamado : MasOldal(tamado);
    std::vector<EgysegHely> helyek = EgysegOsszegzes(ka, oldal, *seregek[i]);
    // An unchanged, non-empty summary is left alone. An empty one is always re-applied so that
    // every slot gets hidden.
    if (helyek == helyek_[i] && !helyek.empty()) continue;
    helyek_[i] = std::move(helyek);
    for (int h = 0; h < kEgysegHelyek; ++h) {
      // Slots beyond the summary's length are hidden together with their labels.
      const bool van = h < static_cast<int>(helyek_[i].size());
      egysegKepek_[i][h]->lathato = van;
      szamok_[i][h]->lathato = nevek_[i][h]->lathato = van;
      if (!van) continue;
      const EgysegHely& e = helyek_[i][static_cast<std::size_t>(h)];
      egysegKepek_[i][h]->kep = Egyseg(e.tipus);
      // Centre of slot h: 24 + h * 68 + 30, so slot 0 is centred at 54.
      const int kozep = Hely(24 + h * kHelyKoz + (kHelyKoz - 8) / 2, 0, 0, 0).x;
      szamok_[i][h]->SzovegBeallit(std::to_string(e.letszam));
      szamok_[i][h]->Kozepre(kozep, Hely(0, kHelyY[i] + kEgysegMeret + 2, 0, 0).y);
      // The type name is used only when the type is within both the loaded type count and the
      // array bound; otherwise "?" is shown.
      const std::string nev = e.tipus >= 1 && e.tipus <= std::min(ka.EzredTipusSzam, kMaxEzredTipus) ? Tr(ka.EzredTipusok[e.tipus].Nev) : "?";
      nevek_[i][h]->SzovegBeallit(nev);
      // Reset to size 10 first, because an earlier Illeszt may have shrunk this label for a longer
      // name.
      nevek_[i][h]->MeretBeallit(Meret(10));
      Illeszt(*nevek_[i][h], Hely(0, 0, kHelyKoz - 4, 0).w, Meret(10));
      nevek_[i][h]->Kozepre(kozep, Hely(0, kHelyY[i] + kEgysegMeret + 18, 0, 0).y);
    }
  }
  Ervenytelen();
}

void CsataUrlap::Sor(const std::string& szoveg, int kep) {
  KepPtr ikon;
  // Lines starting with "-" and picture numbers outside 1..4 get no icon.
  if (!szoveg.starts_with("-") && kep >= 1 && kep <= 4) ikon = ikonok_[kep];
  sorok_.push_back(ListaSor{{"  " + szoveg}, ikon});
  // The whole accumulated row list is handed to the list on every line. Selecting the last row
  // keeps the newest line in view.
  lista_->Sorok(sorok_);
  lista_->Kivalaszt(static_cast<int>(sorok_.size()) - 1);
  // The rules may have changed the men between lines, so the slots are re-summarised each time.
  EgysegekFrissit();
}

void CsataUrlap::Szunet() {
  // Without pauses the lines come faster than they can be drawn: a frame now and then.
  const Uint32 most = SDL_GetTicks();
  // With Space pressed or speed 0, the screen redraws only when 100 ms have passed since the last
  // draw. Lines arriving 30 ms apart get roughly every fourth one drawn.
  if (kihagy_ || sebesseg_ == 0) {
    if (most - rajzolva_ >= kGyorsKocka) {
      Mutat();
      rajzolva_ = most;
    }
    return;
  }
  Mutat();
  rajzolva_ = most;
  // Counts only pauses that actually wait; Varakozasok reports it.
  ++varakozasok_;
  const Uint32 kezdet = SDL_GetTicks();
  // The window is served in short slices so that Space, the list buttons and the window's
  // own events answer during the pause.
  while (!kihagy_ && !a_.Kilep()) {
    const Uint32 eltelt = SDL_GetTicks() - kezdet;
    if (eltelt >= static_cast<Uint32>(sebesseg_)) break;
    SDL_Event e;
    // Waits for an event at most 10 ms, or the time left if that is shorter. At speed 250 with 245
    // ms gone, it waits 5 ms.
    if (a_.Forras().Var(e, std::min(static_cast<int>(static_cast<Uint32>(sebesseg_) - eltelt), 10))) {
      Kezel(e);
      Mutat();
    }
    a_.Ido();
    a_.Hatter();
  }
}

void CsataUrlap::Eldolt() {
  // From now on Bezaras, the close button and Escape can close the window.
  eldolt_ = true;
  Mutat();
  Ervenytelen();
}

void CsataUrlap::Bezaras() {
  // Ignored before the battle is decided. In a network game the close is agreed through zaras_,
  // and the close button is passed to it.
  if (!eldolt_) return;
  if (zaras_) zaras_->Bezar(1, {Keres("bezar")});
  else Bezar(1);
}

void CsataUrlap::Idozito(Uint32) {
  // Polled on each timer tick so that a close started on the other computer is seen here.
  if (zaras_) zaras_->Figyel();
}

bool CsataUrlap::Billentyu(const SDL_KeyboardEvent& e) {
  switch (e.keysym.sym) {
    case SDLK_SPACE:
      // Sets a flag that stays set, so this pause and all later ones are skipped.
      kihagy_ = true;
      return true;
    case SDLK_ESCAPE:
      // Escape is consumed in a network game but closes nothing there.
      if (!halozati_) Bezaras();
      return true;
    default:
      return false;
  }
}

void CsataUrlap::RajzolFelette() {
  for (int i = 0; i < 2; ++i) {
    // A portrait without a picture gets a filled box with a black border. A visible unit slot
    // always gets the border, and is filled only when its picture is missing.
    if (portrek_[i] && !portrek_[i]->kep) {
      a_.Teglalap(portrek_[i]->hely, kHianySzin, true);
      a_.Teglalap(portrek_[i]->hely, kFekete, false);
    }
    for (int h = 0; h < kEgysegHelyek; ++h) {
      const KepVezerlo* k = egysegKepek_[i][h];
      if (!k->lathato) continue;
      if (!k->kep) a_.Teglalap(k->hely, kHianySzin, true);
      a_.Teglalap(k->hely, kFekete, false);
    }
  }
}

}  // namespace kel::ui
