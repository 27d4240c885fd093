#pragma once
// The language list and the text table: every word the game shows.
#include <array>
#include <string>
#include <string_view>

namespace vx::text {

constexpr int kIdiomas = 22;
constexpr int kNumTextos = 37;

struct Entrada {
  const char* clave;
  std::array<const char*, kIdiomas> textos;  // language 1 first
};

extern const std::array<Entrada, kNumTextos> kTabla;
// The device language code that selects each language, index 1 first.
extern const std::array<const char*, kIdiomas> kCodigos;

// The key's text in the language index: empty for 0 (no language chosen),
// the highest language not above the index otherwise, so 23 and beyond read
// as 22. An unknown key is empty.
std::string_view texto(std::string_view clave, double language);
// The language index of a device's two-letter code; any other code gives 1.
int idioma_de_codigo(std::string_view code);
// An unchosen language (0) becomes the device's; a chosen one stays. Not saved here.
void resolver_idioma(double& language, std::string_view device_code);
// The whole table as JSON: an object from each key to its 22 texts.
std::string tabla_json();

}  // namespace vx::text
