#include "engine/graphics/batcher.h"

#include <algorithm>
#include <map>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace ember {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

constexpr Vec2i kScreen{1000, 800};
constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};
const DrawState kBlended{.shading = Shading::Blended};
const DrawState kOpaque{.texture = TextureId{7}, .shading = Shading::Opaque};

/// Tells the shapes of a picture apart by the red of their colour.
class BatcherTest : public ::testing::Test {
 protected:
  BatcherTest() { batcher.Begin(kScreen); }

  void AddRect(const DrawState& state, const Rect& area, std::uint8_t tag, Rect uv = {{0, 0}, {1, 1}}) {
    const std::array<std::uint8_t, 4> color{tag, 255, 255, 255};
    const std::array corners{
        ScreenVertex{area.min, uv.min, color}, ScreenVertex{{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, color},
        ScreenVertex{area.max, uv.max, color}, ScreenVertex{{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, color}};
    batcher.Add(state, corners, area);
  }

  void AddTriangle(const DrawState& state, Vec2 a, Vec2 b, Vec2 c, std::uint8_t tag) {
    const std::array<std::uint8_t, 4> color{tag, 255, 255, 255};
    const std::array corners{ScreenVertex{a, {}, color}, ScreenVertex{b, {}, color}, ScreenVertex{c, {}, color}};
    batcher.Add(state, corners, {glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))});
  }

  /// The tags of what each pass draws, in order.
  std::vector<std::vector<int>> TagsByPass() const {
    std::vector<std::vector<int>> tags;
    for (const DrawPass& pass : list->passes) {
      std::vector<int>& drawn = tags.emplace_back();
      for (const DrawCall& call : pass.calls) {
        for (std::uint32_t index = call.firstIndex; index < call.firstIndex + call.indexCount; index += 3) {
          const int tag = list->vertices.at(list->indices.at(index)).color[0];
          if (drawn.empty() || drawn.back() != tag) drawn.push_back(tag);
        }
      }
    }
    return tags;
  }

  /// The rectangles drawn with one tag, each as its lower left and upper right corner.
  std::vector<Rect> RectsOf(int tag) const {
    std::vector<Rect> rects;
    for (std::size_t index = 0; index < list->indices.size(); index += 6) {
      const ScreenVertex& corner = list->vertices.at(list->indices.at(index));
      if (corner.color[0] != tag) continue;
      Rect rect{corner.position, corner.position};
      for (std::size_t at = index; at < index + 6; ++at) {
        const Vec2 position = list->vertices.at(list->indices.at(at)).position;
        rect = {glm::min(rect.min, position), glm::max(rect.max, position)};
      }
      rects.push_back(rect);
    }
    return rects;
  }

  Batcher batcher;
  const DrawList* list = nullptr;
};

TEST_F(BatcherTest, LeavesOutWhatAnOpaqueRectangleInFrontWhollyHides) {
  batcher.BeginPass(PassTarget::Screen, Rgba{});
  AddRect(kBlended, {{200, 200}, {400, 400}}, 1);
  AddRect(kBlended, {{99, 150}, {300, 300}}, 2);
  AddTriangle(kBlended, {150, 150}, {500, 150}, {150, 500}, 3);
  AddRect({.shading = Shading::Stencil, .stencilBits = 1, .stencilValue = 1}, {{200, 200}, {300, 300}}, 4);
  AddRect(kOpaque, {{99.5f, 100}, {500, 500.5f}}, 5);
  AddRect(kBlended, {{200, 200}, {400, 400}}, 6);
  list = &batcher.Finish();

  // Reaching into a pixel that the cover fills only in part is enough to be drawn, and a mask's shape always is.
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(2, 4, 5, 6)));
}

TEST_F(BatcherTest, AnOpaqueRectangleHidesWhatEarlierScreenPassesDrewButNotALayer) {
  batcher.BeginPass(PassTarget::Screen, Rgba{});
  AddRect(kBlended, {{200, 200}, {400, 400}}, 1);
  batcher.BeginPass(PassTarget::Layer, Rgba{});
  AddRect(kBlended, {{200, 200}, {400, 400}}, 2);
  batcher.BeginPass(PassTarget::Screen, std::nullopt);
  AddRect({.shading = Shading::Light}, {{0, 0}, {1000, 800}}, 3);
  AddRect(kOpaque, {{100, 100}, {500, 500}}, 4);
  list = &batcher.Finish();

  EXPECT_THAT(TagsByPass(), ElementsAre(IsEmpty(), ElementsAre(2), ElementsAre(3, 4)));
}

