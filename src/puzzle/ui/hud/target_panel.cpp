/*
 * Rebuilds the row of goal counters from scratch on each update: old ones are unsubscribed and
 * destroyed, then the goals make new ones, unless the lose screen takes over, and the listed ones
 * are put under the root. Goals and panel are tied by subscription, so a counter must be
 * unsubscribed before its node goes.
 */
#include "puzzle/ui/hud/target_panel.h"

#include "ecs/contexts.h"
#include "engine/scene/scene_fields.h"
#include "engine/widgets/layout/layout_source.h"
#include "puzzle/board/project.h"
#include "puzzle/board/session/session_info.h"
#include "puzzle/features/goals/a_level_goal.h"
#include "puzzle/rules/pipeline/level_rule.h"
#include "puzzle/ui/hud/target_counter.h"
#include "puzzle/ui/popups/lose_screen.h"

namespace ember {

void TargetPanel::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("Root", Root);
  fields("Width", Width);
  fields("WidthOnField", WidthOnField);
  fields("OnField", OnField);
}

void TargetPanel::OnStart() {
  if (!Root) Root = &GetNode();
  // With a session already there, the counters are built at once and the panel does not wait for
  // the level-start signal.
  if (Current()) return UpdateCounters();
  Project::OnLevelStart->Add(this, &TargetPanel::LevelStartedHandler);
}

void TargetPanel::UpdateCounters() {
  // Comes first in either case, so no old counters remain when the lose screen takes over.
  RemoveCounters();
  if (!LeaveToLoseScreen()) AddCountersOfGoals();
  PlaceCounters();
}

// Every child carries a layout part; those that the layout ignores are decorations and stay.
void TargetPanel::RemoveCounters() {
  for (Node* child : Root->Children()) {
    const LayoutItem* item = child->GetInChildren<LayoutItem>(Among::All);
    if (item && item->ignoresLayout) continue;
    TargetCounter* counter = child->Get<TargetCounter>();
    // A child without a listed counter has no subscription to undo here, but is destroyed all the
    // same.
    if (counter && std::ranges::find(Counters, Ref(counter)) != Counters.end()) {
      if (counter->Mode) counter->Mode->UnSubscribe(*counter);
      std::erase(Counters, Ref(counter));
    }
    child->Destroy();
  }
  Counters.clear();
}

bool TargetPanel::LeaveToLoseScreen() {
  // Asking for the screen would build it; built before the level is lost, it would keep the goals' first values.
  const Ref<LoseScreen> screen = Contexts::sharedInstance().BuiltPopup<LoseScreen>();
  SessionInfo* session = Current();
  // All of these must hold: the screen is built and running, and the session's rule says that the
  // moves ran out. Otherwise the panel makes its own counters.
  if (!screen || !screen->IsRunning() || !session || session->Rule().Mode != PlayingMode::OutOfMoves) return false;
  screen->ResetGoalInfo();
  return true;
}

void TargetPanel::AddCountersOfGoals() {
  SessionInfo* session = Current();
  if (!session) return;
  for (const Ref<ALevelGoal>& goal : session->Goals()) {
    if (!goal) continue;
    const std::vector<TargetCounter*> counters = goal->CreateCounters();
    // Has to come before the loop below, or it would drop the new subscriptions as well.
    goal->ClearSubscribes();
    for (TargetCounter* counter : counters) {
      // Set before subscribing, so that values pushed from then on reach the right look.
      counter->SetOnField(OnField);
      goal->SubsribeToUpdate(*counter);
      Counters.emplace_back(counter);
    }
    goal->Control(false);
  }
}

void TargetPanel::PlaceCounters() {
  const float width = static_cast<float>(OnField ? WidthOnField : Width);
  for (const Ref<TargetCounter>& counter : Counters) {
    Node& node = counter->GetNode();
    node.SetParent(Root.Get(), Keep::LocalPlace);
    node.SetLocalPosition({0, 0, 0});
    node.SetLocalScale(1);
    // Reaches every layout part within the counter, not only the one on its own node.
    for (LayoutItem* item : node.GetAllInChildren<LayoutItem>(Among::All)) item->preferredWidth = width;
  }
}

}  // namespace ember
