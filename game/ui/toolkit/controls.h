// The controls of a form: labels, speed buttons, list views, the edit line, the progress
// bar, pictures and text boxes. Positions are in the window's logical pixels.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/toolkit/window.h"

namespace kel::ui {

class Vezerlo {
 public:
  explicit Vezerlo(Ablak& a) : a_(a) {}
  virtual ~Vezerlo() = default;
  Vezerlo(const Vezerlo&) = delete;
  Vezerlo& operator=(const Vezerlo&) = delete;

  std::string nev;  // how tests and forms find it
  SDL_Rect hely{0, 0, 0, 0};
  bool lathato = true;

  bool Tartalmaz(int x, int y) const;
  virtual void Rajzol() = 0;
  // Mouse events in logical coordinates over this control; true when taken.
  virtual bool Eger(const SDL_Event&) { return false; }
  // Keys and text while focused; true when taken.
  virtual bool Billentyu(const SDL_Event&) { return false; }
  virtual bool Fokuszalhato() const { return false; }
  virtual void Folotte(bool) {}
  virtual std::string Sugo() const { return {}; }

 protected:
  Ablak& a_;
};

// A clickable text: red when selected or under the mouse, dark red otherwise, black as a heading.
class Felirat : public Vezerlo {
 public:
  Felirat(Ablak& a, std::string szoveg, int meret, Betu betu = Betu::Serif);
  void SzovegBeallit(std::string szoveg);
  const std::string& Szoveg() const { return szoveg_; }
  void MeretBeallit(int meret);
  void Helyez(int x, int y);          // top-left corner
  void JobbraIgazit(int jobb, int y);  // right edge at `jobb`
  void Kozepre(int kozep, int y);
  SDL_Color Szin() const;
  void Rajzol() override;
  bool Eger(const SDL_Event& e) override;
  void Folotte(bool f) override;

  bool kivalasztott = false;
  bool fejlec = false;
  std::optional<SDL_Color> sajatSzin;  // a plain text in its own colour (light on dark bars)
  std::optional<SDL_Color> hatterSzin;  // a box behind the text (a notice over the map)
  std::function<void()> kattint;
  std::function<void()> mozgas;  // the mouse moved over it

 private:
  void Meretez();
  std::string szoveg_;
  int meret_;
  Betu betu_;
  bool folotte_ = false;
};

// A button with a caption and a hint shown after the mouse rests on it.
class GyorsGomb : public Vezerlo {
 public:
  GyorsGomb(Ablak& a, std::string felirat, std::string sugo, SDL_Rect hely);
  void Rajzol() override;
  bool Eger(const SDL_Event& e) override;
  void Folotte(bool f) override { folotte_ = f; }
  std::string Sugo() const override { return sugo_; }
  std::function<void()> kattint;
  bool engedett = true;  // a button that is off shows grey and ignores clicks

 private:
  std::string felirat_;
  std::string sugo_;
  bool folotte_ = false;
  bool lenyomva_ = false;
};

struct Oszlop {
  std::string cim;
  int szel = 100;
};
struct ListaSor {
  std::vector<std::string> cellak;
  KepPtr ikon;  // drawn before the first cell
};

// Rows in columns with one selected row: arrows, Page keys, Home/End, the wheel and clicks
// move it; Enter or a double click chooses it.
class Lista : public Vezerlo {
 public:
  Lista(Ablak& a, SDL_Rect hely, std::vector<Oszlop> oszlopok);
  void Sorok(std::vector<ListaSor> sorok);
  const std::vector<ListaSor>& Sorok() const { return sorok_; }
  int Kivalasztott() const { return kivalasztott_; }
  void Kivalaszt(int i);
  int Elso() const { return elso_; }
  void Rajzol() override;
  bool Eger(const SDL_Event& e) override;
  bool Billentyu(const SDL_Event& e) override;
  bool Fokuszalhato() const override { return true; }
  std::function<void(int)> valtozik;
  std::function<void(int)> valaszt;

  static constexpr int kSorMag = 22;

 private:
  int Lathato() const;
  void Gorget(int sorok);
  std::vector<Oszlop> oszlopok_;
  std::vector<ListaSor> sorok_;
  int kivalasztott_ = -1;
  int elso_ = 0;
  Uint32 utolsoKatt_ = 0;
  int utolsoKattSor_ = -1;
};

// A one-line edit field: typed text, Backspace/Delete, Left/Right, Home/End, Enter.
class SzerkesztoMezo : public Vezerlo {
 public:
  SzerkesztoMezo(Ablak& a, SDL_Rect hely, std::size_t maxHossz = 64);
  const std::string& Szoveg() const { return szoveg_; }
  void SzovegBeallit(std::string s);
  std::size_t Kurzor() const { return kurzor_; }
  void Rajzol() override;
  bool Billentyu(const SDL_Event& e) override;
  bool Eger(const SDL_Event& e) override;
  bool Fokuszalhato() const override { return true; }
  // Clears the text, overwriting it first (a password leaves no copy behind).
  void Torol();
  std::function<void()> enter;
  std::function<void()> valtozik;
  bool rejtett = false;  // each character is drawn as '*' (a password)

 private:
  std::string szoveg_;
  std::size_t kurzor_ = 0;  // byte offset at a character boundary
  std::size_t max_;
};

class Folyamatjelzo : public Vezerlo {
 public:
  Folyamatjelzo(Ablak& a, SDL_Rect hely, int min, int max);
  void Pozicio(int p);
  int Pozicio() const { return poz_; }
  void Leptet() { Pozicio(poz_ + 1); }
  void Rajzol() override;

 private:
  int min_;
  int max_;
  int poz_;
};

class KepVezerlo : public Vezerlo {
 public:
  KepVezerlo(Ablak& a, SDL_Rect hely) : Vezerlo(a) { this->hely = hely; }
  KepPtr kep;
  void Rajzol() override;
};

// Wrapped text in a box.
class SzovegDoboz : public Vezerlo {
 public:
  SzovegDoboz(Ablak& a, SDL_Rect hely, int meret, Betu betu = Betu::Sans);
  std::string szoveg;
  SDL_Color szin = kFekete;
  void Rajzol() override;

 private:
  int meret_;
  Betu betu_;
};

// Moves a byte offset one UTF-8 character back or forward within s.
std::size_t Utf8Elozo(const std::string& s, std::size_t i);
std::size_t Utf8Kovetkezo(const std::string& s, std::size_t i);

}  // namespace kel::ui
