/*
 * Moves the contents of a closed path of cells on, one cell per step, first in the model and then
 * on screen. `StartMovement` skips the turn or enters a loop: `ContinueMovement` starts a step
 * through `AnalyzePath`, and the end of that step's tweens calls `AnimationsCompleteHandler`,
 * which counts the step and asks `ContinueMovement` again. `_shiftedContent` carries what
 * `ShiftRight` noted to the hand-over, to both kinds of slide and to the clean-up. `Init` must
 * come first, as the owner it stores runs the tweens and holds the list of busy contents.
 */
#include "puzzle/features/mechanics/platform_path_view.h"

#include <algorithm>
#include <utility>

#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/mechanics/conveyor_extension.h"
#include "puzzle/features/mechanics/moving_way_collections.h"
#include "puzzle/features/mechanics/path_view.h"
#include "puzzle/ui/audio/audio_assistant.h"

namespace ember {
namespace {

constexpr const char* kFakeSpriteName = "fakeSprite";
constexpr const char* kMoveSound = "ConveyorMove";

// Degrees counter-clockwise from up, the way a belt is drawn; `Teleport` leaves the belt as drawn.
float AngleOf(MoveDirections direction) {
  switch (direction) {
    case MoveDirections::Down:
      return 180;
    case MoveDirections::Left:
      return 90;
    case MoveDirections::Right:
      return -90;
    default:
      return 0;
  }
}

/// A plain copy of what a renderer shows, for the picture that slides out of a cell while its content is elsewhere.
void CopyPicture(const SpriteRenderer& original, Node& parent) {
  Node& node = Node::Create(original.GetNode().name, &parent);
  node.SetPosition(original.GetNode().Position());
  // The copy hangs straight under `parent`, without the nodes that stood between the picture and
  // its content, so it takes their scales in as one.
  node.SetLocalScale(original.GetNode().WorldScale());
  node.SetLocalAngle(original.GetNode().LocalAngle());
  auto& copy = node.Add<SpriteRenderer>();
  copy.sprite = original.sprite;
  copy.color = original.color;
  copy.flipX = original.flipX;
  copy.flipY = original.flipY;
  copy.fit = original.fit;
  copy.size = original.size;
  copy.blend = original.blend;
  copy.sortingLayer = original.sortingLayer;
  copy.sortingOrder = original.sortingOrder;
  copy.masking = Masking::VisibleInsideMask;
}

}  // namespace

void PlatformPathView::Init(ConveyorExtension& owner, const MovingWay& way, const std::vector<Slot*>& cells) {
  _owner = owner;
  // Negative settings count as 0. With a distance of 0 a turn that is not skipped raises
  // `MoveComplete` at once, without a step.
  _moveDistance = std::max(way.MoveDistance, 0);
  _moveToSkip = std::max(way.MovesToSkip, 0);
  _allPath.clear();
  const std::size_t count = cells.size();
  for (std::size_t index = 0; index < count; ++index) {
    const Vec2i position = cells[index]->Position;
    // The remainder closes the path: of 4 cells, the one at index 3 is followed by the one at
    // index 0.
    const Vec2i next = cells[(index + 1) % count]->Position;
    SlotPathItem& item = _allPath.emplace_back();
    item.Slot = cells[index];
    item.NextSlotNear = ConveyorExtension::SlotIsNear(position, next);
    item.PathDirection = ConveyorExtension::GetMoveDirection(position, next);
  }
  // A jump keeps the direction of the cell before it; the first cell looks round to the end of the path.
  for (std::size_t index = 0; index < count; ++index) {
    if (_allPath[index].NextSlotNear) continue;
    MoveDirections direction = MoveDirections::Teleport;
    // With 4 cells and a jump at index 0, the search looks at 3, then 2, then 1. Cells that jump
    // themselves are passed over, so a direction filled in by this loop is not read again. If no
    // cell has a near neighbour, `Teleport` stays, and its slides have no length.
    for (std::size_t back = 1; back < count; ++back) {
      const SlotPathItem& before = _allPath[(index + count - back) % count];
      if (before.NextSlotNear) {
        direction = before.PathDirection;
        break;
      }
    }
    _allPath[index].PathDirection = direction;
  }
}

void PlatformPathView::SetLinePath(const std::vector<SlotPathItem>& path) {
  for (const SlotPathItem& item : path) {
    const Ref<PathView> belt = item.Slot ? CheckController(*item.Slot) : Ref<PathView>();
    if (PathView* view = belt.Get()) view->GetNode().SetLocalAngle(AngleOf(item.PathDirection));
  }
}

Vec2 PlatformPathView::CalculateAnimationOffset(MoveDirections direction, bool incomeAnimation) {
  Vec2 outgoing{0, 0};
  switch (direction) {
    case MoveDirections::Up:
      outgoing = {0, 1};
      break;
    case MoveDirections::Down:
      outgoing = {0, -1};
      break;
    case MoveDirections::Left:
      outgoing = {-1, 0};
      break;
    case MoveDirections::Right:
      outgoing = {1, 0};
      break;
    case MoveDirections::Teleport:
      break;
  }
  // Content that moves right leaves towards (1, 0) and comes in from (-1, 0), so one table serves
  // both ends of a jump.
  return incomeAnimation ? -outgoing : outgoing;
}

void PlatformPathView::StartMovement() {
  // With `_moveToSkip` 2, the first two calls raise `MoveComplete` before they return, and the
  // third moves and starts the count again.
  if (_skippedMovesCounter < _moveToSkip) {
    ++_skippedMovesCounter;
    OnAllMovesComplete();
    return;
  }
  _skippedMovesCounter = 0;
  ContinueMovement();
}

void PlatformPathView::ContinueMovement() {
  // The counter goes up at the end of a step, so a distance of 2 steps at 0 and 1 and completes at
  // 2.
  if (_distanceCounter < _moveDistance) {
    AnalyzePath();
  } else {
    OnAllMovesComplete();
  }
}

void PlatformPathView::OnAllMovesComplete() {
  // Reset before the event, so that a listener that starts the path again begins a full turn.
  _distanceCounter = 0;
  MoveComplete.Raise(*this);
}

Ref<PathView> PlatformPathView::CheckController(Slot& slot) {
  for (const Ref<ASlotModifier>& modifier : slot.Modifiers) {
    if (auto* view = dynamic_cast<PathView*>(modifier.Get())) return *view;
  }
  return {};
}

std::vector<PlatformPathView::SlotContentStore> PlatformPathView::ShiftRight(const std::vector<SlotPathItem>& path) {
  const std::size_t count = path.size();
  std::vector<SlotContentStore> stores(count);
  // The last cell is read first: its content goes to the first cell.
  for (std::size_t read = 0; read < count; ++read) {
    const std::size_t from = (read + count - 1) % count;
    Slot* slot = path[from].Slot.Get();
    if (!slot) continue;
    // Entries go by the receiving cell: of 4 cells, what stands in cell 3 is noted in entry 0, and
    // what stands in cell 0 in entry 1.
    SlotContentStore& store = stores[(from + 1) % count];
    store.chipInSlot = slot->Chip();
    store.blockInSlot = slot->Block.Get();
    // Unlike the entry, the belt is that of the cell the content leaves: its plate travels with
    // the content, and `ClearSpriteList` finds it here to bring it back.
    store.PVController = CheckController(*slot);
    PathView* belt = store.PVController.Get();
    if (!belt) continue;
    // With both in the cell, the plate hangs under the chip; with neither, it stays where it is.
    if (AChip* chip = slot->Chip()) {
      belt->LockBridge(chip->GetNode());
    } else if (ABlock* block = slot->Block.Get()) {
      belt->LockBridge(block->GetNode());
    }
  }
  return stores;
}

void PlatformPathView::AnalyzePath() {
  ConveyorExtension* owner = _owner.Get();
  if (!owner) return;
  _spritesList.clear();
  _spritesMaskCache.clear();
  // All cells are read before one is changed; the hand-over overwrites them and works from these
  // notes.
  _shiftedContent = ShiftRight(_allPath);
  HandOverContents();

  _step = TweenSequence(*owner);
  // Must be false before `WhenGone` is set, since the handler does nothing while it is true.
  _stepEnded = false;
  SlideIntoNeighbours();
  SlideAcrossJumps();
  if (!_busy.empty()) AudioAssistant::Shot(kMoveSound);
  // A step whose slides all went, or that had nothing to slide, ends all the same.
  _step.WhenGone(owner, [this] { AnimationsCompleteHandler(); });
}

void PlatformPathView::HandOverContents() {
  // Every cell gives up its chip and block, and takes those of the cell before it.
  for (std::size_t index = 0; index < _allPath.size(); ++index) {
    Slot* cell = _allPath[index].Slot.Get();
    if (!cell) continue;
    // The chip goes first, so that taking the block away sets no chip falling.
    cell->SetChip(nullptr);
    if (ABlock* block = cell->Block.Get()) cell->DetachContent(block);
    // Read from the notes, not from the cell before: when cell 1 is filled, cell 0 already holds
    // its new content.
    const SlotContentStore& store = _shiftedContent[index];
    if (AChip* chip = store.chipInSlot.Get(); chip && !chip->FreeInPool) cell->SetChip(chip);
    if (ABlock* block = store.blockInSlot.Get(); block && !block->FreeInPool) cell->AttachContent(block);
  }
}

void PlatformPathView::SlideIntoNeighbours() {
  const std::size_t count = _allPath.size();
  for (std::size_t index = 0; index < count; ++index) {
    Slot* cell = _allPath[index].Slot.Get();
    const SlotPathItem& before = _allPath[(index + count - 1) % count];
    const SlotContentStore& store = _shiftedContent[index];
    // How content came here depends on the cell before; if that one jumps, `SlideAcrossJumps`
    // moves the content instead.
    if (!cell || !before.NextSlotNear) continue;
    AChip* chip = store.chipInSlot.Get();
    // A chip that the hand-over did not leave in this cell is not slid to it.
    if (chip && chip->GetSlot() == cell) SlideHome(*chip, chip->GetNode(), _step, true);
    ABlock* block = store.blockInSlot.Get();
    // A block that rides on the chip slides with it.
    if (block && block->GetSlot() == cell && !(chip && block->GetNode().IsInside(chip->GetNode()))) {
      SlideHome(*block, block->GetNode(), _step, false);
    }
  }
}

void PlatformPathView::SlideAcrossJumps() {
  const std::size_t count = _allPath.size();
  for (std::size_t index = 0; index < count; ++index) {
    const SlotPathItem& item = _allPath[index];
    const SlotPathItem& next = _allPath[(index + 1) % count];
    if (item.NextSlotNear || !item.Slot || !next.Slot) continue;
    // The content that left `item` is noted under the cell that receives it, hence the entry of
    // `next`.
    const SlotContentStore& leaving = _shiftedContent[(index + 1) % count];
    MakeTeleportAnimation(*item.Slot, *next.Slot, leaving.chipInSlot.Get(), leaving.blockInSlot.Get(), _step,
                          item.PathDirection, next.PathDirection);
  }
}

void PlatformPathView::SlideHome(ALiveContent& content, Node& node, const TweenSequence& sequence, bool lands) {
  MakeBusy(content);
  // Every slide is inserted at 0, so all of a step run side by side and take `kSlideSeconds`
  // together.
  sequence.Insert(0, Tweens::MoveLocal(node, Vec3(0, 0, 0), kSlideSeconds).Eased(Ease::InSine));
  if (lands) _landing.emplace_back(dynamic_cast<AChip*>(&content));
}

void PlatformPathView::MakeTeleportAnimation(Slot& currentSlot, Slot& nextSlot, AChip* storedChip, ABlock* storedBlock,
                                             const TweenSequence& sequence, MoveDirections outDirection,
                                             MoveDirections incDirection) {
  if (storedChip && (storedChip->FreeInPool || storedChip->GetSlot() != &nextSlot)) storedChip = nullptr;
  if (storedBlock && (storedBlock->FreeInPool || storedBlock->GetSlot() != &nextSlot)) storedBlock = nullptr;
  if (!storedChip && !storedBlock) return;
  // Such a block's pictures are already among the chip's children and its node moves with the
  // chip, so it is neither copied nor slid a second time.
  const bool blockRidesOnChip = storedChip && storedBlock && storedBlock->GetNode().IsInside(storedChip->GetNode());
  std::vector<SpriteRenderer*> pictures;
  if (storedChip) pictures = storedChip->GetNode().GetAllInChildren<SpriteRenderer>(Among::Active);
  std::vector<SpriteRenderer*> blockPictures;
  if (storedBlock && !blockRidesOnChip) {
    blockPictures = storedBlock->GetNode().GetAllInChildren<SpriteRenderer>(Among::Active);
    pictures.insert(pictures.end(), blockPictures.begin(), blockPictures.end());
  }

  // What the player saw in the cell slides out of its far edge, while the content itself comes into the next cell.
  Node& fake = Node::Create(kFakeSpriteName, &currentSlot.GetNode());
  fake.SetLocalPosition(Vec3(0, 0, 0));
  for (SpriteRenderer* picture : pictures) {
    // Copied before the content is moved below, because the copy takes the picture's present place
    // in the world.
    CopyPicture(*picture, fake);
    picture->masking = Masking::VisibleInsideMask;
    _spritesList.emplace_back(picture);
  }
  // While its pictures slide under the belt's masks, a block's own masks are switched off.
  if (storedBlock && !blockPictures.empty()) {
    for (SpriteMask* mask : storedBlock->GetNode().GetAllInChildren<SpriteMask>(Among::Active)) {
      _spritesMaskCache.emplace_back(mask);
      mask->SetEnabled(false);
    }
  }
  const float cell = Project::Settings().SlotOffset;
  // For a next cell that leads right, the content starts one cell to the left of it and slides to
  // its centre.
  const Vec2 incoming = CalculateAnimationOffset(incDirection, true) * cell;
  for (ASlotContent* content : {static_cast<ASlotContent*>(storedChip), static_cast<ASlotContent*>(storedBlock)}) {
    if (!content || (content == storedBlock && blockRidesOnChip)) continue;
    content->GetNode().SetParent(&nextSlot.GetNode(), Keep::WorldPlace);
    content->GetNode().SetLocalPosition(Vec3(incoming, 0));
    SlideHome(*content, content->GetNode(), sequence, content == storedChip);
  }
  const Vec2 outgoing = CalculateAnimationOffset(outDirection, false) * cell;
  _fakes.emplace_back(fake);
  sequence.Insert(0, Tweens::MoveLocal(fake, Vec3(outgoing, 0), kSlideSeconds).Eased(Ease::InSine));
}

void PlatformPathView::MakeBusy(ALiveContent& content) {
  ConveyorExtension* owner = _owner.Get();
  if (!owner) return;
  std::vector<Ref<ALiveContent>>& activity = owner->ContentActivity();
  // Noted in the owner's list and in `_busy`, which tells the end of the step, or `Stop`, what to
  // free. Neither takes a content twice.
  if (std::ranges::find(activity, &content) == activity.end()) activity.emplace_back(content);
  if (std::ranges::find(_busy, &content) == _busy.end()) _busy.emplace_back(content);
}

void PlatformPathView::MakeFree(const ALiveContent& content) {
  if (ConveyorExtension* owner = _owner.Get()) {
    std::erase_if(owner->ContentActivity(), [&content](const Ref<ALiveContent>& busy) { return busy == &content; });
  }
}

void PlatformPathView::AnimationsCompleteHandler() {
  // `Stop` sets the flag before it kills the sequence, so a stopped step neither counts nor starts
  // the next one.
  if (_stepEnded) return;
  _stepEnded = true;
  ClearSpriteList();
  for (const Ref<ALiveContent>& content : std::exchange(_busy, {})) {
    if (ALiveContent* live = content.Get()) MakeFree(*live);
  }
  // By now the step's contents are freed and unmasked, so whatever `OnLand` sets off finds them at
  // rest. The list is emptied first, so the loop walks a copy that nothing else changes.
  for (const Ref<AChip>& chip : std::exchange(_landing, {})) {
    if (AChip* live = chip.Get(); live && !live->FreeInPool && live->GetSlot()) live->OnLand();
  }
  ++_distanceCounter;
  ContinueMovement();
}

void PlatformPathView::ClearSpriteList() {
  for (const Ref<SpriteRenderer>& picture : _spritesList) {
    if (SpriteRenderer* live = picture.Get()) live->masking = Masking::None;
  }
  _spritesList.clear();
  for (const Ref<SpriteMask>& mask : _spritesMaskCache) {
    if (SpriteMask* live = mask.Get()) live->SetEnabled(true);
  }
  _spritesMaskCache.clear();
  for (const SlotContentStore& store : _shiftedContent) {
    // `UnLockBridge` ignores a plate that is not locked, so belts of empty cells, and a second
    // clean-up by `Stop`, change nothing.
    if (PathView* belt = store.PVController.Get()) belt->UnLockBridge();
  }
  for (const Ref<Node>& fake : std::exchange(_fakes, {})) {
    if (Node* node = fake.Get()) node->Destroy();
  }
}

// Ends the turn without raising `MoveComplete` and without telling chips that they landed. The
// contents keep the cells that the hand-over gave them, and the count of skipped turns is kept
// too.
void PlatformPathView::Stop() {
  _stepEnded = true;
  _step.Kill();
  ClearSpriteList();
  for (const Ref<ALiveContent>& content : std::exchange(_busy, {})) {
    if (ALiveContent* live = content.Get()) MakeFree(*live);
  }
  _landing.clear();
  _distanceCounter = 0;
}

}  // namespace ember
