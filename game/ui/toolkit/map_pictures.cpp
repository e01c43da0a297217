#include "game/ui/toolkit/map_pictures.h"

namespace kel::ui {

namespace {

constexpr int kIranyok = 6;
constexpr int kMehetKockak = 6;
constexpr int kAgyuKurzorKockak = 10;
constexpr int kIdoKockakLegalabb = 4;

}  // namespace

std::vector<TerkepKep> TerkepKepek() {
  std::vector<TerkepKep> v = {{"arnyek", 1}, {"hexa", 1},      {"tilt", 1},
                              {"mehet", kMehetKockak}, {"csatatilt", 1}, {"csata", 1},
                              {"agyukurzor", kAgyuKurzorKockak}};
  for (int oldal = 1; oldal <= 2; ++oldal) {
    for (int ikon : kHadtestIkonok) v.push_back({"hadtest" + std::to_string(oldal) + std::to_string(ikon), kIranyok});
  }
  for (int g = 0; g < kZaszloCsoportSzam; ++g) v.push_back({"zaszlo" + std::to_string(g), 1});
  v.push_back({"sanc1", 1});
  v.push_back({"sanc2", 1});
  for (const char* e : kErodNevek) {
    v.push_back({std::string(e) + "1", 1});
    v.push_back({std::string(e) + "2", 1});
  }
  const std::pair<char, int> animaciok[] = {{'i', kIdojarasSzam}, {'t', kTalajSzam}, {'f', kFolyokSzam}, {'d', kFolyokSzam}};
  for (const auto& [betu, db] : animaciok) {
    for (int n = 1; n <= db; ++n) v.push_back({betu + std::to_string(n), 0});
  }
  return v;
}

void TerkepKepekEllenoriz(const KepArchivum& a) {
  for (const TerkepKep& t : TerkepKepek()) {
    const ArchivKep* k = a.Keres(t.nev);
    if (!k) Serult(kGrafikaArchivum, "no picture '" + t.nev + "'");
    if (t.kockak > 0 && k->kockak != t.kockak) {
      Serult(kGrafikaArchivum, "picture '" + t.nev + "' has " + std::to_string(k->kockak) + " frames, " +
                                   std::to_string(t.kockak) + " expected");
    }
    if (t.kockak == 0 && k->kockak < kIdoKockakLegalabb) {
      Serult(kGrafikaArchivum, "animation '" + t.nev + "' has " + std::to_string(k->kockak) + " frames, at least " +
                                   std::to_string(kIdoKockakLegalabb) + " expected");
    }
  }
}

std::string HomeroKep(int homerseklet) { return "pictures\\h" + std::to_string(homerseklet) + ".bmp"; }
std::string TajKep(int terep) { return "pictures\\taj\\" + std::to_string(terep) + ".bmp"; }

std::vector<std::string> PanelKepek() {
  std::vector<std::string> v;
  for (int h = 1; h <= kHomersekletSzam; ++h) v.push_back(HomeroKep(h));
  v.push_back(kMagyarZaszloKep);
  v.push_back(kOsztrakZaszloKep);
  for (int t = 0; t < kTerepSzam; ++t) v.push_back(TajKep(t));
  return v;
}

}  // namespace kel::ui
