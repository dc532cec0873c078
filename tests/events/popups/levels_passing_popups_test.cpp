/*
 * Checks the windows of the level-passing event: the popup with its track of chests, the popup
 * that pays out a reward, and the button on the panel. A test writes progress straight into the
 * saved state, opens a popup for the event and waits until the opening is over before it reads
 * positions, sprites and texts. The state has to be written first, since the windows fill
 * themselves from it when they open. Rewards are compared as short texts made of a sprite's name
 * and an amount.
 */
#include "economy/windows/reward_element.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/animation/figures/cutout_figure.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_slider.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "events/buttons/levels_passing_event_button.h"
#include "events/events_helper.h"
#include "events/popups/levels_passing_event_popup.h"
#include "events/popups/levels_passing_event_reward_popup.h"
#include "events/popups/levels_passing_reward_element.h"
#include "events/systems/events_town.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::Pointwise;

// "trail" is the ordinary case, with steps at 3, 5 and 10 levels. "flat" has its only step at 0,
// and "heap" gives five products in one step, one more than a row shows.
constexpr const char* kCalendar = R"({"events_calendar": [
  {"id": "trail", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "LevelsPassingEventPopup", "button_prefab_name": "LevelsPassingEventButton",
   "rewards": [{"value": 3, "products": [{"reward": "Coin", "amount": 100}]},
               {"value": 5, "products": [{"reward": "Coin", "amount": 200}, {"reward": "BombPrebooster", "amount": 1}]},
               {"value": 10, "products": [{"reward": "Coin", "amount": 400}]}]},
  {"id": "flat", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "LevelsPassingEventPopup",
   "rewards": [{"value": 0, "products": [{"reward": "Coin", "amount": 5}]}]},
  {"id": "heap", "type": "LevelsPassing", "date_start": "1/1/2025", "date_expired": "31/12/2099",
   "popup_prefab_name": "LevelsPassingEventPopup",
   "rewards": [{"value": 2, "products": [{"reward": "Coin", "amount": 1}, {"reward": "Heart", "amount": 2},
                                         {"reward": "Sling", "amount": 3}, {"reward": "Glove", "amount": 4},
                                         {"reward": "Zivaver", "amount": 5}]}]}]})";

/// The width of the shipped popup's track.
constexpr float kTrack = 960;

class LevelsPassingPopups : public EventsTown {
 public:
  LevelsPassingPopups() : EventsTown(kCalendar) { Start(); }

  template <class Popup>
  static Popup& Open(std::string_view popupName, std::string_view eventId) {
    // The popup is created closed, given its event and only then opened, so that it shows the
    // right event from the start. The same instance comes back when the popup is opened again.
    GameUIEntity& entity = contexts().FindOrCreatePopup(popupName);
    Popup& popup = entity.instance().value->GetNode().Require<Popup>();
    popup.eventName = eventId;
    entity.SetOpen(true);
    return popup;
  }

  // The grade is not worked out from the levels, so the caller has to pass a pair that fits.
  // "paid" is the number of steps already rewarded.
  static void Reach(std::string_view id, int levels, int grade, int paid = 0) {
    State(id).CurrentValue = levels;
    State(id).Grade = grade;
    State(id).LastGrade = paid;
  }

  static std::vector<float> MarkersX(const LevelsPassingEventPopup& popup) {
    std::vector<float> xs;
    for (Node* marker : popup.stateGroup->Children()) xs.push_back(marker->LocalPosition().x);
    return xs;
  }

  // Children without a RewardElement are passed over, because the group may hold other nodes as
  // well.
  static std::vector<std::string> ShownRewards(const Node& group) {
    std::vector<std::string> shown;
    for (Node* child : group.Children()) {
      const RewardElement* element = child->Get<RewardElement>();
      if (element)
        shown.push_back(std::string(element->imageElement->sprite.Name()) + " " + element->textElement->text);
    }
    return shown;
  }
};

TEST_F(LevelsPassingPopups, ShowTheTrackTheBarAndTheNextChest) {
  Reach("trail", 4, 1);
  auto& popup = Open<LevelsPassingEventPopup>("LevelsPassingEventPopup", "trail");
  Wait(1.2);

  // A marker stands at its step's share of the last step: 3 / 10, 5 / 10 and 10 / 10 of the track,
  // so 288, 480 and 960.
  EXPECT_THAT(MarkersX(popup), Pointwise(testing::FloatEq(), {kTrack * 0.3f, kTrack * 0.5f, kTrack}));
  std::vector<bool> open;
  for (Node* marker : popup.stateGroup->Children()) {
    const auto& element = marker->Require<LevelsPassingRewardElement>();
    open.push_back(element.mainImage->sprite == element.smallOpenSprite);
  }
  EXPECT_THAT(open, ElementsAre(true, false, false)) << "only the chest reached is open";
  // Four levels of the ten the last step asks for.
  EXPECT_FLOAT_EQ(popup.progressBar->value, 0.4f);
  // The arrow points at the next chest to reach, the second one; one more win leads from 4 to 5.
  EXPECT_FLOAT_EQ(popup.arrowTransform->Position().x, popup.stateGroup->Children()[1]->Position().x);
  EXPECT_EQ(popup.popupText->text, "Wins to the next chest: 1");
  EXPECT_THAT(ShownRewards(*popup.popupGroup), ElementsAre("kit/icon_coin 200", "icons/rewardBombPrebooster 1"));
  EXPECT_TRUE(popup.popupGroup->Find("LevelsPassingReward2"));
  EXPECT_TRUE(popup.popupAnimation->GetNode().IsActive());

  popup.Close();
  Wait(1);
  // All steps are reached and paid. The popup reference from above is still used, since the second
  // opening shows the same instance.
  Reach("trail", 10, 3, 3);
  Open<LevelsPassingEventPopup>("LevelsPassingEventPopup", "trail");
  Wait(1.2);
  EXPECT_EQ(MarkersX(popup).size(), 3u) << "the markers of the last showing are gone";
  EXPECT_FLOAT_EQ(popup.progressBar->value, 1);
  EXPECT_FALSE(popup.popupAnimation->GetNode().IsActive()) << "every chest is reached";
  // With no next chest left, the arrow stays at the last one.
  EXPECT_FLOAT_EQ(popup.arrowTransform->Position().x, popup.stateGroup->Children().back()->Position().x);
}

