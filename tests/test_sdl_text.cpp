// The SDL text renderer drawn on an off-screen software surface: face per script, shaping and
// right-to-left order, the texture cache, alignment, wrapping, and missing or damaged fonts.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/text/texts.h"
#include "platform/sdl/sdl_text.h"

namespace vx::sdl {
namespace {

namespace fs = std::filesystem;

// Five files serve more faces than that, because the .ttc collection holds the Japanese, Korean
// and simplified Chinese faces together. Every test built on SdlText is skipped unless all five
// are found.
const char* const kFontFiles[] = {"NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf", "NotoSansThai-Regular.ttf",
                                  "NotoSansDevanagari-Regular.ttf", "NotoSansCJK-Regular.ttc"};

// Directories are tried in the order default_font_dirs gives them and the first hit wins. An empty
// string means not found, which fonts_installed relies on.
std::string find_font(const std::string& file) {
  for (const std::string& d : TextRenderer::default_font_dirs())
    if (fs::is_regular_file(d + "/" + file)) return d + "/" + file;
  return {};
}

bool fonts_installed() {
  for (const char* f : kFontFiles)
    if (find_font(f).empty()) return false;
  return true;
}

// Every row of the text table: {key, 22 translations}.
std::vector<std::pair<std::string, std::vector<std::string>>> read_table() {
  std::vector<std::pair<std::string, std::vector<std::string>>> rows;
  for (const text::TextEntry& e : text::kTable) rows.push_back({e.key, {e.texts.begin(), e.texts.end()}});
  return rows;
}

// Copies the row out by exact key. If the key is gone the result is empty, so the caller checks
// for 22 entries before indexing by language.
std::vector<std::string> tap_to_start() {
  for (auto& [key, texts] : read_table())
    if (key == "Tap to start") return texts;
  return {};
}

// Localised words with numbers and punctuation, as the game shows them.
const std::vector<std::string> kMixed = {"مستوى 12",     "स्तर 3",      "レベル 5",   "Уровень 7!!!",
                                         "سجل بلدي 250", "ระดับ 4/10",  "स्तर: 7/10",  "انقر لبدء 50%",
                                         "점수: 1200",   "最高分 999", "امتیاز ۱۲۳", "ยอดเยี่ยม!!!"};

struct Box {
  // The starting values lie outside the surface on purpose, so the first inked pixel replaces all
  // four through min and max. Both edges count: left 100 and right 114 give a width of 15. An
  // untouched box has a negative width, so test empty() before using the numbers.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
  bool empty() const { return right < 0; }
  int width() const { return right - left + 1; }
};

// A software renderer on an 800 x 480 surface, no window and no video subsystem.
class SdlText : public ::testing::Test {
 protected:
  // GoogleTest runs TearDown even after a skip or a fatal failure here, which is why TearDown
  // tests both pointers for null.
  void SetUp() override {
    if (!fonts_installed()) GTEST_SKIP() << "Noto fonts not installed (fonts-noto-core, fonts-noto-cjk)";
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    // The logical size equals the surface size, so draw coordinates and pixel coordinates match
    // one to one without scaling.
    SDL_RenderSetLogicalSize(renderer_, 800, 480);
    clear();
  }
  void TearDown() override {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  // Also needed between two draws in one test: ink_box takes in whatever is on the surface, so
  // leftovers would widen the second box.
  void clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  Uint32 pixel(int x, int y) const {
    // The pitch is counted in bytes and may include padding, so the row is found through a byte
    // pointer and only then indexed as 32-bit pixels. There is no bounds check: x must be 0 to 799
    // and y 0 to 479.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch)[x];
  }
  // Brightest channel of a pixel, over the black background.
  int ink(int x, int y) const {
    // For 0xFF102030 the channels are 16, 32 and 48, so the ink is 48. The alpha byte is ignored,
    // since the cleared background is opaque as well.
    Uint32 p = pixel(x, y);
    return std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF});
  }
  // Scans the columns x0 to x1, both included, over the full height. A narrower range lets a test
  // look at one part of a line, such as the digits beside a word.
  Box ink_box(int x0 = 0, int x1 = 799) {
    // SDL may queue draw calls, so without the flush the surface could still lack the latest text.
    // Code that reads pixel() directly has to flush for itself.
    SDL_RenderFlush(renderer_);
    Box b;
    for (int y = 0; y < 480; ++y)
      for (int x = x0; x <= x1; ++x)
        if (ink(x, y) > 0) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y);
        }
    return b;
  }
  static TextStyle style(Font f, HAlign h = HAlign::left, VAlign v = VAlign::top) {
    TextStyle s;
    s.font = f;
    s.halign = h;
    s.valign = v;
    return s;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

// ---- Bidi levels (no fonts needed) -------------------------------------------------------------

TEST(Bidi, LevelsOfMixedLines) {
  struct Case {
    const char* text;
    bool rtl;
    const char* levels;  // one digit per codepoint
  };
  // Even levels run left to right, odd ones right to left. In the second case the five letters and
  // the space get 1, and the digits get 2 because a number keeps its own order inside
  // right-to-left text. In the "Score:" case the base is 0, the Arabic word and its space rise to
  // 1, the digits to 2, and the final exclamation mark falls back to 0.
  const Case cases[] = {
      {"Level 12", false, "00000000"},
      {"مستوى 12", true, "11111122"},
      {"انقر لبدء", true, "111111111"},
      {"نقاط 7/10", true, "111112222"},  // the slash stays inside the number
      // After Arabic letters the digits are Arabic numbers, which a percent sign does not join: it
      // stays on the right-to-left side, left of the number, as Arabic readers write it.
      {"نقاط 50%", true, "11111221"},
      {"x (y) ب", true, "2222211"},       // brackets go with the Latin word they enclose
      {"Tap (ب) x", false, "000001000"},  // and with the paragraph round a word of the other direction
      {"نقاط: 1.5", true, "111111222"},
      {"مرحبا Tap", true, "111111222"},  // Latin inside an RTL phrase
      {"رائع!!! ", true, "11111111"},    // trailing punctuation and space stay on the RTL side
      {"Score: مستوى 12!", false, "0000000111111220"},
      {"Привет!!!", false, "000000000"},
  };
  for (const Case& c : cases) {
    std::u32string cps = decode_utf8(c.text);
    std::vector<int> levels = bidi_levels(cps, c.rtl);
    std::string got;
    // Each level becomes one character, so the comparison works for levels 0 to 9.
    for (int l : levels) got += static_cast<char>('0' + l);
    EXPECT_EQ(got, c.levels) << c.text;
  }
}

TEST(Bidi, ParagraphDirectionFromFirstStrongLetter) {
  EXPECT_TRUE(starts_rtl(decode_utf8("مستوى 12")));
  EXPECT_TRUE(starts_rtl(decode_utf8("12: ضربه")));  // digits and punctuation are not strong
  EXPECT_FALSE(starts_rtl(decode_utf8("Tap مستوى")));
  // With no strong letter at all, or no text, the direction falls back to left to right.
  EXPECT_FALSE(starts_rtl(decode_utf8("12 !!!")));
  EXPECT_FALSE(starts_rtl(decode_utf8("")));
}

TEST(Bidi, MalformedUtf8IsDropped) {
  // 0xC3 promises a continuation byte but a bracket follows, so only the lead byte is dropped and
  // the bracket survives. The cut-off three-byte sequence at the end vanishes whole.
  EXPECT_EQ(decode_utf8("a\xC3(b\xE0\x80"), U"a(b");
  // Valid two-byte and four-byte sequences side by side: D8 A7 gives U+0627 and F0 9F 98 80 gives
  // U+1F600, which must stay a single codepoint.
  EXPECT_EQ(decode_utf8("\xD8\xA7\xF0\x9F\x98\x80"), std::u32string(U"\u0627\U0001F600"));
}

// ---- Faces ------------------------------------------------------------------------------------

TEST_F(SdlText, EachLanguageOfTapToStartGetsItsScriptsFace) {
  const std::vector<std::string> texts = tap_to_start();
  ASSERT_EQ(texts.size(), 22u);
  TextRenderer text(renderer_);
  // The numbers are column positions in the text table, so reordering the languages there means
  // changing this switch. Columns not named here are expected in the Latin face.
  auto expected = [](int lang) {
    switch (lang) {
      case 9: return Face::cjk_jp;
      case 10: return Face::cjk_sc;
      case 18: return Face::cjk_kr;
      case 17:
      case 21: return Face::arabic;
      case 19: return Face::thai;
      case 20: return Face::devanagari;
      default: return Face::latin;
    }
  };
  for (int lang = 0; lang < 22; ++lang) {
    std::u32string cps = decode_utf8(texts[lang]);
    std::vector<Face> faces = text.faces_of(texts[lang]);
    // Faces are reported per codepoint, not per byte. The loop below indexes both lists with the
    // same i, so a difference in length must stop the test.
    ASSERT_EQ(faces.size(), cps.size());
    for (std::size_t i = 0; i < cps.size(); ++i)
      if (cps[i] != U' ' && cps[i] != U',') {
        // One side is made a std::string so that the names are compared by content, and a failure
        // prints readable names instead of enum numbers.
        EXPECT_EQ(face_name(faces[i]), std::string(face_name(expected(lang))))
            << "language " << lang << " codepoint " << i << " of " << texts[lang];
      }
  }
}

TEST_F(SdlText, CjkCollectionFacesArePickedByRegion) {
  TextRenderer text(renderer_);
  EXPECT_EQ(text.face_family(Face::cjk_jp), "Noto Sans CJK JP");
  EXPECT_EQ(text.face_family(Face::cjk_kr), "Noto Sans CJK KR");
  EXPECT_EQ(text.face_family(Face::cjk_sc), "Noto Sans CJK SC");
  // Han ideographs follow the text they are in.
  EXPECT_EQ(text.faces_of("開始")[0], Face::cjk_sc);
  // The leading ideographs are the same in all three strings and only their company differs: kana
  // makes them Japanese, hangul makes them Korean, and with neither they are simplified Chinese.
  EXPECT_EQ(text.faces_of("開始する")[0], Face::cjk_jp);
  EXPECT_EQ(text.faces_of("開始 시작")[0], Face::cjk_kr);
}

// No empty boxes: every codepoint of every text in the table, and of the mixed texts, is drawn by
// a face whose font file really has it (checked on the file, not through the renderer).
TEST_F(SdlText, EveryCodepointOfTheTableHasAFaceThatProvidesIt) {
  TextRenderer text(renderer_);
  // SDL_ttf counts its initialisations, so this call is balanced by the TTF_Quit at the end, after
  // the fonts opened here are closed.
  TTF_Init();
  // Indexed by the numeric value of Face. The point size used to open the fonts has no influence
  // on which glyphs a file provides.
  std::vector<TTF_Font*> check(kNumFaces, nullptr);
  for (int f = 0; f < kNumFaces; ++f) {
    Face face = static_cast<Face>(f);
    check[f] = TTF_OpenFontIndex(text.face_file(face).c_str(), 16, text.face_index(face));
    ASSERT_NE(check[f], nullptr) << face_name(face);
  }
  std::vector<std::string> all = kMixed;
  const auto table = read_table();
  // Pins the shape of the table together with the 22 below: adding a row or a language fails here
  // until the numbers are updated.
  ASSERT_EQ(table.size(), 37u);
  for (const auto& [key, texts] : table) {
    EXPECT_EQ(texts.size(), 22u) << key;
    all.insert(all.end(), texts.begin(), texts.end());
  }
  for (const std::string& s : all) {
    std::u32string cps = decode_utf8(s);
    std::vector<Face> faces = text.faces_of(s);
    ASSERT_EQ(faces.size(), cps.size()) << s;
    for (std::size_t i = 0; i < cps.size(); ++i) {
      // This has to be fatal, because the next check uses the face as an index into the opened
      // fonts and Face::none has no entry there.
      ASSERT_NE(faces[i], Face::none) << s << " codepoint " << i;
      EXPECT_NE(TTF_GlyphIsProvided32(check[static_cast<int>(faces[i])], cps[i]), 0)
          << s << " codepoint " << i << " in " << face_name(faces[i]);
    }
  }
  for (TTF_Font* f : check) TTF_CloseFont(f);
  TTF_Quit();
}

TEST_F(SdlText, CjkCollectionOpensOnlyForCjkText) {
  TextRenderer text(renderer_);
  for (const char* s : {"Tap to start", "انقر لبدء", "مستوى 12", "แตะเพื่อเริ่มต้น", "स्तर: 7/10", "Уровень 7!!!",
                        "Bấm để bắt đầu", "Wave 3 — 45%"}) {
    // Both paths are exercised because either could open a font. One renderer takes all eight
    // strings, so a single check afterwards covers them together.
    text.draw(10, 10, s, style(Font::f20));
    text.measure(s, style(Font::f30));
  }
  EXPECT_FALSE(text.cjk_loaded());
  // Measuring alone is enough to load the collection. It has to come last, after the check that
  // nothing before it did.
  text.measure("レベル 5", style(Font::f20));
  EXPECT_TRUE(text.cjk_loaded());
}

// ---- Shaping and direction --------------------------------------------------------------------

TEST_F(SdlText, ArabicAndDevanagariAreShaped) {
  TextRenderer text(renderer_);
  // The limits are ratios, so they do not depend on exact font metrics. If an isolated beh were 20
  // pixels wide, three unjoined ones would take 60 and the joined word must stay below 45.
  const TextStyle s = style(Font::f30);
  // Joined beh forms are much narrower than three isolated ones.
  EXPECT_LT(text.measure("ببب", s).x, 0.75 * 3 * text.measure("ب", s).x);
  // Ka + virama + ssa is one conjunct, narrower than the two letters side by side.
  EXPECT_LT(text.measure("क्ष", s).x, text.measure("क", s).x + text.measure("ष", s).x);
}

TEST_F(SdlText, ArabicRunsRightToLeft) {
  TextRenderer text(renderer_);
  // Alef then beh: alef, the tall stroke, must stand on the right.
  text.draw(100, 100, "اب", style(Font::f30));
  Box b = ink_box();
  ASSERT_FALSE(b.empty());
  int top_x = -1;
  // Walks the topmost inked row from the left and stops at its first lit pixel, which belongs to
  // the taller letter.
  for (int x = b.left; x <= b.right && top_x < 0; ++x)
    if (ink(x, b.top) > 0) top_x = x;
  // Drawn in memory order, alef would come first on the left and its tip would fall in the left
  // half.
  EXPECT_GT(top_x, (b.left + b.right) / 2);
}

TEST_F(SdlText, NumberInArabicPhraseDrawsOnTheLeftOfTheWord) {
  TextRenderer text(renderer_);
  const TextStyle s = style(Font::f30);
  // Runs come back in visual order from left to right, so the number, typed last, is run 0.
  const std::vector<TextRun> runs = text.runs_of("مستوى 12", Font::f30);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].utf8, "12");
  EXPECT_FALSE(runs[0].rtl);
  EXPECT_TRUE(runs[1].rtl);

  const int width = text.measure("مستوى 12", s).x;
  text.draw(100, 100, "مستوى 12", s);
  const Box mixed = ink_box();
  clear();
  TextStyle right = s;
  right.halign = HAlign::right;
  // Right-aligned at the phrase's right edge, the word alone should land exactly where it stands
  // within the phrase, so the two boxes can be compared.
  text.draw(100 + width, 100, "مستوى", right);
  const Box word = ink_box();
  ASSERT_FALSE(mixed.empty());
  ASSERT_FALSE(word.empty());
  // The word ends where the phrase ends; the digits fill the part on its left.
  EXPECT_NEAR(word.right, mixed.right, 1);
  EXPECT_GT(word.left - mixed.left, 20);
  clear();
  text.draw(100, 100, "مستوى 12", s);
  // Stops three pixels short of the word so that its soft edge is not taken for a digit.
  const Box digits = ink_box(mixed.left, word.left - 3);
  ASSERT_FALSE(digits.empty());
  EXPECT_GT(digits.width(), 15);
}

