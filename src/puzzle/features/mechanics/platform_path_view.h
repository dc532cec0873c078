/// One closed path of a conveyor. Each time it moves it shifts the chips and blocks of its cells one cell forward, as
/// often as its `MoveDistance` says, and the content of the last cell enters the first; covers and modifiers stay. A
/// path with `MovesToSkip` k moves on every (k + 1)-th time it is asked, beginning with the (k + 1)-th.
///
/// A step slides every content from its old cell into its new one. Where the path jumps between cells that are not
/// neighbours, the content slides out of its cell's far edge and into the next cell from its near edge, both seen only
/// inside the belts' masks. Contents are busy (the level rule's `BeforePlayerMoveContentActivity`) while they slide,
/// and `MoveComplete` is raised once every step has ended, whatever happened to the contents meanwhile.
#pragma once

#include <vector>

#include "engine/animation/tweens/tween.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace ember {

class ABlock;
class AChip;
class ALiveContent;
class ConveyorExtension;
class Node;
class PathView;
class Slot;
class SpriteMask;
class SpriteRenderer;
struct MovingWay;

/// The way in which content leaves a path cell.
enum class MoveDirections { Up = 0, Down = 1, Left = 2, Right = 3, Teleport = 4 };

class PlatformPathView final : public Object {
 public:
  struct SlotPathItem {
    Ref<ember::Slot> Slot;
    MoveDirections PathDirection = MoveDirections::Teleport;
    /// The next cell of the path is a straight neighbour, or the same cell.
    bool NextSlotNear = true;
  };
  /// What one cell receives in a step, and the belt whose plate rides along with it.
  struct SlotContentStore {
    Ref<AChip> chipInSlot;
    Ref<ABlock> blockInSlot;
    Ref<PathView> PVController;
  };

  static constexpr float kSlideSeconds = 0.5f;

  /// Raised with the path when it has finished, or skipped, one time of moving.
  Event<PlatformPathView&> MoveComplete;

  /// `cells` are the way's cells, in its order; the owner runs the slides.
  void Init(ConveyorExtension& owner, const MovingWay& way, const std::vector<Slot*>& cells);
  /// One time of moving: skips, or steps `MoveDistance` cells one after the other.
  void StartMovement();
  /// Stops whatever slides, and forgets the busy contents.
  void Stop();

  const std::vector<SlotPathItem>& AllPath() const { return _allPath; }
  /// Turns each cell's belt to its direction.
  static void SetLinePath(const std::vector<SlotPathItem>& path);
  /// Where a content starts or ends a jump's slide, in cells: it comes in against `direction` and goes out along it.
  static Vec2 CalculateAnimationOffset(MoveDirections direction, bool incomeAnimation);

 private:
  void ContinueMovement();
  /// One step: every content moves one cell on, in the model at once and on screen by the step's slides.
  void AnalyzePath();
  /// Puts the contents that `ShiftRight` noted into the cells that receive them.
  void HandOverContents();
  /// Slides each content that came from the cell next to its own.
  void SlideIntoNeighbours();
  /// Where the path jumps, slides the content out of the cell it leaves and into the one it enters.
  void SlideAcrossJumps();
  std::vector<SlotContentStore> ShiftRight(const std::vector<SlotPathItem>& path);
  static Ref<PathView> CheckController(Slot& slot);
  void MakeTeleportAnimation(Slot& currentSlot, Slot& nextSlot, AChip* storedChip, ABlock* storedBlock,
                             const TweenSequence& sequence, MoveDirections outDirection, MoveDirections incDirection);
  /// Slides `content` to its cell's centre in the step's sequence; it is busy until the step ends, and a chip that
  /// `lands` is told so then.
  void SlideHome(ALiveContent& content, Node& node, const TweenSequence& sequence, bool lands);
  void MakeBusy(ALiveContent& content);
  void MakeFree(const ALiveContent& content);
  void AnimationsCompleteHandler();
  void ClearSpriteList();
  void OnAllMovesComplete();

  Ref<ConveyorExtension> _owner;
  std::vector<SlotPathItem> _allPath;
  std::vector<SlotContentStore> _shiftedContent;
  std::vector<Ref<SpriteRenderer>> _spritesList;
  std::vector<Ref<SpriteMask>> _spritesMaskCache;
  /// The contents that this path has made busy and not freed yet, and the chips that land when the step ends.
  std::vector<Ref<ALiveContent>> _busy;
  std::vector<Ref<AChip>> _landing;
  /// The pictures that slide out of the cells that a step jumps from.
  std::vector<Ref<Node>> _fakes;
  TweenSequence _step;
  int _moveDistance = 1;
  int _moveToSkip = 0;
  int _distanceCounter = 0;
  int _skippedMovesCounter = 0;
  /// The running step's end has been handled.
  bool _stepEnded = true;
};

}  // namespace ember
