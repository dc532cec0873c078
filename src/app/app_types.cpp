/*
 * Hands the registry it is given the types of the start-up, loading, town loop and camera, so that
 * data can create them by name.
 */
#include "app/app_types.h"

#include "app/camera/dolly_with_track.h"
#include "app/camera/main_camera_script.h"
#include "app/loading/loading_screen.h"
#include "app/loading/scenes_loader_main.h"
#include "app/start/load_scene.h"
#include "app/start/start_screen.h"
#include "app/start/start_screen_loop.h"
#include "app/start/warm_up.h"
#include "app/world/world_loop.h"
#include "engine/data/record.h"

namespace ember {

void RegisterAppTypes(TypeRegistry& types) {
  // Two types share the short name LoadScene, so each is registered under a name that carries its
  // namespace.
  types.AddAs<Managers::LoadScene>("Managers.LoadScene");
  types.AddAs<UI::LoadScene>("UI.LoadScene");
  types.Add<PlayButton, SceneRelay, StartScreen, StartScreenLoop, WarmUp>();
  types.Add<AutoLoadScenes, LoadingScreen, ScenesLoaderMain, WorldLoop>();
  types.Add<DollyWithTrack, MainCameraScript, VirtualCamera>();
}

}  // namespace ember