// Stacked Thai marks make SDL_ttf's surface taller above the baseline; the letters must still sit
// on the same baseline as plain ones and as the digits of another face beside them.
TEST_F(SdlText, StackedMarksAndMixedFacesKeepOneBaseline) {
  TextRenderer text(renderer_);
  const TextStyle s = style(Font::f30);
  text.draw(100, 100, "ป", s);
  const Box plain = ink_box();
  clear();
  text.draw(100, 100, "ป่ี้", s);
  const Box stacked = ink_box();
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(stacked.empty());
  EXPECT_LT(stacked.top, plain.top - 5);  // the marks rise above
  // The base letter rests on the baseline and the marks only add height above it, so the lowest
  // inked row must not move. Placing the taller surface by its top edge would push the letter
  // down.
  EXPECT_EQ(stacked.bottom, plain.bottom);

  clear();
  const std::vector<TextRun> runs = text.runs_of("ป่ี้ 12", Font::f30);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[1].face, Face::latin);
  text.draw(100, 100, "ป่ี้ 12", s);
  // Text is left-aligned at 100, so the first run covers 100 to 100 + width - 1 and the second
  // starts on the next column. The ranges must not overlap, or one script's ink would count for
  // the other.
  const Box thai = ink_box(100, 100 + runs[0].width - 1);
  const Box digits = ink_box(100 + runs[0].width, 799);
  ASSERT_FALSE(digits.empty());
  EXPECT_EQ(thai.bottom, plain.bottom);
  EXPECT_NEAR(digits.bottom, plain.bottom, 1);
}

