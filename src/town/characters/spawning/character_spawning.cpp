// Bringing characters into the town: one by id, all of a scene when the town starts or the scene is replaced, and
// those of a new location.

#include <cmath>

#include <fmt/format.h>

#include "app/town/composite_scene_object_manager.h"
#include "app/town/night/fog_of_war_controller.h"
#include "app/town/objects/object_view.h"
#include "app/town/objects/scene_object.h"
#include "app/town/objects/scene_object_helper.h"
#include "ecs/contexts.h"
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/core/engine_log.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_object.h"
#include "engine/iso/iso_world.h"
#include "engine/routines/routine.h"
#include "engine/routines/waits.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_manager.h"
#include "engine/streams/stream.h"
#include "foundation/config/general_configuration.h"
#include "foundation/coroutine_helper.h"
#include "foundation/log.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/roots/configurable_root.h"
#include "persistence/data_types.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/character_description.h"
#include "town/characters/character_description_collection.h"
#include "town/characters/character_parameters.h"
#include "town/characters/character_view_instance.h"
#include "town/characters/characters_helper.h"
#include "town/characters/paths/grid_data_collection.h"
#include "town/characters/reactions/reaction_processor.h"
#include "town/quests/actions/move_camera_actions.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

// Seconds the camera stays on the restored character before ReleaseCameraSoon lets it go.
constexpr float kCameraReleaseSeconds = 1;
constexpr float kPositionFixDelay = 0.2f;
// In cells. A character that stands on an unwalkable cell but within this distance of a walkable
// one is left where it is.
constexpr float kFarFromFreeCell = 2;
constexpr float kSortingNudgeDelay = 0.8f;
constexpr Vec3 kSortingNudge{1, 1, 1};
constexpr int kKeepZoom = -1;

/// Where a character's object goes: below the town's isometric world, so that it sleeps with the town.
Node* IsoWorldRoot() {
  // The scene named main is asked first, so its world wins even if another scene has one. Null
  // when no scene has a world, and SpawnCharacter then passes that null on as the parent.
  if (Scene* main = Scenes().Find("main")) {
    if (auto* world = main->FindFirst<IsoWorld>(Among::All)) return &world->GetNode();
  }
  auto* world = Scenes().FindFirst<IsoWorld>(Among::All);
  return world ? &world->GetNode() : nullptr;
}

// Null both when the canvas component is absent and when it is there but empty. SpawnCharacter
// takes null to mean that no speech bubble can be made.
Node* InterfaceRoot(const Contexts& contexts) {
  if (!contexts.gameUI.hasUICanvas() || !contexts.gameUI.uICanvas().value) return nullptr;
  return &contexts.gameUI.uICanvas().value->GetNode();
}

// True for a character that has an entry at all, active or not, because ActiveCharactersNames
// returns every stored name. One that was sent away therefore still counts as having been in the
// town. Names are compared exactly, case included.
bool HasSavedState(const std::string& name) {
  for (const std::string& known : CharactersHelper::ActiveCharactersNames()) {
    if (known == name) return true;
  }
  return false;
}

// The view's id comes first because the functions that save position and facing file their states
// under it too. The description's id serves for an entity whose prefab gave it no character view.
std::string NameOf(const CharactersEntity& character) {
  if (character.hasCharacterView() && character.characterView().value) return character.characterView().value->Id;
  return character.character().value->Id;
}

void Place(CharactersEntity& character, const CharacterState& state) {
  // The facing is set even without an isometric object. A zero vector, the default of a new state,
  // leaves the figure on the side it has, since SyncRotationSystem passes over it.
  character.ReplaceForwardVector(state.directionVector);
  if (!character.hasIsoObjectReference() || !character.isoObjectReference().value) return;
  IsoObject& iso = *character.isoObjectReference().value;
  iso.SetPosition(state.position);
  CharactersHelper::CorrectSizeValuesForSorting(iso);
}

