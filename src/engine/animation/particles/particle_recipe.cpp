/*
 * Paints particles without keeping any state for them between frames. `Paint` builds each
 * `Particle` afresh from its birth record, and the constructor repeats the same random draws from
 * the birth's seed. Place, turn, size and colour then follow from the age by formula, so a
 * particle can be shown at any moment without stepping through the earlier ones.
 */
#include "engine/animation/particles/particle_recipe.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/random.h"
#include "engine/data/field_types.h"

namespace ember {
namespace {

using Quad = std::array<PaintVertex, 4>;

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }
Vec2 LeftOf(Vec2 vector) { return {-vector.y, vector.x}; }

/// `area` is in steps of the two axes from `origin`.
Quad MakeQuad(Vec2 origin, Vec2 xAxis, Vec2 yAxis, const Rect& area, Rgba color) {
  const auto corner = [&](Vec2 uv) {
    const Vec2 steps = area.At(uv);
    return PaintVertex{origin + xAxis * steps.x + yAxis * steps.y, uv, color};
  };
  // The order goes round the outline; `Streak` relies on the first and last corners being those at
  // x = 0.
  return {corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
}

/// One particle at one moment.
class Particle final {
 public:
  // The order of the draws is part of a particle's look: a draw added or moved changes all that
  // come after it. The age is subtracted in double before it is narrowed, which keeps it fine when
  // the clock is large.
  Particle(const ParticleRecipe& recipe, const ParticleBirth& birth, double now, float alpha)
      : _recipe(recipe), _age(static_cast<float>(now - birth.time)) {
    RandomGenerator random(birth.seed);
    const float scale = glm::length(birth.axes[1]);
    // A lifetime of zero counts as fully lived, which avoids the division.
    const float life = birth.lifetime > 0 ? _age / birth.lifetime : 1;
    const Vec2 heading = Heading(recipe.direction.Draw(random));
    _start = birth.origin + birth.axes * StartOffset(heading, random);
    _velocity = birth.axes * heading * recipe.speed.Draw(random);
    // Scaled with the birth's axes but not turned by them, so gravity pulls along negative y
    // however the node was rotated.
    _pull = {0, -recipe.gravity * scale};
    _width = recipe.size.Draw(random) * recipe.sizeOverLife.At(life) * scale;
    _angle = recipe.angle.Draw(random);
    _angle += recipe.spin.Draw(random) * _age;
    _color = birth.color * recipe.colorOverLife.At(life) * Rgba{}.WithAlpha(alpha);
  }

  Quad Body() const {
    if (_recipe.facesMotion) {
      // The derivative of `PlaceAt`, so the two must change together. Drag slows the velocity but
      // not the pull.
      const Vec2 motion = _velocity * std::exp(-_recipe.drag * _age) + _pull * _age;
      return BodyAt(_angle + glm::degrees(std::atan2(motion.y, motion.x)));
    }
    return BodyAt(_angle);
  }

  Quad Streak() const {
    // Where the particle was `trailTime` seconds ago, or at its birth if it is younger than that.
    const Vec2 tail = PlaceAt(std::max(_age - _recipe.trailTime, 0.0f));
    const Vec2 way = PlaceAt(_age) - tail;
    Quad quad = MakeQuad(tail, way, LeftOf(Normalized(way)) * _width, {{0, -0.5f}, {1, 0.5f}}, _color);
    // The two corners at the tail, so that the streak fades out backwards.
    quad.front().color.a = quad.back().color.a = 0;
    return quad;
  }

 private:
  Vec2 StartOffset(Vec2 heading, RandomGenerator& random) const {
    // Both are drawn for every shape, so that changing the shape leaves the later draws as they
    // were.
    const float first = random.Value();
    const float second = random.Value();
    switch (_recipe.shape) {
      case EmitterShape::Point:
        break;
      case EmitterShape::Disc:
        // The root spreads the starts evenly over the surface: a quarter of them fall within half
        // the radius, which holds a quarter of the area.
        return heading * _recipe.area * 0.5f * std::sqrt(first);
      case EmitterShape::Ring:
        return heading * _recipe.area * 0.5f;
      case EmitterShape::Box:
        return (Vec2(first, second) - 0.5f) * _recipe.area;
    }
    return {0, 0};
  }

  Vec2 PlaceAt(float age) const {
    // The distance covered per unit of starting speed. With drag 2 it is 0.432 after one second
    // and nears 0.5. `expm1` stays exact for a tiny drag, and zero drag would divide by zero.
    const float coasted = _recipe.drag > 0 ? -std::expm1(-_recipe.drag * age) / _recipe.drag : age;
    return _start + _velocity * coasted + _pull * (age * age / 2);
  }

  Quad BodyAt(float degrees) const {
    const SpriteRef sprite = _recipe.sprite;
    // Measured in sprite widths, so `_width` sets the width and the height keeps its proportion:
    // 64 by 32 becomes 1 by 0.5.
    const Rect area = sprite ? sprite->AroundPivot(sprite->size / sprite->size.x) : Rect::Around({0, 0}, {1, 1});
    const Vec2 xAxis = Heading(degrees) * _width;
    return MakeQuad(PlaceAt(_age), xAxis, LeftOf(xAxis), area, _color);
  }

  const ParticleRecipe& _recipe;
  float _age;
  Vec2 _start;
  Vec2 _velocity;
  Vec2 _pull;
  float _width = 0;
  float _angle = 0;
  Rgba _color;
};

}  // namespace

float RandomSpan::Draw(RandomGenerator& random) const { return random.Range(min, max); }

void FieldType<RandomSpan>::Read(RandomSpan& span, const Json& json, Reader& reader) {
  if (json.IsArray() && json.AsArray().size() != 2) throw DataError("expected one number or [min, max]");
  // A single number is read into both ends, so 5 becomes the span from 5 to 5.
  ReadValue(span.min, json.IsArray() ? json.AsArray().front() : json, reader);
  ReadValue(span.max, json.IsArray() ? json.AsArray().back() : json, reader);
  if (span.max < span.min) throw DataError("the smaller number comes first");
}

void ParticleRecipe::Paint(Painter& painter, std::span<const ParticleBirth> births, double now, float alpha) const {
  // Trails get a pass of their own, so that they lie beneath the bodies of all the particles.
  if (trailSprite && trailTime > 0) {
    const Brush brush{.sprite = trailSprite, .blend = blend};
    for (const ParticleBirth& birth : births) painter.Quads(brush, Particle(*this, birth, now, alpha).Streak());
  }
  const Brush brush{.sprite = sprite, .blend = blend};
  for (const ParticleBirth& birth : births) painter.Quads(brush, Particle(*this, birth, now, alpha).Body());
}

void ParticleRecipe::Describe(Fields& fields) {
  fields("lifetime", lifetime);
  fields("shape", shape);
  fields("area", area);
  fields("direction", direction);
  fields("speed", speed);
  fields("gravity", gravity);
  fields("drag", drag);
  fields("sprite", sprite);
  fields("blend", blend);
  fields("size", size);
  fields("sizeOverLife", sizeOverLife);
  fields("angle", angle);
  fields("spin", spin);
  fields("facesMotion", facesMotion);
  fields("startColor", startColor);
  fields("colorOverLife", colorOverLife);
  fields("trailSprite", trailSprite);
  fields("trailTime", trailTime);
}

}  // namespace ember
