#include "engine/graphics/painter.h"

#include <fmt/format.h>

#include "engine/core/error.h"
#include "engine/graphics/atlas.h"
#include "engine/graphics/batcher.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"
#include "support/recording_renderer.h"

namespace ember {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

constexpr std::string_view kIndex = R"({
  "pages": [{"file": "a.rgba", "width": 4, "height": 4, "reduced": true}, {"file": "b.rgba", "width": 4, "height": 4},
            {"file": "lost.rgba", "width": 4, "height": 4}, {"file": "tall.rgba", "width": 4, "height": 260},
            {"file": "long.rgba", "width": 4, "height": 4, "reduced": true}],
  "sprites": {
    "t/frame": {"page": 0, "rect": [0, 0, 4, 4], "size": [100, 100], "trim": [0, 0, 100, 100], "pivot": [0.5, 0.5],
                "border": [10, 0, 30, 0], "opaque": true},
    "t/trimmed": {"page": 1, "rect": [0, 0, 2, 2], "size": [100, 100], "trim": [50, 0, 50, 100], "pivot": [0, 0]},
    "t/panel": {"page": 1, "rect": [0, 0, 4, 4], "size": [100, 100], "trim": [0, 0, 100, 100], "pivot": [0, 0],
                "border": [30, 30, 30, 30], "opaqueMiddle": true},
    "t/pieced": {"page": 1, "rect": [0, 0, 4, 4], "size": [100, 100], "trim": [0, 0, 100, 100], "pivot": [0, 0],
                 "outline": [[0, 0], [1, 0], [1, 1]], "pieces": [[0, 0, 0.2, 1], [0.7, 0.5, 1, 1]]},
    "t/lost": {"page": 2, "rect": [0, 0, 2, 2], "size": [100, 100], "trim": [0, 0, 100, 100], "pivot": [0, 0]},
    "t/tall": {"page": 3, "rect": [0, 0, 4, 260], "size": [4, 260], "trim": [0, 0, 4, 260], "pivot": [0, 0]},
    "t/low": {"page": 3, "rect": [0, 200, 4, 20], "size": [4, 20], "trim": [0, 0, 4, 20], "pivot": [0, 0]},
    "t/edge": {"page": 3, "rect": [0, 130, 4, 60], "size": [4, 60], "trim": [0, 0, 4, 60], "pivot": [0, 0]},
    "t/long": {"page": 4, "rect": [0, 0, 4, 4], "size": [4, 4], "trim": [0, 0, 4, 4], "pivot": [0, 0]}}})";

class PainterTest : public EngineTest {
 protected:
  PainterTest() {
    AddResource("art/painter.json", kIndex);
    AddResource("art/a.rgba", std::string(64, 'a'));
    AddResource("art/b.rgba", std::string(64, 'b'));
    frame = {.sprite = SpriteRef("t/frame")};
    trimmed = {.sprite = SpriteRef("t/trimmed")};
  }

  std::vector<DrawCall> Paint(const std::function<void(Painter&)>& paint) {
    Batcher batcher;
    batcher.Begin({1000, 1000});
    batcher.BeginPass(PassTarget::Screen, {});
    Painter painter(batcher, renderer, Mat4(1));
    paint(painter);
    Service<SpriteCatalog>().FinishPainting(renderer);
    renderer.Render(batcher.Finish());
    return renderer.last.passes.at(0).calls;
  }

  /// For each polygon of the last picture's first pass, the reduced copy of the four-texel page "t/frame" that it
  /// samples: which one shows in its texture coordinates, which lie in the page, in that copy's area of the texture of
  /// the copies alone, or, where that texture lies beside the page, left of it; -1 stands for none.
  std::vector<int> CopiesTaken() const {
    std::vector<int> copies;
    const DrawList& list = renderer.last;
    for (const DrawCall& call : list.passes.at(0).calls) {
      const bool holdsOnlyCopies = renderer.textures.at(call.state.texture).layout.holdsOnlyCopies;
      const int first = holdsOnlyCopies ? 1 : 0;
      const Vec2 shift(holdsOnlyCopies ? 0 : -kCopiesUvShift, 0);
      const std::uint32_t end = call.firstIndex + call.indexCount;
      for (std::uint32_t index = call.firstIndex; index < end; index += 3) {
        // The triangles of one polygon share their first vertex.
        if (index != call.firstIndex && list.indices[index] == list.indices[index - 3]) continue;
        const auto isIn = [&](int copy) {
          const Rect area = copy == 0 ? Rect{{0, 0}, {1, 1}} : OnlyCopyArea({4, 4}, copy);
          return std::ranges::all_of(std::span(list.indices).subspan(index, 3), [&](std::uint32_t vertex) {
            // Moved beside the page and back, a coordinate may be rounded.
            constexpr float kRounding = 1e-6f;
            const Vec2 uv = list.vertices.at(vertex).uv - (copy == 0 ? Vec2(0) : shift);
            return glm::all(glm::greaterThanEqual(uv, area.min - kRounding)) &&
                   glm::all(glm::lessThanEqual(uv, area.max + kRounding));
          });
        };
        int copy = kMostReductions;
        while (copy >= first && !isIn(copy)) --copy;
        copies.push_back(copy >= first ? copy : -1);
      }
    }
    return copies;
  }

  /// The left and right edge of each polygon.
  std::vector<std::pair<int, int>> Columns() const {
    std::vector<std::pair<int, int>> columns;
    for (const auto& polygon : renderer.Polygons()) {
      const auto [left, right] =
          std::ranges::minmax_element(polygon, {}, [](const ScreenVertex& at) { return at.position.x; });
      columns.emplace_back(RoundToInt(left->position.x), RoundToInt(right->position.x));
    }
    return columns;
  }

