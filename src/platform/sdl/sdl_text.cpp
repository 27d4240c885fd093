/*
 * Turns UTF-8 text into cached SDL textures and places them. The text is split into lines, each
 * line goes through the bidi algorithm, every codepoint gets a font face, and neighbours of one
 * face and level become runs that SDL_ttf shapes and renders. Measuring stops at the cached
 * layout; drawing goes on to one cached texture per line and copies it. Both caches build their
 * keys in one shared scratch string. A face has a single open font whose size, direction and
 * script are changed in place, so these must be set again before each use.
 */
#include "platform/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <fribidi.h>

#include "platform/log.h"

namespace vx::sdl {

namespace {

// TTF point sizes of font_12, font_15, font_20 and font_30: the pixel sizes the game was laid out for.
constexpr std::array<int, 4> kPointSizes = {16, 20, 27, 40};

// Indexed by the Face value, so the order must follow the enum. The three CJK faces name the same
// collection file and differ only in the face index opened inside it.
const char* const kFaceFiles[kNumFaces] = {
    "NotoSans-Regular.ttf",           "NotoSansArabic-Regular.ttf", "NotoSansThai-Regular.ttf",
    "NotoSansDevanagari-Regular.ttf", "NotoSansCJK-Regular.ttc",    "NotoSansCJK-Regular.ttc",
    "NotoSansCJK-Regular.ttc",
};
// Family name endings of the collection's faces, and where they sit in the usual build of it.
const char* const kCjkSuffix[3] = {" JP", " KR", " SC"};
// Stands for any face whose family name find_cjk_indices does not match.
constexpr long kCjkDefaultIndex[3] = {0, 1, 2};

bool is_cjk(Face f) { return f == Face::cjk_jp || f == Face::cjk_kr || f == Face::cjk_sc; }
// Position 0 to 2 in the kCjk tables. It counts on cjk_jp, cjk_kr and cjk_sc being consecutive in
// the enum, as does find_cjk_indices when it adds k to cjk_jp.
int cjk_slot(Face f) { return static_cast<int>(f) - static_cast<int>(Face::cjk_jp); }

bool in(char32_t c, char32_t a, char32_t b) { return c >= a && c <= b; }

// The last range stops at U+FEFE because U+FEFF is the zero-width no-break space, which is_mark
// takes instead.
bool is_arabic_script(char32_t c) {
  return in(c, 0x0600, 0x06FF) || in(c, 0x0750, 0x077F) || in(c, 0x0870, 0x08FF) || in(c, 0xFB50, 0xFDFF) ||
         in(c, 0xFE70, 0xFEFE);
}
bool is_hebrew(char32_t c) { return in(c, 0x0590, 0x05FF) || in(c, 0xFB1D, 0xFB4F); }
bool is_thai(char32_t c) { return in(c, 0x0E00, 0x0E7F); }
bool is_devanagari(char32_t c) { return in(c, 0x0900, 0x097F) || in(c, 0xA8E0, 0xA8FF) || in(c, 0x1CD0, 0x1CFF); }
bool is_hangul(char32_t c) {
  return in(c, 0x1100, 0x11FF) || in(c, 0x3130, 0x318F) || in(c, 0xA960, 0xA97F) || in(c, 0xAC00, 0xD7FF) ||
         in(c, 0xFFA0, 0xFFDC);
}
bool is_kana(char32_t c) {
  return in(c, 0x3040, 0x30FF) || in(c, 0x31F0, 0x31FF) || in(c, 0xFF66, 0xFF9F) || in(c, 0x1B000, 0x1B16F);
}
bool is_han(char32_t c) {
  return in(c, 0x2E80, 0x2FDF) || in(c, 0x3400, 0x4DBF) || in(c, 0x4E00, 0x9FFF) || in(c, 0xF900, 0xFAFF) ||
         in(c, 0x20000, 0x3FFFF);
}
// Punctuation, symbols and full-width forms only the CJK faces have.
bool is_cjk_symbol(char32_t c) {
  return in(c, 0x3000, 0x303F) || in(c, 0x3190, 0x31EF) || in(c, 0x3200, 0x33FF) || in(c, 0xFE30, 0xFE4F) ||
         in(c, 0xFF00, 0xFF65) || in(c, 0xFFE0, 0xFFEF);
}
// Besides combining marks this takes joiners, other zero-width characters and variation selectors.
// They only affect shaping when they stay in the same run as the character they follow.
bool is_mark(char32_t c) {
  return in(c, 0x0300, 0x036F) || in(c, 0x0483, 0x0489) || in(c, 0x0591, 0x05BD) || in(c, 0x0610, 0x061A) ||
         in(c, 0x064B, 0x065F) || c == 0x0670 || in(c, 0x06D6, 0x06DC) || in(c, 0x06DF, 0x06E4) ||
         in(c, 0x06E7, 0x06E8) || in(c, 0x06EA, 0x06ED) || in(c, 0x08D3, 0x08FF) || in(c, 0x1AB0, 0x1AFF) ||
         in(c, 0x1DC0, 0x1DFF) || c == 0x200B || in(c, 0x200C, 0x200D) || in(c, 0x2060, 0x206F) ||
         in(c, 0x20D0, 0x20FF) || in(c, 0xFE00, 0xFE0F) || in(c, 0xFE20, 0xFE2F) || c == 0xFEFF ||
         in(c, 0xE0100, 0xE01EF);
}

// Which face a codepoint asks for; inherit: a mark joins the face before it; neutral: spaces,
// digits and punctuation go with the text around them.
enum class Fc : std::uint8_t { latin, arabic, thai, devanagari, kr, jp, cjk, inherit, neutral };

// The order of the tests matters. Arabic marks and digits are picked out before the rest of their
// block: U+064E inherits, U+0663 is neutral. Thai and Devanagari are tested before is_mark, so
// their vowel signs keep their own face class. Letters of other scripts, such as Cyrillic, Greek
// and Hebrew, end up as latin and rely on the fallback in assign_faces if that face lacks them.
Fc face_class(char32_t c) {
  if (is_arabic_script(c)) {
    if (is_mark(c)) return Fc::inherit;
    if (in(c, 0x0660, 0x0669) || in(c, 0x06F0, 0x06F9)) return Fc::neutral;
    return Fc::arabic;
  }
  if (is_thai(c)) return Fc::thai;
  if (is_devanagari(c)) return Fc::devanagari;
  if (is_hangul(c)) return Fc::kr;
  if (is_kana(c)) return Fc::jp;
  if (is_han(c) || is_cjk_symbol(c)) return Fc::cjk;
  if (is_mark(c)) return Fc::inherit;
  const FriBidiCharType t = fribidi_get_bidi_type(c);
  if (t == FRIBIDI_TYPE_NSM) return Fc::inherit;
  // FriBidi counts only strong left-to-right and right-to-left characters as letters, so digits,
  // spaces and punctuation come out neutral here.
  if (!FRIBIDI_IS_LETTER(t)) return Fc::neutral;
  return Fc::latin;
}

// The shaper's script tag of a letter; nullptr for common characters.
const char* script_of(char32_t c) {
  if (is_arabic_script(c)) return "Arab";
  if (is_hebrew(c)) return "Hebr";
  if (is_thai(c)) return "Thai";
  if (is_devanagari(c)) return "Deva";
  if (is_hangul(c)) return "Hang";
  // Hiragana has to be tested before is_kana, whose first range covers it as well.
  if (in(c, 0x3040, 0x309F)) return "Hira";
  if (is_kana(c)) return "Kana";
  if (is_han(c)) return "Hani";
  if (in(c, 0x0400, 0x052F)) return "Cyrl";
  if (in(c, 0x0370, 0x03FF) || in(c, 0x1F00, 0x1FFF)) return "Grek";
  if (in(c, 'A', 'Z') || in(c, 'a', 'z') || in(c, 0xC0, 0x24F) || in(c, 0x1E00, 0x1EFF)) return "Latn";
  return nullptr;
}

// The tag for a run in which no codepoint names a script, such as one of digits alone. The shaper
// still needs some tag, so the run takes the one that suits its face.
const char* face_script(Face f) {
  switch (f) {
    case Face::arabic: return "Arab";
    case Face::thai: return "Thai";
    case Face::devanagari: return "Deva";
    case Face::cjk_kr: return "Hang";
    case Face::cjk_jp:
    case Face::cjk_sc: return "Hani";
    default: return "Latn";
  }
}

// A decoded codepoint with the place of its bytes in the source, so that make_runs can copy the
// original bytes into a run without encoding them again.
struct Cp {
  char32_t c;
  std::uint32_t offset;
  std::uint8_t length;
};

// Decodes strictly and leaves out what is malformed, with no replacement character. After a bad
// sequence it moves on by one byte only, so a valid character right behind a broken lead byte is
// still found. Example: C3 A9 gives 0x03 from the lead byte, then (0x03 << 6) | 0x29 = U+00E9,
// with length 2.
std::vector<Cp> decode_spans(std::string_view s) {
  std::vector<Cp> out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or an
    // impossible lead byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
      continue;
    }
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (t & 0x3F);
    }
    // Smallest codepoint each length may carry, which rejects overlong forms: C0 80 decodes to 0,
    // below 0x80, so both bytes are dropped. Surrogates and values past U+10FFFF are refused by
    // the same test.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || c < kMin[len] || c > 0x10FFFF || in(c, 0xD800, 0xDFFF)) {
      ++i;
      continue;
    }
    out.push_back({c, static_cast<std::uint32_t>(i), static_cast<std::uint8_t>(len)});
    i += len;
  }
  return out;
}

