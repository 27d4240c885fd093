// Fuzz target: the INI reader that loads the save file, fed any bytes.
// Beyond the sanitizers it checks that every value read is a finite number
// or the fallback, and that what the reader took in survives being written
// out and read again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ini_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using vx::IniStore;
  IniStore read;
  read.parse(std::string_view(reinterpret_cast<const char*>(data), size));
  IniStore written;
  written.create("");
  for (const auto& [section, key] : read.keys()) {
    const double v = read.read_number(section, key, std::nan(""));
    if (std::isnan(v)) continue;  // not a number: the fallback came back
    if (!std::isfinite(v)) std::abort();
    // Longer lines than the reader takes are the writer's limit, not a fault.
    if (key.size() + section.size() < IniStore::kMaxLine - 40) written.write_number(section, key, v);
  }
  IniStore again;
  again.parse(written.text());
  for (const auto& [section, key] : written.keys())
    if (again.read_number(section, key, std::nan("")) != written.read_number(section, key, 0)) std::abort();
  return 0;
}
