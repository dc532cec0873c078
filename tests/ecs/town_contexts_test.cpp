/*
 * Checks the contexts behind the town: popups and buttons, input blockers and clicks, quest
 * chapters, characters by id, and the queue of actions each character holds. The fixture's helpers
 * build the smallest entities that the rules react to, and the tests then change or destroy them
 * to see that counts, lookups and queues follow. Character lookup by id needs ContextsHelper::Init
 * first, while the queues work without it.
 */
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/quests_context.h"
#include "ecs/ecs_test.h"
#include "town/characters/character_action_description.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/character_description.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

class TownContextsTest : public EcsTest {
 protected:
  // An instance component is enough to make this a popup, even with a null value; no view is
  // needed.
  GameUIEntity& OpenPopup(std::string name) {
    GameUIEntity& popup = ui.CreateEntity();
    popup.AddName(std::move(name));
    popup.AddInstance(nullptr);
    popup.SetOpen(true);
    return popup;
  }
  CharactersEntity& Spawn(std::string id) {
    return contexts.characters.Create(
        std::make_shared<CharacterDescription>(CharacterDescription{.Id = std::move(id)}));
  }
  // `character` may be null, or an entity without a queue: the action is still created, but
  // without a target.
  Ref<AIEntity> Queue(Ref<CharactersEntity> character, float priority) {
    return contexts.aI.Create(std::make_shared<ICharacterActionDescription>(), priority, character);
  }

  GameUIContext& ui = contexts.gameUI;
};

TEST_F(TownContextsTest, TheBuildingPanelDoesNotCountAsAnOpenPopupAndMayGetASecondView) {
  GameUIEntity& panel = OpenPopup("Panel");
  EXPECT_TRUE(ui.PopupIsOpened());
  ui.MarkChoseBuildingPopup(panel, nullptr);
  // Marking the panel again must do no harm and must not upset the count of open popups.
  ui.MarkChoseBuildingPopup(panel, nullptr);
  EXPECT_FALSE(ui.PopupIsOpened());

  OpenPopup("Shop");
  EXPECT_TRUE(ui.PopupIsOpened());
  // The panel was not counted, so closing it must not be taken off the count: Shop is still open.
  panel.SetOpen(false);
  EXPECT_TRUE(ui.PopupIsOpened());
}

TEST_F(TownContextsTest, ClosingTouchesOnlyPopupsAndLockingOnlyNamedButtons) {
  GameUIEntity& popup = OpenPopup("Shop");
  GameUIEntity& button = OpenPopup("ShopButton");
  // Still open but without an instance, the button is no popup, so CloseAllPopups passes it by.
  button.RemoveInstance();
  button.SetButton(true);
  GameUIEntity& nameless = ui.CreateEntity();
  nameless.SetButton(true);

  ui.CloseAllPopups();
  ui.LockAllButtons(true);

  // ToString lists the components, so one line shows both that Close was added and that Blocked
  // was not. Open is still there, as the call only marks the popup for closing.
  EXPECT_EQ(popup.ToString(), "GameUI entity 0 (Close, Instance, Shop, Open)");
  EXPECT_EQ(ui.GetEntityWithName("ShopButton")->ToString(), "GameUI entity 1 (Blocked, Button, ShopButton, Open)");
  EXPECT_FALSE(nameless.isBlocked());
}

TEST_F(TownContextsTest, InputStaysForbiddenUntilTheLastBlockerGoes) {
  InputEntity& first = contexts.input.CreateInputBlocker();
  InputEntity& second = contexts.input.CreateInputBlocker();
  first.Destroy();
  EXPECT_TRUE(contexts.input.IsInputFobbiden());
  second.Destroy();
  EXPECT_FALSE(contexts.input.IsInputFobbiden());
}

TEST_F(TownContextsTest, ALaterClickReplacesTheEarlierButEachAsksForReactions) {
  contexts.input.Click("mill");
  contexts.input.Click("pier");
  EXPECT_EQ(contexts.input.objectClick().ObjectId, "pier");
  EXPECT_EQ(contexts.input.Group(InputMatcher::ReactionUpdate()).Count(), 2);
}