std::string hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// Expects 32-bit pixels with alpha in the top byte, so line_texture converts a surface to ARGB8888
// before it gets here. The pitch is in bytes, hence the row offset is taken before the cast to
// pixels.
bool row_has_ink(const SDL_Surface* s, int y) {
  auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
  for (int x = 0; x < s->w; ++x)
    if (row[x] >> 24) return true;
  return false;
}

// Rows SDL_ttf added above the font's own height for glyphs reaching higher (stacked marks);
// the baseline sits that much lower in the surface. Ink in the last row but not the first means
// the extra rows are below instead.
int rows_above(const SDL_Surface* s, int font_height) {
  if (s->h <= font_height) return 0;
  if (row_has_ink(s, s->h - 1) && !row_has_ink(s, 0)) return 0;
  // A surface 30 rows high from a font 27 high gives 3, and the baseline is taken 3 rows lower.
  // Ink at both ends, or at neither, also counts as rows above.
  return s->h - font_height;
}

std::vector<FriBidiCharType> bidi_types(std::u32string_view text) {
  const std::vector<FriBidiChar> chars(text.begin(), text.end());
  std::vector<FriBidiCharType> types(chars.size());
  if (!chars.empty()) fribidi_get_bidi_types(chars.data(), static_cast<FriBidiStrIndex>(chars.size()), types.data());
  return types;
}

// One line through the Unicode bidi algorithm (FriBidi): each codepoint's level, after the line
// rule that puts trailing spaces at the paragraph's level, and the visual order: visual[k] is the
// codepoint shown k-th from the left.
struct Bidi {
  std::vector<FriBidiLevel> levels;
  std::vector<FriBidiStrIndex> visual;
};

