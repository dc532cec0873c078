/*
 * Fires lines of hits from one centre, stopping each at a claimed stone or at the edge of play.
 * OnCreateDestroyingEffect runs first: it claims the stoppers and launches a rocket at each, or a
 * flash along a line that has none. Destroying then walks the same lines with those stoppers,
 * lists the cells with their distance steps, announces them and hits them in step. Both walks use
 * up the shared list of sides, so it is refilled before each use, while the stopper map carries
 * the result from the first walk to the second.
 */
#include "puzzle/rules/mixes/cross_explosion_mix.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

#include "engine/animation/tweens/tweens.h"
#include "engine/core/engine_log.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/rules/mixes/mix_hit.h"
#include "puzzle/ui/effects/a_effect.h"
#include "puzzle/ui/effects/line_beam.h"

namespace ember {
namespace {

constexpr const char* kRocketBurst = "ExplosionRocket";
/// The order in which the directions are walked.
constexpr std::array<Side, 4> kWalkOrder{Side::Right, Side::Top, Side::Left, Side::Bottom};
/// Main, left and right line.
constexpr std::array<int, 3> kLines{0, -1, 1};

bool IsAcross(Side side) { return side == Side::Right || side == Side::Left; }

Ref<Slot>& StopperOf(RocketStoppersOnSides& entry, int line) {
  return line == 0 ? entry.MainLineSlot : line < 0 ? entry.LeftLineSlot : entry.RightLineSlot;
}

bool& LineBlocked(RocketStoppersOnSides& entry, int line) {
  return line == 0 ? entry.mainLineBlocked : line < 0 ? entry.leftLineBlocked : entry.rightLineBlocked;
}

/// The board as a line's flash sees it: where the line runs over cells in play.
class FlashBoard final : public LineBoardView {
 public:
  FlashBoard(const SlotManager& slots, const Area& area) : _slots(slots), _area(area) {}

  bool IsInArea(Vec2i cell) const override { return _area.Contains(cell); }
  bool IsActiveCell(Vec2i cell) const override { return _slots.GetSlot(cell) != nullptr; }
  bool IsOnGrid(Vec2i cell) const override { return _slots.All.Get(cell) != nullptr; }
  // Flashes are emitted just for lines without a stopper, so nothing has to cut them short here.
  bool IsStopper(Vec2i /*cell*/) const override { return false; }

