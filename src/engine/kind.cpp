#include "engine/kind.h"

namespace vx {

void KindRegistry::finish() {
  auto hooks = std::move(deferred_);
  deferred_.clear();
  for (auto& h : hooks) h(*this);
  for (auto& k : kinds_) k.is_touch_target = false;
  for (auto& k : kinds_)
    for (auto& t : k.touches)
      for (auto& other : kinds_)
        if (is_a(other.id, t.target)) other.is_touch_target = true;
}

const KindInfo* KindRegistry::find(std::string_view name) const {
  for (const auto& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

bool KindRegistry::is_a(KindId kind, KindId ancestor) const {
  for (KindId k = kind; k >= 0; k = kinds_[static_cast<std::size_t>(k)].parent)
    if (k == ancestor) return true;
  return false;
}

}  // namespace vx
