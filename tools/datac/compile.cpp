/*
 * Builds the whole data root: Fordit reads every content source into one Tartalom in a fixed
 * order, checks the map as a whole, then writes each game data file under the output root. The map
 * sources come first because roads resolve city names through the table the city reader fills, and
 * the map check needs terrain, rivers and roads together. Most binary writers run inside Keszit,
 * so a refusal comes back as ForrasHiba naming the file. Ir maps each game file name onto a path
 * through Hely and creates its folders before writing. The campaigns come last, through a callback
 * that reuses Ir.
 */
#include <fstream>
#include <iostream>

#include "game/army/generals.h"
#include "game/army/reinforcements.h"
#include "game/battle/formations.h"
#include "game/map/mask.h"
#include "game/state/core_data.h"
#include "game/state/files.h"
#include "game/turn/weather.h"
#include "tools/datac/campaigns.h"
#include "tools/datac/datac.h"

namespace kel::datac {

namespace {

// Places a game file name ("Data\\core.dat", "data\\hetikron.txt") under the data root. Both
// spellings of the data folder go into one folder "Data", and the biographies go beside the
// portraits into "Tabornok"; the game finds names in any case.
std::filesystem::path Hely(const std::filesystem::path& gyoker, const std::string& nev) {
  std::filesystem::path p = gyoker;
  std::string resz;
  bool elso = true;
  // The loop runs one step past the end so that the last part, the file name itself, is appended
  // like the folders; "data\\hetikron.txt" becomes <root>/Data/hetikron.txt.
  for (std::size_t i = 0; i <= nev.size(); ++i) {
    if (i == nev.size() || nev[i] == '\\' || nev[i] == '/') {
      const bool utolso = i == nev.size();
      // Only the first part is renamed, and only when more parts follow it, so a bare file named
      // "data" keeps its spelling.
      if (elso && !utolso && (resz == "data" || resz == "Data")) resz = "Data";
      if (elso && !utolso && resz == "tabornok") resz = "Tabornok";
      p /= resz;
      resz.clear();
      elso = false;
    } else {
      resz += nev[i];
    }
  }
  return p;
}

void Ir(const std::filesystem::path& gyoker, const std::string& nev, const std::vector<std::uint8_t>& adat) {
  const std::filesystem::path p = Hely(gyoker, nev);
  // A fresh output root has neither Data nor Tabornok yet, so the folders are made before every
  // write.
  std::filesystem::create_directories(p.parent_path());
  AtomikusIras(p, adat);
}

// A writer refuses what its reader would; the message names the file being written.
template <typename F>
std::vector<std::uint8_t> Keszit(const std::string& mit, F f) {
  // Only std::invalid_argument is turned into ForrasHiba; any other exception, such as FajlHiba,
  // passes through unchanged to main.
  try {
    return f();
  } catch (const std::invalid_argument& e) {
    throw ForrasHiba(mit + ": " + e.what());
  }
}

// The lines of a plain text source as written, comments and blank lines left out.
std::vector<std::string> Bekezdes(const std::filesystem::path& utvonal) {
  Forras f(utvonal);
  std::vector<std::string> sorok;
  // Leading blanks and tabs are cut from the raw line; inner spacing is kept as written.
  for (const ForrasSor& sor : f.Sorok()) sorok.push_back(sor.Nyers.substr(sor.Nyers.find_first_not_of(" \t")));
  // A text file with no lines stops the build, reported against that file.
  if (sorok.empty()) f.Hiba("the text is empty");
  return sorok;
}

// Plain texts shown by the screens: the campaign descriptions and the closing texts.
void SzovegFajlok(const std::filesystem::path& forras, const std::filesystem::path& cel, const KampanyAllapot& k) {
  const std::string s = std::to_string(k.SzovegKeszlet);
  // Names join the side and the number: side 2, text 3 reads text/campaigns/23.txt and, with set 2
  // from Fordit, writes Data\\223.txt.
  for (int oldal = 1; oldal <= 2; ++oldal) {
    for (int t = 0; t <= 6; ++t) {
      const std::string n = std::to_string(oldal) + std::to_string(t);
      Ir(cel, "Data\\" + s + n + ".txt", SzovegFajl(Bekezdes(forras / "text" / "campaigns" / (n + ".txt"))));
    }
    for (int v = 1; v <= 5; ++v) {
      const std::string n = std::to_string(oldal) + std::to_string(v);
      // The lowercase "data" folder still lands in Data, because Hely merges the two spellings.
      Ir(cel, "data\\gy" + s + n + ".txt", SzovegFajl(Bekezdes(forras / "text" / "endings" / (n + ".txt"))));
    }
  }
}

}  // namespace

void Fordit(const std::filesystem::path& forras, const std::filesystem::path& cel) {
  Tartalom t;
  KampanyAllapot& k = t.j->k;
  // These must be set before any writing, because the file names below are built from them.
  k.PalyaSzam = 1;
  k.SzovegKeszlet = 2;

  // The map.
  TerepOlvas(Forras(forras / "map" / "terrain.txt"), k);
  // The polylines are kept in Tartalom; only the hex sides computed from them go into the rivers
  // file.
  t.folyoVonalak = FolyoVonalakOlvas(Forras(forras / "map" / "rivers.txt"));
  t.folyok = FolyoOldalak(t.folyoVonalak);
  // The city reader fills varosSzam, which the road reader needs to resolve city names.
  VarosokOlvas(Forras(forras / "map" / "cities.txt"), k, t.varosSzam);
  t.utak = UtakOlvas(Forras(forras / "map" / "roads.txt"), t.varosSzam, k);
  // All map problems are gathered and thrown together in one ForrasHiba, one per line.
  if (const auto hibak = TerkepHibak(k, t.folyok, t.utak); !hibak.empty()) {
    std::string uzenet = "the map does not hold together:";
    for (const std::string& h : hibak) uzenet += "\n  " + h;
    throw ForrasHiba(uzenet);
  }

  // Armies, weather, battle tables and texts.
  EzredTipusokOlvas(Forras(forras / "army" / "regiment_types.txt"), k);
  TabornokokOlvas(Forras(forras / "army" / "generals.txt"), t);
  NevKeszletOlvas(Forras(forras / "army" / "name_pools.txt"), k);
  IdojarasOlvas(Forras(forras / "weather" / "weather.txt"), k);
  FormaciokOlvas(Forras(forras / "battle" / "formations.txt"), k);
  AiBonuszOlvas(Forras(forras / "battle" / "ai_bonus.txt"), k);
  SzovegtablakOlvas(Forras(forras / "text" / "tables.txt"), k);
  t.kronika = KronikaOlvas(Forras(forras / "text" / "chronicle.txt"));
  t.tutorial = TutorialOlvas(Forras(forras / "text" / "tutorial.txt"));
  // The random table must exist before CoreFajl writes Data\\core.dat.
  VeletlenTablaKeszit(k);

  const int n = k.PalyaSzam;
  Ir(cel, "Data\\core.dat", Keszit("core", [&] { return CoreFajl(k); }));
  Ir(cel, TerepFajlNev(n), Keszit("terrain", [&] { return TerepFajl(k); }));
  Ir(cel, UtFajlNev(n), Keszit("roads", [&] { return UtFajl(t.utak); }));
  Ir(cel, FolyoFajlNev(n), Keszit("rivers", [&] { return FolyoFajl(t.folyok); }));
  Ir(cel, VarnevFajlNev(n), Keszit("city names", [&] { return VarnevFajl(k); }));
  Ir(cel, kMaszkFajl, Keszit("hex mask", [&] { return MaszkFajl(); }));
  Ir(cel, "Data\\EzredAlap" + std::to_string(n) + ".dat", Keszit("regiment types", [&] { return EzredAlapFajl(k); }));
  Ir(cel, PalyaszovegNev(k), Keszit("type and class names", [&] { return PalyaszovegFajl(k); }));
  Ir(cel, AlapszovegNev(k), Keszit("text tables", [&] { return AlapszovegFajl(k); }));
  Ir(cel, "Data\\Hadvez" + std::to_string(n) + ".dat", Keszit("generals", [&] { return HadvezFajl(t.hadvez1, t.hadvez2); }));
  Ir(cel, "Data\\Tab_nevek" + std::to_string(n) + ".dat", Keszit("general names", [&] { return TabNevekFajl(k); }));
  // Three name pools, each with given and family names: six files in all.
  for (int g = 1; g <= 3; ++g) {
    Ir(cel, "Data\\knev" + std::to_string(g) + ".dat", Keszit("given names", [&] { return NevKeszletFajl(k, g, true); }));
    Ir(cel, "Data\\vnev" + std::to_string(g) + ".dat", Keszit("family names", [&] { return NevKeszletFajl(k, g, false); }));
  }
  Ir(cel, IdojarasFajlNev(n), Keszit("weather", [&] { return IdojarasFajl(k); }));
  Ir(cel, FormacioFajlNev(n), Keszit("formations", [&] { return FormacioFajl(k); }));
  Ir(cel, kAiBonuszNev, Keszit("computer bonus", [&] { return AiBonuszFajl(k); }));
  Ir(cel, "data\\hetikron.txt", Keszit("chronicle", [&] { return KronikaFajl(t.kronika); }));
  Ir(cel, "Data\\tutorial2.txt", Keszit("tutorial", [&] { return TutorialFajl(t.tutorial); }));
  SzovegFajlok(forras, cel, k);
  // Each biography is keyed by {side, index}, and EletrajzFajl turns that key into its file name.
  for (const auto& [kulcs, sorok] : EletrajzokOlvas(Forras(forras / "text" / "biographies.txt"), k)) {
    Ir(cel, EletrajzFajl(k, kulcs.first, kulcs.second), SzovegFajl(sorok));
  }

  // Reinforcements and the seven campaigns: each campaign's city file first, then the
  // campaign built on the data just written, saved with the game's own writer.
  KampanyokFordit(forras, cel, t, [&](const std::string& nev, const std::vector<std::uint8_t>& adat) { Ir(cel, nev, adat); });
}

}  // namespace kel::datac
