// Writes every sound in the catalogue to DIR/<name>.wav so it can be listened
// to and measured, and prints each one's length, peak and render time.
//   sounds_to_wav DIR
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/sounds.h"
#include "platform/synth.h"

namespace {

// Writes the low byte first, as WAV requires, whatever the host's byte order: 44100 (0xAC44) goes
// out as 44 AC 00 00.
void put_u32(std::ofstream& f, std::uint32_t v) {
  const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
  f.write(b, 4);
}
void put_u16(std::ofstream& f, std::uint16_t v) {
  const char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
  f.write(b, 2);
}

// Expects interleaved left and right samples, to match the stereo header. A stream error sticks,
// so the one test at the end also covers earlier writes.
bool write_wav(const std::filesystem::path& path, const std::vector<std::int16_t>& pcm) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  const std::uint32_t rate = vx::synth::kSampleRate, bytes = static_cast<std::uint32_t>(pcm.size() * 2);
  f.write("RIFF", 4);
  // The RIFF size leaves out the 8 bytes up to and including itself: 36 more header bytes, then
  // the samples.
  put_u32(f, 36 + bytes);
  f.write("WAVEfmt ", 8);
  put_u32(f, 16);
  put_u16(f, 1);  // PCM
  put_u16(f, 2);  // stereo
  put_u32(f, rate);
  // Bytes per second: two channels of 2 bytes make a 4-byte frame, the block size written next.
  put_u32(f, rate * 4);
  put_u16(f, 4);
  put_u16(f, 16);
  f.write("data", 4);
  put_u32(f, bytes);
  // The cast keeps the bit pattern, so -2 becomes 0xFFFE.
  for (std::int16_t s : pcm) put_u16(f, static_cast<std::uint16_t>(s));
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sounds_to_wav: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  double total_ms = 0;
  int failures = 0;
  for (const std::string& name : vx::sound_names()) {
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<std::int16_t> pcm = vx::sound_pcm(name);
    // Taken before the peak scan and the file write, so neither counts as render time.
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
    total_ms += ms.count();
    int peak = 0;
    // Widening to int first lets -32768 be negated without overflow.
    for (std::int16_t s : pcm) peak = std::max(peak, s < 0 ? -int(s) : int(s));
    const std::filesystem::path out = dir / (name + ".wav");
    if (!write_wav(out, pcm)) {
      std::fprintf(stderr, "sounds_to_wav: cannot write %s\n", out.c_str());
      ++failures;
      // One unwritable file does not stop the rest; it only turns the exit code to 1.
      continue;
    }
    // Silence prints -999 because log10(0) is minus infinity; a peak of 16384 prints -6.02.
    std::printf("%-22s %7.3f s  peak %6.2f dBFS  %s  rendered in %.1f ms\n", name.c_str(),
                pcm.size() / 2.0 / vx::synth::kSampleRate, peak ? 20 * std::log10(peak / 32767.0) : -999.0,
                vx::sound_loops(name) ? "loops " : "      ", ms.count());
  }
  std::printf("all sounds rendered in %.1f ms\n", total_ms);
  return failures ? 1 : 0;
}
