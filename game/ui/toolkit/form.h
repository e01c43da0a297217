// A form: a full-window screen (or a dialog over one) with a background picture and controls,
// running its own modal loop so that a screen flow reads as a sequence of calls.
#pragma once
#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "game/ui/toolkit/controls.h"

namespace kel::ui {

class Urlap {
 public:
  explicit Urlap(Ablak& a) : a_(a) {}
  virtual ~Urlap() = default;
  Urlap(const Urlap&) = delete;
  Urlap& operator=(const Urlap&) = delete;

  // Runs until Bezar() or until the program is asked to quit; returns the result given to Bezar.
  int Futtat();
  void Bezar(int eredmeny = 0);
  bool Nyitva() const { return nyitva_; }
  // Draws the background, the controls and the hint, without presenting.
  virtual void Rajzol();
  // Draws and presents once (loading windows between long steps).
  void Mutat();
  void Ervenytelen() { rajzolni_ = true; }

  template <class T, class... Args>
  T& Hozzaad(Args&&... args) {
    auto v = std::make_unique<T>(a_, std::forward<Args>(args)...);
    T& ref = *v;
    vezerlok_.push_back(std::move(v));
    return ref;
  }
  Vezerlo* Keres(std::string_view nev) const;
  const std::vector<std::unique_ptr<Vezerlo>>& Vezerlok() const { return vezerlok_; }
  void Fokusz(Vezerlo* v) { fokusz_ = v; }
  Vezerlo* Fokusz() const { return fokusz_; }
  // One event as the loop would handle it (tests may feed events directly).
  void Kezel(const SDL_Event& e);
  Ablak& Abl() const { return a_; }

  KepPtr hatter;  // stretched over the window

 protected:
  virtual void Megnyitas() {}  // before the first frame
  // Keys no focused control took; true when handled.
  virtual bool Billentyu(const SDL_KeyboardEvent&) { return false; }
  virtual void EgerMozgas(int /*x*/, int /*y*/) {}                // over no control
  virtual void Kattintas(int /*x*/, int /*y*/, int /*gomb*/) {}  // button released over no control
  virtual void Idozito(Uint32 /*most*/) {}                        // every turn of the loop
  virtual void RajzolHatter();                                    // the background picture
  virtual void RajzolFelette() {}                                 // after the controls
  // A dialog draws the form below it first.
  bool parbeszed_ = false;
  int varakozas_ = 30;  // ms the loop waits for an event

  Ablak& a_;

 private:
  Vezerlo* Alatta(int x, int y) const;
  void Kuld(const SDL_Event& e);
  std::vector<std::unique_ptr<Vezerlo>> vezerlok_;
  Vezerlo* fokusz_ = nullptr;
  Vezerlo* folotte_ = nullptr;
  Uint32 folotteOta_ = 0;
  int egerX_ = 0;
  int egerY_ = 0;
  bool nyitva_ = false;
  bool rajzolni_ = true;
  int eredmeny_ = 0;
};

// Puts a form on top of the window's forms without running its loop, for as long as it lives
// (a loading window between long steps).
class Felul {
 public:
  explicit Felul(Urlap& u) : u_(u) { u.Abl().Urlapok().push_back(&u); }
  ~Felul() {
    auto& v = u_.Abl().Urlapok();
    v.erase(std::remove(v.begin(), v.end(), &u_), v.end());
  }
  Felul(const Felul&) = delete;
  Felul& operator=(const Felul&) = delete;

 private:
  Urlap& u_;
};

}  // namespace kel::ui
