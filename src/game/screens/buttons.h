#pragma once
// The tap buttons of the menus and result screens: they pulse, ignore the
// pointer for their first second, dim while held and act when released over them.
#include "game/game_entity.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace vx {

// The least a touch target takes each way, in logical pixels: 48 CSS px (a
// thumb's 9 mm) on a 640 x 360 phone that gives 40 px of each side to a notch
// is 69 logical px.
constexpr double kThumbSize = 70;

// The box of an entity's shape drawn `size` times larger, grown about its
// centre to a thumb's size where it falls short.
ScreenBox thumb_area(const Entity& e, double size = 1);

struct ButtonStyle {
  const char* sprite;
  double step, minimum;  // pulse step and lower bound
  bool click;            // plays sound_click when it acts
  const char* label;     // label key
  Font font;
  double dx, dy, width;  // label offset from the button, wrap width
  double size = 1;       // drawn this much larger than its picture, and as large to the pointer
  double key_dy = 82;    // where the Enter key cap stands below the button that Enter presses
};

class TapButton : public GameEntity {
 public:
  double control_tiempo = 0;  // 1 once armed
  double control = 0;         // pulse direction: 1 shrinking, 0 growing
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_draw() override;
  void fields(FieldSink& out) const override;
  // Where a touch or the pointer hits it: its picture's shape at its current scale, a thumb at least.
  ScreenBox touch_area() const { return thumb_area(*this, style_.size); }

 protected:
  explicit TapButton(const ButtonStyle& e) : style_(e) {}
  virtual void act() = 0;
  // True for the button that Enter (a pad's Start) presses on its screen: the one that leads on.
  virtual bool answers_enter() const { return false; }
  virtual void before_pointer() {}  // per-kind step between the pulse and the pointer
  virtual void after_pointer() {}   // per-kind step after the pointer
  virtual void draw_label();
  const ButtonStyle& style_;

 private:
  void draw_enter_key();
};

class obj_boton_menu_play : public TapButton {
 public:
  double mostrar = 1;  // the label shows while 0
  obj_boton_menu_play();
  void on_spawn() override;
  void on_timer(int k) override;
  void fields(FieldSink& out) const override;

 protected:
  void act() override;
  bool answers_enter() const override { return true; }
  void draw_label() override;
};

class obj_boton_idiomas : public TapButton {
 public:
  obj_boton_idiomas();
  void on_spawn() override;

 protected:
  void before_pointer() override;
  void act() override;
};

class obj_boton_musica : public TapButton {
 public:
  obj_boton_musica();

 protected:
  void act() override;
  void after_pointer() override;
};

class obj_boton_valorar : public TapButton {
 public:
  obj_boton_valorar();

 protected:
  void act() override;
};

class obj_boton_more_games : public TapButton {
 public:
  obj_boton_more_games();

 protected:
  void act() override;
};

class obj_boton_inicio : public TapButton {
 public:
  obj_boton_inicio();

 protected:
  void act() override;
};

class obj_boton_repetir : public TapButton {
 public:
  obj_boton_repetir();

 protected:
  void act() override;
  bool answers_enter() const override;  // where no next-level button leads on
};

class obj_boton_next_level : public TapButton {
 public:
  obj_boton_next_level();

 protected:
  void before_pointer() override;
  void act() override;
  bool answers_enter() const override { return true; }
};

}  // namespace vx