// Both vectors have one entry per codepoint and start out usable: all levels at the paragraph's
// direction, and the visual order as the identity, which FriBidi then permutes in place. An empty
// line returns before FriBidi is called.
Bidi resolve_bidi(std::u32string_view line, bool rtl) {
  const auto n = static_cast<FriBidiStrIndex>(line.size());
  const std::vector<FriBidiChar> chars(line.begin(), line.end());
  std::vector<FriBidiCharType> types = bidi_types(line);
  std::vector<FriBidiBracketType> brackets(line.size());
  Bidi out;
  out.levels.assign(line.size(), rtl ? 1 : 0);
  out.visual.resize(line.size());
  for (FriBidiStrIndex i = 0; i < n; ++i) out.visual[static_cast<std::size_t>(i)] = i;
  if (n == 0) return out;
  fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
  FriBidiParType dir = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
  // Levels must be resolved first, since reordering reads them and also adjusts them for trailing
  // spaces. Both calls return 0 on failure.
  if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &dir, out.levels.data()) ||
      !fribidi_reorder_line(0, types.data(), n, 0, dir, out.levels.data(), nullptr, out.visual.data())) {
    log_once("the bidi algorithm failed on a text; it is drawn in the paragraph's direction only");
    // A failed call may have left the arrays half written, so both are rebuilt. Right to left is
    // then a plain reversal: three codepoints are shown as 2, 1, 0.
    out.levels.assign(line.size(), rtl ? 1 : 0);
    for (FriBidiStrIndex i = 0; i < n; ++i) out.visual[static_cast<std::size_t>(i)] = rtl ? n - 1 - i : i;
  }
  return out;
}

}  // namespace

const char* face_name(Face f) {
  switch (f) {
    case Face::latin: return "latin";
    case Face::arabic: return "arabic";
    case Face::thai: return "thai";
    case Face::devanagari: return "devanagari";
    case Face::cjk_jp: return "cjk_jp";
    case Face::cjk_kr: return "cjk_kr";
    case Face::cjk_sc: return "cjk_sc";
    case Face::none: break;
  }
  return "none";
}

std::u32string decode_utf8(std::string_view utf8) {
  std::u32string out;
  for (const Cp& cp : decode_spans(utf8)) out.push_back(cp.c);
  return out;
}

// The first strong letter decides, so leading digits or punctuation do not. A text with no strong
// letter counts as left to right.
bool starts_rtl(std::u32string_view text) {
  const std::vector<FriBidiCharType> types = bidi_types(text);
  return fribidi_get_par_direction(types.data(), static_cast<FriBidiStrIndex>(types.size())) == FRIBIDI_PAR_RTL;
}

// One level per codepoint of the line; odd levels run right to left.
std::vector<int> bidi_levels(std::u32string_view line, bool rtl) {
  Bidi b = resolve_bidi(line, rtl);
  return {b.levels.begin(), b.levels.end()};
}

template <class V>
V* TextRenderer::Lru<V>::find(const std::string& key) {
  auto it = index.find(key);
  if (it == index.end()) return nullptr;
  // Splicing moves the list node to the front without copying it, so the iterators held in the
  // index and references to the value stay valid.
  items.splice(items.begin(), items, it->second);
  return &it->second->second;
}

template <class V>
void TextRenderer::Lru<V>::drop_oldest(std::vector<V>* dropped) {
  if (items.empty()) return;
  // The value can be handed to the caller instead of being destroyed here, which lets line_texture
  // still read the sizes of what was dropped.
  if (dropped) dropped->push_back(std::move(items.back().second));
  // The key is read from the list node, so the index entry has to go before the node does.
  index.erase(items.back().first);
  items.pop_back();
}

// Makes room first, then stores at the front as the newest. The key must not be in the cache
// already, as the index would lose track of the older item; both callers look it up with find
// beforehand. The returned reference holds until the item is dropped.
template <class V>
V& TextRenderer::Lru<V>::insert(const std::string& key, V value, std::size_t cap, std::vector<V>* dropped) {
  while (!items.empty() && items.size() >= cap) drop_oldest(dropped);
  items.emplace_front(key, std::move(value));
  index[key] = items.begin();
  return items.front().second;
}

// The order is the priority, as find_face takes the first directory that has the file. A directory
// from the environment therefore comes before the system ones, and an empty variable is ignored.
std::vector<std::string> TextRenderer::default_font_dirs() {
  std::vector<std::string> dirs;
  if (const char* env = std::getenv("VEXTREL_FONT_DIR"); env && *env) dirs.emplace_back(env);
#ifdef __EMSCRIPTEN__
  dirs.emplace_back("/fonts");  // the browser build's own copies, cut to the text table
#endif
  for (const char* d : {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype",
                        "/usr/local/share/fonts"})
    dirs.emplace_back(d);
  return dirs;
}

TextRenderer::TextRenderer(SDL_Renderer* renderer) : TextRenderer(renderer, default_font_dirs()) {}

// Neither failure throws. Without SDL_ttf, measuring gives zero and nothing is drawn; without a
// renderer, measuring still works and only drawing does nothing. No font is opened until a text
// needs it.
TextRenderer::TextRenderer(SDL_Renderer* renderer, std::vector<std::string> font_dirs)
    : renderer_(renderer), font_dirs_(std::move(font_dirs)) {
  if (!ttf_.ready()) log_once(std::string("text is not drawn: SDL_ttf could not start (") + TTF_GetError() + ")");
  if (!renderer_) log_once("text is not drawn: no SDL renderer");
}

TextRenderer::~TextRenderer() = default;