TEST_F(BatcherTest, ALargePlainRectanglePartlyHiddenKeepsOnlyWhatIsAroundTheCover) {
  batcher.BeginPass(PassTarget::Screen, Rgba{});
  AddRect(kBlended, {{0, 0}, {1000, 800}}, 1, {{0, 0}, {1, 1}});
  AddRect(kOpaque, {{100.5f, 200}, {600, 700.5f}}, 2);
  list = &batcher.Finish();

  // The cover takes whole pixels only; the rest of the veil is cut along them.
  EXPECT_THAT(RectsOf(1), ElementsAre(Rect{{0, 0}, {1000, 200}}, Rect{{0, 700}, {1000, 800}},
                                      Rect{{0, 200}, {101, 700}}, Rect{{600, 200}, {1000, 700}}));
  // Each part keeps the texture coordinates that its corners had in the whole.
  for (const ScreenVertex& corner : list->vertices) {
    if (corner.color[0] != 1) continue;
    EXPECT_NEAR(corner.uv.x, corner.position.x / kScreen.x, 1e-6);
    EXPECT_NEAR(corner.uv.y, corner.position.y / kScreen.y, 1e-6);
  }
}

TEST_F(BatcherTest, CutsNoRectangleWhosePartsWouldLookDifferent) {
  batcher.BeginPass(PassTarget::Screen, Rgba{});
  // A shading that changes across it is interpolated along a diagonal that its parts would not share.
  const std::array<std::uint8_t, 4> dark{1, 0, 0, 255};
  const std::array corners{ScreenVertex{{0, 0}, {}, kWhite}, ScreenVertex{{1000, 0}, {}, kWhite},
                           ScreenVertex{{1000, 800}, {}, dark}, ScreenVertex{{0, 800}, {}, kWhite}};
  batcher.Add(kBlended, corners, {{0, 0}, {1000, 800}});
  AddRect(kBlended, {{0, 0}, {100, 100}}, 3);
  AddRect(kOpaque, {{100, 200}, {600, 700}}, 2);
  list = &batcher.Finish();

  EXPECT_EQ(list->indices.size(), 3 * 6U);
}

TEST_F(BatcherTest, ALayerWithoutColourTakesADarkShapeOnlyWhereSomethingWasDrawnBefore) {
  const std::array<std::uint8_t, 4> dark{0, 0, 0, 255};
  const auto addDark = [&](const Rect& area) {
    const std::array corners{ScreenVertex{area.min, {}, dark}, ScreenVertex{{area.max.x, area.min.y}, {}, dark},
                             ScreenVertex{area.max, {}, dark}, ScreenVertex{{area.min.x, area.max.y}, {}, dark}};
    batcher.Add(kBlended, corners, area);
  };
  batcher.BeginPass(PassTarget::Layer, Rgba{0, 0, 0, 0.25f});
  addDark({{0, 0}, {100, 100}});
  AddRect(kBlended, {{500, 500}, {600, 600}}, 1);
  addDark({{550, 550}, {900, 700}});
  addDark({{700, 100}, {900, 200}});
  // A large one that falls on colour only in part is clipped to the cells of the grid that hold that part.
  addDark({{0, 300}, {1000, 800}});
  batcher.BeginPass(PassTarget::Layer, Rgba{0.2f, 0, 0, 0.25f});
  addDark({{0, 0}, {100, 100}});
  list = &batcher.Finish();

  // The dark shapes are told by their black; a layer that starts with colour keeps every one.
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1, 0), ElementsAre(0)));
  EXPECT_EQ(list->indices.size(), 4 * 6U);
  std::vector<std::optional<Rect>> clips;
  for (const DrawCall& call : list->passes[0].calls) clips.push_back(call.state.clip);
  EXPECT_THAT(clips, ElementsAre(std::nullopt, Rect{{500, 500}, {907, 712}}));
}

