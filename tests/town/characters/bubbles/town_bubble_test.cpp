// Nessa speaks in the shipped town, with the shipped bubble.
#include "app/town/objects/object_view.h"
#include "ecs/contexts/ai_context.h"
#include "ecs/contexts/characters_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/input_context.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/iso/iso_object.h"
#include "engine/widgets/ui_text.h"
#include "support/game/town_test.h"
#include "town/characters/ai/ai_helper.h"
#include "town/characters/bubbles/bubble_actions.h"
#include "town/characters/bubbles/speech_bubble.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

using testing::HasSubstr;

// Runs in the real town, so the wrapping, the canvas and the camera are the game's own rather than
// those of a small test stage.
class TownBubble : public TownTest {
 protected:
  /// Whether the whole of a node's rectangle lies inside another's.
  static bool IsInside(const Node& inner, const Node& outer) {
    // Two opposite corners are enough as long as neither rectangle is turned against the other.
    // They go through world space into the outer node's own space, so the nodes may have different
    // parents and scales. A corner exactly on the edge counts as inside.
    const Rect& area = outer.LocalRect();
    for (const Vec2& corner : {inner.LocalRect().min, inner.LocalRect().max}) {
      const Vec3 seen = outer.ToLocal(inner.ToWorld(Vec3(corner, 0)));
      if (seen.x < area.min.x || seen.y < area.min.y || seen.x > area.max.x || seen.y > area.max.y) return false;
    }
    return true;
  }
};

TEST_F(TownBubble, ACharacterSpeaksInABubbleThatStaysOnTheScreen) {
  EnterTown();
  CharactersEntity& nessa = contexts().characters.ById("nessa");
  auto say = std::make_shared<ShowTextDescription>();
  say->LocalizationKey = "char_nessa_press";
  say->Delay = 5;
  const Ref<AIEntity> request = contexts().aI.Create(say, AIHelper::kQuestActionPriority, &nessa);
  // The request finishes within 2 seconds although the text stays for 5, which leaves the bubble
  // open for the checks that follow.
  ASSERT_TRUE(WaitFor([&] { return request->isFinished(); }, 2));
  Wait(0.5);

  const SpeechBubble& bubble = *nessa.speechBubble().value;
  const Node& screen = contexts().gameUI.uICanvas().value->GetNode();
  EXPECT_TRUE(bubble.Text->GetNode().IsActive());
  // A line break shows that the text is long enough to wrap, so the panel is tested with more than
  // one line in it.
  EXPECT_THAT(bubble.Text->text, HasSubstr("\n"));
  EXPECT_TRUE(IsInside(*bubble.SpeechBubblePanelTransform, screen));

  nessa.isoObjectReference().value->SetPosition({-30, 60, 0});
  Wait(0.1);
  const Rect seen = contexts().input.camera().value->View();
  const Vec2 feet(nessa.objectView().value->GetNode().Position());
  // The figure must really be out of the camera's view, or the check after this one would prove
  // nothing about keeping the bubble on the screen.
  ASSERT_FALSE(feet.x > seen.min.x && feet.x < seen.max.x && feet.y > seen.min.y && feet.y < seen.max.y);
  EXPECT_TRUE(IsInside(*bubble.SpeechBubblePanelTransform, screen));
}

}  // namespace
}  // namespace ember
