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

// The formation menu: formations 1..6 by caption and name (7, the routed corps', is given
// only by a battle); the siege formation only with an enemy fortress and siege guns here.
inline constexpr int kMenuAlakzatok = 6;
inline constexpr const char* kAlakzatJelek[kMenuAlakzatok] = {"P", "M", "V", "T", "O", "Vi"};
std::vector<std::pair<std::string, bool>> AlakzatPontok(const KampanyAllapot& k, int s, int hadtest);
inline constexpr int kOstromAlakzat = 5;
// The tactic menu: tactics 1..3 by caption and name.
inline constexpr const char* kTaktikaJelek[3] = {"O", "N", "V"};
std::vector<std::pair<std::string, bool>> TaktikaPontok(const KampanyAllapot& k);

// A small menu window at (x, y) with a line per item (text, enabled); a click elsewhere or
// Escape closes it with nothing chosen.
class ValasztoMenu : public Urlap {
 public:
  ValasztoMenu(Ablak& a, const std::vector<std::pair<std::string, bool>>& sorok, int x, int y);
  static constexpr int kSorMag = 15;
  static constexpr int kSzel = 170;
  // The chosen line, -1 when none.
  int Valasztott() const { return valasztott_; }
  SDL_Rect Doboz() const { return doboz_; }

 protected:
  bool Billentyu(const SDL_KeyboardEvent& e) override;
  void Kattintas(int x, int y, int gomb) override;
  void RajzolHatter() override;

 private:
  SDL_Rect doboz_;
  int valasztott_ = -1;
};

// The side menu's lines.
std::vector<std::pair<std::string, bool>> MenuSorok(const std::vector<MenuPont>& pontok);

}  // namespace kel::ui
