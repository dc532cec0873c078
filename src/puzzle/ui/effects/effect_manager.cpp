/*
 * Turns points or any other text into a floating label made from one template. ShowScore drops
 * scores below 1 and hands the number as text to Emit, which places, tints and plays the effect.
 */
#include "puzzle/ui/effects/effect_manager.h"

#include "engine/scene/scene_fields.h"
#include "puzzle/board/field/field_assistant.h"
#include "puzzle/board/pool/content.h"
#include "puzzle/ui/effects/animation_effect.h"

namespace ember {

void EffectManager::Describe(Fields& fields) {
  Match3Root::Describe(fields);
  fields("ScoreEffect", ScoreEffect);
  fields("ShowPoints", ShowPoints);
}

void EffectManager::ShowScore(Vec3 position, int score, ItemColor color, float scale) {
  if (score >= 1) Emit(position, std::to_string(score), color, scale);
}

void EffectManager::Emit(Vec3 position, const std::string& score, ItemColor color, float scale) {
  if (!ShowPoints || !ScoreEffect) return;
  ember::ScoreEffect* effect = Content().Emit<ember::ScoreEffect>(&ScoreEffect.Root());
  if (!effect) return;
  Node& node = effect->GetNode();
  node.SetPosition(position);
  // The label is placed before it changes parent, which keeps its world place; the scale is set
  // after that, so it counts relative to the folder.
  if (Node* folder = FieldAssistant().SceneFolder.Get()) node.SetParent(folder, Keep::WorldPlace);
  node.SetLocalScale(scale);
  if (ItemColorUtils::IsPhysicalColor(color)) effect->Repaint(color);
  effect->SetScore(score);
  effect->Play();
}

}  // namespace ember
