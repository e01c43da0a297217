// One language at a time: the lines the rules show are whole formats of the catalogue,
// filled in and translated by the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "game/core/sentence.h"
#include "game/ui/settings.h"
#include "tests/app/cli_run.h"

namespace kel {
namespace {

Mondat Ezred(int sorszam, const char* osztaly, const char* tipus) {
  return Mondat("{sorszam}. {osztaly} {tipus}",
                {{"sorszam", Mondat::Szam(sorszam)}, {"osztaly", Mondat(osztaly)}, {"tipus", Mondat(tipus)}});
}

std::string Forditva(const Mondat& m) { return Kitolt(m, [](const std::string& s) { return ui::Tr(s); }); }

TEST(Language, FormatsReadWholeInEachLanguage) {
  struct Eset {
    Mondat mondat;
    const char* magyar;
    const char* angol;
  };
  const Mondat huszar = Ezred(4, "magyar", "huszár"), felkeles = Ezred(13, "szerb", "népfelkelés");
  const Eset esetek[] = {
      {Mondat("{egyseg} rohamot indít {cel} ellen.", {{"egyseg", huszar}, {"cel", felkeles}}),
       "4. magyar huszár rohamot indít 13. szerb népfelkelés ellen.", "4. Hungarian hussars charge 13. Serbian popular levy."},
      {Mondat("{egyseg} tüzet nyit, célpont: {cel}.", {{"egyseg", felkeles}, {"cel", huszar}}),
       "13. szerb népfelkelés tüzet nyit, célpont: 4. magyar huszár.",
       "13. Serbian popular levy open fire on 4. Hungarian hussars."},
      {Mondat("{egyseg} veszteség - Morál: -{moral} Lovas: {veszteseg}",
              {{"egyseg", huszar}, {"moral", Mondat::Szam(2)}, {"veszteseg", Mondat::Szam(10)}}),
       "4. magyar huszár veszteség - Morál: -2 Lovas: 10", "4. Hungarian hussars losses - Morale: -2 Cavalry: 10"},
      {Mondat("{tabornok} megszerzi a kezdeményezést!", {{"tabornok", Mondat::Szo("Markheim")}}),
       "Markheim megszerzi a kezdeményezést!", "Markheim seizes the initiative!"},
      {Mondat("Osztrák morál változás: {valtozas}", {{"valtozas", Mondat::Elojeles(5)}}),
       "Osztrák morál változás: +5", "Austrian morale change: +5"},
      {Mondat("Magyar morál változás: {valtozas}", {{"valtozas", Mondat::Elojeles(-3)}}),
       "Magyar morál változás: -3", "Hungarian morale change: -3"},
      {Mondat("{osztaly} lovassági fölény! +10 morál a lovasságnak", {{"osztaly", Mondat("osztrák")}}),
       "osztrák lovassági fölény! +10 morál a lovasságnak", "Austrian cavalry superiority! +10 morale to the cavalry"},
      {Mondat("Magyar gyôzelem"), "Magyar gyôzelem", "Hungarian victory"},
      {Mondat("Megnyert ütközetek"), "Megnyert ütközetek", "Engagements won"},
      // A name is never looked up, even when it reads like a word of the catalogue.
      {Mondat("{tabornok} üldözi az ellenséget!", {{"tabornok", Mondat::Szo("Csata")}}),
       "Csata üldözi az ellenséget!", "Csata pursues the enemy!"},
      {Mondat("{egyseg} tapasztalata nö: +{szam}", {{"egyseg", huszar}, {"szam", Mondat::Szam(2)}}),
       "4. magyar huszár tapasztalata nö: +2", "4. Hungarian hussars gain experience: +2"},
      {Mondat("{tabornok}{meret}", {{"tabornok", Mondat::Szo("Markheim")}, {"meret", Mondat(" hadosztály")}}),
       "Markheim hadosztály", "Markheim division"},
      {Mondat("{nemzetiseg} egységek: -10 morál és ellátmány", {{"nemzetiseg", Mondat("szász")}}),
       "szász egységek: -10 morál és ellátmány", "Saxon units: -10 morale and supply"},
      {Mondat("{ev}. {honap}, {het}. hét", {{"ev", Mondat::Szam(1849)}, {"honap", Mondat("március")}, {"het", Mondat::Szam(2)}}),
       "1849. március, 2. hét", "1849 March, week 2"},
      // A parameter the line does not carry stays visible.
      {Mondat("{tabornok} visszavonul", {}), "{tabornok} visszavonul", "{tabornok} retreats"},
  };
  ui::ForditasInditas(KEL_TEST_DATA_ROOT, "en");
  for (const Eset& e : esetek) {
    EXPECT_EQ(Magyarul(e.mondat), e.magyar);
    EXPECT_EQ(Forditva(e.mondat), e.angol) << e.magyar;
  }
  ui::ForditasInditas(KEL_TEST_DATA_ROOT, "hu");
  for (const Eset& e : esetek) EXPECT_EQ(Forditva(e.mondat), e.magyar);
  ui::ForditasInditas(KEL_TEST_DATA_ROOT, "en");
}

// The catalogue's entries.
struct Bejegyzes {
  std::string hivatkozas, msgid, msgstr;
};

std::vector<Bejegyzes> Katalogus() {
  std::ifstream be(KEL_TEST_PO);
  std::vector<Bejegyzes> ki;
  Bejegyzes b;
  std::string sor, *hova = nullptr;
  auto idezet = [](const std::string& s) { return s.substr(s.find('"') + 1, s.rfind('"') - s.find('"') - 1); };
  while (std::getline(be, sor)) {
    if (sor.rfind("#:", 0) == 0) {
      if (!b.msgid.empty()) ki.push_back(b);
      b = {sor, "", ""};
      hova = nullptr;
    } else if (sor.rfind("msgid ", 0) == 0) {
      b.msgid = idezet(sor);
      hova = &b.msgid;
    } else if (sor.rfind("msgstr ", 0) == 0) {
      b.msgstr = idezet(sor);
      hova = &b.msgstr;
    } else if (!sor.empty() && sor[0] == '"' && hova) {
      *hova += idezet(sor);
    }
  }
  if (!b.msgid.empty()) ki.push_back(b);
  return ki;
}

// Words of three letters or more, without the {parameters}; lower case for ASCII letters.
std::set<std::string> Szavak(const std::string& s) {
  static const std::regex parameter("\\{[a-z]+\\}");
  const std::string tiszta = std::regex_replace(s, parameter, " ");
  std::set<std::string> ki;
  std::string szo;
  auto lezar = [&] {
    if (szo.size() >= 3) ki.insert(szo);
    szo.clear();
  };
  for (char c : tiszta) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalpha(u)) szo += static_cast<char>(u < 0x80 ? std::tolower(u) : u);
    else lezar();
  }
  lezar();
  return ki;
}

