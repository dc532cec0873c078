/*
 * Attaches a prop to a bone of a character's hand, in place of what that bone held. Both
 * processors describe the job in a HandOrder and pass it to PutInHand, which chooses the grip, the
 * bone and the offset, then instantiates the prefab and places it from the props configuration. A
 * null result tells the processor to skip its extra step: an effect on the prop, or the light
 * around the lantern's bearer.
 */
#include "town/characters/actions/hand_actions.h"

#include <fmt/format.h>

#include "ecs/contexts.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "engine/core/engine_log.h"
#include "engine/data/field_types.h"
#include "foundation/authoring_markers.h"
#include "foundation/config/props_transform_configuration.h"
#include "foundation/registries/prefabs_manager.h"
#include "town/characters/character_description.h"
#include "town/characters/character_view_instance.h"

namespace ember {
namespace {

constexpr const char* kEmptyPrefab = "empty_prefab";
constexpr const char* kLanternPrefab = "Light";
/// The light that the lantern casts around its bearer, seen by the night's camera only.
constexpr const char* kLightMaskTemplate = "characters/NessaLightMask";

enum class Grip { MiddleFinger, Wrist, Thumb, Pivot };

// Unknown names fall back to the middle finger, and so does "Pivot" when the order does not know
// it. A lantern with the bone "Pivot" therefore hangs from the middle finger, and without an
// offset, since GripOffset compares the name again.
Grip GripOf(const std::string& useBone, bool knowsPivot) {
  if (useBone == "Wrist") return Grip::Wrist;
  if (useBone == "Thumb") return Grip::Thumb;
  if (useBone == "Pivot" && knowsPivot) return Grip::Pivot;
  return Grip::MiddleFinger;
}

/// What the bones fixer says of the grip; only a bone that was named has an offset.
Vec3 GripOffset(const Node& viewNode, const std::string& useBone, Grip grip, bool useLeftHand) {
  const auto* fixer = viewNode.Get<BonesOrientationFixer>();
  // The fixer is optional; without it the prop's position comes from its placement alone.
  if (!fixer) return Vec3(0);
  switch (grip) {
    case Grip::Pivot:
      return fixer->PivotPosition;
    case Grip::Wrist:
      return useLeftHand ? fixer->wristLPosition : fixer->wristRPosition;
    case Grip::Thumb:
      return useLeftHand ? fixer->thumbLPosition : fixer->thumbRPosition;
    case Grip::MiddleFinger:
      if (useBone != "Middle Finger") return Vec3(0);
      return useLeftHand ? fixer->middleFingerLPosition : fixer->middleFingerRPosition;
  }
  return Vec3(0);
}

// The pivot is shared by both hands, so useLeftHand has no effect on it. A null result means that
// the view has no such bone set, which PutInHand reports as an error.
Node* BoneOf(const CharacterViewInstance& view, Grip grip, bool useLeftHand) {
  switch (grip) {
    case Grip::Pivot:
      return view.Pivot.Get();
    case Grip::Wrist:
      return (useLeftHand ? view.HandBoneLeft : view.HandBone).Get();
    case Grip::Thumb:
      return (useLeftHand ? view.ThumbBoneLeft : view.ThumbBone).Get();
    case Grip::MiddleFinger:
      return (useLeftHand ? view.MiddleFingerBoneLeft : view.MiddleFingerBone).Get();
  }
  return nullptr;
}

// The result points into the configuration's own list, so it is meant for use at once and not for
// keeping. Null means that the character or the prop has no entry.
const TransformInfo* PlacementOf(const Contexts& contexts, const std::string& characterId, const std::string& prop) {
  for (const CharacterPropsTransformInfo& character : contexts.PropsTransformConfiguration().CharacterPropsInfo) {
    if (character.CharacterName != characterId) continue;
    for (const TransformInfo& info : character.PropsTransformInfo) {
      if (info.PropName == prop) return &info;
    }
    // The first entry with the character's id decides; a later one with the same id is not
    // searched.
    return nullptr;
  }
  return nullptr;
}

// Both processors fill this by position, so a field added or moved means checking both lists. The
// defaults suit a given prop; the lantern turns the last two off.
struct HandOrder {
  std::string prefabId;
  bool useLeftHand = false;
  std::string useBone;
  bool knowsPivot = true;
  /// An empty hand is the one prop that needs no placement.
  bool mayLackPlacement = true;
};

/// Puts the prop in the hand, in place of what the hand held, and returns it; none when that cannot be done.
Node* PutInHand(Contexts& contexts, const CharactersEntity& character, const HandOrder& order) {
  const std::string& id = character.character().value->Id;
  PrefabsManager& prefabs = contexts.PrefabManager();
  // The prefab and the bone are both checked before anything is destroyed, so an order that fails
  // here leaves the hand as it was.
  if (!prefabs.HasId(order.prefabId)) {
    EngineLog::Warning("Can't give prefab in " + id + "'s hand. Prefab not found!");
    return nullptr;
  }
  const CharacterViewInstance& view = *character.characterView().value;
  const Grip grip = GripOf(order.useBone, order.knowsPivot);
  Node* bone = BoneOf(view, grip, order.useLeftHand);
  if (!bone) {
    EngineLog::Error(id + "'s CharacterViewInstance have no hand bone. Please setup hand bone!");
    return nullptr;
  }
  const Vec3 offset = GripOffset(view.GetNode(), order.useBone, grip, order.useLeftHand);

  // The loop runs over a copy, because destroying a child may change the bone's own list. It must
  // finish before the new prop is instantiated, or the prop would be destroyed with the rest. Only
  // this bone is emptied: a prop on the wrist stays when another goes to the thumb.
  const std::vector<Node*> held = bone->Children();
  for (auto old = held.rbegin(); old != held.rend(); ++old) (*old)->Destroy();
  Node& prop = prefabs.ById(order.prefabId).GameObject->Instantiate(bone);

  if (const TransformInfo* placement = PlacementOf(contexts, id, order.prefabId)) {
    // The placement adds to the grip's offset: an offset of (0, 1, 0) and a Position of (2, 0, 0)
    // put the prop at (2, 1, 0) relative to the bone.
    prop.SetLocalPosition(offset + placement->Position);
    prop.SetLocalRotation(FromEuler(placement->Rotation));
  } else {
    // Silent only for the empty prefab in an order that allows it. Any other prop is still
    // attached, at the bare offset and unrotated, after the error is logged.
    if (!order.mayLackPlacement || order.prefabId != kEmptyPrefab) {
      EngineLog::Error(fmt::format("No info for prop \"{}\", Set it in PropsTransformConfiguration", order.prefabId));
    }
    prop.SetLocalPosition(offset);
    prop.SetLocalRotation(Quat(1, 0, 0, 0));
  }
  return &prop;
}

}  // namespace

std::string GiveInHandActionDescription::ToString() const {
  return fmt::format("GiveInHandActionDescription: PrefabID: {} UseLeftHand: {} UseBone: {}", PrefabId, UseLeftHand,
                     UseBone);
}

void GiveInHandActionDescription::Describe(Fields& fields) {
  fields("PrefabId", PrefabId, PrefabObjectAttribute{});
  fields("UseLeftHand", UseLeftHand);
  fields("UseBone", UseBone);
  fields("Effect", Effect);
}

std::string LanternInHandActionDescription::ToString() const {
  return fmt::format("LanternInHandActionDescription: UseLeftHand: {} UseBone: {}", UseLeftHand, UseBone);
}

void LanternInHandActionDescription::Describe(Fields& fields) {
  fields("UseLeftHand", UseLeftHand);
  fields("UseBone", UseBone);
}

Stream GiveInHandActionProcessor::Play(AIEntity& entity,
                                       std::shared_ptr<const GiveInHandActionDescription> description) {
  return Stream::Do([this, request = Ref<AIEntity>(entity), description] {
    const HandOrder order{description->PrefabId, description->UseLeftHand, description->UseBone};
    Node* prop = PutInHand(_contexts, CharacterOf(*request), order);
    if (!prop || description->Effect == Effects::None) return;
    // A prop may carry several effect controllers, and each one found is told to play the same
    // effect.
    for (const BuildingEffectController* effects : prop->GetAllInChildren<BuildingEffectController>(Among::All)) {
      effects->PlayEffect(description->Effect);
    }
  });
}

Stream LanternInHandActionProcessor::Play(AIEntity& entity,
                                          std::shared_ptr<const LanternInHandActionDescription> description) {
  return Stream::Do([this, request = Ref<AIEntity>(entity), description] {
    const CharactersEntity& character = CharacterOf(*request);
    const HandOrder order{kLanternPrefab, description->UseLeftHand, description->UseBone, false, false};
    if (!PutInHand(_contexts, character, order)) return;
    // Its parent is the view's node and not the bone, so the light is centred on the character and
    // does not swing with the hand.
    Node& light = TemplateRef<>(kLightMaskTemplate).Instantiate(&character.characterView().value->GetNode());
    light.SetLocalPosition(Vec3(0));
    light.SetLocalRotation(Quat(1, 0, 0, 0));
  });
}

}  // namespace ember
