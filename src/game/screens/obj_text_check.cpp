/*
 * Draws a check grid with one cell per language: its number and code, a translated phrase and a
 * level line.
 */
#include "game/screens/obj_text_check.h"

#include <string>

#include "game/shell/drawing.h"
#include "game/shell/navigation.h"
#include "game/text/texts.h"

namespace vx {

void obj_text_check::on_draw() {
  Draw& d = rt().draw();
  TextStyle ts;
  ts.font = Font::f15;
  ts.valign = VAlign::middle;
  for (int i = 1; i <= text::kLanguages; ++i) {
    // Eleven rows fill a column, so language 12 gives column 1, row 0 and lands at x 416, y 22.
    const int col = (i - 1) / 11, row = (i - 1) % 11;
    const double x = 16 + col * 400, y = 22 + row * 43;
    ts.font = Font::f15;
    ts.halign = HAlign::left;
    shadowed_text(d, x, y, std::to_string(i) + " " + text::kLanguageCodes[static_cast<std::size_t>(i - 1)], ts);
    shadowed_text(d, x + 58, y - 4, text::localised("Tap to start", i), ts);
    // A localised word with digits and punctuation, as the level displays draw them.
    ts.font = Font::f12;
    shadowed_text(d, x + 58, y + 14, std::string(text::localised("Level", i)) + " 12: 3/10 !!!", ts);
  }
}

}  // namespace vx
