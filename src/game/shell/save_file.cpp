#include "game/shell/save_file.h"

#include "platform/ini_store.h"

namespace vx {

namespace {

struct Entry {
  const char* section;
  const char* key;
  double GameState::*field;
};

#define E(sec, f) Entry{sec, "global." #f, &GameState::f}

// The file's order. The Competition and Racing bests stand twice, under two
// sections each, as older versions of the game read them. Loading reads the
// entries in this same order, each with the field's current value as its
// default, so the second of the doubled sections wins when it is present.
const Entry kEntries[] = {
    E("SEC2", musica), E("SEC99", language), E("SEC8", clasico_avion), E("SEC5", tiempo_min),
    E("SEC6", tiempo_sec), E("SEC101", novato_stage), E("SEC1", clasico_stage), E("SEC301", batalla_stage),
    E("SEC601", bomber_stage), E("SEC701", meteorito_stage), E("SEC801", divozurir_stage),
    E("SEC901", snake_stage), E("SEC1001", competicion_stage), E("SEC1011", racing_stage),
    E("SEC1002", competicion_stage), E("SEC1012", racing_stage), E("SEC1013", destruccion_stage),
    E("SEC1014", esquivar_stage), E("SEC1015", spaceinvaders_stage),
};

#undef E

}  // namespace

void script_cargar_datos(GameState& st, const std::string& path) {
  st.assign_startup_values();
  IniStore ini;
  ini.open(path);
  for (const Entry& e : kEntries) st.*(e.field) = ini.read_number(e.section, e.key, st.*(e.field));
}

bool script_guardar_datos(const GameState& st, const std::string& path) {
  IniStore ini;
  ini.create(path);
  for (const Entry& e : kEntries) ini.write_number(e.section, e.key, st.*(e.field));
  return ini.close();
}

}  // namespace vx
