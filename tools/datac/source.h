// Reading the content sources: lines of blank-separated words, '#' comments, quoted texts.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kel::datac {

// An error in a source file, with its place: "data/map/cities.txt:12: ...".
class ForrasHiba : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ForrasSor {
  int Szam = 0;                    // line number, 1-based
  std::vector<std::string> Szavak;  // words; a quoted text is one word without its quotes
  std::string Nyers;                // the line without its comment
};

class Forras {
 public:
  // Reads a UTF-8 source file; a missing file is an error.
  explicit Forras(const std::filesystem::path& utvonal);
  // From text already in memory (tests), named `nev` in errors.
  Forras(std::string nev, const std::string& szoveg);

  // The lines that hold words, comments and blank lines left out.
  const std::vector<ForrasSor>& Sorok() const { return sorok_; }
  const std::string& Nev() const { return nev_; }

  [[noreturn]] void Hiba(const ForrasSor& sor, const std::string& mi) const;
  [[noreturn]] void Hiba(const std::string& mi) const;
  // The word at position i as an integer in also..felso.
  int Egesz(const ForrasSor& sor, std::size_t i, int also, int felso) const;
  double Valos(const ForrasSor& sor, std::size_t i) const;
  // The line must hold exactly n words.
  void Szavak(const ForrasSor& sor, std::size_t n) const;

 private:
  void Feldolgoz(const std::string& szoveg);
  std::string nev_;
  std::vector<ForrasSor> sorok_;
};

// Splits one line: blanks separate words, "..." is one word, '#' outside quotes starts a
// comment. An unclosed quote is reported through the returned flag.
std::vector<std::string> SorSzavai(const std::string& sor, bool& nyitottIdezet, std::string& megjegyzesNelkul);

}  // namespace kel::datac
