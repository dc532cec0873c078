/*
 * Runs a chip that blasts a cross of cells where it stands, then flies to a selected cell and hits
 * it. Destroying is the path of a single airplane: cross, flight, arrival. Mixing is the combined
 * path: it launches rockets whose callbacks either hit the target or hand over to EmitBomb, which
 * sets off a copy of the partner there. Both paths fill _startSlots first, because the arrival
 * event carries those cells followed by the target.
 */
#include "puzzle/features/bombs/airplane.h"

#include <cmath>

#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/drawable.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/contents/block.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/features/blockers/cupcake.h"
#include "puzzle/features/bombs/explosion.h"
#include "puzzle/features/bombs/smart_target_selector.h"
#include "puzzle/ui/effects/a_effect.h"
#include "puzzle/ui/effects/strike_effect.h"

namespace ember {
namespace {

constexpr const char* kDestroying = "Destroying";
constexpr const char* kExplode = "Explode";
constexpr const char* kAwake = "Awake";
/// The shock waves: the pull at take-off, the push of the cross, the push where it lands.
constexpr float kTakeOffRadius = 2;
constexpr float kTakeOffForce = -30;
constexpr float kCrossRadius = 3;
constexpr float kCrossForce = 100;
constexpr float kArrivalRadius = 2;
constexpr float kArrivalForce = 20;
/// The picture's nose is its local +y.
constexpr float kNoseAngle = 90;

/// The top content of a cell: a block (or a cupcake) keeps the chip it holds and gets it back after the bomb.
bool KeepsItsChip(const ASlotContent* top) {
  // A null `top` fails both casts, so an empty cell has nothing to keep.
  return dynamic_cast<const ABlock*>(top) || dynamic_cast<const Cupcake*>(top);
}

}  // namespace

void Airplane::Describe(Fields& fields) {
  AChip::Describe(fields);
  fields("_smartTargetSelector", _smartTargetSelector);
  fields("TargetEffect", TargetEffect);
  fields("TrailEffect", TrailEffect);
  fields("FlySpeed", FlySpeed);
  fields("FlyCurve", FlyCurve);
  fields("ZiveduTrail", ZiveduTrail);
  fields("_icon", _icon);
  fields("mixingPriority", mixingPriority);
  fields("_nodeRocketsSpeed", _nodeRocketsSpeed);
  fields("_rocketExplosionName", _rocketExplosionName);
  fields("mixingNodeEffect", mixingNodeEffect);
}

std::vector<std::string> Airplane::GetSoundNames() const {
  std::vector<std::string> names = AChip::GetSoundNames();
  names.emplace_back(kExplode);
  return names;
}

void Airplane::OnCreate() {
  AChip::OnCreate();
  // The trail stays off until take-off. ArriveAt turns it off again, and OnKill does so for a
  // flight that never landed.
  if (TrailEffect) TrailEffect->SetActive(false);
}

void Airplane::Initialize() {
  AChip::Initialize();
  // ArriveAt hides the icon, so an airplane used again needs it shown here.
  if (_icon) _icon->SetActive(true);
}

void Airplane::OnKill() {
  // The sorting layer, the trail and the angle are put back here because a kill can come while the
  // airplane is still in the air.
  SetFlightLayer(kChipsLayer);
  if (TrailEffect) TrailEffect->SetActive(false);
  GetNode().SetLocalAngle(0);
  // A pooled airplane must not come back as a double, which would launch no double of its own and add no coin.
  IsDoubleAirplane = false;
  _startSlots.clear();
  AChip::OnKill();
}

void Airplane::SetFlightLayer(const char* layer) {
  if (auto* group = GetNode().Get<SortingGroup>()) group->sortingLayer = SortingLayer(layer);
}

void Airplane::Explode() {
  if (Slot* slot = GetSlot()) slot->HitAndScore(HitReason::Explosion, false);
}

Routine Airplane::Destroying() {
  if (TwoAirplaneBonus()) ActivateDoubleAirplane();
  SetIsDestroying(true);
  ChipUtils::Explode(SlotManager(), Vec2(GetNode().Position()), kTakeOffRadius, kTakeOffForce);
  if (!IsDoubleAirplane) ExplosionStep::AddCoin(*this);
  Slot* own = GetSlot();
  _startSlots = {own};
  // The target is picked before this airplane's own cross hits anything, so the choice does not
  // depend on what that cross destroys. In Mixing the order is the other way round.
  Slot* target = _smartTargetSelector ? _smartTargetSelector->GetTarget(own, false) : nullptr;

  const std::vector<Slot*> cross = GetSlotsForCrossExplosion(*this);
  if (!target) {
    // Nothing to fly to: the take-off cross is all it does.
    Project::BeforeExplosion->Raise(this, cross, LastSlotPosition);
    CrossExplosion(cross);
    co_return;
  }
  SetFlightLayer(kFlightLayer);
  if (TrailEffect) TrailEffect->SetActive(true);
  // Held as a Ref because the flight spans many frames, in which the mark may be destroyed by
  // something else; it is tested again before Destroy.
  Ref<Node> mark;
  if (TargetEffect) {
    mark = &Content().CreateNewCopy(TargetEffect.Root());
    mark->SetActive(true);
    if (Node* folder = FieldAssistant().SceneFolder.Get()) mark->SetParent(folder);
    mark->SetPosition(target->GetNode().Position());
  }
  // Raised before the cross, so listeners see the cells as they are before the hits.
  Project::BeforeExplosion->Raise(this, cross, LastSlotPosition);
  CrossExplosion(cross);
  co_await Fly(*target);
  if (mark) mark->Destroy();
}

Routine Airplane::Fly(Slot& target) {
  // The slot may go away during the flight. The landing position is copied for the same reason,
  // and without a slot at the end there is no arrival.
  Ref<Slot> aim(&target);
  const Vec3 to = target.GetNode().Position();
  // The tween is given a speed and not a duration, so distance sets the time: at a FlySpeed of 2,
  // six world units take three seconds.
  const Tween flight = Tweens::Move(GetNode(), to, PerSecond{FlySpeed}).Eased(FlyCurve);
  if (Sound) Sound->Play(kDestroying);
  while (flight.IsPlaying()) {
    RotateToTarget(to);
    co_await NextFrame{};
  }
  if (aim) ArriveAt(*aim);
}

void Airplane::RotateToTarget(Vec3 position) {
  const Vec3 own = GetNode().Position();
  // There is no direction between equal points, so the last angle is kept.
  if (own == position) return;
  // atan2 counts from +x while the nose points along +y, hence the quarter turn taken off: a
  // target straight above gives 90 - 90 = 0, one to the right gives 0 - 90 = -90.
  GetNode().SetLocalAngle(glm::degrees(std::atan2(position.y - own.y, position.x - own.x)) - kNoseAngle);
}

// The arrival event and the change of the birth date come before the hit, since the hit may change
// what lies in the cell. The target flag is cleared after it, and then the selector's ratings are
// reset.
void Airplane::ArriveAt(Slot& target) {
  OnReachTarget(&target);
  if (TrailEffect) TrailEffect->SetActive(false);
  GetNode().SetLocalAngle(0);
  if (ASlotContent* top = target.CurrentContent()) top->BirthDate = -1;
  if (Sound) Sound->Play(kExplode);
  target.HitAndScore(HitReason::Explosion, false);
  target.IsSelectedAsSmartTarget = false;
  ChipUtils::Explode(SlotManager(), Vec2(GetNode().Position()), kArrivalRadius, kArrivalForce);
  PlayBurstAt(target, _rocketExplosionName);
  if (_smartTargetSelector) _smartTargetSelector->ResetRatings();
  if (_icon) _icon->SetActive(false);
}

void Airplane::PlayBurstAt(const Slot& slot, const std::string& name) {
  if (AEffect* burst = Content().GetItem<AEffect>(name)) {
    burst->GetNode().SetPosition(slot.GetNode().Position());
    burst->Play();
  }
}

void Airplane::OnReachTarget(Slot* target) {
  Project::Slots cells;
  // An empty Ref goes into the list as null, for example when the airplane had no slot or a mix
  // had no second chip, so listeners have to allow for null entries before the target.
  for (const Ref<Slot>& start : _startSlots) cells.push_back(start.Get());
  cells.push_back(target);
  Project::AirplaneArrived->Raise(cells);
}

void Airplane::ActivateDoubleAirplane() {
  // Destroying runs for the twin as well; this check ends the chain at two airplanes.
  if (IsDoubleAirplane) return;
  auto* twin = Content().Emit<Airplane>();
  if (!twin) return;
  FieldAssistant().RegisterForLimiters(*twin);
  // Set before Hit, because Destroying reads the flag to decide on the coin and on a further twin.
  // The twin gets a position but no slot here, which is enough for its cross.
  twin->IsDoubleAirplane = true;
  twin->SetColor(_color);
  twin->GetNode().SetPosition(GetNode().Position());
  twin->Hit(HitReason::Reaction, false);
}

std::vector<Slot*> Airplane::GetSlotsForCrossExplosion(const AChip& rocket) const {
  // Works from the position and not from the slot, so an airplane that sits in no cell still finds
  // the one beneath it. The scene folder's position is taken off first to get board coordinates.
  Vec3 local = rocket.GetNode().Position();
  if (const Node* folder = FieldAssistant().SceneFolder.Get()) local -= folder->Position();
  const ember::SlotManager& slots = SlotManager();
  Slot* center = slots.AllActive.Get(Utils::TransformPosToSlotPos(Vec2(local)));
  if (!center) return {};
  std::vector<Slot*> cells{center};
  // In a corner of a full rectangular board this gives three cells: the centre and two neighbours.
  for (const Side side : SideExtension::OnlyStraightSides) {
    if (Slot* near = slots.AllActive.Get(Utils::WithSide(center->Position, side))) cells.push_back(near);
  }
  return cells;
}

void Airplane::CrossExplosion(const std::vector<Slot*>& cells) {
  Project::OnAttackedSlots->Raise(cells);
  // Read once before the first hit, so every cell of the cross is hit with the same date.
  const std::optional<int> matchDate = ExplosionStep::MatchDate(*this);
  for (Slot* cell : cells) {
    if (cell) ExplosionStep::HitCell(*cell, matchDate);
  }
  ChipUtils::Explode(SlotManager(), Vec2(GetNode().Position()), kCrossRadius, kCrossForce);
}

Routine Airplane::Mixing(Ref<AChip> secondChip) {
  _startSlots = {GetSlot(), secondChip ? secondChip->GetSlot() : nullptr};
  const std::vector<Slot*> own = GetSlotsForCrossExplosion(*this);
  Project::BeforeExplosion->Raise(this, own, LastSlotPosition);
  CrossExplosion(own);

  std::vector<Ref<Slot>> targets;
  const Node* bombReference = nullptr;
  // The first cross has already hit by now, so the partner is looked up afresh. A null Ref fails
  // the cast and leaves `bombReference` null, which leads to one plain rocket.
  if (auto* partner = dynamic_cast<Airplane*>(secondChip.Get())) {
    const std::vector<Slot*> second = GetSlotsForCrossExplosion(*partner);
    Project::BeforeExplosion->Raise(partner, second, partner->LastSlotPosition);
    CrossExplosion(second);
    if (_smartTargetSelector) targets = _smartTargetSelector->GetTargetsForMultipleInstances(GetSlot(), kMixRockets);
  } else {
    if (_smartTargetSelector) {
      if (Slot* target = _smartTargetSelector->GetTarget(GetSlot(), false)) targets.emplace_back(target);
    }
    // The partner's Original travels with the rocket and not the partner itself, so the copy can
    // be made even when the partner is gone by the time of landing.
    if (secondChip) bombReference = secondChip->Original.Get();
  }
  ChipUtils::Explode(SlotManager(), Vec2(GetNode().Position()), kTakeOffRadius, kTakeOffForce);
  for (const Ref<Slot>& target : targets) {
    if (target) LaunchMixRocket(*target, bombReference);
  }
  // Nothing is awaited: the routine ends once the rockets are launched, and what happens at their
  // targets runs from their callbacks.
  co_return;
}

void Airplane::LaunchMixRocket(Slot& target, const Node* bombReference) {
  if (!mixingNodeEffect) return;
  auto* rocket = Content().Emit<NodeEffect>(&mixingNodeEffect.Root(), true);
  if (!rocket) return;
  rocket->GetNode().SetPosition(GetNode().Position());
  rocket->SetTarget(target.GetNode());
  rocket->SetSpeedForRocket(_nodeRocketsSpeed);
  // The callbacks run at landing, when the airplane or the cell may no longer exist, so they
  // capture Refs and test them instead of holding plain pointers.
  Ref<Airplane> self(this);
  Ref<Slot> aim(&target);
  if (bombReference) {
    Ref<Node> reference(const_cast<Node*>(bombReference));
    rocket->onReachCoroutine = [self, aim, reference]() -> Routine {
      return self ? self->EmitBomb(aim, reference) : Routine();
    };
  } else {
    rocket->onReach = [self, aim] {
      if (!self || !aim) return;
      self->OnReachTarget(aim.Get());
      if (ASlotContent* top = aim->CurrentContent()) top->BirthDate = -1;
      aim->HitAndScore();
      aim->IsSelectedAsSmartTarget = false;
      self->PlayBurstAt(*aim, self->_rocketExplosionName);
      ChipUtils::Explode(self->SlotManager(), Vec2(aim->GetNode().Position()), kArrivalRadius, kArrivalForce);
    };
  }
  // Play comes last, after the target, the speed and the callback are set, so that no arrival can
  // be missed.
  rocket->Play();
}

Routine Airplane::EmitBomb(Ref<Slot> slotRef, Ref<Node> bombReference) {
  if (!slotRef || !bombReference) co_return;
  Slot& slot = *slotRef;
  OnReachTarget(&slot);
  // Cleared before the check of the reference below, so that an early return does not leave the
  // cell marked as a target.
  slot.IsSelectedAsSmartTarget = false;
  auto* reference = bombReference->Get<ASlotContent>();
  if (!reference) co_return;
  ASlotContent* top = slot.CurrentContent();

  // What lies held in the cell is remembered: the chip's template, the cell's colour and a cupcake's layer.
  Ref<Node> keptTemplate;
  ItemColor keptColor = ItemColor::Unknown;
  std::optional<int> keptLayer;
  const bool keepChip = KeepsItsChip(top);
  if (keepChip) {
    if (AChip* chip = slot.Chip()) {
      // The template is found by the node's name and kept in place of the chip, which may not
      // outlast the bomb.
      keptTemplate = const_cast<Node*>(Content().GetPrefab(chip->GetNode().name));
      keptColor = slot.Color();
      if (auto* cupcake = dynamic_cast<Cupcake*>(chip)) {
        keptLayer = cupcake->Layer();
        keptColor = cupcake->Color();
        cupcake->Kill();
      }
    }
  }
  // `keptLayer` is set just when a cupcake was killed above, so the last argument is false after a
  // cupcake and true otherwise.
  ASlotContent* bomb = FieldAssistant().Add(reference, &slot, ItemColor::Unknown, !keptLayer);
  if (bomb) --bomb->BirthDate;
  // Worked out before the hit, which can change the bomb's state; the same answer decides after
  // the wait whether the kept chip is put back.
  const bool canGoOff = bomb && bomb->Destroyable() && !bomb->IsDestroying();
  if (canGoOff) {
    bomb->SetInstantKill();
    bomb->Hit(HitReason::Unknown, false);
  }
  // The bomb gets a frame to act before its cell is filled again.
  co_await NextFrame{};
  if (keepChip && canGoOff && keptTemplate) {
    auto* kept = keptTemplate->Get<ASlotContent>();
    const bool isColored = kept && kept->Colored();
    // A kept chip without colour is added with Unknown, even if a colour was read from the cell.
    if (ASlotContent* back =
            kept ? FieldAssistant().Add(kept, &slot, isColored ? keptColor : ItemColor::Unknown, false) : nullptr) {
      if (auto* cupcake = dynamic_cast<Cupcake*>(back); cupcake && keptLayer) {
        // The cupcake keeps the colour it had, not its template's, and the look of the layers it had.
        ASlotContent::Repaint(*cupcake, keptColor);
        cupcake->SetLayer(*keptLayer);
        cupcake->ShowLayerState(*keptLayer);
      }
      if (back->Animator) back->Animator->Play(kAwake);
    }
    co_await NextFrame{};
  }
  ChipUtils::Explode(SlotManager(), Vec2(slot.GetNode().Position()), kArrivalRadius, kArrivalForce);
}

void Airplane::CreateBombExplosion(Slot& baseSlot) {
  for (const auto& [position, slot] : SlotManager().AllActive) {
    // Distance 1 takes in the straight and the diagonal neighbours and leaves out the base cell at
    // 0. Around (4, 4), the cell (5, 5) counts and (6, 4) does not.
    if (Utils::EightSideDistanceTo(position, baseSlot.Position) == 1 && slot->CurrentContent()) {
      slot->HitAndScore(HitReason::Explosion, false);
    }
  }
  PlayBurstAt(baseSlot, kBombExplosionName);
}

}  // namespace ember
