/*
 * Spreads carpet across the board in answer to swaps, matches, explosions and airplanes. A single
 * carpet, the main instance, subscribes to these events; each handler gathers the affected cells
 * and decides whether carpet is involved. The lists then go to ProcessSpreading, mostly through
 * the filter in TrySpread, and it lays the new carpets, starts their effects and announces their
 * number. A list without a carpeted cell changes nothing, so handlers must keep the source cell in
 * it.
 */
#include "puzzle/features/mechanics/carpet.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/animation/content_animator.h"
#include "puzzle/board/contents/final_cast.h"
#include "puzzle/board/contents/stone_chip.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"
#include "puzzle/features/bombs/cross_bomb.h"
#include "puzzle/features/bombs/i_bomb.h"

namespace ember {
namespace {

constexpr std::string_view kAwake = "Awake";
constexpr float kQuarterTurn = -90;

bool Contains(const Project::Slots& slots, const Slot* slot) { return std::ranges::find(slots, slot) != slots.end(); }

}  // namespace

void Carpet::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("effect", effect);
  fields("main", main);
  fields("layers", layers);
}

// Neighbours along a row or column get different quarters, and the pattern repeats every two
// cells. Position (2, 3) has even x and odd y and gives TopLeft; (3, 2) gives DownRight.
RotateStates Carpet::StateFor(Vec2i position) {
  const bool evenX = position.x % 2 == 0;
  const bool evenY = position.y % 2 == 0;
  if (evenY) return evenX ? RotateStates::DownLeft : RotateStates::DownRight;
  return evenX ? RotateStates::TopLeft : RotateStates::TopRight;
}

void Carpet::SetRotateState(RotateStates state) {
  rotateState = state;
  Node* pattern = layers.Get();
  if (!pattern) return;
  // The template's angle is remembered on the first call, so later turns start from it and do not
  // add up. From an angle of 0, DownRight, which is 2, gives -180 however often it is set.
  if (!_layersAngle) _layersAngle = pattern->LocalAngle();
  pattern->SetLocalAngle(*_layersAngle + kQuarterTurn * static_cast<float>(state));
}

void Carpet::RotateElement() {
  if (const Slot* slot = GetSlot()) SetRotateState(StateFor(slot->Position));
}

bool Carpet::HasCarpet(const Slot& slot) {
  return slot.CheckModifier([](const ASlotModifier& modifier) { return FinalCast<Carpet>(&modifier) != nullptr; });
}

void Carpet::Initialize() {
  ASlotModifier::Initialize();
  if (Node* look = main.Get()) look->SetActive(true);
  if (Node* appear = effect.Get()) appear->SetActive(false);
}

void Carpet::ApplyContentSettings(Slot& /*slot*/, const SlotContent& /*info*/) {
  // Only the first carpet to get here subscribes. If each one did, a single event would be handled
  // once per carpet.
  if (!*MainInstance) {
    *MainInstance = this;
    Listen();
  }
  RotateElement();
}

void Carpet::Listen() {
  Project::SwapSuccess->Add(this, &Carpet::SwapSuccessHandler);
  Project::OnCombinationDestroy->Add(this, &Carpet::CombinationDestroyHandler);
  Project::BeforeExplosion->Add(this, &Carpet::ExplosionHandler);
  Project::AirplaneArrived->Add(this, &Carpet::AirplaneArrivedHandler);
}

void Carpet::StopListening() {
  Project::SwapSuccess->Remove(this, &Carpet::SwapSuccessHandler);
  Project::OnCombinationDestroy->Remove(this, &Carpet::CombinationDestroyHandler);
  Project::BeforeExplosion->Remove(this, &Carpet::ExplosionHandler);
  Project::AirplaneArrived->Remove(this, &Carpet::AirplaneArrivedHandler);
}

void Carpet::OnKill() {
  ASlotModifier::OnKill();
  // Other carpets never subscribed, so only the main one has handlers to remove and the shared
  // reference to clear.
  if (*MainInstance == this) {
    StopListening();
    *MainInstance = nullptr;
  }
  generateCarpetList.clear();
}

void Carpet::SwapSuccessHandler(Slot& from, Slot& to) {
  // The swap has moved the chip of `from` into `to`: a bomb swapped off carpet takes the carpet along.
  const ASlotContent* arriving = to.CurrentContent();
  // The source must be the cell the bomb left: carpet that lies only under `to` does not spread
  // back to `from`.
  if (!arriving || !arriving->Bomb() || !HasCarpet(from)) return;
  ProcessSpreading({&from, &to});
}

// Contents that are null or no longer in a slot are skipped. Several contents may share a slot,
// and the repeats are dropped later in ProcessSpreading.
void Carpet::CombinationDestroyHandler(const Project::Contents& contentsToDie) {
  std::vector<Slot*> cells;
  for (const ASlotContent* content : contentsToDie) {
    if (Slot* slot = content ? content->GetSlot() : nullptr) cells.push_back(slot);
  }
  TrySpread(cells);
}

