/*
 * Keeps what is seen of a character in step with its entity. The systems do not call each other;
 * they meet in the components of the character. While one walks, each tick copies its isometric
 * place into the current and previous positions, the step between the two becomes its forward
 * vector, and that vector decides which way the figure is mirrored. Walking and sitting are passed
 * to the animator when they begin and when they end. A change to the axes of the forward vector
 * therefore has to be made both where it is written and where it is read.
 */
#include "town/characters/systems/character_view_systems.h"

#include <cmath>

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "engine/animation/clips/state_animator.h"
#include "engine/iso/iso_object.h"
#include "town/characters/character_parameters.h"
#include "town/characters/character_view_instance.h"

namespace ember {
namespace {

/// Places closer than this count as the same.
constexpr float kSamePlace = 0.00001f;
/// The ground direction in which a head can turn to the camera.
constexpr Vec3 kTowardCamera{1, 0, 1};

// The defaults stand in while no parameters are set, so the animator's flags still have names.
// They are made once and shared, which allows returning a reference.
const CharacterParameters& ParametersOf(const Contexts& contexts) {
  static const CharacterParameters kDefaults;
  return contexts.characters.hasCharacterParameters() && contexts.characters.characterParameters().value
             ? *contexts.characters.characterParameters().value
             : kDefaults;
}

// Null both for a missing component and for an empty one, so callers need a single test.
CharacterViewInstance* ViewOf(const CharactersEntity& character) {
  return character.hasCharacterView() ? character.characterView().value.Get() : nullptr;
}

/// A figure is drawn facing right: one that goes left on the screen is mirrored. Going straight up or down the screen
/// keeps its side.
void FaceAlong(Node& figure, Vec3 forward) {
  // The ground's x runs up and right on the screen and its y up and left.
  const float screenX = forward.x - forward.z;
  // Also keeps rounding noise from flipping a figure that moves straight up or down the screen.
  if (std::abs(screenX) < kSamePlace) return;
  Vec3 scale = figure.LocalScale();
  // Only the sign changes, so the figure keeps its width, and facing the same way twice does not
  // flip it back. A width of -1.2 with screenX 0.5 becomes 1.2.
  scale.x = std::copysign(scale.x, screenX);
  figure.SetLocalScale(scale);
}

}  // namespace

SyncPositionSystem::SyncPositionSystem(Contexts& contexts)
    : TickSystem(contexts),
      _walking(contexts.characters.Group(
          CharactersMatcher::AllOf(CharactersMatcher::Character(), CharactersMatcher::Walking()))) {}

void SyncPositionSystem::OnTick() {
  for (CharactersEntity& character : _walking.Entities()) {
    if (!character.hasIsoObjectReference() || !character.isoObjectReference().value) continue;
    // The old place must be saved before it is overwritten. On the first tick at x 1.0 there is no
    // position yet and only the current one is set; on the next, at 1.1, the previous becomes 1.0
    // and the step is 0.1.
    if (character.hasPosition()) character.ReplacePreviousPosition(character.position().value);
    character.ReplacePosition(character.isoObjectReference().value->Position());
  }
}

SyncRotationSystem::SyncRotationSystem(Contexts& contexts)
    : ReactiveSystem(contexts.characters,
                     CharactersMatcher::AllOf(CharactersMatcher::ForwardVector(), CharactersMatcher::CharacterView())) {
}

// React uses the view and its transform without testing them and relies on this check.
bool SyncRotationSystem::Accepts(const CharactersEntity& entity) const {
  return entity.hasForwardVector() && ViewOf(entity) && ViewOf(entity)->SyncRotationTransform;
}

void SyncRotationSystem::React(const EntityList<CharactersEntity>& entities) {
  for (CharactersEntity& character : entities) {
    const Vec3 forward = character.forwardVector().Rotation;
    // A zero vector says nothing about facing, so the figure keeps its side.
    if (forward == Vec3(0)) continue;
    FaceAlong(*ViewOf(character)->SyncRotationTransform, Vec3(forward.x, 0, forward.z));
  }
}

// Leaving is watched as well as entering, because the end of a walk shows only as the character
// dropping out of the group.
SwitchWalkAnimationSystem::SwitchWalkAnimationSystem(Contexts& contexts)
    : ReactiveSystem(contexts.characters,
                     CharactersMatcher::AllOf(CharactersMatcher::CharacterView(), CharactersMatcher::Walking(),
                                              CharactersMatcher::Position()),
                     When::EnteredOrLeft),
      _contexts(contexts) {}

void SwitchWalkAnimationSystem::Initialize() {
  // Characters that already have a view get their flag and speed set here, without waiting for a
  // first change.
  for (CharactersEntity& character : _contexts.characters.Group(CharactersMatcher::CharacterView()).Entities()) {
    Switch(character);
  }
}

void SwitchWalkAnimationSystem::React(const EntityList<CharactersEntity>& entities) {
  for (CharactersEntity& character : entities) Switch(character);
}

void SwitchWalkAnimationSystem::Switch(const CharactersEntity& character) const {
  const CharacterViewInstance* view = ViewOf(character);
  if (!view || !view->Animator) return;
  // Read from the character as it is now, so the same code starts and stops the walk. A previous
  // position is needed too, so a character that has only just been given a place does not count as
  // walking.
  const bool walking = character.hasPreviousPosition() && character.hasPosition() && character.isWalking();
  view->Animator->SetFlag(ParametersOf(_contexts).IsWalkingBoolParamName, walking);
  // A speed of its own counts only during a walk and when above 0. With 1.5 the walk plays at 1.5;
  // with 0, without the component or once the character stops, the animator goes back to 1.
  const bool hasOwnSpeed = walking && character.hasWalkingSpeed() && character.walkingSpeed().value > 0;
  view->Animator->speed = hasOwnSpeed ? character.walkingSpeed().value : 1;
}

SwitchSitAnimationSystem::SwitchSitAnimationSystem(Contexts& contexts)
    : ReactiveSystem(contexts.characters, CharactersMatcher::Sitting(), When::EnteredOrLeft), _contexts(contexts) {}

void SwitchSitAnimationSystem::React(const EntityList<CharactersEntity>& entities) {
  for (CharactersEntity& character : entities) {
    const CharacterViewInstance* view = ViewOf(character);
    // The flag is read at the time of the reaction, so one line serves both sitting down and
    // standing up.
    if (view && view->Animator)
      view->Animator->SetFlag(ParametersOf(_contexts).IsSitBoolParamName, character.isSitting());
  }
}

RotateCharacterAlongPathSystem::RotateCharacterAlongPathSystem(Contexts& contexts)
    : ReactiveSystem(contexts.characters,
                     CharactersMatcher::AllOf(CharactersMatcher::Position(), CharactersMatcher::PreviousPosition())) {}

// Both positions are read without a test in React, which relies on this check.
bool RotateCharacterAlongPathSystem::Accepts(const CharactersEntity& entity) const {
  return entity.hasPosition() && entity.hasPreviousPosition();
}

void RotateCharacterAlongPathSystem::React(const EntityList<CharactersEntity>& entities) {
  for (CharactersEntity& character : entities) {
    const Vec3 moved = character.position().value - character.previousPosition().value;
    // A character that has not really moved keeps its last facing instead of getting a zero
    // vector.
    if (glm::length(moved) < kSamePlace) continue;
    // The last two axes change places: the ground's y goes to z and the height to y, as FaceAlong
    // expects. A step of (0, 0.1, 0) gives (0, 0, 0.1), so screenX is -0.1 and the figure is
    // mirrored.
    character.ReplaceForwardVector(Vec3(moved.x, moved.z, moved.y));
  }
}

DestroyCharacterSystem::DestroyCharacterSystem(Contexts& contexts)
    : ReactiveSystem(contexts.characters,
                     CharactersMatcher::AllOf(CharactersMatcher::CharacterView(), CharactersMatcher::Destroy())),
      _contexts(contexts) {}

void DestroyCharacterSystem::React(const EntityList<CharactersEntity>& entities) {
  for (CharactersEntity& character : entities) _contexts.characters.DestroyCharacter(character);
}

LookToCameraSystem::LookToCameraSystem(Contexts& contexts)
    : TickSystem(contexts),
      _lookers(contexts.characters.Group(
          CharactersMatcher::AllOf(CharactersMatcher::CharacterView(), CharactersMatcher::LookToCamera()))) {}

void LookToCameraSystem::OnTick() {
  for (CharactersEntity& character : _lookers.Entities()) {
    const CharacterViewInstance* view = ViewOf(character);
    if (!view || !view->HeadBone) continue;
    // Without a forward vector the product below is 0, and the head is left alone.
    const Vec3 forward = character.hasForwardVector() ? character.forwardVector().Rotation : Vec3(0);
    // Negative means x and z add up to less than 0. Facing (-1, 0, 0) gives -1 and the head is
    // turned; (1, 0, -1) gives 0 and it is not.
    if (glm::dot(forward, kTowardCamera) < 0) view->HeadBone->SetRotation(FromEuler(view->HeadRotationOffset));
  }
}

}  // namespace ember