// Null when any link is missing: the component, its root or the configuration asset. The pointer
// looks into the asset itself, so it must not be kept longer than the asset lives.
const GeneralConfigurationDescription* GeneralConfiguration(const Contexts& contexts) {
  if (!contexts.assets.hasConfigurableRoot() || !contexts.assets.configurableRoot().value) return nullptr;
  const auto& asset = contexts.assets.configurableRoot().value->GeneralConfiguration;
  return asset ? &asset->GeneralConfigurationDescription : nullptr;
}

const SceneDescription* SceneDescriptionOf(const Contexts& contexts, const std::string& scene) {
  const GeneralConfigurationDescription* configuration = GeneralConfiguration(contexts);
  return configuration ? DataHelper::ById(configuration->GameScenesDescription, scene) : nullptr;
}

// Empty when no scene is active. Callers pass the empty name on to the lookups and to the fog like
// any other.
std::string ActiveSceneOf(const Contexts& contexts) {
  return contexts.playerData.hasActiveScene() ? contexts.playerData.activeScene().value : std::string();
}

// An entity whose list of tasks is empty does not count, so having the component is not enough.
bool HasScheduledTasks(Contexts& contexts) {
  for (const QuestsEntity& entity : contexts.quests.Group(QuestsMatcher::ScheduledTasks()).Entities()) {
    if (!entity.scheduledTasks().value.empty()) return true;
  }
  return false;
}

/// Lets the camera go its own way again, unless the story has taken it over meanwhile.
void ReleaseCameraSoon(Contexts& contexts) {
  // The tasks are looked up when the timer fires, not when it is set, so a task scheduled during
  // that second still keeps the camera. The callback holds contexts by reference, which must
  // outlive the wait.
  Stream::Timer(kCameraReleaseSeconds)
      .Then(Stream::Do([&contexts] {
        try {
          if (!HasScheduledTasks(contexts)) contexts.RemoveFollowCamera(nullptr);
        } catch (const std::exception& error) {
          EngineLog::Error(std::string("Don`t worry. possible reset exception: ") + error.what());
        }
      }))
      .Subscribe(&CoroutineHelper::Instance());
}

void SetFogForScene(const std::string& scene) {
  if (const Ref<FogOfWarController>& fog = *FogOfWarController::SharedInstance) fog->SetCurrentFogFromSceneId(scene);
}

// Null when the object is unknown, has no view yet or has no default point. Callers then leave out
// the spawn or the camera move that needed it.
IsoObject* DefaultPointOf(Contexts& contexts, const std::string& objectId) {
  const std::shared_ptr<SceneObject> object = contexts.SceneObjectManager.ById(objectId);
  if (!object || !object->View) return nullptr;
  return object->View->PointById(LocalPoint::kDefaultId);
}

void MoveCameraTo(Contexts& contexts, const IsoObject& point) {
  // The input context must hold a camera by now; nothing here tests for it. The point's node gives
  // the world position, while characters are placed by the isometric one from the point's own
  // Position.
  Node& camera = contexts.input.camera().value->GetNode();
  const Vec3 world = point.GetNode().Position();
  // The camera keeps its own depth, which only orders what it sees.
  camera.SetPosition({world.x, world.y, camera.Position().z});
}

/// A character of the scene who has never been in the town comes in at its place there.
void BringInNewcomers(Contexts& contexts, const std::vector<CharacterSpawnDescription>& candidates) {
  for (const CharacterSpawnDescription& entry : candidates) {
    // Asked anew for each entry, because a spawn stores a state. An id listed twice is thus passed
    // over the second time, once the first spawn has saved it under that id.
    if (HasSavedState(entry.CharacterId)) continue;
    if (IsoObject* point = DefaultPointOf(contexts, entry.PointId)) {
      CharactersHelper::SpawnCharacter(contexts, entry.CharacterId, point->Position(), Vec3(0), false);
    }
  }
}

// What differs between the two callers of RestoreScene; the order of the steps is the same for
// both.
struct RestoreKind {
  bool assignsReactions;
  // When true, a character whose entity already exists gets its saved place, facing and skin
  // again. When false, such a character is left untouched.
  bool overwriteProps;
  // Sets kDefaultCharsSpawnedKey to 1, after which FixCharactersPositions does nothing.
  bool marksFirstStart;
  const char* targetPrefix;
  const char* startMessage;
};

