#include "town/characters/bubbles/sync_speech_bubble_system.h"

#include <optional>

#include "app/town/objects/object_view.h"
#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/iso/iso_object.h"
#include "engine/widgets/canvas.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "town/characters/bubbles/speech_bubble_scheduler.h"
#include "town/characters/character_view_instance.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

/// The shift of the body away from the head, as a share of its size.
constexpr float kBodyOffset = 0.3f;
/// Where the two circles stand between the body and the head.
constexpr float kBigBubbleShare = 0.3f;
constexpr float kSmallBubbleShare = 0.6f;

/// The top of the figure's box, which the body of the bubble keeps to.
Vec3 HeadOf(const CharactersEntity& character) {
  const Node& node = character.objectView().value->GetNode();
  const float height = character.hasIsoObjectReference() && character.isoObjectReference().value
                           ? character.isoObjectReference().value->Size().z
                           : 0;
  return node.Position() + Vec3(0, height * 0.5f, 0);
}

/// Where the rounds end: on top of the drawn head, which stands well above the box that the figure sorts by, so that
/// they lead to the speaker without landing on its face. A figure without a drawn head has them end at its box.
Vec3 TopOfHead(const CharactersEntity& character) {
  if (character.hasCharacterView() && character.characterView().value) {
    if (const Ref<Node>& bone = character.characterView().value->HeadBone) {
      if (const auto* head = bone->Get<SpriteRenderer>()) {
        if (const std::optional<Rect> drawn = head->WorldBounds(); drawn && drawn->Size().y > 0) {
          return {drawn->Center().x, drawn->max.y, HeadOf(character).z};
        }
      }
    }
  }
  return HeadOf(character);
}

}  // namespace

SyncSpeechBubbleSystem::SyncSpeechBubbleSystem(Contexts& contexts)
    : TickSystem(contexts),
      _speakers(contexts.characters.Group(
          CharactersMatcher::AllOf(CharactersMatcher::Character(), CharactersMatcher::SpeechBubble()))) {}

void SyncSpeechBubbleSystem::OnTick() {
  for (CharactersEntity& character : _speakers.Entities()) {
    SpeechBubble* bubble = character.speechBubble().value.Get();
    if (!bubble) continue;
    ClampingPosition(character, *bubble);
    bubble->Scheduler().StartAnimation();
  }
}

void SyncSpeechBubbleSystem::ClampingPosition(const CharactersEntity& character, SpeechBubble& bubble) const {
  const OrthoCamera* camera = _contexts.input.hasCamera() ? _contexts.input.camera().value.Get() : nullptr;
  const UICanvas* uiCanvas = _contexts.gameUI.hasUICanvas() ? _contexts.gameUI.uICanvas().value.Get() : nullptr;
  Node* body = bubble.SpeechBubblePanelTransform.Get();
  if (!camera || !uiCanvas || !body || !character.hasObjectView() || !character.objectView().value) return;
  const Node& canvasNode = uiCanvas->GetNode();
  const Canvas* canvas = Canvas::RootOf(canvasNode);
  if (!canvas) return;

  // All in the canvas's own layout pixels, so that the sizes of the canvas and the body compare.
  const auto toCanvas = [&](Vec3 world) {
    return Vec2(canvasNode.ToLocal(Vec3(canvas->ScreenToWorld(camera->WorldToScreen(Vec2(world))), 0)));
  };
  const Rect& area = canvasNode.LocalRect();
  const Vec2 halfExtents = (area.Size() * 0.5f - body->Size()) * 0.5f;
  const Vec2 centre = area.Center();

  const Vec2 head = toCanvas(HeadOf(character));
  const Vec2 shifted = head + kBodyOffset * body->SizeDelta();
  const Vec2 placed =
      glm::clamp(shifted, centre - glm::max(halfExtents, Vec2(0)), centre + glm::max(halfExtents, Vec2(0)));
  const auto toWorld = [&](Vec2 local) { return canvasNode.ToWorld(Vec3(local, 0)); };

  body->SetPosition(toWorld(placed));
  const Vec2 top = toCanvas(TopOfHead(character));
  if (bubble.BigBubble) bubble.BigBubble->SetPosition(toWorld(glm::mix(placed, top, kBigBubbleShare)));
  if (bubble.SmallBubble) bubble.SmallBubble->SetPosition(toWorld(glm::mix(placed, top, kSmallBubbleShare)));
}

}  // namespace ember
