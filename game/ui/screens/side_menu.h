// The order menu of the selected corps: its items, enabled from the corps' command bytes as
// they stand when it opens, and the small window that offers them.
#pragma once
#include <string>
#include <vector>

#include "game/state/game.h"
#include "game/ui/toolkit/form.h"

namespace kel::ui {

enum class MenuMuvelet { UjHadtest, Athelyezes, Alakzat, Taktika, Tabornok, Sancolas, Agyuzas, Javitas, Roham, Reszletek, Toborzas };

struct MenuPont {
  const char* felirat;
  const char* sugo;
  MenuMuvelet muvelet;
  bool engedelyezett;
};

inline constexpr int kMenuHadtestHatar = 200;  // a side with more corps gets no new one

// The items for corps `hadtest` of side s, in menu order; the recruitment item only when the
// corps' hex holds a city.
std::vector<MenuPont> OldalMenuPontok(const KampanyAllapot& k, int s, int hadtest);
// Whether the corps' city raises troops for the side to move.
bool ToborzasNyitva(const KampanyAllapot& k, int s, int hadtest);

// The menu as a window at (x, y); returns the chosen action, or nothing when closed by a click
// elsewhere or Escape.
class OldalMenu : public Urlap {
 public:
  OldalMenu(Ablak& a, const std::vector<MenuPont>& pontok, int x, int y);
  static constexpr int kSorMag = 15;
  static constexpr int kSzel = 170;
  bool Valasztott() const { return valasztott_ >= 0; }
  MenuMuvelet Muvelet() const { return pontok_[static_cast<std::size_t>(valasztott_)].muvelet; }
  SDL_Rect Doboz() const { return doboz_; }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  void Kattintas(int x, int y, int gomb) override;
  void RajzolHatter() override;

 private:
  std::vector<MenuPont> pontok_;
  SDL_Rect doboz_;
  int valasztott_ = -1;
};

}  // namespace kel::ui
