#pragma once
// What a drawing backend needs to know about a picture: its files, frames,
// size and origin. The engine's sprites extend this with collision shapes.
#include <string>
#include <vector>

namespace vx {

struct Picture {
  std::string name;
  std::vector<std::string> files;  // one file: a horizontal strip of `frames` frames; else one file per frame
  int frames = 1;
  double width = 0, height = 0;  // one frame, logical pixels
  double origin_x = 0, origin_y = 0;
  // The largest scale the game draws it at, when that is not 1: less (an
  // explosion drawn at two thirds) rasterises it no sharper than that; more
  // (a small hazard drawn large as a sign) keeps it sharp there.
  double largest_scale = 1;
  int index = -1;  // position in its list; backends cache by it, -1: not cached
};

// The pictures a backend may be asked to draw, so it can prepare them ahead.
class PictureList {
 public:
  virtual ~PictureList() = default;
  virtual int size() const = 0;
  // The picture at that index, or null past the end.
  virtual const Picture* picture(int index) const = 0;
  // The folder the pictures' files are relative to.
  virtual const std::string& base_dir() const = 0;
};

}  // namespace vx
