#pragma once
// A scene's definition: its name, its clear colour and the layout that
// spawns its entities when it opens.
#include <functional>
#include <string>
#include <vector>

#include "platform/draw.h"

namespace vx {

class Runtime;

struct SceneDef {
  std::string name;
  Colour clear = 0x000000;
  std::function<void(Runtime&)> layout;
};

// A scrolling background layer (the level scene has three).
struct BackgroundLayer {
  bool visible = false;
  const SpriteDef* picture = nullptr;
  double x = 0, y = 0, hspeed = 0, vspeed = 0;
  bool tile_v = true;
};

}  // namespace vx
