/*
 * Lays a straight or curved way through points and measures it in small steps. The constructor
 * fills a table of distances; At looks up a share of the length there and turns it back into a
 * place for AtPlace.
 */
#include "engine/animation/tweens/flight_path.h"

#include <algorithm>

namespace ember {
namespace {

constexpr int kSamplesPerSegment = 10;

// Gives from at 0 and to at 1. The slope at each is half the way between its two neighbours, so
// segments join without a kink.
Vec3 CatmullRom(Vec3 before, Vec3 from, Vec3 to, Vec3 after, float t) {
  const Vec3 square = 2.0f * before - 5.0f * from + 4.0f * to - after;
  const Vec3 cube = 3.0f * (from - to) + after - before;
  return from + 0.5f * t * (to - before + t * (square + t * cube));
}

}  // namespace

FlightPath::FlightPath(std::vector<Vec3> points, PathShape shape)
    : _points(std::move(points)), _shape(shape), _distances{0} {
  // An empty list throws here. The end is kept because unique retains the first of several near
  // points, not the last.
  const Vec3 end = _points.at(_points.size() - 1);
  _points.erase(std::unique(_points.begin(), _points.end(), IsNear), _points.end());
  _points.back() = end;

  Vec3 previous = _points.front();
  const int samples = static_cast<int>(_points.size() - 1) * kSamplesPerSegment;
  // Entry 15 is the distance at place 1.5. A curve is measured by its chords, so its length is
  // slightly short. A single point leaves just the 0.
  for (int sample = 1; sample <= samples; ++sample) {
    const Vec3 point = AtPlace(static_cast<float>(sample) / kSamplesPerSegment);
    _distances.push_back(_distances.back() + glm::distance(previous, point));
    previous = point;
  }
}

Vec3 FlightPath::At(float share) const {
  if (share <= 0) return _points.front();
  const float distance = share * Length();
  // The entry found is strictly greater than its predecessor, so the interpolation does not divide
  // by zero. In a straight segment of length 10, a share of 0.25 lies half-way between entries 2
  // and 3, which is place 0.25. A length of zero finds no entry and gives the last point.
  const auto next = std::ranges::upper_bound(_distances, distance);
  if (next == _distances.end()) return _points.back();
  const float sample = static_cast<float>(next - _distances.begin() - 1) + InverseLerp(next[-1], next[0], distance);
  return AtPlace(sample / kSamplesPerSegment);
}

Vec3 FlightPath::AtPlace(float place) const {
  const std::size_t last = _points.size() - 1;
  // The last place belongs to the segment before it, with t at 1. At least two points are needed.
  const std::size_t index = std::min(static_cast<std::size_t>(place), last - 1);
  const float t = place - static_cast<float>(index);
  const Vec3 from = _points[index];
  const Vec3 to = _points[index + 1];
  if (_shape == PathShape::Straight) return LerpUnclamped(from, to, t);
  // At either end the missing neighbour is mirrored, so the curve sets out and arrives along its
  // segment.
  const Vec3 before = index > 0 ? _points[index - 1] : 2.0f * from - to;
  const Vec3 after = index + 1 < last ? _points[index + 2] : 2.0f * to - from;
  return CatmullRom(before, from, to, after, t);
}

}  // namespace ember