// Looks only at fonts that are open and opens none itself; a face that was merely searched for
// does not count.
bool TextRenderer::cjk_loaded() const {
  for (Face f : {Face::cjk_jp, Face::cjk_kr, Face::cjk_sc})
    if (faces_[static_cast<int>(f)].font) return true;
  return false;
}

// Runs once per face: searched is set before the outcome is known, so a missing font costs one
// search and not one per text. On success the slot has a path; otherwise it is marked failed and
// font() gives nullptr for it from then on.
void TextRenderer::find_face(Face f) {
  FaceSlot& s = faces_[static_cast<int>(f)];
  s.searched = true;
  const char* file = kFaceFiles[static_cast<int>(f)];
  for (const std::string& dir : font_dirs_) {
    std::error_code ec;
    std::string path = dir + "/" + file;
    // The error_code form does not throw, so a directory that cannot be read simply counts as not
    // having the file.
    if (std::filesystem::is_regular_file(path, ec)) {
      s.path = path;
      break;
    }
  }
  if (s.path.empty()) {
    std::string dirs;
    for (const std::string& d : font_dirs_) dirs += (dirs.empty() ? "" : ", ") + d;
    log_once(std::string("font ") + file + " not found in " + (dirs.empty() ? "(no directories)" : dirs) +
             "; texts needing it use another font or are left out");
    s.failed = true;
    return;
  }
  if (is_cjk(f)) {
    find_cjk_indices();
    s.index = faces_[static_cast<int>(f)].index;
  }
}

// The collection holds one face per region; pick ours by family name rather than trusting the order.
void TextRenderer::find_cjk_indices() {
  if (cjk_indices_found_) return;
  // The first CJK face searched for settles the index of all three, since they share one file.
  cjk_indices_found_ = true;
  std::string path;
  for (Face f : {Face::cjk_jp, Face::cjk_kr, Face::cjk_sc}) {
    FaceSlot& s = faces_[static_cast<int>(f)];
    if (!s.path.empty()) path = s.path;
    s.index = kCjkDefaultIndex[cjk_slot(f)];
  }
  if (path.empty()) return;
  // The size does not matter here; this font is opened only to count the faces and read their
  // names.
  const FontPtr first{TTF_OpenFontIndex(path.c_str(), kPointSizes[0], 0)};
  if (!first) return;  // reported when the face itself fails to open
  long count = TTF_FontFaces(first.get());
  bool found[3] = {false, false, false};
  for (long i = 0; i < count && !(found[0] && found[1] && found[2]); ++i) {
    FontPtr other{i == 0 ? nullptr : TTF_OpenFontIndex(path.c_str(), kPointSizes[0], i)};
    TTF_Font* t = i == 0 ? first.get() : other.get();
    if (!t) continue;
    std::string family = TTF_FontFaceFamilyName(t) ? TTF_FontFaceFamilyName(t) : "";
    // The collection can also hold monospaced families with the same regional endings, so those
    // are passed over. "Noto Sans CJK KR" ends in " KR", matches k = 1 and gives its index to
    // cjk_kr. The first match for each ending wins.
    if (family.find("Mono") == std::string::npos) {
      for (int k = 0; k < 3; ++k) {
        std::string_view suffix = kCjkSuffix[k];
        if (!found[k] && family.size() >= suffix.size() &&
            family.compare(family.size() - suffix.size(), suffix.size(), suffix) == 0) {
          found[k] = true;
          faces_[static_cast<int>(Face::cjk_jp) + k].index = i;
        }
      }
    }
  }
}

// Finds, opens and sizes a face on demand. The pointer stays owned by the slot and is shared by
// all sizes, so a later call for the same face with another size changes the font a caller already
// holds. Ask again right before using it.
TTF_Font* TextRenderer::font(Face f, Font size) {
  if (f == Face::none || !ttf_.ready()) return nullptr;
  FaceSlot& s = faces_[static_cast<int>(f)];
  if (!s.searched) find_face(f);
  if (s.failed) return nullptr;
  const int i = static_cast<int>(size);
  if (!s.font) {
    s.font.reset(TTF_OpenFontIndex(s.path.c_str(), kPointSizes[i], s.index));
    if (!s.font) {
      log_once("font " + s.path + " could not be opened (" + TTF_GetError() +
               "); texts needing it use another font or are left out");
      // A failed open is final for this face, whereas a failed size change below leaves the slot
      // as it was and is tried again on the next call.
      s.failed = true;
      return nullptr;
    }
    s.size = i;
  }
  // Opening at a size is opening and setting it, so a font set to another
  // size renders as one opened at it (its glyph cache starts again).
  if (s.size != i) {
    if (TTF_SetFontSize(s.font.get(), kPointSizes[i]) < 0) {
      log_once("font " + s.path + " could not be set to size " + std::to_string(kPointSizes[i]) + " (" +
               TTF_GetError() + ")");
      return nullptr;
    }
    s.size = i;
  }
  return s.font.get();
}

// Takes the font at whatever size it has, because changing the size would empty its glyph cache
// for nothing. The face must not be Face::none, as it indexes the slots directly.
bool TextRenderer::provides(Face f, char32_t c) {
  // Whether a glyph is there does not depend on the size the font is set to.
  TTF_Font* t = faces_[static_cast<int>(f)].font.get();
  if (!t) t = font(f, Font::f12);
  return t && TTF_GlyphIsProvided32(t, c) != 0;
}

// Han characters are shared by the three regions, so the rest of the text decides: any kana means
// Japanese, else any hangul means Korean, else Simplified Chinese. Callers pass the whole text, so
// all its lines get the same regional shapes.
Face TextRenderer::cjk_face_for(std::u32string_view text) const {
  bool hangul = false;
  for (char32_t c : text) {
    if (is_kana(c)) return Face::cjk_jp;
    hangul = hangul || is_hangul(c);
  }
  return hangul ? Face::cjk_kr : Face::cjk_sc;
}

