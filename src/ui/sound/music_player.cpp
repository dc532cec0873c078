/*
 * Keeps one shared player alive across scenes and turns sound names into clips on the effects
 * emitter. On creation it merges the tables of the sounds folder into one list, and the static
 * entry forwards to whichever instance is registered. The two switches live in the preferences as
 * decibel numbers, and the mixer is brought into line with them on creation and when the music
 * starts.
 */
#include "ui/sound/music_player.h"

#include <algorithm>
#include <utility>

#include "engine/assets/asset_ref.h"
#include "engine/assets/preferences.h"
#include "engine/audio/sound_emitter.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "social/services/outside_services.h"

namespace ember {
namespace {

constexpr std::string_view kTablesFolder = "config/sounds";

std::string_view VolumeKey(SoundGroup group) { return group == SoundGroup::Music ? "MusicVolume" : "SoundsVolume"; }

float Decibels(bool isOn) { return isOn ? 0 : SoundMixer::kSilentDecibels; }

}  // namespace

void Sound::Describe(Fields& fields) {
  fields("name", name);
  fields("clip", clip);
}

void SoundTable::Describe(Fields& fields) { fields("Sounds", Sounds); }

void MusicPlayer::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("audio", audio);
  fields("soundsAudio", soundsAudio);
  fields("Sounds", Sounds);
  fields("TokenMatchSound", TokenMatchSound);
}

void MusicPlayer::OnPause(bool isPaused) {
  if (RewardedVideoService* videos = Service<OutsideServices>().videos.get()) videos->OnPause(isPaused);
}

void MusicPlayer::OnCreate() {
  Log::Init();
  // A re-login passes through the start scene again.
  if (const Ref<MusicPlayer> earlier = std::exchange(*SharedInstance, this)) earlier->GetNode().Destroy();
  GetNode().MakePersistent();
  AddSoundTables();
  UpdateVolume();
}

void MusicPlayer::AddSoundTables() {
  for (const std::string& file : BuiltInAssets().ListFiles(kTablesFolder)) {
    // The asset's name is the file name up to its last dot: "town.json" gives "town", and a name
    // without a dot is kept whole.
    const AssetRef<SoundTable> table(file.substr(0, file.rfind('.')));
    // Appended behind what the list already holds, with duplicates kept. The lookup takes the
    // first match, so an earlier entry wins over a later one of the same name.
    for (const auto& [name, clip] : table->Sounds) Sounds.push_back({name, clip});
  }
}

// On is stored as 0 and off as the silent level cut to an integer, so that level must not cut to
// 0.
bool MusicPlayer::IsOn(SoundGroup group) { return Prefs().GetInt(VolumeKey(group)) == 0; }

void MusicPlayer::SetOn(SoundGroup group, bool isOn) {
  Service<SoundMixer>().SetGroupDecibels(group, Decibels(isOn));
  Prefs().SetInt(VolumeKey(group), static_cast<int>(Decibels(isOn)));
}

void MusicPlayer::StartAudio() {
  audio->Play();
  UpdateVolume();
}

void MusicPlayer::UpdateVolume() {
  for (const SoundGroup group : {SoundGroup::Music, SoundGroup::Effects}) {
    Service<SoundMixer>().SetGroupDecibels(group, Decibels(IsOn(group)));
  }
}

void MusicPlayer::Play(std::string_view soundName) {
  if (MusicPlayer* player = SharedInstance->Get()) player->PlaySoundWithName(soundName);
}

void MusicPlayer::PlaySoundWithName(std::string_view soundName) {
  const Sound* sound = GetSoundByName(soundName);
  if (!sound) return EngineLog::Error(fmt::format("NO sound with name = {}", soundName));
  soundsAudio->PlayOnce(sound->clip);
}

const Sound* MusicPlayer::GetSoundByName(std::string_view soundName) const {
  const auto sound = std::ranges::find(Sounds, soundName, &Sound::name);
  // Points into `Sounds`, so it holds only until that list next changes.
  return sound == Sounds.end() ? nullptr : &*sound;
}

void MusicPlayer::PlayMatchSound(int index) {
  // With an empty list the clamp's upper bound would be -1, below its lower one, which
  // `std::clamp` does not allow. With three sounds, index 7 plays the third and -1 the first.
  if (TokenMatchSound.empty()) return;
  soundsAudio->PlayOnce(TokenMatchSound[std::clamp(index, 0, static_cast<int>(TokenMatchSound.size()) - 1)].clip);
}

}  // namespace ember