  RecordingRenderer renderer;
  Brush frame;
  Brush trimmed;
};

TEST_F(PainterTest, SlicesAndRepeatsLandWhereTheyShould) {
  struct Case {
    const char* name;
    std::function<void(Painter&)> paint;
    std::vector<std::pair<int, int>> columns;
  };
  const Case cases[] = {
      {"sliced",
       [&](Painter& p) {
         p.FillSliced(frame, {{0, 0}, {200, 9}}, 2);
       },
       {{0, 20}, {20, 140}, {140, 200}}},
      {"squeezed",
       [&](Painter& p) {
         p.FillSliced(frame, {{0, 0}, {20, 9}}, 1);
       },
       {{0, 5}, {5, 20}}},
      {"mirrored",
       [&](Painter& p) {
         p.FillSliced(frame, {{90, 0}, {0, 9}}, 1);
       },
       {{80, 90}, {30, 80}, {0, 30}}},
      {"trimmed",
       [&](Painter& p) {
         p.Fill(trimmed, {{0, 0}, {100, 9}});
       },
       {{50, 100}}},
      {"pieced",
       [&](Painter& p) {
         p.Fill({.sprite = SpriteRef("t/pieced")}, {{0, 0}, {100, 9}});
       },
       {{0, 20}, {70, 100}}},
      {"tiled",
       [&](Painter& p) {
         p.FillTiled(trimmed, {{0, 0}, {180, 9}}, {100, 100});
       },
       {{50, 100}, {150, 180}}},
  };
  for (const Case& test : cases) {
    Paint(test.paint);
    EXPECT_EQ(Columns(), test.columns) << test.name;
  }
}

TEST_F(PainterTest, JoinsDrawCallsOnlyWhereNothingLiesBetween) {
  const auto paintPairs = [&](float spacing) {
    return Paint([&](Painter& painter) {
      for (int pair = 0; pair < 5; ++pair) {
        const Rect area = Rect::Around({100 + pair * spacing, 100}, {80, 80});
        painter.Fill(frame, area);
        painter.Fill(trimmed, area);
        painter.Fill({.sprite = trimmed.sprite, .blend = BlendMode::Additive}, area);
      }
    });
  };
  const std::vector<DrawCall> apart = paintPairs(150);
  ASSERT_THAT(apart, SizeIs(2));
  EXPECT_EQ(renderer.textures.at(apart[0].state.texture).texels[0], 'a');
  EXPECT_THAT(paintPairs(10), SizeIs(10));
}

TEST_F(PainterTest, SkipsBlendingOnlyWhereNothingShowsThrough) {
  const auto shading = [&](const Brush& brush, float alpha) {
    return Paint([&](Painter& p) { p.Fill(brush, {{0, 0}, {900, 900}}, {1, 1, 1, alpha}); }).at(0).state.shading;
  };
  EXPECT_EQ(shading(frame, 1), Shading::Opaque);
  EXPECT_EQ(shading(frame, 0.9f), Shading::Blended);
  EXPECT_EQ(shading(trimmed, 1), Shading::Blended);
  EXPECT_EQ(shading({.sprite = frame.sprite, .blend = BlendMode::Additive}, 1), Shading::Blended);

  // Of a panel whose middle alone is opaque, only the middle, which stretches.
  const std::vector<DrawCall> calls = Paint([](Painter& p) {
    p.FillSliced({.sprite = SpriteRef("t/panel")}, {{0, 0}, {900, 900}}, 1);
  });
  ASSERT_THAT(calls, SizeIs(3));
  EXPECT_EQ(calls[0].state.shading, Shading::Blended);
  EXPECT_EQ(calls[1].state.shading, Shading::Opaque);
  EXPECT_EQ(calls[1].indexCount, 6U);
  EXPECT_EQ(calls[2].state.shading, Shading::Blended);
}

TEST_F(PainterTest, TakesTheReducedCopyThatItsScaleAsksFor) {
  // The page of "t/frame" is four texels wide; a copy is taken beyond 1.9 texels a pixel.
  const auto copyFor = [&](Vec2 size) {
    Paint([&](Painter& p) { p.Fill(frame, {{0, 0}, size}); });
    return CopiesTaken();
  };
  EXPECT_THAT(copyFor({4, 4}), ElementsAre(0));
  EXPECT_THAT(copyFor({2.2f, 2.2f}), ElementsAre(0));
  EXPECT_THAT(copyFor({2, 4}), ElementsAre(1));
  EXPECT_THAT(copyFor({4, 1.1f}), ElementsAre(1));
  EXPECT_THAT(copyFor({1, 1}), ElementsAre(2));
  EXPECT_THAT(copyFor({0.25f, 0.25f}), ElementsAre(2));

  // A page that the bake keeps without copies, being seen at its size, is sampled as it is however small it is drawn.
  Paint([&](Painter& p) { p.Fill(trimmed, {{0, 0}, {0.25f, 0.25f}}); });
  const auto polygons = renderer.Polygons();
  ASSERT_THAT(polygons, SizeIs(1));
  for (const ScreenVertex& corner : polygons[0]) {
    EXPECT_TRUE(corner.uv.x == 0 || corner.uv.x == 0.5f) << corner.uv.x;
    EXPECT_TRUE(corner.uv.y == 0 || corner.uv.y == 0.5f) << corner.uv.y;
  }

  // A quad that is no parallelogram is drawn as its two triangles, each with the copy for its own slope, and still in
  // one batch: one call, its two runs being too small for a call each.
  constexpr Rgba kWhite{1, 1, 1, 1};
  const std::vector<DrawCall> calls = Paint([&](Painter& p) {
    p.Quads(frame, std::array<PaintVertex, 4>{{{{0, 0}, {0, 0}, kWhite},
                                               {{400, 0}, {1, 0}, kWhite},
                                               {{400, 4}, {1, 1}, kWhite},
                                               {{0, 1}, {0, 1}, kWhite}}});
  });
  ASSERT_THAT(calls, SizeIs(1));
  EXPECT_THAT(CopiesTaken(), ElementsAre(0, 2));
}

