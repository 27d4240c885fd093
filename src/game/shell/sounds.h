#pragma once
// The game's sounds: every one is a recipe rendered by the synthesiser, so
// nothing is loaded from disk and everything can be edited in sounds.cpp.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound.h"

namespace vx {

// Names of every sound in the catalogue, in a fixed order: the game's
// sounds, then the variations the sound layer may play in their place.
const std::vector<std::string>& sound_names();
// The sound's PCM (stereo S16 interleaved, 44100 Hz); empty for an unknown name.
// Renders afresh on every call: ask once at start-up and keep the result.
std::vector<int16_t> sound_pcm(std::string_view name);
// True for the sounds that are meant to loop seamlessly (sound_musica, sound_escudo).
bool sound_loops(std::string_view name);
// True for the sounds too long to keep whole (the music): the device plays
// them from sound_reader as they sound.
bool sound_streams(std::string_view name);
// A fresh reader of a looping sound from its start, endless: each call fills
// that many frames of the same PCM as sound_pcm (from its second time round:
// the first has no tails of a previous pass). Empty for a one-shot or an
// unknown name. The first call for a sound takes a pass through it to find its level.
std::function<void(std::int16_t*, long)> sound_reader(std::string_view name);
// What the sound is for, which sets its level in the mix (effect for an unknown name).
SoundClass sound_class(std::string_view name);

// Variations of sound_explosion, asked for by the event that explodes.
inline constexpr const char* kExplosionTick = "explosion_tick";    // a hit that does not kill
inline constexpr const char* kExplosionHeavy = "explosion_heavy";  // the craft's or a boss's end

}  // namespace vx
