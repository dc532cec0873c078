#include "engine/graphics/copies_runs.h"

#include <cctype>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ember {
namespace {

using ::testing::ElementsAreArray;

const DrawState kWithCopies{.texture = TextureId{3}, .copies = TextureId{4}};

/// One call a word, of triangles that sample the page ('p') or its copies ('c'), with `state`: in capitals, triangles
/// that cover 2 % of the screen, large enough for a call of their own; else a hundredth of that.
DrawList ListOf(std::initializer_list<std::string_view> calls, const DrawState& state = kWithCopies) {
  DrawList list{.size = {100, 100}};
  DrawPass& pass = list.passes.emplace_back();
  for (const std::string_view triangles : calls) {
    DrawCall& call = pass.calls.emplace_back(
        DrawCall{.state = state, .firstIndex = static_cast<std::uint32_t>(list.indices.size())});
    for (const char kind : triangles) {
      const Vec2 uv(std::tolower(kind) == 'c' ? 0.5f - kCopiesUvShift : 0.5f, 0.5f);
      const float side = std::isupper(kind) ? 20.0f : 2.0f;
      for (const Vec2& corner : {Vec2(0, 0), Vec2(side, 0), Vec2(0, side)}) {
        list.indices.push_back(static_cast<std::uint32_t>(list.vertices.size()));
        list.vertices.push_back({.position = corner, .uv = uv});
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
      const ScreenVertex& corner = list.vertices[list.indices[index + 1]];
      const char kind = corner.uv.x < 0 ? 'c' : 'p';
      triangles += corner.position.x > 10 ? static_cast<char>(std::toupper(kind)) : kind;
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
      {{"PPCCP"}, 60, {"PP", "CC", "P"}},
      // Three calls are one too many.
      {{"PPCCP"}, 2, {"PPCCP"}},
      {{"PPPP", "CC"}, 60, {"PPPP", "CC"}},
      // The first that has room is cut; the second would take the picture over.
      {{"PC", "CPPC"}, 4, {"P", "C", "CPPC"}},
      // More runs than one call is cut into.
      {{"PCPCPCPCP"}, 60, {"PCPCPCPCP"}},
      {{"PCPCPCPC"}, 60, {"P", "C", "P", "C", "P", "C", "P", "C"}},
      // Small runs in a row share a call; one alone between large ones still has its own.
      {{"PPcpcPP"}, 60, {"PP", "cpc", "PP"}},
      {{"PcP"}, 60, {"P", "c", "P"}},
      {{"cPcpcP"}, 60, {"c", "P", "cpc", "P"}},
      // Runs are counted before small ones are drawn together.
      {{"cPcpcpcpcP"}, 60, {"cPcpcpcpcP"}},
      // Many small triangles make a large run.
      {{"ppppppppppppppppppppppppppppppppppppppppppppppppppppcC"},
       60,
       {"pppppppppppppppppppppppppppppppppppppppppppppppppppp", "cC"}},
      // A call that is small all through stays whole.
      {{"pcpcp"}, 60, {"pcpcp"}},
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
  DrawList list = ListOf({"PCP"}, {.texture = TextureId{3}});
  CutIntoCopiesRuns(list, 60);
  EXPECT_THAT(CallsOf(list), ElementsAreArray({"PCP"}));
}

}  // namespace
}  // namespace ember
