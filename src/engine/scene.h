#pragma once
// A scene's definition: its name, its clear colour, the layout that spawns
// its entities when it opens, and the pictures to have ready while it shows.
#include <functional>
#include <string>
#include <vector>

#include "platform/draw.h"

namespace vx {

class Runtime;
struct SpriteDef;

struct SceneDef {
  std::string name;
  Colour clear = 0x000000;
  std::function<void(Runtime&)> layout;
  // Pictures it may need at a moment's notice (the explosion a tap sets off)
  // or that the scenes after it open with: rasterised while it shows, so no
  // frame waits for them.
  std::vector<std::string> ahead;
};

// A scrolling background layer (the level scene has three).
struct BackgroundLayer {
  bool visible = false;
  const SpriteDef* picture = nullptr;
  double x = 0, y = 0, hspeed = 0, vspeed = 0;
  bool tile_v = true;
};

}  // namespace vx