TEST_F(PainterTest, APageKeepsItsCopiesInATextureOfTheirOwnWhileSomethingIsDrawnSmall) {
  struct Held {
    Vec2i size;
    bool holdsOnlyCopies;
    bool operator==(const Held&) const = default;
  };
  const auto held = [&] {
    std::vector<Held> textures;
    for (const auto& [id, texture] : renderer.textures) {
      textures.push_back({texture.layout.size, texture.layout.holdsOnlyCopies});
    }
    return textures;
  };
  const Held copies{{4, 4}, true};
  const Held page{{4, 4}, false};
  const auto paint = [&](std::vector<Vec2> sizes) {
    std::vector<DrawCall> calls = Paint([&](Painter& p) {
      for (const Vec2& size : sizes) p.Fill(frame, {{0, 0}, size});
    });
    Service<SpriteCatalog>().EndPicture(renderer);
    return calls;
  };

  // Seen only small, it holds only its copies.
  ASSERT_THAT(paint({{1, 1}}), SizeIs(1));
  EXPECT_THAT(held(), ElementsAre(copies));
  EXPECT_THAT(CopiesTaken(), ElementsAre(2));

  // Drawn at its size too, the page comes in without copies of its own, and the copies are drawn beside it in the same
  // batch, in one call.
  std::vector<DrawCall> calls = paint({{4, 4}, {1, 1}, {2, 4}});
  EXPECT_THAT(held(), ElementsAre(copies, page));
  ASSERT_THAT(calls, SizeIs(1));
  EXPECT_FALSE(renderer.textures.at(calls[0].state.texture).layout.holdsOnlyCopies);
  EXPECT_TRUE(renderer.textures.at(calls[0].state.copies).layout.holdsOnlyCopies);
  EXPECT_THAT(CopiesTaken(), ElementsAre(0, 2, 1));

  // Drawn only at its size for long enough, it lets its copies go and keeps the page.
  for (int picture = 0; picture < AtlasPage::kIdlePicturesBeforeRelease; ++picture) {
    calls = paint({{4, 4}});
    ASSERT_THAT(calls, SizeIs(1));
  }
  EXPECT_THAT(held(), ElementsAre(page));
  EXPECT_THAT(paint({{4, 4}}),
              ElementsAre(testing::Field(&DrawCall::state, testing::Field(&DrawState::copies, TextureId::None))));

  // Drawn small again, the copies come back beside the page.
  calls = paint({{4, 4}, {1, 1}});
  EXPECT_THAT(held(), ElementsAre(page, copies));
  EXPECT_THAT(CopiesTaken(), ElementsAre(0, 2));

  // Let go, it is loaded again as it is next seen.
  for (int picture = 0; picture <= AtlasPage::kIdlePicturesBeforeRelease; ++picture) {
    Service<SpriteCatalog>().EndPicture(renderer);
  }
  EXPECT_THAT(held(), testing::IsEmpty());
  paint({{1, 1}});
  EXPECT_THAT(held(), ElementsAre(copies));
}

TEST_F(PainterTest, PagesLoadWhenFirstSeenAndGoWithTheRun) {
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "position": [0, 2, 0], "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Far", "position": [50, 0, 0], "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed", "flipX": true}}}]})");
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 0);
  EXPECT_THAT(renderer.textures, SizeIs(0));

  scene.Find("Camera")->SetPosition({49, 2, 0});
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 1);
  EXPECT_THAT(Columns(), ElementsAre(std::pair(960, 1010)));
  EXPECT_TRUE(IsNear({OrthoCamera::Main()->ScreenToWorld({1060, 340}), 0}, {50, 0, 0}));
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(1));

  Quit();
  EXPECT_THAT(renderer.textures, SizeIs(0));
}

TEST_F(PainterTest, APageThatNoPictureDrawsFromForAWhileGoesAndLoadsAgainWhenSeen) {
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Sprite", "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed"}}}]})");
  Node& sprite = *scene.Find("Sprite");
  const auto drawHidden = [&](int pictures) {
    sprite.SetActive(false);
    for (int picture = 0; picture < pictures; ++picture) DrawFrame(renderer);
    sprite.SetActive(true);
  };
  DrawFrame(renderer);
  ASSERT_THAT(renderer.textures, SizeIs(1));
  const TextureId first = renderer.textures.begin()->first;

  // Seen once before the count runs out, the page starts its count again.
  drawHidden(AtlasPage::kIdlePicturesBeforeRelease - 1);
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 1);
  drawHidden(AtlasPage::kIdlePicturesBeforeRelease - 1);
  EXPECT_THAT(renderer.textures, ElementsAre(testing::Key(first)));

  drawHidden(AtlasPage::kIdlePicturesBeforeRelease);
  EXPECT_THAT(renderer.textures, SizeIs(0));
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 1);
  ASSERT_THAT(renderer.textures, SizeIs(1));
  EXPECT_NE(renderer.textures.begin()->first, first);
  EXPECT_EQ(renderer.last.passes.at(0).calls.at(0).state.texture, renderer.textures.begin()->first);
}