// The last step is at 0, so dividing by it would give no usable position or progress. The marker
// must stand at 0 and the bar must be full.
TEST_F(LevelsPassingPopups, ATrackThatEndsAtNoLevelIsReachedAtOnce) {
  auto& popup = Open<LevelsPassingEventPopup>("LevelsPassingEventPopup", "flat");
  Wait(1.2);
  EXPECT_THAT(MarkersX(popup), ElementsAre(0.0f));
  EXPECT_FLOAT_EQ(popup.progressBar->value, 1);
}

TEST_F(LevelsPassingPopups, AStepWithMoreRewardsThanRoomShowsTheFirstOnes) {
  auto& next = Open<LevelsPassingEventPopup>("LevelsPassingEventPopup", "heap");
  Wait(1.2);
  EXPECT_EQ(ShownRewards(*next.popupGroup).size(), 4u);
  next.Close();
  Wait(1);

  Reach("heap", 2, 1);
  auto& chest = Open<LevelsPassingEventRewardPopup>("LevelsPassingEventRewardPopup", "heap");
  // The rewards appear only after the chest's opening animation, so the wait covers its whole
  // length.
  Wait(0.2 + chest.skeletonGraphic->LengthOf(chest.animationName));
  EXPECT_EQ(ShownRewards(*chest.rootRewardObject).size(), 4u) << "the row holds four";
}

TEST_F(LevelsPassingPopups, TheChestOpensAndItsRewardsFlyInOneAfterTheOther) {
  // Two steps are reached and none is paid. The chest's skin follows the grade reached, 2, while
  // the reward shown is that of the first unpaid step, 100 coins.
  Reach("trail", 5, 2, 0);
  auto& popup = Open<LevelsPassingEventRewardPopup>("LevelsPassingEventRewardPopup", "trail");
  Wait(0.2);
  EXPECT_EQ(popup.skeletonGraphic->Skin(), "chest2") << "the skin of the grade reached";
  EXPECT_TRUE(ShownRewards(*popup.rootRewardObject).empty()) << "the rewards wait for the chest to open";

  Wait(popup.skeletonGraphic->LengthOf(popup.animationName));
  std::vector<Node*> rewards;
  for (Node* child : popup.rootRewardObject->Children()) {
    if (child->Get<RewardElement>()) rewards.push_back(child);
  }
  ASSERT_EQ(rewards.size(), 1u) << "the first step is paid first";
  EXPECT_THAT(ShownRewards(*popup.rootRewardObject), ElementsAre("kit/icon_coin 100"));
  // The delay before a reward and its flight, with a tenth of a second to spare. After that it
  // rests in its place and is fully visible.
  Wait(popup.flyDelayBetweenElements + popup.flyTime + 0.1f);
  EXPECT_EQ(rewards[0]->Require<RewardElement>().moveRectTranform->AnchoredPosition(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(rewards[0]->Require<CanvasGroup>().alpha, 1);
  EXPECT_FLOAT_EQ(popup.button->alpha, 1);

  // Clears earlier notes, so that the exact check below sees the presses alone.
  behaviours["trail"]->Take();
  // Pressed twice within one frame, before the popup has closed, and the behaviour must still be
  // told only once.
  popup.OnGiveReward();
  popup.OnGiveReward();
  EXPECT_THAT(behaviours["trail"]->Take(), ElementsAre("Progress")) << "a second press pays nothing more";
  Wait(1);
  EXPECT_FALSE(contexts().IsPopupOpened("LevelsPassingEventRewardPopup"));
}

TEST_F(LevelsPassingPopups, TheButtonShowsTheChestOfTheNextStep) {
  Reach("trail", 5, 2);
  EventsHelper::CreateEventButton(contexts(), "trail", false);
  Tick(3);
  auto& button =
      contexts().playerData.GetEventById("trail").eventButton().value->GetNode().Require<LevelsPassingEventButton>();
  ASSERT_EQ(button.root->Children().size(), 1u);
  const auto& chest = button.root->Children()[0]->Require<LevelsPassingRewardElement>();
  // Grade 2 is reached, so the button shows the third chest, still closed.
  EXPECT_EQ(chest.mainImage->sprite.Name(), "icons/chest3_closed");
  EXPECT_EQ(chest.mainImage->GetNode().Size(), Vec2(static_cast<float>(chest.bigWidth)));

  Reach("trail", 10, 3);
  // Initialising again with the last grade must neither add a fourth chest nor leave the button
  // without one.
  button.Initialize();
  Tick(3);
  EXPECT_EQ(button.root->Children().size(), 1u) << "past the last step there is no chest to add";
}

}  // namespace
}  // namespace ember
