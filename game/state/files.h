// Game files: Windows-style names resolved case-insensitively onto the user folder and the
// data root; readers for the three kinds of data file; the one error for damaged files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kel {

// A damaged or unreadable game file. The text is what the player is shown.
class FajlHiba : public std::runtime_error {
 public:
  enum class Fajta { Serult, Hianyzik };
  FajlHiba(Fajta fajta, std::string fajl, const std::string& reszlet = {});
  Fajta fajta() const { return fajta_; }
  const std::string& fajl() const { return fajl_; }
  const std::string& reszlet() const { return reszlet_; }

 private:
  Fajta fajta_;
  std::string fajl_;
  std::string reszlet_;
};

// "Corrupt file / Hibás file! " + name when the two checksums differ.
void FileCheck(long long szamolt, long long tarolt, const std::string& fajl);
[[noreturn]] void Serult(const std::string& fajl, const std::string& reszlet);

class FajlFeloldo {
 public:
  FajlFeloldo() = default;
  FajlFeloldo(std::filesystem::path adat, std::filesystem::path felhasznalo);
  const std::filesystem::path& Adat() const { return adat_; }
  const std::filesystem::path& Felhasznalo() const { return felhasznalo_; }
  // The existing file for a game name ("Data\\core.dat"): user folder first, then data root.
  std::optional<std::filesystem::path> Keres(std::string_view nev) const;
  // Where to write a game name: in the user folder, reusing existing folder spellings.
  std::filesystem::path IrasHely(std::string_view nev) const;
  // Reads a whole file; a missing file throws FajlHiba(Hianyzik).
  std::vector<std::uint8_t> Beolvas(std::string_view nev) const;
  bool Letezik(std::string_view nev) const { return Keres(nev).has_value(); }

 private:
  std::filesystem::path adat_;
  std::filesystem::path felhasznalo_;
};

// No file the game reads comes near this size; a larger one is refused before it is read.
inline constexpr std::uintmax_t kMaxFajlMeret = 64u << 20;
// Reads a whole file by its path; a missing or unreadable file throws FajlHiba naming `nev`.
// Only a regular file is opened, so a directory, a device or a named pipe is refused at once
// instead of failing late, growing without end or blocking.
std::vector<std::uint8_t> FajlBeolvas(const std::filesystem::path& p, const std::string& nev);

// Case-insensitive lookup of a relative Windows-style path under a folder.
std::optional<std::filesystem::path> KeresAlatt(const std::filesystem::path& gyoker, std::string_view nev);

// Where a program looks for the data root when it is given none, in order: share/kelmoria
// of the prefix the program is installed in (found from the program, so an install under
// any prefix works), the data-root of the build tree the program was built in, and the
// install folder the build was configured for.
std::vector<std::filesystem::path> AdatGyokerHelyek(const std::filesystem::path& program);
// The first of those places that holds the game's data, as a canonical path.
std::optional<std::filesystem::path> AdatGyokerKeres(const std::filesystem::path& program);
// The running program's file (/proc/self/exe); empty when the system does not say.
std::filesystem::path FutoProgram();
// The paragraph of a program's --help on the data root: where it is looked for without
// --data DIR, and which folder is in use (or every place looked in, when none holds it).
std::string AdatGyokerSugo(const std::filesystem::path& program);

// Writes a file atomically: temporary file in the same folder, flush, rename.
void AtomikusIras(const std::filesystem::path& hova, const std::vector<std::uint8_t>& tartalom);

// Reads 32-bit little-endian integers; a read past the end is a damaged file.
class EgeszOlvaso {
 public:
  EgeszOlvaso(std::vector<std::uint8_t> adat, std::string fajl);
  std::int32_t Olvas();
  bool Vege() const { return pos_ + 4 > adat_.size(); }
  std::size_t Maradt() const { return (adat_.size() - pos_) / 4; }
  const std::string& Fajl() const { return fajl_; }
  // Reads one value and checks its range.
  std::int32_t OlvasKozott(std::int32_t also, std::int32_t felso, const char* mit);

 private:
  std::vector<std::uint8_t> adat_;
  std::size_t pos_ = 0;
  std::string fajl_;
};

class EgeszIro {
 public:
  void Ir(std::int32_t v);
  const std::vector<std::uint8_t>& Adat() const { return adat_; }
  std::vector<std::uint8_t>& Adat() { return adat_; }

 private:
  std::vector<std::uint8_t> adat_;
};

// Lines of a code page 1250 text file, converted to UTF-8, line ends removed.
std::vector<std::string> SzovegSorok(const std::vector<std::uint8_t>& adat);
// The lines of one of the game's text files, read through the resolver: a byte that code
// page 1250 leaves undefined, a control character other than tab, or a file saved as UTF-8
// makes it a damaged file, reported with its line.
std::vector<std::string> SzovegFajlOlvas(const FajlFeloldo& f, const std::string& nev);
// The same for a text that is shown as it is: a file without any text is damaged too.
std::vector<std::string> SzovegOlvasNemUres(const FajlFeloldo& f, const std::string& nev);
// Joins UTF-8 lines into a code page 1250 file with CR LF line ends.
std::vector<std::uint8_t> SzovegFajl(const std::vector<std::string>& sorok);

// Reads lines of a text file in order; reading past the end is a damaged file.
class SorOlvaso {
 public:
  SorOlvaso(std::vector<std::string> sorok, std::string fajl);
  std::string Olvas(std::size_t n);  // a string[n]
  void Atugor(std::size_t k);
  bool Vege() const { return pos_ >= sorok_.size(); }

 private:
  std::vector<std::string> sorok_;
  std::size_t pos_ = 0;
  std::string fajl_;
};

}  // namespace kel
