/*
 * Implements a recording screen. Each display callback appends one text line to sorok instead of
 * drawing. The line starts with a keyword for the callback, followed by its arguments. Mondat
 * arguments are rendered through Magyarul.
 */
#include "game/core/screen.h"

#include <string>

namespace kel {

void RogzitoKepernyo::HadtestFrissites(int oldal, int hadtest) {
  sorok.push_back("hadtest " + std::to_string(oldal) + " " + std::to_string(hadtest));
}
void RogzitoKepernyo::VarosFrissites(int varos) { sorok.push_back("varos " + std::to_string(varos)); }
void RogzitoKepernyo::SancFrissites(Hex hex) {
  // Hexes are written as column,row, for example "sanc 3,7".
  sorok.push_back("sanc " + std::to_string(hex.x) + "," + std::to_string(hex.y));
}
void RogzitoKepernyo::Kozepre(Hex hex) { sorok.push_back("kozepre " + std::to_string(hex.x) + "," + std::to_string(hex.y)); }
void RogzitoKepernyo::TabornokLetrejott(int oldal, int tabornok) {
  sorok.push_back("tabornok " + std::to_string(oldal) + " " + std::to_string(tabornok));
}
void RogzitoKepernyo::CsataNaplo(const Mondat& sor, int kep) {
  // The picture number goes in brackets before the sentence, as in "csata [2] ...".
  sorok.push_back("csata [" + std::to_string(kep) + "] " + Magyarul(sor));
}
void RogzitoKepernyo::Esemeny(const Mondat& sor) { sorok.push_back("esemeny   " + Magyarul(sor)); }
void RogzitoKepernyo::Uzenet(const Mondat& sor) { sorok.push_back("uzenet " + Magyarul(sor)); }
// Warnings are already plain strings and are stored unchanged.
void RogzitoKepernyo::Figyelmeztetes(const std::string& szoveg) { sorok.push_back("figyelmeztetes " + szoveg); }
void RogzitoKepernyo::Hang(int szam) { sorok.push_back("hang " + std::to_string(szam)); }

}  // namespace kel
