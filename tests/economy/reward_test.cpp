/*
 * Covers rewards in two ways: saved straight into the player data, and given by a story step that
 * opens the reward window. The first test compares stocks right after saving, without a tick. The
 * second builds the step from its action, starts it by subscribing, and watches the game view and
 * the popups.
 */
#include "economy/reward.h"

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "persistence/boosters/booster_data.h"
#include "support/game/town_test.h"
#include "town/quests/actions/reward_action.h"
#include "ui/root/game_ui_view.h"

namespace ember {
namespace {

class Rewards : public TownTest {
 public:
  Rewards() {
    // Both popups get a bare template that is inactive at first, added before the town is entered
    // so that they can be opened by name.
    for (const char* path : {"templates/popups/Notice.json", "templates/popups/RewardWindow.json"}) {
      AddResource(path, R"({"extends": "kit/popup", "active": false,
        "behaviours": {"StandardPopup": {"CloseButton": "Frame/Close"}}})");
    }
    EnterTown();
  }
};

TEST_F(Rewards, AreCreditedWithoutACapAndTheEndlessOnesInHours) {
  PlayerDataContext& player = contexts().playerData;
  // Reads the stock anew at each call, so it serves before and after the rewards.
  const auto riddles = [&] {
    return player.boosterData().value->GetInfo(BoosterData::RIDDLE_PREBOOSTER)->Amount.Data();
  };
  const int riddlesBefore = riddles();

  Reward{RewardType::Heart, 3}.Save();
  Reward{RewardType::Coin, -120}.Save();
  Reward{RewardType::RiddlePrebooster, 4}.Save();
  Reward{RewardType::RiddlePreboosterInf, 2}.Save();

  // Five lives and three more make 8, beyond the five at which refilling stops.
  EXPECT_EQ(player.lives().value, 8);
  // A negative amount takes coins away: 500 - 120 = 380.
  EXPECT_EQ(Contexts::Coins(), 380);
  EXPECT_EQ(riddles(), riddlesBefore + 4);
  // An amount of 2 means two hours here. It still waits as time to add, as no system has run
  // since.
  EXPECT_EQ(player.infinitePreBooster2Cooldown().LifeCooldownTime, TimeSpan::FromHours(2));
}

TEST_F(Rewards, AStoryStepClearsTheScreenForItsWindowAndDoesNotWait) {
  const RewardAsyncDirectorFactory factory(contexts());
  QuestsEntity& task = contexts().quests.CreateEntity();
  // A step without its action is refused when it is made, not later when it runs.
  EXPECT_THROW(static_cast<void>(factory.Create(task, nullptr)), EngineError);

  contexts().FindOrCreatePopup("Notice").SetOpen(true);
  RewardAction action;
  action.smallReward = true;
  // Creating the step changes nothing yet: half a second later the notice is still open. The work
  // begins with the subscription.
  const Stream step = factory.Create(task, &action);
  Wait(0.5);
  ASSERT_TRUE(contexts().IsPopupOpened("Notice"));

  // The subscription is over as soon as it is made, so the story goes on while the window is still
  // to come.
  EXPECT_FALSE(step.Subscribe(&contexts()).IsActive());
  EXPECT_EQ(contexts().gameUI.gameUIView().value->GetState(), DirectorState::Hide);
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("Notice"));
  EXPECT_TRUE(contexts().IsPopupOpened("RewardWindow"));
}

}  // namespace
}  // namespace ember
