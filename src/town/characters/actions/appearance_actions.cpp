/*
 * Makes single changes to a character: its shadow, isometric size, skin, or the flag that has it
 * removed. Each processor wraps its change in Stream::Do and finds the character from the request
 * when that step runs. A view that is missing makes the shadow change do nothing and the skin
 * change log a warning. Of these changes, only the skin asks for the player's data to be saved.
 */
#include "town/characters/actions/appearance_actions.h"

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/player_data_context.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "engine/iso/iso_object.h"
#include "town/characters/actions/skin_chooser.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"

namespace ember {
namespace {

// Compared with the node's name exactly, upper and lower case included.
constexpr const char* kShadowName = "shadow";

}  // namespace

std::string ChangeShadowStateAction::ToString() const { return fmt::format("Enable: {}", Enable); }

void ChangeShadowStateAction::Describe(Fields& fields) { fields("Enable", Enable); }

std::string OverrideIsoSizeAction::ToString() const {
  return fmt::format("OverrideIsoSizeAction. X: {} Y: {} Z: {} UseToDefault: {}", X, Y, Z, UseToDefault);
}

void OverrideIsoSizeAction::Describe(Fields& fields) {
  fields("X", X);
  fields("Y", Y);
  fields("Z", Z);
  fields("UseToDefault", UseToDefault);
}

std::string CharacterChooseSkinActionDescription::ToString() const {
  return fmt::format("CharacterChooseSkinActionDescription: SkinIndex: {}", SkinIndex);
}

void CharacterChooseSkinActionDescription::Describe(Fields& fields) { fields("SkinIndex", SkinIndex); }

Stream ChangeShadowStateActionProcessor::Play(AIEntity& entity,
                                              std::shared_ptr<const ChangeShadowStateAction> description) {
  return Stream::Do([request = Ref<AIEntity>(entity), description] {
    const CharactersEntity& character = CharacterOf(*request);
    if (!character.hasCharacterView() || !character.characterView().value) return;
    // Only direct children are searched, and the first match ends the search; a second child of
    // that name would keep its state.
    for (Node* child : character.characterView().value->GetNode().Children()) {
      if (child->name == kShadowName) return child->SetActive(description->Enable);
    }
  });
}

Stream OverrideIsoSizeActionProcessor::Play(AIEntity& entity,
                                            std::shared_ptr<const OverrideIsoSizeAction> description) {
  return Stream::Do([request = Ref<AIEntity>(entity), description] {
    CharactersEntity& character = CharacterOf(*request);
    const Ref<IsoObject> iso = character.isoObjectReference().value;
    // The whole numbers are passed on without scaling or limits: X 2, Y 3, Z 1 becomes (2, 3, 1).
    iso->SetSize(Vec3(static_cast<float>(description->X), static_cast<float>(description->Y),
                      static_cast<float>(description->Z)));
    // Puts back the same reference. The size changed inside the object, so this call does not
    // alter the component's value and serves only to mark it as replaced.
    character.ReplaceIsoObjectReference(iso);
  });
}

Stream DestroyCharacterActionProcessor::Play(AIEntity& entity,
                                             std::shared_ptr<const DestroyCharacterActionDescription> /*description*/) {
  return Stream::Do([request = Ref<AIEntity>(entity)] { CharacterOf(*request).SetDestroy(true); });
}

Stream CharacterChooseSkinActionProcessor::Play(
    AIEntity& entity, std::shared_ptr<const CharacterChooseSkinActionDescription> description) {
  // The processor itself is captured to reach _contexts, so it has to outlive the streams it hands
  // out.
  return Stream::Do([this, request = Ref<AIEntity>(entity), description] {
    const CharactersEntity& character = CharacterOf(*request);
    // No view component, an empty one and a node without a SkinChooser all end in the same
    // warning, and nothing is saved.
    SkinChooser* chooser = character.hasCharacterView() && character.characterView().value
                               ? character.characterView().value->GetNode().Get<SkinChooser>()
                               : nullptr;
    if (!chooser) {
      EngineLog::Warning(character.character().value->Id + " has no SkinChooser script.");
      return;
    }
    chooser->SetSkin(description->SkinIndex);
    // Comes after the switch, so that the new skin is in place when the save is asked for.
    _contexts.playerData.Save(DataTypes::Characters);
  });
}

}  // namespace ember