void Carpet::ExplosionHandler(ASlotContent* bomb, const Project::Slots& attackedSlots, std::optional<Vec2i> epicentr) {
  std::vector<Slot*> cells(attackedSlots.begin(), attackedSlots.end());
  // With a bomb, its last slot is the origin, and the epicentre is not used. With neither a bomb
  // nor an epicentre, this branch ends without spreading.
  if (bomb || !epicentr) {
    Slot* own = bomb ? bomb->LastSlot() : nullptr;
    if (own && HasCarpet(*own)) {
      // The bomb's own cell may be missing from the attacked ones. It is added as the carpeted
      // source, without which ProcessSpreading would stop.
      if (!Contains(cells, own)) cells.push_back(own);
      TrySpread(cells);
      return;
    }
    // A cross bomb that went off outside carpet can still cross some on its way, so its lines are
    // examined one by one.
    if (dynamic_cast<const CrossBomb*>(bomb) && bomb->LastSlotPosition) {
      TrySpread(GetSpreadSlotsFromCrossBomb(*bomb->LastSlotPosition, attackedSlots));
    }
    return;
  }
  // An explosive booster spreads the carpet that it goes off on.
  const Slot* centre = SlotManager().AllActive.Get(*epicentr);
  if (centre && HasCarpet(*centre)) TrySpread(cells);
}

void Carpet::AirplaneArrivedHandler(const Project::Slots& touchedSlots) {
  if (touchedSlots.empty()) return;
  // The last slot is the target and is left out of the search: for A, B, T, carpet on A or B
  // spreads, but carpet on T alone does not. The earlier check for an empty list keeps `end() - 1`
  // valid.
  const bool takesOffFromCarpet = std::any_of(touchedSlots.begin(), touchedSlots.end() - 1,
                                              [](const Slot* slot) { return slot && HasCarpet(*slot); });
  if (!takesOffFromCarpet) return;
  std::vector<Slot*> cells;
  for (Slot* slot : touchedSlots) {
    if (slot) cells.push_back(slot);
  }
  TrySpread(cells);
}

// Each line starts beside `startPos` and has its own `onCarpet` flag, so carpet met on one side
// does not affect the others. From (4, 4), with x from 5 to 8 attacked and carpet at x = 6, that
// line yields x = 6, 7 and 8.
std::vector<Slot*> Carpet::GetSpreadSlotsFromCrossBomb(Vec2i startPos, const Project::Slots& attackedSlots) const {
  std::vector<Slot*> spread;
  const ember::SlotManager& slots = SlotManager();
  for (const Side side : SideExtension::OnlyStraightSides) {
    bool onCarpet = false;
    for (Vec2i position = startPos + SideExtension::ToVector2Int(side);;
         position += SideExtension::ToVector2Int(side)) {
      Slot* slot = slots.All.Get(position);
      if (!slot) break;
      // An inactive cell is a gap that the line passes over, whereas a missing cell or one that
      // was not attacked ends it.
      if (!slot->IsActiveSlot) continue;
      if (!Contains(attackedSlots, slot)) break;
      onCarpet = onCarpet || HasCarpet(*slot);
      if (onCarpet) spread.push_back(slot);
    }
  }
  return spread;
}

// The filter also removes carpeted cells that are blocked. If those were the only source, nothing
// spreads.
void Carpet::TrySpread(const std::vector<Slot*>& slots) {
  std::vector<Slot*> open;
  for (Slot* slot : slots) {
    if (!slot || slot->IsBlockedByContent() || FinalCast<StoneChip>(slot->Chip())) continue;
    open.push_back(slot);
  }
  ProcessSpreading(open);
}

void Carpet::ProcessSpreading(const std::vector<Slot*>& slotsToSpread) {
  if (std::ranges::none_of(slotsToSpread, [](const Slot* slot) { return slot && HasCarpet(*slot); })) return;
  generateCarpetList.clear();
  for (Slot* slot : slotsToSpread) {
    // The search in the list being built keeps a cell that was passed twice from getting two
    // carpets.
    if (slot && slot->IsActiveSlot && !HasCarpet(*slot) && !Contains(generateCarpetList, slot)) {
      generateCarpetList.push_back(slot);
    }
  }
  if (generateCarpetList.empty()) return;
  std::vector<Carpet*> laid;
  for (Slot* slot : generateCarpetList) {
    auto* carpet = Content().Emit<Carpet>();
    // A cell for which no carpet comes is skipped, and the announced number counts only those
    // laid. With five cells, two of them carpeted, it is at most 3.
    if (!carpet) continue;
    carpet->Setup(*slot, carpet->RectangularSize());
    laid.push_back(carpet);
  }
  for (Carpet* carpet : laid) carpet->ShowEffect();
  if (!laid.empty()) Project::OnCarpetAdded->Raise(static_cast<int>(laid.size()));
}

void Carpet::ShowEffect() { StartRoutine(AwakeAnimation()); }

Routine Carpet::AwakeAnimation() {
  RotateElement();
  if (Node* look = main.Get()) look->SetActive(false);
  if (Node* appear = effect.Get()) {
    // Switching the node off first makes the effect start afresh even if it was left on.
    appear->SetActive(false);
    appear->SetActive(true);
  }
  // Without an animator there is no wait, and the finished look shows at once.
  if (ContentAnimator* clips = Animator.Get()) co_await clips->PlayAndWait(kAwake);
  if (Node* look = main.Get()) look->SetActive(true);
  if (Node* appear = effect.Get()) appear->SetActive(false);
}

}  // namespace ember
