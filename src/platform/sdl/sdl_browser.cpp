#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/log.h"
#include "platform/sdl/sdl_window.h"

namespace vx::sdl {

namespace {

// On a Linux desktop SDL hands the address to xdg-open from a child process of its own, so a
// missing xdg-open goes unreported: look for it first.
bool desktop_opener_missing() {
  if (std::string(SDL_GetPlatform()) != "Linux") return false;
  const char* env = std::getenv("PATH");
  const std::string path = env ? env : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    const std::string dir = end > start ? path.substr(start, end - start) : ".";
    if (::access((dir + "/xdg-open").c_str(), X_OK) == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

void SdlBrowser::open_now(const std::string& address) {
  if (desktop_opener_missing()) {
    log_message("cannot open " + address +
                " in the system's browser: xdg-open was not found (it comes with the Debian package xdg-utils)");
    return;
  }
  if (SDL_OpenURL(address.c_str()) != 0) {
    log_message("cannot open " + address + " in the system's browser: " + SDL_GetError());
    return;
  }
  log_message("asked the system's browser to open " + address);
}

}  // namespace vx::sdl
