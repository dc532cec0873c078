/*
 * Takes a character booster from a full kill count to its effect on the board. React checks the
 * count, waits for the figure to hand the object over, and then runs the derived class's Action.
 * Actions that aim at a cell choose it with GetTargetSlot and travel with FlyBooster, which does
 * their work on landing.
 */
#include "puzzle/boosters/character/cumulitive_booster_reaction.h"

#include <algorithm>
#include <memory>

#include "engine/animation/tweens/tweens.h"
#include "engine/scene/node.h"
#include "puzzle/board/level/level_assistant.h"
#include "puzzle/board/level/level_design.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/boosters/character/cumulative_booster_character_controller.h"
#include "puzzle/boosters/character/cumulitive_booster.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/boosters/curve_utils.h"
#include "puzzle/features/bombs/smart_target_selector.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/audio/audio_assistant.h"
#include "puzzle/ui/hud/info.h"

namespace ember {
namespace {}  // namespace

// Dereferences the session and its booster unchecked, so both must exist, as IsSuitable
// establishes.
CumulitiveBooster& CumulitiveBoosterReaction::Booster() const { return *Match3Root->Current()->CumulitiveBooster; }

CumulativeBoosterCharacterController* CumulitiveBoosterReaction::Controller() const {
  const CumulitiveBusterDecorations* display = Match3Root->Info().CumulitiveUI.Get();
  return display ? display->CharacterController.Get() : nullptr;
}

bool CumulitiveBoosterReaction::IsSuitable() const {
  const SessionInfo* session = Match3Root->Current();
  const CumulitiveBooster* booster = session ? session->CumulitiveBooster.Get() : nullptr;
  return booster && IsOwnBooster(*booster) && Controller();
}

Routine CumulitiveBoosterReaction::React(SlotManager& /*slotManager*/) {
  SessionInfo& session = *Match3Root->Current();
  // With an amount of 20, a count of 19 ends here, while 20 or 23 fires.
  if (session.CumulitiveBonuseKilledChips() < Match3Root->LevelAssistant().Current->CumulitiveAmount) co_return;
  CumulativeBoosterCharacterController* controller = Controller();
  // The figure went with the display; with nobody to hand the object over, nothing fires.
  if (!controller) co_return;

  BoosterFeel();
  // Zeroed before the animation and the action, so kills counted during them go towards the next
  // charge. Any surplus is dropped: 23 kills against 20 leave 0, not 3.
  session.SetCumulitiveBonuseKilledChips(0);
  // Cleared before listening starts; a true left from the last charge would end the wait at once.
  characterAnimationEnd = false;
  // Held as a Ref so that the wait also ends if the figure goes meanwhile; the charge then still
  // fires.
  const Ref<CumulativeBoosterCharacterController> character = controller;
  {
    // Listens for this charge only.
    const auto listening = std::make_unique<Object>();
    character->OnGiveObjectAnimationEnd.Add(listening.get(), [this] { AnimationEnd(); });
    AudioAssistant::Shot(flySound);
    while (!characterAnimationEnd && character) co_await NextFrame{};
  }

  session.Rule().MatchDate += 1;
  co_await Action();
  BoosterUsed();
  co_yield ReactionResult::Gravity;
}

Routine CumulitiveBoosterReaction::FlyBooster(Vec3 targetPosition, FlyBoosterAction action) {
  CumulitiveBooster& booster = Booster();
  Node* object = booster.BoosterObject.Get();
  if (!object) {
    // With no object to fly, the landing work is done at once, so the charge keeps its effect.
    if (action) action();
    co_return;
  }
  _inFlight.emplace_back(object);
  booster.SetActiveTrailEffect(true);

  const Ref<CumulitiveBooster> owner = &booster;
  const std::array<Vec3, 3> curve = CurveUtils::CreateCurve(object->Position(), targetPosition, Percent, Power);
  Tweens::MoveAlong(*object, {curve[1], curve[2]}, FlyTime)
      .WhenDone(&_listening, [this, owner, object = Ref<Node>(object), action] {
        if (owner) owner->HideBoosterObject();
        // Runs before the erase that ends the wait below, because callers read what the action
        // filled in, such as the mix's node, as soon as FlyBooster returns.
        if (action) action();
        std::erase(_inFlight, object);
      });
  while (!_inFlight.empty() && _inFlight.front()) co_await NextFrame{};
  _inFlight.clear();
}

Slot* CumulitiveBoosterReaction::GetTargetSlot() {
  SessionInfo* session = Match3Root->Current();
  CumulitiveBooster* booster = session ? session->CumulitiveBooster.Get() : nullptr;
  if (!booster) return nullptr;
  Node& node = booster->GetNode();
  SmartTargetSelector* selector = node.Get<SmartTargetSelector>();
  if (!selector) selector = &node.Add<SmartTargetSelector>();
  // The selector is added on first use and found again later; it borrows the booster's run-time
  // data if it has none.
  if (!selector->RunTimeData) selector->RunTimeData = booster->RunTimeData;
  // The best cell for the level, or else any cell that a hit can reach.
  if (Slot* target = selector->GetTarget(nullptr, false)) return target;
  // This can still be null; the actions that aim at a cell then end without flying, with the count
  // already spent.
  return selector->GetTarget(nullptr, true);
}

}  // namespace ember
