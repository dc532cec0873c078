/*
 * Turns a story step into a request entity in the AI context. Playing an action spawns the
 * character, marks it with `QuestAction`, clears its queue and creates the request; the stream
 * completes once the request gains `Finished` or is destroyed. The mark keeps a second story
 * action off the character, so it has to be taken away again when the first one ends. A reaction
 * creates a request too, but sets no mark and waits for nothing.
 */
#include "town/quests/actions/character_actions.h"

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/quests_context.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_object.h"
#include "foundation/authoring_markers.h"
#include "foundation/log.h"
#include "town/characters/ai/ai_helper.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/characters_helper.h"

namespace ember {
namespace {

// The character handed back may already be acting out a story step, so a caller that adds
// `QuestAction` has to check for it first.
CharactersEntity& Spawn(Contexts& contexts, const std::string& id) {
  return CharactersHelper::SpawnCharacter(contexts, id, Vec3(0), Vec3(0), false);
}

// The character must carry `QuestAction` when this is called. The action inside it may be null and
// is then left out of the message.
void ReportBusy(const CharactersEntity& character, const PlayCharacterAction& action) {
  const auto& running = character.questAction();
  Log::MessageError("Character " + action.CharacterId + " have already an quest action. \n" + "Can't play action: \n " +
                    action.ToString() + " \n " + "Quest: " + running.QuestId + "\n " +
                    "Action: " + (running.PlayCharacterAction ? running.PlayCharacterAction->ToString() : ""));
}

/// Hands the character its story action; none when it is busy with another.
Ref<AIEntity> Request(Contexts& contexts, CharactersEntity& character, const std::string& questId,
                      const std::shared_ptr<const PlayCharacterAction>& action) {
  // Checked before anything is changed here, so a refusal leaves the running action, its mark and
  // the queue as they were.
  if (character.hasQuestAction()) {
    ReportBusy(character, *action);
    return nullptr;
  }
  character.AddQuestAction(questId, action, action->Action);
  // Drops what the character had waiting. This comes before the request is created, so the
  // clearing cannot touch the new one.
  if (character.hasAIQueue()) character.aIQueue().value->Clear();
  return contexts.aI.Create(action->Action, AIHelper::kQuestActionPriority, character);
}

/// Lets the character take story actions again, if it still carries this one.
void Release(const Ref<CharactersEntity>& character, const PlayCharacterAction* action) {
  // The action is compared by address, and each `Create` makes its own copy, so two steps with
  // equal contents are still told apart. A second call finds no mark, or that of another step, and
  // does nothing.
  if (character && character->hasQuestAction() && character->questAction().PlayCharacterAction.get() == action) {
    character->RemoveQuestAction();
  }
}

}  // namespace

std::string PlayCharacterAction::ToString() const {
  return "PlayCharacterAction " + CharacterId + (Action ? ":\n" + Action->ToString() : "");
}

void PlayCharacterAction::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("CharacterId", CharacterId, CharacterIdAttribute{});
  fields("SpawnAtTheEdge", SpawnAtTheEdge);
  fields("Action", Action);
}

void AddReactionToCharacter::Describe(Fields& fields) {
  QuestPostActionDescription::Describe(fields);
  fields("CharacterId", CharacterId, CharacterIdAttribute{});
  fields("Priority", Priority);
  fields("Action", Action);
}

Stream PlayCharacterActionDirectorFactory::Create(QuestsEntity& questsEntity,
                                                  const QuestPostActionDescription* questPostActionDescription) const {
  const std::string questId = questsEntity.hasParentQuestId() ? questsEntity.parentQuestId().value : std::string();
  // A step of another class fails only once it is played.
  const auto* given = dynamic_cast<const PlayCharacterAction*>(questPostActionDescription);
  // The copy is shared by the stream, the mark and the callbacks below, so none of them depends on
  // how long the description lives.
  const auto action = given ? std::make_shared<const PlayCharacterAction>(*given) : nullptr;
  return Stream::Create([&contexts = _contexts, questId, action](const Observer& observer) {
    if (!action) ThrowWrongDescription(TypeName<PlayCharacterAction>());
    Log::Message("Play: " + action->ToString());
    if (action->CharacterId.empty()) {
      Log::MessageError("You should set character id");
      return observer.Complete();
    }
    CharactersEntity& character = Spawn(contexts, action->CharacterId);
    if (action->SpawnAtTheEdge && character.hasIsoObjectReference() && character.isoObjectReference().value) {
      character.isoObjectReference().value->SetPosition(kOffMap);
    }
    const Ref<AIEntity> request = Request(contexts, character, questId, action);
    CharactersHelper::SetSkin(character, CharactersHelper::GetSavedSkin(action->CharacterId));
    if (!request) return observer.Complete();

    // A request that goes without being finished, as when the characters are stopped, ends the wait too, so that
    // the story is never left waiting for a character that no longer acts.
    const Ref<CharactersEntity> actor = character;
    const auto finish = [observer, actor, action] {
      Log::Message("Finished action: " + action->ToString());
      // Released before completing, so that a following step started by the completion finds the
      // character free.
      Release(actor, action.get());
      observer.Complete();
    };
    request->componentAdded.Add(observer.Owner(), [finish](const ComponentChange& change) {
      if (change.index == AIComponentsLookup::Finished) finish();
    });
    request->destroying.Add(observer.Owner(), finish);
    // Covers a stream that is dropped before its request ends: `finish` does not run then, and a
    // mark left behind would make the character refuse later story actions.
    observer.Finally([actor, action] { Release(actor, action.get()); });
  });
}

void AddReactionToCharacterSyncDirectorFactory::Apply(
    const QuestPostActionDescription* questPostActionDescription) const {
  const auto& action = DescriptionAs<AddReactionToCharacter>(questPostActionDescription);
  CharactersEntity& character = Spawn(_contexts, action.CharacterId);
  // Uses the step's own priority and does not look at `QuestAction`, so a character busy with a
  // story action is given the reaction as well.
  _contexts.aI.Create(action.Action, action.Priority, character);
}

}  // namespace ember
