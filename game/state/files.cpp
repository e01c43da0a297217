/*
 * Finds, reads and writes the game's files and turns their bytes into values and lines.
 * FajlFeloldo takes a relative name written with backslashes or slashes. It looks first under the
 * user folder, then under the data folder, matching each component regardless of case, and reads
 * the file through FajlBeolvas. Text files are checked for code page 1250, split into lines and
 * converted to UTF-8. EgeszOlvaso and SorOlvaso then step through values or lines and throw
 * FajlHiba through Serult when data runs out or breaks a rule. Writing goes through AtomikusIras,
 * which replaces the target only once the whole content is on disk.
 */
#include "game/state/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "game/state/text.h"

namespace kel {
namespace fs = std::filesystem;

namespace {

// The message names the kind in both languages, then the file, with the detail in parentheses when
// given: Corrupt file / Hibás file! Data\x.dat (unexpected end of file).
std::string Uzenet(FajlHiba::Fajta fajta, const std::string& fajl, const std::string& reszlet) {
  std::string u = fajta == FajlHiba::Fajta::Serult ? "Corrupt file / Hibás file! " + fajl
                                                    : "Missing file / Hiányzó file! " + fajl;
  if (!reszlet.empty()) u += " (" + reszlet + ")";
  return u;
}

// Sizes must match and every byte pair must agree after tolower; the cast to unsigned char keeps
// bytes above 127 from reaching tolower as negative values.
bool EgyezikKisNagy(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Both separators split the name and empty components are dropped: "\Data\\core.dat" gives Data
// and core.dat, so a leading separator does not make a name absolute.
std::vector<std::string> Reszek(std::string_view nev) {
  std::vector<std::string> r;
  std::string cur;
  for (char c : nev) {
    if (c == '\\' || c == '/') {
      if (!cur.empty()) r.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) r.push_back(cur);
  return r;
}

// A component that could climb out of the folder is never followed.
bool Biztonsagos(const std::vector<std::string>& reszek) {
  return std::none_of(reszek.begin(), reszek.end(), [](const std::string& s) { return s == "." || s == ".."; });
}

}  // namespace

FajlHiba::FajlHiba(Fajta fajta, std::string fajl, const std::string& reszlet)
    : std::runtime_error(Uzenet(fajta, fajl, reszlet)), fajta_(fajta), fajl_(std::move(fajl)), reszlet_(reszlet) {}

void FileCheck(long long szamolt, long long tarolt, const std::string& fajl) {
  if (szamolt != tarolt) {
    throw FajlHiba(FajlHiba::Fajta::Serult, fajl, "checksum " + std::to_string(szamolt) + " != " + std::to_string(tarolt));
  }
}

// Always throws; callers such as the chronicle loader rely on it never returning.
void Serult(const std::string& fajl, const std::string& reszlet) {
  throw FajlHiba(FajlHiba::Fajta::Serult, fajl, reszlet);
}

FajlFeloldo::FajlFeloldo(fs::path adat, fs::path felhasznalo) : adat_(std::move(adat)), felhasznalo_(std::move(felhasznalo)) {}

namespace {

// Walks the components one by one; several entries may differ only in case, so every
// match is tried in turn.
std::optional<fs::path> KeresRekurziv(const fs::path& p, const std::vector<std::string>& reszek, std::size_t i) {
  // Errors land in ec instead of throwing, so an unreadable folder just yields no match.
  std::error_code ec;
  // Once all components are used, only a regular file counts; a folder of that name does not.
  if (i == reszek.size()) {
    if (fs::is_regular_file(p, ec)) return p;
    return std::nullopt;
  }
  // The exact spelling is tried first, and entries differing only in case are tried after it, with
  // that same path skipped in the scan.
  fs::path kozvetlen = p / reszek[i];
  if (fs::exists(kozvetlen, ec)) {
    if (auto t = KeresRekurziv(kozvetlen, reszek, i + 1)) return t;
  }
  std::vector<fs::path> jeloltek;
  for (fs::directory_iterator it(p, ec), vege; !ec && it != vege; it.increment(ec)) {
    if (it->path() != kozvetlen && EgyezikKisNagy(it->path().filename().string(), reszek[i])) jeloltek.push_back(it->path());
  }
  std::sort(jeloltek.begin(), jeloltek.end());  // the same answer on every machine
  for (const auto& j : jeloltek) {
    if (auto t = KeresRekurziv(j, reszek, i + 1)) return t;
  }
  return std::nullopt;
}

}  // namespace

// An empty root, an empty name, or a name containing . or .. finds nothing.
std::optional<fs::path> KeresAlatt(const fs::path& gyoker, std::string_view nev) {
  if (gyoker.empty()) return std::nullopt;
  auto reszek = Reszek(nev);
  if (reszek.empty() || !Biztonsagos(reszek)) return std::nullopt;
  return KeresRekurziv(gyoker, reszek, 0);
}

// A copy under the user folder is found before one under the data folder.
std::optional<fs::path> FajlFeloldo::Keres(std::string_view nev) const {
  if (auto p = KeresAlatt(felhasznalo_, nev)) return p;
  return KeresAlatt(adat_, nev);
}

// Builds the write path under the user folder, or under the working folder when none is set. Each
// component reuses the first existing entry the listing yields that differs only in case;
// otherwise it keeps the given spelling. With a folder named data present, Data\x.sav maps to
// data/x.sav. Nothing is created here.
fs::path FajlFeloldo::IrasHely(std::string_view nev) const {
  auto reszek = Reszek(nev);
  if (reszek.empty() || !Biztonsagos(reszek)) throw FajlHiba(FajlHiba::Fajta::Hianyzik, std::string(nev), "invalid name");
  fs::path p = felhasznalo_.empty() ? fs::path(".") : felhasznalo_;
  std::error_code ec;
  for (std::size_t i = 0; i < reszek.size(); ++i) {
    fs::path kovetkezo = p / reszek[i];
    if (!fs::exists(kovetkezo, ec)) {
      for (fs::directory_iterator it(p, ec), vege; !ec && it != vege; it.increment(ec)) {
        if (EgyezikKisNagy(it->path().filename().string(), reszek[i])) {
          kovetkezo = it->path();
          break;
        }
      }
    }
    p = kovetkezo;
  }
  return p;
}

// The installed and build-tree places are relative to the program's folder and are left out when
// its path is unknown; the configured place always comes last.
std::vector<fs::path> AdatGyokerHelyek(const fs::path& program) {
  // The build defines the three places (game/CMakeLists.txt).
  std::vector<fs::path> helyek;
  if (!program.empty()) {
    const fs::path mappa = fs::absolute(program).parent_path();
    helyek.push_back((mappa / KEL_ADAT_TELEPITVE).lexically_normal());
    helyek.push_back((mappa / KEL_ADAT_EPITES).lexically_normal());
  }
  helyek.emplace_back(KEL_ADAT_GYOKER);
  return helyek;
}

// The first place in that order wins. It is returned canonical when that succeeds, and as listed
// otherwise.
std::optional<fs::path> AdatGyokerKeres(const fs::path& program) {
  for (const fs::path& hely : AdatGyokerHelyek(program)) {
    // Every program reads the core file first: a folder without it is no data root.
    if (!KeresAlatt(hely, "Data\\core.dat")) continue;
    std::error_code ec;
    const fs::path valodi = fs::weakly_canonical(hely, ec);
    return ec ? hely : valodi;
  }
  return std::nullopt;
}

std::string AdatGyokerSugo(const fs::path& program) {
  std::string ki =
      "The data root holds the game's files. Without --data DIR the program looks in\n"
      "share/kelmoria of the prefix it is installed in, then in the data-root of the build tree\n"
      "it was built in, then in the install folder the build was configured for.\n";
  if (auto gyoker = AdatGyokerKeres(program)) return ki + "In use: " + gyoker->string() + "\n";
  ki += "None found; looked in:\n";
  for (const fs::path& hely : AdatGyokerHelyek(program)) ki += "  " + hely.string() + "\n";
  return ki;
}

// Reads the Linux /proc/self/exe link. On failure it returns an empty path, which drops the two
// program-relative places.
fs::path FutoProgram() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : p;
}

// The status check separates a missing file from a folder or a special file. The size limit
// applies only when the size can be read, and a stream that opens but then fails sets bad and
// throws.
std::vector<std::uint8_t> FajlBeolvas(const fs::path& p, const std::string& nev) {
  std::error_code ec;
  const fs::file_status st = fs::status(p, ec);
  if (ec || st.type() == fs::file_type::not_found) throw FajlHiba(FajlHiba::Fajta::Hianyzik, nev, "cannot open");
  if (st.type() == fs::file_type::directory) throw FajlHiba(FajlHiba::Fajta::Serult, nev, "is a directory");
  if (st.type() != fs::file_type::regular) throw FajlHiba(FajlHiba::Fajta::Serult, nev, "is not a regular file");
  const std::uintmax_t meret = fs::file_size(p, ec);
  if (!ec && meret > kMaxFajlMeret) throw FajlHiba(FajlHiba::Fajta::Serult, nev, "is too large for a game file");
  std::ifstream in(p, std::ios::binary);
  if (!in) throw FajlHiba(FajlHiba::Fajta::Hianyzik, nev, "cannot open");
  std::vector<std::uint8_t> adat{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw FajlHiba(FajlHiba::Fajta::Hianyzik, nev, "read failed");
  return adat;
}

std::vector<std::uint8_t> FajlFeloldo::Beolvas(std::string_view nev) const {
  auto p = Keres(nev);
  if (!p) throw FajlHiba(FajlHiba::Fajta::Hianyzik, std::string(nev));
  return FajlBeolvas(*p, std::string(nev));
}

// The content goes to a temporary file in the target's folder, which is then renamed over the
// target. The target therefore holds either its old content or the whole new content. Rename works
// only within one file system, which is why the temporary file sits in the same folder.
void AtomikusIras(const fs::path& hova, const std::vector<std::uint8_t>& tartalom) {
  std::error_code ec;
  if (hova.has_parent_path()) fs::create_directories(hova.parent_path(), ec);
  std::string minta = (hova.has_parent_path() ? hova.parent_path() / ".kelXXXXXX" : fs::path(".kelXXXXXX")).string();
  // mkstemp replaces the XXXXXX with a unique name and creates the file readable only by its
  // owner, hence the later widening to 0644.
  int fd = ::mkstemp(minta.data());
  if (fd < 0) throw FajlHiba(FajlHiba::Fajta::Hianyzik, hova.string(), "cannot create a temporary file");
  std::size_t kesz = 0;
  // write may store fewer bytes than asked, so the loop continues from where the previous call
  // stopped.
  while (kesz < tartalom.size()) {
    ssize_t n = ::write(fd, tartalom.data() + kesz, tartalom.size() - kesz);
    if (n <= 0) {
      ::close(fd);
      ::unlink(minta.c_str());
      throw FajlHiba(FajlHiba::Fajta::Hianyzik, hova.string(), "write failed");
    }
    kesz += static_cast<std::size_t>(n);
  }
  ::fchmod(fd, 0644);
  // fsync runs before rename, so the target name never points at unflushed data; on every failure
  // the temporary file is removed.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(minta.c_str());
    throw FajlHiba(FajlHiba::Fajta::Hianyzik, hova.string(), "write failed");
  }
  if (::rename(minta.c_str(), hova.c_str()) != 0) {
    ::unlink(minta.c_str());
    throw FajlHiba(FajlHiba::Fajta::Hianyzik, hova.string(), "rename failed");
  }
}

EgeszOlvaso::EgeszOlvaso(std::vector<std::uint8_t> adat, std::string fajl) : adat_(std::move(adat)), fajl_(std::move(fajl)) {
  // A file of values is whole values or damaged: a cut-off last value is never skipped over.
  if (adat_.size() % 4 != 0) {
    Serult(fajl_, "length " + std::to_string(adat_.size()) + " bytes is not a whole number of 4-byte values");
  }
}

// Little-endian: bytes 01 00 00 00 give 1, and FF FF FF FF give -1.
std::int32_t EgeszOlvaso::Olvas() {
  if (pos_ + 4 > adat_.size()) Serult(fajl_, "unexpected end of file");
  std::uint32_t v = static_cast<std::uint32_t>(adat_[pos_]) | (static_cast<std::uint32_t>(adat_[pos_ + 1]) << 8) |
                    (static_cast<std::uint32_t>(adat_[pos_ + 2]) << 16) | (static_cast<std::uint32_t>(adat_[pos_ + 3]) << 24);
  pos_ += 4;
  return static_cast<std::int32_t>(v);
}

// The bounds are inclusive, and mit names the value in the error message.
std::int32_t EgeszOlvaso::OlvasKozott(std::int32_t also, std::int32_t felso, const char* mit) {
  std::int32_t v = Olvas();
  if (v < also || v > felso) {
    Serult(fajl_, std::string(mit) + " " + std::to_string(v) + " outside " + std::to_string(also) + ".." + std::to_string(felso));
  }
  return v;
}

// Writes the low byte first, the order Olvas expects.
void EgeszIro::Ir(std::int32_t v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int i = 0; i < 4; ++i) adat_.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
}

// LF, CR LF and a lone CR each end a line, and a last line without a terminator is kept only when
// it is not empty: a LF b gives two lines, a LF gives one, and a LF LF gives two with an empty
// second. Each line is converted from code page 1250 to UTF-8.
std::vector<std::string> SzovegSorok(const std::vector<std::uint8_t>& adat) {
  std::vector<std::string> sorok;
  std::string cur;
  bool van = false;
  for (std::size_t i = 0; i < adat.size(); ++i) {
    char c = static_cast<char>(adat[i]);
    if (c == '\n') {
      sorok.push_back(Cp1250ToUtf8(cur));
      cur.clear();
      van = false;
    } else if (c == '\r') {
      // CR LF and a lone CR both end a line.
      sorok.push_back(Cp1250ToUtf8(cur));
      cur.clear();
      van = false;
      if (i + 1 < adat.size() && adat[i + 1] == '\n') ++i;
    } else {
      cur += c;
      van = true;
    }
  }
  if (van) sorok.push_back(Cp1250ToUtf8(cur));
  return sorok;
}

// Line numbers in the message count breaks the way SzovegSorok does, counting a CR LF pair once,
// so they match the line a reader sees. Any byte outside code page 1250 stops the read.
std::vector<std::string> SzovegFajlOlvas(const FajlFeloldo& f, const std::string& nev) {
  const std::vector<std::uint8_t> adat = f.Beolvas(nev);
  const std::string_view bajtok(reinterpret_cast<const char*>(adat.data()), adat.size());
  if (Utf8Szoveg(bajtok)) Serult(nev, "saved as UTF-8; the game's text files are code page 1250");
  std::size_t sor = 1;
  for (std::size_t i = 0; i < adat.size(); ++i) {
    const std::uint8_t b = adat[i];
    if (b == '\n' || (b == '\r' && (i + 1 >= adat.size() || adat[i + 1] != '\n'))) {
      ++sor;
    } else if (b != '\r' && !Cp1250Karakter(b)) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const std::string kod = {'0', 'x', kHex[b >> 4], kHex[b & 15]};
      Serult(nev, "line " + std::to_string(sor) + ": byte " + kod + " is not a character of code page 1250");
    }
  }
  return SzovegSorok(adat);
}

