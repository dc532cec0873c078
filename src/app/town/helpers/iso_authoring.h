/// Tools for laying out the town: a sheet of water that lies flat on the isometric ground, and the path by which a
/// placed object is known below its isometric world.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

class IsoObject;
class IsoWorld;

/// Beside a `MeshRenderer`, whose mesh it replaces with a quad on the ground.
class IsoWaterQuad final : public Behaviour {
 public:
  /// Only their ratio counts.
  int Width = 1;
  int Height = 1;

  void IsoMesh();

  void Describe(Fields& fields) override;
};

class IsoWorld3DCopy final : public Behaviour {
 public:
  Ref<IsoWorld> World;

  /// The names of the nodes from below the world's node down to the placement's, joined by "/"; from the root when
  /// the placement is not below the world.
  std::string MakeName(const IsoObject& placement) const;
  void UpdateCopy() {}

  void Describe(Fields& fields) override;
};

}  // namespace ember
