// What the army, recruitment and general windows share: the command they issue through, a
// framed window with lists that step by buttons and keep their selection when rebuilt, and
// the rows of regiments and generals.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/core/command.h"
#include "game/state/game.h"
#include "game/ui/screens/framed_window.h"

namespace kel::ui {

// Issues a command of a window; false when it was refused (the refusal is shown). The map
// screen hands its own, which also refreshes its panel.
using ParancsKuldo = std::function<bool(const Utasitas&)>;

// Replaces the rows and keeps the selection on the same row, or on the last one.
void SorokMegtartva(Lista& l, std::vector<ListaSor> sorok);

// The small portrait of a general for lists; nullptr when it has no picture.
KepPtr KisPortre(Ablak& a, int oldal, const Tabornok& t);
// A general's row: his small portrait, name with his ability, initiative, attack, defence.
ListaSor TabornokSor(Ablak& a, const KampanyAllapot& k, int oldal, int tabornok);

class HadAblak : public KeretesUrlap {
 public:
  HadAblak(Kornyezet& k, Jatek& j, ParancsKuldo parancs, const char* kep, int szel, int mag, const std::string& cim);

 protected:
  // Escape closes the window through Bezaras.
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  virtual void Bezaras() { Bezar(1); }
  // A heading label at (x, y) of the box.
  Felirat& Cimke(std::string nev, const std::string& szoveg, int x, int y, int meret = 17);
  // A list at the box's rectangle with its two stepping buttons ("<nev>_fel", "<nev>_le") at
  // its right edge (a list of one row has none); the widths of the columns are in layout units.
  Lista& UjLista(const std::string& nev, int x, int y, int w, int h, std::vector<Oszlop> oszlopok,
                 bool leptetok = true);
  GyorsGomb& UjGomb(const char* nev, const std::string& felirat, const std::string& sugo, int x, int y, int w,
                    std::function<void()> kattint);
  bool Kuld(const Utasitas& u) { return parancs_ && parancs_(u); }
  void Uzen(const std::string& szoveg);

  Kornyezet& kor_;
  Jatek& j_;
  ParancsKuldo parancs_;
};

}  // namespace kel::ui
