#include "engine/graphics/copies_runs.h"

#include <algorithm>
#include <vector>

namespace ember {
namespace {

/// A triangle's corners all sample the same texture, so the first tells which.
bool SamplesCopies(const DrawList& list, std::uint32_t firstIndex) {
  return list.vertices[list.indices[firstIndex]].uv.x < -0.5f * kCopiesUvShift;
}

/// Appends the runs of `call` to `runs`, or nothing where there would be more than `kMostCopiesRuns`.
void AddRuns(const DrawList& list, const DrawCall& call, std::vector<DrawCall>& runs) {
  const std::size_t first = runs.size();
  const std::uint32_t end = call.firstIndex + call.indexCount;
  bool samplesCopies = SamplesCopies(list, call.firstIndex);
  runs.push_back({.state = call.state, .firstIndex = call.firstIndex});
  for (std::uint32_t index = call.firstIndex; index < end; index += 3) {
    if (SamplesCopies(list, index) != samplesCopies) {
      if (runs.size() - first == kMostCopiesRuns) return runs.resize(first);
      samplesCopies = !samplesCopies;
      runs.push_back({.state = call.state, .firstIndex = index});
    }
    runs.back().indexCount += 3;
  }
}

}  // namespace

void CutIntoCopiesRuns(DrawList& list, int mostCalls) {
  int calls = 0;
  for (const DrawPass& pass : list.passes) calls += static_cast<int>(pass.calls.size());
  std::vector<DrawCall> cut;
  std::vector<DrawCall> runs;
  const auto hasCopies = [](const DrawCall& call) { return call.state.copies != TextureId::None; };
  for (DrawPass& pass : list.passes) {
    if (std::ranges::none_of(pass.calls, hasCopies)) continue;
    cut.clear();
    for (const DrawCall& call : pass.calls) {
      runs.clear();
      if (hasCopies(call) && call.indexCount > 0) AddRuns(list, call, runs);
      const int added = static_cast<int>(runs.size()) - 1;
      if (added > 0 && calls + added <= mostCalls) {
        cut.insert(cut.end(), runs.begin(), runs.end());
        calls += added;
      } else {
        cut.push_back(call);
      }
    }
    pass.calls.swap(cut);
  }
}

}  // namespace ember
