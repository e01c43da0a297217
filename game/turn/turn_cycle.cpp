#include "game/turn/turn_cycle.h"

#include <algorithm>

#include "game/army/corps.h"
#include "game/army/corps_operations.h"
#include "game/army/movement.h"
#include "game/army/reconnaissance.h"
#include "game/army/recruitment.h"
#include "game/army/regiment.h"
#include "game/battle/setup.h"
#include "game/state/messages.h"
#include "game/state/random.h"
#include "game/state/save_game.h"
#include "game/state/text.h"
#include "game/turn/events.h"
#include "game/turn/upkeep.h"

namespace kel {
namespace {

// Without a user folder (a bare engine in a test) there is nowhere to keep the turn-end saves.
void Mentes(Jatek& j, const std::string& nev) {
  if (!j.fajlok.Felhasznalo().empty()) SaveGame(j, nev);
}

// Large armies are heard of even when nobody has seen them.
void NagySeregekHire(KampanyAllapot& k) {
  for (int s = 1; s <= 2; ++s) {
    for (int h = 1; h <= k.Oldal[s].HadtestSzam; ++h) {
      Hadtest& ht = k.HT(s, h);
      if (ht.Felderitettseg > 1) continue;
      if (ht.Meret == 2) {
        const int d = Veletlen(k, 100);
        if (d < 20) ht.Felderitettseg = 1;
        if (d < 10) ht.Felderitettseg = 2;
      } else if (ht.Meret == 3) {
        const int d = Veletlen(k, 100);
        if (d < 30) ht.Felderitettseg = 1;
        if (d < 15) ht.Felderitettseg = 2;
      }
    }
  }
}

}  // namespace

std::vector<std::string> KorVegeMentesNevek(const KampanyAllapot& k) {
  const std::string datum = std::to_string(k.Most.Ev) + "_" + std::to_string(k.Most.Honap) + "_" + std::to_string(k.Most.Het);
  if (k.HalozatiJatek) return {"save\\m" + datum + ".sav", "save\\multikorvege.sav"};
  return {"save\\" + datum + ".sav", "save\\korvege.sav"};
}

void KorVege(Jatek& j) {
  KampanyAllapot& k = j.k;
  const int s = k.SorosOldal;
  if ((k.Oldal[s].JatekosTipus == kEmberJatekos || k.HalozatiJatek) && !k.EmailJatek) {
    for (const std::string& nev : KorVegeMentesNevek(k)) Mentes(j, nev);
  }
  if (k.HadjaratTipus != kOktatoHadjarat) AutomatikusToborzas(j, s);
  BeolvasztasKorVegen(j, s);

  k.SorosOldal = MasOldal(k.SorosOldal);
  k.MasikOldal = MasOldal(k.MasikOldal);
  if (k.Oldal[1].JatekosTipus == kEmberJatekos && k.Oldal[2].JatekosTipus == kEmberJatekos && !k.EmailJatek) {
    k.NezoOldal = MasOldal(k.NezoOldal);
    k.NezoEllenfel = MasOldal(k.NezoEllenfel);
  }
  k.KijeloltOldal = 0;
  k.KijeloltHadtest = 0;
  if (k.SorosOldal == 1) NaptarLeptetes(j);

  if (k.EmailJatek) {
    CsataTorles(j);
    NepfelkelesSzamol(k);
    Mentes(j, "save\\PBEM.sav");
    if (j.email) {
      // The session starts the new turn from this save, as the opponent's computer will.
      j.email->UjRendelesFajl(j);
      return;
    }
  }

  if (k.SorosOldal == 1) {
    HetiKarbantartas(j);
    if (k.Kor.FoKepernyoZarva) return;
    KorelejeMutat(j);
  }
  KorElokeszites(j);
  // A computer side to move is played by GepiLep once this command has returned.
}

void NaptarLeptetes(Jatek& j) {
  KampanyAllapot& k = j.k;
  k.Most = HetElore(k.Most);
  k.Kor.Esemenyek.clear();
  HirAdd(j, 1, 0, 0,
         Mondat::Szo("--------- " + std::to_string(k.Most.Ev) + "-" + std::to_string(k.Most.Honap) + "-" +
                     std::to_string(k.Most.Het) + " ---------"),
         0xFFFFFF);
}

void KorElokeszites(Jatek& j) {
  KampanyAllapot& k = j.k;
  const int s = k.SorosOldal;
  OldalAllapot& o = k.Oldal[s];
  for (int r = 1; r <= o.EzredSzamlalo; ++r) {
    EzredFrissit(j, s, r);
    Ezred& e = o.Ezredek[r];
    const bool parancs = e.Hadtest >= 1 && e.Hadtest <= o.HadtestSzam && o.Hadtestek[e.Hadtest].Parancs >= 1;
    e.Mozgaspont = parancs ? e.MaxMozgaspont / 2 : e.MaxMozgaspont;
  }
  for (int h = 1; h <= o.HadtestSzam; ++h) HadtestFrissit(j, s, h);
  OldalAllapot& m = k.Oldal[MasOldal(s)];
  for (int h = 1; h <= m.HadtestSzam; ++h) m.Hadtestek[h].Felderitettseg = std::max(0, m.Hadtestek[h].Felderitettseg - 1);
  if (k.Felderites == 1) NagySeregekHire(k);

  for (int h = 1; h <= o.HadtestSzam; ++h) Felderites(j, s, h);
  for (int t = 1; t <= 2; ++t) {
    for (int h = 1; h <= k.Oldal[t].HadtestSzam; ++h) BecslesFrissites(j, t, h);
  }
  HirszalagFrissit(j);
  for (int v = 1; v <= kVarosSzam; ++v) j.kepernyo->VarosFrissites(v);
  for (int t = 1; t <= 2; ++t) {
    for (int h = 1; h <= k.Oldal[t].HadtestSzam; ++h) j.kepernyo->HadtestFrissites(t, h);
  }
  if (s == k.NezoOldal && s == 2 && !k.Kor.EppBetoltve) j.kepernyo->Uzenet(kOsztrakKorUzenet);
  k.Kor.EppBetoltve = false;
}

void KorelejeMutat(Jatek& j) {
  KampanyAllapot& k = j.k;
  k.Kor.JelentesNyitva = true;
  KorEsemenyekFuttat(j);
  k.Kor.JelentesNyitva = false;
  j.kepernyo->Koreleje();
  // The report closes.
  if (k.HalozatiJatek) return;  // the peers confirm the close to each other
  // A computer side 1 opens the campaign through GepiLep.
  k.Kor.JatekKezdes = false;
  if (k.NezoOldal == 1) j.kepernyo->Uzenet(kMagyarKorUzenet);
}

std::vector<KorEsemeny> KorEsemenyekMutat(Jatek& j) {
  const KampanyAllapot& k = j.k;
  std::vector<KorEsemeny> lista;
  for (const KorEsemeny& e : k.Kor.Esemenyek) {
    if (k.Felderites == 1 && e.Privat == 1 && e.Oldal == k.NezoEllenfel) continue;
    lista.push_back(e);
    // A line stored without its format (an older report) is shown as it was written.
    if (lista.back().Sor.minta.empty()) lista.back().Sor = Mondat(e.Szoveg);
    j.kepernyo->Esemeny(lista.back().Sor);
  }
  return lista;
}

void KorKonyveles(Jatek& j, bool betoltve) {
  KampanyAllapot& k = j.k;
  ForgatokonyvBeallit(k);
  for (int s = 1; s <= 2; ++s) {
    k.Oldal[s].NepfelkelesEsely = 8;
    k.Oldal[s].NepfelkelesHatar = 40000;
  }
  NepfelkelesSzamol(k);
  k.Kor = KorAllapot{};
  k.Kor.JatekKezdes = true;
  k.Kor.EppBetoltve = betoltve;
  k.Kor.KorKezdesFuggo = betoltve && k.EmailJatek && k.SorosOldal == 1;
}


}  // namespace kel