// Returns one face per codepoint, Face::none where no font has it. Letters are settled in a first
// pass, because marks and neutrals take their face from letters on either side.
std::vector<Face> TextRenderer::assign_faces(std::u32string_view cps, Face cjk) {
  const std::size_t n = cps.size();
  // A letter tries its script's face, then the other script faces, Noto Sans last. Digits and
  // punctuation go with the face around them, else with Noto Sans, the face of the game's numbers.
  // The CJK collection only rescues symbols, so a Latin or Arabic text never opens it for nothing.
  auto choose = [&](Face pref, char32_t c, bool neutral) {
    Face order[kNumFaces + 2];
    int m = 0;
    order[m++] = pref;
    if (neutral && pref != Face::latin) order[m++] = Face::latin;
    for (Face f : {Face::arabic, Face::devanagari, Face::thai})
      if (f != pref) order[m++] = f;
    if (is_cjk(pref))
      for (Face f : {Face::cjk_jp, Face::cjk_kr, Face::cjk_sc})
        if (f != pref) order[m++] = f;
    if (!neutral && pref != Face::latin) order[m++] = Face::latin;
    // Only codepoints from U+2000 up may fall back to the collection. An arrow U+2192 that the
    // other faces lack can reach it, while a missing accented Latin letter cannot.
    if (!is_cjk(pref) && c >= 0x2000) order[m++] = cjk;
    for (int k = 0; k < m; ++k)
      if (provides(order[k], c)) return order[k];
    return Face::none;
  };
  std::vector<Fc> fc(n);
  std::vector<Face> out(n, Face::none);
  std::vector<bool> strong(n, false);
  for (std::size_t i = 0; i < n; ++i) {
    fc[i] = face_class(cps[i]);
    Face pref = Face::none;
    switch (fc[i]) {
      case Fc::latin: pref = Face::latin; break;
      case Fc::arabic: pref = Face::arabic; break;
      case Fc::thai: pref = Face::thai; break;
      case Fc::devanagari: pref = Face::devanagari; break;
      case Fc::kr: pref = Face::cjk_kr; break;
      case Fc::jp: pref = Face::cjk_jp; break;
      case Fc::cjk: pref = cjk; break;
      default: continue;
    }
    out[i] = choose(pref, cps[i], false);
    // Only a letter that really got a face can lend it to its neighbours.
    strong[i] = out[i] != Face::none;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (fc[i] != Fc::inherit && fc[i] != Fc::neutral) continue;
    // A mark must share the face of its base to be placed on it. Going left to right lets stacked
    // marks follow one another, and copying strong lets the last mark stand in for its letter as
    // context.
    if (fc[i] == Fc::inherit && i > 0 && out[i - 1] != Face::none && provides(out[i - 1], cps[i])) {
      out[i] = out[i - 1];
      strong[i] = strong[i - 1];
      continue;
    }
    // The nearest strong codepoint on the left wins, and the right is tried only when the left has
    // none. In "abc 12" followed by Thai the digits go with "abc"; at the start of an Arabic line
    // they go with the Arabic behind them.
    Face context = Face::none;
    for (std::size_t j = i; j > 0 && context == Face::none; --j)
      if (strong[j - 1]) context = out[j - 1];
    for (std::size_t j = i + 1; j < n && context == Face::none; ++j)
      if (strong[j]) context = out[j];
    out[i] = choose(context == Face::none ? Face::latin : context, cps[i], true);
  }
  return out;
}

// Sets state on the shared font, so it has to come directly before each measuring or rendering of
// a run. Both callers carry on when it fails, and the text then comes out without proper shaping.
// The run's script must already be filled in.
bool TextRenderer::prepare(TTF_Font* f, const TextRun& run) {
  if (TTF_SetFontDirection(f, run.rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR) < 0 ||
      TTF_SetFontScriptName(f, run.script) < 0) {
    log_once(std::string("text shaping is not available (") + TTF_GetError() +
             "); joined and right-to-left scripts will look wrong");
    return false;
  }
  return true;
}

// Turns one line, without newlines, into runs from left to right as shown, each with its measured
// width. Codepoints that no font has are left out and logged, except a carriage return, which goes
// silently.
std::vector<TextRun> TextRenderer::make_runs(std::string_view line, bool rtl, Font size, Face cjk) {
  std::vector<Cp> spans = decode_spans(line);
  std::u32string cps;
  for (const Cp& s : spans) cps.push_back(s.c);
  const Bidi bidi = resolve_bidi(cps, rtl);
  std::vector<Face> faces = assign_faces(cps, cjk);

  // Runs in visual order: neighbouring codepoints of one face and one level, each run's text kept
  // in logical order for the shaper, which lays it out in the run's direction.
  std::vector<TextRun> runs;
  std::vector<std::vector<std::size_t>> members;
  std::size_t previous = 0;
  for (std::size_t k = 0; k < bidi.visual.size(); ++k) {
    const auto i = static_cast<std::size_t>(bidi.visual[k]);
    const FriBidiLevel level = bidi.levels[i];
    const bool odd = (level & 1) != 0;
    // Moving right on screen, logical positions rise by one at an even level and fall by one at an
    // odd level. For "ab ", then two Hebrew letters, in a left-to-right line the visual order is 0
    // 1 2 4 3: position 4 does not continue 2 and opens a run, then 3 joins it as 3 + 1 = 4.
    const bool next_to = k > 0 && (odd ? i + 1 == previous : i == previous + 1);
    // Set before the check for a missing face, so a left-out codepoint does not split the run
    // around it.
    previous = i;
    if (faces[i] == Face::none) {
      if (cps[i] != '\r') log_once("no font has " + hex(cps[i]) + "; it is left out of the text");
      continue;
    }
    if (runs.empty() || !next_to || runs.back().face != faces[i] || bidi.levels[members.back().front()] != level) {
      runs.push_back({faces[i], odd, nullptr, {}, 0});
      members.emplace_back();
    }
    members.back().push_back(i);
  }
  for (std::size_t r = 0; r < runs.size(); ++r) {
    // Members of a right-to-left run were gathered in falling order; sorting brings back the
    // logical order the shaper expects.
    std::sort(members[r].begin(), members[r].end());
    for (std::size_t i : members[r]) {
      runs[r].utf8.append(line.substr(spans[i].offset, spans[i].length));
      // The first codepoint with a script names it for the whole run; digits and punctuation
      // before it are skipped over.
      if (!runs[r].script) runs[r].script = script_of(cps[i]);
    }
  }
  for (TextRun& r : runs) {
    if (!r.script) r.script = face_script(r.face);
    TTF_Font* f = font(r.face, size);
    int w = 0, h = 0;
    if (f) {
      // Joined letters have other widths than separate ones, so the direction and script must be
      // set before measuring.
      prepare(f, r);
      if (TTF_SizeUTF8(f, r.utf8.c_str(), &w, &h) < 0) w = 0;
    }
    r.width = w;
  }
  return runs;
}

