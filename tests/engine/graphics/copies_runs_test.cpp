#include "engine/graphics/copies_runs.h"

#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ember {
namespace {

using ::testing::ElementsAreArray;

const DrawState kWithCopies{.texture = TextureId{3}, .copies = TextureId{4}};

/// One call a word, of triangles that sample the page ('p') or its copies ('c'), with `state`.
DrawList ListOf(std::initializer_list<std::string_view> calls, const DrawState& state = kWithCopies) {
  DrawList list{.size = {100, 100}};
  DrawPass& pass = list.passes.emplace_back();
  for (const std::string_view triangles : calls) {
    DrawCall& call = pass.calls.emplace_back(
        DrawCall{.state = state, .firstIndex = static_cast<std::uint32_t>(list.indices.size())});
    for (const char kind : triangles) {
      const Vec2 uv(kind == 'c' ? 0.5f - kCopiesUvShift : 0.5f, 0.5f);
      for (int corner = 0; corner < 3; ++corner) {
        list.indices.push_back(static_cast<std::uint32_t>(list.vertices.size()));
        list.vertices.push_back({.position = {10.0f * corner, 10}, .uv = uv});
      }
      call.indexCount += 3;
    }
  }
  return list;
}

/// The triangles of each call, as `ListOf` names them.
std::vector<std::string> CallsOf(const DrawList& list) {
  std::vector<std::string> calls;
  for (const DrawCall& call : list.passes.front().calls) {
    std::string& triangles = calls.emplace_back();
    for (std::uint32_t index = call.firstIndex; index < call.firstIndex + call.indexCount; index += 3) {
      triangles += list.vertices[list.indices[index]].uv.x < 0 ? 'c' : 'p';
    }
  }
  return calls;
}

TEST(CopiesRuns, CutsMixedCallsIntoRunsWhileThePictureHasRoom) {
  struct Case {
    std::initializer_list<std::string_view> calls;
    int mostCalls;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{"ppccp"}, 60, {"pp", "cc", "p"}},
      // Three calls are one too many.
      {{"ppccp"}, 2, {"ppccp"}},
      {{"pppp", "cc"}, 60, {"pppp", "cc"}},
      // The first that has room is cut; the second would take the picture over.
      {{"pc", "cppc"}, 4, {"p", "c", "cppc"}},
      // More runs than one call is cut into.
      {{"pcpcpcpcp"}, 60, {"pcpcpcpcp"}},
      {{"pcpcpcpc"}, 60, {"p", "c", "p", "c", "p", "c", "p", "c"}},
  };
  for (const Case& test : cases) {
    DrawList list = ListOf(test.calls);
    const std::vector<std::uint32_t> indices = list.indices;
    CutIntoCopiesRuns(list, test.mostCalls);
    EXPECT_THAT(CallsOf(list), ElementsAreArray(test.expected)) << *test.calls.begin();
    EXPECT_EQ(list.indices, indices);
  }
}

TEST(CopiesRuns, LeavesCallsWithoutCopiesWhole) {
  // Texture coordinates left of a texture without copies are only clamped to its edge.
  DrawList list = ListOf({"pcp"}, {.texture = TextureId{3}});
  CutIntoCopiesRuns(list, 60);
  EXPECT_THAT(CallsOf(list), ElementsAreArray({"pcp"}));
}

}  // namespace
}  // namespace ember