constexpr RestoreKind kDefaultSpawn{false, false, true, "currentCharacter: ", "SpawnDefaultCharacters Init"};
constexpr RestoreKind kActualScene{true, true, false, "set currentCharacter: ", "Load Actual Scene"};

/// Brings back each character that was in the town, and points the camera at the scene's first own character that
/// was not sent away, else at the last one brought back.
void RestoreScene(Contexts& contexts, const RestoreKind& kind) {
  Log::Message(kind.startMessage);
  if (kind.assignsReactions) ReactionProcessor::Parse(contexts);

  const std::string scene = ActiveSceneOf(contexts);
  // A copy, since entries are erased below and the configuration must stay whole for the next
  // scene.
  std::vector<CharacterSpawnDescription> candidates;
  if (const SceneDescription* description = SceneDescriptionOf(contexts, scene)) candidates = description->Characters;

  std::string target;
  // The names come as a copy, so SpawnCharacter may add to the stored states during the loop.
  for (const std::string& name : CharactersHelper::ActiveCharactersNames()) {
    Log::Message("activeCharacter: " + name);
    if (CharactersHelper::IsCharacterActive(name)) {
      Log::Message("ACTIVE!!");
      // The zero position is not used when a state is stored under the view's id: SpawnCharacter
      // then takes the saved place.
      CharactersHelper::SpawnCharacter(contexts, name, Vec3(0), Vec3(0), kind.overwriteProps);
      target = name;
    } else {
      Log::Message("INACTIVE!!");
      // Must come before BringInNewcomers and the choice of target, so that neither deals with a
      // character that was sent away.
      std::erase_if(candidates, [&](const CharacterSpawnDescription& entry) { return entry.CharacterId == name; });
    }
  }
  BringInNewcomers(contexts, candidates);
  if (kind.marksFirstStart) contexts.playerData.SetIntValue(CharactersHelper::kDefaultCharsSpawnedKey, 1);
  // The scene's own characters win over the others. Say the scene lists A, B and C, and the saved
  // states hold A inactive, then B and D active: the loop ends with D as target and B and C as
  // candidates, so the camera goes to B. If the scene listed only A, the list would be empty and D
  // would stay the target.
  if (!candidates.empty()) {
    target = candidates.front().CharacterId;
    Log::Message(kind.targetPrefix + target);
  }

  // With no target the camera is left where it is, but the fog is still set for the scene.
  if (target.empty()) {
    Log::MessageError("Can't find character for scene: " + scene);
  } else {
    MoveCameraToCharacterAction move;
    move.CharacterId = target;
    contexts.MoveCameraToCharacter(move, kKeepZoom);
    ReleaseCameraSoon(contexts);
  }
  SetFogForScene(scene);
}

int WalkCost(const GridDataCollection& grids, const std::string& scene, int x, int y) {
  // A grid made for the scene takes precedence; the collection's own values are used only when the
  // scene has none.
  if (const auto grid = GridDataCollectionUtilities::GetGridDataByScene(grids, scene)) {
    return GridDataCollection::GetValue(x, y, grid.get());
  }
  return grids.GetValue(x, y);
}

