#pragma once
// Sprite catalogue: what every sprite is (frames, size, origin, collision
// shape), read from a data file. Pixels are the drawing backend's business;
// the simulation needs only these facts, also headless.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace vx {

enum class ShapeKind { none, box, circle };

// A picture with its collision shape.
struct SpriteDef : Picture {
  ShapeKind shape = ShapeKind::box;
  // Frame-local pixels: box left, top, right, bottom; circle centre x, y and radius in left, top, right.
  double s_left = 0, s_top = 0, s_right = 0, s_bottom = 0;
};

class SpriteCatalog final : public PictureList {
 public:
  // Reads the catalogue file. Bad entries are reported and skipped; returns false if the file is unreadable.
  bool load(const std::string& ini_path);
  // Adds (or replaces) an entry; used by tests and by load.
  const SpriteDef& add(SpriteDef def);
  const SpriteDef* find(const std::string& name) const;
  const SpriteDef* at(int index) const;
  int size() const override { return static_cast<int>(defs_.size()); }
  const Picture* picture(int index) const override { return at(index); }
  const std::string& base_dir() const override { return base_dir_; }

 private:
  std::vector<std::unique_ptr<SpriteDef>> defs_;
  std::map<std::string, int, std::less<>> by_name_;
  std::string base_dir_;
};

}  // namespace vx