TEST_F(BatcherTest, CutsTheScreenIntoWhatThePassDrewOnAndTheRestAlongItsGrid) {
  batcher.BeginPass(PassTarget::Layer, Rgba{0, 0, 0, 0.25f});
  AddRect(kBlended, {{101, 101}, {299, 199}}, 1);
  AddRect(kBlended, {{951, 751}, {960, 760}}, 2);
  std::vector<Rect> drawn;
  std::vector<Rect> undrawn;
  batcher.CutByDrawn(drawn, undrawn);

  // The grid has 128 by 72 cells; the parts are rectangles of whole cells that do not overlap.
  const auto corner = [](int column, int row) { return Vec2(1000.0f * column / 128, 800.0f * row / 72); };
  EXPECT_THAT(drawn, ElementsAre(Rect{corner(12, 9), corner(39, 18)}, Rect{corner(121, 67), corner(123, 69)}));
  float area = 0;
  for (const std::vector<Rect>* parts : {&drawn, &undrawn}) {
    for (const Rect& part : *parts) {
      area += part.Size().x * part.Size().y;
      for (const Rect& other : *parts) EXPECT_TRUE(&other == &part || !other.Overlaps(part));
    }
  }
  for (const Rect& part : undrawn) {
    for (const Rect& other : drawn) EXPECT_FALSE(other.Overlaps(part));
  }
  EXPECT_NEAR(area, 1000 * 800, 1);
}

/// Pictures of a town, tagged 1 to 10, under a moving figure, tagged 20, and a panel, tagged 30, that may come.
class KeptPictureTest : public BatcherTest {
 protected:
  static constexpr std::uint64_t kStamp = 5;

  void Town(int shiftedTag = 0) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    for (int tag = 1; tag <= 10; ++tag) {
      const float left = 100.0f * static_cast<float>(tag - 1) + (tag == shiftedTag ? 1.0f : 0.0f);
      AddRect(tag % 2 ? kOpaque : kBlended, {{left, 0}, {left + 100, 600}}, tag);
    }
  }

  void Picture(float figureAt, std::optional<float> panelTop = {}, std::uint64_t stamp = kStamp) {
    Town();
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    if (panelTop) AddRect(kOpaque, {{0, 0}, {1000, *panelTop}}, 30);
    list = &batcher.Finish(stamp);
  }

  const std::vector<int> kTown{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
};

TEST_F(KeptPictureTest, DrawsWhatThePictureStartsWithOnceItRepeatsAndThenCopiesIt) {
  Picture(100);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20)));
  EXPECT_FALSE(list->passes[0].startsFromKept);

  // The town is the same, the figure has moved: the town goes on the kept picture, with the screen's clear.
  Picture(150);
  ASSERT_EQ(list->passes.size(), 2U);
  EXPECT_EQ(list->passes[0].target, PassTarget::Kept);
  EXPECT_EQ(list->passes[0].clear, (Rgba{0, 0, 1, 1}));
  EXPECT_TRUE(list->passes[1].startsFromKept);
  EXPECT_FALSE(list->passes[1].clear);
  EXPECT_THAT(TagsByPass(), ElementsAre(kTown, ElementsAre(20)));

  Picture(200);
  EXPECT_TRUE(list->passes[0].startsFromKept);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(20)));
}

TEST_F(KeptPictureTest, KeepsTheWholeTownUnderAPanelThatMayGo) {
  Picture(100, 700);
  Picture(150, 750);
  // On the screen the panel hides the town and the figure.
  EXPECT_THAT(TagsByPass(), ElementsAre(kTown, ElementsAre(30)));
  Picture(200);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(20)));
}

TEST_F(KeptPictureTest, DrawsTheKeptPictureAgainWhenWhatItHoldsChanges) {
  Picture(100);
  Picture(150);
  // The figure stands still now, which adds too little to draw the kept picture again.
  Picture(150);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(20)));

  // A new stamp from the renderer.
  Picture(150, {}, kStamp + 1);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20), IsEmpty()));

  // A part of the town moves by a pixel: only what comes before it can be kept.
  Town(10);
  list = &batcher.Finish(kStamp + 1);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9), ElementsAre(10)));
}

