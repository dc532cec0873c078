#include "puzzle/board/animation/content_sound.h"

#include <algorithm>

#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/run_time_data.h"

namespace ember {

void ContentSound::Sound::Describe(Fields& fields) {
  fields("Name", Name);
  fields("Clip", Clip);
}

void ContentSound::Inject(ember::RunTimeData* runTimeData) {
  if (runTimeData) RunTimeData = runTimeData;
}

void ContentSound::Play(std::string_view /*name*/) {
  // TODO(#5): through the audio assistant.
}

std::vector<std::string>& ContentSound::GetClipNamesNoAlloc(std::vector<std::string>& cache) const {
  for (const ISounded* sounded : GetNode().GetAll<ISounded>()) {
    for (const std::string& name : sounded->GetSoundNames()) {
      if (!name.empty() && std::ranges::find(cache, name) == cache.end()) cache.push_back(name);
    }
  }
  std::ranges::sort(cache);
  return cache;
}

void ContentSound::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Clips", Clips);
  fields("OnlyDuringSession", OnlyDuringSession);
}

void ContentSound::OnCreate() {
  _clips.clear();
  for (const Sound& sound : Clips) _clips.emplace(sound.Name, sound.Clip);
}

}  // namespace ember