TEST_F(TownContextsTest, TasksAreFiledByQuestAndPlayWhileStarted) {
  QuestsContext& quests = contexts.quests;
  std::vector<Ref<QuestsEntity>> tasks;
  // Put in as "b" then "a", to show that a chapter keeps the order of adding and is not sorted by
  // id.
  for (const char* id : {"b", "a"}) {
    tasks.push_back(quests.CreateEntity());
    tasks.back()->AddId(id);
    tasks.back()->AddParentQuestId("day");
    quests.AddQuestEntity(*tasks.back());
  }
  // With neither an id nor a parent quest this one is filed nowhere, not even under the empty id.
  quests.AddQuestEntity(quests.CreateEntity());
  EXPECT_EQ(*quests.GetChapter("day"), tasks);
  EXPECT_EQ(quests.GetChapter(""), nullptr);

  EXPECT_EQ(quests.GetStartedQuestId(), "WTF? NoQuestId");
  tasks[1]->SetStarted(true);
  EXPECT_EQ(quests.GetStartedQuestId(), "a");

  quests.ClearChapters();
  EXPECT_EQ(quests.GetChapter("day"), nullptr);
}

TEST_F(TownContextsTest, ADoubledCharacterIdNamesTheLatestAndGoesWithEither) {
  ContextsHelper::Init(contexts);
  CharactersEntity& first = Spawn("mira");
  CharactersEntity& second = Spawn("mira");
  EXPECT_EQ(&contexts.characters.ById("mira"), &second);

  // The id pointed to the second character, yet destroying the first removes it, so the lookup
  // throws although the second still lives.
  first.Destroy();
  EXPECT_THAT([&] { contexts.characters.ById("mira"); },
              ThrowsMessage<MissingError>(StrEq("No character with id: mira")));
}

TEST_F(TownContextsTest, AnActionNeedsADescriptionButNoCharacter) {
  // The description is checked before the entity is made, so the failed call leaves nothing
  // behind.
  EXPECT_THROW(contexts.aI.Create(nullptr, 1, Spawn("mira")), MissingError);
  EXPECT_EQ(contexts.aI.EntityCount(), 0);
  EXPECT_FALSE(Queue(nullptr, 1)->hasTargetCharacter());
  EXPECT_FALSE(Queue(contexts.characters.CreateEntity(), 1)->hasTargetCharacter());
}

TEST_F(TownContextsTest, ActionsQueueByPriority) {
  CharactersEntity& mira = Spawn("mira");
  CharacterActionQueue& queue = *mira.aIQueue().value;
  const Ref<AIEntity> low = Queue(mira, 1);
  const Ref<AIEntity> high = Queue(mira, 5);
  // Destroying an action takes it out of its queue, which leaves four of the five.
  Queue(mira, 0)->Destroy();
  const Ref<AIEntity> laterLow = Queue(mira, 1);
  const Ref<AIEntity> laterHigh = Queue(mira, 5);
  // Adding an action again does not list it twice: `low` appears once, ahead of `laterLow`. Among
  // the fives the newer one leads.
  queue.Add(*low);

  EXPECT_THAT(queue.Actions(), ElementsAre(laterHigh, high, low, laterLow));
  EXPECT_EQ(low->targetCharacter().value.Get(), &mira);
  EXPECT_EQ(queue.Pop(), laterHigh);
  EXPECT_EQ(queue.Count(), 3);
}

TEST_F(TownContextsTest, OnlyTheLeadingActionsAreDrawn) {
  std::set<float> drawn;
  // Each round has a fresh character with a queue of its own. If both leading actions are equally
  // likely, 40 rounds all but rule out missing one.
  for (int round = 0; round < 40; ++round) {
    CharactersEntity& mira = Spawn("mira");
    for (const float priority : {9.0f, 10.0f, 8.0f, 9.5f}) Queue(mira, priority);
    drawn.insert(mira.aIQueue().value->GetRandom()->priority().value);
    ASSERT_EQ(mira.aIQueue().value->Count(), 3);
  }
  // The set is sorted, so 9.5 comes before 10. The 9 and 8 were never drawn, and each draw left
  // three of four actions.
  EXPECT_THAT(drawn, ElementsAre(9.5f, 10.0f));
  EXPECT_FALSE(CharacterActionQueue().GetRandom());
}

}  // namespace
}  // namespace ember