TEST_F(KeptPictureTest, LaysTheKeptPictureOverWhatChangesBeforeIt) {
  // Water that drifts under a town that covers twice the screen.
  const auto picture = [&](float drift, float figureAt) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddRect(kOpaque, {{0, 0}, {1000, 800}}, 40, {{drift, 0}, {drift + 1, 1}});
    for (int tag = 1; tag <= 10; ++tag) {
      const float left = 100.0f * static_cast<float>(tag - 1);
      AddRect(kBlended, {{left, 0}, {left + 100, 800}}, tag);
      AddRect(kBlended, {{left, 0}, {left + 100, 800}}, tag);
    }
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    list = &batcher.Finish(kStamp);
  };
  picture(0, 100);
  picture(0.1f, 150);
  // The town is drawn over nothing, and laid over the water as one screen of its picture, white and a texel to a
  // pixel.
  EXPECT_EQ(list->passes[0].target, PassTarget::Kept);
  EXPECT_EQ(list->passes[0].clear, (Rgba{0, 0, 0, 0}));
  EXPECT_EQ(list->passes[0].calls.size(), 1U);
  EXPECT_THAT(TagsByPass(), ElementsAre(kTown, ElementsAre(40, 255, 20)));
  EXPECT_EQ(list->passes[1].clear, (Rgba{0, 0, 1, 1}));
  EXPECT_FALSE(list->passes[1].startsFromKept);
  EXPECT_EQ(list->passes[1].calls[1].state.shading, Shading::Kept);
  EXPECT_THAT(RectsOf(255), ElementsAre(Rect{{0, 0}, {1000, 800}}));

  picture(0.2f, 200);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(40, 255, 20)));
}

TEST_F(KeptPictureTest, LaysTheKeptPictureOfATownOverPartOfTheScreenOnlyThere) {
  // Water that drifts under the whole screen, and a town over the upper left of it in seven layers of strips.
  const auto picture = [&](float drift, float figureAt) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddRect(kOpaque, {{0, 0}, {1000, 800}}, 40, {{drift, 0}, {drift + 1, 1}});
    for (int layer = 0; layer < 7; ++layer) {
      for (int tag = 1; tag <= 10; ++tag) {
        const float left = 48.0f * static_cast<float>(tag - 1);
        AddRect(kBlended, {{left, 0}, {left + 48, 400}}, tag);
      }
    }
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    list = &batcher.Finish(kStamp);
  };
  picture(0, 100);
  picture(0.1f, 150);
  ASSERT_EQ(list->passes.size(), 2U);
  EXPECT_EQ(list->passes[0].target, PassTarget::Kept);
  EXPECT_THAT(TagsByPass()[1], ElementsAre(40, 255, 20));
  // Laid in whole cells of the grid round what the town draws on, and nowhere else.
  EXPECT_THAT(RectsOf(255), ElementsAre(Rect{{0, 0}, {480, 416}}));

  picture(0.2f, 200);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(40, 255, 20)));
  EXPECT_THAT(RectsOf(255), ElementsAre(Rect{{0, 0}, {480, 416}}));
}

TEST_F(KeptPictureTest, LaysTheKeptPictureWithoutBlendingWhereItsGroundIsSolidAndLeavesOutWhatThatHides) {
  // Two pools of drifting water; the town's opaque ground lies over the left one.
  const auto picture = [&](float drift, float figureAt) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddRect(kBlended, {{100, 100}, {300, 300}}, 40, {{drift, 0}, {drift + 1, 1}});
    AddRect(kBlended, {{700, 100}, {900, 300}}, 41, {{drift, 0}, {drift + 1, 1}});
    for (int tag = 1; tag <= 10; ++tag) {
      const float left = 100.0f * static_cast<float>(tag - 1);
      AddRect(kBlended, {{left, 400}, {left + 100, 800}}, tag);
    }
    AddRect(kOpaque, {{0, 0}, {500, 800}}, 11);
    AddRect(kBlended, {{500, 0}, {1000, 800}}, 12);
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    list = &batcher.Finish(kStamp);
  };
  picture(0, 100);
  picture(0.1f, 150);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12), ElementsAre(41, 255, 20)));
  // The kept picture is laid over the whole screen: without blending where its ground makes it solid.
  EXPECT_THAT(RectsOf(255), ElementsAre(Rect{{0, 0}, {500, 800}}, Rect{{500, 0}, {1000, 800}}));
  std::vector<Shading> laid;
  for (const DrawCall& call : list->passes[1].calls) {
    if (call.state.shading == Shading::Kept || call.state.shading == Shading::SolidKept)
      laid.push_back(call.state.shading);
  }
  EXPECT_THAT(laid, ElementsAre(Shading::SolidKept, Shading::Kept));

  picture(0.2f, 200);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(41, 255, 20)));
}

