// What the rules ask of the presentation. The GUI implements it; the command-line
// program and the tests use the silent or the recording one.
#pragma once
#include <string>
#include <vector>

#include "game/core/hex.h"
#include "game/core/sentence.h"

namespace kel {

class Kepernyo {
 public:
  virtual ~Kepernyo() = default;
  virtual void HadtestFrissites(int /*oldal*/, int /*hadtest*/) {}  // corps sprite
  virtual void VarosFrissites(int /*varos*/) {}                     // city flag / walls
  virtual void SancFrissites(Hex /*hex*/) {}                        // entrenchment picture
  virtual void Kozepre(Hex /*hex*/) {}                              // centre the view
  virtual void Eletben() {}                                         // keep the window alive
  virtual void Hirszalag() {}                                       // ticker lines changed
  virtual void TabornokLetrejott(int /*oldal*/, int /*tabornok*/) {}
  // The battle screen of an attack or a storm: opened once both sides are gathered, shown
  // every line of the fight, closed by the player before the consequences are applied.
  virtual void CsataKezdet() {}
  virtual void CsataNaplo(const Mondat& /*sor*/, int /*kep*/) {}
  virtual void CsataVege() {}
  virtual void Esemeny(const Mondat& /*sor*/) {}                    // start-of-turn report line
  virtual void Koreleje() {}                                        // the report is complete: show it
  virtual void Uzenet(const Mondat& /*sor*/) {}                     // message window
  virtual void Figyelmeztetes(const std::string& /*szoveg*/) {}     // plain message box
  virtual void Hang(int /*szam*/) {}                                // numbered sound effect
  virtual void Szunet(int /*ms*/) {}
};

// Records every request as a line, for tests and the command-line program.
class RogzitoKepernyo : public Kepernyo {
 public:
  std::vector<std::string> sorok;
  void HadtestFrissites(int oldal, int hadtest) override;
  void VarosFrissites(int varos) override;
  void SancFrissites(Hex hex) override;
  void Kozepre(Hex hex) override;
  void TabornokLetrejott(int oldal, int tabornok) override;
  void CsataNaplo(const Mondat& sor, int kep) override;  // in Hungarian
  void Esemeny(const Mondat& sor) override;
  void Uzenet(const Mondat& sor) override;
  void Figyelmeztetes(const std::string& szoveg) override;
  void Hang(int szam) override;
};

}  // namespace kel
