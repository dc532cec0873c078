/// The scene switcher, through which every change of scene goes. Reached as `shared.loading().value`.
///
/// The town is never unloaded for the puzzle: its scene masters and reactive systems are switched off. While a change
/// is under way the switcher's entity is `Active` and further ones are dropped. Whoever arrives clears that flag, with
/// `MarkArrived`.
#pragma once

#include <functional>
#include <string>

#include "app/loading/scene_names.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/run_local.h"
#include "engine/routines/routine.h"
#include "engine/streams/stream.h"

namespace ember {

class Contexts;
class LoadingScreen;

class Loading final {
 public:
  /// The scene master that is switched first.
  static constexpr const char* kMainMasterName = "MainMasterGameObject";

  /// With the scene's name: when a `Load` has completed, and when an `Unload` begins.
  static inline RunLocal<Event<const std::string&>> OnLoadSceneAction;
  static inline RunLocal<Event<const std::string&>> OnUnloadSceneAction;

  Loading(LoadingScreen& loadingScreen, Contexts& contexts);

  /// Lets scenes be changed again. Does nothing before the switcher exists.
  static void MarkArrived(Contexts& contexts);

  LoadingScreen& GetLoadingScreen() const;

  /// With `unloadFirst`, in place of a loaded scene of that name. For the puzzle the screen stays up, for the puzzle to
  /// hide.
  void Load(const std::string& sceneName, bool unloadFirst);
  /// Wakes the town and hides the screen afterwards, unless there is a callback to take over.
  void Unload(const std::string& sceneName, std::function<void()> callback = {});
  /// Shows no screen, and neither heeds nor sets `Active`.
  void UnloadSimply(const std::string& sceneName);

  // The steps of a change.
  /// Completes at once, while the masters are still being switched.
  Stream ChangeSceneMasterActivity(bool isActive);
  static Stream UnloadAsync(const std::string& sceneName);
  /// The town and the puzzle are added; any other scene replaces all.
  static Stream LoadAsync(const std::string& sceneName);
  static Stream fake() { return {}; }

  // The re-login reset, when the server's progress replaces the device's.
  /// Logs out of the game server, on a routine that outlives the scenes; `clearAll` is not used.
  void LoadNewState(bool clearAll);
  Routine WaitReload();
  /// Rebuilds the player's data from the server's profile and starts again from the start scene, where a new session
  /// begins. Without a readable profile it wipes nothing and only logs in again, which decides once more.
  void LogOutFinish();
  /// Asks the player-data sync to take the server's profile as the main copy, unless `clearAll`.
  Stream ConvertProfile(bool clearAll);

 private:
  /// Marks the change as under way and raises the screen. The stream completes when that covers all.
  Stream Cover(const std::string& sceneName, bool isLoad);
  void Uncover();
  static Routine ResetScenes(Contexts* contexts, bool isActive);

  Ref<LoadingScreen> _loadingScreen;
  Contexts& _contexts;
};

}  // namespace ember
