#pragma once
// The registry of entity kinds: each kind's game name, its factory, its
// parent and the kinds it has touch handlers for. The game lists every kind
// once; the runner's spawn and the dumps use the same registry.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class Entity;
class KindRegistry;
using KindId = int;

namespace detail {
// A process-wide number for each C++ class used as a kind: only a key into a
// registry's own table, never a kind id (two registries number their kinds
// independently).
inline int next_type_key = 0;
template <class T>
int type_key() {
  static const int key = next_type_key++;
  return key;
}
}  // namespace detail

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
  // Small numbers the game attaches to a kind (how it reacts to others, say),
  // by slots the game defines; an unset slot reads 0.
  std::vector<int> traits;
};

class KindRegistry {
 public:
  // Registers T under its game name. A kind may have a parent: "every one of
  // the parent kind" and touches of the parent kind include it.
  // A class is registered once per registry; a second registration is a
  // programming error and stops at once rather than renumbering kinds.
  template <class T>
  KindId add(std::string name, KindId parent = -1) {
    const int key = detail::type_key<T>();
    if (static_cast<std::size_t>(key) >= by_type_.size()) by_type_.resize(static_cast<std::size_t>(key) + 1, -1);
    if (by_type_[static_cast<std::size_t>(key)] >= 0)
      throw std::logic_error("kind " + name + " is registered twice (its class is already " +
                             kinds_[static_cast<std::size_t>(by_type_[static_cast<std::size_t>(key)])].name + ")");
    if (find(name)) throw std::logic_error("two kinds are named " + name);
    KindInfo info;
    info.name = std::move(name);
    info.id = static_cast<KindId>(kinds_.size());
    info.parent = parent;
    info.make = [] { return std::unique_ptr<Entity>(new T()); };
    by_type_[static_cast<std::size_t>(key)] = info.id;
    kinds_.push_back(std::move(info));
    if constexpr (requires(KindRegistry& r) { T::describe(r); }) deferred_.push_back([](KindRegistry& r) { T::describe(r); });
    return kinds_.back().id;
  }

  // The kind id of class T in this registry; -1 when T is not registered here.
  template <class T>
  KindId id() const {
    const auto key = static_cast<std::size_t>(detail::type_key<T>());
    return key < by_type_.size() ? by_type_[key] : -1;
  }

  // Declares that kind A has a handler for touching kind B (or its children).
  template <class A, class B>
  void touch(void (A::*fn)(B&)) {
    info_of<A>().touches.push_back(
        {checked_id<B>(), [fn](Entity& a, Entity& b) { (static_cast<A&>(a).*fn)(static_cast<B&>(b)); }});
  }

  // The same handler, taking any entity, for touching each of the kinds Bs.
  template <class A, class... Bs>
  void touch_each(void (A::*fn)(Entity&)) {
    (touch_kind<A>(checked_id<Bs>(), fn), ...);
  }

  // The handler for touching a kind known by its id (a kind found by its traits).
  template <class A>
  void touch_kind(KindId target, void (A::*fn)(Entity&)) {
    info_of<A>().touches.push_back({target, [fn](Entity& a, Entity& b) { (static_cast<A&>(a).*fn)(b); }});
  }

  // Traits: set while the kinds are listed, read by describe() hooks and at run time.
  template <class T>
  void set_trait(int slot, int value) {
    auto& t = info_of<T>().traits;
    if (static_cast<std::size_t>(slot) >= t.size()) t.resize(static_cast<std::size_t>(slot) + 1, 0);
    t[static_cast<std::size_t>(slot)] = value;
  }
  int trait(KindId kind, int slot) const {
    if (kind < 0 || kind >= size()) return 0;
    const auto& t = kinds_[static_cast<std::size_t>(kind)].traits;
    return static_cast<std::size_t>(slot) < t.size() ? t[static_cast<std::size_t>(slot)] : 0;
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
  template <class T>
  KindId checked_id() const {
    const KindId k = id<T>();
    if (k < 0) throw std::logic_error("a touch names a kind that is not registered (yet)");
    return k;
  }
  template <class T>
  KindInfo& info_of() {
    return kinds_.at(static_cast<std::size_t>(checked_id<T>()));
  }
  bool walk_is_a(KindId kind, KindId ancestor) const;
  std::vector<KindId> by_type_;  // type key -> kind id
  std::vector<bool> is_a_;  // kind x ancestor, filled by finish()
  std::vector<KindInfo> kinds_;
  std::vector<std::function<void(KindRegistry&)>> deferred_;
};

}  // namespace vx
