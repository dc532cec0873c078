/*
 * Writes the authored sorting layer and order to a mesh renderer on creation and again on each
 * update.
 */
#include "town/characters/render_sorting.h"

#include "engine/data/field_types.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_fields.h"

namespace ember {

void RenderSorting::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("SortingLayer", SortingLayer);
  fields("OrderInLayer", OrderInLayer);
  fields("Renderer", Renderer);
}

void RenderSorting::OnCreate() {
  // Only an unset reference falls back to the node's own renderer, which may be absent; Apply then
  // does nothing.
  if (!Renderer) Renderer = GetNode().Get<MeshRenderer>();
  Apply();
}

void RenderSorting::Apply() const {
  if (!Renderer) return;
  Renderer->sortingLayer = SortingLayer;
  Renderer->sortingOrder = OrderInLayer;
}

}  // namespace ember