TEST_F(PainterTest, APageAskedForInEveryPictureWhileIdleIsKeptAsBroughtInAnewAndGoesIfStillUnseen) {
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Sprite", "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed"}}}]})");
  DrawFrame(renderer);
  ASSERT_THAT(renderer.textures, SizeIs(1));
  const TextureId held = renderer.textures.begin()->first;
  const auto askEveryPicture = [&](int pictures) {
    for (int picture = 0; picture < pictures; ++picture) {
      Service<SpriteCatalog>().ForeseeAfterThePicture(*SpriteRef("t/trimmed")->page);
      DrawFrame(renderer);
    }
  };

  // Hidden, as under a window that is still wholly clear and asks for it before every picture: at the end of its
  // count it would only be made again after the next picture, and keeps its texture instead.
  scene.Find("Sprite")->SetActive(false);
  askEveryPicture(AtlasPage::kIdlePicturesBeforeRelease + 1);
  EXPECT_THAT(renderer.textures, ElementsAre(testing::Key(held)));

  // Still unseen when it has been idle that long again, it goes as a page brought in ahead in vain does, and the same
  // asking does not bring it back.
  askEveryPicture(AtlasPage::kIdlePicturesBeforeRelease);
  EXPECT_THAT(renderer.textures, SizeIs(0));
  askEveryPicture(2);
  EXPECT_THAT(renderer.textures, SizeIs(0));

  // The game setting out to show it, as for a display that slides in, brings it in all the same.
  SpriteRef("t/trimmed").Foresee(false, Foresight::OnTheWay);
  Tick();
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(1));
}

TEST_F(PainterTest, PagesThatFallIdleTogetherGoOneAPicture) {
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Window", "children": [
      {"name": "Frame", "behaviours": {"SpriteRenderer": {"sprite": "t/frame"}}},
      {"name": "Sprite", "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed"}}}]}]})");
  DrawFrame(renderer);
  ASSERT_THAT(renderer.textures, SizeIs(2));

  scene.Find("Window")->SetActive(false);
  for (int picture = 1; picture < AtlasPage::kIdlePicturesBeforeRelease; ++picture) DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(2));
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(1));
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(0));
}

TEST_F(PainterTest, ANewPageMakesRoomByLettingTheLongestIdleGoEarly) {
  AddResource("art/tall.rgba", std::string(4 * 260 * 4, 't'));
  SpriteCatalog& catalog = Service<SpriteCatalog>();
  const auto picture = [&](const std::vector<std::string>& sprites) {
    Paint([&](Painter& p) {
      for (const std::string& sprite : sprites) p.Fill({.sprite = SpriteRef(sprite)}, {{0, 0}, {4, 4}});
    });
    catalog.EndPicture(renderer);
  };
  const auto heights = [&] {
    std::vector<int> held;
    for (const auto& [id, texture] : renderer.textures) held.push_back(texture.layout.size.y);
    std::ranges::sort(held);
    return held;
  };
  constexpr int kIdle = SpriteCatalog::kIdlePicturesBeforeMakingRoom;

  // The tall page is left a picture before the small one.
  picture({"t/tall", "t/trimmed"});
  picture({"t/trimmed"});
  for (int at = 0; at < kIdle; ++at) picture({});
  ASSERT_THAT(heights(), ElementsAre(4, 260));

  // Over the budget, a new page lets the longest idle go first, and no more than it must.
  catalog.mostHeldBytes = 1000;
  picture({"t/frame"});
  EXPECT_THAT(heights(), ElementsAre(4, 4));

  // One that has been idle as long but that this picture has drawn from stays, and so does one idle for less.
  catalog.mostHeldBytes = 0;
  picture({"t/trimmed", "t/tall"});
  EXPECT_THAT(heights(), ElementsAre(4, 4, 260));
}

TEST_F(PainterTest, PagesOfASceneThatHasGoneMakeRoomForTheNextAtOnce) {
  AddResource("art/tall.rgba", std::string(4 * 260 * 4, 't'));
  const auto sceneOf = [](std::string_view first, std::string_view second) {
    return fmt::format(R"({{"nodes": [
      {{"name": "Camera", "tag": "MainCamera", "behaviours": {{"OrthoCamera": {{"size": 5.4}}}}}},
      {{"name": "A", "behaviours": {{"SpriteRenderer": {{"sprite": "{}"}}}}}},
      {{"name": "B", "behaviours": {{"SpriteRenderer": {{"sprite": "{}"}}}}}}]}})",
                       first, second);
  };
  const auto heights = [&] {
    std::vector<int> held;
    for (const auto& [id, texture] : renderer.textures) held.push_back(texture.layout.size.y);
    std::ranges::sort(held);
    return held;
  };
  LoadSceneText(sceneOf("t/tall", "t/trimmed"));
  DrawFrame(renderer);
  DrawFrame(renderer);
  ASSERT_THAT(heights(), ElementsAre(4, 260));

  // The next scene brings in a page over the budget: the tall one, which only the scene before drew a picture ago,
  // goes in the same picture, and the small one that both draw stays.
  Service<SpriteCatalog>().mostHeldBytes = 1000;
  LoadSceneText(sceneOf("t/frame", "t/trimmed"));
  DrawFrame(renderer);
  EXPECT_THAT(heights(), ElementsAre(4, 4));
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, RoomForANewPageIsNotTakenFromAPageThatTheSamePictureDrawsLater) {
  AddResource("art/tall.rgba", std::string(4 * 260 * 4, 't'));
  SpriteCatalog& catalog = Service<SpriteCatalog>();
  const Rect area{{0, 0}, {4, 4}};
  const std::vector<DrawCall> before = Paint([&](Painter& p) {
    p.Fill({.sprite = SpriteRef("t/tall")}, area);
    p.Fill(trimmed, area);
  });
  ASSERT_THAT(before, SizeIs(2));
  for (int at = 0; at <= SpriteCatalog::kIdlePicturesBeforeMakingRoom; ++at) catalog.EndPicture(renderer);

  // A scene comes back with no room left: its first sprite brings in a new page, and a later one draws from a page
  // that has been idle long enough to go. That page keeps its texture, and only the one left out goes.
  catalog.mostHeldBytes = 0;
  const std::vector<DrawCall> after = Paint([&](Painter& p) {
    p.Fill(frame, area);
    p.Fill(trimmed, area);
  });
  catalog.EndPicture(renderer);
  ASSERT_THAT(after, SizeIs(2));
  EXPECT_EQ(after[1].state.texture, before[1].state.texture);
  EXPECT_THAT(renderer.textures, SizeIs(2));
  EXPECT_FALSE(renderer.textures.contains(before[0].state.texture));
  // The new page's rows are in, though they were laid in only once the picture had been painted.
  EXPECT_THAT(renderer.textures.at(after[0].state.texture).texels, testing::Contains('a'));
}

