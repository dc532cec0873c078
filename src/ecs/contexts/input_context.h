/// The town's touches and camera, the scene services that every system may use, and most of the short-lived requests
/// that one part of the game hands to another. Emptied when the town ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/camera/box.h"
#include "engine/entities/component_table.h"
#include "engine/input/finger.h"
#include "social/facebook_message_type.h"

namespace ember {

class Fields;
class GridDataCollection;
class NightBehaviourCollection;
class NightManager;
class Node;
class OrthoCamera;
class SceneBlackoutCollection;
class VirtualCamera;
struct InputParameters;

/// Where one scene lets the camera go, in isometric coordinates. Authored in the scene.
struct CameraBoundsComponent {
  Box CameraBounds;

  void Describe(Fields& fields);
};

/// The root that switches a whole town scene on and off. Authored in the scene.
struct SceneMasterComponent {
  Ref<Node> SceneMasterGameobject;

  void Describe(Fields& fields);
};

// clang-format off
#define EMBER_INPUT_COMPONENTS(ROW, DECLARED)                                                                         \
  ROW(Plain, VirtualCamera, virtualCamera, (Ref<VirtualCamera>, value))                                               \
  ROW(Unique, GridDataCollection, gridDataCollection, (std::shared_ptr<GridDataCollection>, value))                   \
  ROW(Unique, NightBehaviourCollection, nightBehaviourCollection, (std::shared_ptr<NightBehaviourCollection>, value)) \
  ROW(Unique, SceneBlackoutCollection, sceneBlackoutCollection, (std::shared_ptr<SceneBlackoutCollection>, value))    \
  ROW(Unique, Camera, camera, (Ref<OrthoCamera>, value))                                                              \
  ROW(Plain, LastPosition, lastPosition, (Vec3, value))                                                               \
  ROW(Plain, MovementSpeed, movementSpeed, (Vec2, value))                                                             \
  ROW(Unique, ObjectClick, objectClick, (std::string, ObjectId))                                                      \
  ROW(UniqueFlag, Pause, pause)                                                                                       \
  ROW(Flag, ReactionUpdate)                                                                                           \
  ROW(Plain, StartTouchPosition, startTouchPosition, (Vec3, value))                                                   \
  ROW(Unique, Tick, tick, (std::int64_t, value))                                                                      \
  ROW(Plain, Time, time, (float, value))                                                                              \
  ROW(Plain, Touch, touch, (Finger, value))                                                                           \
  ROW(Plain, TouchDelta, touchDelta, (Vec2, value))                                                                   \
  ROW(Flag, TouchDown)                                                                                                \
  ROW(Plain, TouchPosition, touchPosition, (Vec2, value))                                                             \
  ROW(Plain, TouchTarget, touchTarget, (Ref<Node>, value))                                                            \
  ROW(Flag, TouchUp)                                                                                                  \
  ROW(Flag, UserInputFobbiden)                                                                                        \
  ROW(Unique, WannaBuy, wannaBuy, (std::string, BuyId))                                                               \
  ROW(Unique, InputParameters, inputParameters, (std::shared_ptr<const InputParameters>, value))                      \
  ROW(Unique, CameraArea, cameraArea, (Box, bounds))                                                                  \
  DECLARED(Plain, CameraBounds, cameraBounds, (Box, CameraBounds))                                                    \
  ROW(Unique, NightManager, nightManager, (Ref<NightManager>, value))                                                 \
  DECLARED(Plain, SceneMaster, sceneMaster, (Ref<Node>, SceneMasterGameobject))                                       \
  ROW(Unique, FacebookMessageType, facebookMessageType, (FacebookMessageType, value))                                 \
  ROW(Unique, FriendsIds, friendsIds, (std::vector<std::string>, value))                                              \
  ROW(Flag, LoadScene)                                                                                                \
  ROW(Plain, RequestDataFromServer, requestDataFromServer, (std::string, Id))                                         \
  ROW(UniqueFlag, RequestFriends, requestFriends)                                                                     \
  ROW(UniqueFlag, RequestingData, requestingData)                                                                     \
  ROW(UniqueFlag, RequestWhoAskHeart, requestWhoAskHeart)                                                             \
  ROW(UniqueFlag, RequestWhoSentHeart, requestWhoSentHeart)
// clang-format on

EMBER_DECLARE_COMPONENTS(Input, EMBER_INPUT_COMPONENTS)

class InputContext final : public InputContextBase {
 public:
  InputContext();

  /// Whether any input blocker exists.
  bool IsInputFobbiden() const { return !_blockers.IsEmpty(); }
  /// Keeps touches from the town until the caller destroys it.
  InputEntity& CreateInputBlocker();

  /// Asks the characters to consider their reactions again.
  void CheckReactions();
  /// Records a tap on a town object and asks for reactions to it.
  void Click(std::string sceneObjectId);

 private:
  EntityGroup<InputEntity>& _blockers;
};

}  // namespace ember
