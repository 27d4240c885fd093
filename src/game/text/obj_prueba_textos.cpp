/*
 * Draws one row per language: its index and code, then two sample texts from the table, the second
 * right-aligned.
 */
#include "game/text/obj_prueba_textos.h"

#include <string>

#include "game/shell/dibujo.h"
#include "game/shell/navegacion.h"
#include "game/text/textos.h"

namespace vx {

void obj_prueba_textos::on_draw() {
  Draw& d = rt().draw();
  TextStyle ts;
  ts.font = Font::f15;
  ts.valign = VAlign::middle;
  for (int i = 1; i <= text::kIdiomas; ++i) {
    // Eleven rows to a column, so 22 languages fill two: i = 12 gives col 1, row 0, drawn at x
    // 420, y 30.
    const int col = (i - 1) / 11, row = (i - 1) % 11;
    const double x = 20 + col * 400, y = 30 + row * 40;
    ts.halign = HAlign::left;
    std::string label = std::to_string(i) + " " + text::kCodigos[static_cast<std::size_t>(i - 1)];
    texto_sombra(d, x, y, label, ts);
    texto_sombra(d, x + 60, y, text::texto("Tap to start", i), ts);
    // A localised word with digits and punctuation, as the level displays draw them.
    ts.halign = HAlign::right;
    texto_sombra(d, x + 380, y, std::string(text::texto("Level", i)) + " 12: 3/10 !!!", ts);
  }
}

}  // namespace vx
