// Classic's boss and Battle's ladder of bosses, with their ships, rocks, shots and shields.
#include "game/bosses/battle_bosses.h"
#include "game/bosses/boss.h"
#include "game/bosses/clasico.h"
#include "game/bosses/swarm_bosses.h"
#include "game/folder_kinds.h"
#include "game/player/reactions.h"

namespace vx {

void register_boss_kinds(KindRegistry& k) {
  k.add_family<Boss>();
  // Families let other code ask for a base class: battle_bosses.cpp looks up the first FanBoss and
  // so finds whichever of bosses 5 to 8 exists.
  k.add_family<FanBoss>();
  k.add_family<SwarmBoss>();
  k.add_family<SquadronBoss>();
  k.add_family<BossPart>();
  // The last of these belongs to Battle: Boss::explode spawns it, while obj_clasico_boss spawns an
  // explosion kind of its own.
  add_kinds<obj_clasico_boss, obj_clasico_explosion_boss, obj_clasico_escudo_boss, obj_batalla_explosion_boss>(k);
  // These eight names are aliases of BossOf<1> to BossOf<8>, not classes of their own. Up to 4 the
  // template derives from SingleShotBoss, above that from FanBoss.
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_01);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_02);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_03);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_04);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_05);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_06);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_07);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_08);
  add_kinds<obj_batalla_boss_09, obj_batalla_boss_10, obj_batalla_boss_11, obj_batalla_boss_12, obj_batalla_boss_13,
            obj_batalla_boss_14, obj_batalla_boss_15, obj_batalla_boss_16, obj_batalla_boss_17>(k);
  add_kinds<obj_batalla_boss_09_nave_01, obj_batalla_boss_10_nave_01, obj_batalla_boss_11_nave_01,
            obj_batalla_boss_12_nave_01, obj_batalla_boss_12_add>(k);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_13_nave_01);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_14_nave_01);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_14_nave_02);
  add_kinds<obj_batalla_boss_14_nave_03>(k);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_15_nave_01);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_15_nave_02);
  add_kinds<obj_batalla_boss_15_nave_03>(k);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_16_nave_01);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_17_roca_a);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_17_roca_b);
  VX_ADD_KIND_ALIAS(k, obj_batalla_boss_17_roca_c);
  // Bosses 1 to 3 fire the first of these, boss 4 the second, and bosses 5 to 8 the third.
  add_kinds<obj_batalla_boss_disparo_toward_jugador, obj_batalla_boss_04_disparo, obj_batalla_boss_disparo_angulo,
            obj_batalla_boss_03_escudo, obj_batalla_boss_escudo>(k);
  // A kind added below this call would not yet be in the registry when it runs.
  require_squadron_kinds(k);
}

}  // namespace vx
