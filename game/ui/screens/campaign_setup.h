// The single-player campaign setup screen, its loading window and the start of a campaign.
#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "game/state/game.h"
#include "game/multiplayer/email_game.h"
#include "game/multiplayer/net_session.h"
#include "game/ui/screens/shell.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

class TerkepKepernyo;
class AblakKepernyo;

// The loading window: a picture over the whole window and a progress bar of six steps.
class BetoltoUrlap : public Urlap {
 public:
  explicit BetoltoUrlap(Ablak& a);
  void Lepes();  // advances the bar and shows it at once
  int Pozicio() const { return sav_->Pozicio(); }

 private:
  Folyamatjelzo* sav_ = nullptr;
};

class KampanyUrlap : public Urlap {
 public:
  static constexpr int kVissza = 0;
  static constexpr int kIndul = 1;
  // Reads Data\onesetup.dat and the campaign descriptions; FajlHiba when one is missing.
  // With `halozat` the screen sets up a network game for the host: one side is played here, the
  // other at the joined computer ("hálózat"); "Indítás" or a saved game starts it on both
  // computers through the session and the screen closes with kIndul, the game left to the
  // network window.
  KampanyUrlap(Kornyezet& k, bool email, HalozatiMenet* halozat = nullptr);
  ~KampanyUrlap() override;

  const OneSetup& Beallitas() const { return o_; }
  // After Futtat() returned kIndul: the started campaign and its map screen.
  Jatek* JatekAllapot() const { return jatek_.get(); }
  TerkepKepernyo* Terkep() const { return terkep_.get(); }
  const std::string& Leiras() const;

  // The start sequence; a saved game when `mentes` is given. False (and a message shown)
  // when a file is missing or damaged: the screen stays open.
  bool Indit(const std::optional<std::filesystem::path>& mentes);

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  void Idozito(Uint32 most) override;

 private:
  void HalozatiInditas();
  void FormUpdate(int pozicio);
  void Frissit();
  void MentettValaszt();
  void Vissza();
  Felirat& Valasztas(const char* nev, const std::string& szoveg, int x, int y, int sor, const char* ertek);
  Kornyezet& k_;
  bool email_;
  OneSetup o_;
  std::array<std::array<std::string, 7>, 3> leirasok_;  // [side][type]
  std::vector<std::pair<Felirat*, std::pair<int, std::string>>> opciok_;  // label, (line, value)
  std::array<Felirat*, 7> hadjaratok_{};
  KepVezerlo* kep_ = nullptr;
  SzovegDoboz* leiras_ = nullptr;
  std::unique_ptr<AblakKepernyo> kepernyo_;
  std::unique_ptr<Jatek> jatek_;
  std::unique_ptr<TerkepKepernyo> terkep_;
  // The e-mail game's session; it detaches from the game when it goes, so it goes first.
  std::unique_ptr<EmailMenet> emailMenet_;
  HalozatiMenet* halozat_ = nullptr;
  std::optional<std::size_t> betoltesVar_;  // a network load asked: the session's log size then
};

}  // namespace kel::ui
