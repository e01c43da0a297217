// The main map screen, where a campaign is played: the scrolling map with its sprites, the
// side panel (selected hex and corps, date and weather, mini-map, message ticker, buttons) and
// the turn flow. Every order it gives goes through the dispatcher; while it runs it is the
// rules' screen, so the computer's moves redraw it.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/audio/effects.h"
#include "game/audio/music.h"
#include "game/core/command.h"
#include "game/core/screen.h"
#include "game/map/path_search.h"
#include "game/multiplayer/email_game.h"
#include "game/multiplayer/net_session.h"
#include "game/state/game.h"
#include "game/ui/screens/army_window.h"
#include "game/ui/screens/battle_screen.h"
#include "game/ui/screens/map_sprites.h"
#include "game/ui/screens/side_menu.h"
#include "game/ui/screens/shell.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

// What the mouse over a hex shows with a corps selected.
enum class Celjelzes { Semmi, Mehet, Tilt, Csata, CsataTilt };
struct EgerCel {
  Celjelzes jel = Celjelzes::Semmi;
  int koltseg = 0;  // path cost (Mehet)
  int esely = -1;   // battle odds (Csata)
};

// The mark for hex `cel` with corps `hadtest` of side s selected, searched on the state as it
// stands: the odds come from a copy, so nothing of the campaign changes.
EgerCel EgerCelSzamit(const Jatek& j, int s, int hadtest, Hex cel, KeresesiTerulet& t);

// What the panel shows of a corps to the viewing side, one line each.
std::vector<std::string> HadtestPanelSorok(const KampanyAllapot& k, int s, int hadtest, bool fejleszto = false);

// A hint over a picture of the panel.
class SugoTerulet : public Vezerlo {
 public:
  SugoTerulet(Ablak& a, SDL_Rect r) : Vezerlo(a) { hely = r; }
  void Rajzol() override {}
  std::string Sugo() const override { return sugo; }
  std::string sugo;
};

class TerkepKepernyo : public Urlap, public Kepernyo {
 public:
  // Loads the map picture (FajlHiba when missing or damaged) and the picture archive (a
  // missing or damaged archive leaves placeholders).
  TerkepKepernyo(Kornyezet& k, Jatek& j);
  ~TerkepKepernyo() override;

  void GorgetesLepes(int lepes) { lepes_ = lepes; }
  // An e-mail game: Space replays the opponent's orders, the turn end writes the mail file.
  void EmailBeallit(EmailMenet* m) { email_ = m; }
  // A network game: orders only in this computer's turn and with the session's leave, the
  // peer's orders shown as they come, M for the chat, shared saves, no undo.
  void HalozatBeallit(HalozatiMenet* m);
  // The chat lines of the game, own and received, as "name>  text".
  const std::vector<std::string>& Csevegesek() const { return csevegesek_; }
  int GorgetesLepes() const { return lepes_; }
  SDL_Point Eltolas() const { return eltolas_; }
  SDL_Rect Nezet() const;       // the map part of the window
  SDL_Rect KisTerkep() const;   // the mini-map in the panel
  static constexpr int kPanelSzel = 240;
  static constexpr int kSzel = 24;  // mouse edge zone that scrolls

  // Pixel of the map picture at the centre of the view, within the limits.
  void CentreOn(int x, int y);
  // The hex under a window point of the view, {-1,-1} when none.
  Hex HexAlatta(int x, int y) const;
  // Window point of a hex centre.
  SDL_Point HexPont(Hex h) const;

  // For tests and the benchmark.
  int Utkeresesek() const { return utkeresesek_; }
  const EgerCel& Cel() const { return cel_; }
  Hex EgerHex() const { return egerHex_; }
  int Mentesek() const { return mentesek_; }
  bool GepLep() const { return gepLep_; }
  int CsuszasKockak() const { return csuszasKockak_; }  // frames drawn of corps on the march
  const std::vector<Mondat>& Esemenyek() const { return esemenyek_; }
  const std::vector<std::string>& Uzenetek() const { return uzenetek_; }
  const std::vector<std::string>& PanelSorok() const { return panel_; }
  // Whether input for orders is taken now: the viewing side is to move and no computer turn runs.
  bool BemenetEngedett() const;
  // Lays the screen out for the window's size, centres the view and becomes the rules'
  // screen (the opening does this before the first frame).
  void Elrendez();
  // One frame as the loop draws it.
  void Rajzol() override;
  // Ends this side's turn and runs the turns that follow until a person is to move.
  void KorVegeKer();
  // Hands the side menu's choice to the screen as if it had been chosen.
  void MenuValasztas(int muvelet);
  // The mouse over / a click on a window point, as the event loop passes them.
  void EgerMozgasTeszt(int x, int y) { EgerMozgas(x, y); }
  void KattintasTeszt(int x, int y, int gomb) { Kattintas(x, y, gomb); }
  // A turn of the loop's timer work (scrolling, the network game's cursor and notices).
  void IdozitoTeszt() { Idozito(SDL_GetTicks()); }

