/*
 * A coloured chip that flies to another cell, kills the chip there and takes its place and colour.
 * FlyTo leaves a plain chip of the firefly's colour behind and starts the flight; its end calls
 * Land. `IsAnimating` is raised by FlyTo and lowered on landing, on arrival at a slot that is
 * gone, or when the firefly is killed. The drawing order is worked out anew in each late update.
 */
#include "puzzle/features/mechanics/firefly_chip.h"

#include "engine/animation/clips/state_animator.h"
#include "engine/graphics/drawable.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/animation/content_sound.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/level/slot_settings.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/features/bombs/simple_chip.h"
#include "puzzle/rules/random/m3_random.h"

namespace ember {
namespace {

constexpr std::string_view kDestroying = "Destroying";
/// The layers of the board's floor, above which a firefly draws on the chips' layer.
constexpr std::string_view kFloorLayers[] = {"Default", "slots"};
constexpr std::string_view kChipsLayer = "Chips";
/// Over the chips beside it.
constexpr int kOrderAboveCell = 15;
constexpr int kFullTurn = 360;
/// The points a quarter, half and three quarters of the way, each moved by up to a cell.
constexpr float kWayPoints[] = {0.25f, 0.5f, 0.75f};

}  // namespace

void FireflyChip::Describe(Fields& fields) {
  AChip::Describe(fields);
  fields("Speed", Speed);
  fields("LookDirection", LookDirection);
  fields("NoseAngle", NoseAngle);
  fields("PathMode", PathMode);
  fields("FlyCurve", FlyCurve);
  fields("FlyTrigger", FlyTrigger);
  fields("AnimationAnimator", AnimationAnimator);
  fields("sorts", sorts);
  fields("group", group);
}

// Without a colour in the settings the firefly is painted `Unknown`.
void FireflyChip::ApplyContentSettings(Slot& /*slot*/, const SlotContent& info) {
  const LevelParameter* color = level_parameters::Find(info.parameters, SlotContent::kColorKey);
  Repaint(*this, color ? color->ItemColor : ItemColor::Unknown);
  TurnAtRandom();
}

void FireflyChip::TurnAtRandom() { GetNode().SetLocalAngle(static_cast<float>(M3Random::Range(0, kFullTurn))); }

// Three bent way points and then the exact target. For a flight from x = 0 to x = 8 the way points
// start from x = 2, 4 and 6, and each gets its own random shift in x and y.
std::vector<Vec3> FireflyChip::FlightPoints(Vec3 to) const {
  const Vec3 from = GetNode().Position();
  std::vector<Vec3> points;
  for (const float share : kWayPoints) {
    // Two draws, one argument list each.
    const float dx = M3Random::Value();
    // C++ does not fix the order in which arguments are evaluated; separate statements make `dx`
    // the first draw on any compiler.
    const float dy = M3Random::Value();
    points.push_back(from + (to - from) * share + Vec3(dx, dy, 0));
  }
  points.push_back(to);
  return points;
}

void FireflyChip::FlyTo(Slot& target) {
  if (Slot* own = GetSlot()) {
    // The firefly leaves its slot before the plain chip is created there. `_color` is still its
    // own colour, as it changes only on landing.
    own->SetChip(nullptr);
    if (auto* left = FieldAssistant().CreateNewContent<SimpleChip>(own, {0, 0, 0}, ItemColor::Unknown)) {
      Repaint(*left, _color);
    }
  }
  const std::vector<Vec3> points = FlightPoints(target.GetNode().Position());
  IsAnimating = true;
  if (StateAnimator* animator = AnimationAnimator.Get(); animator && !FlyTrigger.empty())
    animator->SetTrigger(FlyTrigger);
  // The nose angle is handed over only when `LookDirection` is above 0; otherwise the path gets no
  // angle.
  const PathStyle style{PathMode, LookDirection > 0 ? std::optional<float>(NoseAngle) : std::nullopt};
  // Held as a Ref and checked on arrival, since the slot may be gone by the time the flight ends.
  const Ref<Slot> aim(&target);
  _flight = Tweens::MoveAlong(GetNode(), points, PerSecond{Speed}, style).Eased(FlyCurve).WhenDone(this, [this, aim] {
    _flight = {};
    if (Slot* landing = aim.Get()) {
      Land(*landing);
    } else {
      IsAnimating = false;
    }
  });
}

// The colour is read before the chip there is killed, and the kill comes before the firefly takes
// the slot. If the cell is empty or its chip has no colour, the firefly keeps its own.
void FireflyChip::Land(Slot& target) {
  AChip* there = target.Chip();
  if (const IColored* colored = there ? there->Colored() : nullptr) Repaint(*this, colored->Color());
  if (StateAnimator* animator = AnimationAnimator.Get(); animator && !FlyTrigger.empty())
    animator->SetTrigger(FlyTrigger);
  if (there) there->Kill();
  target.SetChip(this);
  SetLocalPosition({0, 0, 0});
  IsAnimating = false;
}

// A background on "slots" with order 2 puts the pictures on "Chips" with order 17; a background on
// a layer outside the floor list keeps its layer and only the order rises. Without a slot, view or
// background the last sorting stays.
void FireflyChip::FixLayer() {
  const Slot* slot = GetSlot();
  const Node* view = slot ? slot->View.Get() : nullptr;
  const Drawable* background = view ? view->Get<Drawable>() : nullptr;
  if (!background) return;
  std::string_view layer = background->sortingLayer.Name();
  if (std::ranges::find(kFloorLayers, layer) != std::end(kFloorLayers)) layer = kChipsLayer;
  const SortingLayer sorting(layer);
  const int order = background->sortingOrder + kOrderAboveCell;
  for (const Ref<Drawable>& picture : sorts) {
    if (Drawable* drawn = picture.Get()) {
      drawn->sortingLayer = sorting;
      drawn->sortingOrder = order;
    }
  }
  if (SortingGroup* together = group.Get()) {
    together->sortingLayer = sorting;
    together->sortingOrder = order;
  }
}

void FireflyChip::OnLateUpdate() { FixLayer(); }

// The sound starts first and is not waited for; only the clip holds up the destruction.
Routine FireflyChip::Destroying() {
  if (ContentSound* sound = Sound.Get()) sound->Play(kDestroying);
  if (ContentAnimator* clips = Animator.Get()) co_await clips->PlayAndWait(kDestroying);
}

void FireflyChip::OnKill() {
  // The flight is stopped before the base class cleans up, so that it cannot go on to land a
  // killed firefly.
  _flight.Kill();
  _flight = {};
  IsAnimating = false;
  AChip::OnKill();
}

}  // namespace ember
