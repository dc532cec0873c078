/*
 * Checks when a popup may open of its own accord: while no other popup, story task, loading screen
 * or level holds the player's attention. IsQuiet answers the question alone; TryOpen asks it and
 * opens the popup in the same call, so a second request in that frame is already refused.
 */
#include "ui/popups/quiet_moment.h"

#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/contexts/shared_context.h"
#include "support/game/town_test.h"

namespace ember {
namespace {

class QuietMoments : public TownTest {
 public:
  QuietMoments() {
    for (const char* path : {"templates/popups/Offer.json", "templates/popups/Bonus.json"}) {
      AddResource(path, R"({"extends": "kit/popup", "active": false,
        "behaviours": {"StandardPopup": {"CloseButton": "Frame/Close"}}})");
    }
    EnterTown();
    // Entering the town needs a moment to finish before the first test can count on quiet.
    Wait(1);
  }

  static GameUIEntity& Popup(std::string_view name) { return contexts().FindOrCreatePopup(name); }
  static bool IsQuiet() { return QuietMoment::IsQuiet(contexts()); }
};

TEST_F(QuietMoments, LetOnlyOneOfTwoPopupsThatAskInOneFrameOpen) {
  ASSERT_TRUE(IsQuiet());
  EXPECT_TRUE(QuietMoment::TryOpen(contexts(), Popup("Offer")));
  EXPECT_FALSE(IsQuiet()) << "the request counts before its view shows";
  EXPECT_FALSE(QuietMoment::TryOpen(contexts(), Popup("Bonus")));
  Wait(1);
  EXPECT_TRUE(contexts().IsPopupOpened("Offer"));
  // A refused popup is not queued: it stays closed until it asks again below, once "Offer" has
  // gone.
  EXPECT_FALSE(contexts().IsPopupOpened("Bonus"));

  Popup("Offer").SetClose(true);
  Wait(1);
  EXPECT_TRUE(QuietMoment::TryOpen(contexts(), Popup("Bonus")));
  Wait(1);
  EXPECT_TRUE(contexts().IsPopupOpened("Bonus"));
}

TEST_F(QuietMoments, WaitForTheStoryAndTheLoadingScreen) {
  QuestsContext& quests = contexts().quests;
  ASSERT_TRUE(quests.hasQuestDirector());
  QuestsEntity& director = *quests.questDirectorEntity();
  QuestsEntity& task = quests.CreateEntity();
  // One scheduled task is enough to break the quiet, and an empty list brings it back.
  director.ReplaceScheduledTasks({&task});
  EXPECT_FALSE(IsQuiet());
  EXPECT_FALSE(QuietMoment::TryOpen(contexts(), Popup("Offer")));
  director.ReplaceScheduledTasks({});
  EXPECT_TRUE(IsQuiet());

  // The loading screen is judged by its entity's active flag, with no wait in between.
  contexts().shared.loadingEntity()->SetActive(true);
  EXPECT_FALSE(IsQuiet());
  contexts().shared.loadingEntity()->SetActive(false);
  EXPECT_TRUE(IsQuiet());
}

TEST_F(QuietMoments, NeverComeDuringALevel) {
  contexts().StartMatch3();
  EXPECT_FALSE(IsQuiet());
  // The first check falls right after the start. This wait takes the second into the running
  // level, where the quiet must not return.
  AwaitNode("Gameplay/Moves");
  Wait(2);
  EXPECT_FALSE(IsQuiet());
  EXPECT_FALSE(QuietMoment::TryOpen(contexts(), Popup("Offer")));
}

}  // namespace
}  // namespace ember
