/// A clickable part of a building, beside a `HitShape`. A tap bounces the building and is reported for the characters
/// to react to; on a restored building with looks to choose from it also offers them at their prices, while the town
/// is free. A long press offers the choice of its look again, free of charge.
#pragma once

#include <string>

#include "engine/input/pointer.h"
#include "engine/scene/behaviour.h"

namespace ember {

class BuildingsEntity;
class GameUIEntity;
class ComponentChange;

/// On the node of a building's `ObjectView`.
class BuildingEntityLink final : public Behaviour {
 public:
  Ref<BuildingsEntity> Entity;
};

class ObjectClickView final : public Behaviour, public PressHandler {
 public:
  std::string SceneObjectId;
  bool isBlockLongTapInTutorial = true;
  /// Allows taps before the building has been restored.
  bool isForceClick = false;
  /// The child of the current view that bounces; negative for this behaviour's own node.
  int index = 0;

  /// Until this is called it ignores all presses.
  void Init(BuildingsEntity& buildingEntity);

  bool CanClick() const;
  bool CanLongTap() const;
  void BounceEffect();
  /// Ends what characters are doing with this object.
  void StopInteractions();

  void OnPointerUp(const PointerEvent& event) override;
  void Describe(Fields& fields) override;

 private:
  BuildingsEntity* Building() const;
  bool IsInActiveScene() const;
  void OnLongTap();
  void OpenChoice(GameUIEntity& panel);
  void LookAtBuilding() const;
  void OnPanelComponentAdded(const ComponentChange& change);

  Ref<BuildingEntityLink> _link;
  Ref<GameUIEntity> _panel;
  /// The press that is under way has opened the choice, and its end is no tap.
  bool _isLongTap = false;
};

}  // namespace ember
