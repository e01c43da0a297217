/*
 * Turns a source text into numbered lines of words and gives typed access to them. A Forras is
 * built from a file or from a string, and either way Feldolgoz runs SorSzavai on each line, keeps
 * only the lines that have words, and fails on an unclosed quote. Readers then walk Sorok() and
 * call Szavak, Egesz and Valos to check and convert words. Every failure goes through Hiba, which
 * throws ForrasHiba carrying the source name and, where it is given, the line number.
 */
#include "tools/datac/source.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kel::datac {

// A quote opens and closes without ending the word, so ab"c d"e yields the single word abc d e
// joined as abcd e, that is "abc de", and "" alone yields an empty word. Inside quotes, '#' and
// blanks are kept as text.
std::vector<std::string> SorSzavai(const std::string& sor, bool& nyitottIdezet, std::string& megjegyzesNelkul) {
  std::vector<std::string> szavak;
  std::string szo;
  bool vanSzo = false;
  bool idezet = false;
  std::size_t vege = sor.size();
  for (std::size_t i = 0; i < sor.size(); ++i) {
    const char c = sor[i];
    if (idezet) {
      if (c == '"') {
        idezet = false;
      } else {
        szo += c;
      }
      continue;
    }
    if (c == '#') {
      vege = i;
      break;
    }
    if (c == '"') {
      idezet = true;
      vanSzo = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (vanSzo) szavak.push_back(szo);
      szo.clear();
      vanSzo = false;
    } else {
      szo += c;
      vanSzo = true;
    }
  }
  if (vanSzo) szavak.push_back(szo);
  nyitottIdezet = idezet;
  megjegyzesNelkul = sor.substr(0, vege);
  return szavak;
}

// The file is read in binary, so a '\r' reaches SorSzavai, which treats it as a blank.
Forras::Forras(const std::filesystem::path& utvonal) : nev_(utvonal.string()) {
  std::ifstream be(utvonal, std::ios::binary);
  if (!be) throw ForrasHiba(nev_ + ": cannot be read");
  std::ostringstream ss;
  ss << be.rdbuf();
  Feldolgoz(ss.str());
}

Forras::Forras(std::string nev, const std::string& szoveg) : nev_(std::move(nev)) { Feldolgoz(szoveg); }

void Forras::Feldolgoz(const std::string& szoveg) {
  std::istringstream be(szoveg);
  std::string sor;
  int szam = 0;
  while (std::getline(be, sor)) {
    // The counter also advances on blank and comment-only lines, so reported numbers match the
    // file.
    ++szam;
    ForrasSor fs;
    fs.Szam = szam;
    bool nyitott = false;
    fs.Szavak = SorSzavai(sor, nyitott, fs.Nyers);
    if (nyitott) throw ForrasHiba(nev_ + ":" + std::to_string(szam) + ": unclosed quote");
    if (!fs.Szavak.empty()) sorok_.push_back(std::move(fs));
  }
}

void Forras::Hiba(const ForrasSor& sor, const std::string& mi) const {
  throw ForrasHiba(nev_ + ":" + std::to_string(sor.Szam) + ": " + mi);
}

void Forras::Hiba(const std::string& mi) const { throw ForrasHiba(nev_ + ": " + mi); }

int Forras::Egesz(const ForrasSor& sor, std::size_t i, int also, int felso) const {
  if (i >= sor.Szavak.size()) Hiba(sor, "missing value " + std::to_string(i + 1));
  const std::string& s = sor.Szavak[i];
  char* veg = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &veg, 10);
  // Rejects an empty word, trailing text such as "7x", and values beyond the range of long
  // (ERANGE); the range check comes next.
  if (s.empty() || *veg != '\0' || errno != 0) Hiba(sor, "'" + s + "' is not a whole number");
  if (v < also || v > felso) {
    Hiba(sor, "'" + s + "' is outside " + std::to_string(also) + ".." + std::to_string(felso));
  }
  return static_cast<int>(v);
}

double Forras::Valos(const ForrasSor& sor, std::size_t i) const {
  if (i >= sor.Szavak.size()) Hiba(sor, "missing value " + std::to_string(i + 1));
  const std::string& s = sor.Szavak[i];
  char* veg = nullptr;
  errno = 0;
  const double v = std::strtod(s.c_str(), &veg);
  if (s.empty() || *veg != '\0' || errno != 0) Hiba(sor, "'" + s + "' is not a number");
  return v;
}

void Forras::Szavak(const ForrasSor& sor, std::size_t n) const {
  if (sor.Szavak.size() != n) {
    Hiba(sor, "expected " + std::to_string(n) + " values, found " + std::to_string(sor.Szavak.size()));
  }
}

}  // namespace kel::datac