// ---- Cache ------------------------------------------------------------------------------------

TEST_F(SdlText, UnchangedTextIsRenderedOnce) {
  TextRenderer text(renderer_);
  TextStyle s = style(Font::f20);
  text.draw(10, 10, "Tap to start", s);
  // Later checks compare against this count rather than a fixed number, so they do not depend on
  // how many renders one text takes.
  const long first = text.renders();
  EXPECT_GT(first, 0);
  // Moved, realigned and faded: the same texture.
  s.alpha = 0.3;
  s.halign = HAlign::center;
  text.draw(300, 200, "Tap to start", s);
  text.measure("Tap to start", s);
  // Position, alignment and alpha are therefore applied when the texture is drawn and are no part
  // of what identifies it, and measuring reuses the same entry.
  EXPECT_EQ(text.renders(), first);
  EXPECT_EQ(text.cached_textures(), 1);

  text.draw(10, 10, "Tap to start!", s);
  EXPECT_GT(text.renders(), first);
  const long second = text.renders();
  s.colour = 0xFF0000;
  text.draw(10, 10, "Tap to start", s);
  EXPECT_GT(text.renders(), second);
  s.font = Font::f30;
  const long third = text.renders();
  text.draw(10, 10, "Tap to start", s);
  EXPECT_GT(text.renders(), third);
  // The four entries are the plain text, the one with the exclamation mark, the red one at f20 and
  // the red one at f30. Changing text, colour or size adds an entry and leaves the older ones in
  // place.
  EXPECT_EQ(text.cached_textures(), 4);
}