TEST_F(PainterTest, PagesForeseenTogetherDoNotMakeRoomFromEachOther) {
  AddResource("art/tall.rgba", std::string(4 * 260 * 4, 't'));
  AddResource("art/long.rgba", std::string(64, 'l'));
  SpriteCatalog& catalog = Service<SpriteCatalog>();
  const Rect area{{0, 0}, {4, 4}};
  const std::vector<DrawCall> small = Paint([&](Painter& p) {
    p.Fill(trimmed, area);
    p.Fill(frame, area);
  });
  ASSERT_THAT(small, SizeIs(2));
  for (int at = 0; at <= SpriteCatalog::kIdlePicturesBeforeMakingRoom; ++at) catalog.EndPicture(renderer);
  const auto held = [&] {
    std::vector<TextureId> ids;
    for (const auto& [id, texture] : renderer.textures) ids.push_back(id);
    return ids;
  };

  // A window about to fade in foresees a new page and the two small ones, idle long enough to go and with no room left:
  // the room made for the new page is not taken from them, which would only load them again.
  catalog.mostHeldBytes = 0;
  for (const char* sprite : {"t/tall", "t/trimmed", "t/frame"})
    catalog.ForeseeAfterThePicture(*SpriteRef(sprite)->page);
  catalog.EndPicture(renderer);
  ASSERT_THAT(held(), SizeIs(3));
  EXPECT_THAT(held(), testing::IsSupersetOf({small[0].state.texture, small[1].state.texture}));

  // The next page to come in, with neither of them foreseen, lets both go.
  const std::vector<DrawCall> next = Paint([&](Painter& p) { p.Fill({.sprite = SpriteRef("t/long")}, area); });
  ASSERT_THAT(next, SizeIs(1));
  EXPECT_THAT(held(), SizeIs(2));
  EXPECT_THAT(held(), testing::Not(testing::Contains(small[0].state.texture)));
  EXPECT_THAT(held(), testing::Not(testing::Contains(small[1].state.texture)));
}

TEST_F(PainterTest, RoomMadeWhilePaintingIsNotTakenFromAPageAskedForAfterThePicture) {
  AddResource("art/tall.rgba", std::string(4 * 260 * 4, 't'));
  SpriteCatalog& catalog = Service<SpriteCatalog>();
  const Rect area{{0, 0}, {4, 4}};
  const std::vector<DrawCall> small = Paint([&](Painter& p) { p.Fill(trimmed, area); });
  ASSERT_THAT(small, SizeIs(1));
  for (int at = 0; at <= SpriteCatalog::kIdlePicturesBeforeMakingRoom; ++at) catalog.EndPicture(renderer);

  // The tick asks for the idle page, as a window about to fade in does, and the picture brings in a new one with no
  // room left: the idle page keeps its texture rather than go and come in again after the picture.
  catalog.mostHeldBytes = 0;
  catalog.ForeseeAfterThePicture(*SpriteRef("t/trimmed")->page);
  Paint([&](Painter& p) { p.Fill({.sprite = SpriteRef("t/tall")}, area); });
  EXPECT_TRUE(renderer.textures.contains(small[0].state.texture));
  catalog.EndPicture(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(2));
  EXPECT_TRUE(renderer.textures.contains(small[0].state.texture));
}