 private:
  const SlotManager& _slots;
  Area _area;
};

bool IsRocketStopper(const Slot& slot) {
  const auto* stone = dynamic_cast<const StoneChip*>(slot.Chip());
  // A stone under a block does not stop a rocket, nor does one already claimed, so two lines never
  // share a stopper.
  return stone && !slot.Block && !stone->WillBeHitByRocket;
}

}  // namespace

Slot* RocketStoppersOnSides::GetSlotInOffsetOrder(Side side, int index) const {
  if (index == 0) return MainLineSlot.Get();
  // Left and right are seen along the flight, while the index follows the board's axes, so the
  // mapping flips with the direction. For index 1, the line above the centre is the left one for a
  // rocket flying right, but the right one for a rocket flying left.
  switch (side) {
    case Side::Right:
    case Side::Bottom:
      return (index > 0 ? LeftLineSlot : RightLineSlot).Get();
    case Side::Top:
    case Side::Left:
      return (index > 0 ? RightLineSlot : LeftLineSlot).Get();
    default:
      throw std::invalid_argument("side");
  }
}

void CrossExplosionMix::Describe(Fields& fields) {
  AChipMix::Describe(fields);
  fields("offset", offset);
  fields("top", top);
  fields("right", right);
  fields("bottom", bottom);
  fields("left", left);
  fields("LineParticleEffect", LineParticleEffect);
  fields("RocketToMoveParticle", RocketToMoveParticle);
  fields("StartEffectPrefab", StartEffectPrefab);
}

void CrossExplosionMix::OnAdditionalValidate() {
  AChipMix::OnAdditionalValidate();
  if (offset == 0 || offset == kWideOffset) return;
  // Any other width would never end its lines.
  EngineLog::Error(
      fmt::format("{}: a cross of rockets is one or three lines wide, not offset {}", GetNode().name, offset));
  // The walks know one line or exactly three, so any other width falls back to a single line.
  offset = 0;
}

void CrossExplosionMix::Prepare(AChip* firstChip, AChip* secondChip) {
  // If the second chip has no cell, the position set earlier is kept.
  if (const Slot* cell = secondChip ? secondChip->GetSlot() : nullptr) _position = cell->Position;
  _firstChip = firstChip;
  _secondChip = secondChip;
  _color = ItemColor::Unknown;
  // The first chip with a physical colour tints the effects, the swap's first chip going before
  // its second. With none, the colour stays Unknown.
  for (const AChip* chip : {firstChip, secondChip}) {
    const IColored* colored = chip ? chip->Colored() : nullptr;
    if (colored && ItemColorUtils::IsPhysicalColor(colored->Color())) {
      _color = colored->Color();
      break;
    }
  }
}

void CrossExplosionMix::Prepare(Vec2i pos) {
  AChipMix::Prepare(pos);
  _firstChip = nullptr;
  _secondChip = nullptr;
  _color = ItemColor::Unknown;
}

void CrossExplosionMix::FillSides() {
  // The walks erase a side once it is finished, so the list has to be rebuilt from the flags each
  // time.
  _sides.clear();
  if (top) _sides.push_back(Side::Top);
  if (right) _sides.push_back(Side::Right);
  if (bottom) _sides.push_back(Side::Bottom);
  if (left) _sides.push_back(Side::Left);
}

Area CrossExplosionMix::AreaInPlay() const {
  const SessionInfo* session = Current();
  // Without a session the largest possible field bounds the walk, so that it still ends.
  return session ? session->ActiveArea : Area({0, 0}, {FieldAssistant::MaxWidth, FieldAssistant::MaxHeight});
}

Vec2i CrossExplosionMix::LineCell(Side side, int line, int distance) const {
  Vec2i cell = _position + SideExtension::ToVector2Int(side) * distance;
  // Side lines run parallel to the main one, starting beside the centre: firing right from (4, 4),
  // the left line at distance 2 is at (6, 5).
  if (line != 0) cell += SideExtension::ToVector2Int(SideExtension::RotateSide(side, line < 0 ? 2 : -2));
  return cell;
}

void CrossExplosionMix::TryClaimStopper(RocketStoppersOnSides& entry, int line, Vec2i cell) {
  Slot* slot = SlotManager().AllActive.Get(cell);
  // The first stone found on a line stays its stopper; later ones further out are left for other
  // lines.
  if (!slot || StopperOf(entry, line) || !IsRocketStopper(*slot)) return;
  // The mark is set at once, so a line examined later in the same walk passes over this stone.
  dynamic_cast<StoneChip*>(slot->Chip())->WillBeHitByRocket = true;
  StopperOf(entry, line) = slot;
}

void CrossExplosionMix::CheckForStoppers() {
  // Clearing also resets the blocked flags that CollectAttackedSlots sets, so this has to run
  // before each new attack. A repeat on an unchanged board would skip the stones already marked
  // and find no stoppers there.
  RocketStoppersOnSidesInfo.clear();
  FillSides();
  const Area area = AreaInPlay();
  // Distance is the outer loop, so sides advance together and a contested stone goes to the line
  // that reaches it in fewer steps.
  for (int distance = 0; !_sides.empty(); ++distance) {
    for (const Side side : kWalkOrder) {
      if (std::ranges::find(_sides, side) == _sides.end()) continue;
      if (ClaimStoppers(RocketStoppersOnSidesInfo[side], side, distance, area)) std::erase(_sides, side);
    }
  }
}

bool CrossExplosionMix::ClaimStoppers(RocketStoppersOnSides& entry, Side side, int distance, const Area& area) {
  if (offset == 0) {
    const Vec2i cell = LineCell(side, 0, distance);
    if (!area.Contains(cell)) return true;
    TryClaimStopper(entry, 0, cell);
    return entry.MainLineSlot.Get() != nullptr;
  }
  // Near an edge one side line may lie outside while the others are inside; the side goes on until
  // all three are out.
  const bool anyInArea =
      std::ranges::any_of(kLines, [&](int line) { return area.Contains(LineCell(side, line, distance)); });
  if (!anyInArea) return true;
  for (const int line : kLines) TryClaimStopper(entry, line, LineCell(side, line, distance));
  return entry.MainLineSlot && entry.LeftLineSlot && entry.RightLineSlot;
}

void CrossExplosionMix::OnCreateDestroyingEffect() {
  // Stoppers must be known before the effects are chosen, and this call leaves the side list
  // empty, hence the refill after it.
  CheckForStoppers();
  FillSides();
  const Vec3 center = GetNode().Position();
  // Here a line is a shift along the board's axes, not left or right of the flight;
  // GetSlotInOffsetOrder translates it for the stopper lookup.
  for (int line = -offset; line <= offset; ++line) {
    for (const Side side : _sides) {
      const float shift = static_cast<float>(line) * Project::Settings().SlotOffset;
      const Vec3 base = center + (IsAcross(side) ? Vec3(0, shift, 0) : Vec3(shift, 0, 0));
      const auto found = RocketStoppersOnSidesInfo.find(side);
      Slot* stopper =
          found == RocketStoppersOnSidesInfo.end() ? nullptr : found->second.GetSlotInOffsetOrder(side, line);
      if (stopper) {
        LaunchRocket(side, *stopper);
      } else {
        EmitFlash(side, _position + (IsAcross(side) ? Vec2i(0, line) : Vec2i(line, 0)), base);
      }
    }
  }
}

void CrossExplosionMix::EmitFlash(Side side, Vec2i from, Vec3 base) {
  const FlashBoard board(SlotManager(), AreaInPlay());
  const int reach = LineReach(from, side, board);
  // A line beside the board's edge runs over no cell and has nothing to light.
  const bool isFromCell = board.IsInArea(from) && board.IsActiveCell(from);
  if (reach == 0 && !isFromCell) return;
  Node* flash = EmitEffect(LineParticleEffect, base, SideExtension::ToAngle(side));
  if (!flash) return;
  if (auto* effect = flash->Get<AEffect>()) effect->Repaint(_color);
  if (auto* beam = flash->Get<LineBeam>()) beam->SetLength(LineLength(side, reach) * Project::Settings().SlotOffset);
}

void CrossExplosionMix::LaunchRocket(Side side, Slot& stopper) {
  Node* rocket = EmitEffect(RocketToMoveParticle, GetNode().Position(), SideExtension::ToAngle(side));
  if (!rocket) return;
  if (auto* effect = rocket->Get<AEffect>()) effect->Repaint(_color);
  // Flight time matches the pace of the hits: a stopper 5 steps away is reached after 5 * 0.06 =
  // 0.3 s.
  const int steps = Utils::FourSideDistanceTo(_position, stopper.Position);
  // The callback runs after the flight, when the mix may be finished, so it captures references
  // that it can test and not the mix itself.
  Ref<ember::Content> content(&Content());
  Ref<Node> flying(rocket);
  Ref<Slot> target(&stopper);
  Tweens::Move(*rocket, stopper.GetNode().Position(), _chipsDestroyingDelay * static_cast<float>(steps))
      .WhenDone(rocket, [content, flying, target] {
        // This hit comes on top of the one that the stopper's cell gets from Destroying.
        if (target) target->HitAndScore(HitReason::Explosion, false);
        AEffect* burst = content ? content->GetItem<AEffect>(kRocketBurst) : nullptr;
        if (burst && flying) {
          burst->GetNode().SetPosition(flying->Position());
          burst->Play();
        }
        if (auto* effect = flying ? flying->Get<ALiveContent>() : nullptr) effect->Kill();
      });
}

Node* CrossExplosionMix::EmitEffect(const TemplateRef<>& effect, Vec3 position, float angle) {
  if (!effect) return nullptr;
  AEffect* emitted = Content().Emit<AEffect>(&effect.Root());
  if (!emitted) return nullptr;
  Node& node = emitted->GetNode();
  node.SetPosition(position);
  node.SetLocalAngle(angle);
  emitted->Play();
  return &node;
}

void CrossExplosionMix::Attack(Vec2i cell, int order) {
  // Lines cross near the centre, and a cell keeps the step at which it was first found. With three
  // lines and all sides on, the centre and its four straight neighbours get step 0 and the
  // diagonal ones step 1.
  if (std::ranges::any_of(_destroyOrder, [cell](const LineHit& hit) { return hit.cell == cell; })) return;
  Slot* slot = SlotManager().All.Get(cell);
  if (!slot) return;
  // Both lists grow together, so equal indices describe the same cell.
  _destroyOrder.push_back({cell, order});
  _attackedSlots.push_back(slot);
}

void CrossExplosionMix::CollectAttackedSlots() {
  FillSides();
  _attackedSlots.clear();
  _destroyOrder.clear();
  const Area area = AreaInPlay();
  for (int distance = 0; !_sides.empty(); ++distance) {
    for (const Side side : kWalkOrder) {
      if (std::ranges::find(_sides, side) == _sides.end()) continue;
      // The entry brings the stoppers claimed by CheckForStoppers; a side without one gets an
      // empty entry and runs to the edge.
      RocketStoppersOnSides& entry = RocketStoppersOnSidesInfo[side];
      const std::vector<int> lines = offset == 0 ? std::vector<int>{0} : std::vector<int>(kLines.begin(), kLines.end());
      const bool anyInArea =
          std::ranges::any_of(lines, [&](int line) { return area.Contains(LineCell(side, line, distance)); });
      const bool allBlocked = std::ranges::all_of(lines, [&](int line) { return LineBlocked(entry, line); });
      // A single line ends at the area's edge; of three, the side lines still run while one of them is inside.
      if (!anyInArea || allBlocked) {
        std::erase(_sides, side);
        continue;
      }
      for (const int line : lines) {
        if (LineBlocked(entry, line)) continue;
        const Vec2i cell = LineCell(side, line, distance);
        // The attack comes before the stopper test, so the stopper's own cell is still hit and the
        // line ends just behind it.
        Attack(cell, distance);
        const Slot* stopper = StopperOf(entry, line).Get();
        if (stopper && stopper->Position == cell) LineBlocked(entry, line) = true;
      }
    }
  }
}

Routine CrossExplosionMix::Destroying() {
  CollectAttackedSlots();
  EmitEffect(StartEffectPrefab, GetNode().Position(), 0);
  if (_attackedSlots.empty()) {
    Log::MessageWarning(fmt::format("No chips to attack at ({}, {})", _position.x, _position.y));
    // Leaving here means that no listener is told of an attack without cells.
    co_return;
  }
  Project::OnAttackedSlots->Raise(_attackedSlots);
  Project::BeforeExplosion->Raise(_firstChip.Get(), _attackedSlots, _position);
  Project::BeforeExplosion->Raise(_secondChip.Get(), _attackedSlots, _position);
  co_await HitStepByStep(_destroyOrder, _chipsDestroyingDelay, [this](const LineHit& hit) {
    // The cell is looked up again at its turn, since the hits are spread over time and the board
    // may have changed.
    if (Slot* slot = SlotManager().All.Get(hit.cell)) MixHit::HitCell(*slot);
    return true;
  });
}

}  // namespace ember
