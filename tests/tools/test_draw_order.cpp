// Every random draw of the game stands in a statement of its own. C++ leaves the order of
// operands and arguments open, so two draws in one expression (`Veletlen(k, a) + Veletlen(k, b)`,
// two arguments of one call) may be made in another order by another compiler, and two
// builds of the same campaign would then play different games.
//
// The scan is textual and simple: comments and literals are blanked, the source is cut at
// every `;`, `{` and `}` and after the parenthesised head of `if`, `for`, `while` and `switch`,
// and a piece holding two or more `Veletlen(` is reported. A conditional `c ? Veletlen(..) :
// Veletlen(..)` is reported too: write one draw with a chosen bound instead.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Comments, string and character literals become spaces; line breaks stay for line numbers.
std::string Tisztit(const std::string& s) {
  std::string o = s;
  const std::size_t n = s.size();
  std::size_t i = 0;
  auto vakit = [&](std::size_t a, std::size_t b) {
    for (std::size_t x = a; x < b && x < n; ++x) {
      if (o[x] != '\n') o[x] = ' ';
    }
  };
  while (i < n) {
    if (s.compare(i, 2, "//") == 0) {
      const std::size_t v = s.find('\n', i);
      vakit(i, v == std::string::npos ? n : v);
      i = v == std::string::npos ? n : v;
    } else if (s.compare(i, 2, "/*") == 0) {
      const std::size_t v = s.find("*/", i + 2);
      const std::size_t veg = v == std::string::npos ? n : v + 2;
      vakit(i, veg);
      i = veg;
    } else if (s[i] == 'R' && i + 1 < n && s[i + 1] == '"' && (i == 0 || !std::isalnum(static_cast<unsigned char>(s[i - 1])))) {
      const std::size_t nyit = s.find('(', i + 2);
      if (nyit == std::string::npos) break;
      const std::string zaro = ")" + s.substr(i + 2, nyit - i - 2) + "\"";
      const std::size_t v = s.find(zaro, nyit);
      const std::size_t veg = v == std::string::npos ? n : v + zaro.size();
      vakit(i, veg);
      i = veg;
    } else if (s[i] == '"' || (s[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
      // A quote after a hex digit is a digit separator (1'000), not a character literal.
      const char q = s[i];
      std::size_t x = i + 1;
      while (x < n && s[x] != q && s[x] != '\n') x += s[x] == '\\' ? 2 : 1;
      vakit(i, x + 1);
      i = x + 1;
    } else {
      ++i;
    }
  }
  return o;
}

bool Azonosito(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Lines (1-based) of the pieces of a source that hold two or more draws.
std::vector<int> TobbHuzas(const std::string& forras) {
  const std::string s = Tisztit(forras);
  std::vector<int> talalatok;
  int huzasok = 0;
  int elsoSor = 0;
  int sor = 1;
  int melyseg = 0;
  int fejVege = -1;  // the parenthesis depth at which a control statement's head closes
  bool fejJon = false;
  auto vag = [&] {
    if (huzasok >= 2) talalatok.push_back(elsoSor);
    huzasok = 0;
  };
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '\n') ++sor;
    if (Azonosito(c) && (i == 0 || !Azonosito(s[i - 1]))) {
      std::size_t v = i;
      while (v < s.size() && Azonosito(s[v])) ++v;
      const std::string szo = s.substr(i, v - i);
      if (szo == "if" || szo == "for" || szo == "while" || szo == "switch") fejJon = true;
      std::size_t x = v;
      while (x < s.size() && std::isspace(static_cast<unsigned char>(s[x]))) ++x;
      if (szo == "Veletlen" && x < s.size() && s[x] == '(') {
        if (huzasok == 0) elsoSor = sor;
        ++huzasok;
      }
      i = v - 1;
      continue;
    }
    if (c == '(') {
      if (fejJon && fejVege < 0) fejVege = melyseg;
      fejJon = false;
      ++melyseg;
    } else if (c == ')') {
      --melyseg;
      if (melyseg == fejVege) {
        vag();
        fejVege = -1;
      }
    } else if (c == ';' || c == '{' || c == '}') {
      vag();
    }
  }
  vag();
  return talalatok;
}

TEST(DrawOrder, ScannerFindsTwoDrawsInOnePiece) {
  struct Eset {
    const char* forras;
    std::vector<int> sorok;
  };
  const std::vector<Eset> esetek = {
      {"int a = Veletlen(k, 3) + Veletlen(k, 4);", {1}},
      {"f(Veletlen(k, 3),\n  x,\n  Veletlen(k, 4));", {1}},
      {"int a =\n  g(1)\n  - Veletlen (k, 2) * Veletlen(k, 9);", {3}},
      {"x = c ? Veletlen(k, 5) : Veletlen(k, 2);", {1}},
      {"int a = Veletlen(k, 3);\nint b = Veletlen(k, 4);", {}},
      {"if (Veletlen(k, 100) < 5) x = Veletlen(k, 3);", {}},
      {"for (int i = Veletlen(k, 2); i < n; ++i) { y += Veletlen(k, 7); }", {}},
      {"while (Veletlen(k, 2) == 1 && Veletlen(k, 3) == 1) {}", {1}},
      {"a = Veletlen(k, 2); // + Veletlen(k, 3)\n/* Veletlen(k, 1) */ b = 1;", {}},
      {"s = \"Veletlen(k, 1)\"; t = Veletlen(k, 2) + 1'000;", {}},
      {"const char* r = R\"x(Veletlen(k, 1);)x\"; u = Veletlen(k, 2) + Veletlen(k, 3);", {1}},
      {"int v = EgyVeletlen(k, 3) + Veletlen(k, 4);", {}},
  };
  for (const Eset& e : esetek) EXPECT_EQ(TobbHuzas(e.forras), e.sorok) << e.forras;
}

TEST(DrawOrder, EveryDrawOfTheGameStandsAlone) {
  const std::filesystem::path gyoker = KEL_GAME_SOURCE;
  ASSERT_TRUE(std::filesystem::is_directory(gyoker)) << gyoker;
  int fajlok = 0;
  std::ostringstream hibak;
  for (const auto& f : std::filesystem::recursive_directory_iterator(gyoker)) {
    const auto kit = f.path().extension();
    if (!f.is_regular_file() || (kit != ".cpp" && kit != ".h")) continue;
    std::ifstream in(f.path(), std::ios::binary);
    const std::string forras{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ++fajlok;
    for (int sor : TobbHuzas(forras)) hibak << f.path().string() << ":" << sor << ": two draws in one statement\n";
  }
  EXPECT_GT(fajlok, 50);
  EXPECT_EQ(hibak.str(), "");
}

}  // namespace
