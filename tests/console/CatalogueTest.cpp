#include <gtest/gtest.h>

#include <set>

#include "console/Catalogue.hpp"
#include "console/Cp437Text.hpp"
#include "console/ScreenLanguage.hpp"

namespace seiler {
namespace {

TEST(CatalogueTest, GivesTheTranslationOfAWholeTextAndAnyOtherTextAsItIs) {
  const Translation rows[] = {{"OPCIONES :", "OPTIONS :"}, {"C=", "C="}, {"FASE", "PHASE"}};
  const Catalogue catalogue(rows);
  EXPECT_EQ(catalogue.translated("OPCIONES :"), "OPTIONS :");
  EXPECT_EQ(catalogue.translated("FASE"), "PHASE");
  EXPECT_EQ(catalogue.translated("C="), "C=");
  for (const std::string_view other : {"", " ", " 1.5 ", "OPCIONES", "OPCIONES : ", "fase"}) {
    EXPECT_EQ(catalogue.translated(other), other) << other;
  }
}

TEST(CatalogueTest, EveryEnglishTextIsTranslatedOnce) {
  std::set<std::string_view> keys;
  for (const Translation& row : EnglishTranslations) {
    EXPECT_FALSE(row.translated.empty()) << row.spanish;
    EXPECT_TRUE(keys.insert(row.spanish).second) << row.spanish << " twice";
  }
  // Code page 437 codes, as the screens print them.
  EXPECT_EQ(catalogueFor(ScreenLanguage::English)->translated("L  µHR"_cp437), "L (µH)"_cp437);
  EXPECT_EQ(catalogueFor(ScreenLanguage::Spanish), nullptr);
}

}  // namespace
}  // namespace seiler
