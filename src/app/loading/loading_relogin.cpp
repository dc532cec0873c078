// The part of `Loading` that starts the game again on the server's progress.

#include "app/loading/loading.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_manager.h"
#include "foundation/coroutine_helper.h"
#include "persistence/saving/initialize_player_data_system.h"
#include "persistence/saving/saves_helper.h"
#include "persistence/saving/server_saves.h"
#include "protocol/network_tcp_manager.h"
#include "protocol/server_log.h"
#include "protocol/server_requests.h"
#include "town/characters/characters_helper.h"

namespace ember {
namespace {

constexpr float kLogOutDelay = 0.1f;
constexpr int kLogOutWaitSeconds = 1;

/// The saves stay as they are, and a new login decides again.
void KeepDeviceProgress() {
  EngineLog::Warning("No server profile can be taken, so the device keeps its progress and logs in again");
  const Ref<NetworkTcpManager> manager = *NetworkTcpManager::sharedInstance;
  if (!manager) return;
  manager->LeaveCoroutine();
  manager->NeedAuthorize();
}

void ReloadPlayerData(Contexts& contexts) {
  try {
    InitializePlayerDataSystem::InitializeInternal(contexts);
  } catch (const std::exception& error) {
    EngineLog::Message(fmt::format("[INIT_INTERNAL_TEST] ERROR INTERNAL INIT{}", error.what()));
  }
}

}  // namespace

void Loading::LoadNewState(bool /*clearAll*/) { CoroutineHelper::Instance().StartRoutine(WaitReload()); }

Routine Loading::WaitReload() {
  co_await Seconds{kLogOutDelay};
  // Whatever the server answers, and also when it does not.
  ServerRequests::LogOut([this] { LogOutFinish(); }, [this](const std::string&, auto) { LogOutFinish(); },
                         kLogOutWaitSeconds);
}

void Loading::LogOutFinish() {
  // Read before anything is wiped: a profile that is not there or cannot be read must cost the device nothing.
  const std::optional<ServerSaves> saves = SavesHelper::ReadServerSaves();
  if (!saves || !saves->resources) return KeepDeviceProgress();

  // The town sleeps from here on, as behind any change of scene, so that its systems never see the data reloaded.
  _contexts.characters.ClearActions();
  _contexts.systemsDeactivateEvent.Raise();
  InitializePlayerDataSystem::ClearAll();
  SavesHelper::ExpressSaveFromServer(*saves);
  ReloadPlayerData(_contexts);
  CharactersHelper::Reset();
  _contexts.SaveTerms();
  if (_contexts.playerData.hasActiveQuestsStateData()) _contexts.playerData.RemoveActiveQuestsStateData();
  Tweens::KillAll();
  if (const Ref<NetworkTcpManager> manager = *NetworkTcpManager::sharedInstance) manager->SetEnabled(false);
  ServerLog::SetMessage("Starting again on the server's progress");
  Scenes().Load(SceneNames::Start, LoadMode::Single);
}

Stream Loading::ConvertProfile(bool clearAll) {
  return Stream::Do([this, clearAll] {
    if (!clearAll) _contexts.playerData.ReplaceConvertProfile(SyncDirection::FromServerMain);
  });
}

}  // namespace ember
