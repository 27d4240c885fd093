#pragma once
// What the fuzz targets that read input events share: a kind list for the
// script's spawn lines, and an event compared field by field.
#include "app/script.h"
#include "engine/entity.h"

namespace vx::fuzz {

struct Rock : Entity {};
struct Craft : Entity {};

inline const KindRegistry& kinds() {
  static const KindRegistry registry = [] {
    KindRegistry k;
    k.add<Rock>("obj_roca");
    k.add<Craft>("obj_jugador");
    k.finish();
    return k;
  }();
  return registry;
}

inline bool same(const ScriptEvent& a, const ScriptEvent& b) {
  return a.frame == b.frame && a.type == b.type && a.key == b.key && a.x == b.x && a.y == b.y &&
         a.contacts == b.contacts && a.tilt == b.tilt && a.field == b.field && a.value == b.value && a.kind == b.kind;
}

}  // namespace vx::fuzz
