// clang-format off
// Build from the repo root: clang++ -std=c++20 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -I src src/platform/KeyDecoder.cpp src/platform/KeySequences.cpp src/platform/PcKeys.cpp src/platform/Charset.cpp tests/fuzz/key_decoder_fuzz.cpp -o /tmp/keyfuzz; run: /tmp/keyfuzz -max_total_time=60
// clang-format on
//
// The first byte chooses the character set. Then comes a run of pieces, each a
// control byte, a length byte and the bytes. The control byte's low seven bits give
// the time since the piece before in milliseconds: 0 to 63 as they are, around
// EscapeWait, and 64 to 127 as the stretch of 64 that ends just past SequenceWait;
// its high bit makes the device wake at the decoder's deadline first, when that
// comes before the piece. Whatever the bytes, every key must be one a PC keyboard
// gives, and nothing may stay pending past its deadline.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/device/PcKeys.hpp"
#include "platform/terminal/Charset.hpp"
#include "platform/terminal/KeyDecoder.hpp"

namespace {

using seiler::Charset;
using seiler::KeyDecoder;
using Millis = KeyDecoder::Millis;

constexpr std::array<Charset, 4> Charsets = {Charset::Utf8, Charset::Latin1, Charset::Latin9,
                                             Charset::Ascii};
constexpr std::uint8_t GapBits = 0x7F;
constexpr std::uint8_t LongGaps = 64;  // gap values from here on lie around SequenceWait
constexpr std::uint8_t WakeAtDeadlineBit = 0x80;
constexpr std::size_t MaxPiece =
    64;  // longer than MaxSequence, so that pieces hold whole sequences

Millis gapOf(std::uint8_t control) {
  const std::uint8_t value = control & GapBits;
  return value < LongGaps ? value : KeyDecoder::SequenceWait - LongGaps / 2 + (value - LongGaps);
}

void drain(KeyDecoder& decoder, Millis now) {
  while (const auto key = decoder.next(now)) {
    if (!seiler::isPcKeyText(*key)) std::abort();
  }
  if (const auto deadline = decoder.deadline(); deadline && *deadline <= now) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  KeyDecoder decoder(Charsets[data[0] % Charsets.size()]);
  Millis now = 0;
  std::size_t i = 1;
  while (i + 2 <= size) {
    const std::uint8_t control = data[i++];
    const std::size_t length = std::min<std::size_t>(size - i - 1, 1 + data[i] % MaxPiece);
    ++i;
    const Millis arrival = now + gapOf(control);
    if (control & WakeAtDeadlineBit) {
      if (const auto deadline = decoder.deadline(); deadline && *deadline <= arrival) {
        drain(decoder, *deadline);
      }
    }
    decoder.feed(std::string_view(reinterpret_cast<const char*>(data + i), length), arrival);
    i += length;
    now = arrival;
    drain(decoder, now);
  }
  drain(decoder, now + KeyDecoder::SequenceWait);
  if (decoder.deadline()) std::abort();
  return 0;
}
