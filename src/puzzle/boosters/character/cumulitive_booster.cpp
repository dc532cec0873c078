#include "puzzle/boosters/character/cumulitive_booster.h"

#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/board/utils/utils.h"
#include "puzzle/boosters/character/cumulative_booster_character_controller.h"
#include "puzzle/boosters/character/cumulitive_buster_decorations.h"
#include "puzzle/ui/hud/info.h"

namespace ember {
namespace {

constexpr const char* kHoldingBoneName = "booster";
constexpr const char* kSortingLayer = "UI";

/// The last node of the figure's tree, walked depth first: the bone drawn last.
Node& LastBone(Node& node) {
  Node* last = &node;
  while (last->ChildCount() > 0) last = &last->Child(last->ChildCount() - 1);
  return *last;
}

/// The point of the board that is drawn under a node of the interface, or the node's own place in the world.
Vec3 BoardPointUnder(const Node& inInterface) {
  const std::optional<Vec2> onBoard = Utils::BoardPointUnder(inInterface);
  return onBoard ? Vec3(*onBoard, 0) : inInterface.Position();
}

}  // namespace

void CumulitiveBooster::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("BusterDecorationDesc", BusterDecorationDesc);
  fields("Color", Color);
  fields("Amount", Amount);
  fields("BoosterObject", BoosterObject);
  fields("trailEffect", trailEffect);
  fields("trailEffectName", trailEffectName);
  fields("boosterController", boosterController);
}

void CumulitiveBooster::CreateBooster() {
  if (!RunTimeData) UpdateRunTimeData();
  if (!BoosterObject && BusterDecorationDesc.BonusPrefab) {
    BoosterObject = &Content().CreateNewCopy(BusterDecorationDesc.BonusPrefab.Root());
  }
  if (!BoosterObject) return;
  BoosterObject->SetActive(true);

  const auto* display = Info().CumulitiveUI.Get();
  Node* figure = display && display->Character ? display->Character.Get() : nullptr;
  boosterController = figure ? figure->GetInChildren<CumulativeBoosterCharacterController>(Among::All) : nullptr;
  if (figure) FollowHand(*figure);

  SetMasking(Masking::VisibleOutsideMask);
  if (boosterController) boosterController->OnAppearObjectAnimationEnd.Add(this, &CumulitiveBooster::DisableMasking);

  if (auto* renderer = BoosterObject->Get<SpriteRenderer>()) {
    if (BusterDecorationDesc.BonusIcon) renderer->sprite = BusterDecorationDesc.BonusIcon;
    renderer->flipY = BusterDecorationDesc.NeedFlipY;
  }
  for (Drawable* drawable : BoosterObject->GetAllInChildren<Drawable>(Among::All)) {
    drawable->sortingLayer = SortingLayer(kSortingLayer);
  }
  if (!trailEffect) trailEffect = BoosterObject->Find(trailEffectName);
  // The streak is for the flight only.
  SetActiveTrailEffect(false);
}

Node* CumulitiveBooster::HoldingBone(Node& figure) {
  if (Node* bone = figure.Find(kHoldingBoneName)) return bone;
  return &LastBone(figure);
}

// The hand is in the interface and the object flies over the board: held, it is part of the figure; let go, it moves
// to the board's point under the hand.
void CumulitiveBooster::FollowHand(Node& figure) {
  Node* bone = HoldingBone(figure);
  BoosterObject->SetParent(bone, Keep::LocalPlace);
  BoosterObject->SetLocalPosition({0, 0, 0});
}

void CumulitiveBooster::Reset() {
  if (!BoosterObject) return;
  const Vec3 onBoard = BoardPointUnder(*BoosterObject);
  BoosterObject->SetParent(FieldAssistant().SceneFolder.Get(), Keep::WorldPlace);
  BoosterObject->SetPosition(onBoard);
  BoosterObject->SetLocalScale({1, 1, 1});
}

void CumulitiveBooster::HideBoosterObject() {
  if (BoosterObject) BoosterObject->SetActive(false);
}

void CumulitiveBooster::SetActiveTrailEffect(bool active) {
  if (BoosterObject && trailEffect) trailEffect->SetActive(active);
}

void CumulitiveBooster::SetMasking(Masking interaction) {
  if (boosterController) boosterController->OnAppearObjectAnimationEnd.Remove(this, &CumulitiveBooster::DisableMasking);
  if (!BoosterObject) return;
  for (SpriteRenderer* renderer : BoosterObject->GetAllInChildren<SpriteRenderer>(Among::All)) {
    renderer->masking = interaction;
  }
}

}  // namespace ember