TEST_F(KeptPictureTest, TakesGroundTilesThatMeetBetweenPixelsAsOneSolidPart) {
  // Two rows of four opaque tiles, whose sides fall between pixels and stand out past the screen, over water that lies
  // under several of them; more water below the ground.
  const std::array<float, 5> columns{-10.3f, 240.6f, 490.3f, 750.2f, 1010};
  const std::array<float, 3> rows{-5, 350.7f, 700.2f};
  const auto picture = [&](float drift, float figureAt) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddRect(kBlended, {{200, 100}, {800, 600}}, 40, {{drift, 0}, {drift + 1, 1}});
    AddRect(kBlended, {{0, 720}, {1000, 790}}, 41, {{drift, 0}, {drift + 1, 1}});
    for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
      for (std::size_t column = 0; column + 1 < columns.size(); ++column) {
        const Rect tile{{columns[column], rows[row]}, {columns[column + 1], rows[row + 1]}};
        AddRect(kOpaque, tile, static_cast<std::uint8_t>(1 + row * 4 + column));
      }
    }
    AddRect(kBlended, {{0, 0}, {1000, 780}}, 9);
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    list = &batcher.Finish(kStamp);
  };
  picture(0, 100);
  picture(0.1f, 150);
  // The water under the ground is left out, though no one tile covers it; the kept picture is laid once on each pixel,
  // solid down to the last row of pixels that the ground fills.
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9), ElementsAre(41, 255, 20)));
  EXPECT_THAT(RectsOf(255), ElementsAre(Rect{{0, 0}, {1000, 700}}, Rect{{0, 700}, {1000, 800}}));
  std::vector<Shading> laid;
  for (const DrawCall& call : list->passes[1].calls) {
    if (call.state.shading == Shading::Kept || call.state.shading == Shading::SolidKept) {
      laid.push_back(call.state.shading);
    }
  }
  EXPECT_THAT(laid, ElementsAre(Shading::SolidKept, Shading::Kept));
}