// A face is opened once and set to each size in turn: what it draws at a
// size after the others must be what a renderer that only ever used that
// size draws, for Latin, shaped and CJK faces alike.
TEST_F(SdlText, AFaceSetToASizeDrawsAsOneOpenedAtIt) {
  const char* const texts[] = {"Tap to start 0123", "انقر لبدء 50%", "レベル 5 最高分", "स्तर: 7/10"};
  // Returns whole frames one after another, 800 x 480 = 384,000 pixels for each text at each size,
  // so that two renderers can be compared pixel by pixel.
  auto draw_all = [&](TextRenderer& text, const std::vector<Font>& sizes) {
    std::vector<Uint32> out;
    for (Font f : sizes)
      for (const char* t : texts) {
        clear();
        text.draw(400, 240, t, style(f, HAlign::center, VAlign::middle));
        SDL_RenderFlush(renderer_);
        for (int y = 0; y < 480; ++y)
          for (int x = 0; x < 800; ++x) out.push_back(pixel(x, y));
      }
    return out;
  };
  for (Font f : {Font::f12, Font::f15, Font::f20, Font::f30}) {
    TextRenderer alone(renderer_);
    const std::vector<Uint32> expected = draw_all(alone, {f});
    TextRenderer changing(renderer_);
    std::vector<Font> sizes = {Font::f30, Font::f12, Font::f20, Font::f15};
    // The size under test goes last, so its frames form the tail of the output.
    sizes.push_back(f);
    const std::vector<Uint32> drawn = draw_all(changing, sizes);
    // Only the tail is compared: four texts make 1,536,000 pixels, the last fifth of what the five
    // sizes produce.
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), drawn.end() - static_cast<long>(expected.size())))
        << "size " << static_cast<int>(f);
  }
  // And the sizes do differ, in whatever order they are asked for.
  TextRenderer text(renderer_);
  // Keyed by the numeric value of Font; the comparisons below need f12, f15, f20 and f30 to be 0
  // to 3. Sizes asked for twice overwrite their entry, so the later measurement counts.
  std::map<int, int> heights;
  for (Font f : {Font::f30, Font::f12, Font::f20, Font::f15, Font::f30, Font::f12})
    heights[static_cast<int>(f)] = text.measure("Tap to start", style(f)).y;
  EXPECT_LT(heights[0], heights[1]);
  EXPECT_LT(heights[1], heights[2]);
  EXPECT_LT(heights[2], heights[3]);
}

