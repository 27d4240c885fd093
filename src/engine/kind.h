#pragma once
// The registry of entity kinds: each kind's game name, its factory, its
// parent and the kinds it has touch handlers for. The game lists every kind
// once; the runner's spawn and the dumps use the same registry.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Entity;
class KindRegistry;
using KindId = int;

template <class T>
struct KindSlot {
  static inline KindId id = -1;
};

struct KindInfo {
  std::string name;
  KindId id = -1;
  KindId parent = -1;
  std::function<std::unique_ptr<Entity>()> make;
  struct Touch {
    KindId target;
    std::function<void(Entity&, Entity&)> handler;
  };
  std::vector<Touch> touches;
  bool is_touch_target = false;  // some kind touches this one or an ancestor
};

class KindRegistry {
 public:
  // Registers T under its game name. A kind may have a parent: "every one of
  // the parent kind" and touches of the parent kind include it.
  template <class T>
  KindId add(std::string name, KindId parent = -1) {
    KindInfo info;
    info.name = std::move(name);
    info.id = static_cast<KindId>(kinds_.size());
    info.parent = parent;
    info.make = [] { return std::unique_ptr<Entity>(new T()); };
    KindSlot<T>::id = info.id;
    kinds_.push_back(std::move(info));
    if constexpr (requires(KindRegistry& r) { T::describe(r); }) deferred_.push_back([](KindRegistry& r) { T::describe(r); });
    return KindSlot<T>::id;
  }

  // Declares that kind A has a handler for touching kind B (or its children).
  template <class A, class B>
  void touch(void (A::*fn)(B&)) {
    kinds_.at(KindSlot<A>::id).touches.push_back(
        {KindSlot<B>::id, [fn](Entity& a, Entity& b) { (static_cast<A&>(a).*fn)(static_cast<B&>(b)); }});
  }

  // The same handler, taking any entity, for touching each of the kinds Bs.
  template <class A, class... Bs>
  void touch_each(void (A::*fn)(Entity&)) {
    (kinds_.at(KindSlot<A>::id)
         .touches.push_back({KindSlot<Bs>::id, [fn](Entity& a, Entity& b) { (static_cast<A&>(a).*fn)(b); }}),
     ...);
  }

  // Runs the kinds' describe() hooks (touch tables) once every kind is known.
  void finish();

  const KindInfo* find(std::string_view name) const;
  const KindInfo& info(KindId id) const { return kinds_[static_cast<std::size_t>(id)]; }
  int size() const { return static_cast<int>(kinds_.size()); }
  bool is_a(KindId kind, KindId ancestor) const {
    if (kind < 0 || ancestor < 0 || kind >= size() || ancestor >= size()) return false;
    if (kind == ancestor) return true;
    if (static_cast<std::size_t>(size()) * size() == is_a_.size())
      return is_a_[static_cast<std::size_t>(kind) * size() + ancestor];
    return walk_is_a(kind, ancestor);
  }

 private:
  bool walk_is_a(KindId kind, KindId ancestor) const;
  std::vector<bool> is_a_;  // kind x ancestor, filled by finish()
  std::vector<KindInfo> kinds_;
  std::vector<std::function<void(KindRegistry&)>> deferred_;
};

}  // namespace vx
