/*
 * Holds the constant table that describes each mode and gives access to it by ModeId. A row joins
 * a mode's state fields, kinds, texts, events and rule switches, so shared code can loop over rows
 * or follow their member pointers instead of naming modes. The table keeps no play state itself:
 * the flags, stages and scores stay in the GameState passed to the helpers. Registration code can
 * hand its registry to require_mode_kinds, which asks for a check of both kinds in each row.
 */
#include "game/shell/mode_table.h"

namespace vx {

// The kinds the rows name live in the modes' and the bosses' folders; the
// registry checks that each is registered.
class obj_clasico_boss;
// Classic is the one row whose two kinds differ: the level-start tap creates the boss, and this
// class is named only as the controller. The other rows give their nivel class for both.
class obj_clasico_nivel;
class obj_novato_nivel;
// Battle's row leaves goes_with_craft off, so this controller is not removed with the craft. It
// also leaves speed_value and helicopter at none.
class obj_batalla_nivel;
// The code says bomber where the player reads Expert: the prefix, fields and kinds use the first,
// the text keys the second. Search for both when changing this mode.
class obj_bomber_nivel;
class obj_meteorito_nivel;
class obj_divozurir_nivel;
class obj_snake_nivel;
// This and the four controllers below belong to the score modes. Their rows set the score pointer
// and a score_event, and leave won_event and lost_event null, so code that sends result events
// must test for null.
class obj_competicion_nivel;
class obj_racing_nivel;
class obj_destruccion_nivel;
// Medals is the one score mode that leaves no_clocks off.
class obj_spaceinvaders_nivel;
class obj_esquivar_nivel;

// The rows must stand in the order of ModeId, since mode() uses the enum value as an index and
// nothing here compares it with the row's id. Racing, for example, is value 8 and so the ninth
// row, though its icon and tile_place are 7: those two number the pictures and places, not the
// rows. A new mode needs the enum, kModes and a row changed together. The table is built on the
// first call and lives until the program ends, so references to its rows stay valid. Designated
// initialisers must follow the member order of Mode.
const std::array<Mode, kModes>& modes() {
  using S = GameState;
  using H = HelicopterRule;
  using V = SpeedValue;
  // clang-format off
  static const std::array<Mode, kModes> kTable = {{
      {.id = ModeId::clasico, .prefix = "clasico",
       .flag = &S::clasico_nivel, .stage = &S::clasico_stage,
       .starts_with = kind_ref<obj_clasico_boss>(), .controller = kind_ref<obj_clasico_nivel>(),
       .goes_with_craft = true, .name = "Classic", .level_name = "Classic", .icon = 5,
       .tile = "obj_modos_clasico", .tile_frame = 0, .tile_place = 5,
       .won_event = "CLASICO NIVEL COMPLETADO ", .lost_event = "MUERTES CLASICO ",
       .speed_value = V::stage, .clock_cap_grows = true, .no_clocks = true, .level_copy = true,
       .helicopter = H::chase},
      {.id = ModeId::novato, .prefix = "novato",
       .flag = &S::novato_nivel, .stage = &S::novato_stage,
       .starts_with = kind_ref<obj_novato_nivel>(), .controller = kind_ref<obj_novato_nivel>(),
       .goes_with_craft = true, .name = "Rookie", .level_name = "Rookie (level HUD)", .icon = 0,
       .tile = "obj_modos_novato", .tile_frame = 0, .tile_place = 0,
       .won_event = "NOVATO NIVEL COMPLETADO ", .lost_event = "MUERTES NOVATO ",
       .speed_value = V::stage, .clock_cap_grows = true, .level_copy = true,
       .helicopter = H::hover},
      // Battle's flag is its level number; the boss fights have no drops of their own.
      {.id = ModeId::batalla, .prefix = "batalla",
       .flag = &S::batalla_nivel, .stage = &S::batalla_stage, .flag_is_level = true,
       .starts_with = kind_ref<obj_batalla_nivel>(), .controller = kind_ref<obj_batalla_nivel>(),
       .name = "Battle", .level_name = "Battle", .icon = 6,
       .tile = "obj_modos_batalla", .tile_frame = 2, .tile_place = 6,
       .won_event = "BATALLA NIVEL COMPLETADO ", .lost_event = "MUERTES BATALLA ",
       .vertical_boost = true},
      {.id = ModeId::bomber, .prefix = "bomber",
       .flag = &S::bomber_nivel, .stage = &S::bomber_stage,
       .starts_with = kind_ref<obj_bomber_nivel>(), .controller = kind_ref<obj_bomber_nivel>(),
       .goes_with_craft = true, .name = "Expert", .level_name = "Expert", .icon = 3,
       .tile = "obj_modos_bomber", .tile_frame = 0, .tile_place = 3,
       .won_event = "EXPERTO/BOMBER NIVEL COMPLETADO ", .lost_event = "MUERTES EXPERTO/BOMBER ",
       .speed_value = V::stage, .clock_cap_grows = true, .level_copy = true,
       .random_formations = true, .helicopter = H::expert},
      // The lower-case name in its event is the game's own.
      {.id = ModeId::meteorito, .prefix = "meteorito",
       .flag = &S::meteorito_nivel, .stage = &S::meteorito_stage,
       .starts_with = kind_ref<obj_meteorito_nivel>(), .controller = kind_ref<obj_meteorito_nivel>(),
       .goes_with_craft = true, .name = "Meteorite", .level_name = "Meteorite", .icon = 1,
       .tile = "obj_modos_meteorito", .tile_frame = 0, .tile_place = 1,
       .won_event = "METEORITO NIVEL COMPLETADO ", .lost_event = "MUERTES meteorito ",
       .speed_value = V::stage, .clock_cap_grows = true, .level_copy = true},
      {.id = ModeId::divozurir, .prefix = "divozurir",
       .flag = &S::divozurir_nivel, .stage = &S::divozurir_stage,
       .starts_with = kind_ref<obj_divozurir_nivel>(), .controller = kind_ref<obj_divozurir_nivel>(),
       .goes_with_craft = true, .name = "DivozUrir", .level_name = "DivozUrir", .icon = 4,
       .tile = "obj_modos_divozurir", .tile_frame = 0, .tile_place = 4,
       .won_event = "DIVOZURIR NIVEL COMPLETADO ", .lost_event = "MUERTES DIVOZURIR ",
       .speed_value = V::stage, .clock_cap_grows = true, .level_copy = true,
       .vertical_boost = true, .helicopter = H::hover},
      {.id = ModeId::snake, .prefix = "snake",
       .flag = &S::snake_nivel, .stage = &S::snake_stage,
       .starts_with = kind_ref<obj_snake_nivel>(), .controller = kind_ref<obj_snake_nivel>(),
       .goes_with_craft = true, .name = "Snake", .level_name = "Snake", .icon = 2,
       .tile = "obj_modos_snake", .tile_frame = 0, .tile_place = 2,
       .won_event = "SNAKE NIVEL COMPLETADO ", .lost_event = "MUERTES SNAKE ",
       .speed_value = V::stage, .clock_cap_grows = true, .level_copy = true,
       .vertical_boost = true},
      {.id = ModeId::competicion, .prefix = "competicion",
       .flag = &S::competicion_nivel, .stage = &S::competicion_stage, .score = &S::competicion_reloj,
       .starts_with = kind_ref<obj_competicion_nivel>(), .controller = kind_ref<obj_competicion_nivel>(),
       .goes_with_craft = true, .name = "Competition", .level_name = "Competition", .icon = 8,
       .tile = "obj_modos_competicion", .tile_frame = 1, .tile_place = 8,
       .score_event = "COMPETICION PUNTOS ", .record_title = true,
       .speed_value = V::score, .no_clocks = true, .level_copy = true,
       .random_formations = true, .helicopter = H::chase},
      // Racing's bombs follow its score; its rocks and moving bombs never fall.
      {.id = ModeId::racing, .prefix = "racing",
       .flag = &S::racing_nivel, .stage = &S::racing_stage, .score = &S::racing_reloj,
       .starts_with = kind_ref<obj_racing_nivel>(), .controller = kind_ref<obj_racing_nivel>(),
       .name = "Racing", .level_name = "Racing", .icon = 7,
       .tile = "obj_modos_racing", .tile_frame = 1, .tile_place = 7,
       .score_event = "RACING PUNTOS ", .record_title = true,
       .speed_value = V::score, .no_clocks = true,
       .bombs_by_score = true},
      {.id = ModeId::destruccion, .prefix = "destruccion",
       .flag = &S::destruccion_nivel, .stage = &S::destruccion_stage, .score = &S::destruccion_reloj,
       .starts_with = kind_ref<obj_destruccion_nivel>(), .controller = kind_ref<obj_destruccion_nivel>(),
       .name = "Destruction", .level_name = "Destruction", .icon = 10,
       .tile = "obj_modos_destruccion", .tile_frame = 1, .tile_place = 10,
       .score_event = "DESTRUCCION PUNTOS ",
       .speed_value = V::score, .no_clocks = true, .level_copy = true,
       .random_formations = true},
      {.id = ModeId::spaceinvaders, .prefix = "spaceinvaders",
       .flag = &S::spaceinvaders_nivel, .stage = &S::spaceinvaders_stage, .score = &S::spaceinvaders_reloj,
       .starts_with = kind_ref<obj_spaceinvaders_nivel>(), .controller = kind_ref<obj_spaceinvaders_nivel>(),
       .name = "Medals", .level_name = "Medals", .icon = 9,
       .tile = "obj_modos_spaceinvaders", .tile_frame = 1, .tile_place = 9,
       .score_event = "SPACEINVADERS PUNTOS ",
       .speed_value = V::score},
      // Dodge's score does not speed the scroll: its rocks keep their pace.
      {.id = ModeId::esquivar, .prefix = "esquivar",
       .flag = &S::esquivar_nivel, .stage = &S::esquivar_stage, .score = &S::esquivar_reloj,
       .starts_with = kind_ref<obj_esquivar_nivel>(), .controller = kind_ref<obj_esquivar_nivel>(),
       .name = "Dodge", .level_name = "Dodge", .icon = 11,
       .tile = "obj_modos_esquivar", .tile_frame = 1, .tile_place = 11,
       .score_event = "ESQUIVAR PUNTOS ",
       .no_clocks = true,
       .vertical_boost = true},

  }};
  // clang-format on
  return kTable;
}

// Rows are in the order of ModeId.
const Mode& mode(ModeId id) { return modes()[static_cast<std::size_t>(id)]; }

// Going through modes() covers a newly added row without a change here. A row that names one kind
// twice makes two requests, each with its own description, so a message can tell which member is
// meant.
void require_mode_kinds(KindRegistry& k) {
  for (const Mode& m : modes()) {
    // The std::string is needed because prefix is a plain char pointer, and two pointers cannot be
    // joined with +. For Racing the text reads "the mode row racing's starts_with".
    k.require(m.starts_with, std::string("the mode row ") + m.prefix + "'s starts_with");
    k.require(m.controller, std::string("the mode row ") + m.prefix + "'s controller");
  }
}

}  // namespace vx
