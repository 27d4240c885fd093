// Draws one key of the game's text table in all 22 languages (or a given list of texts) on an
// off-screen 800 x 480 surface and saves it as a PNG, to look at how every script comes out.
//
//   text_sheet [-k KEY] [-f 12|15|20|30] [-o OUT.png] [--mixed] [-s TEXT]...
//
// --mixed draws localised words with numbers and punctuation instead; -s adds a text of your own.
// A thin grey box marks each text's measured size, to compare it with the ink.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/text/texts.h"
#include "platform/sdl/sdl_text.h"

namespace {

// The texts of one key of the game's table, language 1 first; empty for an unknown key.
std::vector<std::string> read_row(const std::string& key) {
  for (const vx::text::TextEntry& e : vx::text::kTable)
    if (key == e.key) return {e.texts.begin(), e.texts.end()};
  return {};
}

const std::vector<std::string> kMixed = {
    "مستوى 12",   "स्तर 3",          "レベル 5",         "Уровень 7",     "سجل بلدي 250",
    "ระดับ 4/10",  "स्तर: 7/10",      "Привет!!!",        "انقر لبدء 50%", "점수: 1200",
    "最高分 999", "ضربه بزنید 3/5", "Bấm để bắt đầu 2", "Wave 3 — 45%",  "النقاط: 1.5",
    "ยอดเยี่ยม!!!", "क्षत्रिय 9",       "開始するには 10",  "Tap to start",  "امتیاز ۱۲۳",
};

}  // namespace

int main(int argc, char** argv) {
  std::string key = "Tap to start";
  std::string out = "text_sheet.png";
  vx::Font font = vx::Font::f20;
  bool mixed = false;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "-k")
      key = next();
    else if (a == "-o")
      out = next();
    else if (a == "-s")
      extra.push_back(next());
    else if (a == "--mixed")
      mixed = true;
    else if (a == "-f") {
      std::string f = next();
      font = f == "12" ? vx::Font::f12 : f == "15" ? vx::Font::f15 : f == "30" ? vx::Font::f30 : vx::Font::f20;
    } else {
      std::fprintf(stderr,
                   "usage: text_sheet [-k KEY] [-f 12|15|20|30] [-o OUT.png] [--mixed] "
                   "[-s TEXT]...\n");
      return 2;
    }
  }

  std::vector<std::string> texts, labels;
  if (mixed) {
    texts = kMixed;
  } else if (extra.empty()) {
    texts = read_row(key);
    if (texts.empty()) {
      std::fprintf(stderr, "text_sheet: no key \"%s\" in the text table\n", key.c_str());
      return 1;
    }
  }
  texts.insert(texts.end(), extra.begin(), extra.end());
  for (std::size_t i = 0; i < texts.size(); ++i)
    labels.push_back(!mixed && extra.empty() && i < 22 ? std::to_string(i) + " " + vx::text::kLanguageCodes[i]
                                                       : std::to_string(i));

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "text_sheet: no software renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_RenderSetLogicalSize(renderer, 800, 480);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
  SDL_RenderClear(renderer);
  {
    vx::sdl::TextRenderer text(renderer);
    const int rows = texts.size() > 11 ? static_cast<int>((texts.size() + 1) / 2) : static_cast<int>(texts.size());
    const double row_h = 460.0 / std::max(rows, 1);
    vx::TextStyle label;
    label.font = vx::Font::f12;
    label.colour = 0x8090A0;
    label.valign = vx::VAlign::middle;
    vx::TextStyle style;
    style.font = font;
    style.valign = vx::VAlign::middle;
    // Two columns leave 340 pixels a text: step the font down until every text fits.
    const int room = texts.size() > 11 ? 340 : 740;
    for (bool fits = false; !fits && style.font != vx::Font::f12;) {
      fits = true;
      for (const std::string& t : texts) fits = fits && text.measure(t, style).x <= room;
      if (!fits) style.font = static_cast<vx::Font>(static_cast<int>(style.font) - 1);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
      const double x = 10 + col * 400, y = 10 + row_h * (row + 0.5);
      text.draw(x, y, labels[i], label);
      const SDL_Point size = text.measure(texts[i], style);
      SDL_SetRenderDrawColor(renderer, 70, 80, 100, 255);
      SDL_Rect box{static_cast<int>(x + 50), static_cast<int>(y - size.y / 2.0), size.x, size.y};
      SDL_RenderDrawRect(renderer, &box);
      text.draw(x + 50, y, texts[i], style);
    }
    std::printf("%zu texts, %d textures, %ld renders, CJK %s\n", texts.size(), text.cached_textures(), text.renders(),
                text.cjk_loaded() ? "loaded" : "not loaded");
  }
  SDL_RenderPresent(renderer);
  int rc = IMG_SavePNG(surface, out.c_str()) == 0 ? 0 : 1;
  if (rc)
    std::fprintf(stderr, "text_sheet: could not save %s: %s\n", out.c_str(), IMG_GetError());
  else
    std::printf("saved %s\n", out.c_str());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return rc;
}
