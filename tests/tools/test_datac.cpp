/*
 * Exercises the data compiler. The first group feeds small texts to the source reader, the hex
 * line and river tools, the map checker and the city, weather, regiment type and biography
 * readers, and checks what they build and the errors they report. The second group compiles the
 * shipped data source once into a temporary folder shared by its tests. It then checks that a
 * second compile writes the same bytes, that every campaign loads with armies and cities on both
 * sides, and that fixed places, tables, biographies and campaign mistakes come out as expected.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/army/generals.h"
#include "game/core/hex.h"
#include "game/campaign/campaign_base.h"
#include "game/campaign/load_game.h"
#include "game/state/files.h"
#include "game/state/save_game.h"
#include "tools/datac/campaigns.h"
#include "tools/datac/datac.h"

namespace kel::datac {
namespace {

TEST(DatacSource, SplitsWordsQuotesAndComments) {
  Forras f("t.txt", "a  b \"c d\" # e f\n\n# only a comment\nsize 1 \" dandár\"\n");
  ASSERT_EQ(f.Sorok().size(), 2u);
  EXPECT_EQ(f.Sorok()[0].Szam, 1);
  EXPECT_EQ(f.Sorok()[0].Szavak, (std::vector<std::string>{"a", "b", "c d"}));
  EXPECT_EQ(f.Sorok()[1].Szam, 4);
  EXPECT_EQ(f.Sorok()[1].Szavak[2], " dandár");
}

TEST(DatacSource, ErrorsNameFileAndLine) {
  Forras f("x.txt", "\n\nvalue 12x\n");
  try {
    f.Egesz(f.Sorok()[0], 1, 0, 100);
    FAIL() << "no error";
  } catch (const ForrasHiba& e) {
    EXPECT_EQ(std::string(e.what()), "x.txt:3: '12x' is not a whole number");
  }
  // An unclosed quote already fails while the source is split, before any word is read.
  EXPECT_THROW(Forras("q.txt", "a \"open\n"), ForrasHiba);
  Forras g("y.txt", "value 101\n");
  // 101 lies above the given maximum of 100 and is rejected.
  EXPECT_THROW(g.Egesz(g.Sorok()[0], 1, 0, 100), ForrasHiba);
}

TEST(DatacMap, HexLineJoinsNeighbours) {
  const std::vector<std::pair<Hex, Hex>> esetek = {
      {{6, 9}, {10, 9}}, {{0, 0}, {62, 35}}, {{31, 26}, {32, 24}}, {{14, 12}, {19, 13}}, {{5, 5}, {5, 5}}};
  for (const auto& [a, b] : esetek) {
    const auto vonal = HexVonal(a, b);
    ASSERT_EQ(vonal.front(), a);
    ASSERT_EQ(vonal.back(), b);
    // The line holds the distance plus one hexes, and every neighbouring pair must give
    // DirectionTo a result other than 9.
    EXPECT_EQ(static_cast<int>(vonal.size()), HexTavolsag(a, b) + 1);
    for (std::size_t i = 0; i + 1 < vonal.size(); ++i) EXPECT_NE(DirectionTo(vonal[i], vonal[i + 1]), 9);
  }
}

TEST(DatacMap, RiverMarksTheSidesItCrosses) {
  // A vertical line between columns 4 and 5 of rows 2..3: it crosses the sides 4-5 there.
  FolyoVonal v{"teszt", 1, {{4.5, 1.8}, {4.5, 3.2}}};
  const auto oldalak = FolyoOldalak({v});
  ASSERT_FALSE(oldalak.empty());
  for (const FolyoSzakasz& sz : oldalak) {
    EXPECT_NE(DirectionTo(sz.A, sz.B), 9);
    EXPECT_EQ(std::min(sz.A.x, sz.B.x), 4);
    EXPECT_EQ(std::max(sz.A.x, sz.B.x), 5);
  }
  // A line through hex centres along a column (x = 4.0) is still caught on one side.
  FolyoVonal kozep{"kozep", 2, {{4.0, 1.5}, {4.0, 3.5}}};
  const auto k2 = FolyoOldalak({kozep});
  EXPECT_FALSE(k2.empty());
}

TEST(DatacMap, LargerKindWinsWhereLinesMeet) {
  FolyoVonal a{"a", 1, {{4.5, 1.8}, {4.5, 3.2}}};
  FolyoVonal b{"b", 3, {{4.5, 2.0}, {4.5, 3.2}}};
  const auto oldalak = FolyoOldalak({a, b});
  bool harmas = false;
  for (const FolyoSzakasz& sz : oldalak) harmas = harmas || sz.Fajta == 3;
  EXPECT_TRUE(harmas);
  // Line b lies within line a's span, so the merge adds no sides of its own and only raises the
  // shared ones to kind 3.
  EXPECT_EQ(oldalak.size(), FolyoOldalak({a}).size());
}

TEST(DatacMap, RoadsMustAvoidWaterAndReachEveryCity) {
  auto j = Jatek::Uj();
  KampanyAllapot& k = j->k;
  // Cities 1..75 along rows 0 and 2; city 1 at (0,0), city 2 at (4,0).
  for (int i = 1; i <= kVarosSzam; ++i) {
    k.Varosok[i].VarosNev = "V" + std::to_string(i);
    // Cities 1..60 take columns 0..59 of row 0, and the later ones take columns from 0 in row 2,
    // e.g. city 61 at (0,2).
    k.Varosok[i].X = (i - 1) % 60;
    k.Varosok[i].Y = i <= 60 ? 0 : 2;
  }
  // One kind-3 side lies between (2,0) and (3,0); the row 0 road crosses it, and that is the only
  // error expected.
  const std::vector<FolyoSzakasz> to = {{{2, 0}, {3, 0}, 3}};
  std::vector<UtVonal> utak;
  // One road along row 0 and one along row 2 joined at column 0: every city reached, but
  // the row 0 road crosses the lake side between columns 2 and 3.
  auto sor = [](int r, int utolso) {
    UtVonal u{1, {}};
    for (int c = 0; c <= utolso; ++c) u.Pontok.push_back({c, r});  // same-row hexes are neighbours
    return u;
  };
  const UtVonal u0 = sor(0, 59), u3 = sor(2, 14);
  // HexVonal gives a connected path down column 0, joining the two rows.
  const UtVonal u2{1, HexVonal({0, 0}, {0, 2})};
  auto hibak = TerkepHibak(k, to, {u0, u2, u3});
  ASSERT_EQ(hibak.size(), 1u);
  EXPECT_NE(hibak[0].find("impassable water"), std::string::npos);
  // Without the second-row road the cities of row 2 beyond column 0 are cut off.
  hibak = TerkepHibak(k, {}, {u0});
  EXPECT_EQ(hibak.size(), 15u);
  EXPECT_NE(hibak[0].find("not joined"), std::string::npos);
  // A city on impassable terrain.
  k.Terkep[4][0].Terep = 4;
  hibak = TerkepHibak(k, {}, {u0, u2, u3});
  EXPECT_GE(hibak.size(), 1u);
  EXPECT_NE(hibak[0].find("does not stand on land"), std::string::npos);
}

// Builds one cities.txt line: number, name, x, y, kind, three 100 fields, room, 0, wall, then a
// fixed tail of values.
std::string VarosSor(int n, const std::string& nev, int x, int y, int kind = 1, int room = 0, int wall = 0) {
  return std::to_string(n) + " " + nev + " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kind) +
         " 100 100 100 " + std::to_string(room) + " 0 " + std::to_string(wall) + " 1 1 1 0 0 3 1\n";
}

TEST(DatacMap, CityRulesAreChecked) {
  struct Eset {
    int varos;
    std::string sor;
    const char* hiba;
  };
  // Each case swaps one city's line for a broken one; because each city takes one line, the error
  // must name a line equal to the city number.
  const std::vector<Eset> esetek = {
      {3, VarosSor(3, "Bécs", 7, 9), "fixed"},
      {5, VarosSor(5, "Hosszúnevűfalvaváros1", 50, 5), "20 characters"},
      {5, VarosSor(5, "Falu", 50, 5, 1, 100, 0), "garrison room"},
      {5, VarosSor(5, "Falu", 1, 1), "shares its hex"},
  };
  for (const Eset& e : esetek) {
    std::string szoveg;
    for (int i = 1; i <= kVarosSzam; ++i) {
      if (i == e.varos) {
        szoveg += e.sor;
      } else if (i == 3) {
        // City 3 stands at (6,9), the place the shipped data fixes for Bécs, so only the case line
        // breaks a rule.
        szoveg += VarosSor(3, "Bécs", 6, 9);
      } else {
        // These numbers are the fortresses: kind 3, room 1000 and wall 5, each at its own fixed
        // hex from the table below.
        const bool erod = i == 14 || i == 24 || i == 28 || i == 31 || i == 36 || i == 42 || i == 46 || i == 47 || i == 60 || i == 61;
        const Hex fix[] = {{13, 7}, {39, 7}, {14, 12}, {19, 13}, {17, 27}, {24, 30}, {31, 26}, {32, 24}, {40, 25}, {43, 23}};
        const int fixSzam[] = {14, 24, 28, 31, 36, 42, 46, 47, 60, 61};
        // Other cities sit at (i % 60, 1 + i / 60 * 2): city 5 at (5,1), city 65 at (5,3); city 1
        // lands on (1,1), the hex the fourth case also gives city 5.
        Hex h{i % 60, 1 + i / 60 * 2};
        for (int q = 0; q < 10; ++q) {
          if (fixSzam[q] == i) h = fix[q];
        }
        std::string sor = VarosSor(i, "V" + std::to_string(i), h.x, h.y, erod ? 3 : 1, erod ? 1000 : 0, erod ? 5 : 0);
        // For cities 28, 42 and 46 the last two of the three 100 fields become 300.
        if (i == 28 || i == 42 || i == 46) sor.replace(sor.find(" 100 100 100 "), 13, " 100 300 300 ");
        szoveg += sor;
      }
    }
    auto j = Jatek::Uj();
    std::map<std::string, int> nevek;
    try {
      VarosokOlvas(Forras("cities.txt", szoveg), j->k, nevek);
      ADD_FAILURE() << "accepted: " << e.hiba;
    } catch (const ForrasHiba& h) {
      EXPECT_NE(std::string(h.what()).find(e.hiba), std::string::npos) << h.what();
      EXPECT_NE(std::string(h.what()).find("cities.txt:" + std::to_string(e.varos) + ":"), std::string::npos) << h.what();
    }
  }
}

TEST(DatacTables, WeatherMustLeaveAnAllowedSky) {
  const std::string jo = "1 30 30 5 35 65 30 5 0\n";
  std::string tizenketto;
  // substr(1) drops the month digit of the good line, so each month gets its own number in front.
  for (int h = 1; h <= 12; ++h) tizenketto += std::to_string(h) + jo.substr(1);
  auto j = Jatek::Uj();
  EXPECT_NO_THROW(IdojarasOlvas(Forras("w.txt", tizenketto), j->k));
  // The fourth value after the month lands in EgTabla[4].
  EXPECT_EQ(j->k.IdojarasTabla[12].EgTabla[4], 35);
  const std::vector<std::string> rossz = {
      "0 0 50 50 65 30 5 0",   // neither clear nor cloudy
      "30 30 40 0 100 0 0 0",  // rain in certain frost
      "30 30 5 35 0 50 50 0",  // snow without frost
      "30 30 5 30 65 30 5 0",  // does not add up
  };
  for (const std::string& r : rossz) {
    // Month 1's line is replaced by a bad one while months 2..12 stay good, so only that row can
    // cause the error.
    std::string s = "1 " + r + "\n" + tizenketto.substr(tizenketto.find('\n') + 1);
    EXPECT_THROW(IdojarasOlvas(Forras("w.txt", s), j->k), ForrasHiba) << r;
  }
}

TEST(DatacTables, RecruitmentTimeIsAtLeastTwoWeeks) {
  std::string s;
  for (int i = 1; i <= 15; ++i) {
    // Types 11..15 get arm 3, types 2..5 get arm 1, and the rest get arm 2.
    const int arm = i >= 11 ? 3 : (i >= 2 && i <= 5 ? 1 : 2);
    // Type 7 alone gets recruitment time 1, which the reader must reject; once raised to 2 it is
    // accepted and read back.
    s += std::to_string(i) + " " + std::to_string(arm) + " 1 100 50 50 50 50 50 60 50 80 80 " + (i == 7 ? "1" : "4") + " 0 típus\n";
  }
  for (int i = 1; i <= 11; ++i) s += "class " + std::to_string(i) + " n" + std::to_string(i) + "\n";
  auto j = Jatek::Uj();
  EXPECT_THROW(EzredTipusokOlvas(Forras("r.txt", s), j->k), ForrasHiba);
  const auto p = s.find(" 1 0 típus");
  s.replace(p, 10, " 2 0 típus");
  EXPECT_NO_THROW(EzredTipusokOlvas(Forras("r.txt", s), j->k));
  EXPECT_EQ(j->k.EzredTipusok[7].ToborzasIdo, 2);
}

TEST(DatacTexts, EveryNamedGeneralHasExactlyOneBiography) {
  auto j = Jatek::Uj();
  KampanyAllapot& k = j->k;
  k.Oldal[1].TabornokSzam = 2;
  // Side 1 has two generals and side 2 has one, so exactly three biographies are expected; the
  // surname of general 1 2 appears in the missing-biography message.
  k.Oldal[2].TabornokSzam = 1;
  k.TB(1, 2).Vezeteknev = "Kelemvári";
  const std::string jo = "# comment\ngeneral 1 1\n  Első sor.  \ngeneral 2 1\nEgy.\nKettő.\ngeneral 1 2\nHarmadik.\n";
  const auto e = EletrajzokOlvas(Forras("b.txt", jo), k);
  ASSERT_EQ(e.size(), 3u);
  // The spaces around a biography line are trimmed.
  EXPECT_EQ(e.at({1, 1}), std::vector<std::string>{"Első sor."});
  EXPECT_EQ(e.at({2, 1}), (std::vector<std::string>{"Egy.", "Kettő."}));
  struct Eset {
    std::string szoveg;
    const char* hiba;
  };
  const Eset esetek[] = {
      {"general 1 1\nA.\ngeneral 2 1\nB.\n", "b.txt: general 1 2 (Kelemvári) has no biography"},
      {jo + "general 2 2\nC.\n", "b.txt:9: side 2 has no general 2 (generals.txt names 1)"},
      {jo + "general 1 1\nC.\n", "b.txt:9: general 1 1 has a second biography"},
      {"general 1 1\ngeneral 2 1\nB.\ngeneral 1 2\nC.\n", "b.txt:1: the biography has no text"},
      {jo + "general 1 0\nC.\n", "b.txt:9: "},
      {jo + "general 3 1\nC.\n", "b.txt:9: "},
      {"Előtte.\n" + jo, "b.txt:1: text before the first 'general <side> <index>'"},
      {"general 1 1\nЖ.\ngeneral 2 1\nB.\ngeneral 1 2\nC.\n", "b.txt:2: text not in code page 1250"},
  };
  for (const Eset& x : esetek) {
    try {
      EletrajzokOlvas(Forras("b.txt", x.szoveg), k);
      ADD_FAILURE() << "accepted: " << x.hiba;
    } catch (const ForrasHiba& h) {
      // rfind at position 0 checks that the message starts with the expected text; cases given
      // only a file and line prefix check just where the error was found.
      EXPECT_EQ(std::string(h.what()).rfind(x.hiba, 0), 0u) << h.what();
    }
  }
}

TEST(DatacTables, RandomTableIsFixedAndInRange) {
  auto a = Jatek::Uj();
  auto b = Jatek::Uj();
  VeletlenTablaKeszit(a->k);
  VeletlenTablaKeszit(b->k);
  int kulonbozo = 0;
  for (int i = 1; i <= kVeletlenMeret; ++i) {
    EXPECT_GE(a->k.VeletlenTabla[i], 0);
    EXPECT_LE(a->k.VeletlenTabla[i], 32767);
    EXPECT_EQ(a->k.VeletlenTabla[i], b->k.VeletlenTabla[i]);
    // Counts changes between neighbouring entries, so a table stuck on a few values fails.
    if (i > 1 && a->k.VeletlenTabla[i] != a->k.VeletlenTabla[i - 1]) ++kulonbozo;
  }
  EXPECT_GT(kulonbozo, 9000);
}

}  // namespace
}  // namespace kel::datac

// The shipped content: compiled once for the tests below.
namespace kel::datac {
namespace {

// The compiled root lives in a temporary folder removed when the test program ends.
struct Gyokermappa {
  // The process id in the folder name keeps test programs that run at the same time apart.
  std::filesystem::path p = std::filesystem::temp_directory_path() / ("kel-datac-test-" + std::to_string(::getpid()));
  Gyokermappa() {
    // Leftovers from an earlier run with the same id are removed before compiling.
    std::filesystem::remove_all(p);
    Fordit(KEL_DATA_SOURCE, p);
  }
  ~Gyokermappa() {
    std::error_code hiba;
    // The error_code form keeps the destructor from throwing at program exit.
    std::filesystem::remove_all(p, hiba);
  }
};

const std::filesystem::path& Gyoker() {
  // A function-local static compiles the data on first use only and removes the folder when the
  // program ends.
  static const Gyokermappa gyoker;
  return gyoker.p;
}

std::unique_ptr<Jatek> Alap(int tipus) {
  auto j = Jatek::Uj(FajlFeloldo(Gyoker(), Gyoker()));
  // The campaign type is set before NewCampaignBase runs.
  j->k.HadjaratTipus = tipus;
  NewCampaignBase(*j, 1);
  return j;
}

TEST(DatacShipped, CompilingTwiceGivesTheSameFiles) {
  // A second compile goes to a sibling folder, which is compared file by file against the first.
  const auto masik = Gyoker().string() + "-2";
  Fordit(KEL_DATA_SOURCE, masik);
  int fajlok = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(Gyoker())) {
    if (!e.is_regular_file()) continue;
    const auto rel = std::filesystem::relative(e.path(), Gyoker());
    std::ifstream a(e.path(), std::ios::binary), b(std::filesystem::path(masik) / rel, std::ios::binary);
    const std::string sa((std::istreambuf_iterator<char>(a)), {}), sb((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(sa, sb) << rel;
    ++fajlok;
  }
  EXPECT_GT(fajlok, 50);
  std::filesystem::remove_all(masik);
}

TEST(DatacShipped, EveryCampaignLoadsWithArmiesOnBothSides) {
  for (int t = 0; t <= 6; ++t) {
    auto j = Alap(t);
    // The file name carries the campaign type, e.g. type 3 loads data\kampany13.dat.
    LoadGame(*j, "data\\kampany1" + std::to_string(t) + ".dat");
    for (int s = 1; s <= 2; ++s) {
      EXPECT_GT(j->k.Oldal[s].HadtestSzam, 0) << "campaign " << t << " side " << s;
      int varosok = 0;
      for (int v = 1; v <= kVarosSzam; ++v) varosok += j->k.Varosok[v].Tulajdonos == s;
      EXPECT_GT(varosok, 0) << "campaign " << t << " side " << s;
    }
  }
}

TEST(DatacShipped, FixedPlacesAndWaters) {
  auto j = Alap(1);
  const KampanyAllapot& k = j->k;
  EXPECT_EQ(k.Varosok[3].VarosNev, "Bécs");
  EXPECT_EQ((Hex{k.Varosok[3].X, k.Varosok[3].Y}), (Hex{6, 9}));
  EXPECT_EQ(k.Varosok[28].EllatmanyForras[1], 300);
  // The Danube runs between Buda and Pest, and between Újvidék and Pétervárad.
  const Hex buda{19, 13}, pest{20, 13}, ujvidek{24, 29}, petervarad{24, 30};
  // FolyoEl is indexed by the direction toward the neighbour, so this reads the side between the
  // two hexes.
  EXPECT_EQ(k.HexRef(buda).FolyoEl[static_cast<std::size_t>(DirectionTo(buda, pest))], 2);
  EXPECT_EQ(k.HexRef(ujvidek).FolyoEl[static_cast<std::size_t>(DirectionTo(ujvidek, petervarad))], 2);
  // Lake Balaton is impassable water somewhere along its length.
  int to = 0;
  for (int c = 10; c <= 15; ++c) {
    for (int r = 16; r <= 20; ++r) {
      // Counts kind-3 sides, the kind the map checker treats as impassable water, over columns
      // 10..15 and rows 16..20.
      for (int d = 0; d < 6; ++d) to += k.Terkep[c][r].FolyoEl[static_cast<std::size_t>(d)] == 3;
    }
  }
  EXPECT_GT(to, 4);
  // Every city stands on land and has a road.
  for (int v = 1; v <= kVarosSzam; ++v) {
    const HexMezo& m = k.HexRef({k.Varosok[v].X, k.Varosok[v].Y});
    // Terrain up to 3 counts as land here; terrain 4 is what made the checker report a city not on
    // land.
    EXPECT_LE(m.Terep, 3) << k.Varosok[v].VarosNev;
    EXPECT_EQ(m.HexVaros, v);
    EXPECT_TRUE(std::any_of(m.UtEl.begin(), m.UtEl.end(), [](int u) { return u > 0; })) << k.Varosok[v].VarosNev;
  }
}

TEST(DatacShipped, ArmyTablesKeepTheirRoles) {
  auto j = Alap(1);
  const KampanyAllapot& k = j->k;
  for (int t = 1; t <= 15; ++t) EXPECT_GE(k.EzredTipusok[t].ToborzasIdo, 2) << t;
  EXPECT_EQ(k.EzredTipusok[11].Fegyvernem, 3);
  EXPECT_EQ(k.EzredTipusok[4].Fegyvernem, 1);
  EXPECT_TRUE(k.EzredTipusok[2].Nev.ends_with("lovasság"));
  EXPECT_EQ(k.Oldal[1].TabornokSzam, 42);
  EXPECT_EQ(k.Oldal[2].TabornokSzam, 60);
  for (int s = 1; s <= 2; ++s) {
    for (int g = 1; g <= k.Oldal[s].TabornokSzam; ++g) {
      EXPECT_FALSE(k.TB(s, g).Vezeteknev.empty());
      EXPECT_GE(k.TB(s, g).Tamadas, 1);
      EXPECT_LE(k.TB(s, g).Tamadas, 9);
    }
  }
  for (int h = 1; h <= 12; ++h) {
    const IdojarasHonap& m = k.IdojarasTabla[h];
    EXPECT_GE(m.EgTabla[1] + m.EgTabla[2], 2) << h;
  }
}

TEST(DatacShipped, EveryNamedGeneralHasHisBiographyBesideThePortraits) {
  auto j = Alap(1);
  const KampanyAllapot& k = j->k;
  ASSERT_EQ(k.SzovegKeszlet, 2);
  for (int s = 1; s <= 2; ++s) {
    for (int t = 1; t <= k.Oldal[s].TabornokSzam; ++t) {
      const auto sorok = SzovegOlvasNemUres(j->fajlok, EletrajzFajl(k, s, t));
      ASSERT_FALSE(sorok.empty()) << s << " " << t;
      // Each opens with the general's own name.
      EXPECT_NE(sorok[0].find(k.TB(s, t).Vezeteknev), std::string::npos) << sorok[0];
    }
  }
  // One folder for the portraits and the biographies, however the game spells it.
  EXPECT_TRUE(std::filesystem::exists(Gyoker() / "Tabornok" / "er211.txt"));
  EXPECT_FALSE(std::filesystem::exists(Gyoker() / "tabornok"));
}

TEST(DatacShipped, CampaignMistakesAreReported) {
  Tartalom t;
  t.j = Alap(1);
  // The name map lets campaign text refer to cities by name, such as Pest.
  for (int v = 1; v <= kVarosSzam; ++v) t.varosSzam[t.j->k.Varosok[v].VarosNev] = v;
  const std::vector<std::pair<std::string, std::string>> esetek = {
      {"date 1848 9 1\ncorps 1 Pest general 5\n  reg 1 10 1 90 30 70 80 80\ncorps 1 Szeged general 5\n  reg 1 10 1 90 30 70 80 80\n",
       "already commands"},
      {"date 1848 9 1\ncorps 1 Pest general 5\n  reg 1 1 2 90 30 70 80 80\n", "other side's nation"},
      {"date 1848 9 1\ngarrison 1 Temesvár general 5\n  reg 1 14 1 90 30 70 80 80\n", "own side's fortress"},
      {"date 1848 9 1\ncorps 1 Pest general 5\n  reg 1 14 1 90 30 70 80 80\n", "garrisons only"},
      {"date 1848 9 1\nreg 1 10 1 90 30 70 80 80\n", "before any corps"},
      {"date 1848 12 1\nweather 1 2 4 1 1\n", "weather the rules could not give: rivers 1 in frost"},
      {"date 1848 9 1\nweather 2 4 1 1 1\n", "weather the rules could not give: snow (sky 4) needs frost"},
  };
  for (const auto& [szoveg, hiba] : esetek) {
    // Each case gets a fresh game, so one case's corps cannot carry over into the next.
    auto j = Alap(1);
    try {
      // Reading and setting up both sit inside the try, so a rule caught by either counts.
      const KampanyForras kf = KampanyOlvas(Forras("k.txt", szoveg), t);
      KampanyFelallit(kf, *j, "k.txt");
      ADD_FAILURE() << "accepted: " << hiba;
    } catch (const ForrasHiba& e) {
      EXPECT_NE(std::string(e.what()).find(hiba), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kel::datac
