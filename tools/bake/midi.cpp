/*
 * Works out how long a score plays by walking its MIDI bytes. The header gives the ticks per beat,
 * CountTicks sums the delta times of each track, and the longest track sets the length. All tracks
 * share one set of tempos.
 */
#include "bake/midi.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>

namespace ember::bake {
namespace {

constexpr unsigned kMetaEvent = 0xff;
constexpr unsigned kSystemEvent = 0xf0;
constexpr unsigned kProgramChange = 0xc0;
constexpr unsigned kChannelPressure = 0xd0;
constexpr unsigned kSetTempo = 0x51;
constexpr double kDefaultMicrosecondsPerBeat = 500'000;

// A cursor that does not own its bytes, so the buffer must outlive it. Copies advance separately.
class Reader final {
 public:
  explicit Reader(std::string_view bytes) : _bytes(bytes) {}

  bool AtEnd() const { return _bytes.empty(); }

  Reader Take(std::size_t count) {
    if (count > _bytes.size()) throw std::runtime_error("the MIDI file is cut short");
    const Reader part(_bytes.substr(0, count));
    _bytes.remove_prefix(count);
    return part;
  }

  Reader Chunk() {
    Take(4);
    return Take(Number(4));
  }

  unsigned Number(std::size_t byteCount) {
    unsigned number = 0;
    for (const char byte : Take(byteCount)._bytes) number = number << 8 | static_cast<std::uint8_t>(byte);
    return number;
  }

  // Seven bits per byte, high bit set while more follow: 0x81 0x48 gives 1 * 128 + 72 = 200.
  unsigned VariableNumber() {
    for (unsigned number = 0;;) {
      const unsigned byte = Number(1);
      number = number << 7 | (byte & 0x7f);
      if (byte < 0x80) return number;
    }
  }

 private:
  std::string_view _bytes;
};

/// abc2midi writes every event's status byte, so running status is not handled.
unsigned CountTicks(Reader track, std::set<unsigned>& tempos) {
  unsigned ticks = 0;
  while (!track.AtEnd()) {
    ticks += track.VariableNumber();
    const unsigned status = track.Number(1);
    const unsigned kind = status & 0xf0;
    if (kind == kSystemEvent) {
      // Only a meta event has a type byte before its length; the short circuit leaves that byte
      // unread for other system events.
      const bool isTempo = status == kMetaEvent && track.Number(1) == kSetTempo;
      Reader data = track.Take(track.VariableNumber());
      if (isTempo) tempos.insert(data.Number(3));
    } else {
      track.Take(kind == kProgramChange || kind == kChannelPressure ? 1 : 2);
    }
  }
  return ticks;
}

}  // namespace

double ScoreSeconds(std::string_view midi) {
  Reader file(midi);
  Reader header = file.Chunk();
  header.Take(4);
  const double ticksPerBeat = header.Number(2);

  unsigned ticks = 0;
  std::set<unsigned> tempos;
  while (!file.AtEnd()) ticks = std::max(ticks, CountTicks(file.Chunk(), tempos));
  if (tempos.size() > 1) throw std::runtime_error("a loop must keep one tempo");

  // abc2midi ends its tracks a few ticks late; whole bars always come to a whole number of semiquavers.
  const double beats = std::round(4 * ticks / ticksPerBeat) / 4;
  // With 480 ticks per beat, 3845 ticks round to 32 semiquavers, or 8 beats: 4 seconds at the
  // default tempo.
  return beats * (tempos.empty() ? kDefaultMicrosecondsPerBeat : *tempos.begin()) / 1e6;
}

}  // namespace ember::bake
