#include "engine/kind.h"

namespace vx {

void KindRegistry::finish() {
  auto hooks = std::move(deferred_);
  deferred_.clear();
  for (auto& h : hooks) h(*this);
  const std::size_t n = kinds_.size();
  is_a_.assign(n * n, false);
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t a = 0; a < n; ++a) is_a_[k * n + a] = walk_is_a(static_cast<KindId>(k), static_cast<KindId>(a));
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

bool KindRegistry::walk_is_a(KindId kind, KindId ancestor) const {
  for (KindId k = kind; k >= 0; k = kinds_[static_cast<std::size_t>(k)].parent)
    if (k == ancestor) return true;
  return false;
}

}  // namespace vx
