// Fuzz target: the decoder of a shared run's link. An input whose first
// byte is even is the link's text as given; one whose first byte is odd is
// a run's unpacked bytes, sealed here into a link whose head and checksum
// hold, so the fuzzer reaches the run's reader past the checksum. Beyond
// the sanitizers it checks that a refusal says why, and that a run read
// makes a link again that reads back the same run.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/run_link.h"
#include "script_kinds.h"

namespace {

using vx::fuzz::kinds;
using vx::fuzz::same;

bool same(const vx::RunLink& a, const vx::RunLink& b) {
  if (a.scene != b.scene || a.seed != b.seed || a.sets != b.sets || a.events.size() != b.events.size()) return false;
  if (a.device.language != b.device.language || a.device.os != b.device.os ||
      a.device.touch_screen != b.device.touch_screen || a.device.model != b.device.model ||
      a.device.display_width != b.device.display_width)
    return false;
  for (std::size_t i = 0; i < a.events.size(); ++i)
    if (!same(a.events[i], b.events[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string text = (data[0] & 1) ? "#run=" + vx::seal_payload(vx::kLinkFormat, vx::kSimulationVersion,
                                                                      rest.size(), vx::deflate_run_bytes(rest))
                                         : rest;
  vx::RunLink run;
  const vx::LinkResult r = vx::decode_link(text, kinds(), run);
  if (!r) {
    if (r.reason.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::string payload, error;
  if (!vx::encode_run(run, payload, error)) {
    // Only a run packed tighter than this game packs can be too long to pack again.
    if (text.size() < vx::kMaxLinkText / 2) std::abort();
    return 0;
  }
  vx::RunLink again;
  if (!vx::decode_link("#run=" + payload, kinds(), again) || !same(run, again)) std::abort();
  return 0;
}
