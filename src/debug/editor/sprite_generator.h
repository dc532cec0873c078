/// Marks the part of the isometric world that a developer fills with sprites in bulk: `FillArea` is a box of the
/// world's isometric space, and the sprites of `Sprites`, each `SpriteSize` large, go inside it. Placing them is a job
/// for whoever reworks a scene's art; what the game itself offers is the box, as the world shows it.
#pragma once

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/sprite_ref.h"
#include "engine/scene/behaviour.h"

namespace ember {

class IsoWorld;

class SpriteGenerator final : public Behaviour {
 public:
  /// A box of isometric space, along its axes.
  struct Area {
    Vec3 center{0, 0, 0};
    Vec3 size{0, 0, 0};

    void Describe(Fields& fields);
  };

  /// The eight corners of a box: bit 0 of a corner's index picks the high x, bit 1 the high y, bit 2 the high height.
  using Corners = std::array<Vec3, 8>;

  Vec2 SpriteSize{1, 1};
  std::vector<SpriteRef> Sprites;
  Area FillArea;
  /// The first world of this node's scene when left out.
  Ref<ember::IsoWorld> IsoWorld;

  /// Where the corners of `FillArea` are seen, through the projection of `IsoWorld`, which it looks up and keeps when
  /// it is not set. A scene without a world has the standard projection.
  Corners MarkedArea();

  void Describe(Fields& fields) override;

 private:
  void FindIsoWorld();
};

}  // namespace ember
