/*
 * Keeps a way's claim on its tile and takes the tile away in two stages: `Kill` leaves the
 * registry and drops the claim at once, while the node lives on until the fade ends.
 */
#include "puzzle/features/mechanics/road_tile.h"

#include "engine/animation/tweens/tweens.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene_fields.h"
#include "puzzle/board/pool/runtime_content_manager.h"
#include "puzzle/features/mechanics/moving_way_view.h"

namespace ember {

MovingWayView* RoadTile::View() const { return _view.Get(); }

void RoadTile::Claim(MovingWayView& view) { _view = view; }

void RoadTile::Kill() {
  if (ember::RuntimeContentManager* registry = RuntimeContentManager()) registry->Remove(*this);
  _view = nullptr;
  if (Node* effect = Effect.Get()) effect->SetActive(true);
  SpriteRenderer* road = RoadRenderer.Get();
  // With nothing to fade, or no time for it, the node goes at once, and the effect if it hangs
  // under it.
  if (!road || Duration <= 0) {
    GetNode().Destroy();
    return;
  }
  _fade = Tweens::Tint(*road, Rgba{1, 1, 1, 0}, Duration).WhenDone(this, [this] { GetNode().Destroy(); });
}

void RoadTile::OnDestroy() {
  _fade.Kill();
  ASlotModifier::OnDestroy();
}

void RoadTile::Describe(Fields& fields) {
  ASlotModifier::Describe(fields);
  fields("Effect", Effect);
  fields("RoadRenderer", RoadRenderer);
  fields("Duration", Duration);
}

}  // namespace ember
