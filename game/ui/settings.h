// The three small settings files of the shell and the choices of its screens, without any
// window: the screens call these, tests drive them directly.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/campaign/campaign_start.h"
#include "game/state/files.h"
#include "game/state/game.h"

namespace kel::ui {

// "Data\\setup.dat": three 2-digit fields in the first line.
struct SetupSzoveg {
  int Gorgetes = 10;    // 8, 10, 20, 30: the scroll step in pixels at game start
  int Felbontas = 10;   // 10 = 1024 x 768, 12 = 1280 x 1024
  int Animacio = 4;     // 2, 4, 6, 8: the line of beallitasok.dat holding the animation delay
  std::string Szoveg() const;                        // "101004"
  static SetupSzoveg Olvas(const std::string& sor);  // bad or short fields keep the defaults
  int Szelesseg() const;                             // 1024 or 1280
  int Magassag() const;                              // 768 or 1024
};

// "Data\\beallitasok.dat" as a list of lines kept for the whole run.
struct BeallitasSorok {
  std::vector<std::string> Sorok;
  std::string Sor(int i) const;                 // "" past the end
  void Beallit(int i, const std::string& ertek);  // grows the list when needed
  int Szam4(int i) const;                       // first 4 characters, trimmed, as an integer (0 when none)
  int AnimacioKeses(int sor) const { return Szam4(sor); }
  int KepKockaIdo() const;                      // 1000 / line 10 (ms), 100 when the value is 0
  int CsataKeses() const;                       // line 12: 1 -> 100, 2 -> 400, 3 -> 800, 4 -> 0, other -> 100
  bool Zene() const;                            // line 14 "I" (any case)
  bool Hangok() const;                          // line 16 "I"
};

// "Data\\onesetup.dat": lines 0..6 of the campaign setup screen.
struct OneSetup {
  std::vector<std::string> Sorok = {"2", "1", "2", "2", "2", "2", "6"};
  // Menu positions 0..6 -> HadjaratTipus, and the picture under pictures\.
  static int Tipus(int pozicio);
  static const char* Kep(int pozicio);
  static const char* Felirat(int pozicio);  // Hungarian label
  void KampanyValaszt(int pozicio);  // the tutorial forces lines 0, 1, 2 to "2", "1", "2"
  void HaladoBeallitas();            // "2", "1", "2", "2", "2", "2"
  void MentettMegse();               // cancelled saved-game dialog: line 6 = "6"
  void Halozati();                   // network game: line 0 "2", line 1 "1"
  // The options handed to the campaign start (person 1; computer 2, or 3 in a network game).
  KampanyBeallitas Beallitas(bool email, bool halozat) const;
  int Pozicio() const;  // line 6 as 0..6 (6 when unreadable)
  // The side whose description is shown: 1 when Hungary is played by a person, otherwise 2.
  int LeiroOldal() const;
  // Lines 0..6 with every unreadable line replaced by its default.
  static std::vector<std::string> Ervenyes(const std::vector<std::string>& sorok);
};

// The user folder and the data root; the user folder is created and the settings files are
// copied into it from the data root the first time.
struct Mappak {
  std::filesystem::path Adat;
  std::filesystem::path Felhasznalo;
  static Mappak Alap();  // installed data root, $XDG_DATA_HOME/kelmoria (or ~/.local/share/kelmoria)
  void Elokeszit() const;  // throws FajlHiba when a shipped settings file is missing
  FajlFeloldo Feloldo() const { return FajlFeloldo(Adat, Felhasznalo); }
};

// Readers and writers through the resolver; writes go to the user folder atomically.
SetupSzoveg SetupOlvas(const FajlFeloldo& f);
void SetupIr(const FajlFeloldo& f, const SetupSzoveg& s);
BeallitasSorok BeallitasOlvas(const FajlFeloldo& f);
void BeallitasIr(const FajlFeloldo& f, const BeallitasSorok& b);
OneSetup OneSetupOlvas(const FajlFeloldo& f);
void OneSetupIr(const FajlFeloldo& f, const OneSetup& o);

// The settings screen's option groups as radio buttons; Alkalmaz writes both files.
struct BeallitasValasztas {
  SetupSzoveg setup;
  bool zene = true;
  bool hangok = true;
  bool vilagit = false;  // "Beállít" lit: something to apply
  void Gorgetes(int v);   // 8, 10, 20, 30
  void Felbontas(int v);  // 10, 12
  void Animacio(int v);   // 2, 4, 6, 8
  void Zene(bool be);
  void Hangok(bool be);
  // Writes setup.dat and lines 14/16 of beallitasok.dat; false when nothing was lit.
  bool Alkalmaz(const FajlFeloldo& f, BeallitasSorok& b);
  // The choices shown when the screen opens: the setup string and lines 14/16, nothing lit.
  static BeallitasValasztas Megnyit(const SetupSzoveg& s, const BeallitasSorok& b);
};
// Scroll step after applying in game mode: 8 -> 10, 10 -> 20, 20 -> 30, 30 -> 40.
int JatekGorgetesLepes(int setupErtek);
// The line of beallitasok.dat holding the animation delay: the setup string's, 6 in a network game.
int AnimacioSor(const SetupSzoveg& s, bool halozat);

// The translator: gettext domain "default" on <data root>/locale; "hu" keeps the originals.
void ForditasInditas(const std::filesystem::path& adatGyoker, const std::string& nyelv);
const char* Tr(const char* magyar);
std::string Tr(const std::string& magyar);
// A sentence of the rules, filled in from the catalogue.
std::string Tr(const Mondat& sor);

// The description of campaign type t seen from side s: "Data\\<SzovegKeszlet><s><t>.txt"
// lines joined with '\n'. Throws FajlHiba when missing.
std::string KampanyLeiras(const FajlFeloldo& f, int szovegKeszlet, int oldal, int tipus);

// The rules side of the start sequence: base state, then the campaign or the saved game.
// `lepes` is called after each step the loading window counts. Throws FajlHiba.
void KampanyInditas(Jatek& j, const OneSetup& o, bool email, const std::function<void()>& lepes);
void MentettInditas(Jatek& j, const std::filesystem::path& mentes, const std::function<void()>& lepes);

}  // namespace kel::ui
