/// Areas of the world that can be touched. A shape counts while it is running, and moves, turns and scales with its
/// node.
#pragma once

#include <string_view>
#include <vector>

#include "engine/graphics/draw_order.h"

namespace ember {

class HitShape : public Behaviour {
 public:
  /// Of the shape from its node.
  Vec2 offset{0, 0};

  bool Contains(Vec2 world) const;
  /// That of the first running drawable at or below its node.
  DrawOrder Order() const;

  void Describe(Fields& fields) override;

 private:
  virtual bool ContainsLocal(Vec2 point) const = 0;

  void OnEnable() final;
  void OnDisable() final;
};

class HitBox final : public HitShape {
 public:
  Vec2 size{1, 1};

  void Describe(Fields& fields) override;

 private:
  bool ContainsLocal(Vec2 point) const override;
};

class HitCircle final : public HitShape {
 public:
  float radius = 0.5f;

  void Describe(Fields& fields) override;

 private:
  bool ContainsLocal(Vec2 point) const override;
};

class HitPolygon final : public HitShape {
 public:
  /// In order around it; it need not be convex.
  std::vector<Vec2> points;

  void Describe(Fields& fields) override;

 private:
  bool ContainsLocal(Vec2 point) const override;
};

/// The shapes at a point of the world, front first. With a `layer`, only those on nodes of that layer.
std::vector<HitShape*> PickAll(Vec2 world, std::string_view layer = {});
/// The first of them, or null.
HitShape* Pick(Vec2 world, std::string_view layer = {});

}  // namespace ember