// Every line of a play run that a player reads: all but the lines that scripts read
// ("campaign", "date", "victory points", "state"), which keep their English keys; of the
// final figures and the outcome only the captions.
std::string FormazottSorok(const std::string& ki) {
  static const std::regex csoport("^(.*) \\(side 1 \\| side 2\\)$"), ertek("^  (.*): -?[0-9]+ \\| -?[0-9]+$");
  std::istringstream be(ki);
  std::string sor, gyujto;
  std::smatch m;
  while (std::getline(be, sor)) {
    if (sor.rfind("outcome: ", 0) == 0) gyujto += sor.substr(9) + "\n";
    else if (std::regex_match(sor, m, csoport) || std::regex_match(sor, m, ertek)) gyujto += m[1].str() + "\n";
    else if (!sor.starts_with("campaign ") && !sor.starts_with("date ") && !sor.starts_with("victory points ") &&
             !sor.starts_with("state ")) {
      gyujto += sor + "\n";
    }
  }
  return gyujto;
}

// The words of the city names: both languages write them the same way, in words the
// catalogue's sentences may use in one language only ("Bécs" in Hungarian, "Kolozsvár"
// in an English sentence beside a Hungarian "Kolozsvárt").
std::set<std::string> VarosSzavak() {
  const std::string po = KEL_TEST_PO;
  std::ifstream be(po.substr(0, po.rfind("/po/")) + "/data/map/cities.txt");
  std::set<std::string> ki;
  std::string sor;
  while (std::getline(be, sor)) {
    std::istringstream s(sor);
    int szam = 0;
    std::string nev;
    if (!(s >> szam >> nev)) continue;
    std::replace(nev.begin(), nev.end(), '_', ' ');
    for (const std::string& w : Szavak(nev)) ki.insert(w);
  }
  return ki;
}

TEST(Language, AWholeCampaignPrintsEveryLineInOneLanguage) {
  std::set<std::string> magyar, angol;
  for (const Bejegyzes& b : Katalogus()) {
    if (b.msgstr.empty()) continue;
    for (const std::string& w : Szavak(b.msgid)) magyar.insert(w);
    for (const std::string& w : Szavak(b.msgstr)) angol.insert(w);
  }
  // Words both languages spell alike ("honvéd") say nothing of the language.
  std::set<std::string> kozos;
  for (const std::string& w : magyar) {
    if (angol.count(w)) kozos.insert(w);
  }
  const std::set<std::string> varosok = VarosSzavak();
  ASSERT_TRUE(varosok.count("bécs") && varosok.count("kolozsvár"));
  for (const std::set<std::string>* nevek : std::initializer_list<const std::set<std::string>*>{&kozos, &varosok}) {
    for (const std::string& w : *nevek) {
      magyar.erase(w);
      angol.erase(w);
    }
  }
  ASSERT_TRUE(magyar.count("rohamot") && angol.count("charge")) << "the catalogue lost the battle log";
  ASSERT_TRUE(magyar.count("elfoglalja") && angol.count("occupies")) << "the catalogue lost the message log";

  const std::vector<std::string> alap = {"play", "--campaign", "0", "--until-end", "--seed", "77:3",
                                         "--data", KEL_TEST_DATA_ROOT};
  auto en = proba::CliFut(alap);
  auto hu_parancs = alap;
  hu_parancs.insert(hu_parancs.end(), {"--lang", "hu"});
  auto hu = proba::CliFut(hu_parancs);
  ui::ForditasInditas(KEL_TEST_DATA_ROOT, "en");
  ASSERT_EQ(en.kod, 0) << en.hiba;
  ASSERT_EQ(hu.kod, 0) << hu.hiba;
  const std::string enSorok = FormazottSorok(en.ki), huSorok = FormazottSorok(hu.ki);
  // A campaign with battles, whose log both runs print the same way, line for line.
  ASSERT_GT(std::count(enSorok.begin(), enSorok.end(), '\n'), 100);
  EXPECT_EQ(std::count(enSorok.begin(), enSorok.end(), '\n'), std::count(huSorok.begin(), huSorok.end(), '\n'));
  for (const std::string& w : Szavak(enSorok)) EXPECT_EQ(magyar.count(w), 0u) << "Hungarian in English: " << w;
  for (const std::string& w : Szavak(huSorok)) EXPECT_EQ(angol.count(w), 0u) << "English in Hungarian: " << w;
  // The same campaign: the language changes nothing but the words.
  EXPECT_EQ(en.ki.substr(en.ki.rfind("state checksum")), hu.ki.substr(hu.ki.rfind("state checksum")));
}

}  // namespace
}  // namespace kel
