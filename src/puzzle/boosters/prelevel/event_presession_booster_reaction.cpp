/*
 * Turns the rewards of started win series into chips on the board, once per reaction object.
 * CollectRewards flattens the products of each series' current grade into one list, and React
 * takes the rewards off it one at a time, giving each a cell through the base class. The list is
 * local to that one run, so rewards left when the cells run out are not tried again.
 */
#include "puzzle/boosters/prelevel/event_presession_booster_reaction.h"

#include <algorithm>
#include <memory>

#include "ecs/contexts.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/routines/waits.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/item_color.h"
#include "puzzle/board/match3_root.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/slots/slot.h"
#include "puzzle/board/slots/slot_manager.h"

namespace ember {
namespace {

/// The catalogue template of a reward's object, or null for a reward that is no chip.
const char* TemplateOf(RewardType type) {
  switch (type) {
    case RewardType::RiddlePrebooster:
      return "RiddleBomb";
    case RewardType::BombPrebooster:
      return "SimpleBomb";
    case RewardType::RocketPrebooster:
      return "Airplane";
    default:
      return nullptr;
  }
}

/// The win series whose saved state has started.
std::vector<std::shared_ptr<MiniEventData>> StartedWinSeries() {
  const PlayerDataContext& player = Contexts::sharedInstance().playerData;
  if (!player.hasMiniEventsListData() || !player.miniEventsListData().value) return {};
  std::vector<std::shared_ptr<MiniEventData>> series =
      player.miniEventsListData().value->GetEventsByType(CalendarEventType::WinSeries);
  std::erase_if(series, [](const auto& state) { return !EventsHelper::GetEventState(state->Id).isStarted; });
  return series;
}

}  // namespace

EventPresessionBoosterReaction::EventPresessionBoosterReaction(ember::Match3Root& match3Root)
    : APlacingPresessionBoosterReaction(match3Root) {}

std::vector<RewardType> EventPresessionBoosterReaction::CollectRewards(std::size_t limit) {
  std::vector<RewardType> rewards;
  for (const std::shared_ptr<MiniEventData>& state : StartedWinSeries()) {
    // Grades count from one: grade 3 reads `products[2]`. Grade 0 gives -1 and is skipped, as is a
    // grade beyond the last product.
    const int index = state->Grade - 1;
    if (index < 0 || index >= std::ssize(state->products)) continue;
    for (const RewardData& reward : state->products[static_cast<std::size_t>(index)].rewards) {
      // A count from the calendar may be anything: what the board cannot hold is never listed.
      const std::size_t room = limit - rewards.size();
      // With a limit of 81 and 79 rewards listed, a count of 5 adds 2 and the list is returned
      // full. A negative count adds none. The list never grows past the limit, so the unsigned
      // subtraction above cannot wrap.
      rewards.insert(rewards.end(), std::min<std::size_t>(static_cast<std::size_t>(std::max(reward.count, 0)), room),
                     reward.type);
      if (rewards.size() == limit) return rewards;
    }
  }
  return rewards;
}

ASlotContent* EventPresessionBoosterReaction::CreateProperBooster(RewardType type, Slot& targetSlot) {
  const char* name = TemplateOf(type);
  // A reward without a template name skips the lookup and ends as null, which MakeInColour takes
  // as nothing made.
  AChip* reference = name ? Match3Root->Content().GetPrefab<AChip>(name) : nullptr;
  if (!reference) return nullptr;
  return Match3Root->FieldAssistant().CreateNewContent(reference, &targetSlot, Vec3(0, 0, 0), ItemColor::Unknown);
}

Routine EventPresessionBoosterReaction::React(SlotManager& slotManager) {
  if (!isFirst) co_return;
  std::vector<RewardType> rewards = CollectRewards(static_cast<std::size_t>(slotManager.AllActive.Count()));
  if (rewards.empty()) co_return;
  // Cleared only once there is something to place, and before the first wait. A call that found no
  // rewards leaves it set, so a later call looks again.
  isFirst = false;
  CollectTargets(slotManager);

  while (!rewards.empty()) {
    Slot* target = ChooseTarget();
    if (!target) break;
    PlayPortal(true);
    const RewardType type = rewards.front();
    // The reward leaves the list before its object is made, so one that yields no chip is passed
    // over instead of being tried again. MakeInColour still drops the cell chosen for it.
    rewards.erase(rewards.begin());
    const Placement placement =
        MakeInColour(*target, [this, type](Slot& cell) { return CreateProperBooster(type, cell); });
    if (placement.object) co_await FlyWhenShown(placement, true);
    co_await Seconds{_spawnDelay};
  }

  while (AnyFlying()) co_await NextFrame{};
  PlayPortal(false);
  co_yield ReactionResult::Gravity;
}

}  // namespace ember
