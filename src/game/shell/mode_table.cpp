#include "game/shell/mode_table.h"

namespace vx {

// The kinds the rows name live in the modes' and the bosses' folders; the
// registry checks that each is registered.
class obj_clasico_boss;
class obj_clasico_nivel;
class obj_novato_nivel;
class obj_batalla_nivel;
class obj_bomber_nivel;
class obj_meteorito_nivel;
class obj_divozurir_nivel;
class obj_snake_nivel;
class obj_competicion_nivel;
class obj_racing_nivel;
class obj_destruccion_nivel;
class obj_spaceinvaders_nivel;
class obj_esquivar_nivel;

const std::array<Mode, kModes>& modes() {
  using S = GameState;
  using H = HelicopterRule;
  using V = SpeedValue;
  // clang-format off
  static const std::array<Mode, kModes> kTable = {{
      // id, prefix, flag, stage, score, flag_is_level,
      // starts_with, controller, goes_with_craft, name, level_name, icon,
      // tile, tile_frame, tile_place, won_event, lost_event, score_event, record_title,
      // speed_value, clock_cap_grows, no_clocks, level_copy, bombs_by_score, random_formations, vertical_boost, helicopter
      {ModeId::clasico, "clasico", &S::clasico_nivel, &S::clasico_stage, nullptr, false,
       kind_ref<obj_clasico_boss>(), kind_ref<obj_clasico_nivel>(), true, "Classic", "Classic", 5,
       "obj_modos_clasico", 0, 5, "CLASICO NIVEL COMPLETADO ", "MUERTES CLASICO ", nullptr, false,
       V::stage, true, true, true, false, false, false, H::chase},
      {ModeId::novato, "novato", &S::novato_nivel, &S::novato_stage, nullptr, false,
       kind_ref<obj_novato_nivel>(), kind_ref<obj_novato_nivel>(), true, "Rookie", "Rookie (level HUD)", 0,
       "obj_modos_novato", 0, 0, "NOVATO NIVEL COMPLETADO ", "MUERTES NOVATO ", nullptr, false,
       V::stage, true, false, true, false, false, false, H::hover},
      // Battle's flag is its level number; the boss fights have no drops of their own.
      {ModeId::batalla, "batalla", &S::batalla_nivel, &S::batalla_stage, nullptr, true,
       kind_ref<obj_batalla_nivel>(), kind_ref<obj_batalla_nivel>(), false, "Battle", "Battle", 6,
       "obj_modos_batalla", 2, 6, "BATALLA NIVEL COMPLETADO ", "MUERTES BATALLA ", nullptr, false,
       V::none, false, false, false, false, false, true, H::none},
      {ModeId::bomber, "bomber", &S::bomber_nivel, &S::bomber_stage, nullptr, false,
       kind_ref<obj_bomber_nivel>(), kind_ref<obj_bomber_nivel>(), true, "Expert", "Expert", 3,
       "obj_modos_bomber", 0, 3, "EXPERTO/BOMBER NIVEL COMPLETADO ", "MUERTES EXPERTO/BOMBER ", nullptr, false,
       V::stage, true, false, true, false, true, false, H::expert},
      // The lower-case name in its event is the game's own.
      {ModeId::meteorito, "meteorito", &S::meteorito_nivel, &S::meteorito_stage, nullptr, false,
       kind_ref<obj_meteorito_nivel>(), kind_ref<obj_meteorito_nivel>(), true, "Meteorite", "Meteorite", 1,
       "obj_modos_meteorito", 0, 1, "METEORITO NIVEL COMPLETADO ", "MUERTES meteorito ", nullptr, false,
       V::stage, true, false, true, false, false, false, H::none},
      {ModeId::divozurir, "divozurir", &S::divozurir_nivel, &S::divozurir_stage, nullptr, false,
       kind_ref<obj_divozurir_nivel>(), kind_ref<obj_divozurir_nivel>(), true, "DivozUrir", "DivozUrir", 4,
       "obj_modos_divozurir", 0, 4, "DIVOZURIR NIVEL COMPLETADO ", "MUERTES DIVOZURIR ", nullptr, false,
       V::stage, true, false, true, false, false, true, H::hover},
      {ModeId::snake, "snake", &S::snake_nivel, &S::snake_stage, nullptr, false,
       kind_ref<obj_snake_nivel>(), kind_ref<obj_snake_nivel>(), true, "Snake", "Snake", 2,
       "obj_modos_snake", 0, 2, "SNAKE NIVEL COMPLETADO ", "MUERTES SNAKE ", nullptr, false,
       V::stage, true, false, true, false, false, true, H::none},
      {ModeId::competicion, "competicion", &S::competicion_nivel, &S::competicion_stage, &S::competicion_reloj, false,
       kind_ref<obj_competicion_nivel>(), kind_ref<obj_competicion_nivel>(), true, "Competition", "Competition", 8,
       "obj_modos_competicion", 1, 8, nullptr, nullptr, "COMPETICION PUNTOS ", true,
       V::score, false, true, true, false, true, false, H::chase},
      // Racing's bombs follow its score; its rocks and moving bombs never fall.
      {ModeId::racing, "racing", &S::racing_nivel, &S::racing_stage, &S::racing_reloj, false,
       kind_ref<obj_racing_nivel>(), kind_ref<obj_racing_nivel>(), false, "Racing", "Racing", 7,
       "obj_modos_racing", 1, 7, nullptr, nullptr, "RACING PUNTOS ", true,
       V::score, false, true, false, true, false, false, H::none},
      {ModeId::destruccion, "destruccion", &S::destruccion_nivel, &S::destruccion_stage, &S::destruccion_reloj, false,
       kind_ref<obj_destruccion_nivel>(), kind_ref<obj_destruccion_nivel>(), false, "Destruction", "Destruction", 10,
       "obj_modos_destruccion", 1, 10, nullptr, nullptr, "DESTRUCCION PUNTOS ", false,
       V::score, false, true, true, false, true, false, H::none},
      {ModeId::spaceinvaders, "spaceinvaders", &S::spaceinvaders_nivel, &S::spaceinvaders_stage,
       &S::spaceinvaders_reloj, false,
       kind_ref<obj_spaceinvaders_nivel>(), kind_ref<obj_spaceinvaders_nivel>(), false, "Medals", "Medals", 9,
       "obj_modos_spaceinvaders", 1, 9, nullptr, nullptr, "SPACEINVADERS PUNTOS ", false,
       V::score, false, false, false, false, false, false, H::none},
      // Dodge's score does not speed the scroll: its rocks keep their pace.
      {ModeId::esquivar, "esquivar", &S::esquivar_nivel, &S::esquivar_stage, &S::esquivar_reloj, false,
       kind_ref<obj_esquivar_nivel>(), kind_ref<obj_esquivar_nivel>(), false, "Dodge", "Dodge", 11,
       "obj_modos_esquivar", 1, 11, nullptr, nullptr, "ESQUIVAR PUNTOS ", false,
       V::none, false, true, false, false, false, true, H::none},
  }};
  // clang-format on
  return kTable;
}

// Rows are in the order of ModeId.
const Mode& mode(ModeId id) { return modes()[static_cast<std::size_t>(id)]; }

void require_mode_kinds(KindRegistry& k) {
  for (const Mode& m : modes()) {
    k.require(m.starts_with, std::string("the mode row ") + m.prefix + "'s starts_with");
    k.require(m.controller, std::string("the mode row ") + m.prefix + "'s controller");
  }
}

}  // namespace vx