// Builds the runs anew on every call, because adding a word can change the shaping and faces of
// what came before; widths of single words cannot simply be added up.
int TextRenderer::line_width(std::string_view line, bool rtl, Font size, Face cjk) {
  int w = 0;
  for (const TextRun& r : make_runs(line, rtl, size, cjk)) w += r.width;
  return w;
}

// Breaks a text into lines, with runs and common metrics, and caches the result. The reference
// holds until a later call drops the entry.
const TextRenderer::Layout& TextRenderer::layout(std::string_view utf8, const TextStyle& style) {
  const int wrap = style.wrap > 0 ? static_cast<int>(std::lround(style.wrap)) : 0;
  // Only what changes the layout is in the key; colour, alignment, line spacing and fit are
  // applied later. The separator keeps wrap 1 with text "23" apart from wrap 12 with text "3".
  key_.clear();
  key_ += static_cast<char>('0' + static_cast<int>(style.font));
  key_ += std::to_string(wrap);
  key_ += '\x1f';
  key_.append(utf8);
  if (Layout* hit = layouts_.find(key_)) return *hit;
  std::string key = key_;

  Layout out;
  const Font size = style.font;
  const Face cjk = cjk_face_for(decode_utf8(utf8));
  std::size_t start = 0;
  // The limit is inclusive, so a text ending in a newline gets an empty last line and "a\n" has
  // two.
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view para = utf8.substr(start, end - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    // Each paragraph has its own direction, and the lines wrapped out of it keep that direction
    // whatever letter they begin with.
    const bool rtl = starts_rtl(decode_utf8(para));
    std::vector<std::string> lines;
    if (wrap > 0) {
      std::string current;
      bool first = true;
      std::size_t w0 = 0;
      while (w0 <= para.size()) {
        std::size_t w1 = para.find(' ', w0);
        if (w1 == std::string_view::npos) w1 = para.size();
        std::string_view word = para.substr(w0, w1 - w0);
        if (first) {
          current = word;
          first = false;
        } else {
          std::string candidate = current + " " + std::string(word);
          // Greedy wrapping: a word joins the line while the whole still fits. A word wider than
          // the limit is not split but gets a line to itself. An empty current line takes the next
          // word unmeasured, so a leading space cannot leave a blank line behind. The space at a
          // break is dropped.
          if (current.empty() || line_width(candidate, rtl, size, cjk) <= wrap) {
            current = std::move(candidate);
          } else {
            lines.push_back(std::move(current));
            current = word;
          }
        }
        w0 = w1 + 1;
      }
      lines.push_back(std::move(current));
    } else {
      lines.emplace_back(para);
    }
    for (std::string& l : lines) {
      LineLayout line;
      line.runs = make_runs(l, rtl, size, cjk);
      for (const TextRun& r : line.runs) line.width += r.width;
      line.text = std::move(l);
      out.width = std::max(out.width, line.width);
      out.lines.push_back(std::move(line));
    }
    start = end + 1;
  }
  // Vertical metrics of the faces in use, so every line of the block shares one baseline grid.
  bool used[kNumFaces] = {};
  bool any = false;
  for (const LineLayout& l : out.lines)
    for (const TextRun& r : l.runs) any = used[static_cast<int>(r.face)] = true;
  if (!any) used[static_cast<int>(Face::latin)] = true;
  for (int f = 0; f < kNumFaces; ++f) {
    if (!used[f]) continue;
    TTF_Font* t = font(static_cast<Face>(f), size);
    if (!t) continue;
    out.ascent = std::max(out.ascent, TTF_FontAscent(t));
    // SDL_ttf gives the descent as a negative number below the baseline; it is kept here as a
    // positive height.
    out.descent = std::max(out.descent, -TTF_FontDescent(t));
    out.skip = std::max(out.skip, TTF_FontLineSkip(t));
  }
  // With nothing to draw the lines are cleared, which callers read as an empty text. The result is
  // cached all the same, so the work is not repeated.
  if (!any) out.lines.clear();
  return layouts_.insert(key, std::move(out), kMaxCachedLayouts, nullptr);
}

// Zero is a valid spacing and puts all lines on one baseline; only a negative value asks for the
// fonts' own line skip.
int TextRenderer::line_skip(const Layout& l, const TextStyle& style) const {
  return style.line_sep >= 0 ? static_cast<int>(std::lround(style.line_sep)) : l.skip;
}

