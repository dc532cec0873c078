#include "puzzle/board/contents/chip.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/board_changes.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {
namespace {

constexpr std::string_view kFallingState = "Falling";
constexpr std::string_view kLandingClip = "Landing";
constexpr std::string_view kFlashingClip = "Flashing";
constexpr std::string_view kUnFlashingClip = "UnFlashing";
/// How far from its centre a chip's picture reaches, in cells; another chip must be twice that far before it shows
/// whole.
constexpr float kPictureRadius = 0.45f;
/// A chip that has no room yet is drawn this small rather than at no size, which its node's transform could not undo.
constexpr float kLeastScale = 0.01f;

/// The one cell whose look changes with the chip's fall or death, or null when a cell that holds the chip is not known.
const Slot* CellShowing(const AChip& chip) {
  const Slot* cell = chip.GetSlot();
  return cell && cell->Chip() == &chip ? cell : nullptr;
}

}  // namespace

void AChip::SetFalling(bool falling) {
  BoardChanges::NoteAt(CellShowing(*this));
  ember::RuntimeContentManager* registry = RuntimeContentManager();
  if (!falling) {
    _falling = false;
    if (_fall.IsPlaying()) _fall.Kill();
    SetLocalPosition(Vec3(0, 0, 0));
    if (registry) registry->RemoveFalling(*this);
    return;
  }
  _falling = true;
  OnFall();
  if (registry) registry->AddFalling(*this);
  // The caller has put the chip into its new cell, so it slides from where it is to the cell's centre.
  const bool isFirstStep = FirstMove;
  if (_fall.IsPlaying()) _fall.Kill();
  _fall = Tweens::MoveLocal(GetNode(), Vec3(0, 0, 0), isFirstStep ? _firstFallTime : _mainFallTime)
              .Eased(isFirstStep ? Ease::InSine : Ease::Linear)
              .WhenDone(this, [this, isFirstStep] { Land(isFirstStep); });
}

void AChip::GrowAsRoomIsMade(const AChip& leaving) {
  Node& node = GetNode();
  const Node* cell = node.Parent();
  if (!cell) return;
  const Vec3 rest = node.LocalScale();
  const auto grow = [node = Ref(&node), other = Ref(&leaving), rest](float) {
    if (!node) return;
    float share = 1;
    if (const Node* cell = node->Parent(); other && cell) {
      // In the cell's units, from world places that the picture needs anyway: the board is neither turned nor
      // stretched, and a walk from the world down to the cell in every step of the fall costs far more.
      const Vec2 away = Vec2(other->GetNode().Position() - node->Position()) / Vec2(cell->WorldScale());
      share = Clamp01((glm::length(away) - kPictureRadius) / (1 - kPictureRadius));
    }
    node->SetLocalScale(rest * std::max(share, kLeastScale));
  };
  grow(0);
  _growth.Kill();
  // The other chip is out of the cell within one step of its fall, the slower first one at most.
  _growth = Tweens::Value<float>(
                node, [] { return 0.f; }, grow, 1.f, _firstFallTime + _mainFallTime)
                .WhenDone(this, [node = Ref(&node), rest] {
                  if (node) node->SetLocalScale(rest);
                });
}

void AChip::Land(bool wasFirstStep) {
  OnLand();
  if (wasFirstStep) FirstMove = false;
  SetFalling(false);
}

Vec3 AChip::LocalPosition() const { return GetNode().LocalPosition(); }
void AChip::SetLocalPosition(Vec3 position) { GetNode().SetLocalPosition(position); }

bool AChip::IsUnderBlockOrCover() const {
  const ember::Slot* slot = GetSlot();
  return slot && slot->IsBlockedByContent();
}

void AChip::OnFall() {
  if (IsUnderBlockOrCover()) return;
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->SetState(kFallingState, true);
}

void AChip::OnLand() {
  if (IsUnderBlockOrCover()) return;
  if (NativeContentAnimator* native = NativeAnimator.Get()) {
    native->SetState(kFallingState, false);
    native->Play(kLandingClip);
  }
  if (ContentAnimator* animator = Animator.Get()) {
    // A falling chip lands at every cell on its way.
    animator->Replay(kLandingClip);
  }
}