Routine FixPositionsLater(Contexts& contexts) {
  co_await Seconds{kPositionFixDelay};
  // Looked up after the wait, like the scene below, so a grid or a scene that arrives in the
  // meantime is the one used.
  if (!contexts.input.hasGridDataCollection() || !contexts.input.gridDataCollection().value) co_return;
  const GridDataCollection& grids = *contexts.input.gridDataCollection().value;
  const std::string scene = ActiveSceneOf(contexts);
  for (CharactersEntity& character :
       contexts.characters
           .Group(CharactersMatcher::AllOf(CharactersMatcher::Character(), CharactersMatcher::AIQueue(),
                                           CharactersMatcher::IsoObjectReference()))
           .Entities()) {
    // A character in the middle of an action is left alone, so that it is not shifted under that
    // action.
    if (character.hasCurrentAction() || !character.isoObjectReference().value) continue;
    IsoObject& iso = *character.isoObjectReference().value;
    const Vec2 place{iso.Position().x, iso.Position().y};
    // The cast drops the fraction, so a place at (3.7, 4.2) is looked up as cell (3, 4).
    const int x = static_cast<int>(place.x);
    const int y = static_cast<int>(place.y);
    // A cost below 1 means the character stands on a free cell and needs no help.
    if (WalkCost(grids, scene, x, y) < 1) continue;
    const Vec2 nearest = grids.GetNearestPosition(static_cast<float>(x), static_cast<float>(y), true, scene);
    // Measured from the exact place, not from the cell. From (3.7, 4.2) a free cell at (5, 4) is
    // about 1.3 away and the character stays; one at (6, 4) is about 2.3 away and it is moved
    // there, with its height set to 0.
    if (glm::distance(nearest, place) > kFarFromFreeCell) {
      iso.SetPosition({nearest.x, nearest.y, 0});
      contexts.playerData.Save(DataTypes::Characters);
    }
  }
}

Routine NudgeSize(Ref<IsoObject> isoObject) {
  co_await Seconds{kSortingNudgeDelay};
  // The object may go during either wait, so the reference is tested again after each.
  if (!isoObject) co_return;
  isoObject->SetSize(isoObject->Size() + kSortingNudge);
  co_await NextFrame{};
  if (!isoObject) co_return;
  // Subtracts from the size as it is now rather than restoring a remembered one. A size set
  // between the two frames is kept, and nudges that overlap cancel out: 1 becomes 2, then 3, then
  // 2, then 1.
  isoObject->SetSize(isoObject->Size() - kSortingNudge);
}

}  // namespace

CharactersEntity& CharactersHelper::SpawnCharacter(Contexts& contexts,
                                                   std::shared_ptr<const CharacterDescription> description) {
  CharactersEntity& character = contexts.characters.Create(description);
  const PrefabObject& prefab = contexts.PrefabManager().ById(description->PrefabId);
  // The character parameters must be in the context before the first spawn, since they hold the
  // prefab that every character is made from.
  const CharacterParameters& parameters = *contexts.characters.characterParameters().value;

  Node& object = parameters.CharacterPrefab.Instantiate(IsoWorldRoot());
  object.name = description->Id;
  // The canvas is only tested for here. Without one the character comes in with no bubble
  // component.
  if (InterfaceRoot(contexts)) character.AddSpeechBubble(&SpeechBubble::Spawn(contexts));

  ObjectView& objectView = object.Require<ObjectView>();
  const Ref<ViewInstance> view = SceneObjectHelper::ReplaceViewInstance(objectView, prefab);
  character.AddObjectView(&objectView);
  // A view of another kind is logged, and the entity is returned with neither a character view nor
  // an isometric object. Place then sets only its facing, and no skin is applied.
  if (auto* characterView = dynamic_cast<CharacterViewInstance*>(view.Get())) {
    character.AddCharacterView(characterView);
    IsoObject& iso = object.Require<IsoObject>();
    iso.SetSize(description->Size);
    character.AddIsoObjectReference(&iso);
  } else {
    Log::MessageErrorFormat("ViewInstance is not characterViewInstance: {0}", view ? view->Id : std::string("none"));
  }
  return character;
}

