#pragma once
// How a hazard or enemy meets the craft and what the craft brings to bear:
// the craft itself, its missile, the shield, the bomb blast, the escorts and
// the craft's explosion. Each hazard declares its reactions in its own class
// (`static constexpr Reactions reactions`); the touchers turn them into touch
// handlers, so a new enemy is its file, one line in its folder's kind list
// and its art.
// What a hazard does on its own side of a touch stays in its describe() hook.
#include <initializer_list>
#include <utility>

#include "engine/kind.h"

namespace vx {

namespace trait {
// The kind registry's trait slots the game uses.
enum Slot : int {
  craft,
  missile,
  shield,
  blast,
  escort,
  craft_explosion,
  leaves_with_craft,
  // The spacecraft selection runs the real craft and weapon controller as a
  // live preview; its screen and its Play button say which kinds they are.
  preview_screen,
  preview_anchor,
};
}  // namespace trait

// Values start at 1: 0 is "no reaction", what an unset trait reads. The
// touchers take the kinds group by group in the order of these values.
enum class CraftReaction { none, touch_rule, caught_coin };
enum class MissileReaction {
  none,
  struck_below_20,       // removed if below y 20, counted; the missile is spent (no sound)
  struck_below_20_loud,  // the same, with the explosion sound
  absorbs,               // unharmed; the missile is spent with a sound
  smallest_ball,         // below y 50: a drop roll at the missile and removed
  ball,                  // below y 50: removed (it splits)
};
enum class ShieldReaction { none, cleared_counted, cleared_counted_exploding, cleared_exploding, cleared };
enum class BlastReaction { none, cleared_counted, cleared };
enum class EscortReaction { none, wrecks };

struct Reactions {
  CraftReaction craft = CraftReaction::none;
  MissileReaction missile = MissileReaction::none;
  ShieldReaction shield = ShieldReaction::none;
  BlastReaction blast = BlastReaction::none;
  EscortReaction escort = EscortReaction::none;
  bool cleared_by_craft_explosion = false;
  bool leaves_with_craft = false;  // removed when the craft is lost
};

// Stores a kind's reactions as its traits; the kind list calls it for every
// class that has `reactions`.
template <class T>
void declare_reactions(KindRegistry& k) {
  if constexpr (requires { T::reactions; }) {
    const Reactions& r = T::reactions;
    k.set_trait<T>(trait::craft, static_cast<int>(r.craft));
    k.set_trait<T>(trait::missile, static_cast<int>(r.missile));
    k.set_trait<T>(trait::shield, static_cast<int>(r.shield));
    k.set_trait<T>(trait::blast, static_cast<int>(r.blast));
    k.set_trait<T>(trait::escort, static_cast<int>(r.escort));
    k.set_trait<T>(trait::craft_explosion, r.cleared_by_craft_explosion ? 1 : 0);
    k.set_trait<T>(trait::leaves_with_craft, r.leaves_with_craft ? 1 : 0);
  }
}

// Registers each class as a kind, under its class's name and with its
// declared reactions, in the order given (the order kinds are numbered in).
template <class... Kinds>
void add_kinds(KindRegistry& k) {
  ((k.add<Kinds>(), declare_reactions<Kinds>(k)), ...);
}

// The same for a class known by an alias (an instance of a class template):
// the alias's name is the kind's name.
#define VX_ADD_KIND_ALIAS(registry, alias) ::vx::add_kind_as<alias>(registry, #alias)
template <class T>
void add_kind_as(KindRegistry& k, const char* name) {
  k.add<T>(name);
  declare_reactions<T>(k);
}

// Gives toucher A one handler per reaction value, for every kind that has it.
template <class A, class Value>
void touch_by_reaction(KindRegistry& k, int slot,
                       std::initializer_list<std::pair<Value, void (A::*)(Entity&)>> handlers) {
  for (const auto& [value, fn] : handlers)
    for (KindId id = 0; id < k.size(); ++id)
      if (k.trait(id, slot) == static_cast<int>(value)) k.touch_kind<A>(id, fn);
}

}  // namespace vx
