/*
 * Checks how a series of wins appears on its slider, its popup and its event button, and where the
 * popup's play button leads. The slider arithmetic is tested alone on hand-made data. The other
 * tests run a town with one event, whose win count they write straight into the shared event
 * state. Popup and button take their look from that state when they open or initialize, so the
 * state must be set first.
 */
#include "ecs/contexts/game_ui_context.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_image.h"
#include "events/buttons/win_series_event_button.h"
#include "events/calendar/mini_event_data.h"
#include "events/events_helper.h"
#include "events/popups/win_series_event_popup.h"
#include "events/popups/win_series_reward_element.h"
#include "events/systems/events_town.h"
#include "ui/prelevel/match3_level_info_popup.h"

namespace ember {
namespace {

using testing::ElementsAre;

// Each threshold is one win above the last. The third step has four products for a plate that
// shows three, and the fourth step has no plate at all, so both limits are covered.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "streak", "type": "WinSeries", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "WinSeriesEventPopup", "button_prefab_name": "WinSeriesEventButton",
   "rewards": [{"value": 1, "products": [{"reward": "RiddlePrebooster", "amount": 1}]},
               {"value": 2, "products": [{"reward": "RiddlePrebooster", "amount": 1}, {"reward": "BombPrebooster", "amount": 1}]},
               {"value": 3, "products": [{"reward": "RiddlePrebooster", "amount": 1}, {"reward": "BombPrebooster", "amount": 1},
                                         {"reward": "RocketPrebooster", "amount": 1}, {"reward": "Coin", "amount": 50}]},
               {"value": 4, "products": [{"reward": "Coin", "amount": 9}]}]}]})";

// The grade is calculated last because it depends on both the thresholds and the win count. The
// products inside each step stay empty, as the slider does not need them.
MiniEventData Series(std::vector<int> thresholds, int wins) {
  MiniEventData data;
  for (const int value : thresholds) data.products.push_back({value, {}});
  data.CurrentValue = wins;
  data.CalculateGrade();
  return data;
}

