#pragma once
// The base of the game's kinds, apart from the game's context: a kind's
// header needs neither the save writer nor the services, so a change to
// those rebuilds only the code that uses them.
#include <string>
#include <string_view>

#include "engine/runtime.h"
#include "game/shell/game_state.h"

namespace vx {

class Game;

inline Game& game_of(Runtime& rt) { return *static_cast<Game*>(rt.owner); }
// The state of the game whose runtime this is.
GameState& state_of(Runtime& rt);
// The game's runtime and state, for code that is handed the game.
Runtime& runtime_of(Game& g);
GameState& state_of(Game& g);

// The entity plus short ways to the game.
class GameEntity : public Entity {
 protected:
  Game& game() const { return game_of(rt()); }
  GameState& st() const { return state_of(rt()); }
  // Game::play_sound, for the kinds that need no other service.
  void play_sound(const std::string& sound, int priority = 50, std::string_view variation = {}) const;
};

}  // namespace vx
