/*
 * Carries a level's session from its seed to its exit. `StartSession` seeds the generator, builds
 * a fresh `SessionInfo`, runs its rule and gives control either to a replay or to the player. The
 * seed comes before the session is built, so that what the building draws from the generator comes
 * out the same in a replay. `Quit` clears the board but keeps the session object, and the stored
 * test level is dropped when the assistant is destroyed.
 */
#include "puzzle/board/session/session_assistant.h"

#include "debug/puzzle/debug_panel.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/assets/preferences.h"
#include "engine/core/date_time.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_fields.h"
#include "foundation/config/game_config_manager.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/run_time_data.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/bombs/i_bomb.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/rules/random/m3_random.h"
#include "puzzle/rules/replay/replay_manager.h"
#include "puzzle/ui/hud/info.h"
#include "puzzle/ui/popups/win_screen.h"
#include "ui/sound/music_player.h"

namespace ember {

// Constructor and destructor are defined here because the header only declares `SessionInfo`, and
// the `unique_ptr` needs the complete type to delete it.
SessionAssistant::SessionAssistant() = default;
SessionAssistant::~SessionAssistant() = default;

void SessionAssistant::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("GameConfig", GameConfig);
}

void SessionAssistant::OnCreate() {
  // The hub is stored with the scene, so the base's lookup is not needed.
  ChipPrefabs.clear();
  for (AChip* chip : Content().GetPrefabList<AChip>()) ChipPrefabs.emplace_back(chip);
}

void SessionAssistant::OnStart() {
  DebugPanel::AddDelegate(*this, "Add a bomb", [this] { AddRandomBomb(); });
}

void SessionAssistant::OnDestroy() { ClearTestData(); }

void SessionAssistant::AddRandomBomb() {
  if (!_currentSession || !_currentSession->IsPlaying) return;
  std::vector<AChip*> bombs;
  for (const Ref<AChip>& chip : ChipPrefabs) {
    if (chip && dynamic_cast<IBomb*>(chip.Get())) bombs.push_back(chip.Get());
  }
  if (AChip* bomb = M3Random::RandomElement(bombs)) FieldAssistant().Add(bomb, nullptr, ItemColor::Unknown, true);
}

int SessionAssistant::LiveSeed() {
  constexpr std::int64_t kMillisecondsPerSecond = 1000;
  const std::int64_t milliseconds = DateTime::LocalNow().Ticks() / TimeSpan::kTicksPerMillisecond;
  // Only the part below a second is kept: at 12:30:45.678 the seed is 678, so live seeds run from
  // 0 to 999.
  return static_cast<int>(milliseconds % kMillisecondsPerSecond);
}

void SessionAssistant::StartSession() {
  StopAllRoutines();
  ember::ReplayManager* replays = RunTimeData->ReplayManager.Get();
  const bool isReplaying = replays && replays->IsReplaying();
  const int seed = isReplaying ? replays->ReplaySeed() : LiveSeed();
  M3Random::Init(seed);
  // The recording gets the very seed the generator was given; a session that replays is not
  // recorded again.
  if (replays && !isReplaying) replays->StartRecord(seed);
  // The new session is complete before the assignment destroys the old one, so references into the
  // old session end here.
  _currentSession = std::make_unique<SessionInfo>(*this);
  LevelRule& rule = _currentSession->Rule();
  rule.Run();
  // A replay feeds its actions where the player's input would be read.
  if (isReplaying) {
    replays->StartPlayback(rule);
  } else {
    rule.StartControl();
  }
  if (MusicPlayer* music = MusicPlayer::SharedInstance->Get()) music->UpdateVolume();
}

void SessionAssistant::Quit() {
  StopAllRoutines();
  FieldAssistant().RemoveField();
  Project::ClearDelegates();
  // Score and moves can still be read through `CurrentSession` after the exit; this flag alone
  // marks the session as over.
  if (_currentSession) _currentSession->IsPlaying = false;
  Info().HideUI();
  Contexts& contexts = Contexts::sharedInstance();
  // The test keeps `FindOrCreatePopup` from making a popup that was not there.
  if (contexts.HasPopup(TypeName<WinScreen>())) contexts.FindOrCreatePopup<WinScreen>().SetOpen(true);
}

bool SessionAssistant::HasTestData() { return Prefs().HasKey(M3Paths::TargetLevelPrefKey); }

void SessionAssistant::ClearTestData() {
  // Deleting the key makes the test level last for one run, unless `PreventTestDataResetOnReload`
  // was called on this assistant.
  if (_needClearTestData && HasTestData()) Prefs().DeleteKey(M3Paths::TargetLevelPrefKey);
}

}  // namespace ember
