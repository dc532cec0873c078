/*
 * Creates characters, finds them by id, and stops or removes them. Lookup by id rests on a cache
 * that Init ties to the group of entities with a description. ClearActions ends what is going on
 * but keeps the characters; DestroyCharacter unwinds one character and destroys its entity last;
 * KillCharacters runs the first and then the second on each character. Both ways cancel a run
 * through its link before the character lets go of the request.
 */
#include "ecs/contexts/characters_context.h"

#include "app/town/objects/object_view.h"
#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "engine/animation/timelines/timeline_director.h"
#include "town/characters/actions/action_run.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/bubbles/speech_bubble_scheduler.h"
#include "town/characters/character_action_queue.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"

namespace ember {
namespace {

// A request that has not started yet has no ActionRun, so there is nothing to cancel.
void CancelRun(AIEntity& request) {
  if (!request.hasActionRun()) return;
  const Disposable link = request.actionRun().value->Link;
  if (link) link.Dispose();
}

void DestroyChildren(const Ref<Node>& bone) {
  if (!bone) return;
  // Destroying a child can change the bone's own list, so the loop walks a copy, from the last
  // child to the first.
  const std::vector<Node*> held = bone->Children();
  for (auto child = held.rbegin(); child != held.rend(); ++child) (*child)->Destroy();
}

void StopView(CharactersEntity& character) {
  if (!character.hasCharacterView() || !character.characterView().value) return;
  if (const Ref<TimelineDirector>& director = character.characterView().value->Director) director->Stop();
  CharactersContext::ClearItemsInHands(character);
}

// The caller must know that the component is present; only a null bubble is caught here. The
// scheduled clips are cleared before Hide, so none is still waiting when the bubble goes.
void SilenceBubble(CharactersEntity& character) {
  if (!character.speechBubble().value) return;
  SpeechBubble& bubble = *character.speechBubble().value;
  bubble.Scheduler().ScheduledClips.clear();
  bubble.Scheduler().Hide();
  if (bubble.Director) bubble.Director->Stop();
}

}  // namespace

EMBER_DEFINE_COMPONENTS(Characters, EMBER_CHARACTERS_COMPONENTS)

CharactersEntity& CharactersContext::Create(std::shared_ptr<const CharacterDescription> description) {
  // Checked before CreateEntity, so a failed call leaves no half-built entity behind.
  if (!description) throw MissingError("A character needs a description");
  CharactersEntity& character = CreateEntity();
  character.AddCharacter(std::move(description));
  character.AddAIQueue(std::make_shared<CharacterActionQueue>());
  return character;
}

void CharactersContext::Init() {
  _values.Start<CharacterComponent>(Group(CharactersMatcher::Character()), &CharacterDescription::Id);
}

CharactersEntity& CharactersContext::ById(std::string_view id) const {
  return static_cast<CharactersEntity&>(_values.At(id, "No character with id: "));
}

void CharactersContext::ClearActions() {
  for (CharactersEntity& character :
       Group(CharactersMatcher::AllOf(CharactersMatcher::AIQueue(), CharactersMatcher::CurrentAction())).Entities()) {
    if (const Ref<AIEntity> request = character.currentAction().value) {
      CancelRun(*request);
      request->Destroy();
    }
    // This takes the character out of the group that the loop is walking, so the loop depends on
    // Entities() giving a list that does not shrink with it.
    character.RemoveCurrentAction();
    character.aIQueue().value->Clear();
    StopView(character);
  }
  // Bubbles need a pass of their own, since a character can have one without a current action and
  // is then not in the first group.
  for (CharactersEntity& character :
       Group(CharactersMatcher::AllOf(CharactersMatcher::AIQueue(), CharactersMatcher::SpeechBubble())).Entities()) {
    SilenceBubble(character);
  }
}

void CharactersContext::ClearItemsInHands(CharactersEntity& character) {
  if (!character.hasCharacterView() || !character.characterView().value) return;
  const CharacterViewInstance& view = *character.characterView().value;
  DestroyChildren(view.HandBoneLeft);
  DestroyChildren(view.HandBone);
}

void CharactersContext::KillCharacters() {
  // The current requests are destroyed here, so the Finished marks set by DestroyCharacter reach
  // only the requests that are left.
  ClearActions();
  for (CharactersEntity& character : Group(CharactersMatcher::Character()).Entities()) DestroyCharacter(character);
}

void CharactersContext::DestroyCharacter(CharactersEntity& character) {
  // Whatever the character does or says would otherwise go on without it.
  if (character.hasCurrentAction()) {
    if (const Ref<AIEntity> request = character.currentAction().value) CancelRun(*request);
    character.RemoveCurrentAction();
  }
  if (character.hasAIQueue()) character.aIQueue().value->Clear();
  character.SetWalking(false);
  if (character.hasSpeechBubble() && character.speechBubble().value) {
    SilenceBubble(character);
    character.speechBubble().value->GetNode().Destroy();
  }
  if (character.hasObjectView() && character.objectView().value) character.objectView().value->GetNode().Destroy();
  if (character.hasCharacterView() && character.characterView().value) {
    character.characterView().value->GetNode().Destroy();
  }

  // Requests are found by their target, because the queue is already empty by now. The marking
  // must come before the entity is destroyed, while the comparison with it still holds.
  const Ref<CharactersEntity> self = character;
  AIContext& requests = Contexts::sharedInstance().aI;
  for (AIEntity& request : requests.Group(AIMatcher::TargetCharacter()).Entities()) {
    if (request.targetCharacter().value == self) request.SetFinished(true);
  }
  character.Destroy();
}

}  // namespace ember
