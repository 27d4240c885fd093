// Proves the web build's libraries link and work: opens a font and measures
// and renders a word through SDL2_ttf (HarfBuzz shaping on), loads an SVG
// and saves and reloads it as PNG through SDL2_image, reorders a
// right-to-left line with FriBidi, and starts SDL and the mixer, whose audio
// may have no device where this runs (node), which is not a fault.
//
//   smoke FONT SVG PNG_OUT
//
// Exits with 1 when any library part the game needs does not work.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fribidi.h>

#include <cstdio>

namespace {

int failures = 0;

void fail(const char* what, const char* why) {
  std::printf("FAIL %s: %s\n", what, why);
  ++failures;
}

void check_font(const char* path) {
  if (TTF_Init() != 0) return fail("TTF_Init", TTF_GetError());
  TTF_Font* font = TTF_OpenFont(path, 24);
  if (!font) return fail("TTF_OpenFont", TTF_GetError());
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, "Vextrel", &w, &h) != 0 || w <= 0 || h <= 0) {
    fail("TTF_SizeUTF8", TTF_GetError());
  } else {
    std::printf("font %s: 'Vextrel' at 24 px is %d x %d, line skip %d\n", TTF_FontFaceFamilyName(font), w, h,
                TTF_FontLineSkip(font));
  }
  // Setting a direction only succeeds when SDL2_ttf was built with HarfBuzz.
  if (TTF_SetFontDirection(font, TTF_DIRECTION_RTL) != 0) fail("HarfBuzz shaping", TTF_GetError());
  if (TTF_SetFontDirection(font, TTF_DIRECTION_LTR) != 0) fail("HarfBuzz shaping", TTF_GetError());
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Vextrel", white);
  if (!text) {
    fail("TTF_RenderUTF8_Blended", TTF_GetError());
  } else {
    std::printf("rendered text: %d x %d\n", text->w, text->h);
    SDL_FreeSurface(text);
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

void check_image(const char* svg, const char* png) {
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) fail("IMG_Init(PNG)", IMG_GetError());
  SDL_Surface* picture = IMG_Load(svg);
  if (!picture) return fail("IMG_Load(SVG)", IMG_GetError());
  std::printf("svg %s: %d x %d\n", svg, picture->w, picture->h);
  if (IMG_SavePNG(picture, png) != 0) {
    fail("IMG_SavePNG", IMG_GetError());
  } else if (SDL_Surface* again = IMG_Load(png); !again) {
    fail("IMG_Load(PNG)", IMG_GetError());
  } else {
    if (again->w != picture->w || again->h != picture->h) fail("PNG round trip", "the size changed");
    std::printf("png round trip: %d x %d\n", again->w, again->h);
    SDL_FreeSurface(again);
  }
  SDL_FreeSurface(picture);
  IMG_Quit();
}

void check_bidi() {
  // Alef, bet, gimel, a space and "ab": shown right to left, the Hebrew
  // letters come out reversed and the Latin run keeps its own order.
  FriBidiChar logical[] = {0x05D0, 0x05D1, 0x05D2, ' ', 'a', 'b'};
  const FriBidiChar expected[] = {'a', 'b', ' ', 0x05D2, 0x05D1, 0x05D0};
  constexpr int n = sizeof logical / sizeof logical[0];
  FriBidiChar visual[n] = {};
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (!fribidi_log2vis(logical, n, &direction, visual, nullptr, nullptr, nullptr)) {
    return fail("fribidi_log2vis", "returned 0");
  }
  for (int i = 0; i < n; ++i) {
    if (visual[i] != expected[i]) return fail("fribidi_log2vis", "wrong visual order");
  }
  std::printf("fribidi: right-to-left line reordered (paragraph %s)\n",
              direction == FRIBIDI_PAR_RTL ? "RTL" : "not RTL");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FONT SVG PNG_OUT\n", argc > 0 ? argv[0] : "smoke");
    return 2;
  }
  SDL_version linked;
  SDL_GetVersion(&linked);
  std::printf("SDL %d.%d.%d\n", linked.major, linked.minor, linked.patch);
  // Node has no screen: SDL's browser video driver would throw from
  // JavaScript rather than fail, so video is the dummy driver here.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) fail("SDL_Init(VIDEO)", SDL_GetError());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::printf("SDL audio: %s (no device here, not a fault)\n", SDL_GetError());
  }
  check_font(argv[1]);
  check_image(argv[2], argv[3]);
  check_bidi();
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::printf("Mix_OpenAudio: %s (no device here, not a fault)\n", Mix_GetError());
  } else {
    std::printf("audio opened\n");
    Mix_CloseAudio();
  }
  SDL_Quit();
  std::printf(failures ? "smoke: %d failure(s)\n" : "smoke: all good\n", failures);
  return failures ? 1 : 0;
}
