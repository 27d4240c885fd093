/*
 * Builds the table of kinds that the runtime spawns from and matches touches against. Ids are
 * given in registration order, so an id is also the index into kinds_. finish() belongs after the
 * last registration: its hooks fill the touch lists, from which, with the ancestry table, the
 * touch-target flags are worked out.
 */
#include "engine/kind.h"

namespace vx {

KindId KindRegistry::add_kind(int key, std::string name, KindId parent, std::function<std::unique_ptr<Entity>()> make) {
  const auto k = static_cast<std::size_t>(key);
  if (k >= by_type_.size()) by_type_.resize(k + 1, -1);
  if (by_type_[k] >= 0)
    throw std::logic_error("kind " + name + " is registered twice (its class is already " +
                           kinds_[static_cast<std::size_t>(by_type_[k])].name + ")");
  if (find(name)) throw std::logic_error("two kinds are named " + name);
  KindInfo info;
  info.name = std::move(name);
  info.id = static_cast<KindId>(kinds_.size());
  info.parent = parent;
  info.make = std::move(make);
  by_type_[k] = info.id;
  kinds_.push_back(std::move(info));
  return kinds_.back().id;
}

void KindRegistry::finish() {
  auto hooks = std::move(deferred_);
  deferred_.clear();
  for (auto& h : hooks) h(*this);
  // Counted after the hooks, so a kind registered by one still gets its row and column; with 10
  // kinds, kind 3 and ancestor 1 meet at 31.
  const std::size_t n = kinds_.size();
  is_a_.assign(n * n, false);
  for (std::size_t k = 0; k < n; ++k)
    for (std::size_t a = 0; a < n; ++a) is_a_[k * n + a] = walk_is_a(static_cast<KindId>(k), static_cast<KindId>(a));
  for (auto& k : kinds_) k.is_touch_target = false;
  for (auto& k : kinds_)
    for (auto& t : k.touches)
      for (auto& other : kinds_)
        if (is_a(other.id, t.target)) other.is_touch_target = true;
  // Collected before throwing, so one run reports every missing kind.
  std::string missing;
  for (const auto& r : required_)
    if (id(r.ref) < 0)
      missing += "\n  " + r.where + " names " + (r.ref.name ? r.ref.name : "no kind") + ", which is not registered";
  required_.clear();
  if (!missing.empty()) throw std::logic_error("a table names a kind that is not registered:" + missing);
}

const KindInfo* KindRegistry::find(std::string_view name) const {
  for (const auto& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

bool KindRegistry::walk_is_a(KindId kind, KindId ancestor) const {
  // Starts at the kind itself, which therefore counts as its own ancestor; parent -1 ends the
  // walk.
  for (KindId k = kind; k >= 0; k = kinds_[static_cast<std::size_t>(k)].parent)
    if (k == ancestor) return true;
  return false;
}

}  // namespace vx
