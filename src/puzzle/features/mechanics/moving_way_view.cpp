/*
 * Walks one pet along its way, a cell at a time, to the candy at the end. Init binds the pet, road
 * tiles and candy; Analyze then asks for a step through TryToMoveFurther, which locks gravity and
 * leaves the rest to Approach. That either walks on, swaps with an ingredient, waits for the next
 * cell to clear or drops the step. `_isMoving` marks a step under way, and its end releases the
 * lock. The last step goes through FinalMove instead, which removes candy and pet.
 */
#include "puzzle/features/mechanics/moving_way_view.h"

#include <algorithm>

#include "engine/animation/tweens/tweens.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/mechanics/bee_extension.h"
#include "puzzle/features/mechanics/candy.h"
#include "puzzle/features/mechanics/ingredient_chip.h"
#include "puzzle/features/mechanics/pet.h"
#include "puzzle/features/mechanics/road_tile.h"
#include "puzzle/rules/pipeline/level_rule.h"

namespace ember {
namespace {

constexpr std::string_view kStepSound = "LayerDown";
constexpr std::string_view kFinalSound = "Destroying";

}  // namespace

bool MovingWayView::Init(BeeExtension& owner, const std::vector<Slot*>& cells) {
  // The way must start on a cell whose block is a pet; otherwise nothing is changed and the view
  // is of no use.
  auto* pet = cells.empty() ? nullptr : dynamic_cast<ember::Pet*>(cells.front()->Block.Get());
  if (!pet) return false;
  _owner = owner;
  _allPath.clear();
  for (Slot* cell : cells) {
    SlotPathItem& item = _allPath.emplace_back();
    item.Slot = cell;
    for (const Ref<ASlotModifier>& modifier : cell->Modifiers) {
      auto* tile = modifier.As<ember::RoadTile>();
      // A tile that has a view already is passed over, so where two ways cross, each looks for a
      // tile of its own.
      if (!tile || tile->View()) continue;
      tile->Claim(*this);
      item.RoadTile = *tile;
      break;
    }
  }
  // This copy loses its front cell with each step, while `_allPath` stays whole and is indexed by
  // `_petMoveProgress`.
  _pathLeft = _allPath;
  _pet = *pet;
  pet->SetView(*this);
  pet->PlayIdle();
  if (auto* candy = dynamic_cast<ember::Candy*>(cells.back()->Block.Get())) _candy = *candy;
  return true;
}

Pet* MovingWayView::GetPet() const { return _pet.Get(); }

bool MovingWayView::IsPetOf(const ASlotContent* content) const { return content && content == _pet.Get(); }

void MovingWayView::Analyze() {
  if (!_pathLeft.empty()) TryToMoveFurther();
}

void MovingWayView::TryToMoveFurther() {
  ember::Pet* pet = _pet.Get();
  if (_isMoving || !pet || pet->FreeInPool) return;
  const std::size_t next = static_cast<std::size_t>(_petMoveProgress) + 1;
  // On a way of four cells a progress of 2 gives next 3, the last cell; a progress of 3 gives 4,
  // and there is nowhere left to go.
  if (next >= _allPath.size()) return;
  _petSlot = pet->GetSlot();
  _nextSlotSlot = _allPath[next].Slot;
  if (!_petSlot || !_nextSlotSlot) return;
  if (IsCompleted()) {
    FinalMove();
    return;
  }
  if (ContentSound* sound = pet->Sound.Get()) sound->Play(kStepSound);
  Lock();
  // Set before Approach, which may ask a crossing pet to move; if that one asks back, this view
  // returns at once instead of recursing.
  _isMoving = true;
  Approach();
}

// Runs once as the step starts and again whenever a watched event suggests that the next cell has
// changed, so it reads the cell afresh each time.
void MovingWayView::Approach() {
  Slot* next = _nextSlotSlot.Get();
  Slot* own = _petSlot.Get();
  if (!next || !own) return DropStep();
  ASlotContent* top = next->CurrentContent();
  if (auto* other = dynamic_cast<ember::Pet*>(top)) {
    // A crossing: the other pet walks on first, if it can; a pet only ever walks into a cell it has to itself.
    if (MovingWayView* view = other->View(); view && view != this) view->TryToMoveFurther();
    // The other pet leaves its cell as soon as its walk begins, so the cell may be empty by now.
    // Whatever is still there ends this step.
    top = next->CurrentContent();
    if (top) return DropStep();
  }
  if (!top) return ContinueMove();
  // An ingredient takes no damage, so it changes places with the pet instead of being hit.
  if (dynamic_cast<IngredientChip*>(top)) {
    Swap(*next, *own);
    return ContinueMove();
  }
  // Listening starts before the hit, so that a content destroyed during the hit itself is noticed.
  // One that is being destroyed already is just waited for.
  StartWaiting();
  if (!top->IsDestroying() && !Clear(*top)) DropStep();
}

void MovingWayView::StartWaiting() {
  // Approach may come here several times in one step; the flag keeps the handlers subscribed once.
  if (!_isListening) {
    _isListening = true;
    Project::OnSlotContentDestroyed->Add(this, &MovingWayView::ContentDestroyedHandler);
    Project::ContentRemoved->Add(this, &MovingWayView::ContentRemovedHandler);
  }
}

void MovingWayView::StopWaiting() {
  // A look still pending would otherwise call Approach after the wait is over.
  _lookAgain.Kill();
  if (_isListening) {
    _isListening = false;
    Project::OnSlotContentDestroyed->Remove(this, &MovingWayView::ContentDestroyedHandler);
    Project::ContentRemoved->Remove(this, &MovingWayView::ContentRemovedHandler);
  }
}

bool MovingWayView::Clear(ASlotContent& content) {
  const SessionInfo* session = content.Current();
  // Content younger than the current match is spared: with a match date of 5, a birth date of 6
  // refuses the hit and one of 5 allows it.
  const bool isBornLater = session && session->Rule().MatchDate < content.BirthDate;
  if (!content.CanReceiveDamage() || !content.Destroyable() || isBornLater) return false;
  content.Hit(HitReason::PetMove, true);
  // A destroy stage in progress counts as success too, so the pet waits even if the content is not
  // yet being destroyed as a whole.
  return content.IsDestroying() || content.CurrentDestroyStage != nullptr;
}

void MovingWayView::ContentDestroyedHandler(ASlotContent& /*content*/) {
  if (!_isMoving) return;
  // Any content's destruction leads here, not just that of the next cell. Approach looks at the
  // cell again and may hit what still stands there.
  Approach();
}

void MovingWayView::ContentRemovedHandler(ALiveContent& content) {
  // A content that is put back in the pool straight from its cell, as a colour bomb is once its mix is over, goes
  // without a destroy event. It is still in the cell while it is being removed, so the cell is looked at afresh once
  // it has gone.
  const Slot* next = _nextSlotSlot.Get();
  // While one look is pending, further removals add no second one.
  if (!_isMoving || !next || next->CurrentContent() != &content || _lookAgain.IsAlive()) return;
  _lookAgain = Tweens::After(this, 0, [this] {
    // What this look does may take the next content away again, which asks for a look of its own.
    _lookAgain = {};
    if (_isMoving && _isListening && !_stopped) Approach();
  });
}

void MovingWayView::Swap(Slot& next, Slot& petSlot) {
  auto* ingredient = dynamic_cast<IngredientChip*>(next.CurrentContent());
  ember::Pet* pet = _pet.Get();
  if (!ingredient || !pet) return;
  // Both leave their cells before either is put into the other's.
  next.DetachContent(ingredient);
  petSlot.DetachContent(pet);
  next.AttachContent(pet);
  petSlot.SetChip(ingredient);
  ingredient->GetNode().SetPosition(petSlot.GetNode().Position());
  ingredient->SetFalling(true);
}

void MovingWayView::ContinueMove() {
  StopWaiting();
  ember::Pet* pet = _pet.Get();
  Slot* from = _petSlot.Get();
  Slot* next = _nextSlotSlot.Get();
  if (!pet || !from || !next) return DropStep();
  // After a swap the pet is in the next cell already, and `from` holds the ingredient.
  if (pet->GetSlot() == from) from->DetachContent(pet);
  // The pet belongs to the next cell from here on, while its picture takes kStepSeconds to get
  // there.
  next->AttachContent(pet);
  pet->FaceTowards(*from, *next);
  pet->PlayRun();
  if (!_pathLeft.empty()) DestroyRoad(_pathLeft.front());
  Project::PetMoved->Raise({from, next});
  _walk =
      Tweens::Move(pet->GetNode(), next->GetNode().Position(), kStepSeconds).Eased(Ease::InSine).WhenGone(this, [this] {
        if (!_isMoving || _stopped) return;
        // Path and progress advance together, once the walk is over; a dropped step changes
        // neither.
        if (!_pathLeft.empty()) _pathLeft.erase(_pathLeft.begin());
        ++_petMoveProgress;
        if (ember::Pet* walker = _pet.Get()) walker->PlayIdle();
        EndStep();
      });
}

void MovingWayView::FinalMove() {
  // The last walk starts once, however often the way is analyzed afterwards.
  if (_finalMoveStarted) return;
  _finalMoveStarted = true;
  ember::Pet* pet = _pet.Get();
  Slot* from = _petSlot.Get();
  Slot* candyCell = _nextSlotSlot.Get();
  if (!pet || !from || !candyCell) return;
  if (ContentSound* sound = pet->Sound.Get()) sound->Play(kFinalSound);
  Lock();
  _isMoving = true;
  if (!_pathLeft.empty()) DestroyRoad(_pathLeft.front());
  pet->FaceTowards(*from, *candyCell);
  pet->PlayRun();
  Project::PetMoved->Raise({from, candyCell});
  // Unlike in ContinueMove, the pet stays attached to the cell it leaves, since the candy still
  // holds the other.
  _walk = Tweens::Move(pet->GetNode(), candyCell->GetNode().Position(), kStepSeconds)
              .Eased(Ease::InSine)
              .WhenGone(this, [this] {
                if (_stopped) return;
                if (ember::Candy* candy = _candy.Get(); candy && !candy->FreeInPool) {
                  if (Slot* cell = candy->GetSlot()) cell->DetachContent(candy);
                  candy->Kill();
                }
                // The cell left and the candy's cell go together; the minimum guards a path with
                // fewer than two left.
                _pathLeft.erase(_pathLeft.begin(), _pathLeft.begin() + std::min<std::size_t>(2, _pathLeft.size()));
                Unlock();
                _isMoving = false;
                Finish.Raise(*this);
                // Finish is raised while the pet is still there, and its listeners may put the pet
                // back in the pool, hence the second check.
                if (ember::Pet* walker = _pet.Get(); walker && !walker->FreeInPool) {
                  if (Slot* cell = walker->GetSlot()) cell->DetachContent(walker);
                  walker->Kill();
                }
              });
}

void MovingWayView::DestroyRoad(SlotPathItem& item) {
  ember::RoadTile* tile = item.RoadTile.Get();
  // Cleared first, so a second call for the same item finds no tile.
  item.RoadTile = nullptr;
  if (!tile || tile->FreeInPool) return;
  if (Slot* cell = tile->GetSlot()) cell->DetachContent(tile);
  tile->Kill();
}

void MovingWayView::EndStep() {
  Unlock();
  _isMoving = false;
}

void MovingWayView::DropStep() {
  StopWaiting();
  EndStep();
}

// Holds gravity for the length of a step. EndStep releases it, or the callback of the last walk
// does, before the pet is killed, as Unlock needs the pet.
void MovingWayView::Lock() {
  if (ember::Pet* pet = _pet.Get(); pet && pet->RuntimeContentManager()) {
    pet->RuntimeContentManager()->AddContentToGravityLocker(*pet);
  }
}

void MovingWayView::Unlock() {
  if (ember::Pet* pet = _pet.Get(); pet && pet->RuntimeContentManager()) {
    pet->RuntimeContentManager()->RemoveContentFromGravityLocker(*pet);
  }
}

void MovingWayView::Stop() {
  // Set before the walk is killed, so that its callback, if it runs then, neither counts a step
  // nor finishes the way.
  _stopped = true;
  _walk.Kill();
  DropStep();
}

}  // namespace ember
