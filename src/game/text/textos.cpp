/*
 * Looks texts up by key and language index, and turns device codes into those indices. Indices
 * start at 1 and the arrays at 0, so each lookup shifts by one.
 */
#include "game/text/textos.h"

#include <cmath>

#include "platform/json.h"
#include "platform/log.h"

namespace vx::text {

const std::array<const char*, kIdiomas> kCodigos = {"en", "es", "fr", "de", "it", "pt", "tr", "ru",
                                                    "ms", "ja", "zh", "da", "no", "pl", "sv", "id",
                                                    "vi", "ar", "ko", "th", "hi", "fa"};

std::string_view texto(std::string_view clave, double language) {
  if (!(language >= 1)) return {};  // 0, negatives and NaN: no language
  // Clamping before the cast keeps huge values and infinity out of the int conversion; 2.7 floors
  // to 2, and 23 gives 22.
  const int idx = language >= kIdiomas ? kIdiomas : static_cast<int>(std::floor(language));
  for (const Entrada& e : kTabla)
    if (clave == e.clave) return e.textos[static_cast<std::size_t>(idx - 1)];
  log_once("no text for the key \"" + std::string(clave) + "\"");
  return {};
}

int idioma_de_codigo(std::string_view code) {
  // Codes must match whole and in lower case: "pt" gives 6, while "pt-BR" falls through to 1.
  for (int i = 0; i < kIdiomas; ++i)
    if (code == kCodigos[static_cast<std::size_t>(i)]) return i + 1;
  return 1;
}

void resolver_idioma(double& language, std::string_view device_code) {
  if (language == 0) language = idioma_de_codigo(device_code);
}

std::string tabla_json() {
  std::string out = "{\n";
  for (std::size_t k = 0; k < kTabla.size(); ++k) {
    out += "  " + json::quote(kTabla[k].clave) + ": [";
    for (int i = 0; i < kIdiomas; ++i) {
      if (i) out += ", ";
      out += json::quote(kTabla[k].textos[static_cast<std::size_t>(i)]);
    }
    // JSON allows no comma after the last member, so the final key closes without one.
    out += k + 1 < kTabla.size() ? "],\n" : "]\n";
  }
  return out + "}\n";
}

}  // namespace vx::text
