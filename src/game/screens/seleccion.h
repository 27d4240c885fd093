#pragma once
// The spacecraft selection: fifteen craft tiles, the Play button, the speed
// bar and the power box, over a live preview of the chosen craft firing.
#include "game/game.h"
#include "game/player/reactions.h"

namespace vx {

// The power's shown name (text key) and icon for a clasico_skill_left value; null for none.
struct Habilidad {
  const char* poder;
  const char* nombre;
  const char* icono;
};
const Habilidad* habilidad(const std::string& poder);

class TileAvion : public GameEntity {
 public:
  double control_index = 0;
  double image_num = 10;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  void fields(FieldSink& out) const override;
  int numero() const { return n_; }

 protected:
  explicit TileAvion(int n) : n_(n) {}
  int n_;
};

template <int N>
class TileAvionN : public TileAvion {
 public:
  TileAvionN() : TileAvion(N) {}
};

class obj_seleccion_player : public GameEntity {
 public:
  static void describe(KindRegistry& k) { k.set_trait<obj_seleccion_player>(trait::preview_screen, 1); }
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
};

// The Play button: pulses, no arming delay, leads to the level.
class obj_clasico_seleccion_avion_big : public GameEntity {
 public:
  static void describe(KindRegistry& k) { k.set_trait<obj_clasico_seleccion_avion_big>(trait::preview_anchor, 1); }
  double control = 0;
  void on_spawn() override;
  void on_step() override;
  void on_draw() override;
  void fields(FieldSink& out) const override { out.num("control", control); }
};

class obj_clasico_healthbar_velocidad : public GameEntity {
 public:
  void on_spawn() override;
  void on_draw() override;
};

class obj_clasico_healthbar_habilidades : public GameEntity {
 public:
  void on_draw() override;
};

// Registers the fifteen tile kinds and places the screen's entities.
void registrar_tiles_avion(KindRegistry& k);
void colocar_seleccion(Runtime& rt);

}  // namespace vx
