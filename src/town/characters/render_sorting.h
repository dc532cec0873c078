/// Keeps a mesh drawn on the sorting layer and at the order that the object asks for, whatever else set them.
#pragma once

#include "engine/graphics/sorting_layer.h"
#include "engine/scene/behaviour.h"

namespace ember {

class MeshRenderer;

class RenderSorting final : public Behaviour {
 public:
  ember::SortingLayer SortingLayer;
  int OrderInLayer = 0;
  /// The mesh of its own node when left out.
  Ref<MeshRenderer> Renderer;

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override;
  void OnUpdate() override { Apply(); }
  void Apply() const;
};

}  // namespace ember
