/*
 * Starts, replaces and ends the camera's flights and its following of a character. The flights
 * here all go through MoveCameraToLocation, which makes a dolly and puts its virtual camera on the
 * camera's entity, where KillDolly and RemoveFollowCamera find it again. On arrival the dolly
 * calls back into ApplyFollowCameraOnCharacter, which destroys it and leaves the camera to
 * MainCameraScript. The camera's entity must exist before any of this is called.
 */
#include "app/camera/dolly_with_track.h"
#include "app/camera/main_camera_script.h"
#include "app/town/composite_scene_object_manager.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "ecs/contexts.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/assets/asset_ref.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/game_time.h"
#include "engine/scene/node.h"
#include "foundation/log.h"
#include "town/characters/characters_helper.h"
#include "town/quests/actions/move_camera_actions.h"

namespace ember {

// How the story moves the town's camera.
namespace {

// Added to the present time, it keeps the dolly's timer above zero even at time 0; a timer of zero
// would never depart.
constexpr float kDepartureDelay = 0.1f;

MainCameraScript& CameraScript(const InputContext& input) {
  return input.camera().value->GetNode().Require<MainCameraScript>();
}

// Null has two sources: no flight has been made yet, or KillDolly has left an empty reference
// behind.
Ref<VirtualCamera> CurrentFlight(const InputContext& input) {
  const InputEntity& camera = *input.cameraEntity();
  return camera.hasVirtualCamera() ? camera.virtualCamera().value : nullptr;
}

Vec3 IsoPosition(const CharactersEntity& character) { return character.isoObjectReference().value->Position(); }

CharactersEntity& SpawnedCharacter(Contexts& contexts, const std::string& id) {
  return CharactersHelper::SpawnCharacter(contexts, id, Vec3(0), Vec3(0), false);
}

}  // namespace

void Contexts::MoveCameraToLocation(Vec3 worldPosition, float descOrthographicSize, bool willFollow,
                                    CharactersEntity* targetCharacter) {
  // The old flight goes first, or two virtual cameras would both set the camera's position. It
  // also empties the reference that is filled again below.
  KillDolly();
  OrthoCamera& camera = *input.camera().value;
  // Beside the camera, so that it sleeps and goes with the town.
  DollyWithTrack& dolly = TemplateRef<DollyWithTrack>("DollyWithTrack").Instantiate(camera.GetNode().Parent());
  // The position is in iso coordinates, while the track runs in the world's plane.
  const Vec2 destination = IsoWorld::ProjectionAt(camera.GetNode()).ToWorld(worldPosition);
  // A size of zero or less keeps the zoom: with the camera at 4, a size of -1 flies at 4.
  dolly.virtualCamera->SetTrack(camera, destination, descOrthographicSize > 0 ? descOrthographicSize : camera.size);
  input.cameraEntity()->ReplaceVirtualCamera(dolly.virtualCamera);
  dolly.StartMoveAfterTime(*this, targetCharacter, static_cast<float>(GameTime::Now()) + kDepartureDelay, willFollow);
}

void Contexts::MoveCameraToPoint(const MoveCameraToPositionAction& desc, float descOrthographicSize) {
  // Comes before the lookups, so a missing object or point still ends the following and the
  // flight, and the camera stays where it is.
  RemoveFollowCamera(nullptr);
  const std::shared_ptr<SceneObject> object = SceneObjectManager.ById(desc.TargetObjectId);
  if (!object) return Log::MessageWarning("Can't move camera because there is no point: " + desc.TargetObjectId);
  const IsoObject* point = object->View->PointById(desc.LocalPointId);
  if (!point)
    return Log::Message("Can't find a localPoint: " + desc.LocalPointId + " in sceneObject: " + desc.TargetObjectId);
  MoveCameraToLocation(point->Position(), descOrthographicSize, false, nullptr);
}

void Contexts::MoveCameraToCharacter(const MoveCameraToCharacterAction& desc, float descOrthographicSize) {
  MoveCameraToLocation(IsoPosition(SpawnedCharacter(*this, desc.CharacterId)), descOrthographicSize, false, nullptr);
}

// The flight aims at the place where the character is now. Any walking in the meantime is made up
// by the following that starts on arrival.
void Contexts::FollowCharacter(CharactersEntity& character, float descOrthographicSize) {
  MoveCameraToLocation(IsoPosition(character), descOrthographicSize, true, &character);
}

void Contexts::FollowCharacter(const std::string& id, float descOrthographicSize) {
  FollowCharacter(SpawnedCharacter(*this, id), descOrthographicSize);
}

// The size is ignored, since the zoom is eased by MainCameraScript. The dolly that is destroyed
// here may be the caller, which works because destruction is put off to the end of the tick.
void Contexts::ApplyFollowCameraOnCharacter(const CharactersEntity& character, float /*descOrthographicSize*/) {
  KillDolly();
  MainCameraScript& script = CameraScript(input);
  script.SetTargetCoords(character.isoObjectReference().value->GetNode());
  script.StartFollow();
}

void Contexts::RemoveFollowCamera(const CharactersEntity* character) {
  // Only a call without a character halts the flight itself. With one, the flight goes on, and
  // just the following and the easing of the zoom stop.
  if (const Ref<VirtualCamera> flight = CurrentFlight(input); flight && !character) flight->SetEnabled(false);
  MainCameraScript& script = CameraScript(input);
  script.StopFollow();
  script.StopZoom();
}

void Contexts::KillDolly() {
  const Ref<VirtualCamera> flight = CurrentFlight(input);
  if (!flight) return;
  // The virtual camera may sit below the dolly's node, so the search goes up to the dolly and
  // removes it whole.
  Node& dolly = flight->GetNode().GetInParents<DollyWithTrack>()->GetNode();
  // Destruction waits for the end of the tick, in which the dolly must not act again.
  dolly.SetActive(false);
  dolly.Destroy();
  // The emptied reference makes a second call return early instead of reaching for a destroyed
  // node.
  input.cameraEntity()->ReplaceVirtualCamera(nullptr);
}

}  // namespace ember