CharactersEntity& CharactersHelper::SpawnCharacter(Contexts& contexts, const std::string& characterId, Vec3 position,
                                                   Vec3 /*rotation*/, bool overwriteProps) {
  Log::Message(fmt::format("SpawnCharacter: {} overwriteProps: {}", characterId, overwriteProps));
  // A character is known by its description's id, which may differ from the one asked for in case, or be the error
  // id for an unknown one: either way the one made before is found, and no second is made.
  std::shared_ptr<const CharacterDescription> description;
  std::string knownId = characterId;
  if (!contexts.characters.HasId(knownId)) {
    description = contexts.CharacterDescriptionCollection().ById(characterId);
    knownId = description->Id;
  }
  const bool exists = contexts.characters.HasId(knownId);
  // A character that is already there is returned as it is, with neither the position asked for
  // nor the saved state applied.
  if (exists && !overwriteProps) return contexts.characters.ById(knownId);

  // The description is null only when the id was known at once, and then exists is true and it is
  // not needed.
  CharactersEntity& character = exists ? contexts.characters.ById(knownId) : SpawnCharacter(contexts, description);
  const std::string name = NameOf(character);
  CharacterState state = GetCharacterState(name);
  // The position asked for is only for a character without a saved state; otherwise the saved
  // place wins.
  if (!HasSavedState(name)) state.position = position;
  Place(character, state);
  if (character.hasCharacterView() && character.characterView().value) {
    SetSkin(&character.characterView().value->GetNode(), state.skin);
  }
  // Writes the whole state back, which gives a newcomer its first entry. The copy was read before
  // SetSkin stored the skin, but it holds that same skin, so nothing is lost.
  SetCharacterState(name, state);
  return character;
}

CharactersEntity& CharactersHelper::SpawnCharacter(Contexts& contexts, const CharacterSaveData& characterSaveData) {
  return SpawnCharacter(contexts, characterSaveData.Id, Vec3(0), Vec3(0), false);
}

void CharactersHelper::SpawnDefaultCharacters(Contexts& contexts) { RestoreScene(contexts, kDefaultSpawn); }

void CharactersHelper::LoadActualScene(Contexts& contexts) { RestoreScene(contexts, kActualScene); }

void CharactersHelper::ChangeScene(Contexts& contexts) {
  ReactionProcessor::Parse(contexts);
  const std::string scene = ActiveSceneOf(contexts);
  const SceneDescription* description = SceneDescriptionOf(contexts, scene);
  // Taken before any spawn, because spawning adds states and would make an empty list look filled.
  const std::vector<std::string> names = ActiveCharactersNames();
  // With no states at all, the scene's whole list is brought in. The camera moves to each point in
  // turn and so ends at the last one that was found.
  if (description && names.empty()) {
    for (const CharacterSpawnDescription& entry : description->Characters) {
      IsoObject* point = DefaultPointOf(contexts, entry.PointId);
      if (!point) {
        EngineLog::Warning("No place for " + entry.CharacterId + " at " + entry.PointId);
        // A missing point costs only this character; the rest of the list is still placed.
        continue;
      }
      SpawnCharacter(contexts, entry.CharacterId, point->Position(), Vec3(0), false);
      MoveCameraTo(contexts, *point);
    }
  } else if (description) {
    // Once there are states, only the active characters come back, and those already present are
    // left as they are. The camera goes to the point of the first listed character, whether or not
    // that character was restored.
    for (const std::string& name : names) {
      if (IsCharacterActive(name)) SpawnCharacter(contexts, name, Vec3(0), Vec3(0), false);
    }
    if (!description->Characters.empty()) {
      if (IsoObject* point = DefaultPointOf(contexts, description->Characters.front().PointId)) {
        MoveCameraTo(contexts, *point);
      }
    }
  }
  SetFogForScene(scene);
}

void CharactersHelper::FixCharactersPositions(Contexts& contexts) {
  // Acts only while kDefaultCharsSpawnedKey is still 0 and a scene is active. Both are tested at
  // the call and not again after the delay.
  if (contexts.playerData.GetIntValue(kDefaultCharsSpawnedKey, 0) != 0 || !contexts.playerData.hasActiveScene()) {
    return;
  }
  CoroutineHelper::Instance().StartRoutine(FixPositionsLater(contexts));
}

// Returns at once. The size grows by one on each axis after the delay and shrinks back a frame
// later, so a caller sees no change yet.
void CharactersHelper::CorrectSizeValuesForSorting(IsoObject& isoObject) {
  CoroutineHelper::Instance().StartRoutine(NudgeSize(&isoObject));
}

void CharactersHelper::KillEntities(Contexts& contexts) { contexts.characters.KillCharacters(); }

}  // namespace ember
