#pragma once
// Drawing interface the game draws through. One SDL implementation (window or
// off-screen software surface) and a null sink for headless frames.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/picture.h"

namespace vx {

// 0xRRGGBB.
using Colour = std::uint32_t;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

enum class Font { f12, f15, f20, f30 };
enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct TextStyle {
  Font font = Font::f12;
  HAlign halign = HAlign::left;
  VAlign valign = VAlign::top;
  Colour colour = kWhite;
  double alpha = 1.0;
  double wrap = -1;      // wrap width in pixels; <= 0: no wrapping
  double line_sep = -1;  // distance between line tops; < 0: the font's own
  double fit = -1;       // a line wider than this is drawn smaller to fit; <= 0: never
};

class Draw {
 public:
  virtual ~Draw() = default;
  // Starts a frame: clears the 800 x 480 logical screen to the colour.
  virtual void begin(Colour clear) = 0;
  virtual void end() = 0;
  // The picture's frame with its origin at (x, y), scaled, rotated (degrees,
  // counter-clockwise) about the origin, tinted by colour and faded by alpha.
  virtual void sprite(const Picture& s, int frame, double x, double y, double xscale, double yscale, double angle,
                      Colour colour, double alpha) = 0;
  // The picture's frame tiled vertically to fill the screen, with one tile's top at (x, y).
  virtual void sprite_tiled_v(const Picture& s, int frame, double x, double y) = 0;
  virtual void rect(double x1, double y1, double x2, double y2, Colour c, double alpha, bool outline) = 0;
  // A bar filled to amount percent (0..100), left to right, with optional back and border.
  virtual void bar(double x1, double y1, double x2, double y2, double amount, Colour back, Colour fill, bool show_back,
                   bool show_border) = 0;
  virtual void text(double x, double y, std::string_view utf8, const TextStyle& style) = 0;
  // A soft round glow, for flares.
  virtual void glow(double x, double y, double radius, Colour c, double alpha) = 0;
  // The picture will be drawn soon: have it ready then, without drawing it now.
  virtual void prepare(const Picture&) {}
};

// Draws nothing: headless frames that no screenshot captures.
class NullDraw final : public Draw {
 public:
  void begin(Colour) override {}
  void end() override {}
  void sprite(const Picture&, int, double, double, double, double, double, Colour, double) override {}
  void sprite_tiled_v(const Picture&, int, double, double) override {}
  void rect(double, double, double, double, Colour, double, bool) override {}
  void bar(double, double, double, double, double, Colour, Colour, bool, bool) override {}
  void text(double, double, std::string_view, const TextStyle&) override {}
  void glow(double, double, double, Colour, double) override {}
};

}  // namespace vx

namespace vx {

// Sends every call to two sinks (a window and an off-screen picture).
class TeeDraw final : public Draw {
 public:
  TeeDraw(Draw& a, Draw& b) : a_(a), b_(b) {}
  void begin(Colour c) override { a_.begin(c), b_.begin(c); }
  void end() override { a_.end(), b_.end(); }
  void sprite(const Picture& s, int f, double x, double y, double xs, double ys, double an, Colour c,
              double al) override {
    a_.sprite(s, f, x, y, xs, ys, an, c, al);
    b_.sprite(s, f, x, y, xs, ys, an, c, al);
  }
  void sprite_tiled_v(const Picture& s, int f, double x, double y) override {
    a_.sprite_tiled_v(s, f, x, y);
    b_.sprite_tiled_v(s, f, x, y);
  }
  void rect(double x1, double y1, double x2, double y2, Colour c, double al, bool o) override {
    a_.rect(x1, y1, x2, y2, c, al, o);
    b_.rect(x1, y1, x2, y2, c, al, o);
  }
  void bar(double x1, double y1, double x2, double y2, double am, Colour bk, Colour fl, bool sb, bool sd) override {
    a_.bar(x1, y1, x2, y2, am, bk, fl, sb, sd);
    b_.bar(x1, y1, x2, y2, am, bk, fl, sb, sd);
  }
  void text(double x, double y, std::string_view s, const TextStyle& st) override {
    a_.text(x, y, s, st);
    b_.text(x, y, s, st);
  }
  void glow(double x, double y, double r, Colour c, double al) override {
    a_.glow(x, y, r, c, al);
    b_.glow(x, y, r, c, al);
  }
  void prepare(const Picture& s) override {
    a_.prepare(s);
    b_.prepare(s);
  }

 private:
  Draw& a_;
  Draw& b_;
};

}  // namespace vx
