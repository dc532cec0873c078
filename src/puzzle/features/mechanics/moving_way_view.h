/// One bee way: a road of cells from the pet's cell to the candy's. Each hit of the pet is one request to walk one
/// cell on. What stands in the next cell is destroyed outright, whatever its layers, and the pet walks once the cell
/// is empty; an ingredient changes places with it instead. Each road tile fades as the pet leaves it. The step onto
/// the candy ends the way: pet and candy go, and `Finish` is raised.
///
/// The pet holds gravity while it steps, and hits that come meanwhile are lost. While it waits for the next cell to
/// clear, it looks at the cell again after every destroyed content, and once what stands there has been taken off the
/// board without being destroyed, as a bomb that went off in a mix is. A step that cannot be made, because the next
/// cell holds what no hit destroys, or a pet of another way that does not make room, is dropped, and gravity goes on.
#pragma once

#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace ember {

class ALiveContent;
class ASlotContent;
class BeeExtension;
class Candy;
class Pet;
class RoadTile;
class Slot;
struct MovingWay;

class MovingWayView final : public Object {
 public:
  struct SlotPathItem {
    Ref<ember::Slot> Slot;
    /// This way's tile in the cell, or null.
    Ref<ember::RoadTile> RoadTile;
  };

  static constexpr float kStepSeconds = 0.45f;

  /// Raised with the way when the pet has reached the candy.
  Event<MovingWayView&> Finish;

  /// `cells` are the way's cells in its order; false, and nothing bound, when the first holds no pet.
  bool Init(BeeExtension& owner, const std::vector<Slot*>& cells);

  const std::vector<SlotPathItem>& AllPath() const { return _allPath; }
  /// The items not passed yet, the pet's cell first.
  const std::vector<SlotPathItem>& PathLeft() const { return _pathLeft; }
  Pet* GetPet() const;
  /// The next step is the last, onto the candy.
  bool IsCompleted() const { return _pathLeft.size() < 3; }
  bool IsMoving() const { return _isMoving; }

  /// A hit of the pet: walks on when the way has somewhere to go.
  void Analyze();
  /// Ends whatever step is under way.
  void Stop();

 private:
  void TryToMoveFurther();
  /// Clears the next cell, or walks into it, as far as it holds nothing that stops the pet.
  void Approach();
  void ContentDestroyedHandler(ASlotContent& content);
  void ContentRemovedHandler(ALiveContent& content);
  void StartWaiting();
  void StopWaiting();
  /// Hits what stands in the next cell; false when nothing can clear it.
  bool Clear(ASlotContent& content);
  void Swap(Slot& next, Slot& petSlot);
  void ContinueMove();
  void FinalMove();
  void DestroyRoad(SlotPathItem& item);
  void EndStep();
  void DropStep();
  void Lock();
  void Unlock();
  bool IsPetOf(const ASlotContent* content) const;

  Ref<BeeExtension> _owner;
  std::vector<SlotPathItem> _allPath;
  std::vector<SlotPathItem> _pathLeft;
  Ref<ember::Pet> _pet;
  Ref<ember::Candy> _candy;
  Ref<Slot> _petSlot;
  Ref<Slot> _nextSlotSlot;
  Tween _walk;
  /// The look at the next cell after its content was taken away, due at the next update.
  Tween _lookAgain;
  int _petMoveProgress = 0;
  bool _finalMoveStarted = false;
  bool _isMoving = false;
  bool _isListening = false;
  bool _stopped = false;
};

}  // namespace ember
