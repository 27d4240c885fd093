#pragma once
// Text for the SDL platform: each piece of a text is drawn with the face of its script (Noto Sans,
// Arabic, Thai, Devanagari, and the CJK collection with one face per language), ordered by the
// Unicode bidi algorithm (FriBidi), shaped by HarfBuzz through SDL_ttf, and kept as cached textures
// so an unchanged text costs no font rendering per frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/draw.h"
#include "platform/sdl/sdl_owners.h"

namespace vx::sdl {

enum class Face { latin, arabic, thai, devanagari, cjk_jp, cjk_kr, cjk_sc, none };
constexpr int kNumFaces = 7;
const char* face_name(Face f);

// Codepoints of a UTF-8 text; malformed bytes are dropped.
std::u32string decode_utf8(std::string_view utf8);
// True when the first strong letter is right-to-left (Arabic script), as the bidi algorithm decides.
bool starts_rtl(std::u32string_view text);
// Embedding level of each codepoint of one line, by the Unicode bidi algorithm (FriBidi) in a
// paragraph of the given direction: even left to right, odd right to left (so 2 for numbers or
// Latin inside a right-to-left paragraph); trailing spaces take the paragraph's level.
std::vector<int> bidi_levels(std::u32string_view line, bool rtl_paragraph);

// A piece of a line drawn with one face in one direction; lines hold them in visual order.
struct TextRun {
  Face face = Face::none;
  bool rtl = false;
  const char* script = "Latn";  // ISO 15924 tag given to the shaper
  std::string utf8;
  int width = 0;
};

class TextRenderer {
 public:
  // The renderer may draw to a window or to a software surface; only SDL_ttf is initialised here.
  explicit TextRenderer(SDL_Renderer* renderer);
  // The same with an explicit list of directories to look for font files in.
  TextRenderer(SDL_Renderer* renderer, std::vector<std::string> font_dirs);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws at logical coordinates, aligned by style around (x, y); "\n" breaks lines and lines
  // wrap at spaces past style.wrap pixels.
  void draw(double x, double y, std::string_view utf8, const TextStyle& style);
  // Size in pixels of the text block as draw would draw it (before any fitting).
  SDL_Point measure(std::string_view utf8, const TextStyle& style);
  // The rectangle draw would cover at (x, y): alignment, lines and fitting applied; empty when it
  // would draw nothing.
  SDL_Rect box(double x, double y, std::string_view utf8, const TextStyle& style);

  int cached_textures() const { return static_cast<int>(textures_.size()); }
  // Bytes of pixels the cached textures hold.
  std::size_t cached_bytes() const { return texture_bytes_; }
  // How many times SDL_ttf rendered a text since construction.
  long renders() const { return renders_; }
  // True once the CJK collection has been opened.
  bool cjk_loaded() const;

  // $VEXTREL_FONT_DIR (when set) and the system's Noto directories.
  static std::vector<std::string> default_font_dirs();

  // Diagnostics and tests.
  // The face drawing each codepoint of the text ('\n' excluded); Face::none: no face has it.
  std::vector<Face> faces_of(std::string_view utf8);
  // The runs of one line in visual order.
  std::vector<TextRun> runs_of(std::string_view line, Font font);
  // The lines draw would draw.
  std::vector<std::string> lines_of(std::string_view utf8, const TextStyle& style);
  // The file and family name of a face (loading it); empty when it could not be loaded.
  std::string face_file(Face f);
  std::string face_family(Face f);
  long face_index(Face f);  // face index within the file (the CJK collection holds several)

  static constexpr std::size_t kMaxCachedTextures = 512;
  static constexpr std::size_t kMaxCachedLayouts = 512;
  // Long lines in big fonts are large: the cache also stays within this many bytes.
  static constexpr std::size_t kMaxCachedBytes = 4u << 20;

 private:
  struct FaceSlot {
    bool searched = false;
    bool failed = false;
    std::string path;
    long index = 0;
    // One font a face, set to the size asked for: each size opened apart
    // would hold the file's tables again (megabytes for the CJK collection).
    FontPtr font;
    int size = -1;  // the Font it is set to
  };
  struct LineLayout {
    std::string text;
    std::vector<TextRun> runs;
    int width = 0;
  };
  struct Layout {
    std::vector<LineLayout> lines;
    int width = 0;
    int ascent = 0;
    int descent = 0;
    int skip = 0;
  };
  struct LineTexture {
    TexturePtr texture;
    int w = 0;
    int h = 0;
    int baseline = 0;
  };
  template <class V>
  struct Lru {
    std::list<std::pair<std::string, V>> items;  // most recent first
    std::unordered_map<std::string, typename std::list<std::pair<std::string, V>>::iterator> index;
    V* find(const std::string& key);
    // Inserts as most recent; returns the evicted value, if any, through *dropped.
    V& insert(const std::string& key, V value, std::size_t cap, std::vector<V>* dropped);
    // Takes out the least recent item, returned through *dropped.
    void drop_oldest(std::vector<V>* dropped);
    std::size_t size() const { return items.size(); }
  };

  TTF_Font* font(Face f, Font size);
  bool provides(Face f, char32_t c);
  void find_face(Face f);
  void find_cjk_indices();
  Face cjk_face_for(std::u32string_view text) const;
  std::vector<Face> assign_faces(std::u32string_view cps, Face cjk);
  std::vector<TextRun> make_runs(std::string_view line, bool rtl, Font size, Face cjk);
  bool prepare(TTF_Font* f, const TextRun& run);
  int line_width(std::string_view line, bool rtl, Font size, Face cjk);
  const Layout& layout(std::string_view utf8, const TextStyle& style);
  const LineTexture* line_texture(const LineLayout& line, Font size, Colour colour);
  int line_skip(const Layout& l, const TextStyle& style) const;
  // Calls out(texture, destination) for each line draw would draw.
  template <class F>
  void each_line(double x, double y, std::string_view utf8, const TextStyle& style, F&& out);

  SDL_Renderer* renderer_;
  std::vector<std::string> font_dirs_;
  TtfLibrary ttf_;  // before the fonts and textures, which go first
  std::array<FaceSlot, kNumFaces> faces_;
  bool cjk_indices_found_ = false;
  long renders_ = 0;
  Lru<Layout> layouts_;
  Lru<LineTexture> textures_;
  std::size_t texture_bytes_ = 0;
  std::string key_;
};

}  // namespace vx::sdl