TEST_F(SdlText, ChangingNumberCannotGrowTheCacheForever) {
  TextRenderer text(renderer_);
  const TextStyle s = style(Font::f15);
  // Each number makes a new text and so a new cache entry. The last check needs 700 to be more
  // than the cache holds, so raising the limit may mean raising this count.
  for (int i = 0; i < 700; ++i) text.draw(10, 10, "Time " + std::to_string(i), s);
  EXPECT_LE(text.cached_textures(), static_cast<int>(TextRenderer::kMaxCachedTextures));
  const long before = text.renders();
  // Checked before the oldest entry, because rendering that one adds to the cache again.
  text.draw(10, 10, "Time 699", s);  // recent: still there
  EXPECT_EQ(text.renders(), before);
  text.draw(10, 10, "Time 0", s);  // oldest: dropped, rendered again
  EXPECT_GT(text.renders(), before);
}

TEST_F(SdlText, LongLinesInBigFontsStayWithinTheCachesBytes) {
  TextRenderer text(renderer_);
  TextStyle s = style(Font::f30);
  // Sixty wide letters at the largest size make each texture big, so the byte limit takes effect
  // before the limit on the number of textures.
  const std::string line(60, 'W');
  std::size_t largest = 0;
  for (int i = 0; i < 400; ++i) {
    text.draw(10, 10, line + std::to_string(i), s);
    // The peak is taken after each draw, so going over the limit for a while in the middle of the
    // loop would be noticed too.
    largest = std::max(largest, text.cached_bytes());
  }
  EXPECT_GT(largest, TextRenderer::kMaxCachedBytes / 2);  // the bound was reached, not the count
  EXPECT_LE(largest, TextRenderer::kMaxCachedBytes);
  EXPECT_LT(text.cached_textures(), 400);
  const long before = text.renders();
  text.draw(10, 10, line + "399", s);  // the latest stays
  EXPECT_EQ(text.renders(), before);
}

