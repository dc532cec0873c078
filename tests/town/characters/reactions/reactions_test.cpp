/*
 * Checks when a character answers an event with queued actions. A reaction joins triggers, limits
 * and a scene filter to its actions; a requested pass tests them and puts the actions of those
 * that hold into the character's queue. Many tests therefore count the queue before and after a
 * pass, and empty it in between because a waiting reaction is not queued again. Trigger kinds are
 * also asked directly, without a pass, and the last tests run the reactions that ship with the
 * game.
 */
#include <functional>

#include <gtest/gtest.h>

#include "ecs/contexts/buildings_context.h"
#include "ecs/contexts/input_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/assets/asset_pack.h"
#include "engine/core/error.h"
#include "engine/core/pattern.h"
#include "engine/scene/game_time.h"
#include "persistence/records/match3_result.h"
#include "persistence/records/scene_state_data.h"
#include "town/characters/actions/animation_actions.h"
#include "town/characters/actions/composite_action.h"
#include "town/characters/actions/timer_action.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/characters_test.h"
#include "town/characters/moves/move_action.h"
#include "town/characters/reactions/reaction_manager.h"
#include "town/characters/reactions/reaction_processor.h"
#include "town/characters/reactions/reaction_triggers.h"
#include "town/characters/reactions/reaction_validation_systems.h"

namespace ember {
namespace {

std::shared_ptr<const IReactionTrigger> Always(bool holds) {
  if (holds) return std::make_shared<TrueReactionTrigger>();
  return std::make_shared<FalseReactionTrigger>();
}

/// A trigger given a record that `fill` wrote.
template <class Trigger, class Record>
std::shared_ptr<const IReactionTrigger> Made(const std::function<void(Record&)>& fill) {
  // The record is complete before Init sees it, so it does not matter whether the trigger reads it
  // then or later. A call must name both types, since Record cannot be deduced from a lambda.
  auto record = std::make_shared<Record>();
  fill(*record);
  auto trigger = std::make_shared<Trigger>();
  trigger->Init(record);
  return trigger;
}

std::shared_ptr<const CompositeActionDescription> Composite(CharacterActions actions) {
  auto composite = std::make_shared<CompositeActionDescription>();
  composite->Actions = std::move(actions);
  return composite;
}

std::shared_ptr<const CompositeActionDescription> Pause() {
  auto timer = std::make_shared<TimerDescription>();
  timer->Timer = 0.1f;
  return Composite({timer});
}

/// Nessa with her reactions only; each pass is asked for and run at once.
class Reactions : public CharactersTest {
 public:
  // The empty manager leaves Nessa with just what Give adds. The closing Pass runs before a test
  // gives her anything, so later counts start from a settled queue.
  Reactions() {
    contexts().playerData.ReplaceReactionManager(std::make_shared<ReactionManager>());
    contexts().playerData.ReplaceActiveScene("typography");
    _system = std::make_unique<ReactionValidationSystems>(contexts());
    _system->Initialize();
    Pass();
  }

  // The reaction is already in Nessa's list when it is returned, and the list holds the same
  // object. Tests can thus still change its limit, cooldown or actions through the returned
  // pointer, as long as they do so before the pass.
  std::shared_ptr<ReactionDescription> Give(std::vector<std::shared_ptr<const IReactionTrigger>> triggers,
                                            std::string id = "reaction") {
    auto reaction = std::make_shared<ReactionDescription>();
    reaction->Id = std::move(id);
    reaction->CharacterId = "nessa";
    reaction->Triggers = std::make_shared<std::vector<std::shared_ptr<const IReactionTrigger>>>(std::move(triggers));
    reaction->Actions = std::make_shared<std::vector<std::shared_ptr<const CompositeActionDescription>>>(
        std::vector<std::shared_ptr<const CompositeActionDescription>>{Pause()});
    // The component may not exist yet, so the list starts empty in that case. Otherwise it is
    // copied, extended and put back, which keeps the reactions given earlier.
    auto reactions = nessa->hasPossibleReactions() ? nessa->possibleReactions().value
                                                   : std::vector<std::shared_ptr<const ReactionDescription>>{};
    reactions.push_back(reaction);
    nessa->ReplacePossibleReactions(reactions);
    return reaction;
  }

