/// The interface as entities, so that any system can open, close, block or watch a piece of it by setting a component:
/// one for each configured popup, button and quest row, and one for each long-lived view. Views belong to their scenes.
/// All names share one space, and so do the paths of popups. Emptied when the town ends.
///
/// On a popup, `Open` and `Close` are requests and `Instance` is the live view. On a button they say what a `Click`
/// does to the popup of its `PopupReference`. `PopupType` is null when the configured class does not exist.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/entities/component_table.h"

namespace ember {

class BasePopup;
class BuildingOptionToggle;
class BuildingsEntity;
class ChoseBuildingPopup;
class ComicsPlayer;
class GameUIView;
class IMatch3LevelListener;
class InputEntity;
class Node;
class PopupFactory;
class PopupShadow;
class QuestTaskView;
class QuestWindow;
class QuestsEntity;
class RateUsPopup;
class SettingWindow;
class StartScreen;
class TopPanel;
class TutorialArrows;
class TutorialShadow;
class UICanvas;
struct BuildingResourceDescription;

/// A popup's unique name, or a button's name behind that of its popup.
struct NameComponent {
  std::string value;

  std::string ToString() const { return value; }
};

/// A button's own name.
struct RealNameComponent {
  std::string value;

  std::string ToString() const { return value; }
};

// clang-format off
#define EMBER_GAME_UI_COMPONENTS(ROW, DECLARED)                                              \
  ROW(Plain, BuildingOptionToggle, buildingOptionToggle, (Ref<BuildingOptionToggle>, value)) \
  ROW(Unique, ChoseBuildingPopup, choseBuildingPopup, (Ref<ChoseBuildingPopup>, value))      \
  ROW(Unique, ComicsPlayer, comicsPlayer, (Ref<ComicsPlayer>, value))                        \
  ROW(Plain, BuildingReference, buildingReference, (Ref<BuildingsEntity>, value))            \
  ROW(Unique, GameUIView, gameUIView, (Ref<GameUIView>, value))                              \
  ROW(Unique, PopupFactory, popupFactory, (Ref<PopupFactory>, value))                        \
  ROW(Unique, PopupShadow, popupShadow, (Ref<PopupShadow>, value))                           \
  ROW(Flag, Completed)                                                                       \
  ROW(Flag, New)                                                                             \
  ROW(Plain, QuestTaskView, questTaskView, (Ref<QuestTaskView>, value))                      \
  ROW(Unique, RateUsPopup, rateUsPopup, (Ref<RateUsPopup>, value))                           \
  ROW(Unique, SettingWindow, settingWindow, (Ref<SettingWindow>, value))                     \
  ROW(Unique, StartScreen, startScreen, (Ref<StartScreen>, value))                           \
  ROW(Unique, TopPanel, topPanel, (Ref<TopPanel>, value))                                    \
  ROW(Unique, TutorialArrows, tutorialArrows, (Ref<TutorialArrows>, value))                  \
  ROW(Unique, TutorialShadow, tutorialShadow, (Ref<TutorialShadow>, value))                  \
  ROW(Flag, Approve)                                                                         \
  ROW(Flag, Blocked)                                                                         \
  ROW(Plain, BuildingResourceDescription, buildingResourceDescription,                       \
      (std::shared_ptr<const BuildingResourceDescription>, value))                           \
  ROW(Flag, Button)                                                                          \
  ROW(Plain, ButtonInstance, buttonInstance, (Ref<Node>, value))                             \
  ROW(Flag, Cancel)                                                                          \
  ROW(Flag, Click)                                                                           \
  ROW(Flag, Close)                                                                           \
  ROW(Flag, Free)                                                                            \
  ROW(Plain, InputEntityReference, inputEntityReference, (Ref<InputEntity>, value))          \
  ROW(Plain, Instance, instance, (Ref<BasePopup>, value))                                    \
  ROW(Plain, Match3NumberListener, match3NumberListener, (Ref<IMatch3LevelListener>, value)) \
  DECLARED(Plain, Name, name, (std::string, value))                                          \
  ROW(Unique, NewspaperButton, newspaperButton, (Ref<GameUIEntity>, value))                  \
  ROW(Flag, NoShadow)                                                                        \
  ROW(Plain, NotificationLabel, notificationLabel, (Ref<Node>, IconRoot))                    \
  ROW(Flag, Open)                                                                            \
  ROW(Plain, Path, path, (std::string, value))                                               \
  ROW(Unique, PlayMatch3Button, playMatch3Button, (Ref<GameUIEntity>, value))                \
  ROW(Plain, PopupPrefab, popupPrefab, (Ref<BasePopup>, value))                              \
  ROW(Plain, PopupReference, popupReference, (std::string, value))                           \
  ROW(Plain, PopupToOpen, popupToOpen, (std::string, value))                                 \
  ROW(Plain, PopupType, popupType, (const std::type_info*, value))                           \
  ROW(Flag, PremiumUI)                                                                       \
  ROW(Plain, QuestReference, questReference, (Ref<QuestsEntity>, value))                     \
  DECLARED(Plain, RealName, realName, (std::string, value))                                  \
  ROW(Flag, ToOpen)                                                                          \
  ROW(Plain, Transform, transform, (Ref<Node>, value))                                       \
  ROW(Unique, UICanvas, uICanvas, (Ref<UICanvas>, value))
// clang-format on

EMBER_DECLARE_COMPONENTS(GameUI, EMBER_GAME_UI_COMPONENTS)

class GameUIContext final : public GameUIContextBase {
 public:
  GameUIContext();

  Ref<GameUIEntity> GetEntityWithName(std::string_view name) const;
  Ref<GameUIEntity> GetEntityWithPath(std::string_view path) const;

  /// Asks every popup that is open with a view to close.
  void CloseAllPopups();
  /// Whether a popup other than the building-choice panel is open with a view.
  bool PopupIsOpened() const;
  /// Blocks or unblocks every button that has a name.
  void LockAllButtons(bool isLock);

  /// Marks `popup` as the building-choice panel. The mark outlasts a view, so each new view may come to do it again.
  void MarkChoseBuildingPopup(GameUIEntity& popup, Ref<ChoseBuildingPopup> view);

  /// The quest window's view, which is made if need be; none when that fails or there is no such popup.
  Ref<ember::QuestWindow> QuestWindow();

 private:
  EntityGroup<GameUIEntity>& _openPopups;
};

}  // namespace ember