TEST_F(SdlText, ColourAndAlphaReachThePixels) {
  TextRenderer text(renderer_);
  TextStyle s = style(Font::f30);
  // Colours are 0xRRGGBB: red 255, green 32 and blue 0. Distinct values per channel reveal swapped
  // channels, which white text would hide.
  s.colour = 0xFF2000;
  text.draw(100, 100, "Tap", s);
  SDL_RenderFlush(renderer_);
  int red = 0, green = 0, blue = 0;
  for (int y = 90; y < 160; ++y)
    for (int x = 90; x < 200; ++x) {
      Uint32 p = pixel(x, y);
      // The template argument is spelled out because the arguments are an int and an unsigned
      // pixel value, from which std::max cannot deduce one type.
      red = std::max<int>(red, (p >> 16) & 0xFF);
      green = std::max<int>(green, (p >> 8) & 0xFF);
      blue = std::max<int>(blue, p & 0xFF);
    }
  EXPECT_GT(red, 240);
  EXPECT_LT(green, 40);
  EXPECT_EQ(blue, 0);

  clear();
  s.colour = kWhite;
  s.alpha = 0.5;
  text.draw(100, 100, "Tap", s);
  const Box half = ink_box();
  int brightest = 0;
  for (int y = half.top; y <= half.bottom; ++y)
    for (int x = half.left; x <= half.right; ++x) brightest = std::max(brightest, ink(x, y));
  // White at half opacity over black gives 255 x 0.5, about 128, with a little room for rounding.
  EXPECT_NEAR(brightest, 128, 3);
  clear();
  s.alpha = 0;
  text.draw(100, 100, "Tap", s);
  EXPECT_TRUE(ink_box().empty());
}

// ---- Layout -----------------------------------------------------------------------------------

TEST_F(SdlText, InkLiesInsideTheMeasuredBoxForEveryAlignment) {
  TextRenderer text(renderer_);
  const char* sample = "Tap to start";
  for (HAlign h : {HAlign::left, HAlign::center, HAlign::right})
    for (VAlign v : {VAlign::top, VAlign::middle, VAlign::bottom}) {
      clear();
      const TextStyle s = style(Font::f20, h, v);
      const SDL_Point size = text.measure(sample, s);
      text.draw(400, 240, sample, s);
      const Box b = ink_box();
      ASSERT_FALSE(b.empty());
      // Dividing by 2.0 keeps the half pixel: a centred text 101 wide starts at 349.5. The ink
      // checks then allow one pixel for rounding.
      const double left = h == HAlign::left ? 400 : h == HAlign::center ? 400 - size.x / 2.0 : 400 - size.x;
      const double top = v == VAlign::top ? 240 : v == VAlign::middle ? 240 - size.y / 2.0 : 240 - size.y;
      const std::string where = "halign " + std::to_string(int(h)) + " valign " + std::to_string(int(v));
      EXPECT_GE(b.left, left - 1) << where;
      EXPECT_LE(b.right, left + size.x + 1) << where;
      EXPECT_GE(b.top, top - 1) << where;
      EXPECT_LE(b.bottom, top + size.y + 1) << where;
      // Picks the side of the ink that the alignment ties to x = 400. The box check alone would
      // accept ink anywhere inside the box.
      const double anchor = h == HAlign::left ? b.left : h == HAlign::center ? (b.left + b.right) / 2.0 : b.right;
      // The few pixels of tolerance cover the blank margin that glyphs carry beside their ink.
      EXPECT_NEAR(anchor, 400, h == HAlign::center ? 2 : 3) << where;
    }
}