  /// The number of actions queued by one requested pass.
  int Pass() {
    // Taking the difference keeps actions still waiting from an earlier pass out of the count.
    const int before = Queued();
    contexts().input.CheckReactions();
    _system->Execute();
    return Queued() - before;
  }
  int Queued() const { return nessa->aIQueue().value->Count(); }
  // Const covers the fixture alone; the queue it reaches is really cleared.
  void Empty() const { nessa->aIQueue().value->Clear(); }

 private:
  std::unique_ptr<ReactionValidationSystems> _system;
};

TEST_F(Reactions, FireNoMoreThanTheirLimitInARun) {
  // The first pass fires "limit 1" and "limit 2", the second "limit 2" again, and the last two
  // nothing: 2 + 1 = 3. A limit of 0 means never, not unlimited.
  for (const int limit : {0, 1, 2}) {
    Give({Always(true)}, "limit " + std::to_string(limit))->MaxCallsPerSession = limit;
  }
  int fired = 0;
  for (int pass = 0; pass < 4; ++pass) {
    fired += Pass();
    // Without this, "limit 2" would still be waiting in the queue and could not fire a second
    // time.
    Empty();
  }
  EXPECT_EQ(fired, 3);
  // at() throws on a missing key, so this also shows that a reaction that never fired has an
  // entry.
  EXPECT_EQ(contexts().playerData.reactionCache().value->CallsPerSession.at("limit 0"), 0);
  EXPECT_EQ(contexts().playerData.reactionCache().value->CallsPerSession.at("limit 2"), 2);
}

TEST_F(Reactions, WithoutActionsOrTriggersFireNothing) {
  // The triggers of the first two hold, so it is the missing or empty action list that stops them.
  // An empty trigger list counts as not met.
  Give({Always(true)}, "no actions")->Actions.reset();
  Give({Always(true)}, "empty actions")->Actions =
      std::make_shared<std::vector<std::shared_ptr<const CompositeActionDescription>>>();
  Give({}, "no triggers");
  EXPECT_EQ(Pass(), 0);
}

TEST_F(Reactions, CombineTheirTriggersAndMindTheScene) {
  struct Case {
    ConditionType type;
    std::vector<bool> triggers;
    std::vector<std::string> scenes;
    bool fires;
  };
  // Any needs one trigger that holds, All needs every one. An empty scene list admits the active
  // scene "typography", while a filled one must contain it, so {"city"} stops a reaction whose
  // trigger holds.
  const Case cases[] = {
      {ConditionType::Any, {false, true}, {}, true}, {ConditionType::All, {true, false}, {}, false},
      {ConditionType::All, {true, true}, {}, true},  {ConditionType::Any, {false, false}, {}, false},
      {ConditionType::All, {true}, {"city"}, false}, {ConditionType::All, {true}, {"city", "typography"}, true},
  };
  for (const Case& test : cases) {
    // Drops the previous case's reaction, which could otherwise fire as well and spoil the count.
    nessa->ReplacePossibleReactions({});
    std::vector<std::shared_ptr<const IReactionTrigger>> triggers;
    for (const bool holds : test.triggers) triggers.push_back(Always(holds));
    const auto reaction = Give(triggers, "case");
    reaction->ConditionType = test.type;
    reaction->SceneFilter = std::make_shared<std::vector<std::string>>(test.scenes);
    EXPECT_EQ(Pass(), test.fires ? 1 : 0) << static_cast<int>(test.type) << " " << test.scenes.size();
    Empty();
  }
}

TEST_F(Reactions, WaitForTheirOwnCooldownAndTheCharacters) {
  // Tried once in 30 s of real time, whether it fired or not.
  auto trigger = std::make_shared<bool>(false);
  // A trigger that the test can still turn on after handing it over, because both sides share the
  // flag.
  struct Switch final : IReactionTrigger {
    explicit Switch(std::shared_ptr<bool> on) : isOn(std::move(on)) {}
    void Init(std::shared_ptr<ReactionTriggerData>) override {}
    bool Correct(Contexts&, const CharactersEntity&) const override { return *isOn; }
    std::shared_ptr<bool> isOn;
  };
  Give({std::make_shared<Switch>(trigger)})->Cooldown = 30;
  // The trigger does not hold, yet this attempt already starts the 30 seconds. That is why the
  // next pass fails although the trigger is on by then.
  EXPECT_EQ(Pass(), 0);
  *trigger = true;
  EXPECT_EQ(Pass(), 0);
  Wait(30.5);
  EXPECT_EQ(Pass(), 1);
  Empty();

  // A character that finished an action 4 s ago rests for another 6.
  nessa->RemovePossibleReactions();
  Give({Always(true)}, "free");
  // The rest lasts 10 seconds: 4 have gone by here, and the wait of 6.1 brings it to 10.1. This
  // reaction sets no cooldown of its own, so the character's rest is what holds it back.
  nessa->ReplaceLastReactionTime(static_cast<float>(GameTime::Now()) - 4);
  EXPECT_EQ(Pass(), 0);
  Wait(6.1);
  EXPECT_EQ(Pass(), 1);
}

TEST_F(Reactions, AreNotQueuedTwiceButTwoCanFireInOnePass) {
  Give({Always(true)}, "one");
  Give({Always(true)}, "two");
  // Both reactions are still queued when the second pass runs, so it adds nothing.
  EXPECT_EQ(Pass(), 2);
  EXPECT_EQ(Pass(), 0);
}

TEST_F(Reactions, ToATapWalkToTheTappedObjectAndTakeTheTap) {
  auto move = std::make_shared<MoveDescription>();
  move->TargetPointId = "typography_bench";
  auto timer = std::make_shared<TimerDescription>();
  // The same timer stands on both sides of the move, so the checks below can tell which steps were
  // shared and which replaced.
  const auto authored = Composite({timer, move, timer});
  const auto reaction = Give({Made<SceneObjectTouchTrigger, SceneObjectTouchTriggerData>(
      [&](SceneObjectTouchTriggerData& r) { r.TargetSceneObjectId = {"typography_press"}; })});
  // Takes the place of the pause that Give put in.
  reaction->Actions = std::make_shared<std::vector<std::shared_ptr<const CompositeActionDescription>>>(
      std::vector<std::shared_ptr<const CompositeActionDescription>>{authored});

  // The sign is not among the trigger's targets, so tapping it fires nothing.
  contexts().input.Click("typography_sign");
  EXPECT_EQ(Pass(), 0);
  contexts().input.Click("typography_press");
  ASSERT_EQ(Pass(), 1);

  const auto& queued =
      dynamic_cast<const CompositeActionDescription&>(*nessa->aIQueue().value->Peek()->actionDescription().value);
  // The queue gets a copy made for this tap. Its timers are the authored objects, but its move is
  // a new one aimed at the press. The authored move must keep its bench, or one tap would change
  // where the reaction leads next time.
  EXPECT_NE(&queued, authored.get());
  EXPECT_EQ(queued.Actions[0], timer);
  EXPECT_EQ(queued.Actions[2], timer);
  EXPECT_EQ(dynamic_cast<const MoveDescription&>(*queued.Actions[1]).TargetPointId, "typography_press");
  EXPECT_EQ(move->TargetPointId, "typography_bench");
  // Firing uses up the tap, so a later pass cannot answer it again.
  EXPECT_FALSE(contexts().input.hasObjectClick());
}

TEST_F(Reactions, ToALevelsEndTakeItsResult) {
  // The result must match exactly: LastTurnWin does not count as Win.
  Give({Made<Match3EndedTrigger, Match3EndedTriggerData>(
      [&](Match3EndedTriggerData& r) { r.value = {Match3ResultTypes::Win}; })});
  contexts().playerData.ReplaceMatchThreeCompleted(
      std::make_shared<Match3Result>(Match3Result{Match3ResultTypes::LastTurnWin}));
  EXPECT_EQ(Pass(), 0);
  contexts().playerData.ReplaceMatchThreeCompleted(
      std::make_shared<Match3Result>(Match3Result{Match3ResultTypes::Win}));
  EXPECT_EQ(Pass(), 1);
  // The result is removed once a reaction has fired on it, so one finished level is answered once.
  EXPECT_FALSE(contexts().playerData.hasMatchThreeCompleted());
}

TEST_F(Reactions, WaitWhileTheStoryPlaysAndDropWhatWasAskedMeanwhile) {
  Give({Always(true)});
  QuestsEntity& quest = contexts().quests.CreateEntity();
  quest.SetStarted(true);
  EXPECT_EQ(Pass(), 0);
  // The request is gone although nothing was tried. The pass after the quest ends fires because
  // Pass asks again, not because the old request was kept.
  EXPECT_TRUE(contexts().input.Group(InputMatcher::ReactionUpdate()).Entities().IsEmpty());
  quest.SetStarted(false);
  EXPECT_EQ(Pass(), 1);
}

TEST_F(Reactions, GoToTheCharactersThatAreThereEachTimeTheyAreGiven) {
  auto asset = std::make_shared<ReactionDescription>();
  asset->CharacterId = "nessa";
  auto elsewhere = std::make_shared<ReactionDescription>();
  elsewhere->CharacterId = "nobody";
  // Nobody called "nobody" is in the scene, and Parse passes over that reaction without failing.
  const ReactionManager manager({ReactionCollection{{asset, elsewhere}}});
  ReactionProcessor::Parse(manager, contexts());
  ReactionProcessor::Parse(manager, contexts());
  // Parse adds to what the character has and does not look for repeats, so two calls leave the
  // same reaction twice. The manager's own list stays at one.
  EXPECT_EQ(nessa->possibleReactions().value.size(), 2u);
  EXPECT_EQ(manager.GetReactionsFor("nessa").size(), 1u);
}

// Asks a trigger directly, so limits, cooldowns, the scene filter and the queue play no part.
class Triggers : public CharactersTest {
 public:
  bool Holds(const std::shared_ptr<const IReactionTrigger>& trigger) { return trigger->Correct(contexts(), *nessa); }
};

TEST_F(Triggers, AnswerForTheirOwnQuestion) {
  EXPECT_TRUE(Holds(Always(true)));
  EXPECT_FALSE(Holds(Always(false)));

  const auto five = Made<MinimalTimeTrigger, MinimalTimeTriggerData>([&](MinimalTimeTriggerData& r) { r.Min = 5; });
  // The clock belongs to the trigger type and not to one trigger, so marking it also restarts the
  // count for the trigger made above. 4.9 seconds are too few for a minimum of 5, and 5.1 are
  // enough.
  MinimalTimeTrigger::MarkSceneLoaded();
  Wait(4.9);
  EXPECT_FALSE(Holds(five));
  Wait(0.2);
  EXPECT_TRUE(Holds(five));

  contexts().input.Click("typography_press");
  EXPECT_TRUE(Holds(Made<SceneObjectTouchTrigger, SceneObjectTouchTriggerData>([&](SceneObjectTouchTriggerData& r) {
    // One matching id in the list is enough, whatever its place.
    r.TargetSceneObjectId = {"a", "typography_press"};
  })));
  EXPECT_FALSE(Holds(Made<SceneObjectTouchTrigger, SceneObjectTouchTriggerData>(
      [&](SceneObjectTouchTriggerData& r) { r.TargetSceneObjectId = {"a"}; })));
}

TEST_F(Triggers, OfQuestsAndBuildingsNeverHoldForWhatIsNotThere) {
  // Except turns an answer round, but not a missing quest or building. If it did, a misspelt id
  // with Except set would hold all the time.
  for (const bool except : {false, true}) {
    EXPECT_FALSE(Holds(Made<QuestActiveTrigger, QuestActiveTriggerData>([&](QuestActiveTriggerData& r) {
      r.QuestTaskId = "nothing";
      r.Except = except;
    })));
    EXPECT_FALSE(Holds(
        Made<RequireBuildingStateTrigger, RequireBuildingStateTriggerData>([&](RequireBuildingStateTriggerData& r) {
          r.SceneObjectId = "nothing";
          r.Except = except;
        })));
  }

  BuildingsEntity& press = contexts().buildings.CreateEntity();
  press.AddId("typography_press");
  // The test keeps a pointer to the state it gives the entity, so changing PrefabId further down
  // changes what the trigger sees without replacing the component.
  auto state = std::make_shared<BuildingStateData>(BuildingStateData{"typography_press", "default"});
  press.AddStateData(state);
  // Makes a new trigger for each question, so nothing carries over from the last. With just the id
  // and Except set, it holds while the building's prefab is "default".
  const auto first = [&](bool except) {
    return Holds(
        Made<RequireBuildingStateTrigger, RequireBuildingStateTriggerData>([&](RequireBuildingStateTriggerData& r) {
          r.SceneObjectId = "typography_press";
          r.Except = except;
        }));
  };
  EXPECT_TRUE(first(false));
  EXPECT_FALSE(first(true));
  state->PrefabId = "typography_press_2";
  EXPECT_FALSE(first(false));
  EXPECT_TRUE(first(true));
}

TEST_F(Triggers, RefuseARecordOfAnotherKind) {
  QuestActiveTrigger trigger;
  EXPECT_THROW(trigger.Init(std::make_shared<MinimalTimeTriggerData>()), DataError);
  // This kind takes a wrong record without throwing and then does not hold, whereas the quest
  // trigger refuses it in Init.
  MinimalTimeTrigger lenient;
  lenient.Init(std::make_shared<QuestActiveTriggerData>());
  EXPECT_FALSE(lenient.Correct(contexts(), *nessa));
}

}  // namespace
}  // namespace ember