TEST_F(KeptPictureTest, MovesTheKeptPictureUnderAPanningCameraAndDrawsOnlyWhatComesIn) {
  // A town of three rows of seven tiles of 200 by 400, tagged by row from 1, wider than the screen and seen from
  // `camera`; as the painter does, only the tiles that show are added, with their bounds cut to the screen. Tile 9 can
  // be made to move of itself. A figure, tagged 99, walks in front.
  const Rect screen = batcher.Screen();
  const auto picture = [&](Vec2 camera, float figureAt, bool isTileMoving = false) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    for (int tag = 1; tag <= 21; ++tag) {
      // Seven tiles a row, three rows.
      const int column = (tag - 1) % 7;
      const int row = (tag - 1) / 7;
      const Vec2 corner = Vec2(200.0f * static_cast<float>(column) - 100, 400.0f * static_cast<float>(row) - 300) +
                          camera + Vec2(tag == 9 && isTileMoving ? 3.0f : 0.0f, 0);
      const Rect area{corner, corner + Vec2(200, 400)};
      const Rect shown{glm::max(area.min, screen.min), glm::min(area.max, screen.max)};
      if (shown.Size().x <= 0 || shown.Size().y <= 0) continue;
      const std::array<std::uint8_t, 4> color{static_cast<std::uint8_t>(tag), 255, 255, 255};
      const std::array corners{
          ScreenVertex{area.min, {0, 0}, color}, ScreenVertex{{area.max.x, area.min.y}, {1, 0}, color},
          ScreenVertex{area.max, {1, 1}, color}, ScreenVertex{{area.min.x, area.max.y}, {0, 1}, color}};
      batcher.Add(tag % 2 ? kOpaque : kBlended, corners, shown);
    }
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 99);
    list = &batcher.Finish(kStamp);
  };
  // The tags that a pass draws, each with the clips that it is drawn with.
  const auto clipsByTag = [&](std::size_t pass) {
    std::map<int, std::vector<std::optional<Rect>>> clips;
    for (const DrawCall& call : list->passes.at(pass).calls) {
      for (std::uint32_t index = call.firstIndex; index < call.firstIndex + call.indexCount; ++index) {
        auto& seen = clips[list->vertices.at(list->indices.at(index)).color[0]];
        if (std::ranges::find(seen, call.state.clip) == seen.end()) seen.push_back(call.state.clip);
      }
    }
    return clips;
  };
  const Vec2 start{0.25f, 0.5f};
  picture(start, 100);
  picture(start, 150);
  ASSERT_EQ(list->passes[0].target, PassTarget::Kept);
  EXPECT_FALSE(list->passes[0].movesKeptBy);

  // The camera pans left and up by whole pixels: the first column goes, the last comes in at the right, and a row of
  // the top row at the bottom. The kept picture moves, and only the gaps that it leaves are drawn on it: the columns
  // at the right, and the rows at the bottom beside them, each tile cut to them.
  picture(start + Vec2(-250, 40), 200);
  ASSERT_EQ(list->passes.size(), 2U);
  EXPECT_EQ(list->passes[0].target, PassTarget::Kept);
  EXPECT_EQ(list->passes[0].movesKeptBy, Vec2i(-250, 40));
  EXPECT_EQ(list->passes[0].clear, (Rgba{0, 0, 1, 1}));
  const Rect columns{{750, 0}, {1000, 800}};
  const Rect rows{{0, 0}, {750, 40}};
  using Clips = std::vector<std::optional<Rect>>;
  EXPECT_THAT(clipsByTag(0),
              ElementsAre(Pair(2, Clips{rows}), Pair(3, Clips{rows}), Pair(4, Clips{rows}), Pair(5, Clips{rows}),
                          Pair(6, Clips{columns, rows}), Pair(7, Clips{columns}), Pair(13, Clips{columns}),
                          Pair(14, Clips{columns}), Pair(20, Clips{columns}), Pair(21, Clips{columns})));
  EXPECT_TRUE(list->passes[1].startsFromKept);
  EXPECT_THAT(TagsByPass()[1], ElementsAre(99));

  // Moving on from there, and then resting: the kept picture holds the moved town.
  picture(start + Vec2(-270, 45), 250);
  EXPECT_EQ(list->passes[0].movesKeptBy, Vec2i(-20, 5));
  picture(start + Vec2(-270, 45), 300);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(99)));

  // A tile that moves of itself where the moved picture would show it: the town is drawn anew.
  picture(start + Vec2(-260, 45), 350, true);
  ASSERT_EQ(list->passes.size(), 1U);
  EXPECT_EQ(clipsByTag(0).size(), 19U);
}

TEST_F(KeptPictureTest, FollowsAPanningCameraOverATownThatComesAfterHundredsOfPolygonsThatChange) {
  // Water in 700 thin strips that drift in every picture, then a town of twelve columns of 100 by 800, tagged from 1,
  // wider than the screen and seen from `camera`, of which only the columns that show are added.
  const Rect screen = batcher.Screen();
  const auto picture = [&](float camera, float drift) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    for (int strip = 0; strip < 700; ++strip) {
      const float top = static_cast<float>(strip) * 8 / 7;
      AddRect(kBlended, {{0, top}, {1000, top + 2}}, 90, {{drift, 0}, {drift + 1, 1}});
    }
    for (int tag = 1; tag <= 12; ++tag) {
      const float left = 100.0f * static_cast<float>(tag - 2) + camera;
      const Rect area{{left, 0}, {left + 100, 800}};
      if (!area.Overlaps(screen)) continue;
      AddRect(tag % 2 ? kOpaque : kBlended, area, static_cast<std::uint8_t>(tag));
    }
    list = &batcher.Finish(kStamp);
  };
  const auto isLaidShifted = [&] {
    return std::ranges::any_of(list->passes, [&](const DrawPass& pass) {
      return pass.movesKeptBy || std::ranges::any_of(pass.calls, [&](const DrawCall& call) {
               const ScreenVertex& corner = list->vertices.at(list->indices.at(call.firstIndex));
               const bool isKept = call.state.shading == Shading::Kept || call.state.shading == Shading::SolidKept;
               return isKept && corner.uv * Vec2(list->size) != corner.position;
             });
    });
  };
  picture(0, 0);
  picture(0, 0.01f);
  ASSERT_EQ(list->passes[0].target, PassTarget::Kept);
  // The camera pans right in whole pixels, a little in each picture: the kept picture follows it.
  for (const float camera : {-10.0f, -20.0f, -30.0f}) {
    picture(camera, camera / 100);
    EXPECT_TRUE(isLaidShifted()) << camera;
  }
}

