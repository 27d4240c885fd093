#pragma once
// The language list and the text table: every word the game shows.
#include <array>
#include <string>
#include <string_view>

namespace vx::text {

constexpr int kLanguages = 22;
constexpr int kTextCount = 37;

struct TextEntry {
  const char* key;
  std::array<const char*, kLanguages> texts;  // language 1 first
};

extern const std::array<TextEntry, kTextCount> kTable;
// The device language code that selects each language, index 1 first.
extern const std::array<const char*, kLanguages> kLanguageCodes;

// The key's text in the language index: empty for 0 (no language chosen),
// the highest language not above the index otherwise, so 23 and beyond read
// as 22. An unknown key is empty.
std::string_view localised(std::string_view key, double language);
// The language index of a device's two-letter code; any other code gives 1.
int language_for_code(std::string_view code);
// One language on (step 1) or back (step -1); going past an end lands on the
// other end: above the last gives 1, below 1 gives the last.
inline double step_language(double language, int step) {
  language += step;
  if (step > 0 && language > kLanguages) return 1;
  if (step < 0 && language < 1) return kLanguages;
  return language;
}
// An unchosen language (0) becomes the device's; a chosen one stays. Not saved here.
void resolve_language(double& language, std::string_view device_code);
// The whole table as JSON: an object from each key to its 22 texts.
std::string table_json();

}  // namespace vx::text
