/// The root of all state outside the puzzle board: the eleven contexts, and short ways to what many systems need. There
/// is one for each run, made on first use.
///
/// Only the names of the contexts are known here. Include the header of each one you use, from ecs/contexts/.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "economy/reward_type.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/type_name.h"

namespace ember {

class AIContext;
class AnyContext;
class AssetsContext;
class BasePopup;
class BuildingsContext;
class CharacterDescriptionCollection;
class CharactersContext;
class CharactersEntity;
class CompositeSceneObjectManager;
class CompositeTimelineManager;
class GameUIContext;
class GameUIEntity;
class InputContext;
class LocalizationWrapper;
class MoveCameraToCharacterAction;
class MoveCameraToPositionAction;
class PlayerDataContext;
class PluginsContext;
class PrefabsEventsManager;
class PrefabsManager;
class QuestsContext;
class SharedContext;
class SocialContext;
class SpriteManagerWrapper;
struct LogLine;
struct PropsTransformConfigurationDescription;
enum class BoosterType;
enum class TypeOfWheelReward;

class Contexts final : public Object {
  // Ahead of the references that lead into it.
  struct Storage;
  std::unique_ptr<Storage> _storage;

 public:
  static constexpr int kContextCount = 11;

  Contexts();
  ~Contexts() override;

  static Contexts& sharedInstance();

  AIContext& aI;
  AssetsContext& assets;
  BuildingsContext& buildings;
  CharactersContext& characters;
  GameUIContext& gameUI;
  InputContext& input;
  PlayerDataContext& playerData;
  PluginsContext& plugins;
  QuestsContext& quests;
  SharedContext& shared;
  SocialContext& social;

  /// In the order above.
  std::array<AnyContext*, kContextCount> allContexts() const;
  void Reset();

  /// The town's objects and timelines by id, across all loaded scenes.
  CompositeSceneObjectManager& SceneObjectManager;
  CompositeTimelineManager& TimelineManager;

  /// Raised around scene changes, for the town's loop.
  Event<> enabledWorldLoopEvent;
  Event<> systemsActivateEvent;
  Event<> systemsDeactivateEvent;

  /// While it is set, buttons ignore taps.
  bool GlobalButtonsBlocking = false;
  /// A two-finger zoom is under way.
  bool CameraZoomMode = false;
  /// The terms were accepted, or accepted again after a reset, during this run.
  bool SaveTermsNow = false;

  // Developer switches, kept in the preferences.

  static bool IsDevContent();
  static void SetDevContent(bool isOn);
  static bool IsDevLogs();
  static void SetDevLogs(bool isOn);
  /// These bring `isRecords` into line with the switch, and do nothing against it.
  void StartRecordLogs();
  void StopRecordLogs();
  bool isRecords = false;
  /// Goes with error and log uploads. Recording adds nothing to it.
  std::string GameLogs;

  // Configuration. Before the scene roots are injected `Localization` is absent and the others throw `MissingError`.

  Ref<LocalizationWrapper> Localization() const;
  SpriteManagerWrapper& SpriteManager() const;
  PrefabsManager& PrefabManager() const;
  PrefabsEventsManager& PrefabEventsManager() const;
  const ember::CharacterDescriptionCollection& CharacterDescriptionCollection() const;
  const PropsTransformConfigurationDescription& PropsTransformConfiguration() const;

  // Popups, by their name or their view's class; of a text with dots only the last piece counts. To open one:
  // `FindOrCreatePopup<Shop>().SetOpen(true)`.

  bool HasPopup(std::string_view nameOrType) const;
  /// Builds the view if there is none; a failure of that is logged. Throws `MissingError` for an unknown popup.
  GameUIEntity& FindOrCreatePopup(std::string_view nameOrType);
  GameUIEntity& FindOrCreatePopup(const std::type_info& type) { return FindOrCreatePopup(TypeName(type)); }
  template <class T>
  GameUIEntity& FindOrCreatePopup() {
    return FindOrCreatePopup(typeid(T));
  }
  /// Builds the view and leaves it inactive.
  void CreatePopup(GameUIEntity& entity);
  /// The view, built if need be. An unknown popup is logged and gives none.
  Ref<BasePopup> GetPopup(std::string_view name);
  /// The view only when it has been built already; a popup that has none, or no such popup, gives none.
  Ref<BasePopup> BuiltPopup(std::string_view nameOrType) const;
  template <class T>
  Ref<T> GetPopup() {
    return GetPopup(TypeName<T>()).template As<T>();
  }
  template <class T>
  Ref<T> BuiltPopup() const {
    return BuiltPopup(TypeName<T>()).template As<T>();
  }
  /// Builds and throws as `FindOrCreatePopup` does.
  bool IsPopupOpened(std::string_view nameOrType);
  template <class T>
  bool IsPopupOpened() {
    return IsPopupOpened(TypeName<T>());
  }

  // The player's values. Reading coins or stars that were never set sets them to 0.

  static int Coins();
  /// Passing the next threshold of `CoinsLevel` raises it by one and asks for a save; nothing else does.
  static void SetCoins(int coins);
  static int Stars();
  static void SetStars(int stars);
  /// The level to play next; 1 when it was never set.
  static int Match3Level();
  static void SetMatch3Level(int level);

  /// These know no upper limit.
  void AddStars(int count);
  void AddLives(std::uint64_t count);
  void AddSpins(int count);

  /// Whether the player has come far enough to be offered videos.
  static bool AdCanBePossible();
  static bool AdCanBePossibleWithPremium();

  /// Kinds that have no reward of their own give `Zivaver`.
  static RewardType GetRewardType(BoosterType type);
  static RewardType GetRewardType(TypeOfWheelReward type);

  // The town's camera. Positions are isometric, and a size that is not positive keeps the zoom.
  /// Flies there, in place of any flight that is under way; with `willFollow` it then follows the character.
  void MoveCameraToLocation(Vec3 worldPosition, float descOrthographicSize, bool willFollow,
                            CharactersEntity* targetCharacter);
  /// Stays where it is for an unknown object or point.
  void MoveCameraToPoint(const MoveCameraToPositionAction& desc, float descOrthographicSize);
  void MoveCameraToCharacter(const MoveCameraToCharacterAction& desc, float descOrthographicSize);
  void FollowCharacter(CharactersEntity& character, float descOrthographicSize);
  void FollowCharacter(const std::string& id, float descOrthographicSize);
  /// Follows at once, without a flight.
  void ApplyFollowCameraOnCharacter(const CharactersEntity& character, float descOrthographicSize);
  /// Ends the following and the easing of the zoom; with null, a flight too.
  void RemoveFollowCamera(const CharactersEntity* character);
  void KillDolly();

  /// Whether a scene change is under way.
  bool IsLoading() const;
  /// Switches to the puzzle and closes all popups.
  void StartMatch3();
  /// Records that the player has accepted the terms.
  void SaveTerms();
  /// Empty ids count as completed.
  bool IsAllCompleted(std::span<const std::string> requiredQuestsForAutoStart) const;

 private:
  void LogListener(const LogLine& /*line*/) {}
};

}  // namespace ember
