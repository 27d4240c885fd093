/*
 * Looks texts up by key and language in one constant table, picks a language from a device code
 * and writes the table out as JSON. Language numbers count from 1 and the arrays from 0, so the
 * lookups shift by one.
 */
#include "game/text/texts.h"

#include <cmath>

#include "platform/json.h"
#include "platform/log.h"

namespace vx::text {

const std::array<const char*, kLanguages> kLanguageCodes = {"en", "es", "fr", "de", "it", "pt", "tr", "ru",
                                                            "ms", "ja", "zh", "da", "no", "pl", "sv", "id",
                                                            "vi", "ar", "ko", "th", "hi", "fa"};

std::string_view localised(std::string_view key, double language) {
  if (!(language >= 1)) return {};  // 0, negatives and NaN: no language
  // Capping before the cast keeps a huge or infinite value from overflowing the int; 2.7 reads as
  // 2 and 40 as 22.
  const int idx = language >= kLanguages ? kLanguages : static_cast<int>(std::floor(language));
  for (const TextEntry& e : kTable)
    if (key == e.key) return e.texts[static_cast<std::size_t>(idx - 1)];
  log_once("no text for the key \"" + std::string(key) + "\"");
  return {};
}

int language_for_code(std::string_view code) {
  for (int i = 0; i < kLanguages; ++i)
    if (code == kLanguageCodes[static_cast<std::size_t>(i)]) return i + 1;
  return 1;
}

void resolve_language(double& language, std::string_view device_code) {
  // A second call changes nothing, since language_for_code never gives 0.
  if (language == 0) language = language_for_code(device_code);
}

std::string table_json() {
  std::string out = "{\n";
  for (std::size_t k = 0; k < kTable.size(); ++k) {
    out += "  " + json::quote(kTable[k].key) + ": [";
    for (int i = 0; i < kLanguages; ++i) {
      if (i) out += ", ";
      out += json::quote(kTable[k].texts[static_cast<std::size_t>(i)]);
    }
    out += k + 1 < kTable.size() ? "],\n" : "]\n";
  }
  return out + "}\n";
}

}  // namespace vx::text
