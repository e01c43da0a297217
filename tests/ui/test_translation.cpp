#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "game/ui/settings.h"
#include "tests/state/save_fixture.h"

namespace kel::ui {
namespace {

// The machine's locale must not matter: tests run as CI does, in the "C" locale.
struct Forditas : ::testing::Test {
  void SetUp() override {
    ::setenv("LC_ALL", "C", 1);
    ::unsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C");
  }
};

struct Par {
  const char* magyar;
  const char* angol;
};
const Par kParok[] = {
    {"Beállítások", "Settings"},
    {"Egyjátékos mód", "Single player"},
    {"Kilépés", "Quit"},
    {"Verzió: ", "Version: "},
    {"\rMinimum felbontás 1024 x 768", "\rMinimum resolution 1024 x 768"},
    {"Képernyô mozgatási sebesség", "Map scrolling speed"},
    {"Ôszi hadjárat (1848)", "Autumn campaign (1848)"},
    {"Haladó beállítás", "Recommended settings"},
    {"Küldés e-mailben", "Send by e-mail"},
    {"Mégse", "Cancel"},
};

TEST_F(Forditas, EnglishCatalogueTranslatesInTheCLocale) {
  ForditasInditas(KEL_TEST_DATA_ROOT, "en");
  for (const auto& p : kParok) EXPECT_STREQ(Tr(p.magyar), p.angol) << p.magyar;
  EXPECT_EQ(Tr(std::string("Beállít")), "Apply");
  // Texts without a translation stay as they are.
  EXPECT_STREQ(Tr("Nincs ilyen szöveg"), "Nincs ilyen szöveg");
  EXPECT_STREQ(Tr(""), "");
  EXPECT_STREQ(Tr(nullptr), "");
}

TEST_F(Forditas, HungarianKeepsTheOriginals) {
  ForditasInditas(KEL_TEST_DATA_ROOT, "hu");
  for (const auto& p : kParok) EXPECT_STREQ(Tr(p.magyar), p.magyar);
  // And switching back works in the same run.
  ForditasInditas(KEL_TEST_DATA_ROOT, "en");
  EXPECT_STREQ(Tr("Beállítások"), "Settings");
}

TEST_F(Forditas, WithoutACatalogueTheTextsStayHungarian) {
  proba::Mappa ures("ui_no_locale");
  ForditasInditas(ures.Ut(), "en");
  for (const auto& p : kParok) EXPECT_STREQ(Tr(p.magyar), p.magyar);
  EXPECT_EQ(Tr(std::string("Beállítások")), "Beállítások");
}

TEST_F(Forditas, EmptyLanguageMeansEnglish) {
  ForditasInditas(KEL_TEST_DATA_ROOT, "");
  EXPECT_STREQ(Tr("Beállítások"), "Settings");
}

}  // namespace
}  // namespace kel::ui
