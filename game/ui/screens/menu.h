// The main menu: single player, multiplayer, settings, quit, the credits and the version.
#pragma once
#include <filesystem>
#include <memory>

#include "game/ui/screens/shell.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

class KampanyUrlap;

inline constexpr const char* kVerzio = "1.3";

class MenuUrlap : public Urlap {
 public:
  // Reads Data\setup.dat and Data\beallitasok.dat into the environment; FajlHiba when missing.
  explicit MenuUrlap(Kornyezet& k);
  void Elrendez();  // the labels for the current window size
  bool TobbjatekosMod() const { return email_ || halozat_; }
  // A saved game started as the setup screen's "Kimentett állás" would, straight into the map
  // screen; back in the menu when it closes. A file that cannot be loaded is shown in a message.
  void MentettJatek(const std::filesystem::path& mentes);

 protected:
  void Megnyitas() override;
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  void Kattintas(int x, int y, int gomb) override;

 private:
  void Aktivalas();  // after the menu (again) becomes the top screen
  void EgyJatek();
  std::unique_ptr<KampanyUrlap> KampanyKepernyo();  // nullptr (and a message) when a file is missing
  void Jatszik(KampanyUrlap& s);                    // the map screen, then the menu again
  void TobbJatek();
  void HalozatiJatek();  // "TCP/IP": the network window, then the menu again
  void NormalMod();
  void Kilep();
  Felirat& Cimke(const char* nev, const std::string& szoveg);
  Kornyezet& k_;
  Felirat* egy_ = nullptr;
  Felirat* tobb_ = nullptr;
  Felirat* beallit_ = nullptr;
  Felirat* enciklopedia_ = nullptr;
  Felirat* kilep_ = nullptr;
  Felirat* verzio_ = nullptr;
  bool email_ = false;
  bool halozat_ = false;
};

}  // namespace kel::ui