// box() is where draw puts the ink, fitted lines and several lines included.
TEST_F(SdlText, BoxHoldsTheInkAndShrinksWithTheFit) {
  TextRenderer text(renderer_);
  struct Case {
    const char* text;
    HAlign h;
    double fit;
    double wrap;
  };
  // A fit or wrap of -1 stands for no limit.
  const Case cases[] = {
      {"Tap to start", HAlign::center, -1, -1},
      {"Tap to start", HAlign::right, 80, -1},          // drawn smaller, right edge kept
      {"Peringkat seterusnya", HAlign::left, -1, 150},  // two lines
      {"مستوى 12", HAlign::center, 50, -1},
  };
  for (const Case& c : cases) {
    clear();
    TextStyle s = style(Font::f20, c.h, VAlign::middle);
    s.fit = c.fit;
    s.wrap = c.wrap;
    // Takes the same arguments as the draw after it; a difference in style would make the
    // comparison meaningless.
    const SDL_Rect r = text.box(400, 240, c.text, s);
    text.draw(400, 240, c.text, s);
    const Box ink = ink_box();
    ASSERT_FALSE(ink.empty()) << c.text;
    EXPECT_GE(ink.left, r.x - 1) << c.text;
    // r.x + r.w is the first column past the box while ink.right is inclusive, so this allows one
    // pixel of overhang, as the left side does.
    EXPECT_LE(ink.right, r.x + r.w) << c.text;
    EXPECT_GE(ink.top, r.y - 1) << c.text;
    EXPECT_LE(ink.bottom, r.y + r.h) << c.text;
    if (c.fit > 0) {
      EXPECT_LE(r.w, c.fit + 1) << c.text;
    }
    if (c.h == HAlign::right) {
      EXPECT_NEAR(r.x + r.w, 400, 1) << c.text;
    }
  }
  // Nothing drawn, nothing boxed.
  EXPECT_EQ(text.box(400, 240, "", style(Font::f20)).w, 0);
}

TEST_F(SdlText, WrapsGreedilyAtSpaces) {
  TextRenderer text(renderer_);
  struct Case {
    const char* text;
    double wrap;
  };
  const Case cases[] = {{"Tocar para comenzar el juego ahora mismo", 100},
                        {"ضربه بزنید تا شروع بازی کنید", 90},
                        {"शरू करने के लिए टैप करें", 80}};
  for (const Case& c : cases) {
    TextStyle s = style(Font::f15);
    s.wrap = c.wrap;
    const std::vector<std::string> lines = text.lines_of(c.text, s);
    ASSERT_GT(lines.size(), 1u) << c.text;
    std::string joined;
    // Putting the lines back together with single spaces must give the original, which proves that
    // no word is lost, repeated or moved.
    for (const std::string& l : lines) joined += (joined.empty() ? "" : " ") + l;
    EXPECT_EQ(joined, c.text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Measured with a style that has no wrap, since otherwise the joined candidate below would
      // itself be broken into lines and come out narrow.
      const TextStyle one = style(Font::f15);
      // A line without a space is a single word, which may be wider than the limit because words
      // are not split.
      if (lines[i].find(' ') != std::string::npos) {
        EXPECT_LE(text.measure(lines[i], one).x, c.wrap) << lines[i];
      }
      if (i + 1 < lines.size()) {  // the next word would not have fitted
        // If the next line is a single word, find returns npos and substr takes the whole line.
        std::string next = lines[i + 1].substr(0, lines[i + 1].find(' '));
        EXPECT_GT(text.measure(lines[i] + " " + next, one).x, c.wrap) << lines[i];
      }
    }
    EXPECT_GT(text.measure(c.text, s).y, text.measure(c.text, style(Font::f15)).y) << c.text;
  }
  // A single word longer than the width stays whole.
  TextStyle s = style(Font::f15);
  s.wrap = 50;
  EXPECT_EQ(text.lines_of("Supercalifragilistic", s).size(), 1u);
  EXPECT_GT(text.measure("Supercalifragilistic", s).x, 50);
}

TEST_F(SdlText, NewlinesBreakLinesAndLineSepSetsTheirDistance) {
  TextRenderer text(renderer_);
  TextStyle s = style(Font::f20);
  EXPECT_EQ(text.lines_of("Tap\nto\nstart", s).size(), 3u);
  const int one = text.measure("Tap", s).y, two = text.measure("Tap\nto", s).y,
            three = text.measure("Tap\nto\nstart", s).y;
  EXPECT_GT(two, one);
  // Height grows by the same step for each added line, so two more lines cost twice what one does.
  EXPECT_EQ(three - one, 2 * (two - one));
  s.line_sep = 50;
  // Three lines have two gaps, and 2 x 50 = 100 on top of the height of one line.
  EXPECT_EQ(text.measure("Tap\nto\nstart", s).y - one, 100);
  // Three lines of ink 50 pixels apart.
  text.draw(100, 100, "T\nT\nT", s);
  const Box b = ink_box();
  std::vector<int> tops;
  bool inside = false;
  for (int y = b.top; y <= b.bottom + 1; ++y) {
    bool row = false;
    for (int x = b.left; x <= b.right && !row; ++x) row = ink(x, y) > 0;
    // Records a row only when ink starts after a blank one. A T has no gap from top to bottom, so
    // each line of text gives exactly one entry.
    if (row && !inside) tops.push_back(y);
    inside = row;
  }
  ASSERT_EQ(tops.size(), 3u);
  EXPECT_EQ(tops[1] - tops[0], 50);
  EXPECT_EQ(tops[2] - tops[1], 50);
  EXPECT_EQ(text.measure("", s).x, 0);
  EXPECT_EQ(text.measure("", s).y, 0);
}

