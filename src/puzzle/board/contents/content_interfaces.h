/// The interfaces a board content implements where they apply. A content is found to be coloured, layered or
/// destructible by asking for the interface (`ASlotContent::Colored()` and the like).
#pragma once

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "puzzle/board/item_color.h"

namespace ember {

class ALevelGoal;
struct LevelDesign;
class Slot;
struct SlotContent;
struct SlotSettings;

class IColored {
 public:
  virtual ~IColored() = default;
  virtual ItemColor Color() const = 0;
  virtual void SetColor(ItemColor color) = 0;
  /// Whether it has been recoloured at least once.
  virtual bool WasPainted() const = 0;
  virtual void SetWasPainted(bool wasPainted) = 0;
};

class ILayered {
 public:
  virtual ~ILayered() = default;
  /// The layers left; 1 is the last.
  virtual int Layer() const = 0;
  virtual void SetLayer(int layer) = 0;
  /// How many layers it can show.
  virtual int GetLayerCount() const = 0;
  /// Shows the new count.
  virtual void OnChangeLayer(int layer) = 0;
};

/// Only what implements this can be destroyed by a hit.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  /// The content's own part of its destruction: animation, sound, flying pieces. It must end.
  virtual Routine Destroying() = 0;
};

/// Board building reads the content's parameters from its cell record and then places it with
/// `ASlotContent::Setup`.
class INeedToBeSetup {
 public:
  virtual ~INeedToBeSetup() = default;
  virtual void ApplyContentSettings(Slot& slot, const SlotContent& info) = 0;
};

class IDefaultSlotContent {
 public:
  virtual ~IDefaultSlotContent() = default;
  virtual bool CanBeSetInNewSlot(const LevelDesign& design, const SlotSettings& slotSettings) const = 0;
};

class IGoalExclusive {
 public:
  virtual ~IGoalExclusive() = default;
  virtual bool IsCompatibleWithGoal(const ALevelGoal& goal) const = 0;
};

class InjectableDesign {
 public:
  virtual ~InjectableDesign() = default;
  virtual void Inject(LevelDesign& levelDesign) = 0;
};

/// A marker: the shuffle may move it.
class IShuffled {
 public:
  virtual ~IShuffled() = default;
};

/// A marker.
class IDefault {
 public:
  virtual ~IDefault() = default;
};

}  // namespace ember
