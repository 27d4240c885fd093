#include "game/hazards/mode_enemies.h"

#include "engine/core.h"
#include "game/hazards/motion.h"
#include "game/player/craft.h"
#include "game/player/missile.h"
#include "game/player/power_ups.h"
#include "game/player/scroll_speed.h"
#include "game/shell/mode_table.h"
#include "game/shell/pulse.h"

namespace vx {

namespace {

// The largest ball and the snake: their hit frame clears, they turn, and
// once `line` pixels into the screen they launch themselves at the craft
// (once) and bounce from then on.
void fall_then_bounce(Entity& e, double& control, double line, double speed) {
  e.image_index = 0;
  e.angle += 2;
  if (e.y > line && control == 0) {
    control = 1;
    if (const obj_jugador* craft = e.rt().first<obj_jugador>()) head_toward(e, craft->x, craft->y, speed);
  }
  if (control == 1) bounce(e);
}

}  // namespace

void obj_esquivar_roca::fields(FieldSink& out) const {
  out.num("velocidad", velocidad);
  out.num("angulo", angulo);
}

void obj_esquivar_roca::on_spawn() {
  sprite = rt().sprite("spr_dodge_rock");
  image_speed = 0;
  Rng& rng = rt().rng();
  // Across to the far side; a later match replaces an earlier heading.
  if (x < 0) head_toward(*this, 900, static_cast<double>(rng.irandom(0, 480)), 3);
  if (x > 800) head_toward(*this, -100, static_cast<double>(rng.irandom(0, 480)), 3);
  if (y < 0) head_toward(*this, static_cast<double>(rng.irandom(0, 800)), 500, 3);
  if (y > 480) head_toward(*this, static_cast<double>(rng.irandom(0, 800)), -100, 3);
  velocidad = rng.real(0.5, 5);
  angulo = static_cast<double>(rng.irandom(1, 2));
}

void obj_esquivar_roca::on_step() {
  if (x < -500 || x > 1300 || y < -300 || y > 800) {
    destroy();
    return;
  }
  spin(*this, angulo == 1, velocidad);
}

void obj_esquivar_roca::on_destroy() { rt().spawn<obj_explosion_enemigo>(x, y); }

void Ball::fields(FieldSink& out) const {
  out.num("velocidad", velocidad);
  out.num("vida", vida);
}

void Ball::prepare() {
  sprite = rt().sprite(sprite_);
  image_speed = 0;
  velocidad = 3 + st().divozurir_nivel / 20;
  vida = playing(st(), ModeId::divozurir) ? 1 : 0;
}

// A split piece sets off upward at a random slant.
void Ball::on_spawn() {
  prepare();
  head_toward(*this, static_cast<double>(rt().rng().irandom(-1000, 1800)), -10, velocidad);
}

void Ball::on_step() {
  image_index = 0;
  angle += 2;
  bounce(*this);
  if (vida < 1) destroy();
}

void Ball::missile_hit(obj_clasico_misil&) {
  image_index = 1;
  vida -= 1;
}

void Ball::on_destroy() {
  rt().spawn<obj_explosion_enemigo>(x, y);
  if (piece_) {
    piece_(rt(), x, y);
    piece_(rt(), x, y);
  } else {
    script_clasico_power_ups(game(), x, y);
  }
}

template <class T>
void spawn_piece(Runtime& rt, double x, double y) {
  rt.spawn<T>(x, y);
}

obj_divozurir_bola_400::obj_divozurir_bola_400()
    : Ball("spr_divozurir_ball_400", &spawn_piece<obj_divozurir_bola_100>) {}
obj_divozurir_bola_100::obj_divozurir_bola_100()
    : Ball("spr_divozurir_ball_100", &spawn_piece<obj_divozurir_bola_50>) {}
obj_divozurir_bola_50::obj_divozurir_bola_50() : Ball("spr_divozurir_ball_50", &spawn_piece<obj_divozurir_bola_25>) {}
obj_divozurir_bola_25::obj_divozurir_bola_25() : Ball("spr_divozurir_ball_25", nullptr) {}

void obj_divozurir_bola_400::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_400, obj_clasico_misil>(&obj_divozurir_bola_400::missile_hit_largest);
}
void obj_divozurir_bola_100::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_100, obj_clasico_misil>(&obj_divozurir_bola_100::missile_hit);
}
void obj_divozurir_bola_50::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_50, obj_clasico_misil>(&obj_divozurir_bola_50::missile_hit);
}
void obj_divozurir_bola_25::describe(KindRegistry& k) {
  k.touch<obj_divozurir_bola_25, obj_clasico_misil>(&obj_divozurir_bola_25::missile_hit);
}

void obj_divozurir_bola_400::fields(FieldSink& out) const {
  Ball::fields(out);
  out.num("control", control);
}

// The largest ball falls in first, and launches itself at the craft 50 pixels into the screen.
void obj_divozurir_bola_400::on_spawn() {
  prepare();
  set_vspeed(5);
  control = 0;
}

void obj_divozurir_bola_400::on_step() {
  fall_then_bounce(*this, control, 50, velocidad);
  if (vida < 1) destroy();
}

void obj_divozurir_bola_400::missile_hit_largest(obj_clasico_misil&) {
  image_index = 1;
  if (y > 50) vida -= 1;
}

void obj_snake_01::describe(KindRegistry& k) { k.touch(&obj_snake_01::missile_hit); }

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

void obj_snake_01::on_step() { fall_then_bounce(*this, control, 100, velocidad); }

void obj_snake_01::missile_hit(obj_clasico_misil& m) {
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
  sprite = rt().sprite("spr_racing_coin");
  image_speed = 0;
}

void obj_racing_moneda::on_step() {
  pulse(*this, control, 0.005, 0.95);
  fall_then_leave(*this, 500, [this] {
    play_sound("sound_achievements");
    if (auto* craft = rt().first<obj_jugador>()) {
      // A missed coin costs a life whatever the craft's opacity.
      craft->vida -= 1;
      rt().spawn<obj_cristal_roto>(craft->x, craft->y);
    }
  });
}

}  // namespace vx