// Gives the texture of one line, rendering it on a miss, or nullptr if there is nothing to show.
// Use the pointer before the next call, which may drop the entry.
const TextRenderer::LineTexture* TextRenderer::line_texture(const LineLayout& line, Font size, Colour colour) {
  // Opacity is not in the key because draw sets it on the texture, so a fading text keeps using
  // one entry. The colour always takes three bytes and needs no separator.
  key_.clear();
  key_ += static_cast<char>('0' + static_cast<int>(size));
  key_ += static_cast<char>((colour >> 16) & 0xFF);
  key_ += static_cast<char>((colour >> 8) & 0xFF);
  key_ += static_cast<char>(colour & 0xFF);
  for (const TextRun& r : line.runs) {
    key_ += static_cast<char>('a' + static_cast<int>(r.face));
    key_ += r.rtl ? '<' : '>';
    key_ += r.utf8;
    key_ += '\x1f';
  }
  // A line that failed to render is cached too, and is not tried again while its entry lasts.
  if (LineTexture* hit = textures_.find(key_)) return hit->texture ? hit : nullptr;
  std::string key = key_;

  const SDL_Color fg{static_cast<Uint8>((colour >> 16) & 0xFF), static_cast<Uint8>((colour >> 8) & 0xFF),
                     static_cast<Uint8>(colour & 0xFF), 255};
  struct Piece {
    SurfacePtr surface;
    int x;
    int baseline;
  };
  std::vector<Piece> pieces;
  int x = 0, baseline = 0;
  for (const TextRun& r : line.runs) {
    TTF_Font* f = font(r.face, size);
    if (!f || r.width <= 0) {
      // A run that cannot be rendered still takes up its measured width, so the runs after it keep
      // their places.
      x += r.width;
      continue;
    }
    prepare(f, r);
    SurfacePtr s{TTF_RenderUTF8_Blended(f, r.utf8.c_str(), fg)};
    ++renders_;
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
      s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!s) {
      log_once(std::string("a text could not be rendered (") + TTF_GetError() + ")");
      x += r.width;
      continue;
    }
    // The baseline measured from the top of this surface. The line takes the largest one, and
    // pieces with a smaller one are moved down by the difference: with baselines 20 and 23, the
    // first piece starts 3 rows lower.
    const int b = TTF_FontAscent(f) + rows_above(s.get(), TTF_FontHeight(f));
    const int w = s->w;
    pieces.push_back({std::move(s), x, b});
    baseline = std::max(baseline, b);
    x += w;
  }
  LineTexture out;
  int height = 0;
  for (const Piece& p : pieces) height = std::max(height, baseline - p.baseline + p.surface->h);
  if (x > 0 && height > 0) {
    if (const SurfacePtr canvas{SDL_CreateRGBSurfaceWithFormat(0, x, height, 32, SDL_PIXELFORMAT_ARGB8888)}; canvas) {
      SDL_FillRect(canvas.get(), nullptr, 0);
      const Uint32 rgb = colour & 0xFFFFFF;
      // One colour for the whole line: only coverage needs combining where runs touch.
      for (const Piece& p : pieces) {
        const int dy = baseline - p.baseline;
        for (int y = 0; y < p.surface->h; ++y) {
          auto* src =
              reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p.surface->pixels) + y * p.surface->pitch);
          auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(canvas->pixels) + (y + dy) * canvas->pitch);
          for (int i = 0; i < p.surface->w && p.x + i < x; ++i) {
            Uint32 a = src[i] >> 24;
            if (!a) continue;
            // Where glyphs of two runs overlap, coverage adds up and stops at 255, so 200 and 100
            // give 255 and not a wrapped 44.
            Uint32 total = std::min<Uint32>(255, (dst[p.x + i] >> 24) + a);
            dst[p.x + i] = (total << 24) | rgb;
          }
        }
      }
      out.texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
      if (out.texture) {
        SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
        // Smooth scaling matters when each_line shrinks a line to fit.
        SDL_SetTextureScaleMode(out.texture.get(), SDL_ScaleModeLinear);
        out.w = x;
        out.h = height;
        out.baseline = baseline;
      } else {
        log_once(std::string("a text texture could not be made (") + SDL_GetError() + ")");
      }
    }
  }
  pieces.clear();  // their pixels are in the texture now
  std::vector<LineTexture> dropped;
  const auto bytes_of = [](const LineTexture& t) { return static_cast<std::size_t>(t.w) * t.h * 4; };
  const std::size_t bytes = bytes_of(out);
  // The new line stays even when it alone passes the bound.
  while (textures_.size() > 0 && texture_bytes_ + bytes > kMaxCachedBytes) textures_.drop_oldest(&dropped);
  LineTexture& stored = textures_.insert(key, std::move(out), kMaxCachedTextures, &dropped);
  texture_bytes_ += bytes;
  for (const LineTexture& d : dropped) texture_bytes_ -= bytes_of(d);
  dropped.clear();  // their textures go before the new line is drawn, as before
  return stored.texture ? &stored : nullptr;
}

// Size of the laid-out block, also available without a renderer. Three lines with ascent 29,
// descent 8 and spacing 37 are 37 + 2 * 37 = 111 high. The width ignores style.fit; box() gives
// the shrunken one.
SDL_Point TextRenderer::measure(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty() || !ttf_.ready()) return {0, 0};
  const Layout& l = layout(utf8, style);
  if (l.lines.empty()) return {0, 0};
  const int n = static_cast<int>(l.lines.size());
  return {l.width, l.ascent + l.descent + (n - 1) * line_skip(l, style)};
}

