/*
 * Turns a few points into a closed outline, worked out again on every call. Corners are first cut
 * in shrinking passes; then a road's middle line is walked round at half its width, while an area
 * is only turned counter-clockwise. `OutwardAt` relies on that direction, because the outside lies
 * to the right of a counter-clockwise walk.
 */
#include "app/town/ground/ground_shape.h"

#include <algorithm>

#include "engine/iso/iso_world.h"
#include "engine/scene/scene_fields.h"

namespace ember {
namespace {

// A closed outline doubles its corners with each pass, so 4 become 32.
constexpr int kRoundingPasses = 3;

/// Replaces each corner by two, a quarter of the way along its sides. An open line keeps its ends.
std::vector<Vec3> CutCorners(const std::vector<Vec3>& line, float mostCut, bool isClosed) {
  std::vector<Vec3> cut;
  for (std::size_t index = 0; index < line.size(); ++index) {
    const Vec3& corner = line[index];
    if (!isClosed && (index == 0 || index + 1 == line.size())) {
      cut.push_back(corner);
      continue;
    }
    for (const Vec3& neighbour : {line[(index + line.size() - 1) % line.size()], line[(index + 1) % line.size()]}) {
      // At most a quarter goes from each end, so two cuts never meet: a side of 8 keeps at least 4
      // in the middle. Depth is blended along with the position.
      cut.push_back(MoveTowards(corner, neighbour, std::min(glm::distance(corner, neighbour) / 4, mostCut)));
    }
  }
  return cut;
}

std::vector<Vec3> Rounded(std::vector<Vec3> line, float mostCut, bool isClosed) {
  for (int pass = 0; pass < kRoundingPasses && mostCut > 0; ++pass) {
    line = CutCorners(line, mostCut, isClosed);
    // A `rounding` of 100 caps the three passes at 100, 35 and 12.25.
    mostCut *= 0.35f;
  }
  return line;
}

Vec2 RightOf(Vec3 from, Vec3 to) { return Normalized(Vec2(to.y - from.y, from.x - to.x)); }

/// Up the right side of a line, round its end, and back along the left.
std::vector<Vec3> Around(std::vector<Vec3> line, float radius) {
  constexpr int kCapSteps = 6;
  std::vector<Vec3> outline;
  // Reversing the line after the first side turns its left into its right, so the same code serves
  // both. The ends get no point of their own, since the caps cover them; a road of two points is
  // just two caps of 7 points.
  for (int side = 0; side < 2; ++side) {
    for (std::size_t index = 1; index + 1 < line.size(); ++index) {
      outline.push_back(line[index] + Vec3(OutwardAt(line, index) * radius, 0));
    }
    const Vec2 right = RightOf(line[line.size() - 2], line.back()) * radius;
    for (int step = 0; step <= kCapSteps; ++step) {
      const float angle = glm::pi<float>() * static_cast<float>(step) / kCapSteps;
      // Turns from the right side (step 0) through straight ahead (step 3) to the left side (step
      // 6).
      outline.push_back(line.back() + Vec3(right * std::cos(angle) + Vec2(-right.y, right.x) * std::sin(angle), 0));
    }
    std::ranges::reverse(line);
  }
  return outline;
}

bool IsClockwise(const std::vector<Vec3>& outline) {
  float area = 0;
  Vec3 previous = outline.back();
  for (const Vec3& point : outline) {
    // Sums up twice the signed area, which is positive for a counter-clockwise outline.
    area += previous.x * point.y - point.x * previous.y;
    previous = point;
  }
  return area < 0;
}

}  // namespace

std::vector<Vec3> GroundShape::Outline() const {
  const bool isRoad = width > 0;
  // `Around` reads the last two points of a line, so a road needs two.
  if (points.size() < (isRoad ? 2u : 3u)) throw DataError(GetNode().Path() + " has too few points for a shape");
  std::vector<Vec3> outline = Rounded(points, rounding, !isRoad);
  if (isRoad) return Around(std::move(outline), width / 2);
  if (IsClockwise(outline)) std::ranges::reverse(outline);
  return outline;
}

std::vector<Vec2> GroundShape::WorldOutline() const {
  const IsoProjection projection = IsoWorld::ProjectionAt(GetNode());
  std::vector<Vec2> seen;
  for (const Vec3& point : Outline()) seen.push_back(projection.ToWorld({point.x, point.y, 0}));
  return seen;
}

void GroundShape::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("points", points);
  fields("width", width);
  fields("rounding", rounding);
}

Vec2 OutwardAt(const std::vector<Vec3>& outline, std::size_t index) {
  const std::size_t count = outline.size();
  return Normalized(RightOf(outline[(index + count - 1) % count], outline[index]) +
                    RightOf(outline[index], outline[(index + 1) % count]));
}

}  // namespace ember