TEST_F(PainterTest, ASpriteThatFadesInHasItsPageLaidInAheadABandAPicture) {
  // Five bands of rows, no two rows alike.
  std::string tall;
  for (int texel = 0; texel < 4 * 260; ++texel)
    tall += fmt::format("{:c}{:c}{:c}{:c}", char(texel), char(texel >> 8), 'x', '\xff');
  AddResource("art/tall.rgba", tall);
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Far", "position": [50, 0, 0], "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed"}}},
    {"name": "Tall", "behaviours": {"SpriteRenderer": {"sprite": "t/tall", "color": [1, 1, 1, 0]}}}]})");
  const auto laidIn = [&] {
    const auto& texels = renderer.textures.begin()->second.texels;
    const std::string laid(texels.begin(), texels.end());
    int rows = 0;
    while (rows < 260 && laid.compare(rows * 16, 16, tall, rows * 16, 16) == 0) ++rows;
    return rows;
  };

  // The invisible sprite's page is on its way, two bands after each picture; the one beside the screen's is not.
  DrawFrame(renderer);
  ASSERT_THAT(renderer.textures, SizeIs(1));
  const TextureId texture = renderer.textures.begin()->first;
  EXPECT_EQ(laidIn(), 128);
  DrawFrame(renderer);
  EXPECT_EQ(laidIn(), 256);

  // Its first sight finishes it, in the same texture.
  scene.Find("Tall")->Require<SpriteRenderer>().color.a = 1;
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 1);
  EXPECT_THAT(renderer.textures, ElementsAre(testing::Key(texture)));
  EXPECT_EQ(laidIn(), 260);
  EXPECT_EQ(renderer.last.passes.at(0).calls.at(0).state.texture, texture);
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, AFirstSightLaysInOnlyTheBandsOfItsSpriteAndTheRestFollowAfterThePictures) {
  std::string tall;
  for (int texel = 0; texel < 4 * 260; ++texel)
    tall += fmt::format("{:c}{:c}{:c}{:c}", char(texel), char(texel >> 8), 'x', '\xff');
  AddResource("art/tall.rgba", tall);
  const auto bandsIn = [&] {
    const auto& texels = renderer.textures.begin()->second.texels;
    const std::string laid(texels.begin(), texels.end());
    std::string bands;
    for (int row = 0; row < 260; row += 64) bands += laid.compare(row * 16, 16, tall, row * 16, 16) == 0 ? '+' : '-';
    return bands;
  };

  // Rows 200 to 219 lie in the fourth band alone.
  Paint([](Painter& painter) { painter.Fill({.sprite = SpriteRef("t/low")}, {{0, 0}, {4, 20}}); });
  ASSERT_THAT(renderer.textures, SizeIs(1));
  EXPECT_EQ(bandsIn(), "---+-");
  const auto& texels = renderer.textures.begin()->second.texels;
  EXPECT_EQ(std::string(texels.begin() + 192 * 16, texels.begin() + 256 * 16), tall.substr(192 * 16, 64 * 16));
  // Rows 130 to 189 ask for the third band, and the second for what is sampled beside the first row.
  Paint([](Painter& painter) { painter.Fill({.sprite = SpriteRef("t/edge")}, {{0, 0}, {4, 60}}); });
  EXPECT_EQ(bandsIn(), "-+++-");

  // Each picture lays in two of the bands that are left, and the file is checked once it is whole.
  DrawFrame(renderer);
  EXPECT_EQ(bandsIn(), "+++++");
  EXPECT_EQ(std::string(texels.begin(), texels.end()), tall);
  EXPECT_THAT(renderer.textures, SizeIs(1));
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, APageBroughtInAheadForASpriteThatNeverShowsGoesAndIsNotBroughtInAgain) {
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Hidden", "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed", "color": [1, 1, 1, 0]}}}]})");
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(1));
  for (int picture = 0; picture < AtlasPage::kIdlePicturesBeforeRelease; ++picture) DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(0));
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(0));

  // Seen at last, it loads as any page does.
  scene.Find("Hidden")->Require<SpriteRenderer>().color.a = 1;
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 1);
  EXPECT_THAT(renderer.textures, SizeIs(1));
}

TEST_F(PainterTest, ASpriteAskedForAheadComesInAfterTheNextPictureUnlessNoPictureFollowsSoon) {
  const auto layouts = [&] {
    std::vector<bool> onlyCopies;
    for (const auto& [id, texture] : renderer.textures) onlyCopies.push_back(texture.layout.holdsOnlyCopies);
    return onlyCopies;
  };
  // Asked for in a stretch of play that draws nothing, it is not brought in by the picture that at last follows.
  SpriteRef("t/trimmed").Foresee();
  Tick(SpriteCatalog::kTicksForeseenFor + 1);
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(0));

  // Asked for just before a picture, and asked for at its size as well as small, a page with copies comes in whole.
  SpriteRef("t/frame").Foresee();
  SpriteRef("t/frame").Foresee(true);
  Tick();
  DrawFrame(renderer);
  EXPECT_THAT(layouts(), ElementsAre(false));
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, ASpriteAskedForAheadInATickGoesToBeStoredBeforeTheNextPictureIsDrawnWhereItNeedsNoRoom) {
  AddResource("art/tall.rgba", std::string(4 * 260 * 4, 't'));
  SpriteCatalog& catalog = Service<SpriteCatalog>();
  // With room, it is handed over before the picture is drawn, and the picture does not bring it in again.
  SpriteRef("t/trimmed").Foresee();
  Tick();
  DrawFrame(renderer);
  EXPECT_THAT(renderer.storedAhead, SizeIs(1));
  EXPECT_EQ(renderer.storedAheadWhenDrawn, 1u);
  EXPECT_THAT(renderer.textures, SizeIs(1));

  // Without, it waits for the end of the picture, which makes the room.
  catalog.mostHeldBytes = 0;
  SpriteRef("t/tall").Foresee();
  Tick();
  DrawFrame(renderer);
  EXPECT_THAT(renderer.storedAhead, SizeIs(2));
  EXPECT_EQ(renderer.storedAheadWhenDrawn, 1u);
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, APageJustAheadOfAMovingCameraComesInAheadAtItsSize) {
  // A hundred pixels a unit: the view reaches 9.6 units to each side of the camera.
  AddResource("art/long.rgba", std::string(64, 'l'));
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Ahead", "position": [12, 0, 0], "behaviours": {"SpriteRenderer": {"sprite": "t/frame"}}},
    {"name": "Behind", "position": [-12, 0, 0], "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed"}}},
    {"name": "Far", "position": [80, 0, 0], "behaviours": {"SpriteRenderer": {"sprite": "t/long"}}}]})");
  const auto onlyCopies = [&] {
    std::vector<bool> layouts;
    for (const auto& [id, texture] : renderer.textures) layouts.push_back(texture.layout.holdsOnlyCopies);
    return layouts;
  };
  Node& camera = *scene.Find("Camera");

  // At rest, nothing beside the view comes.
  DrawFrame(renderer);
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(0));

  // Moving right, the page of the sprite just ahead comes, at its size although it has copies; those behind and far
  // ahead do not.
  camera.SetPosition({0.5f, 0, 0});
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 0);
  EXPECT_THAT(onlyCopies(), ElementsAre(false));
  const TextureId ahead = renderer.textures.begin()->first;

  // Its first sight draws from what came ahead, and nothing more is made.
  camera.SetPosition({3, 0, 0});
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 1);
  EXPECT_EQ(renderer.last.passes.at(0).calls.at(0).state.texture, ahead);
  EXPECT_THAT(onlyCopies(), ElementsAre(false));
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

