#pragma once
// The live preview of the spacecraft selection: the craft and the weapon
// controller run there as in a level, placed by the screen's Play button.
#include "engine/runtime.h"
#include "game/player/reactions.h"

namespace vx {

// The first live entity of a kind that has the trait; null when none.
inline Entity* first_with_trait(const Runtime& rt, int slot) {
  const KindRegistry& k = rt.kinds();
  for (KindId id = 0; id < k.size(); ++id)
    if (k.trait(id, slot))
      if (Entity* e = rt.first(id)) return e;
  return nullptr;
}

// The selection screen's entity, while it is open.
inline Entity* preview_screen(const Runtime& rt) { return first_with_trait(rt, trait::preview_screen); }
// The Play button the preview stands above.
inline Entity* preview_anchor(const Runtime& rt) { return first_with_trait(rt, trait::preview_anchor); }

}  // namespace vx