// The value is the mark of the step reached, plus the wins beyond its threshold divided by the
// next threshold, times the distance to the next mark. The divisor is the whole next threshold,
// not the gap between the two.
TEST(WinSeriesSlider, StandsAtTheStepsMarkPlusTheWinsBeyondItOverTheNextThreshold) {
  struct Case {
    std::vector<int> thresholds;
    int wins;
    std::vector<float> marks;
    float value;
  };
  // For thresholds 3 and 5, 4 wins give 0.5 + 1/5 * 0.5 = 0.6, and 2 wins give 2/3 * 0.5, about
  // 0.33. At 3 of 3 no further threshold exists, so the mark 0.75 is the answer. With a first
  // threshold of 0 and -1 wins the divisor would be 0, and the slider must still stand at 0.
  const std::vector<Case> cases = {
      {{3, 5}, 4, {0, 0.5f, 1}, 0.5f + (4.0f - 3) / 5 * 0.5f},
      {{3, 5}, 0, {0, 0.5f, 1}, 0},
      {{3, 5}, 2, {0, 0.5f, 1}, 2.0f / 3 * 0.5f},
      {{1, 2, 3}, 3, {0, 0.25f, 0.5f, 0.75f}, 0.75f},
      {{1, 2, 3}, 2, {0, 0.25f, 0.5f, 0.75f}, 0.5f + 0.0f / 3 * 0.25f},
      {{0, 2}, -1, {0, 0.5f, 1}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(WinSeriesEventPopup::SliderValue(Series(c.thresholds, c.wins), c.marks), c.value)
        << c.wins << " wins";
  }
}

class WinSeriesPopups : public EventsTown {
 public:
  WinSeriesPopups() : EventsTown(kCalendar) { Start(); }

  static WinSeriesEventPopup& Open() {
    GameUIEntity& entity = contexts().FindOrCreatePopup("WinSeriesEventPopup");
    auto& popup = entity.instance().value->GetNode().Require<WinSeriesEventPopup>();
    popup.eventName = "streak";
    entity.SetOpen(true);
    return popup;
  }

  // The grade is cleared before it is calculated, so the result rests on this count alone, also
  // when a test goes down from 2 wins to 0.
  static void Win(int wins) {
    State("streak").CurrentValue = wins;
    State("streak").Grade = 0;
    State("streak").CalculateGrade();
  }

  /// Each plate: "lit" or "dim", and the pictures that it shows.
  static std::string Look(const WinSeriesRewardElement& element) {
    std::string look = element.activeImage->IsActiveSelf() ? "lit" : "dim";
    for (const WinSeriesRewardList& list : element.rewardImages) {
      for (const Ref<UiImage>& image : list.images) {
        // Hidden images are left out, so a sprite that remains on an unused place does not affect
        // the comparison.
        if (image->GetNode().IsActiveSelf()) look += " " + std::string(image->sprite.Name());
      }
    }
    return look;
  }
};

TEST_F(WinSeriesPopups, LightTheStepReachedAndShowWhatEachStepPutsOnTheBoard) {
  Win(2);
  WinSeriesEventPopup& popup = Open();
  Wait(1);
  // Two wins reach the second step, which is index 1 among the characters. The slider marks begin
  // with the zero position, so the same step is index 2 there.
  EXPECT_EQ(popup.character->sprite, popup.characterSprites[1]);
  EXPECT_FLOAT_EQ(popup.progressSlider->value, popup.progressBarValues[2]);
  std::vector<std::string> looks;
  for (const Ref<WinSeriesRewardElement>& element : popup.rewardElements) looks.push_back(Look(*element));
  EXPECT_THAT(
      looks,
      ElementsAre("dim icons/rewardRiddlePrebooster", "lit icons/rewardRiddlePrebooster icons/rewardBombPrebooster",
                  "dim icons/rewardRiddlePrebooster icons/rewardBombPrebooster icons/rewardRocketPrebooster"))
      << "a step with more rewards than places shows those that fit, and the fourth step has no plate";

  popup.Close();
  Wait(1);
  Win(0);
  // The result is not stored: the earlier reference is read again, which relies on the same popup
  // being reused.
  Open();
  Wait(1);
  EXPECT_FALSE(popup.character->GetNode().IsActiveSelf()) << "no step yet, nobody to cheer";
  EXPECT_FLOAT_EQ(popup.progressSlider->value, 0);
}

TEST_F(WinSeriesPopups, TheButtonShowsTheRewardsOfTheStepReachedLast) {
  EventsHelper::CreateEventButton(contexts(), "streak", false);
  Tick(3);
  auto& button =
      contexts().playerData.GetEventById("streak").eventButton().value->GetNode().Require<WinSeriesEventButton>();
  EXPECT_EQ(Look(*button.element), "dim") << "at no step there are no pictures, and the button has no plate";
  EXPECT_EQ(button.element->frontImage->sprite, button.element->frontSprites[0]);

  Win(2);
  // Writing the state alone is not relied on to redraw the button, so it is initialized again
  // before the ticks.
  button.Initialize();
  Tick(3);
  EXPECT_EQ(Look(*button.element), "dim icons/rewardRiddlePrebooster icons/rewardBombPrebooster");
  // The front picture differs between no step, index 0, and a step reached, index 1 here.
  EXPECT_EQ(button.element->frontImage->sprite, button.element->frontSprites[1]);
}

TEST_F(WinSeriesPopups, PlayLeadsIntoTheNextLevelUnlessTheButtonsAreBlocked) {
  // The same popup is pressed twice, first blocked and then free, so the flag is the only thing
  // that changes between the two outcomes.
  contexts().GlobalButtonsBlocking = true;
  WinSeriesEventPopup& popup = Open();
  Wait(1);
  popup.OnStartMatchThree();
  Wait(1);
  EXPECT_TRUE(contexts().IsPopupOpened("WinSeriesEventPopup"));

  contexts().GlobalButtonsBlocking = false;
  popup.OnStartMatchThree();
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("WinSeriesEventPopup"));
  EXPECT_TRUE(contexts().IsPopupOpened<Match3LevelInfoPopup>()) << "the level is offered as from the play button";
}

}  // namespace
}  // namespace ember
