#pragma once
// The tap buttons of the menus and result screens: they pulse, ignore the
// pointer for their first second, dim while held and act when released over them.
#include "game/game.h"
#include "platform/draw.h"

namespace vx {

struct EstiloBoton {
  const char* sprite;
  double paso, minimo;  // pulse step and lower bound
  bool clic;            // plays sound_click when it acts
  const char* texto;    // label key
  Font fuente;
  double dx, dy, ancho;  // label offset from the button, wrap width
};

class BotonTap : public GameEntity {
 public:
  double control_tiempo = 0;  // 1 once armed
  double control = 0;         // pulse direction: 1 shrinking, 0 growing
  void on_spawn() override;
  void on_step() override;
  void on_timer(int k) override;
  void on_draw() override;
  void fields(FieldSink& out) const override;

 protected:
  explicit BotonTap(const EstiloBoton& e) : estilo_(e) {}
  virtual void accion() = 0;
  virtual void antes_de_tocar() {}  // per-kind step between the pulse and the pointer
  virtual void despues() {}         // per-kind step after the pointer
  virtual void dibujar_texto();
  const EstiloBoton& estilo_;
};

class obj_boton_menu_play : public BotonTap {
 public:
  double mostrar = 1;  // the label shows while 0
  obj_boton_menu_play();
  void on_spawn() override;
  void on_timer(int k) override;
  void fields(FieldSink& out) const override;

 protected:
  void accion() override;
  void dibujar_texto() override;
};

class obj_boton_idiomas : public BotonTap {
 public:
  obj_boton_idiomas();
  void on_spawn() override;

 protected:
  void antes_de_tocar() override;
  void accion() override;
};

class obj_boton_musica : public BotonTap {
 public:
  obj_boton_musica();

 protected:
  void accion() override;
  void despues() override;
};

class obj_boton_valorar : public BotonTap {
 public:
  obj_boton_valorar();

 protected:
  void accion() override;
};

class obj_boton_more_games : public BotonTap {
 public:
  obj_boton_more_games();

 protected:
  void accion() override;
};

class obj_boton_inicio : public BotonTap {
 public:
  obj_boton_inicio();

 protected:
  void accion() override;
};

class obj_boton_repetir : public BotonTap {
 public:
  obj_boton_repetir();

 protected:
  void accion() override;
};

class obj_boton_next_level : public BotonTap {
 public:
  obj_boton_next_level();

 protected:
  void antes_de_tocar() override;
  void accion() override;
};

}  // namespace vx
