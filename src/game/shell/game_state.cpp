/*
 * Resets the game state, repairs its stored fields and reaches its fields by name. The start-up
 * values exist once, as the struct's member initialisers: both the reset and the repair build a
 * fresh GameState and take them from it. Access by name goes through a constant table of member
 * pointers, so one lookup serves numbers, texts and sprites.
 */
#include "game/shell/game_state.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "game/text/texts.h"
#include "platform/numbers.h"

namespace vx {

void GameState::assign_startup_values() {
  // The member initialisers are the start-up values; the fields the game
  // gives none keep what they hold.
  GameState fresh;
  // These members have initialisers or default to empty as well, so without these copies the
  // assignment below would clear them. A new field that must survive a reset needs its own line
  // here.
  fresh.analiticas_version = std::move(analiticas_version);
  fresh.clasico_skill_left = std::move(clasico_skill_left);
  fresh.health = health;
  fresh.clasico_reloj_total = clasico_reloj_total;
  fresh.numero_de_powerup_relojes = numero_de_powerup_relojes;
  fresh.angulo_1 = angulo_1;
  fresh.angulo_2 = angulo_2;
  fresh.best_before_run = best_before_run;
  *this = std::move(fresh);
}

void GameState::keep_stored_fields_in_range() {
  const GameState fresh;  // its members hold the start-up values
  auto keep = [](double& v, double lo, double hi, double start_up) {
    // The finite test comes first, because NaN has no place between two bounds. A finite value
    // goes to the nearest bound when outside: 75 seconds become 59, while NaN seconds become the
    // start-up 0.
    v = std::isfinite(v)
            ? static_cast<double>(clamp_to_whole(v, static_cast<long long>(lo), static_cast<long long>(hi), 0))
            : start_up;
  };
  keep(musica, 0, 1, fresh.musica);
  keep(language, 0, text::kLanguages, fresh.language);
  keep(clasico_avion, 1, 15, fresh.clasico_avion);
  keep(tiempo_min, 0, kStageBound, fresh.tiempo_min);
  keep(tiempo_sec, 0, 59, fresh.tiempo_sec);
  // The fallback differs by field although the bounds are shared: NaN in clasico_stage gives 1, in
  // racing_stage 0.
  for (double GameState::*f :
       {&GameState::novato_stage, &GameState::meteorito_stage, &GameState::snake_stage, &GameState::bomber_stage,
        &GameState::divozurir_stage, &GameState::clasico_stage, &GameState::batalla_stage,
        &GameState::competicion_stage, &GameState::racing_stage, &GameState::spaceinvaders_stage,
        &GameState::destruccion_stage, &GameState::esquivar_stage})
    keep(this->*f, -kStageBound, kStageBound, fresh.*f);
}

namespace {

// Laid out by hand: the fields in rows, as the dump lists them.
// clang-format off
#define NUM(f) FieldRef{#f, FieldType::number, &GameState::f, nullptr}
// The # operator makes the field's own identifier its lookup name, so renaming a member also
// renames it for set and dump.
#define TXT(f) FieldRef{#f, FieldType::text, nullptr, &GameState::f}
#define SPR(f) FieldRef{#f, FieldType::sprite, nullptr, &GameState::f}

const std::vector<FieldRef> kFields = {
    NUM(musica), NUM(language), NUM(clasico_avion), NUM(tiempo_min), NUM(tiempo_sec),
    NUM(novato_stage), NUM(meteorito_stage), NUM(snake_stage), NUM(bomber_stage), NUM(divozurir_stage),
    NUM(clasico_stage), NUM(batalla_stage), NUM(competicion_stage), NUM(racing_stage),
    NUM(spaceinvaders_stage), NUM(destruccion_stage), NUM(esquivar_stage),
    TXT(analiticas_version), TXT(bannerId), NUM(intersticial), SPR(clasico_spr_clasico_avion),
    NUM(clasico_velocidad), TXT(clasico_skill_left), NUM(clasico_skill_ojo), NUM(clasico_web),
    NUM(clasico_velocidad_enemigos), NUM(health), NUM(clasico_reloj), NUM(clasico_reloj_total),
    NUM(numero_de_powerup_relojes), NUM(angulo_1), NUM(angulo_2),
    NUM(novato_nivel), NUM(meteorito_nivel), NUM(snake_nivel), NUM(bomber_nivel), NUM(divozurir_nivel),
    NUM(clasico_nivel), NUM(batalla_nivel), NUM(competicion_nivel), NUM(racing_nivel),
    NUM(spaceinvaders_nivel), NUM(destruccion_nivel), NUM(esquivar_nivel),
    NUM(competicion_reloj), NUM(racing_reloj), NUM(spaceinvaders_reloj), NUM(destruccion_reloj),
    NUM(esquivar_reloj),
};

#undef NUM
#undef TXT
#undef SPR
// clang-format on

}  // namespace

const std::vector<FieldRef>& state_fields() { return kFields; }

const FieldRef* find_state_field(std::string_view name) {
  for (const FieldRef& f : kFields)
    if (f.name == name) return &f;
  return nullptr;
}

bool set_state_field(GameState& st, std::string_view name, std::string_view value) {
  const FieldRef* f = find_state_field(name);
  if (!f) return false;
  // Text and sprite rows have a null num, so they must return before the numeric part below.
  if (f->type != FieldType::number) {
    st.*(f->str) = std::string(value);
    return true;
  }
  double d = 0;
  // The number is parsed into a local first, so a failed read leaves the field untouched.
  if (!read_real(value, d)) return false;
  st.*(f->num) = d;
  return true;
}

}  // namespace vx