TEST_F(KeptPictureTest, HoldsWhatComesAfterTheFigureWhereTheFigureIsNotUnderIt) {
  // Fog over the town's lower right, tagged 50, drawn after the figure, and a sign, tagged 60, that the overlay draws
  // after the town's view has ended.
  const auto picture = [&](float figureAt) {
    Town();
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    AddRect(kBlended, {{700, 150}, {1000, 600}}, 50);
    batcher.EndView();
    AddRect(kBlended, {{0, 700}, {100, 800}}, 60);
    list = &batcher.Finish(kStamp);
  };
  picture(100);
  picture(150);
  std::vector<int> townAndFog = kTown;
  townAndFog.push_back(50);
  EXPECT_THAT(TagsByPass(), ElementsAre(townAndFog, ElementsAre(20, 60)));
  picture(200);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(20, 60)));

  // The figure walks up to the fog, and then under it: the kept picture is drawn anew without the fog, which is drawn
  // over the figure again, and then stands as it is.
  picture(645);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(20, 60)));
  picture(655);
  EXPECT_THAT(TagsByPass(), ElementsAre(kTown, ElementsAre(20, 50, 60)));
  picture(700);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(20, 50, 60)));
}

TEST_F(KeptPictureTest, TakesInWhatComesAfterTheFigureOnceItHasStoppedChanging) {
  const auto picture = [&](float figureAt, float fogDrift) {
    Town();
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    AddRect(kBlended, {{700, 150}, {1000, 600}}, 50, {{fogDrift, 0}, {fogDrift + 1, 1}});
    list = &batcher.Finish(kStamp);
  };
  std::vector<int> townAndFog = kTown;
  townAndFog.push_back(50);
  picture(100, 0);
  picture(110, 0);
  ASSERT_THAT(TagsByPass(), ElementsAre(townAndFog, ElementsAre(20)));

  // The fog drifts once: the kept picture is drawn anew without it, and laid under it while it stays as it is, until
  // it is drawn anew once more, fog and all.
  picture(120, 0.5f);
  EXPECT_THAT(TagsByPass(), ElementsAre(kTown, ElementsAre(20, 50)));
  int laidUnderTheFog = 0;
  for (float figureAt = 130; TagsByPass().back() != std::vector<int>{20} && laidUnderTheFog < 100; figureAt += 10) {
    picture(figureAt, 0.5f);
    laidUnderTheFog += TagsByPass() == std::vector<std::vector<int>>{{20, 50}} ? 1 : 0;
  }
  EXPECT_GT(laidUnderTheFog, 0);
  EXPECT_LT(laidUnderTheFog, 20);
  EXPECT_THAT(TagsByPass(), ElementsAre(townAndFog, ElementsAre(20)));
  picture(400, 0.5f);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(20)));
}

