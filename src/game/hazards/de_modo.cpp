#include "game/hazards/de_modo.h"

#include "engine/core.h"
#include "game/hazards/movimiento.h"
#include "game/player/jugador.h"
#include "game/player/misil.h"
#include "game/player/poderes.h"
#include "game/player/velocidad.h"
#include "game/shell/mode_table.h"
#include "game/shell/pulso.h"

namespace vx {

namespace {

// The largest ball and the snake: their hit frame clears, they turn, and
// once `linea` pixels into the screen they launch themselves at the craft
// (once) and bounce from then on.
void caer_y_rebotar(Entity& e, double& control, double linea, double velocidad) {
  e.image_index = 0;
  e.angle += 2;
  if (e.y > linea && control == 0) {
    control = 1;
    if (const obj_jugador* craft = e.rt().first<obj_jugador>()) dirigir(e, craft->x, craft->y, velocidad);
  }
  if (control == 1) rebotar(e);
}

}  // namespace

void obj_esquivar_roca::fields(FieldSink& out) const {
  out.num("velocidad", velocidad);
  out.num("angulo", angulo);
}

void obj_esquivar_roca::on_spawn() {
  sprite = rt().sprite("spr_esquivar_roca");
  image_speed = 0;
  Rng& rng = rt().rng();
  // Across to the far side; a later match replaces an earlier heading.
  if (x < 0) dirigir(*this, 900, static_cast<double>(rng.irandom(0, 480)), 3);
  if (x > 800) dirigir(*this, -100, static_cast<double>(rng.irandom(0, 480)), 3);
  if (y < 0) dirigir(*this, static_cast<double>(rng.irandom(0, 800)), 500, 3);
  if (y > 480) dirigir(*this, static_cast<double>(rng.irandom(0, 800)), -100, 3);
  velocidad = rng.real(0.5, 5);
  angulo = static_cast<double>(rng.irandom(1, 2));
}

void obj_esquivar_roca::on_step() {
  if (x < -500 || x > 1300 || y < -300 || y > 800) {
    destroy();
    return;
  }
  girar(*this, angulo == 1, velocidad);
}

void obj_esquivar_roca::on_destroy() { rt().spawn<obj_explosion_enemigo>(x, y); }

void Bola::fields(FieldSink& out) const {
  out.num("velocidad", velocidad);
  out.num("vida", vida);
}

void Bola::preparar() {
  sprite = rt().sprite(sprite_);
  image_speed = 0;
  velocidad = 3 + st().divozurir_nivel / 20;
  vida = playing(st(), ModeId::divozurir) ? 1 : 0;
}

// A split piece sets off upward at a random slant.
void Bola::on_spawn() {
  preparar();
  dirigir(*this, static_cast<double>(rt().rng().irandom(-1000, 1800)), -10, velocidad);
}

void Bola::on_step() {
  image_index = 0;
  angle += 2;
  rebotar(*this);
  if (vida < 1) destroy();
}

void Bola::golpe(obj_clasico_misil&) {
  image_index = 1;
  vida -= 1;
}

void Bola::on_destroy() {
  rt().spawn<obj_explosion_enemigo>(x, y);
  if (pieza_) {
    pieza_(rt(), x, y);
    pieza_(rt(), x, y);
  } else {
    script_clasico_power_ups(game(), x, y);
  }
}

template <class T>
void spawn_piece(Runtime& rt, double x, double y) {
  rt.spawn<T>(x, y);
}

obj_divozurir_bola_400::obj_divozurir_bola_400() : Bola("spr_divozurir_bola_400", &spawn_piece<obj_divozurir_bola_100>) {}
obj_divozurir_bola_100::obj_divozurir_bola_100() : Bola("spr_divozurir_bola_100", &spawn_piece<obj_divozurir_bola_50>) {}
obj_divozurir_bola_50::obj_divozurir_bola_50() : Bola("spr_divozurir_bola_50", &spawn_piece<obj_divozurir_bola_25>) {}
obj_divozurir_bola_25::obj_divozurir_bola_25() : Bola("spr_divozurir_bola_25", nullptr) {}

void obj_divozurir_bola_400::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_400, obj_clasico_misil>(&obj_divozurir_bola_400::golpe_grande);
}
void obj_divozurir_bola_100::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_100, obj_clasico_misil>(&obj_divozurir_bola_100::golpe);
}
void obj_divozurir_bola_50::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_50, obj_clasico_misil>(&obj_divozurir_bola_50::golpe);
}
void obj_divozurir_bola_25::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_25, obj_clasico_misil>(&obj_divozurir_bola_25::golpe);
}

void obj_divozurir_bola_400::fields(FieldSink& out) const {
  Bola::fields(out);
  out.num("control", control);
}

// The largest ball falls in first, and launches itself at the craft 50 pixels into the screen.
void obj_divozurir_bola_400::on_spawn() {
  preparar();
  set_vspeed(5);
  control = 0;
}

void obj_divozurir_bola_400::on_step() {
  caer_y_rebotar(*this, control, 50, velocidad);
  if (vida < 1) destroy();
}

void obj_divozurir_bola_400::golpe_grande(obj_clasico_misil&) {
  image_index = 1;
  if (y > 50) vida -= 1;
}

void obj_snake_01::describe(KindRegistry& k) { k.touch(&obj_snake_01::golpe); }

void obj_snake_01::fields(FieldSink& out) const {
  out.num("control", control);
  out.num("velocidad", velocidad);
}

void obj_snake_01::on_spawn() {
  sprite = rt().sprite("spr_snake_01");
  image_speed = 0;
  x = static_cast<double>(rt().rng().irandom(60, 740));
  set_vspeed(5);
  control = 0;
  velocidad = 3.5;
}

void obj_snake_01::on_step() { caer_y_rebotar(*this, control, 100, velocidad); }

void obj_snake_01::golpe(obj_clasico_misil& m) {
  image_index = 1;
  m.destroy();
}

// The head, and a red glow left behind every frame: the fading trail is the body.
void obj_snake_01::on_draw() {
  draw_self();
  rt().flare(x, y, 22, 0xFF0000, 30);
}

// There is always a snake: a new one falls in from the top.
void obj_snake_01::on_destroy() {
  rt().spawn<obj_snake_01>(400, -200);
  rt().spawn<obj_explosion_enemigo>(x, y);
}

void obj_racing_moneda::on_spawn() {
  sprite = rt().sprite("spr_racing_moneda");
  image_speed = 0;
}

void obj_racing_moneda::on_step() {
  pulso(*this, control, 0.005, 0.95);
  script_velocidad_objeto(*this);
  if (y > 500) {
    game().sonar("sound_achievements");
    if (auto* craft = rt().first<obj_jugador>()) {
      // A missed coin costs a life whatever the craft's opacity.
      craft->vida -= 1;
      rt().spawn<obj_cristal_roto>(craft->x, craft->y);
    }
    destroy();
  }
}

}  // namespace vx
