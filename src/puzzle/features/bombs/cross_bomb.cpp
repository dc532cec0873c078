/*
 * Blasts cells along lines that start at the bomb, in directions that FillSides sets for each
 * class. Destroying grows the lines over a Board view of the slots, announces the cells, hits them
 * step by step and locks gravity on each cell it hits until the animation is over.
 * OnCreateDestroyingEffect handles the look of the lines: it finds the stoppers first, then sends
 * a rocket to each stopper or fits a beam to the board where a line has none.
 */
#include "puzzle/features/bombs/cross_bomb.h"

#include <algorithm>

#include "engine/animation/tweens/tweens.h"
#include "engine/assets/asset_ref.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/final_cast.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/bombs/explosion.h"
#include "puzzle/ui/effects/a_effect.h"
#include "puzzle/ui/effects/line_beam.h"

namespace ember {
namespace {

constexpr const char* kDestroying = "Destroying";
constexpr const char* kRocketBurst = "ExplosionRocket";
}  // namespace

/// The board as a growing line sees it.
class CrossBomb::Board final : public LineBoardView {
 public:
  Board(const ember::SlotManager& slots, const Area& area) : _slots(slots), _area(area) {}

  bool IsInArea(Vec2i cell) const override { return _area.Contains(cell); }
  bool IsActiveCell(Vec2i cell) const override { return _slots.GetSlot(cell) != nullptr; }
  bool IsOnGrid(Vec2i cell) const override { return _slots.All.Get(cell) != nullptr; }
  bool IsStopper(Vec2i cell) const override {
    const Slot* slot = _slots.GetSlot(cell);
    return slot && CrossBomb::IsStopper(*slot);
  }
  void OnReached(Vec2i cell) override {
    // The slot is used without a test because GrowLines reports a cell only after IsActiveCell,
    // which does the same look-up, has answered true.
    const Vec3 center = _slots.GetSlot(cell)->GetNode().Position();
    ChipUtils::Explode(const_cast<ember::SlotManager&>(_slots), Vec2(center), ExplosionStep::kLineWaveRadius,
                       ExplosionStep::kLineWaveForce);
  }

