#pragma once
// Sprite catalogue: what every sprite is (frames, size, origin, collision
// shape), read from a data file. Pixels are the drawing backend's business;
// the simulation needs only these facts, also headless.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx {

enum class ShapeKind { none, box, circle };

struct SpriteDef {
  std::string name;
  std::vector<std::string> files;  // one file: a horizontal strip of `frames` frames; else one file per frame
  int frames = 1;
  double width = 0, height = 0;  // one frame, logical pixels
  double origin_x = 0, origin_y = 0;
  ShapeKind shape = ShapeKind::box;
  // Frame-local pixels: box left, top, right, bottom; circle centre x, y and radius in left, top, right.
  double s_left = 0, s_top = 0, s_right = 0, s_bottom = 0;
  int index = -1;  // position in the catalogue
};

class SpriteCatalog {
 public:
  // Reads the catalogue file. Bad entries are reported and skipped; returns false if the file is unreadable.
  bool load(const std::string& ini_path);
  // Adds (or replaces) an entry; used by tests and by load.
  const SpriteDef& add(SpriteDef def);
  const SpriteDef* find(const std::string& name) const;
  const SpriteDef* at(int index) const;
  int size() const { return static_cast<int>(defs_.size()); }
  const std::string& base_dir() const { return base_dir_; }

 private:
  std::vector<std::unique_ptr<SpriteDef>> defs_;
  std::map<std::string, int, std::less<>> by_name_;
  std::string base_dir_;
};

}  // namespace vx
