// The language list and the text table.
#include <gtest/gtest.h>

#include <set>

#include "game/text/texts.h"

namespace vx::text {
namespace {

// Adding or removing a key changes the 37 here and the count of brackets in the JSON test below,
// so the two numbers move together.
TEST(Texts, TableHoldsEveryKeyOnceWithTwentyTwoTexts) {
  std::set<std::string> keys;
  for (const TextEntry& e : kTable) {
    // insert reports false for a key already in the set, so a duplicate fails under its own name.
    EXPECT_TRUE(keys.insert(e.key).second) << e.key;
    for (const char* t : e.texts) EXPECT_NE(t, nullptr);
  }
  EXPECT_EQ(keys.size(), 37u);
  // The key is the English text, save the level display's Rookie.
  for (const TextEntry& e : kTable)
    if (std::string(e.key) != "Rookie (level HUD)") {
      // Languages count from 1 while the array counts from 0, so texts[0] is what language 1
      // shows.
      EXPECT_STREQ(e.key, e.texts[0]);
    }
}

TEST(Texts, LookupByIndex) {
  struct Case {
    const char* key;
    // A fraction is cut off, not rounded: 2.7 reads language 2. Below 1 the answer is empty, above
    // 22 it is language 22's text.
    double language;
    const char* text;
  } cases[] = {
      {"Play", 0, ""},
      {"Play", 1, "Play"},
      {"Play", 2, "Jugar"},
      {"Play", 22, "بازی"},
      {"Play", 23, "بازی"},  // beyond the list: the last language
      {"Play", 99, "بازی"},
      {"Play", -1, ""},
      {"Play", 2.7, "Jugar"},
      {"Level", 8, "Yровень"},  // as the translators wrote it: a Latin Y
      {"Speed", 8, "Cкорость"},
      {"Clon", 10, "CLON"},
      {"Clon", 12, "クローン"},
      {"Rookie", 18, "الصاعد"},
      {"Rookie (level HUD)", 18, "وسجل هاميلتون"},
      {"Rookie (level HUD)", 1, "Rookie"},
      {"no such key", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(localised(c.key, c.language), c.text) << c.key << " " << c.language;
}

TEST(Texts, RookieDiffersFromTheLevelDisplaysOnlyInArabic) {
  // Checked both ways: the two must differ at 18 and agree at every other index.
  for (int i = 1; i <= kLanguages; ++i)
    EXPECT_EQ(localised("Rookie", i) == localised("Rookie (level HUD)", i), i != 18) << i;
}

TEST(Texts, DeviceCodes) {
  struct Case {
    // Codes match whole and by case: "pt" gives 6, but "pt-BR" falls back to 1, as unknown and
    // empty codes do.
    const char* code;
    int index;
  } cases[] = {{"en", 1}, {"pt", 6},    {"fa", 22}, {"hi", 21}, {"ko", 19},
               {"xx", 1}, {"pt-BR", 1}, {"", 1},    {"EN", 1},  {"fil", 1}};
  for (const Case& c : cases) EXPECT_EQ(language_for_code(c.code), c.index) << c.code;
}

TEST(Texts, UnchosenLanguageComesFromTheDevice) {
  // Zero stands for not chosen yet; only then is the device's code used and the result written
  // back.
  double lang = 0;
  resolve_language(lang, "pt");
  EXPECT_EQ(lang, 6);
  resolve_language(lang, "ja");  // chosen now: stays
  EXPECT_EQ(lang, 6);
  lang = 0;
  resolve_language(lang, "zz");
  EXPECT_EQ(lang, 1);
}

TEST(Texts, JsonHasEveryKeyAndEscapes) {
  const std::string j = table_json();
  EXPECT_NE(j.find("\"Rookie (level HUD)\": [\"Rookie\""), std::string::npos);
  EXPECT_NE(j.find("\"Tap to start\": [\"Tap to start\", \"Tocar para comenzar\""), std::string::npos);
  // One array opens per key, so a '[' inside a text would also upset this count.
  EXPECT_EQ(std::count(j.begin(), j.end(), '['), 37);
}

}  // namespace
}  // namespace vx::text
