/*
 * Keeps a bounded list of the voices that were started, in order, and updates their entries when
 * the volume changes or they are stopped. `Start` appends, `SetVolume` and `Stop` look the voice
 * up through `Find`, and `TakeSounds` empties the list.
 */
#include "platform/headless/recording_audio.h"

#include <algorithm>

namespace ember {
namespace {

constexpr std::size_t kVoicesKept = 1000;

}  // namespace

std::vector<std::string> RecordingAudio::TakeSounds() {
  std::vector<std::string> sounds;
  sounds.reserve(_voices.size());
  // The names are moved out, which is fine only because the voices are dropped right after. A
  // later `Stop` or `SetVolume` for one of them finds nothing and does nothing.
  for (Voice& voice : _voices) sounds.push_back(std::move(voice.sound));
  _voices.clear();
  return sounds;
}

void RecordingAudio::Start(VoiceId voice, const VoiceRequest& request) {
  // The 1001st voice pushes out the first.
  if (_voices.size() == kVoicesKept) _voices.pop_front();
  _voices.push_back({voice, request.sound, request.isMusic, request.loops, request.volume});
}

void RecordingAudio::SetVolume(VoiceId voice, float volume) {
  if (Voice* found = Find(voice)) found->volume = volume;
}

void RecordingAudio::Stop(VoiceId voice) {
  if (Voice* found = Find(voice)) found->isStopped = true;
}

RecordingAudio::Voice* RecordingAudio::Find(VoiceId voice) {
  // From the back, because ids begin again with each run.
  const auto found = std::ranges::find(_voices.rbegin(), _voices.rend(), voice, &Voice::id);
  // Null for a voice that was never started or is already forgotten; callers must check.
  return found == _voices.rend() ? nullptr : &*found;
}

}  // namespace ember