// Works out where each line's texture goes and passes both to the callback, so draw and box cannot
// disagree on positions. The callback must use the texture at once, as the next line may drop it
// from the cache.
template <class F>
void TextRenderer::each_line(double x, double y, std::string_view utf8, const TextStyle& style, F&& out) {
  if (!renderer_ || !ttf_.ready() || utf8.empty()) return;
  const Layout& l = layout(utf8, style);
  if (l.lines.empty()) return;
  const int sep = line_skip(l, style);
  const int n = static_cast<int>(l.lines.size());
  const int h = l.ascent + l.descent + (n - 1) * sep;
  const double top = style.valign == VAlign::top ? y : style.valign == VAlign::middle ? y - h / 2.0 : y - h;
  // The top is rounded once for the block, which keeps the baselines evenly spaced in whole
  // pixels.
  const long top_px = std::lround(top);
  for (int i = 0; i < n; ++i) {
    const LineLayout& line = l.lines[i];
    // An empty line draws nothing but keeps its slot, as the position comes from i.
    if (line.runs.empty()) continue;
    const LineTexture* t = line_texture(line, style.font, style.colour);
    if (!t) continue;
    // A long word in a narrow place (a tile's name in some languages) is drawn smaller, never cut.
    const double k = style.fit > 0 && line.width > style.fit ? style.fit / line.width : 1.0;
    const double width = line.width * k;
    const double left = style.halign == HAlign::left ? x : style.halign == HAlign::center ? x - width / 2.0 : x - width;
    const int baseline = static_cast<int>(top_px) + l.ascent + i * sep;
    // The texture hangs from its own baseline, scaled likewise, so shrunken lines and lines with
    // extra rows for high marks still stand on the common grid. With the baseline at 40, a texture
    // baseline of 24 and a scale of 0.75, the top is 40 - 18 = 22.
    const SDL_Rect dst{static_cast<int>(std::lround(left)), baseline - static_cast<int>(std::lround(t->baseline * k)),
                       static_cast<int>(std::lround(t->w * k)), static_cast<int>(std::lround(t->h * k))};
    out(*t, dst);
  }
}

void TextRenderer::draw(double x, double y, std::string_view utf8, const TextStyle& style) {
  // Written as a negation so that a NaN opacity is turned away too.
  if (!(style.alpha > 0)) return;
  const Uint8 alpha = static_cast<Uint8>(std::lround(std::min(1.0, style.alpha) * 255));
  each_line(x, y, utf8, style, [&](const LineTexture& t, const SDL_Rect& dst) {
    // Set on every draw, since the cached texture still carries the opacity of whoever drew it
    // last.
    SDL_SetTextureAlphaMod(t.texture.get(), alpha);
    SDL_RenderCopy(renderer_, t.texture.get(), nullptr, &dst);
  });
}

// The rectangle draw would cover, after shrinking and alignment. It renders and caches the
// textures on the way, so it needs the renderer; with nothing to draw all fields are zero. Opacity
// plays no part.
SDL_Rect TextRenderer::box(double x, double y, std::string_view utf8, const TextStyle& style) {
  SDL_Rect all{0, 0, 0, 0};
  bool any = false;
  each_line(x, y, utf8, style, [&](const LineTexture&, const SDL_Rect& dst) {
    if (!any) {
      all = dst;
      any = true;
    } else {
      SDL_UnionRect(&all, &dst, &all);
    }
  });
  return all;
}

// One face per decoded codepoint, newlines left out. Lines are handled apart so that context does
// not reach across a newline, while the CJK face is chosen from the whole text, as in layout.
std::vector<Face> TextRenderer::faces_of(std::string_view utf8) {
  std::u32string cps = decode_utf8(utf8);
  const Face cjk = cjk_face_for(cps);
  std::vector<Face> out;
  std::size_t start = 0;
  while (start <= cps.size()) {
    std::size_t end = cps.find(U'\n', start);
    if (end == std::u32string::npos) end = cps.size();
    std::vector<Face> part = assign_faces(std::u32string_view(cps).substr(start, end - start), cjk);
    out.insert(out.end(), part.begin(), part.end());
    start = end + 1;
  }
  return out;
}

// Takes a single line and does not split at newlines; the direction and the CJK face come from
// that line alone.
std::vector<TextRun> TextRenderer::runs_of(std::string_view line, Font font) {
  std::u32string cps = decode_utf8(line);
  return make_runs(line, starts_rtl(cps), font, cjk_face_for(cps));
}

// The lines after wrapping, in logical order. The list is empty when no font has any character of
// the text.
std::vector<std::string> TextRenderer::lines_of(std::string_view utf8, const TextStyle& style) {
  std::vector<std::string> out;
  if (utf8.empty() || !ttf_.ready()) return out;
  for (const LineLayout& l : layout(utf8, style).lines) out.push_back(l.text);
  return out;
}

// Opens the face if needed and leaves it at the font_12 size, which does not disturb drawing
// because font() sets the size on every request. A face that cannot be used gives an empty string.
std::string TextRenderer::face_file(Face f) {
  if (!font(f, Font::f12)) return {};
  return faces_[static_cast<int>(f)].path;
}

std::string TextRenderer::face_family(Face f) {
  TTF_Font* t = font(f, Font::f12);
  const char* name = t ? TTF_FontFaceFamilyName(t) : nullptr;
  return name ? name : "";
}

// The index is only meaningful once the face has been found and opened, so a face that cannot be
// used gives -1.
long TextRenderer::face_index(Face f) {
  if (!font(f, Font::f12)) return -1;
  return faces_[static_cast<int>(f)].index;
}

}  // namespace vx::sdl
