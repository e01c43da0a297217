// Campaign starting positions and the reinforcement schedule.
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/datac/datac.h"

namespace kel::datac {

struct EzredForras {
  int Tipus = 0, Osztaly = 0, Szazalek = 100, Tapasztalat = 0, Moral = 0, Keszenlet = 0, Ellatmany = 0;
};

struct HadtestForras {
  int Sor = 0;  // source line, for errors
  int Oldal = 0;
  Hex Hely;
  int Tabornok = 0, Formacio = 1, Taktika = 2, Irany = 0;
  int Helyorseg = 0;  // city number for a fortress garrison
  std::vector<EzredForras> Ezredek;
};

struct SancForras {
  Hex Hely;
  int Fajta = 1, Oldal = 1;
};

struct KampanyForras {
  kel::Datum Mikor;
  int Lelkesedes[3] = {0, 60, 60};
  int Homerseklet = 2, Idojaras = 1, Talaj = 1, Folyok = 1, Duna = 1;
  std::map<int, VarosValtozas> Varosok;
  std::vector<HadtestForras> Hadtestek;
  std::vector<SancForras> Sancok;
};

// Reads one campaign source; cities may be named or numbered.
KampanyForras KampanyOlvas(const Forras& f, const Tartalom& t);
// The city table of a campaign: owners, flags, walls and garrisons.
void KampanyVarosai(const KampanyForras& kf, KampanyAllapot& k);
// Puts the campaign's corps into a base state built from the data files. Problems the file
// formats cannot show (impassable hexes, a general twice) are thrown as ForrasHiba.
void KampanyFelallit(const KampanyForras& kf, Jatek& j, const std::string& forrasNev);

using Iro = std::function<void(const std::string& nev, const std::vector<std::uint8_t>& adat)>;
// Reinforcements, every campaign city file and every campaign file.
void KampanyokFordit(const std::filesystem::path& forras, const std::filesystem::path& cel, Tartalom& t, const Iro& ir);

}  // namespace kel::datac