  // Kepernyo.
  void HadtestFrissites(int oldal, int hadtest) override;
  void VarosFrissites(int varos) override;
  void SancFrissites(Hex hex) override;
  void Kozepre(Hex hex) override;
  void Eletben() override;
  void Hirszalag() override;
  void Esemeny(const Mondat& sor) override;
  void Koreleje() override;
  void Uzenet(const Mondat& sor) override;
  void Figyelmeztetes(const std::string& szoveg) override;
  // The battle screen over the map while a battle is fought.
  void CsataKezdet() override;
  void CsataNaplo(const Mondat& sor, int kep) override;
  void CsataVege() override;
  void Hang(int szam) override;
  // For tests: the battle screen while it stands, the sounds the battles asked for, and
  // every sound asked for.
  const CsataUrlap* Csata() const { return csata_.get(); }
  const std::vector<int>& CsataHangok() const { return csataHangok_; }
  const std::vector<int>& Hangok() const { return hangok_; }
  // The game music when the settings have it on (the screen's opening calls it).
  void ZeneIndit();
  // For tests: the game music and the effects player.
  const Zene& ZeneAllapot() const { return zene_; }
  const Hatasok& HatasAllapot() const { return hatasok_; }

 protected:
  void Megnyitas() override;
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  void EgerMozgas(int x, int y) override;
  void Kattintas(int x, int y, int gomb) override;
  void Idozito(Uint32 most) override;
  void RajzolHatter() override;

 private:
  friend class KisTerkepVezerlo;
  void Gorget(int dx, int dy);
  void GombokLetrehoz();
  void Elhelyez();
  void PanelFrissit();
  void RajzolPanel();
  void RajzolDatumIdojaras(int& y);
  void RajzolHirszalag();
  void RajzolKisTerkep();
  void KisTerkepKeszit();
  KepPtr kisTerkep_;
  void CelFrissit(Hex h, bool kenyszer = false);
  // Issues a command; a refusal is shown, never thrown on.
  bool Parancs(const Utasitas& u);
  void KorVegeUtan();
  void EmailLepes();
  void EmailKuldes();
  void Jelentes();
  // The week's stored report lines the viewing side may see, as the report lists them.
  std::vector<Mondat> TaroltEsemenyek();
  void VegeKezel();
  void OldalMenuNyit(int x, int y);
  void GombMenu(const char* gomb, MenuMuvelet m);
  SDL_Point menuHely_{0, 0};
  void Tamadas(Hex cel, bool roham);
  // A left click on the panel's portrait: the general's biography, when it may open.
  void Eletrajz();
  void HadtestLeptet(int irany);
  void Fordit(bool jobbra);
  void GyorsMentes();
  void NemElerheto();
  ParancsKuldo AblakParancsa();
  void Toborzas(int varos);  // 0: the first city raising troops
  void HadtestLista();
  void Beallitasok();
  void Kilep();
  void PanelKep(const std::string& nev, const SDL_Rect& hova, char betu);
  void Sor(const std::string& s, int x, int& y, SDL_Color szin, int meret = 13);
  std::map<std::string, KepPtr> panelKepek_;
  int KijeloltSajat() const;
  // The general of the selected corps when the panel shows its lines, else null.
  const Tabornok* PanelTabornok() const;

  Kornyezet& k_;
  Jatek& j_;
  Kepernyo* elozoKepernyo_;
  KepPtr terkep_;
  SpriteKepek sprite_;
  std::vector<TerkepSprite> spriteok_;
  KeresesiTerulet terulet_{nullptr};
  SDL_Point eltolas_{0, 0};
  int lepes_ = 10;
  int egerDx_ = 0;
  int egerDy_ = 0;
  Uint32 utolso_ = 0;
  Uint32 utolsoRajz_ = 0;
  // The march: where each corps was last drawn, and the one gliding between two hexes now.
  void Csuszas(int oldal, int hadtest, Hex honnan, Hex hova);
  std::map<std::pair<int, int>, Hex> rajzoltHely_;
  struct Mozgo {
    int oldal = 0;
    int hadtest = 0;
    SDL_Point hely{0, 0};
  } mozgo_;
  int animacioKeses_ = 0;  // ms a step of the march takes on the screen
  int csuszasKockak_ = 0;
  Hex egerHex_{-1, -1};
  EgerCel cel_;
  int utkeresesek_ = 0;
  int mentesek_ = 0;
  bool f5Lenyomva_ = false;
  bool gepLep_ = false;
  bool kisTerkepHuzas_ = false;
  int nezoOldal_ = 0;
  std::vector<Mondat> esemenyek_;
  std::vector<std::string> uzenetek_;
  std::vector<std::string> panel_;
  std::set<int> rosszZaszlo_;
  Vezerlo* gepJelzo_ = nullptr;
  std::unique_ptr<CsataUrlap> csata_;
  std::unique_ptr<Felul> csataFelul_;
  std::vector<int> csataHangok_;
  std::vector<int> hangok_;
  int csataKurzor_ = 1;
  EmailMenet* email_ = nullptr;
  HalozatiMenet* halozat_ = nullptr;
  void HalozatFigyel(Uint32 most);  // the cursor, the notices and the end, from the loop
  bool EngedelyVar();               // waits for the acknowledgement of the previous order
  void CsevegesAblak();
  void CsevegesJelez(const std::string& sor);
  std::vector<std::string> csevegesek_;
  Felirat* tarsJelzo_ = nullptr;     // "the other player moves" / "waiting for the other player"
  Felirat* csevegesJelzo_ = nullptr;  // the last chat line, for a while
  Uint32 csevegesOta_ = 0;
  bool vegeMutatva_ = false;
  bool sajatKorJelezve_ = false;
  // The game music (line 14 of the settings) and the effects (line 16) on the shared wave
  // player; the music is paused while a battle screen stands when both are on.
  Zene zene_;
  bool zeneBe_;
  bool zeneSzunet_ = false;
  Hatasok hatasok_;
};

}  // namespace kel::ui