namespace ember {
namespace {

/// The cast's own reactions, as they ship.
class ShippedReactions : public CharactersTest {
 public:
  // Leaves the reaction manager as the base fixture provides it, so the reactions in play are the
  // shipped ones.
  ShippedReactions() {
    contexts().playerData.ReplaceActiveScene("typography");
    _system = std::make_unique<ReactionValidationSystems>(contexts());
    _system->Initialize();
  }

  /// What the last pass queued first, as its first step.
  template <class Step>
  const Step* Next() {
    // Runs the systems without asking for a pass, so the test must have caused one beforehand.
    _system->Execute();
    const Ref<AIEntity> request = nessa->aIQueue().value->Peek();
    if (!request) return nullptr;
    const auto& composite = dynamic_cast<const CompositeActionDescription&>(*request->actionDescription().value);
    // Gives null when the first step is of another kind, where a queued action that is no
    // composite throws one line above. The step belongs to the queued description, so read it
    // before clearing the queue.
    return dynamic_cast<const Step*>(composite.Actions.front().get());
  }

 private:
  std::unique_ptr<ReactionValidationSystems> _system;
};

TEST_F(ShippedReactions, AllBuildAndNessaAnswersAWinAndATap) {
  const ReactionManager& manager = *contexts().playerData.reactionManager().value;
  // The print shop's cast, then the folk of the quay, the lighthouse, the ferry and the hill.
  ASSERT_EQ(manager.Collections().size(), 2u);
  // These counts follow the shipped data and must change with it when a reaction is added or
  // removed.
  EXPECT_EQ(manager.Collections()[0].Reactions.size(), 7u);
  EXPECT_EQ(manager.Collections()[1].Reactions.size(), 10u);

  // Next looks at the front of the queue, so anything waiting there would hide the new answer.
  nessa->aIQueue().value->Clear();
  contexts().playerData.ReplaceMatchThreeCompleted(
      std::make_shared<Match3Result>(Match3Result{Match3ResultTypes::Win}));
  contexts().input.CheckReactions();
  const auto* hop = Next<AnimationDescription>();
  ASSERT_NE(hop, nullptr);
  EXPECT_EQ(hop->AnimationName, "react");

  nessa->aIQueue().value->Clear();
  // A tap is enough to cause a pass; CheckReactions is not called this time.
  contexts().input.Click("typography_press");
  const auto* walk = Next<MoveDescription>();
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->TargetPointId, "typography_press");
}

/// A reaction can fire only for someone who walks the town: a location's own cast, or someone the story calls on.
TEST_F(ShippedReactions, BelongToCharactersThatComeIntoTheTown) {
  AssetPack& pack = BuiltInAssets();
  // The general configuration and all quest files are searched as one plain text, so a
  // "CharacterId" entry anywhere in them counts.
  std::vector<std::string> sources{"config/GeneralConfiguration.json"};
  for (const std::string& path : pack.ListFiles("Configuration/Quests")) sources.push_back(path);
  std::string text;
  // A file that cannot be read adds nothing, and then shows up as characters that are not found.
  for (const std::string& path : sources) text += pack.ReadFile(path).value_or("");

  const ReactionManager& manager = *contexts().playerData.reactionManager().value;
  for (const ReactionCollection& collection : manager.Collections()) {
    for (const auto& reaction : collection.Reactions) {
      const Pattern named("\"CharacterId\":\\s*\"" + reaction->CharacterId + "\"");
      // Carries on after a failure, so one run names every character that is missing.
      EXPECT_TRUE(named.IsFoundIn(text)) << reaction->CharacterId << " never comes into the town";
    }
  }
}

}  // namespace
}  // namespace ember