// ---- Bad input --------------------------------------------------------------------------------

class SdlTextFonts : public SdlText {
 protected:
  void SetUp() override {
    SdlText::SetUp();
    // A skip inside the base SetUp returns only from that function, so it has to be asked for
    // here. dir_ then stays empty and TearDown removes nothing.
    if (IsSkipped()) return;
    // The process id and the test name keep tests that run at the same time out of each other's
    // directories.
    dir_ = fs::temp_directory_path() / ("vextrel_fonts_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Removes the links themselves and does not follow them, so the installed fonts they point to
    // stay.
    if (!dir_.empty()) fs::remove_all(dir_);
    SdlText::TearDown();
  }
  fs::path dir_;
};

TEST_F(SdlTextFonts, MissingFontIsReportedOnceAndItsTextLeftOut) {
  fs::create_symlink(find_font("NotoSans-Regular.ttf"), dir_ / "NotoSans-Regular.ttf");
  // The explicit list takes the place of the default directories, so the Thai font counts as
  // missing although it is installed.
  TextRenderer text(renderer_, {dir_.string()});
  ::testing::internal::CaptureStderr();
  // Drawn three times to show that the failed lookup is remembered and not reported again.
  for (int i = 0; i < 3; ++i) text.draw(100, 100, "แตะ 12", style(Font::f30));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("NotoSansThai-Regular.ttf"), std::string::npos) << said;
  EXPECT_NE(said.find(dir_.string()), std::string::npos) << said;
  // The first and last occurrence being the same means the file is named exactly once.
  EXPECT_EQ(said.find("NotoSansThai-Regular.ttf"), said.rfind("NotoSansThai-Regular.ttf")) << said;
  const std::vector<Face> faces = text.faces_of("แตะ 12");
  // Three Thai codepoints, a space and two digits. The digits are entries 4 and 5 and keep their
  // face although the Thai one is absent.
  ASSERT_EQ(faces.size(), 6u);
  EXPECT_EQ(faces[0], Face::none);
  EXPECT_EQ(faces[4], Face::latin);
  EXPECT_EQ(faces[5], Face::latin);
  // The digits still show.
  EXPECT_FALSE(ink_box().empty());
  EXPECT_GT(text.measure("แตะ 12", style(Font::f30)).x, 0);
}

TEST_F(SdlTextFonts, DamagedFontDrawsNothingAndSaysSo) {
  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // renderer looks for it.
  std::ofstream(dir_ / "NotoSans-Regular.ttf") << "this is not a font";
  TextRenderer text(renderer_, {dir_.string()});
  ::testing::internal::CaptureStderr();
  text.draw(100, 100, "Tap to start", style(Font::f20));
  const SDL_Point size = text.measure("Tap to start", style(Font::f20));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find((dir_ / "NotoSans-Regular.ttf").string()), std::string::npos) << said;
  EXPECT_TRUE(ink_box().empty());
  EXPECT_EQ(size.x, 0);
  // The count includes only successful renders, so text without a usable face leaves it at zero.
  EXPECT_EQ(text.renders(), 0);
}

TEST_F(SdlTextFonts, FontDirFromEnvironmentComesFirst) {
  fs::create_symlink(find_font("NotoSans-Regular.ttf"), dir_ / "NotoSans-Regular.ttf");
  setenv("VEXTREL_FONT_DIR", dir_.c_str(), 1);
  const std::vector<std::string> dirs = TextRenderer::default_font_dirs();
  // Built while the variable is still set and queried after it is cleared, so the renderer has to
  // keep the directories it found at construction.
  TextRenderer text(renderer_);
  // Cleared before the first assertion, because a fatal failure returns early and would leave the
  // variable set for later tests.
  unsetenv("VEXTREL_FONT_DIR");
  ASSERT_FALSE(dirs.empty());
  EXPECT_EQ(dirs.front(), dir_.string());
  EXPECT_EQ(text.face_file(Face::latin), (dir_ / "NotoSans-Regular.ttf").string());
  // The directory holds only the Latin file, so the search goes on for the others: each font is
  // looked up by itself. This expects the installed fonts under /usr/share/fonts.
  EXPECT_NE(text.face_file(Face::arabic).find("/usr/share/fonts"), std::string::npos);
}

TEST_F(SdlText, NoRendererMeasuresButDrawsNothing) {
  TextRenderer text(nullptr);
  text.draw(100, 100, "Tap to start", style(Font::f20));
  // Sizes come from the fonts alone, so layout works without a renderer and creates no texture.
  EXPECT_GT(text.measure("Tap to start", style(Font::f20)).x, 0);
  EXPECT_EQ(text.renders(), 0);
}

}  // namespace
}  // namespace vx::sdl
