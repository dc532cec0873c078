#include "engine/graphics/copies_runs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ember {
namespace {

/// A triangle's corners all sample the same texture, so the first tells which.
bool SamplesCopies(const DrawList& list, std::uint32_t firstIndex) {
  return list.vertices[list.indices[firstIndex]].uv.x < -0.5f * kCopiesUvShift;
}

/// Twice the area in pixels of the triangle that starts at `firstIndex`.
float DoubleAreaAt(const DrawList& list, std::uint32_t firstIndex) {
  const Vec2 a = list.vertices[list.indices[firstIndex]].position;
  const Vec2 b = list.vertices[list.indices[firstIndex + 1]].position;
  const Vec2 c = list.vertices[list.indices[firstIndex + 2]].position;
  return std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

/// Triangles in a row that sample the same texture.
struct Run {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  float doubleArea = 0;
};

void FindRuns(const DrawList& list, const DrawCall& call, std::vector<Run>& runs) {
  const std::uint32_t end = call.firstIndex + call.indexCount;
  bool samplesCopies = SamplesCopies(list, call.firstIndex);
  runs.push_back({.firstIndex = call.firstIndex});
  for (std::uint32_t index = call.firstIndex; index < end; index += 3) {
    if (SamplesCopies(list, index) != samplesCopies) {
      samplesCopies = !samplesCopies;
      runs.push_back({.firstIndex = index});
    }
    runs.back().indexCount += 3;
    runs.back().doubleArea += DoubleAreaAt(list, index);
  }
}

/// Appends the calls that `call` is cut into to `cut`: one for each run at least `leastDoubleArea` large, and one for
/// each row of smaller runs between them. Nothing where it has more than `kMostCopiesRuns` runs. `runs` is room to work
/// in.
void AddCuts(const DrawList& list, const DrawCall& call, float leastDoubleArea, std::vector<Run>& runs,
             std::vector<DrawCall>& cut) {
  runs.clear();
  FindRuns(list, call, runs);
  if (runs.size() > kMostCopiesRuns) return;
  bool lastIsSmall = false;
  for (const Run& run : runs) {
    const bool isSmall = run.doubleArea < leastDoubleArea;
    if (isSmall && lastIsSmall) {
      cut.back().indexCount += run.indexCount;
    } else {
      cut.push_back({.state = call.state, .firstIndex = run.firstIndex, .indexCount = run.indexCount});
    }
    lastIsSmall = isSmall;
  }
}

}  // namespace

void CutIntoCopiesRuns(DrawList& list, int mostCalls) {
  int calls = 0;
  for (const DrawPass& pass : list.passes) calls += static_cast<int>(pass.calls.size());
  const float leastDoubleArea = 2 * kLeastCopiesRunScreens * static_cast<float>(list.size.x) * list.size.y;
  std::vector<DrawCall> cut;
  std::vector<DrawCall> cutCall;
  std::vector<Run> runs;
  const auto hasCopies = [](const DrawCall& call) { return call.state.copies != TextureId::None; };
  for (DrawPass& pass : list.passes) {
    if (std::ranges::none_of(pass.calls, hasCopies)) continue;
    cut.clear();
    for (const DrawCall& call : pass.calls) {
      cutCall.clear();
      if (hasCopies(call) && call.indexCount > 0) AddCuts(list, call, leastDoubleArea, runs, cutCall);
      const int added = static_cast<int>(cutCall.size()) - 1;
      if (added > 0 && calls + added <= mostCalls) {
        cut.insert(cut.end(), cutCall.begin(), cutCall.end());
        calls += added;
      } else {
        cut.push_back(call);
      }
    }
    pass.calls.swap(cut);
  }
}

}  // namespace ember
