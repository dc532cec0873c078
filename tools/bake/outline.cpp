/*
 * Fits a polygon around the visible texels by cutting the picture's rectangle along four slanted
 * normals. Each cut lies a margin beyond the furthest visible texel, and the result is kept only
 * if it saves enough area.
 */
#include "bake/outline.h"

#include <algorithm>
#include <cmath>

namespace ember::bake {
namespace {

using Point = Outline::value_type;

// These have length √5, not 1, so a margin of 8 moves a cut by about 3.6 texels.
constexpr std::array<Point, 4> kCutNormals{{{1, 2}, {-1, 2}, {1, -2}, {-1, -2}}};
/// Along a normal; leaves room for filtering, also in the smaller copies of a page.
constexpr double kMargin = 8;
/// Fainter texels cannot be seen, and a blur spreads them far.
constexpr int kLeastAlpha = 3;
constexpr double kLargestUsefulShare = 0.82;

double Dot(Point a, Point b) { return a[0] * b[0] + a[1] * b[1]; }

// Stays at minus infinity for a picture with nothing visible; Cut then drops every corner and the
// outline comes out empty.
double ReachAlong(const Picture& picture, Point normal) {
  double reach = -HUGE_VAL;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) {
      if (picture.At(x, y).alpha >= kLeastAlpha) reach = std::max(reach, Dot({x + 0.5, y + 0.5}, normal));
    }
  }
  return reach;
}

Outline Cut(const Outline& whole, Point normal, double limit) {
  Outline kept;
  for (std::size_t index = 0; index < whole.size(); ++index) {
    const Point from = whole[index];
    const Point to = whole[(index + 1) % whole.size()];
    const double fromDepth = limit - Dot(from, normal);
    const double toDepth = limit - Dot(to, normal);
    if (fromDepth >= 0) kept.push_back(from);
    if (fromDepth * toDepth >= 0) continue;
    // Depths of 6 and -2 give t = 0.75, three quarters of the way along the edge.
    const double t = fromDepth / (fromDepth - toDepth);
    kept.push_back({std::lerp(from[0], to[0], t), std::lerp(from[1], to[1], t)});
  }
  return kept;
}

double AreaOf(const Outline& outline) {
  double twice = 0;
  for (std::size_t index = 0; index < outline.size(); ++index) {
    const Point next = outline[(index + 1) % outline.size()];
    twice += outline[index][0] * next[1] - next[0] * outline[index][1];
  }
  return std::abs(twice) / 2;
}

}  // namespace

Outline OutlineOf(const Picture& picture) {
  const double width = picture.Width();
  const double height = picture.Height();
  Outline outline{{0, 0}, {width, 0}, {width, height}, {0, height}};
  for (const Point normal : kCutNormals) outline = Cut(outline, normal, ReachAlong(picture, normal) + kMargin);
  // Must come before AreaOf, whose result is compared as a share of the whole picture. It also
  // turns y upwards.
  for (Point& corner : outline) corner = {corner[0] / width, 1 - corner[1] / height};
  return AreaOf(outline) <= kLargestUsefulShare ? outline : Outline();
}

}  // namespace ember::bake
