#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr double kFadeInSeconds = 0.001;  // long enough not to click, short enough to keep a strike's edge
constexpr double kLimiterRelease = 0.15;  // seconds to recover 1/e of a reduction
constexpr float kFromS16 = 1.0f / 32768;

}  // namespace

double Mixer::class_gain(SoundClass c) {
  // Sixteen channels at -3 dBFS summed at unity would overload the limiter
  // all fight long: each class is set down so a busy fight only touches it.
  switch (c) {
    case SoundClass::effect: return 0.75;
    case SoundClass::cue: return 0.67;
    case SoundClass::ui: return 0.6;
    case SoundClass::music: return 0.85;
  }
  return 0.5;
}

Mixer::Mixer(int output_rate) {
  const double rate = output_rate > 0 ? output_rate : kClipRate;
  step_ = kClipRate / rate;
  fade_step_ = 1 / (kFadeSeconds * rate);
  release_coef_ = std::exp(-1 / (kLimiterRelease * rate));
  voices_.reserve(64);
}

void Mixer::add(const std::string& name, std::vector<std::int16_t> pcm, SoundClass cls) {
  if (pcm.size() < 2) return;
  take_clip(name, std::make_shared<Clip>(Clip{std::move(pcm), cls, {}}));
}

void Mixer::add_stream(const std::string& name, std::function<Reader()> open, SoundClass cls) {
  if (open) take_clip(name, std::make_shared<Clip>(Clip{{}, cls, std::move(open)}));
}

void Mixer::take_clip(const std::string& name, std::shared_ptr<const Clip> clip) {
  clips_[name] = std::move(clip);
  for (auto it = waiting_.begin(); it != waiting_.end();) {
    if (it->second == name) {
      const int channel = it->first;
      it = waiting_.erase(it);
      start(channel, name, true);
    } else {
      ++it;
    }
  }
}

Mixer::Voice* Mixer::voice_on(int channel) {
  for (Voice& v : voices_)
    if (v.channel == channel) return &v;
  return nullptr;
}

void Mixer::release(Voice& v) {
  v.channel = -1;
  v.fading = true;
}

void Mixer::start(int channel, const std::string& clip, bool loop) {
  waiting_.erase(channel);
  if (Voice* old = voice_on(channel)) release(*old);
  auto it = clips_.find(clip);
  if (it == clips_.end()) {
    if (loop) waiting_[channel] = clip;  // the music asked for in the first frames
    return;
  }
  Voice v;
  v.clip = it->second;
  v.channel = channel;
  v.loop = loop;
  v.gain = class_gain(v.clip->cls);
  if (v.clip->open) v.reader = v.clip->open();
  voices_.push_back(std::move(v));
}

void Mixer::set_gain(int channel, double gain) {
  if (Voice* v = voice_on(channel)) v->gain = class_gain(v->clip->cls) * gain;
}

void Mixer::halt(int channel) {
  waiting_.erase(channel);
  if (Voice* v = voice_on(channel)) release(*v);
}

int Mixer::voices() const { return static_cast<int>(voices_.size()); }

const std::int16_t* Mixer::samples(Voice& v, long ahead) {
  if (!v.reader) return v.clip->pcm.data();
  // Keep only what is still ahead, and read on as far as this call needs.
  const long drop = std::min(static_cast<long>(v.pos), static_cast<long>(v.chunk.size() / 2));
  v.chunk.erase(v.chunk.begin(), v.chunk.begin() + 2 * drop);
  v.pos -= drop;
  const long have = static_cast<long>(v.chunk.size() / 2), need = static_cast<long>(v.pos) + ahead + 1;
  if (need > have) {
    v.chunk.resize(2 * need);
    v.reader(v.chunk.data() + 2 * have, need - have);
  }
  return v.chunk.data();
}

void Mixer::render(std::int16_t* out, long frames, int channels) {
  channels = std::max(channels, 1);
  if (paused_ || frames <= 0) {
    std::fill(out, out + std::max(frames, 0L) * channels, std::int16_t{0});
    return;
  }
  sum_.assign(2 * frames, 0.0f);
  const double fade_in = 1 / (kFadeInSeconds * kClipRate / step_);
  for (Voice& v : voices_) {
    const long n = v.clip->frames();
    const std::int16_t* pcm = samples(v, static_cast<long>(step_ * frames) + 2);

    for (long i = 0; i < frames; ++i) {
      if (!v.loop && v.pos >= n - 1) {
        v.pos = n;  // done
        break;
      }
      if (v.fading) {
        v.level -= fade_step_;
        if (v.level <= 0) break;
      } else if (v.level < 1) {
        v.level = std::min(1.0, v.level + fade_in);
      }
      const long p = static_cast<long>(v.pos);
      const float f = static_cast<float>(v.pos - p);
      const long q = p + 1 < n ? p + 1 : 0;  // only a loop reads past its end
      const float l = pcm[2 * p] + (pcm[2 * q] - pcm[2 * p]) * f;
      const float r = pcm[2 * p + 1] + (pcm[2 * q + 1] - pcm[2 * p + 1]) * f;
      const float g = static_cast<float>(v.gain * v.level) * kFromS16;
      sum_[2 * i] += l * g;
      sum_[2 * i + 1] += r * g;
      v.pos += step_;
      if (v.loop && v.pos >= n) v.pos -= n;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) {
                                 return (v.fading && v.level <= 0) || (!v.loop && v.pos >= v.clip->frames());
                               }),
                voices_.end());

  // A peak follower that jumps up at once and falls back slowly: the gain it
  // gives brings every sample to the ceiling or below, without looking ahead.
  for (long i = 0; i < frames; ++i) {
    const double l = sum_[2 * i], r = sum_[2 * i + 1];
    envelope_ = std::max(std::max(std::fabs(l), std::fabs(r)), envelope_ * release_coef_);
    const double g = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0;
    const auto s16 = [](double x) { return static_cast<std::int16_t>(std::lround(x * 32767)); };
    std::int16_t* o = out + i * channels;
    if (channels == 1) {
      o[0] = s16(0.5 * (l + r) * g);
      continue;
    }
    o[0] = s16(l * g);
    o[1] = s16(r * g);
    for (int c = 2; c < channels; ++c) o[c] = 0;
  }
}

}  // namespace vx
