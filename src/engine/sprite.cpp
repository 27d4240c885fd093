/*
 * Turns an ini catalogue into sprite definitions that can be looked up by name or by index.
 * Loading first gathers the keys by section, then builds one definition per section and passes it
 * to add, which gives out the indices. A section without a usable size is logged and skipped,
 * while other missing or unreadable numbers leave defaults in place.
 */
#include "engine/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/ini_store.h"
#include "platform/log.h"

namespace vx {

namespace {

// The sharpest a picture is ever rasterised, against the window's own scale.
constexpr double kMostScale = 2;

// The map sorts sections by name, so the separate list keeps the order in which they were first
// met, and new sprites get their indices in that order.
struct Pending {
  std::map<std::string, std::map<std::string, std::string>> sections;
  std::vector<std::string> order;
};

// Leaves out untouched on failure, so callers can set a default first. Text after the number is
// ignored: "12px" reads as 12, while "inf" and "nan" are refused.
bool number(const std::map<std::string, std::string>& kv, const char* key, double& out) {
  auto it = kv.find(key);
  if (it == kv.end()) return false;
  char* end = nullptr;
  const double v = std::strtod(it->second.c_str(), &end);
  if (end == it->second.c_str() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

}  // namespace

// A known name keeps its index and its object is overwritten in place, so pointers to it stay
// valid but show the new data. Each definition has its own allocation, so growing the vector moves
// none of them.
const SpriteDef& SpriteCatalog::add(SpriteDef def) {
  auto it = by_name_.find(def.name);
  if (it != by_name_.end()) {
    def.index = it->second;
    *defs_[it->second] = std::move(def);
    return *defs_[it->second];
  }
  def.index = static_cast<int>(defs_.size());
  by_name_[def.name] = def.index;
  defs_.push_back(std::make_unique<SpriteDef>(std::move(def)));
  return *defs_.back();
}

const SpriteDef* SpriteCatalog::find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : defs_[it->second].get();
}

const SpriteDef* SpriteCatalog::at(int index) const {
  return index >= 0 && index < size() ? defs_[index].get() : nullptr;
}

bool SpriteCatalog::load(const std::string& ini_path) {
  const auto slash = ini_path.find_last_of('/');
  // "data/sprites.ini" gives "data"; a bare file name gives ".".
  base_dir_ = slash == std::string::npos ? "." : ini_path.substr(0, slash);
  IniStore ini;
  const ReadResult read = ini.open(ini_path);
  if (read.outcome != ReadOutcome::read) {
    log_message("sprite catalogue not found: " + ini_path + " (no pictures will be drawn)" +
                (read.reason.empty() ? "" : ": " + read.reason));
    return false;
  }
  Pending p;
  for (const auto& [section, key] : ini.keys()) {
    auto [it, fresh] = p.sections.try_emplace(section);
    if (fresh) p.order.push_back(section);
    it->second[key] = *ini.read_text(section, key);
  }
  for (const std::string& name : p.order) {
    const auto& kv = p.sections[name];
    SpriteDef d;
    d.name = name;
    if (auto f = kv.find("file"); f != kv.end()) d.files.push_back(f->second);
    if (auto f = kv.find("files"); f != kv.end()) {
      std::istringstream in(f->second);
      for (std::string w; in >> w;) d.files.push_back(w);
    }
    double v = 1;
    if (number(kv, "frames", v)) d.frames = std::max(1, static_cast<int>(v));
    // Several files override the frames key, one frame per file; a single file keeps the frames
    // value.
    if (d.files.size() > 1) d.frames = static_cast<int>(d.files.size());
    if (!number(kv, "width", d.width) || !number(kv, "height", d.height) || d.width <= 0 || d.height <= 0) {
      log_message("sprite catalogue: " + name + " has no valid width and height; skipped");
      continue;
    }
    number(kv, "origin_x", d.origin_x);
    number(kv, "origin_y", d.origin_y);
    if (number(kv, "largest_scale", v)) {
      if (v > 0 && v <= kMostScale) {
        d.largest_scale = v;
      } else {
        log_message("sprite catalogue: " + name + " has a largest_scale outside (0, 2]; it is drawn at full sharpness");
      }
    }
    std::string shape = kv.count("shape") ? kv.at("shape") : "box";
    if (shape == "none") {
      d.shape = ShapeKind::none;
    } else if (shape == "circle") {
      d.shape = ShapeKind::circle;
      // The defaults are the largest centred circle that fits: a 40 by 20 picture gets centre (20,
      // 10) and radius 10.
      d.s_left = d.width / 2;
      d.s_top = d.height / 2;
      d.s_right = std::min(d.width, d.height) / 2;
      number(kv, "shape_x", d.s_left);
      number(kv, "shape_y", d.s_top);
      number(kv, "shape_r", d.s_right);
    } else {
      // Any other shape word also ends up here as a box, by default the whole picture.
      d.shape = ShapeKind::box;
      d.s_left = 0;
      d.s_top = 0;
      d.s_right = d.width;
      d.s_bottom = d.height;
      number(kv, "shape_left", d.s_left);
      number(kv, "shape_top", d.s_top);
      number(kv, "shape_right", d.s_right);
      number(kv, "shape_bottom", d.s_bottom);
    }
    add(std::move(d));
  }
  return true;
}

}  // namespace vx
