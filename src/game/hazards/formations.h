#pragma once
// Rocks, bombs and moving bombs, dropped in formations from above the screen.
#include <array>
#include <vector>

#include "game/game_entity.h"
#include "game/player/reactions.h"

namespace vx {

struct FormationMember {
  double dx, dy;  // from the formation's origin; y downward
};

// The twelve formations, number 1 first.
const std::array<std::vector<FormationMember>, 12>& formations();
// The formation a routine drops for a level copy: 1 to 12, or 0 for nothing.
int formation_for_band(double copy);

void script_crear_roca(Game& g);
void script_crear_bombas(Game& g);
void script_crear_bombas_movimiento(Game& g);

class obj_roca : public GameEntity {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::absorbs,
                                       .shield = ShieldReaction::cleared_counted_exploding,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks};
  double angulo = 1, velocidad = 0;
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
  void fields(FieldSink& out) const override;
};

class obj_bomba : public GameEntity {
 public:
  static constexpr Reactions reactions{.craft = CraftReaction::touch_rule,
                                       .missile = MissileReaction::struck_below_20_loud,
                                       .shield = ShieldReaction::cleared_counted,
                                       .blast = BlastReaction::cleared_counted,
                                       .escort = EscortReaction::wrecks,
                                       .cleared_by_craft_explosion = true};
  void on_spawn() override;
  void on_step() override;
  void on_destroy() override;
};

// Meets every toucher as the bomb it moves like (its reactions are the bomb's).
class obj_bomba_movimiento : public obj_bomba {
 public:
  void on_spawn() override;
  void on_step() override;
};

}  // namespace vx
