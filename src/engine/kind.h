#pragma once
// The registry of entity kinds: each kind's game name, its factory, its
// parent and the kinds it has touch handlers for. A kind's game name is its
// class's name; its parent is the family its class belongs to (a base class
// that says `using kind_family = Itself;`). The runner's spawn and the dumps
// use the same registry.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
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

// The name of class T without its namespaces, read from the compiler's own
// spelling of this function's signature.
template <class T>
constexpr std::string_view spelled_name() {
  constexpr std::string_view sig = __PRETTY_FUNCTION__;
  constexpr std::string_view mark = "T = ";
  constexpr std::size_t from = sig.find(mark) + mark.size();
  constexpr std::string_view full = sig.substr(from, sig.find_first_of(";]", from) - from);
  constexpr std::size_t scope = full.substr(0, full.find('<')).rfind("::");
  return scope == std::string_view::npos ? full : full.substr(scope + 2);
}

template <class T>
struct class_name_text {
  static constexpr std::string_view view = spelled_name<T>();
  static constexpr auto text = [] {
    std::array<char, view.size() + 1> a{};
    for (std::size_t i = 0; i < view.size(); ++i) a[i] = view[i];
    return a;
  }();
};
}  // namespace detail

// A kind's game name: the name of its class.
template <class T>
constexpr const char* kind_name() {
  return detail::class_name_text<T>::text.data();
}

// The family a class belongs to, or void: the nearest base class that heads one.
template <class T>
struct family_of {
  using type = void;
};
template <class T>
requires requires { typename T::kind_family; }
struct family_of<T> {
  using type = typename T::kind_family;
};

// A typed reference to a kind, for tables: it names a class, so it cannot be
// misspelt, and the registry checks when it finishes that the class is
// registered. It reads as the kind's game name where a name is wanted.
struct KindRef {
  int (*key)() = nullptr;
  const char* name = nullptr;
  explicit operator bool() const { return key != nullptr; }
  operator const char*() const { return name; }
};
template <class T>
constexpr KindRef kind_ref() {
  return {&detail::type_key<T>, kind_name<T>()};
}
// A reference to a class known by an alias (an instance of a class template),
// which reads as the alias's name.
template <class T>
constexpr KindRef kind_ref(const char* alias) {
  return {&detail::type_key<T>, alias};
}
#define VX_KIND_REF(alias) ::vx::kind_ref<alias>(#alias)
inline std::string operator+(const std::string& text, KindRef kind) { return text + kind.name; }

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
  // Registers class T under its class's name, as a child of its family (which
  // must be registered first): "every one of the family" and touches of the
  // family include it.
  template <class T>
  KindId add() {
    static_assert(std::string_view(kind_name<T>()).find('<') == std::string_view::npos,
                  "an instance of a class template has no class name of its own: register it under a name");
    return add<T>(kind_name<T>());
  }

  // Registers the head of a family, a class of its own or an abstract base:
  // it is never spawned itself, only its children are. A family inside
  // another names it too: `using parent_family = Boss;`.
  template <class T>
  KindId add_family() {
    static_assert(std::is_same_v<typename family_of<T>::type, T>, "a family's head says `using kind_family = Itself;`");
    KindId parent = -1;
    if constexpr (requires { typename T::parent_family; }) parent = checked_id<typename T::parent_family>();
    return add_kind(detail::type_key<T>(), kind_name<T>(), parent, nullptr);
  }

  // Registers T under the name given: its class's, or for an instance of a
  // class template the name of its alias. Its parent is its class's family.
  // A class is registered once per registry; a second registration is a
  // programming error and stops at once rather than renumbering kinds.
  template <class T>
  KindId add(const std::string& name) {
    KindId parent = -1;
    using Family = typename family_of<T>::type;
    if constexpr (!std::is_void_v<Family>) {
      static_assert(!std::is_same_v<Family, T>, "a family's head is registered with add_family()");
      parent = checked_id<Family>();
    }
    const KindId id = add_kind(detail::type_key<T>(), name, parent, [] { return std::unique_ptr<Entity>(new T()); });
    defer_describe<T>();
    return id;
  }

  // A kind with a parent given outright (the engine's own tests and tools).
  template <class T>
  KindId add(const std::string& name, KindId parent) {
    const KindId id = add_kind(detail::type_key<T>(), name, parent, [] { return std::unique_ptr<Entity>(new T()); });
    defer_describe<T>();
    return id;
  }

  // The kind id of class T in this registry; -1 when T is not registered here.
  template <class T>
  KindId id() const {
    return id_of_key(detail::type_key<T>());
  }
  KindId id(KindRef ref) const { return ref ? id_of_key(ref.key()) : -1; }

  // A table's reference to a kind: finish() fails unless the kind is then
  // registered, so a table naming a missing kind stops the game at start-up.
  // `where` says which table and row, for the message.
  void require(KindRef ref, std::string where) { required_.push_back({ref, std::move(where)}); }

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

  // Runs the kinds' describe() hooks (touch tables) once every kind is known,
  // then checks the tables' references; throws std::logic_error naming each
  // reference to a kind that is not registered.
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
    if (k < 0) throw std::logic_error("a touch or a family names a kind that is not registered (yet)");
    return k;
  }
  template <class T>
  KindInfo& info_of() {
    return kinds_.at(static_cast<std::size_t>(checked_id<T>()));
  }
  KindId id_of_key(int key) const {
    const auto k = static_cast<std::size_t>(key);
    return k < by_type_.size() ? by_type_[k] : -1;
  }
  KindId add_kind(int key, std::string name, KindId parent, std::function<std::unique_ptr<Entity>()> make);
  // A kind's own describe() wins; a kind without one takes its family's
  // describe_member<Self>(), so a family whose members all meet the others
  // by one rule says so once.
  template <class T>
  void defer_describe() {
    if constexpr (requires(KindRegistry & r) { T::describe(r); })
      deferred_.push_back([](KindRegistry& r) { T::describe(r); });
    else if constexpr (requires(KindRegistry & r) { T::template describe_member<T>(r); })
      deferred_.push_back([](KindRegistry& r) { T::template describe_member<T>(r); });
  }
  bool walk_is_a(KindId kind, KindId ancestor) const;
  struct Required {
    KindRef ref;
    std::string where;
  };
  std::vector<Required> required_;
  std::vector<KindId> by_type_;  // type key -> kind id
  std::vector<bool> is_a_;       // kind x ancestor, filled by finish()
  std::vector<KindInfo> kinds_;
  std::vector<std::function<void(KindRegistry&)>> deferred_;
};

}  // namespace vx