void AChip::Flashing() {
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->Play(kFlashingClip);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kFlashingClip);
  if (ContentSound* sound = Sound.Get()) sound->Play(kFlashingClip);
  Project::OnMoveMade->Add(this, &AChip::StopFlashing);
  Project::OnBoosterActivated->Add(this, &AChip::StopFlashing);
  Project::OnTutorialShow->Add(this, &AChip::StopFlashing);
  Project::DialogueShow->Add(this, &AChip::DialogueShowhandler);
}

void AChip::StopFlashing() {
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->Play(kUnFlashingClip);
  if (ContentAnimator* animator = Animator.Get()) animator->Complete(kFlashingClip);
  RemoveHintListeners();
}

void AChip::RemoveHintListeners() {
  Project::OnMoveMade->Remove(this, &AChip::StopFlashing);
  Project::OnBoosterActivated->Remove(this, &AChip::StopFlashing);
  Project::OnTutorialShow->Remove(this, &AChip::StopFlashing);
  Project::DialogueShow->Remove(this, &AChip::DialogueShowhandler);
}

void AChip::DialogueShowhandler(bool isShow) {
  if (isShow) StopFlashing();
}

void AChip::BoosterFlashing() {
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->Play(kFlashingClip);
  if (ContentAnimator* animator = Animator.Get()) animator->Play(kFlashingClip);
  Project::OnBoosterCanceled->Add(this, &AChip::BoosterStopFlashing);
  Project::OnBoosterActivated->Add(this, &AChip::BoosterStopFlashing);
}

void AChip::BoosterStopFlashing() {
  if (NativeContentAnimator* native = NativeAnimator.Get()) native->Play(kUnFlashingClip);
  if (ContentAnimator* animator = Animator.Get()) animator->Complete(kFlashingClip);
  RemoveBoosterListeners();
}

void AChip::RemoveBoosterListeners() {
  Project::OnBoosterCanceled->Remove(this, &AChip::BoosterStopFlashing);
  Project::OnBoosterActivated->Remove(this, &AChip::BoosterStopFlashing);
}

void AChip::ParentRemove() {
  ember::Slot* slot = GetSlot();
  // Only the cell forgets the chip: the chip still knows where it was.
  if (slot && slot->Chip() == this) slot->DetachContent(this);
}

std::vector<std::string> AChip::GetAnimationNames() const { return ASlotContent::GetAnimationNames(); }

void AChip::OnCreate() {
  const ProjectSettings& settings = Project::Settings();
  _firstFallTime = settings.ChipFirstFallTime;
  _mainFallTime = settings.ChipMainFallTime;
  ASlotContent::OnCreate();
}

void AChip::OnKill() {
  _targetedBy.clear();
  // The cell hangs its block below its chip; the block outlives the chip, as when a bomb made by a match takes the
  // place of a chip under chains, and must not be put out with it in the middle of its own destruction.
  if (ember::Slot* slot = GetSlot()) {
    ABlock* block = slot->Block.Get();
    if (block && block->GetNode().Parent() == &GetNode()) block->GetNode().SetParent(&slot->GetNode());
  }
  ParentRemove();
  RemoveHintListeners();
  RemoveBoosterListeners();
  if (_growth.IsPlaying()) _growth.Complete();
  // Stops the slide of a fall too, which would otherwise go on moving the chip in the pool.
  SetFalling(false);
  ASlotContent::OnKill();
}

void AChip::OnDestroy() {
  BoardChanges::NoteAt(CellShowing(*this));
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->RemoveFalling(*this);
  Tweens::Kill(GetNode());
  ASlotContent::OnDestroy();
}

void ChipUtils::Explode(ember::SlotManager& slotManager, Vec2 center, float radius, float force) {
  const float multiplier = Project::Settings().ExplosionMultiplier;
  for (const auto& [position, ref] : slotManager.AllActive) {
    const ember::Slot* slot = ref.Get();
    AChip* chip = slot ? slot->Chip() : nullptr;
    if (!chip || !chip->GetSlot() || chip->GetSlot()->Block) continue;
    const Vec2 chipPosition(chip->GetNode().Position());
    const float distance = glm::distance(center, chipPosition);
    if (distance > radius) continue;
    const float falloff = (radius - distance) / radius;
    const Vec2 push = (chipPosition - center) * (multiplier * force) * (falloff * falloff);
    chip->Impulse += Vec3(push.x, push.y, 0);
  }
}

}  // namespace ember