/// Two sprites on the four-texel page with copies: "Here", in view at its size, holds the page; "Small" is drawn at a
/// quarter of it, and shows from the third picture on, with the camera at `seenFrom`.
class CopiesAheadTest : public PainterTest {
 protected:
  std::vector<bool> OnlyCopies() const {
    std::vector<bool> layouts;
    for (const auto& [id, texture] : renderer.textures) layouts.push_back(texture.layout.holdsOnlyCopies);
    return layouts;
  }

  /// The second picture has the camera at `onItsWay` and "Small" as clear as `alpha`: its copies must come beside the
  /// page then, and its first sight draw from them.
  void ExpectCopiesBroughtInAhead(float x, float alpha, Vec3 onItsWay, Vec3 seenFrom) {
    Scene& scene = LoadSceneText(fmt::format(R"({{"nodes": [
      {{"name": "Camera", "tag": "MainCamera", "behaviours": {{"OrthoCamera": {{"size": 5.4}}}}}},
      {{"name": "Here", "scale": [0.04, 0.04, 1], "behaviours": {{"SpriteRenderer": {{"sprite": "t/frame"}}}}}},
      {{"name": "Small", "active": false, "position": [{}, 0, 0], "scale": [0.01, 0.01, 1],
       "behaviours": {{"SpriteRenderer": {{"sprite": "t/frame", "color": [1, 1, 1, {}]}}}}}}]}})",
                                             x, alpha));
    Node& small = *scene.Find("Small");
    Node& camera = *scene.Find("Camera");
    DrawFrame(renderer);
    ASSERT_THAT(OnlyCopies(), ElementsAre(false));
    ASSERT_EQ(renderer.last.passes.at(0).calls.at(0).state.copies, TextureId::None);

    small.SetActive(true);
    camera.SetPosition(onItsWay);
    DrawFrame(renderer);
    EXPECT_THAT(OnlyCopies(), ElementsAre(false, true));
    const TextureId copies = std::next(renderer.textures.begin())->first;

    small.Require<SpriteRenderer>().color.a = 1;
    camera.SetPosition(seenFrom);
    DrawFrame(renderer);
    EXPECT_EQ(renderer.last.passes.at(0).calls.at(0).state.copies, copies);
    EXPECT_THAT(OnlyCopies(), ElementsAre(false, true));
    EXPECT_THAT(TakeErrors(), SizeIs(0));
  }
};

TEST_F(CopiesAheadTest, ASpriteJustAheadOfAMovingCameraThatWillShowSmall) {
  ExpectCopiesBroughtInAhead(12, 1, {0.5f, 0, 0}, {3, 0, 0});
}

TEST_F(CopiesAheadTest, ASpriteThatFadesInSmall) { ExpectCopiesBroughtInAhead(2, 0, {}, {}); }