TEST_F(KeptPictureTest, AfterDrawingAManyPagedTownWithItsFogLaysItAroundAFigureThatWalksUnderTheFog) {
  // A town of many pages over drifting water takes a call for each page when it is drawn: more than a picture that
  // lays it may take.
  constexpr int kPages = 48;
  float drift = 0;
  const auto picture = [&](float figureAt) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    drift += 0.01f;
    AddRect(kOpaque, {{0, 0}, {1000, 800}}, 40, {{drift, 0}, {drift + 1, 1}});
    for (int page = 0; page < kPages; ++page) {
      const float left = 25.0f * static_cast<float>(page);
      AddRect({.texture = TextureId{static_cast<std::uint32_t>(100 + page)}}, {{left, 0}, {left + 25, 800}}, 1);
    }
    AddRect({.texture = TextureId{9}}, {{figureAt, 100}, {figureAt + 50, 200}}, 20);
    AddRect(kBlended, {{700, 150}, {1000, 600}}, 50);
    list = &batcher.Finish(kStamp);
  };
  const auto drawsKept = [&] {
    return std::ranges::find(list->passes, PassTarget::Kept, &DrawPass::target) != list->passes.end();
  };
  // Drawn anew after the town was drawn whole, the kept picture leaves the fog out at first, and takes it in later.
  float figureAt = 100;
  picture(figureAt);
  const auto isFogKept = [&] { return drawsKept() && std::ranges::count(TagsByPass().front(), 50) > 0; };
  for (int tries = 0; !isFogKept() && tries < 100; ++tries) picture(figureAt += 5);
  ASSERT_TRUE(isFogKept());

  // The figure walks under the fog: the kept picture, white, is laid around it, and the town and the fog are drawn over
  // it in a hole.
  picture(720);
  EXPECT_FALSE(drawsKept());
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(40, 255, 1, 20, 50)));
}

TEST_F(KeptPictureTest, KeepsNothingWithoutAStampOrForTooLittle) {
  Picture(100, {}, 0);
  Picture(100, {}, 0);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20)));

  for (int picture = 0; picture < 2; ++picture) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    for (int tag = 1; tag <= 10; ++tag) AddRect(kBlended, {{0, 0}, {10, 10}}, tag);
    list = &batcher.Finish(kStamp);
  }
  EXPECT_THAT(TagsByPass(), ElementsAre(kTown));
}

TEST_F(KeptPictureTest, LeavesTheLightsLayerAsItIsWhileItWouldBeDrawnTheSame) {
  const Rgba dusk{0.2f, 0.2f, 0.2f, 0.5f};
  // A lamp on the layer, tagged 50 and moved by `lampAt`, and a figure on the screen after the light.
  const auto picture = [&](float lampAt, std::uint64_t stamp = kStamp,
                           const Rgba& background = Rgba{0.2f, 0.2f, 0.2f, 0.5f}) {
    batcher.Begin(kScreen);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddRect(kBlended, {{0, 0}, {100, 100}}, 1);
    batcher.BeginPass(PassTarget::Layer, background);
    AddRect({.texture = TextureId{9}}, {{lampAt, 100}, {lampAt + 200, 300}}, 50);
    batcher.BeginPass(PassTarget::Screen, std::nullopt);
    AddRect({.texture = TextureId{9}}, {{300, 100}, {350, 200}}, 20);
    list = &batcher.Finish(stamp);
  };
  const auto layerPass = [&]() -> const DrawPass& {
    const auto found = std::ranges::find(list->passes, PassTarget::Layer, &DrawPass::target);
    EXPECT_NE(found, list->passes.end());
    return *found;
  };
  picture(100);
  EXPECT_EQ(layerPass().clear, dusk);
  picture(100);
  EXPECT_FALSE(layerPass().clear);
  EXPECT_THAT(layerPass().calls, IsEmpty());
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1), IsEmpty(), ElementsAre(20)));

  // It is drawn again when the lamp moves, when the renderer's stamp changes, when the background changes, and when
  // there is no stamp.
  struct Case {
    float lampAt;
    std::uint64_t stamp;
    Rgba background;
  };
  for (const Case& change : {Case{101, kStamp, dusk}, Case{101, kStamp + 1, dusk},
                             Case{101, kStamp + 1, Rgba{0.3f, 0.2f, 0.2f, 0.5f}}, Case{101, 0, dusk}}) {
    picture(change.lampAt, change.stamp, change.background);
    EXPECT_EQ(layerPass().clear, change.background);
    EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1), ElementsAre(50), ElementsAre(20)));
  }
  // A picture that was not drawn leaves the layer unknown.
  picture(101);
  batcher.ForgetKept();
  picture(101);
  EXPECT_THAT(TagsByPass(), ElementsAre(ElementsAre(1), ElementsAre(50), ElementsAre(20)));
}

}  // namespace
}  // namespace ember