// A file that is empty, or whose lines hold only blanks and tabs, throws.
std::vector<std::string> SzovegOlvasNemUres(const FajlFeloldo& f, const std::string& nev) {
  std::vector<std::string> sorok = SzovegFajlOlvas(f, nev);
  const bool ures = std::all_of(sorok.begin(), sorok.end(),
                                [](const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; });
  if (ures) Serult(nev, "no text");
  return sorok;
}

// Every line, the last one included, ends in CR LF, so SzovegSorok yields no extra empty line at
// the end.
std::vector<std::uint8_t> SzovegFajl(const std::vector<std::string>& sorok) {
  std::vector<std::uint8_t> ki;
  for (const auto& s : sorok) {
    std::string cp = Utf8ToCp1250(s);
    ki.insert(ki.end(), cp.begin(), cp.end());
    ki.push_back('\r');
    ki.push_back('\n');
  }
  return ki;
}

SorOlvaso::SorOlvaso(std::vector<std::string> sorok, std::string fajl) : sorok_(std::move(sorok)), fajl_(std::move(fajl)) {}

// Passes the line and width n to Vag; reading past the last line throws.
std::string SorOlvaso::Olvas(std::size_t n) {
  if (pos_ >= sorok_.size()) Serult(fajl_, "unexpected end of file");
  return Vag(sorok_[pos_++], n);
}

// Skipping past the end throws at the first missing line.
void SorOlvaso::Atugor(std::size_t k) {
  for (std::size_t i = 0; i < k; ++i) {
    if (pos_ >= sorok_.size()) Serult(fajl_, "unexpected end of file");
    ++pos_;
  }
}

}  // namespace kel
