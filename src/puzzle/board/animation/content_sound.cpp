/*
 * Plays a content's sounds by name. `OnCreate` copies the `Clips` list into the map that `Play`
 * searches, so a later change to the list is not heard. It also looks for the hub, which `Play`
 * asks for the running session when `OnlyDuringSession` is set.
 */
#include "puzzle/board/animation/content_sound.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/animated.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/ui/audio/audio_assistant.h"

namespace ember {

void ContentSound::Sound::Describe(Fields& fields) {
  fields("Name", Name);
  fields("Clip", Clip);
}

void ContentSound::Inject(ember::RunTimeData* runTimeData) {
  // Null leaves an earlier binding in place.
  if (runTimeData) RunTimeData = runTimeData;
}

void ContentSound::Play(std::string_view name) {
  const auto clip = _clips.find(name);
  if (clip == _clips.end()) return;
  if (OnlyDuringSession) {
    const ember::RunTimeData* hub = RunTimeData.Get();
    const SessionInfo* session = hub ? hub->Current() : nullptr;
    // No hub or no session counts as not playing, so the sound is dropped.
    if (!session || !session->IsPlaying) return;
  }
  AudioAssistant::Shot(clip->second);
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
  // `emplace` keeps the first entry when two share a name.
  for (const Sound& sound : Clips) _clips.emplace(sound.Name, sound.Clip);
  // A hub that was injected earlier wins; the search of the whole scene is the last resort.
  if (RunTimeData) return;
  if (const Match3Root* root = GetNode().Get<Match3Root>(); root && root->RunTimeData) {
    RunTimeData = root->RunTimeData;
  } else if (const Scene* scene = GetNode().GetScene()) {
    RunTimeData = scene->FindFirst<ember::RunTimeData>(Among::All);
  }
}

}  // namespace ember