TEST_F(CopiesAheadTest, ASpriteAskedForSmallAfterThePictureWhileItsPageIsHeld) {
  LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Here", "scale": [0.04, 0.04, 1], "behaviours": {"SpriteRenderer": {"sprite": "t/frame"}}}]})");
  DrawFrame(renderer);
  ASSERT_THAT(OnlyCopies(), ElementsAre(false));

  // Asked for as any sprite about to show, the page held is all that it needs.
  SpriteRef("t/frame").Foresee();
  DrawFrame(renderer);
  EXPECT_THAT(OnlyCopies(), ElementsAre(false));

  // Known to show small, as a portrait in a window: its copies come beside the page, not in its first sight.
  SpriteRef("t/frame").ForeseeSmall();
  DrawFrame(renderer);
  EXPECT_THAT(OnlyCopies(), ElementsAre(false, true));
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, ACameraAboutToFlyBringsInWhatItWillShowOnEveryFlight) {
  AddResource("art/long.rgba", std::string(64, 'l'));
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "There", "position": [40, 0, 0], "behaviours": {"SpriteRenderer": {"sprite": "t/trimmed"}}},
    {"name": "Far", "position": [80, 0, 0], "behaviours": {"SpriteRenderer": {"sprite": "t/long"}}}]})");
  auto& camera = scene.Find("Camera")->Require<OrthoCamera>();
  DrawFrame(renderer);
  ASSERT_THAT(renderer.textures, SizeIs(0));

  // Before it has moved at all, the page of what it will show at the end of the flight comes, and nothing beyond.
  camera.destinationAhead = Vec2(40, 0);
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 0);
  EXPECT_THAT(renderer.textures, SizeIs(1));
  EXPECT_FALSE(camera.destinationAhead);

  // The flight is called off and the page goes unseen; the next flight there brings it in again all the same.
  for (int picture = 0; picture < AtlasPage::kIdlePicturesBeforeRelease; ++picture) DrawFrame(renderer);
  ASSERT_THAT(renderer.textures, SizeIs(0));
  camera.destinationAhead = Vec2(40, 0);
  DrawFrame(renderer);
  EXPECT_THAT(renderer.textures, SizeIs(1));
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, ASpriteAboutToGrowPastItsSizeHasItsPageAtItsSizeOnlyWhereThatGrowthWillNeedIt) {
  // A hundred pixels a unit: the four texels of "t/frame" span a unit, 2.67 texels a pixel at this scale.
  Scene& scene = LoadSceneText(R"({"nodes": [
    {"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
    {"name": "Grows", "scale": [0.015, 0.015, 1], "behaviours": {"SpriteRenderer": {"sprite": "t/frame"}}}]})");
  Node& node = *scene.Find("Grows");
  auto& sprite = node.Require<SpriteRenderer>();
  const auto onlyCopies = [&] {
    std::vector<bool> layouts;
    for (const auto& [id, texture] : renderer.textures) layouts.push_back(texture.layout.holdsOnlyCopies);
    return layouts;
  };
  DrawFrame(renderer);
  ASSERT_THAT(onlyCopies(), ElementsAre(true));

  // A tenth larger it is still drawn small.
  ForeseeGrowth(sprite, 1.1f);
  DrawFrame(renderer);
  EXPECT_THAT(onlyCopies(), ElementsAre(true));

  // At two texels a pixel, a tenth larger needs the page itself: it comes before the sprite has grown.
  node.SetLocalScale({0.02f, 0.02f, 1});
  ForeseeGrowth(sprite, 1.1f);
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 1);
  EXPECT_THAT(onlyCopies(), testing::UnorderedElementsAre(true, false));
  EXPECT_THAT(TakeErrors(), SizeIs(0));
}

TEST_F(PainterTest, DynamicTextureSendsEveryChange) {
  DynamicTexture texture({2, 3}, TexelFormat::Coverage);
  const TextureId id = texture.Resolve(renderer);
  texture.Write({1, 2}, {1, 1}, std::array<std::uint8_t, 1>{9});
  texture.Write({0, 0}, {1, 2}, std::array<std::uint8_t, 2>{1, 2});
  EXPECT_EQ(texture.Resolve(renderer), id);
  EXPECT_THAT(renderer.textures.at(id).texels, ElementsAre(1, 0, 2, 0, 0, 9));
  EXPECT_THROW(texture.Write({1, 2}, {2, 1}, std::array<std::uint8_t, 2>{}), EngineError);

  // Another renderer is handed all of it, also when only the top rows were ever written.
  RecordingRenderer other;
  EXPECT_THAT(other.textures.at(texture.Resolve(other)).texels, ElementsAre(1, 0, 2, 0, 0, 9));
  DynamicTexture topRow({2, 3}, TexelFormat::Coverage);
  topRow.Write({1, 0}, {1, 1}, std::array<std::uint8_t, 1>{7});
  EXPECT_THAT(other.textures.at(topRow.Resolve(other)).texels, ElementsAre(0, 7, 0, 0, 0, 0));
}

TEST_F(PainterTest, BadNamesAndLostPagesAreReported) {
  for (const std::string field : {"sprite", "sortingLayer"}) {
    AddResource(AssetPack::TemplatePath(field),
                fmt::format(R"({{"behaviours": {{"SpriteRenderer": {{"{}": "typo"}}}}}})", field));
    EXPECT_THAT([&] { BuiltInAssets().LoadTemplate(field); },
                testing::ThrowsMessage<DataError>(AllOf(HasSubstr(field + ".json"), HasSubstr("typo"))));
  }
  for (int picture = 0; picture < 2; ++picture) {
    Paint([](Painter& painter) { painter.Fill({.sprite = SpriteRef("t/lost")}, {{0, 0}, {9, 9}}); });
  }
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lost.rgba")));
}

TEST_F(PainterTest, LoadsAPageOfAnyHeightAsItsFileHasIt) {
  // Taller than the band of rows that is read at a time, and with no two rows alike.
  std::string tall;
  for (int texel = 0; texel < 4 * 260; ++texel)
    tall += fmt::format("{:c}{:c}{:c}{:c}", char(texel), char(texel >> 8), 'x', '\xff');
  AddResource("art/tall.rgba", tall);
  AddResource("art/long.rgba", std::string(65, 'l'));

  Paint([](Painter& painter) { painter.Fill({.sprite = SpriteRef("t/tall")}, {{0, 0}, {4, 260}}); });
  ASSERT_THAT(renderer.textures, SizeIs(1));
  const auto& [layout, texels] = renderer.textures.begin()->second;
  EXPECT_EQ(layout.size, Vec2i(4, 260));
  EXPECT_EQ(std::string(texels.begin(), texels.end()), tall);

  // A byte too many: the page is not what the index says.
  Paint([](Painter& painter) { painter.Fill({.sprite = SpriteRef("t/long")}, {{0, 0}, {4, 4}}); });
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("long.rgba")));
}

}  // namespace
}  // namespace ember
