#pragma once
// The game's sounds: every one is a recipe rendered by the synthesiser, so
// nothing is loaded from disk and everything can be edited in sounds.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// Names of every sound in the catalogue, in a fixed order.
const std::vector<std::string>& sound_names();
// The sound's PCM (stereo S16 interleaved, 44100 Hz); empty for an unknown name.
// Renders afresh on every call: ask once at start-up and keep the result.
std::vector<int16_t> sound_pcm(std::string_view name);
// True for the sounds that are meant to loop seamlessly (sound_musica, sound_escudo).
bool sound_loops(std::string_view name);

}  // namespace vx