 private:
  const ember::SlotManager& _slots;
  Area _area;
};

void CrossBomb::Describe(Fields& fields) {
  AChip::Describe(fields);
  fields("offset", offset);
  fields("LineParticleEffect", LineParticleEffect);
  fields("RocketToMoveParticle", RocketToMoveParticle);
  fields("StartEffectPrefab", StartEffectPrefab);
  fields("ZiveduTrail", ZiveduTrail);
}

// Each version assigns the whole list, so it can be called again before every use without adding a
// side twice.
void CrossBomb::FillSides() { _sides = {Side::Top, Side::Right, Side::Bottom, Side::Left}; }
void HorizontalBomb::FillSides() { _sides = {Side::Right, Side::Left}; }
void VerticalBomb::FillSides() { _sides = {Side::Top, Side::Bottom}; }
void DiagonalCrossBomb::FillSides() { _sides = {Side::BottomLeft, Side::BottomRight, Side::TopLeft, Side::TopRight}; }

Area CrossBomb::AreaInPlay() const {
  const SessionInfo* session = Current();
  // Without a session the area falls back to the largest field there can be.
  return session ? session->ActiveArea : Area({0, 0}, {FieldAssistant::MaxWidth, FieldAssistant::MaxHeight});
}

// A stone chip ends a line only while its slot is not blocked by content; under a blocker the line
// runs on past it.
bool CrossBomb::IsStopper(const Slot& slot) { return FinalCast<StoneChip>(slot.Chip()) && !slot.IsBlockedByContent(); }

void CrossBomb::Explode() {
  if (Slot* slot = GetSlot()) {
    slot->HitAndScore(HitReason::Explosion, false);
  } else {
    Log::MessageError("Trying explode bomb without slot!");
  }
}

Routine CrossBomb::Destroying() {
  Slot* slot = GetSlot();
  // Without a slot there is no origin for the lines, so the routine ends before the coin, the
  // effects and the events.
  if (!slot) co_return;
  const Vec2i origin = slot->Position;
  ExplosionStep::AddCoin(*this);
  EmitEffect(StartEffectPrefab, GetNode().Position(), 0);
  if (Sound) Sound->Play(kDestroying);
  if (Animator) Animator->Play(kDestroying);
  if (NativeAnimator) NativeAnimator->Play(kDestroying);

  // Has to come before the two events and HitInOrder, because it fills both the slot list they
  // announce and the order in which the cells are hit.
  CollectAttackedSlots(origin);
  Project::OnAttackedSlots->Raise(_attackedSlots);
  Project::BeforeExplosion->Raise(this, _attackedSlots, origin);
  co_await HitInOrder();

  // A missing animator counts as finished. The hit cells stay locked beyond the last hit, until
  // the clip is complete.
  co_await WaitUntil([this] { return !Animator || Animator->IsComplete(kDestroying); });
  ReleaseGravityLocks();
}

void CrossBomb::CollectAttackedSlots(Vec2i origin) {
  FillSides();
  const ember::SlotManager& slots = SlotManager();
  Board board(slots, AreaInPlay());
  _destroyOrder = GrowLines(origin, _sides, offset, board);
  _attackedSlots.clear();
  // Cells beside a widened line may be out of play; they are hit all the same.
  for (const LineHit& hit : _destroyOrder) _attackedSlots.push_back(slots.All.Get(hit.cell));
}

Routine CrossBomb::HitInOrder() {
  co_await HitStepByStep(_destroyOrder, _chipsDestroyingDelay, [this](const LineHit& hit) { return HitAttacked(hit); });
}

bool CrossBomb::HitAttacked(const LineHit& hit) {
  // Looked up by position at the moment of the hit, since waits lie between the steps.
  Slot* cell = SlotManager().All.Get(hit.cell);
  // A false answer leaves the cell unlocked and makes HitStepByStep go on without a wait.
  if (!cell || !ExplosionStep::HitCell(*cell, ExplosionStep::MatchDate(*this))) return false;
  LockGravity(*cell);
  return true;
}

void CrossBomb::LockGravity(Slot& slot) {
  if (ember::RuntimeContentManager* manager = RuntimeContentManager()) {
    manager->AddContentToGravityLocker(slot);
    // Recorded together with the lock, so that ReleaseGravityLocks takes off exactly the locks
    // this bomb has put on.
    _lockedSlots.emplace_back(slot);
  }
}

void CrossBomb::ReleaseGravityLocks() {
  ember::RuntimeContentManager* manager = RuntimeContentManager();
  for (const Ref<Slot>& slot : _lockedSlots) {
    if (manager && slot) manager->RemoveContentFromGravityLocker(*slot);
  }
  // With the list emptied, the second call from OnKill after a finished blast releases nothing
  // twice.
  _lockedSlots.clear();
}

void CrossBomb::OnKill() {
  // Killed half-way through its lines, it would otherwise hold gravity on their cells for good.
  ReleaseGravityLocks();
  AChip::OnKill();
}

void CrossBomb::CheckForStoppers() {
  FillSides();
  // Cleared before the slot is tested, so a bomb without a slot does not keep the stoppers of an
  // earlier search.
  StoppersHitPositions.clear();
  const Slot* slot = GetSlot();
  if (!slot) return;
  Board board(SlotManager(), AreaInPlay());
  StoppersHitPositions = FindLineStoppers(slot->Position, _sides, board);
}

const LineStopper* CrossBomb::StopperHitPosition(Side side) const {
  const auto found = std::ranges::find(StoppersHitPositions, side, &LineStopper::side);
  // The pointer leads into StoppersHitPositions and holds only until CheckForStoppers fills that
  // list again.
  return found == StoppersHitPositions.end() ? nullptr : &*found;
}

void CrossBomb::OnCreateDestroyingEffect() {
  // Comes first, because the choice between rocket and beam for each side reads the stoppers it
  // finds.
  CheckForStoppers();
  FillSides();
  const Vec3 position = GetNode().Position();
  for (const Side side : _sides) {
    if (const LineStopper* stopper = StopperHitPosition(side)) {
      LaunchRocket(side, *stopper);
    } else if (Node* flash = EmitEffect(LineParticleEffect, position, SideExtension::ToAngle(side))) {
      FitFlashToBoard(*flash, side);
    }
  }
}

void CrossBomb::FitFlashToBoard(Node& flash, Side side) const {
  auto* beam = flash.Get<LineBeam>();
  const Slot* slot = GetSlot();
  if (!beam || !slot) return;
  const Board board(SlotManager(), AreaInPlay());
  // LineLength counts in cells and SlotOffset scales that to the board: a reach of 3 to the right
  // becomes 3.5 slot offsets.
  beam->SetLength(LineLength(side, LineReach(slot->Position, side, board)) * Project::Settings().SlotOffset);
}

void CrossBomb::LaunchRocket(Side side, const LineStopper& stopper) {
  Node* rocket = EmitEffect(RocketToMoveParticle, GetNode().Position(), SideExtension::ToAngle(side));
  const Slot* from = GetSlot();
  const Slot* to = SlotManager().All.Get(stopper.cell);
  if (!rocket || !from || !to) return;
  // The flight takes one hit delay for each step, so the rocket keeps the pace of the blast: a
  // stopper four cells to the right is reached after four delays.
  const int steps = Utils::FourSideDistanceTo(from->Position, stopper.cell);
  // The rocket lands later, so the callback holds Refs and tests the content before it asks for
  // the burst.
  Ref<ember::Content> content(&Content());
  Ref<Node> flying(rocket);
  Tweens::Move(*rocket, to->GetNode().Position(), _chipsDestroyingDelay * static_cast<float>(steps))
      .WhenDone(rocket, [content, flying] {
        AEffect* burst = content ? content->GetItem<AEffect>(kRocketBurst) : nullptr;
        if (burst) {
          burst->GetNode().SetPosition(flying->Position());
          burst->Play();
        }
        // The rocket is killed last, after its position has been read for the burst.
        if (auto* effect = flying->Get<ALiveContent>()) effect->Kill();
      });
}

Node* CrossBomb::EmitEffect(const TemplateRef<>& effect, Vec3 position, float angle) {
  // Null comes back for an unset template as well as for a failed Emit; the callers that use the
  // node test for it.
  if (!effect) return nullptr;
  AEffect* emitted = Content().Emit<AEffect>(&effect.Root());
  if (!emitted) return nullptr;
  Node& node = emitted->GetNode();
  node.SetPosition(position);
  // Drawn pointing right, the effect is turned to the line's direction.
  node.SetLocalAngle(angle);
  emitted->Play();
  return &node;
}

}  // namespace ember
