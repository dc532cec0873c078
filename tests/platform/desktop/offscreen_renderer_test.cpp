#include "platform/desktop/offscreen_renderer.h"

#include <fstream>
#include <functional>
#include <random>
#include <thread>

#include <gmock/gmock.h>

#include "engine/graphics/batcher.h"
#include "engine/graphics/copies_runs.h"
#include "engine/graphics/frame.h"
#include "engine/graphics/ortho_camera.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/texture.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using ::testing::ElementsAre;

constexpr Rgba kRed{1, 0, 0, 1};
constexpr std::array<std::uint8_t, 4> kWhite{255, 255, 255, 255};
constexpr Rect kScreen{{0, 0}, {40, 40}};

constexpr std::string_view kIndex = R"({
  "pages": [{"file": "pixels.rgba", "width": 16, "height": 16, "reduced": true}],
  "sprites": {
    "t/white": {"page": 0, "rect": [4, 3, 8, 2], "size": [10, 10], "trim": [0, 0, 10, 10], "pivot": [0, 0], "unit": 1},
    "t/top": {"page": 0, "rect": [0, 0, 16, 16], "size": [20, 20], "trim": [0, 0, 20, 20], "pivot": [0, 0], "unit": 1}}})";

/// A rectangle in one colour that samples the middle of its texture.
std::array<ScreenVertex, 4> Quad(const Rect& area, std::array<std::uint8_t, 4> color) {
  return std::array{
      ScreenVertex{area.min, {0.1f, 0.2f}, color}, ScreenVertex{{area.max.x, area.min.y}, {0.9f, 0.2f}, color},
      ScreenVertex{area.max, {0.9f, 0.7f}, color}, ScreenVertex{{area.min.x, area.max.y}, {0.1f, 0.7f}, color}};
}

/// `uv` of a texture laid over `area`, untinted unless a tint is given.
std::array<ScreenVertex, 4> TexturedQuad(const Rect& area, const Rect& uv, std::array<std::uint8_t, 4> tint = kWhite) {
  return std::array{
      ScreenVertex{area.min, uv.min, tint}, ScreenVertex{{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, tint},
      ScreenVertex{area.max, uv.max, tint}, ScreenVertex{{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, tint}};
}

/// Adds `corners` within `area`, clipped to the screen, unless they lie wholly off it.
void AddOnScreen(Batcher& batcher, const DrawState& state, const Rect& area,
                 const std::array<ScreenVertex, 4>& corners) {
  const Rect screen = batcher.Screen();
  const Rect shown{glm::max(area.min, screen.min), glm::min(area.max, screen.max)};
  if (shown.Size().x > 0 && shown.Size().y > 0) batcher.Add(state, corners, shown);
}

/// A rectangle in one colour over `area`, as `Quad` has it, clipped to the screen.
void AddOnScreen(Batcher& batcher, const DrawState& state, const Rect& area, std::array<std::uint8_t, 4> color) {
  AddOnScreen(batcher, state, area, Quad(area, color));
}

/// `uv` of a texture over `area`, tinted, clipped to the screen.
void AddOnScreen(Batcher& batcher, const DrawState& state, const Rect& area, const Rect& uv,
                 std::array<std::uint8_t, 4> tint) {
  AddOnScreen(batcher, state, area, TexturedQuad(area, uv, tint));
}

/// Whether `list` moves the kept picture with the camera, or lays it shifted from where it was drawn.
bool FollowsTheCamera(const DrawList& list) {
  const auto isShifted = [&](const DrawCall& call) {
    const ScreenVertex& corner = list.vertices.at(list.indices.at(call.firstIndex));
    const bool isKept = call.state.shading == Shading::Kept || call.state.shading == Shading::SolidKept;
    return isKept && corner.uv * Vec2(list.size) != corner.position;
  };
  return std::ranges::any_of(list.passes, [&](const DrawPass& pass) {
    return pass.movesKeptBy || std::ranges::any_of(pass.calls, isShifted);
  });
}

/// 32x32 opaque texels that change from one to the next, for the tiles of a town larger than the screen.
std::vector<std::uint8_t> TileTexels() {
  std::vector<std::uint8_t> texels(std::size_t{4} * 32 * 32);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 255 : at * 41 % 251;
  return texels;
}

/// 64x64 opaque texels that change from one to the next, as a page of the town's ground has them.
std::vector<std::uint8_t> TownTexels() {
  std::vector<std::uint8_t> texels(std::size_t{4} * 64 * 64);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 255 : at * 37 % 255;
  return texels;
}

/// Water under the whole screen, whose texture has drifted by `drift`.
void AddWater(Batcher& batcher, TextureId texture, Vec2i size, float drift) {
  const Rect whole{{0, 0}, Vec2(size)};
  auto water = Quad(whole, {0, 90, 120, 255});
  for (ScreenVertex& corner : water) corner.uv.x += drift;
  batcher.Add({.texture = texture, .shading = Shading::Opaque}, water, whole);
}

/// The corner of a town tile, 70 x 80, in a grid of 12 x 8 that overlap and reach beyond the screen.
Vec2 TileCorner(int tile) {
  return Vec2(45.3f * static_cast<float>(tile % 12) - 120, 61.7f * static_cast<float>(tile / 12) - 90);
}

/// The town's tiles seen from `camera`, opaque where `isOpaque` says and blended elsewhere; `onTile` adds what lies
/// on a tile, drawn right after it.
void AddTownTiles(Batcher& batcher, TextureId town, Vec2 camera, const std::function<bool(int)>& isOpaque,
                  const std::function<void(int, Vec2)>& onTile = {}) {
  for (int tile = 0; tile < 96; ++tile) {
    const Vec2 corner = TileCorner(tile);
    const bool opaque = isOpaque(tile);
    AddOnScreen(batcher, {.texture = town, .shading = opaque ? Shading::Opaque : Shading::Blended},
                {corner + camera, corner + camera + Vec2(70, 80)},
                {200, 150, 100, opaque ? std::uint8_t{255} : std::uint8_t{170}});
    if (onTile) onTile(tile, corner);
  }
}

/// The most that a channel of one pixel differs between two pictures of the same size.
int MostApart(const Picture& one, const Picture& other) {
  int most = 0;
  for (std::size_t at = 0; at < one.rgba.size(); ++at) most = std::max(most, std::abs(one.rgba[at] - other.rgba[at]));
  return most;
}

class Sketch final : public Drawable {
 public:
  explicit Sketch(std::function<void(Painter&)> paint) : _paint(std::move(paint)) {}
  void Draw(Painter& painter) const override { _paint(painter); }

 private:
  std::function<void(Painter&)> _paint;
};

/// A blue screen of 40x40 pixels that are also the world's units, and a page whose upper half is white.
class PixelTest : public EngineTest {
 protected:
  PixelTest() {
    platform.display.size = {40, 40};
    AddResource("art/pixels.json", kIndex);
    AddResource("art/pixels.rgba", std::string(512, '\xff') + std::string(512, '\0'));
  }

  Scene& Load(std::string_view nodes = R"({"name": "Empty"})") {
    return LoadSceneText(fmt::format(R"({{"nodes": [{{"name": "Camera", "position": [20, 20, 0], "behaviours":
      {{"OrthoCamera": {{"size": 20, "background": "#0000ff", "hiddenLayers": ["Lamps"]}}}}}}, {}]}})",
                                     nodes));
  }

  void ExpectPixels(std::initializer_list<std::pair<Vec2i, int>> expected) {
    DrawFrame(renderer);
    const Picture picture = renderer.ReadPicture();
    for (const auto& [point, rgb] : expected) {
      for (int channel = 0; channel < 3; ++channel) {
        EXPECT_NEAR(picture.At(point)[channel], (rgb >> (16 - 8 * channel)) & 0xff, 2) << point.x << ", " << point.y;
      }
    }
  }

  /// Draws `uv` of `texture` over the whole 40 by 40 screen, on blue, and reads the picture back.
  Picture DrawWhole(TextureId texture, const Rect& uv) {
    SendWhole(texture, uv);
    return renderer.ReadPicture();
  }

  /// As `DrawWhole`, without waiting for the picture.
  void SendWhole(TextureId texture, const Rect& uv) {
    const Rect area{{0, 0}, {40, 40}};
    Batcher batcher;
    batcher.Begin({40, 40});
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    batcher.Add({.texture = texture}, TexturedQuad(area, uv), area);
    renderer.Render(batcher.Finish());
  }

  /// What is laid over the whole town: a haze, or a window's opaque middle.
  struct Cover {
    Rect area;
    std::array<std::uint8_t, 4> color;
    Shading shading = Shading::Blended;
  };
  /// A town of strips over water, with a figure among the strips and a cover over all of it.
  struct StripTown {
    TextureId texture;
    /// The figure is drawn right after this strip, over it and under the ones that follow.
    int figureStrip = 0;
    Cover cover;
    /// From the left: fourteen reach across the screen.
    int strips = 14;
  };
  static constexpr Vec2i kStripTownSize{600, 500};

  /// Draws `town` at 600x500 over water that has drifted by `drift`, with its figure at `figure`: fourteen strips in
  /// two rows, every third one opaque. Finishes the list with `stamp` into `drawn`, renders it and reads it back.
  Picture DrawStripTown(Batcher& batcher, std::uint64_t stamp, const StripTown& town, float drift, const Rect& figure) {
    batcher.Begin(kStripTownSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddWater(batcher, town.texture, kStripTownSize, drift);
    for (int strip = 0; strip < town.strips; ++strip) {
      const bool isOpaque = strip % 3 == 0;
      for (const float top : {0.0f, 250.0f}) {
        const Rect area{{40.0f * static_cast<float>(strip), top}, {40.0f * static_cast<float>(strip) + 75, top + 250}};
        batcher.Add({.texture = town.texture, .shading = isOpaque ? Shading::Opaque : Shading::Blended},
                    Quad(area, {100, 60, 20, isOpaque ? std::uint8_t{255} : std::uint8_t{160}}), area);
      }
      if (strip != town.figureStrip) continue;
      batcher.Add({.texture = town.texture, .shading = Shading::Blended}, Quad(figure, {0, 200, 0, 200}), figure);
    }
    batcher.Add({.texture = town.texture, .shading = town.cover.shading}, Quad(town.cover.area, town.cover.color),
                town.cover.area);
    drawn = &batcher.Finish(stamp);
    renderer.Render(*drawn);
    return renderer.ReadPicture();
  }

  OffscreenRenderer renderer;
  /// The list that `DrawStripTown` drew last.
  const DrawList* drawn = nullptr;
};

TEST_F(PixelTest, BlendsAddsGreysAndClips) {
  DynamicTexture glyphs({1, 1}, TexelFormat::Coverage);
  glyphs.Write({0, 0}, {1, 1}, std::array<std::uint8_t, 1>{128});
  Load().Find("Empty")->Add<Sketch>([&](Painter& painter) {
    const SpriteRef white("t/white");
    painter.Fill({.sprite = white}, {{0, 0}, {10, 10}}, kRed.WithAlpha(0.5f));
    painter.Fill({.sprite = white, .blend = BlendMode::Additive}, {{10, 0}, {20, 10}}, kRed);
    painter.Fill({.sprite = white, .isGrey = true}, {{20, 0}, {30, 10}}, kRed);
    painter.Fill({.texture = &glyphs}, {{30, 0}, {40, 10}}, {0, 1, 0, 1});
    painter.PushClip({{0, 20}, {20, 40}});
    painter.PushClip({{10, 10}, {40, 30}});
    painter.Fill({}, kScreen, kRed);
    painter.PopClip();
    painter.PopClip();
  });
  ExpectPixels({{{5, 5}, 0x800080},
                {{15, 5}, 0xff00ff},
                {{25, 5}, 0x4c4c4c},
                {{35, 5}, 0x008080},
                {{15, 25}, 0xff0000},
                {{5, 25}, 0x0000ff},
                {{25, 25}, 0x0000ff},
                {{15, 35}, 0x0000ff}});
}

TEST_F(PixelTest, FineStripesBlurWhenDrawnSmall) {
  std::string stripes;
  for (int row = 0; row < 16; ++row) stripes += std::string(64, row % 4 == 0 ? '\xff' : '\0');
  AddResource("art/pixels.rgba", stripes);
  Load().Find("Empty")->Add<Sketch>([](Painter& p) { p.Fill({.sprite = SpriteRef("t/top")}, {{0, 0}, {4, 4}}); });
  ExpectPixels({{{1, 1}, 0x4040ff}, {{2, 2}, 0x4040ff}});
}

TEST_F(PixelTest, APageDrawnAtItsSizeAndSmallSamplesEachFromItsOwnTexture) {
  std::string stripes;
  for (int row = 0; row < 16; ++row) stripes += std::string(64, row % 4 == 0 ? '\xff' : '\0');
  AddResource("art/pixels.rgba", stripes);
  Load().Find("Empty")->Add<Sketch>([](Painter& p) {
    p.Fill({.sprite = SpriteRef("t/top")}, {{0, 0}, {16, 16}});
    p.Fill({.sprite = SpriteRef("t/top")}, {{30, 30}, {34, 34}});
  });
  // The first picture brings in the copies after the page's first sprite has been laid: from the next one on, both
  // share a batch, drawn as a run of each.
  DrawFrame(renderer);
  EXPECT_EQ(DrawFrame(renderer).drawCalls, 2);
  const Picture picture = renderer.ReadPicture();
  // A texel to a pixel, the page's stripes are sharp: one white row in four, in a column across them.
  int white = 0;
  int blue = 0;
  for (int y = 0; y < 16; ++y) {
    const auto pixel = picture.At({8, y});
    white += pixel[0] > 250 && pixel[2] > 250;
    blue += pixel[0] < 5 && pixel[2] > 250;
  }
  EXPECT_EQ(white, 4);
  EXPECT_EQ(blue, 12);
  // Drawn a quarter of its size, the quarter copy's blur.
  for (const Vec2i& point : {Vec2i(31, 31), Vec2i(32, 32)}) {
    EXPECT_NEAR(picture.At(point)[0], 0x40, 2);
    EXPECT_NEAR(picture.At(point)[2], 0xff, 2);
  }
}

TEST_F(PixelTest, APageAndItsCopiesLookTheSameDrawnInOneCallOrInACallEach) {
  // Two textures of texels that differ one from the next, the second standing for the first's copies.
  const auto texels = [](int seed) {
    std::vector<std::uint8_t> result(std::size_t{4} * 16 * 16);
    for (std::size_t at = 0; at < result.size(); ++at) result[at] = at % 4 == 3 ? 200 + at % 50 : (at * seed) % 200;
    return result;
  };
  const TextureId page = renderer.CreateTexture({.size = {16, 16}}, texels(37));
  const TextureId copies = renderer.CreateTexture({.size = {16, 16}}, texels(53));
  // Tinted squares side by side, at fractions of a texel, each from the page or from its copies.
  const auto square = [](int at, bool fromCopies) {
    const Vec2 corner(static_cast<float>(at % 4) * 10 + 0.3f, static_cast<float>(at / 4) * 10 + 0.6f);
    const Rect area{corner, corner + Vec2(8.7f, 7.9f)};
    const Vec2 shift(fromCopies ? -kCopiesUvShift : 0, 0);
    const Rect uv{Vec2(0.05f, 0.1f) + 0.01f * static_cast<float>(at) + shift, Vec2(0.85f, 0.9f) + shift};
    return TexturedQuad(area, uv, {static_cast<std::uint8_t>(255 - 9 * at), 230, 255, 255});
  };
  // In one call, the squares sample both textures in one go; in a call for each texture, each alone. They do not
  // overlap, and those at odd places sample the copies.
  const auto draw = [&](Shading shading, bool inOneCall) {
    DrawList list{.size = {40, 40}};
    DrawPass& pass = list.passes.emplace_back(DrawPass{.clear = Rgba{0, 0, 1, 1}});
    for (const int parity : {0, 1}) {
      const auto firstIndex = static_cast<std::uint32_t>(list.indices.size());
      for (int at = parity; at < 16; at += 2) {
        const auto first = static_cast<std::uint32_t>(list.vertices.size());
        std::ranges::copy(square(at, parity == 1), std::back_inserter(list.vertices));
        for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + corner);
      }
      pass.calls.push_back({.state = {.texture = page, .copies = copies, .shading = shading},
                            .firstIndex = firstIndex,
                            .indexCount = static_cast<std::uint32_t>(list.indices.size()) - firstIndex});
    }
    if (inOneCall) {
      pass.calls.back().firstIndex = 0;
      pass.calls.back().indexCount = static_cast<std::uint32_t>(list.indices.size());
      pass.calls.erase(pass.calls.begin());
    }
    renderer.Render(list);
    return renderer.ReadPicture();
  };
  for (const Shading shading : {Shading::Blended, Shading::Opaque}) {
    const Picture together = draw(shading, true);
    EXPECT_EQ(draw(shading, false).rgba, together.rgba) << static_cast<int>(shading);
    EXPECT_NE(together.At({5, 5}), together.At({15, 5}));
  }
}

/// Texels of every colour and alpha, in no order.
std::vector<std::uint8_t> NoisyTexels(std::mt19937& random, Vec2i size) {
  std::vector<std::uint8_t> texels(std::size_t{4} * size.x * size.y);
  for (std::size_t at = 0; at < texels.size(); at += 4) {
    const auto alpha = static_cast<std::uint8_t>(random() % 256);
    for (int channel = 0; channel < 3; ++channel) {
      texels[at + channel] = static_cast<std::uint8_t>(random() % (alpha + 1));
    }
    texels[at + 3] = alpha;
  }
  return texels;
}

/// Two triangles that make up `area`, sampling `uv` of the texture, untinted.
void AddRectangle(DrawList& list, const Rect& area, const Rect& uv) {
  const auto first = static_cast<std::uint32_t>(list.vertices.size());
  std::ranges::copy(TexturedQuad(area, uv), std::back_inserter(list.vertices));
  for (const std::uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + corner);
}

/// How far random rectangles reach: corners up to `pastEdge` pixels outside the screen, sides of 4 pixels and up
/// (`sides` lengths), texture spans of 0.001 and up (`uvSpans` of them, a thousandth apart) from corners in the first
/// half of the texture.
struct RectangleRanges {
  int pastEdge;
  int sides;
  int uvSpans;
};

/// Adds `count` random rectangles to `list`, each sampling the page, or its copies where `fromCopies(rectangle)` holds.
void AddRandomRectangles(DrawList& list, std::mt19937& random, int count, RectangleRanges ranges,
                         const std::function<bool(int rectangle)>& fromCopies) {
  const auto corners = static_cast<std::uint32_t>(list.size.x + 2 * ranges.pastEdge);
  const auto sides = static_cast<std::uint32_t>(ranges.sides);
  const auto uvSpans = static_cast<std::uint32_t>(ranges.uvSpans);
  const auto pastEdge = static_cast<float>(ranges.pastEdge);
  for (int rectangle = 0; rectangle < count; ++rectangle) {
    const Vec2 corner(static_cast<float>(random() % corners) - pastEdge,
                      static_cast<float>(random() % corners) - pastEdge);
    const Vec2 extent(static_cast<float>(random() % sides + 4), static_cast<float>(random() % sides + 4));
    const Vec2 uvCorner(static_cast<float>(random() % 500) / 1000, static_cast<float>(random() % 500) / 1000);
    const Vec2 uvExtent(static_cast<float>(random() % uvSpans + 1) / 1000,
                        static_cast<float>(random() % uvSpans + 1) / 1000);
    const Vec2 shift(fromCopies(rectangle) ? -kCopiesUvShift : 0, 0);
    AddRectangle(list, {corner, corner + extent}, {uvCorner + shift, uvCorner + uvExtent + shift});
  }
}

TEST_F(PixelTest, AnUprightRectangleLooksTheSameWhereverItFallsInItsDrawCall) {
  // The driver may fill two triangles that make an upright rectangle in one go, where they come at an even place among
  // those it takes at a time, and then works out their texture coordinates otherwise than for a triangle alone. How
  // a picture's triangles fall into draw calls must not move its pixels.
  std::mt19937 random(11);
  const TextureId page = renderer.CreateTexture({.size = {1024, 512}}, NoisyTexels(random, {1024, 512}));
  const Rect area{{41, 130}, {101, 213}};
  const Rect uv{{0.334164977f, 0.39559859f}, {0.425663352f, 0.669378281f}};
  // After empty triangles in its call, or a triangle to a call.
  const auto draw = [&](int emptyBefore, bool isApart) {
    DrawList list{.size = {256, 256}};
    DrawPass& pass = list.passes.emplace_back(DrawPass{.clear = Rgba{0.2f, 0.3f, 0.4f, 1}});
    for (int empty = 0; empty < emptyBefore; ++empty) {
      list.indices.insert(list.indices.end(), 3, static_cast<std::uint32_t>(list.vertices.size()));
      list.vertices.push_back({.position = {5, 5}});
    }
    AddRectangle(list, area, uv);
    const auto indices = static_cast<std::uint32_t>(list.indices.size());
    const std::uint32_t perCall = isApart ? 3 : indices;
    for (std::uint32_t first = 0; first < indices; first += perCall) {
      pass.calls.push_back({.state = {.texture = page}, .firstIndex = first, .indexCount = perCall});
    }
    renderer.Render(list);
    return renderer.ReadPicture();
  };
  const Picture inACall = draw(0, false);
  for (const int emptyBefore : {1, 2, 3}) EXPECT_EQ(draw(emptyBefore, false).rgba, inACall.rgba) << emptyBefore;
  EXPECT_EQ(draw(0, true).rgba, inACall.rgba);
}

TEST_F(PixelTest, APageAndItsCopiesDrawnInRunsLookAsInOneCallThatSamplesBoth) {
  std::mt19937 random(7);
  const Vec2i size{1024, 512};
  const TextureId page = renderer.CreateTexture({.size = size}, NoisyTexels(random, size));
  const TextureId copies = renderer.CreateTexture({.size = size}, NoisyTexels(random, size));
  // Rectangles of the page and of its copies, five of one after five of the
  // other, overlapping, some reaching past the screen's edges.
  DrawList list{.size = {256, 256}};
  AddRandomRectangles(list, random, 40, {.pastEdge = 20, .sides = 120, .uvSpans = 500},
                      [](int rectangle) { return rectangle / 5 % 2 == 0; });
  for (const Shading shading : {Shading::Blended, Shading::Opaque}) {
    list.passes = {DrawPass{.clear = Rgba{0.2f, 0.3f, 0.4f, 1}}};
    list.passes[0].calls = {{.state = {.texture = page, .copies = copies, .shading = shading},
                             .indexCount = static_cast<std::uint32_t>(list.indices.size())}};
    renderer.Render(list);
    const Picture inOneCall = renderer.ReadPicture();
    CutIntoCopiesRuns(list, 60);
    EXPECT_EQ(list.passes[0].calls.size(), 8u);
    renderer.Render(list);
    EXPECT_EQ(renderer.ReadPicture().rgba, inOneCall.rgba) << static_cast<int>(shading);
  }
}

TEST_F(PixelTest, ACallDrawnInWhiteLooksAsOneWhoseTexelsAreMultipliedByItsColour) {
  // A call whose vertices are all white takes its texels as they are. One clear triangle in another colour, beside the
  // screen, has the same call multiply them by the vertices' colour.
  std::mt19937 random(5);
  const Vec2i size{512, 256};
  const TextureId page = renderer.CreateTexture({.size = size}, NoisyTexels(random, size));
  const TextureId copies = renderer.CreateTexture({.size = size}, NoisyTexels(random, size));
  DrawList list{.size = {256, 256}};
  // Drawn larger and smaller than the page, some from its copies.
  AddRandomRectangles(list, random, 12, {.pastEdge = 10, .sides = 150, .uvSpans = 300},
                      [](int rectangle) { return rectangle % 3 == 0; });
  const auto whiteIndices = static_cast<std::uint32_t>(list.indices.size());
  list.indices.insert(list.indices.end(), {static_cast<std::uint32_t>(list.vertices.size()),
                                           static_cast<std::uint32_t>(list.vertices.size() + 1),
                                           static_cast<std::uint32_t>(list.vertices.size() + 2)});
  for (const Vec2& position : {Vec2(-9, -9), Vec2(-8, -9), Vec2(-9, -8)})
    list.vertices.push_back({.position = position});
  for (const TextureId withCopies : {TextureId::None, copies}) {
    for (const Shading shading : {Shading::Blended, Shading::Opaque}) {
      const auto draw = [&](std::uint32_t indexCount) {
        list.passes = {DrawPass{.clear = Rgba{0.2f, 0.3f, 0.4f, 1}}};
        list.passes[0].calls = {
            {.state = {.texture = page, .copies = withCopies, .shading = shading}, .indexCount = indexCount}};
        renderer.Render(list);
        return renderer.ReadPicture();
      };
      EXPECT_EQ(draw(whiteIndices).rgba, draw(whiteIndices + 3).rgba)
          << static_cast<int>(shading) << " " << (withCopies != TextureId::None);
    }
  }
}

TEST_F(PixelTest, SmallerCopiesFollowEachBandOfRowsWritten) {
  // Red rows, then green ones, written apart: the quarter size copy, of one texel per four rows, is red above green.
  constexpr Vec2i kSize{8, 8};
  const TextureId texture = renderer.CreateTexture({.size = kSize, .holdsOnlyCopies = true}, {});
  const auto band = [](std::array<std::uint8_t, 4> texel) {
    std::vector<std::uint8_t> rows;
    for (int at = 0; at < kSize.x * 4; ++at) rows.insert(rows.end(), texel.begin(), texel.end());
    return rows;
  };
  renderer.UpdateTexture(texture, 0, band({255, 0, 0, 255}));
  renderer.UpdateTexture(texture, 4, band({0, 255, 0, 255}));
  EXPECT_THROW(renderer.UpdateTexture(texture, 2, band({0, 0, 0, 0})), std::invalid_argument);

  const Picture picture = DrawWhole(texture, OnlyCopyArea(kSize, kMostReductions));
  // Whichever way up the picture is read, the middle of one half is red and that of the other green.
  const auto isRed = [](std::array<std::uint8_t, 4> pixel) { return pixel[0] > 240 && pixel[1] < 15; };
  const auto isGreen = [](std::array<std::uint8_t, 4> pixel) { return pixel[1] > 240 && pixel[0] < 15; };
  const auto one = picture.At({20, 10});
  const auto other = picture.At({20, 30});
  EXPECT_TRUE((isRed(one) && isGreen(other)) || (isGreen(one) && isRed(other)));
}

TEST_F(PixelTest, ATextureStoredAheadDrawsAsOneStoredWhenFirstWritten) {
  // Red rows above green ones, in a page and in a texture of only its copies, drawn from the top left corner of each.
  constexpr Vec2i kSize{64, 64};
  std::vector<std::uint8_t> rows;
  for (int row = 0; row < kSize.y; ++row) {
    for (int x = 0; x < kSize.x; ++x) rows.insert(rows.end(), {std::uint8_t(row < 32 ? 255 : 0), 0, 0, 255});
  }
  for (std::size_t at = rows.size() / 2; at < rows.size(); at += 4) rows[at + 1] = 255;
  for (const TextureLayout& layout :
       {TextureLayout{.size = kSize}, TextureLayout{.size = kSize, .holdsOnlyCopies = true}}) {
    const Rect uv = layout.holdsOnlyCopies ? OnlyCopyArea(kSize, kMostReductions) : Rect{{0, 0}, {1, 1}};
    const TextureId stored = renderer.CreateTexture(layout, {});
    renderer.WriteUnseenRows(stored, 0, rows);
    const Picture expected = DrawWhole(stored, uv);

    // Written at once, while its memory may still be on its way, and once it has come.
    for (const bool waits : {false, true}) {
      const TextureId texture = renderer.CreateTexture(layout, {});
      renderer.StoreAhead(texture);
      while (waits && renderer.IsStoringAhead(texture)) std::this_thread::yield();
      renderer.WriteUnseenRows(texture, 0, rows);
      EXPECT_EQ(MostApart(DrawWhole(texture, uv), expected), 0) << waits;
      EXPECT_FALSE(renderer.IsStoringAhead(texture));
      renderer.DestroyTexture(texture);
    }
    // Ones that go before they are ever used, while others wait.
    const TextureId waiting = renderer.CreateTexture(layout, {});
    renderer.StoreAhead(waiting);
    const TextureId dropped = renderer.CreateTexture(layout, {});
    renderer.StoreAhead(dropped);
    renderer.DestroyTexture(dropped);
    renderer.DestroyTexture(waiting);
    EXPECT_EQ(MostApart(DrawWhole(stored, uv), expected), 0);
    renderer.DestroyTexture(stored);
    // And one that the renderer drops at its end, with its memory perhaps still on its way.
    renderer.StoreAhead(renderer.CreateTexture(layout, {}));
  }
}

TEST_F(PixelTest, LargeTexturesGoingOnTheStoringThreadLeaveTheOthersWhole) {
  // A megabyte each, red rows above green ones.
  constexpr Vec2i kSize{512, 512};
  std::vector<std::uint8_t> rows;
  for (int row = 0; row < kSize.y; ++row) {
    for (int x = 0; x < kSize.x; ++x) rows.insert(rows.end(), {std::uint8_t(row < 256 ? 255 : 0), 0, 0, 255});
  }
  for (std::size_t at = rows.size() / 2; at < rows.size(); at += 4) rows[at + 1] = 255;
  const Rect uv{{0, 0}, {1, 1}};
  const auto made = [&](bool isAhead) {
    const TextureId texture = renderer.CreateTexture({.size = kSize}, {});
    if (isAhead) renderer.StoreAhead(texture);
    renderer.WriteUnseenRows(texture, 0, rows);
    return texture;
  };
  const TextureId first = made(false);
  const Picture expected = DrawWhole(first, uv);

  // Each goes while others are made, ahead and on this thread, and drawn from; their names may come back.
  TextureId last = first;
  for (const bool isAhead : {true, false, true, false}) {
    const TextureId next = made(isAhead);
    renderer.DestroyTexture(last);
    EXPECT_EQ(MostApart(DrawWhole(next, uv), expected), 0) << isAhead;
    last = next;
  }
  const TextureId kept = made(true);
  renderer.DestroyTexture(last);
  EXPECT_EQ(MostApart(DrawWhole(kept, uv), expected), 0);
}

TEST_F(PixelTest, APictureUnderWayShowsTheTexturesAsTheyWereWhenItWasSent) {
  // A megabyte, so that it goes on the storing thread: red rows above green ones, and then all blue.
  constexpr Vec2i kSize{512, 512};
  std::vector<std::uint8_t> rows;
  for (int row = 0; row < kSize.y; ++row) {
    for (int x = 0; x < kSize.x; ++x) rows.insert(rows.end(), {std::uint8_t(row < 256 ? 255 : 0), 0, 0, 255});
  }
  for (std::size_t at = rows.size() / 2; at < rows.size(); at += 4) rows[at + 1] = 255;
  std::vector<std::uint8_t> blue(rows.size());
  for (std::size_t at = 0; at < blue.size(); at += 4) blue[at + 2] = blue[at + 3] = 255;
  const Rect uv{{0, 0}, {1, 1}};
  const TextureId first = renderer.CreateTexture({.size = kSize}, rows);
  const Picture expected = DrawWhole(first, uv);
  renderer.DestroyTexture(first);

  for (const bool goes : {false, true}) {
    const TextureId texture = renderer.CreateTexture({.size = kSize}, rows);
    SendWhole(texture, uv);
    if (goes) {
      renderer.DestroyTexture(texture);
    } else {
      renderer.UpdateTexture(texture, 0, blue);
    }
    EXPECT_EQ(MostApart(renderer.ReadPicture(), expected), 0) << goes;
    if (goes) continue;
    // What was written meanwhile, in the order written, shows in the next picture.
    std::vector<std::uint8_t> green(rows.size());
    for (std::size_t at = 0; at < green.size(); at += 4) green[at + 1] = green[at + 3] = 255;
    const TextureId allGreen = renderer.CreateTexture({.size = kSize}, green);
    const Picture greenExpected = DrawWhole(allGreen, uv);
    renderer.DestroyTexture(allGreen);
    SendWhole(texture, uv);
    renderer.UpdateTexture(texture, 0, rows);
    renderer.UpdateTexture(texture, 0, green);
    EXPECT_EQ(MostApart(DrawWhole(texture, uv), greenExpected), 0);
    renderer.DestroyTexture(texture);
  }
}

TEST_F(PixelTest, MasksNestAndLeaveNoTrace) {
  Load().Find("Empty")->Add<Sketch>([](Painter& painter) {
    painter.PushMask([&] { painter.Fill({}, {{0, 0}, {20, 40}}); });
    painter.PushMask([&] { painter.Fill({}, {{0, 0}, {40, 20}}); }, MaskSide::Outside);
    painter.Fill({}, kScreen, kRed);
    painter.PopMask();
    painter.PopMask();
    painter.PushMask([&] { painter.Fill({}, {{20, 0}, {40, 20}}); });
    painter.Fill({}, kScreen, {0, 1, 0, 1});
    painter.PopMask();
  });
  ExpectPixels({{{10, 30}, 0xff0000}, {{30, 10}, 0x00ff00}, {{10, 10}, 0x0000ff}, {{30, 30}, 0x0000ff}});
}

TEST_F(PixelTest, WhatIsCutAroundAnOpaqueRectangleLooksAsIfDrawnWhole) {
  // A picture with a texture that changes from texel to texel, a translucent veil drawn over it whole, which the
  // rectangle in front cuts, and the same veil alone.
  constexpr Vec2i kSize{600, 500};
  std::vector<std::uint8_t> texels(std::size_t{4} * 64 * 64);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = static_cast<std::uint8_t>(at * 37 % 255);
  const TextureId texture = renderer.CreateTexture({.size = {64, 64}}, texels);
  const Rect whole{{0, 0}, Vec2(kSize)};
  const Rect cover{{120.3f, 100.2f}, {430.7f, 390.6f}};
  const auto draw = [&](bool hasCover) {
    Batcher batcher;
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    batcher.Add({.texture = texture, .shading = Shading::Blended}, Quad(whole, {100, 60, 20, 160}), whole);
    if (hasCover) batcher.Add({.shading = Shading::Opaque}, Quad(cover, {0, 255, 0, 255}), cover);
    renderer.Render(batcher.Finish());
    return renderer.ReadPicture();
  };
  const Picture cut = draw(true);
  const Picture alone = draw(false);
  ASSERT_EQ(renderer.ReadPicture().size, kSize);
  for (int y = 0; y < kSize.y; ++y) {
    for (int x = 0; x < kSize.x; ++x) {
      const Vec2 centre(x + 0.5f, y + 0.5f);
      const bool isCovered =
          centre.x > cover.min.x && centre.x < cover.max.x && centre.y > cover.min.y && centre.y < cover.max.y;
      const auto expected = isCovered ? std::array<std::uint8_t, 4>{0, 255, 0, 255} : alone.At({x, y});
      ASSERT_EQ(cut.At({x, y}), expected) << x << ", " << y;
    }
  }
}

TEST_F(PixelTest, ASpriteDrawnAsThePiecesAroundWhatShowsLooksAsIfDrawnWhole) {
  // A soft cloud on a clear page of 32x32 texels, which ends a texel short of a square, magnified over a ground that
  // changes from pixel to pixel, and the squares of 8 texels that hold every texel of it that is not wholly clear, and
  // one texel more for filtering.
  constexpr int kTexels = 32;
  constexpr int kCell = 8;
  std::vector<std::uint8_t> cloud(std::size_t{4} * kTexels * kTexels, 0);
  for (int y = 0; y < kTexels; ++y) {
    for (int x = 0; x < kTexels; ++x) {
      const float strength = std::clamp(1 - glm::length(Vec2(x - 15, y - 13)) / 9, 0.0f, 1.0f);
      const auto alpha = static_cast<std::uint8_t>(std::round(255 * strength));
      std::fill_n(cloud.begin() + 4 * (y * kTexels + x), 4, alpha);
    }
  }
  const auto isClearAround = [&](int cellX, int cellY) {
    for (int y = std::max(0, cellY * kCell - 1); y < std::min(kTexels, (cellY + 1) * kCell + 1); ++y) {
      for (int x = std::max(0, cellX * kCell - 1); x < std::min(kTexels, (cellX + 1) * kCell + 1); ++x) {
        if (cloud[4 * (y * kTexels + x) + 3] != 0) return false;
      }
    }
    return true;
  };
  const TextureId ground = renderer.CreateTexture({.size = {64, 64}}, TownTexels());
  const TextureId page = renderer.CreateTexture({.size = {kTexels, kTexels}}, cloud);
  constexpr Vec2i kSize{360, 360};
  const Rect sprite{{13.3f, 7.6f}, {333.3f, 327.6f}};
  const auto draw = [&](bool isPieced) {
    Batcher batcher;
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    const Rect whole{{0, 0}, Vec2(kSize)};
    batcher.Add({.texture = ground, .shading = Shading::Opaque}, Quad(whole, {255, 255, 255, 255}), whole);
    const auto add = [&](const Rect& uv) {
      const Rect area{sprite.At(uv.min), sprite.At(uv.max)};
      batcher.Add({.texture = page}, TexturedQuad(area, uv), area);
    };
    if (!isPieced) add({{0, 0}, {1, 1}});
    constexpr int kCells = kTexels / kCell;
    for (int cellY = 0; isPieced && cellY < kCells; ++cellY) {
      for (int cellX = 0; cellX < kCells; ++cellX) {
        const Vec2 corner = Vec2(cellX, cellY) / float{kCells};
        if (!isClearAround(cellX, cellY)) add({corner, corner + Vec2(1.0f / kCells)});
      }
    }
    renderer.Render(batcher.Finish());
    return renderer.ReadPicture();
  };
  const Picture whole = draw(false);
  const Picture pieced = draw(true);
  // Where pieces meet, the texture's coordinates are worked out over other triangles, and may round to the next level.
  EXPECT_LE(MostApart(whole, pieced), 1);
}

TEST_F(PixelTest, WhatIsCopiedFromTheKeptPictureLooksAsIfDrawnAgain) {
  // A town of translucent and opaque strips, a figure that moves over it, then a mask, then a change of the town's
  // texture, then water under the town that drifts: each picture looks as one drawn without a kept picture, give or
  // take the rounding of what is blended in another order.
  constexpr Vec2i kSize{600, 500};
  // Opaque where it is drawn without blending, as the baker sees to.
  std::vector<std::uint8_t> texels = TownTexels();
  const TextureId town = renderer.CreateTexture({.size = {64, 64}}, texels);
  Batcher keeping;
  std::optional<float> drift;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, float figureAt, bool isMasked) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    if (drift) AddWater(batcher, town, kSize, *drift);
    for (int strip = 0; strip < 14; ++strip) {
      const Rect area{{40.0f * static_cast<float>(strip), 0}, {40.0f * static_cast<float>(strip) + 75, 500}};
      const bool isOpaque = strip % 2 == 0;
      batcher.Add({.texture = town, .shading = isOpaque ? Shading::Opaque : Shading::Blended},
                  Quad(area, {100, 60, 20, isOpaque ? std::uint8_t{255} : std::uint8_t{160}}), area);
    }
    const Rect figure{{figureAt, 100}, {figureAt + 50, 300}};
    if (isMasked) {
      const Rect mask{{0, 0}, {300, 500}};
      batcher.Add({.shading = Shading::Stencil, .stencilBits = 1, .stencilValue = 1}, Quad(mask, kWhite), mask);
    }
    batcher.Add({.stencilBits = isMasked ? std::uint8_t{1} : std::uint8_t{0}, .stencilValue = 1},
                Quad(figure, {0, 200, 0, 200}), figure);
    renderer.Render(batcher.Finish(stamp));
    return renderer.ReadPicture();
  };
  const auto expectAlike = [&](float figureAt, bool isMasked) {
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), figureAt, isMasked);
    Batcher plain;
    const Picture expected = draw(plain, 0, figureAt, isMasked);
    ASSERT_EQ(kept.size, expected.size);
    const int most = MostApart(kept, expected);
    EXPECT_LE(most, 2) << figureAt;
  };
  for (const float figureAt : {100, 140, 180, 220}) expectAlike(figureAt, false);
  expectAlike(260, true);
  expectAlike(290, true);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 255 : 255 - texels[at];
  renderer.UpdateTexture(town, 0, texels);
  expectAlike(300, false);
  expectAlike(310, false);
  for (const float at : {0.01f, 0.02f, 0.03f}) {
    drift = at;
    expectAlike(320, false);
  }
}

TEST_F(PixelTest, AKeptPictureDrawnOnAgainWhereItChangedLooksAsIfDrawnAnew) {
  // Strips of a town with a sign among them whose colour changes, and a figure last that stands still and then walks
  // on; over the clear, and laid over water that drifts. The kept picture is drawn on again only where they change,
  // and each picture looks as one drawn without a kept picture, give or take the rounding of blending in another order.
  constexpr Vec2i kSize{600, 500};
  std::vector<std::uint8_t> texels = TownTexels();
  const TextureId town = renderer.CreateTexture({.size = {64, 64}}, texels);
  // Drawn from only far from what changes.
  const TextureId edge = renderer.CreateTexture({.size = {64, 64}}, texels);
  const DrawList* last = nullptr;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, std::optional<float> drift, std::uint8_t sign,
                        float figureAt) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    if (drift) AddWater(batcher, town, kSize, *drift);
    for (int strip = 0; strip < 14; ++strip) {
      const Rect area{{40.0f * static_cast<float>(strip), 0}, {40.0f * static_cast<float>(strip) + 75, 500}};
      batcher.Add({.texture = strip == 13 ? edge : town, .shading = Shading::Blended}, Quad(area, {100, 60, 20, 160}),
                  area);
      if (strip != 6) continue;
      const Rect board{{250.5f, 200.25f}, {330.5f, 260.75f}};
      batcher.Add({.texture = town, .shading = Shading::Blended}, Quad(board, {sign, 200, 40, 220}), board);
    }
    const Rect figure{{figureAt, 100}, {figureAt + 50, 300}};
    batcher.Add({.texture = town, .shading = Shading::Blended}, Quad(figure, {0, 200, 0, 200}), figure);
    last = &batcher.Finish(stamp);
    renderer.Render(*last);
    return renderer.ReadPicture();
  };
  for (const std::optional<float> water : {std::optional<float>{}, std::optional<float>{0.0f}}) {
    Batcher keeping;
    float drift = 0;
    const auto expectAlike = [&](std::uint8_t sign, float figureAt) {
      drift += 0.01f;
      const std::optional<float> shift = water ? std::optional(drift) : std::nullopt;
      const Picture kept = draw(keeping, renderer.KeptPictureStamp(), shift, sign, figureAt);
      const bool isPatched = last->passes[0].target == PassTarget::Kept && !last->passes[0].clear;
      Batcher plain;
      const Picture expected = draw(plain, 0, shift, sign, figureAt);
      const int most = MostApart(kept, expected);
      EXPECT_LE(most, 2) << static_cast<int>(sign) << ", " << figureAt;
      return isPatched;
    };
    expectAlike(10, 100);
    expectAlike(10, 100);
    expectAlike(10, 100);
    EXPECT_TRUE(expectAlike(90, 100)) << "the sign changes in the middle of the run";
    EXPECT_FALSE(expectAlike(90, 100));
    EXPECT_TRUE(expectAlike(90, 140)) << "the figure walks on, out of the run";
    EXPECT_FALSE(expectAlike(90, 180));
    // The patched picture still holds what it was first drawn from.
    const std::uint64_t stamp = renderer.KeptPictureStamp();
    renderer.UpdateTexture(edge, 0, texels);
    EXPECT_NE(renderer.KeptPictureStamp(), stamp);
  }
}

TEST_F(PixelTest, AKeptPictureLaidAroundWhatMovesAmongWhatItHoldsLooksAsIfDrawnAnew) {
  // Strips of a town laid over drifting water, a figure among them that walks on in every picture, and a haze over
  // all of it that the figure walks under. The kept picture holds the strips and the haze and is not drawn again; the
  // figure is drawn in a hole around it with all that lies there, and each picture looks as one drawn without a kept
  // picture, give or take the rounding of blending in another order.
  const StripTown town{
      .texture = renderer.CreateTexture({.size = {64, 64}}, TownTexels()),
      .figureStrip = 6,
      .cover = {.area = {{0, 150}, {600, 250}}, .color = {200, 200, 220, 90}, .shading = Shading::Blended}};
  Batcher keeping;
  // The first picture has nothing to keep, and the renderer makes its kept picture in the second.
  for (int step = 0; step < 6; ++step) {
    const float drift = 0.01f * static_cast<float>(step);
    const float figureAt = 100.25f + 30.5f * static_cast<float>(step);
    const Rect figure{{figureAt, 100.5f}, {figureAt + 50, 300.25f}};
    const Picture kept = DrawStripTown(keeping, renderer.KeptPictureStamp(), town, drift, figure);
    const bool drawsKept = drawn->passes[0].target == PassTarget::Kept;
    Batcher plain;
    const Picture expected = DrawStripTown(plain, 0, town, drift, figure);
    EXPECT_LE(MostApart(kept, expected), 2) << step;
    if (step >= 3) {
      EXPECT_FALSE(drawsKept) << step << ": the kept picture stands around the figure";
    }
  }
}

TEST_F(PixelTest, AKeptPictureOfATownOverPartOfTheScreenIsLaidOnlyThereAndLooksAsIfDrawnAnew) {
  // Twelve strips over the left of the drifting water, a figure among them, and a haze over them: kept and laid over
  // the cells that the strips draw on, each picture looks as one drawn without a kept picture.
  const StripTown town{
      .texture = renderer.CreateTexture({.size = {64, 64}}, TownTexels()),
      .figureStrip = 4,
      .cover = {.area = {{0, 150}, {515, 250}}, .color = {200, 200, 220, 90}, .shading = Shading::Blended},
      .strips = 12};
  Batcher keeping;
  for (int step = 0; step < 6; ++step) {
    const float drift = 0.01f * static_cast<float>(step);
    const Rect figure{{120.25f, 100.5f}, {170.25f, 300.25f}};
    const Picture kept = DrawStripTown(keeping, renderer.KeptPictureStamp(), town, drift, figure);
    std::vector<Rect> laid;
    for (const DrawCall& call : drawn->passes.back().calls) {
      if (call.state.shading != Shading::Kept && call.state.shading != Shading::SolidKept) continue;
      for (std::uint32_t index = call.firstIndex; index < call.firstIndex + call.indexCount; index += 6) {
        Rect part{drawn->vertices.at(drawn->indices.at(index)).position, {}};
        part.max = part.min;
        for (std::uint32_t at = index; at < index + 6; ++at) {
          const Vec2 corner = drawn->vertices.at(drawn->indices.at(at)).position;
          part = {glm::min(part.min, corner), glm::max(part.max, corner)};
        }
        laid.push_back(part);
      }
    }
    Batcher plain;
    const Picture expected = DrawStripTown(plain, 0, town, drift, figure);
    EXPECT_LE(MostApart(kept, expected), 2) << step;
    if (step >= 3) {
      ASSERT_FALSE(laid.empty()) << step << ": the kept picture stands for the town";
      for (const Rect& part : laid) EXPECT_LE(part.max.x, 544) << step << ": laid only over the town's cells";
    }
  }
}

TEST_F(PixelTest, AKeptPictureNeedsNoHoleForWhatMovesUnderAnOpaquePanel) {
  // Strips of a town over drifting water, a broad figure among them that moves in every picture, and over them a
  // window's opaque middle that wholly hides the figure. A hole around the figure would hold too many changes of
  // drawing to pay; the kept picture is laid without one, and each picture looks as one drawn without a kept picture.
  const StripTown town{
      .texture = renderer.CreateTexture({.size = {64, 64}}, TownTexels()),
      .figureStrip = 9,
      .cover = {.area = {{60, 100}, {560, 400}}, .color = {230, 210, 170, 255}, .shading = Shading::Opaque}};
  Batcher keeping;
  for (int step = 0; step < 6; ++step) {
    const float drift = 0.01f * static_cast<float>(step);
    const float figureAt = 100.25f + 20.5f * static_cast<float>(step);
    const Rect figure{{figureAt, 120.5f}, {figureAt + 220, 380.25f}};
    const Picture kept = DrawStripTown(keeping, renderer.KeptPictureStamp(), town, drift, figure);
    const bool drawsKept = drawn->passes[0].target == PassTarget::Kept;
    const bool laysKept = std::ranges::any_of(drawn->passes.back().calls, [](const DrawCall& call) {
      return call.state.shading == Shading::Kept || call.state.shading == Shading::SolidKept;
    });
    Batcher plain;
    const Picture expected = DrawStripTown(plain, 0, town, drift, figure);
    EXPECT_LE(MostApart(kept, expected), 2) << step;
    if (step >= 3) {
      EXPECT_FALSE(drawsKept) << step;
      EXPECT_TRUE(laysKept) << step << ": the kept picture stands under the panel";
    }
  }
}

TEST_F(PixelTest, AKeptPictureStandsWhileRowsThatItDidNotDrawFromComeIn) {
  // A page whose first band of rows is in, drawn from by a town that the kept picture holds.
  constexpr Vec2i kSize{100, 80};
  constexpr int kBand = 16;
  std::vector<std::uint8_t> texels(std::size_t{4} * 16 * 2 * kBand);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 255 : at * 29 % 251;
  const std::span<const std::uint8_t> upper = std::span(texels).first(texels.size() / 2);
  const std::span<const std::uint8_t> lower = std::span(texels).last(texels.size() / 2);
  const TextureId page = renderer.CreateTexture({.size = {16, 2 * kBand}}, {});
  renderer.WriteUnseenRows(page, 0, upper);
  Batcher batcher;
  const auto draw = [&] {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    for (int tile = 0; tile < 10; ++tile) {
      const Rect area{{10.0f * static_cast<float>(tile), 0}, {10.0f * static_cast<float>(tile) + 15, 70}};
      batcher.Add({.texture = page}, TexturedQuad(area, {{0, 0}, {1, 0.4f}}), area);
    }
    const DrawList& list = batcher.Finish(renderer.KeptPictureStamp());
    renderer.Render(list);
    return list.passes.front().target == PassTarget::Kept;
  };
  // The first kept picture is made twice: making its texture changes the stamp.
  for (int picture = 0; picture < 3; ++picture) draw();
  EXPECT_FALSE(draw());
  const Picture kept = renderer.ReadPicture();

  const std::uint64_t stamp = renderer.KeptPictureStamp();
  renderer.WriteUnseenRows(page, kBand, lower);
  EXPECT_EQ(renderer.KeptPictureStamp(), stamp);
  EXPECT_FALSE(draw());
  EXPECT_EQ(renderer.ReadPicture().rgba, kept.rgba);

  // Rows written again may have been drawn from.
  renderer.UpdateTexture(page, 0, upper);
  EXPECT_NE(renderer.KeptPictureStamp(), stamp);
  EXPECT_TRUE(draw());
}

TEST_F(PixelTest, AKeptPictureMovedWithThePanningCameraLooksAsIfDrawnAgain) {
  // Overlapping tiles of a texture, translucent and opaque, at fractions of a pixel, on a town larger than the screen,
  // seen from a camera that pans by whole pixels in every direction, and once by more than the screen and back. The
  // town starts the picture, or lies over water that drifts, where the kept picture is laid over the water.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  int moves = 0;
  std::optional<float> drift;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    const Rect screen = batcher.Screen();
    if (drift) {
      batcher.Add({.texture = town, .shading = Shading::Opaque},
                  TexturedQuad(screen, {{*drift, 0}, {*drift + 0.5f, 0.5f}}, {0, 90, 120, 255}), screen);
    }
    for (int tile = 0; tile < 96; ++tile) {
      const Vec2 corner = TileCorner(tile);
      const Rect area{corner + camera, corner + camera + Vec2(70, 80)};
      const Rect shown{glm::max(area.min, screen.min), glm::min(area.max, screen.max)};
      if (shown.Size().x <= 0 || shown.Size().y <= 0) continue;
      const bool isOpaque = tile % 3 == 0;
      const std::array<std::uint8_t, 4> color{200, 150, 100, isOpaque ? std::uint8_t{255} : std::uint8_t{170}};
      batcher.Add({.texture = town, .shading = isOpaque ? Shading::Opaque : Shading::Blended},
                  TexturedQuad(area, {{0.05f, 0.1f}, {0.95f, 0.85f}}, color), shown);
    }
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    // Laid over the water, the kept picture may be laid where it was drawn, shifted with the camera, and left as it is.
    moves += FollowsTheCamera(list) ? 1 : 0;
    return renderer.ReadPicture();
  };
  for (const bool isOverWater : {false, true}) {
    Batcher keeping;
    Vec2 camera{0.37f, 0.61f};
    moves = 0;
    // The renderer's stamp changes when it first makes its kept picture, which is then drawn again.
    for (const Vec2& move : {Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(-7, 0), Vec2(0, 5), Vec2(12, -9), Vec2(-3, 11),
                             Vec2(40, 33), Vec2(-400, 0), Vec2(400, 0), Vec2(1, 1), Vec2(0, 0)}) {
      camera += move;
      if (isOverWater) drift = drift.value_or(0) + 0.01f;
      const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera);
      Batcher plain;
      const Picture expected = draw(plain, 0, camera);
      ASSERT_EQ(kept.size, expected.size);
      const int most = MostApart(kept, expected);
      // What is laid over the water is blended in another order, which rounds differently. The driver works a
      // triangle's texture coordinates out from where it lies on the screen: moved by whole pixels, a tile may come
      // out a level apart in places.
      EXPECT_LE(most, isOverWater ? 2 : 1) << camera.x << ", " << camera.y;
    }
    // All but the first pictures, the one that rests, the one that passes the screen and the one that comes back from
    // there to what the kept picture holds. Over the water the kept picture is left where it was while the camera
    // pans, and moved once the camera rests, after the screen has been drawn.
    EXPECT_EQ(moves, isOverWater ? 7 : 6) << isOverWater;
  }
}

TEST_F(PixelTest, FogThatTheKeptPictureHoldsOverAWalkingFigureLooksAsIfDrawnAgain) {
  // Tiles of a town larger than the screen, a figure that walks on in every picture, and patches of fog drawn after
  // the figure, seen from a camera that rests, pans and rests again, while the figure walks under a patch. The kept
  // picture holds the fog, laid around a hole where the figure is under it, or without the patch that lies over the
  // figure; the town starts the picture, or lies over water that drifts.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  constexpr std::array<std::uint8_t, 4> kFog{210, 215, 230, 150};
  std::optional<float> drift;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera, float figureAt, int& fogDrawn) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    const Rect screen = batcher.Screen();
    if (drift) {
      auto water = Quad(screen, {0, 90, 120, 255});
      for (ScreenVertex& corner : water) corner.uv.x += *drift;
      batcher.Add({.texture = town, .shading = Shading::Opaque}, water, screen);
    }
    AddTownTiles(batcher, town, camera, [](int tile) { return tile % 3 == 0; });
    const Vec2 figure = Vec2(figureAt, 60.5f) + camera;
    AddOnScreen(batcher, {.texture = town}, {figure, figure + Vec2(20, 30)}, {0, 200, 0, 200});
    for (const Vec2& patch : {Vec2(180.5f, 40.25f), Vec2(20.5f, 130.25f), Vec2(240.5f, 150.25f)}) {
      AddOnScreen(batcher, {.texture = town}, {patch + camera, patch + camera + Vec2(60, 45)}, kFog);
    }
    batcher.EndView();
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    const std::span screenPass = std::span(list.passes).subspan(list.passes.front().target == PassTarget::Kept);
    // The patches of fog drawn whole on the screen, two triangles each.
    fogDrawn = 0;
    for (const DrawPass& pass : screenPass) {
      for (const DrawCall& call : pass.calls) {
        for (std::uint32_t index = call.firstIndex; index < call.firstIndex + call.indexCount; index += 6) {
          fogDrawn += !call.state.clip && list.vertices.at(list.indices.at(index)).color == kFog ? 1 : 0;
        }
      }
    }
    return renderer.ReadPicture();
  };
  for (const bool isOverWater : {false, true}) {
    Batcher keeping;
    Vec2 camera{0.37f, 0.61f};
    float figureAt = 100.25f;
    int fogOnScreen = 0;
    int fogOnScreenPlainly = 0;
    for (const Vec2& move : {Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(-7, 0), Vec2(0, 5), Vec2(12, -9),
                             Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(-3, 2), Vec2(0, 0)}) {
      camera += move;
      figureAt += 9.5f;
      if (isOverWater) drift = drift.value_or(0) + 0.01f;
      int fogDrawn = 0;
      const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera, figureAt, fogDrawn);
      fogOnScreen += fogDrawn;
      Batcher plain;
      const Picture expected = draw(plain, 0, camera, figureAt, fogDrawn);
      fogOnScreenPlainly += fogDrawn;
      ASSERT_EQ(kept.size, expected.size);
      // What is laid over the water is blended in another order, which rounds differently; a kept picture that has
      // moved may round by one, as it does here without the fog.
      EXPECT_LE(MostApart(kept, expected), isOverWater ? 2 : 1) << figureAt;
    }
    EXPECT_LT(fogOnScreen * 2, fogOnScreenPlainly) << isOverWater;
  }
}

TEST_F(PixelTest, FogTakenIntoTheKeptPictureOnceItStopsChangingLooksAsIfDrawnAgain) {
  // A resting town over drifting water and a figure that walks, under fog whose colour changes in one picture: the kept
  // picture is drawn anew without the fog, and some pictures later with it.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  bool isFogOnScreen = false;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, int picture, bool& isFogKept) {
    isFogOnScreen = false;
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    auto water = Quad(batcher.Screen(), {0, 90, 120, 255});
    for (ScreenVertex& corner : water) corner.uv.x += 0.01f * static_cast<float>(picture);
    batcher.Add({.texture = town, .shading = Shading::Opaque}, water, batcher.Screen());
    AddTownTiles(batcher, town, {0.37f, 0.61f}, [](int tile) { return tile % 3 == 0; });
    const Vec2 figure(20.25f + 3.5f * static_cast<float>(picture), 60.5f);
    AddOnScreen(batcher, {.texture = town}, {figure, figure + Vec2(20, 30)}, {0, 200, 0, 200});
    const std::array<std::uint8_t, 4> fog{210, static_cast<std::uint8_t>(picture < 3 ? 215 : 205), 230, 150};
    AddOnScreen(batcher, {.texture = town}, {{180.5f, 40.25f}, {270.5f, 175.25f}}, fog);
    batcher.EndView();
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    isFogKept = false;
    for (const DrawPass& pass : list.passes) {
      for (const DrawCall& call : pass.calls) {
        const auto indices = std::span(list.indices).subspan(call.firstIndex, call.indexCount);
        const bool isFog =
            std::ranges::any_of(indices, [&](std::uint32_t at) { return list.vertices[at].color == fog; });
        isFogKept = isFogKept || (isFog && pass.target == PassTarget::Kept);
        isFogOnScreen = isFogOnScreen || (isFog && pass.target == PassTarget::Screen);
      }
    }
    return renderer.ReadPicture();
  };
  Batcher keeping;
  int lastFogKeptAt = 0;
  bool isFogLaid = false;
  for (int picture = 0; picture < 30; ++picture) {
    bool isFogKept = false;
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), picture, isFogKept);
    if (isFogKept) lastFogKeptAt = picture;
    isFogLaid = !isFogOnScreen;
    Batcher plain;
    const Picture expected = draw(plain, 0, picture, isFogKept);
    ASSERT_EQ(kept.size, expected.size);
    // Laid over the water, the fog is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << picture;
  }
  // Drawn on the kept picture once more, the fog is laid with it from then on.
  EXPECT_GT(lastFogKeptAt, 3);
  EXPECT_TRUE(isFogLaid);
}

TEST_F(PixelTest, AKeptPictureFollowsThePanningCameraAroundWhatDidNotMoveWithItAndLooksAsIfDrawnAgain) {
  // Tiles of a town over drifting water, larger than the screen, and among them a figure that stands while the kept
  // picture is first drawn and then walks while the camera pans, and a puff of smoke that changes in every picture.
  // The kept picture follows the camera in every picture of the pan, with the figure and the smoke drawn anew around
  // where they were and where they are, and each picture looks as one drawn without a kept picture.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  struct Step {
    Vec2 camera;
    float figureAt;
    int puff;
  };
  bool isFollowed = false;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, const Step& step, float drift) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    const Rect screen = batcher.Screen();
    batcher.Add({.texture = town, .shading = Shading::Opaque},
                TexturedQuad(screen, {{drift, 0}, {drift + 0.5f, 0.5f}}, {0, 90, 120, 255}), screen);
    for (int tile = 0; tile < 96; ++tile) {
      const Vec2 corner = TileCorner(tile);
      const bool isOpaque = tile % 12 == 0;
      AddOnScreen(batcher, {.texture = town, .shading = isOpaque ? Shading::Opaque : Shading::Blended},
                  {corner + step.camera, corner + step.camera + Vec2(70, 80)}, {{0.05f, 0.1f}, {0.95f, 0.85f}},
                  {200, 150, 100, isOpaque ? std::uint8_t{255} : std::uint8_t{170}});
      if (tile == 40) {
        const Vec2 figure = Vec2(step.figureAt, 60.5f) + step.camera;
        AddOnScreen(batcher, {.texture = town}, {figure, figure + Vec2(20, 40)}, {{0.5f, 0.5f}, {0.7f, 0.9f}},
                    {0, 200, 0, 200});
      }
      if (tile == 55) {
        const Vec2 puff = Vec2(150.25f, 90.5f) + step.camera;
        AddOnScreen(batcher, {.texture = town}, {puff, puff + Vec2(16, 16)}, {{0.1f, 0.1f}, {0.3f, 0.3f}},
                    {220, 220, 220, static_cast<std::uint8_t>(100 + 20 * step.puff)});
      }
    }
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    isFollowed = FollowsTheCamera(list);
    return renderer.ReadPicture();
  };
  Batcher keeping;
  Vec2 camera{0.37f, 0.61f};
  float figureAt = 40.25f;
  float drift = 0;
  // Three pictures at rest, with the figure standing, put it on the kept picture; then the camera pans, once by more
  // than a third of the screen, and rests while the figure walks on.
  int picture = 0;
  for (const Vec2& move : {Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(-7, 0), Vec2(-5, 2), Vec2(-6, 3), Vec2(4, -3),
                           Vec2(9, 0), Vec2(3, 4), Vec2(-120, 0), Vec2(-2, -6), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0)}) {
    const bool isPanning = move != Vec2(0, 0);
    camera += move;
    if (++picture > 3) figureAt += 3.5f;
    drift += 0.01f;
    const Step step{.camera = camera, .figureAt = figureAt, .puff = isPanning ? static_cast<int>(camera.x) % 5 : 0};
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), step, drift);
    const bool isKeptFollowed = isFollowed;
    Batcher plain;
    const Picture expected = draw(plain, 0, step, drift);
    ASSERT_EQ(kept.size, expected.size);
    // What is laid over the water is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << camera.x << ", " << camera.y;
    if (isPanning) {
      EXPECT_TRUE(isKeptFollowed) << camera.x << ", " << camera.y;
    }
  }
}

TEST_F(PixelTest, FogThatTheKeptPictureHoldsOverSmokeThatDriftsWhileTheCameraPansLooksAsIfDrawnAgain) {
  // Tiles of a town over drifting water, larger than the screen, a puff of smoke among them, a figure after them that
  // walks in every picture, and patches of fog drawn after the figure, one of them over the smoke. The kept picture
  // takes in the fog while the camera rests; when the camera pans by more than a third of the screen, the smoke drifts
  // on, and the kept picture is moved and drawn again where it showed the smoke: there it must hold the fog as well,
  // or the fog is missing from where the smoke was once the kept picture is laid again.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  constexpr std::array<std::uint8_t, 4> kFog{210, 215, 230, 150};
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera, float figureAt, float puffAt, float drift) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    const Rect screen = batcher.Screen();
    auto water = Quad(screen, {0, 90, 120, 255});
    for (ScreenVertex& corner : water) corner.uv.x += drift;
    batcher.Add({.texture = town, .shading = Shading::Opaque}, water, screen);
    AddTownTiles(
        batcher, town, camera, [](int tile) { return tile % 4 != 0; },
        [&](int tile, Vec2 /*corner*/) {
          if (tile == 55) {
            const Vec2 at = Vec2(puffAt, 90.5f) + camera;
            AddOnScreen(batcher, {.texture = town}, {at, at + Vec2(16, 16)}, {220, 220, 220, 160});
          }
        });
    const Vec2 figure = Vec2(figureAt, 30.5f) + camera;
    AddOnScreen(batcher, {.texture = town}, {figure, figure + Vec2(20, 30)}, {0, 200, 0, 200});
    for (const Vec2& patch : {Vec2(140.5f, 80.25f), Vec2(20.5f, 130.25f), Vec2(200.5f, 150.25f)}) {
      AddOnScreen(batcher, {.texture = town}, {patch + camera, patch + camera + Vec2(60, 45)}, kFog);
    }
    batcher.EndView();
    renderer.Render(batcher.Finish(stamp));
    return renderer.ReadPicture();
  };
  Batcher keeping;
  Vec2 camera{0.37f, 0.61f};
  float figureAt = 20.25f;
  float drift = 0;
  float puffAt = 150.25f;
  for (const Vec2& move :
       {Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(-7, 0), Vec2(-5, 2), Vec2(-6, 3), Vec2(4, -3),
        Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(-120, 0), Vec2(-2, -6), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0)}) {
    camera += move;
    figureAt += 3.5f;
    drift += 0.01f;
    if (move.x < -100) puffAt += 24;
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera, figureAt, puffAt, drift);
    Batcher plain;
    const Picture expected = draw(plain, 0, camera, figureAt, puffAt, drift);
    ASSERT_EQ(kept.size, expected.size);
    // What is laid over the water is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << camera.x << ", " << camera.y;
  }
}

TEST_F(PixelTest, AKeptPictureFollowsThePanningCameraWhileFiguresWalkUnderTheFogItHolds) {
  // Tiles of a town over drifting water, larger than the screen, a figure among them that stands while the camera
  // rests and then walks, and three after them that walk in every picture, each under a patch of fog drawn after
  // them. The kept picture takes in the fog with holes under it where the three are; while the camera pans, a little
  // or by more than a third of the screen, it follows the camera with those holes, the holes around the figure among
  // the tiles and the gaps at the screen's edges, and each picture looks as one drawn without a kept picture.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  constexpr std::array<std::uint8_t, 4> kFog{210, 215, 230, 150};
  constexpr std::array kPatches{Vec2(140.5f, 80.25f), Vec2(20.5f, 130.25f), Vec2(200.5f, 120.25f)};
  bool isFollowed = false;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera, float walked, float drift) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddWater(batcher, town, kSize, drift);
    AddTownTiles(
        batcher, town, camera, [](int tile) { return tile % 4 != 0; },
        [&](int tile, Vec2 /*corner*/) {
          if (tile == 40) {
            const Vec2 figure = Vec2(60.25f + std::max(walked - 8, 0.0f), 20.5f) + camera;
            AddOnScreen(batcher, {.texture = town}, {figure, figure + Vec2(20, 40)}, {0, 200, 0, 200});
          }
        });
    for (const Vec2& patch : kPatches) {
      const Vec2 figure = patch + Vec2(8 + walked, 6.5f) + camera;
      AddOnScreen(batcher, {.texture = town}, {figure, figure + Vec2(20, 30)}, {0, 200, 0, 200});
    }
    for (const Vec2& patch : kPatches) {
      AddOnScreen(batcher, {.texture = town}, {patch + camera, patch + camera + Vec2(60, 45)}, kFog);
    }
    batcher.EndView();
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    isFollowed = FollowsTheCamera(list);
    return renderer.ReadPicture();
  };
  Batcher keeping;
  Vec2 camera{0.37f, 0.61f};
  float walked = 0;
  float drift = 0;
  for (const Vec2& move : {Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(-7, 0), Vec2(-5, 2), Vec2(-6, 3),
                           Vec2(4, -3), Vec2(0, 0), Vec2(0, 0), Vec2(-120, 0), Vec2(-2, -6), Vec2(0, 0), Vec2(0, 0)}) {
    camera += move;
    walked += 2;
    drift += 0.01f;
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera, walked, drift);
    const bool isKeptFollowed = isFollowed;
    Batcher plain;
    const Picture expected = draw(plain, 0, camera, walked, drift);
    ASSERT_EQ(kept.size, expected.size);
    // What is laid over the water is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << camera.x << ", " << camera.y;
    if (move != Vec2(0, 0)) {
      EXPECT_TRUE(isKeptFollowed) << camera.x << ", " << camera.y;
    }
  }
}

TEST_F(PixelTest, AKeptPictureThatLosesTheFogItHoldsWhileTheCameraPansFollowsTheCameraAgain) {
  // Tiles of a town over drifting water, larger than the screen, a figure after them that walks in every picture,
  // and patches of fog after the figure, which the kept picture takes in while the camera rests. While the camera
  // pans, one patch of fog thins, and the kept picture no longer holds the fog as it is: that picture is drawn whole,
  // and the kept picture is drawn again with the town, to follow the camera from the next picture on. Once the camera
  // rests, the kept picture takes in the fog again. Each picture looks as one drawn without a kept picture.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  constexpr std::array kPatches{Vec2(140.5f, 80.25f), Vec2(20.5f, 130.25f), Vec2(200.5f, 20.25f)};
  bool isFollowed = false;
  std::size_t calls = 0;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera, float walked, float drift,
                        std::uint8_t thinFog) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddWater(batcher, town, kSize, drift);
    AddTownTiles(batcher, town, camera, [](int tile) { return tile % 4 != 0; });
    const Vec2 figure = Vec2(90.25f + walked, 20.5f) + camera;
    AddOnScreen(batcher, {.texture = town}, {figure, figure + Vec2(20, 30)}, {0, 200, 0, 200});
    for (std::size_t patch = 0; patch < kPatches.size(); ++patch) {
      const std::uint8_t alpha = patch == 0 ? thinFog : std::uint8_t{150};
      const Vec2 at = kPatches[patch] + camera;
      AddOnScreen(batcher, {.texture = town}, {at, at + Vec2(60, 45)}, {210, 215, 230, alpha});
    }
    batcher.EndView();
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    isFollowed = FollowsTheCamera(list);
    calls = 0;
    for (const DrawPass& pass : list.passes) calls += pass.calls.size();
    return renderer.ReadPicture();
  };
  struct Step {
    Vec2 move;
    std::uint8_t thinFog = 150;
    /// Whether the kept picture follows the camera in this picture.
    bool isFollowed = false;
  };
  Batcher keeping;
  Vec2 camera{0.37f, 0.61f};
  float walked = 0;
  float drift = 0;
  // How many draw calls each picture took.
  std::vector<std::size_t> callsByStep;
  for (const Step& step : {Step{}, Step{}, Step{}, Step{}, Step{{-7, 0}, 150, true}, Step{{-5, 2}, 150, true},
                           Step{{-6, 3}, 110}, Step{{-4, 1}, 110, true}, Step{{-6, -2}, 110, true},
                           Step{{-3, 0}, 110, true}, Step{{}, 110}, Step{{}, 110}, Step{{}, 110}}) {
    camera += step.move;
    walked += 2;
    drift += 0.01f;
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera, walked, drift, step.thinFog);
    EXPECT_EQ(isFollowed, step.isFollowed) << camera.x << ", " << camera.y;
    callsByStep.push_back(calls);
    Batcher plain;
    const Picture expected = draw(plain, 0, camera, walked, drift, step.thinFog);
    ASSERT_EQ(kept.size, expected.size);
    // What is laid over the water is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << camera.x << ", " << camera.y;
  }
  // The last picture, at rest, draws as few calls as the one before the pan: the fog is on the kept picture again.
  EXPECT_EQ(callsByStep.back(), callsByStep.at(3));
}

TEST_F(PixelTest, AKeptPictureThatCannotFollowThePanningCameraForWhatChangedIsDrawnAgainToFollowIt) {
  // Tiles of a town over drifting water, larger than the screen, with flags among them all over the screen. The kept
  // picture is drawn while the camera rests; as the camera starts to pan, every flag is raised, and holes around all
  // of them, where they were and where they are, would cost too much: that picture is drawn whole, and the kept
  // picture is drawn again with the town as it is now, to follow the camera from the next picture on. Each picture
  // looks as one drawn without a kept picture.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  bool isFollowed = false;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera, float raised, float drift) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddWater(batcher, town, kSize, drift);
    AddTownTiles(
        batcher, town, camera, [](int tile) { return tile % 4 != 0; },
        [&](int tile, Vec2 corner) {
          if (tile % 3 == 1) {
            const Vec2 flag = corner + camera + Vec2(20.25f, 40.5f - raised);
            AddOnScreen(batcher, {.texture = town}, {flag, flag + Vec2(14, 10)}, {220, 30, 30, 220});
          }
        });
    batcher.EndView();
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    isFollowed = FollowsTheCamera(list);
    return renderer.ReadPicture();
  };
  struct Step {
    Vec2 move;
    float raised = 0;
    /// Whether the kept picture follows the camera in this picture.
    bool isFollowed = false;
  };
  Batcher keeping;
  Vec2 camera{0.37f, 0.61f};
  float drift = 0;
  for (const Step& step : {Step{}, Step{}, Step{}, Step{{-7, 0}, 25}, Step{{-5, 2}, 25, true}, Step{{-6, 3}, 25, true},
                           Step{{-4, 1}, 25, true}, Step{{}, 25}, Step{{}, 25}}) {
    camera += step.move;
    drift += 0.01f;
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera, step.raised, drift);
    EXPECT_EQ(isFollowed, step.isFollowed) << camera.x << ", " << camera.y;
    Batcher plain;
    const Picture expected = draw(plain, 0, camera, step.raised, drift);
    ASSERT_EQ(kept.size, expected.size);
    // What is laid over the water is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << camera.x << ", " << camera.y;
  }
}

TEST_F(PixelTest, AKeptPictureDrawnAgainForAPanLeavesOutWhatDidNotMoveWithTheCamera) {
  // Tiles of a town over drifting water, larger than the screen, with a crowd of small figures on one tile that walk
  // in every picture. The kept picture is laid around holes for the crowd while the camera rests. The camera then
  // jumps by two thirds of the screen: following it would take too many calls for the gap it leaves, so that picture
  // is drawn whole and the kept picture is drawn again for the pan, with the crowd. In the next picture the crowd
  // would take holes where it was and where it is, more than can be passed over: that picture is drawn whole too, and
  // the kept picture is drawn once more, with only what moved with the camera, to follow it from then on. Each picture
  // looks as one drawn without a kept picture.
  constexpr Vec2i kSize{300, 200};
  constexpr int kCrowd = 13;
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  bool isFollowed = false;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera, float walked, float drift) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddWater(batcher, town, kSize, drift);
    AddTownTiles(
        batcher, town, camera, [](int tile) { return tile % 4 != 0; },
        [&](int tile, Vec2 corner) {
          if (tile != 44) return;
          for (int figure = 0; figure < kCrowd; ++figure) {
            const Vec2 at = corner + camera + Vec2(4.25f + 4 * static_cast<float>(figure), 30.5f + walked);
            AddOnScreen(batcher, {.texture = town, .shading = Shading::Opaque}, {at, at + Vec2(3, 3)},
                        {0, 200, 0, 255});
          }
        });
    batcher.EndView();
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    isFollowed = FollowsTheCamera(list);
    return renderer.ReadPicture();
  };
  struct Step {
    Vec2 move;
    /// Whether the kept picture follows the camera in this picture.
    bool isFollowed = false;
  };
  Batcher keeping;
  Vec2 camera{0.37f, 0.61f};
  float walked = 0;
  float drift = 0;
  for (const Step& step : {Step{}, Step{}, Step{}, Step{{-200, 0}}, Step{{-5, 2}}, Step{{-6, 3}, true},
                           Step{{-4, 1}, true}, Step{{-3, 0}, true}, Step{{-5, -1}, true}}) {
    camera += step.move;
    walked += 1;
    drift += 0.01f;
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera, walked, drift);
    EXPECT_EQ(isFollowed, step.isFollowed) << camera.x << ", " << camera.y;
    Batcher plain;
    const Picture expected = draw(plain, 0, camera, walked, drift);
    ASSERT_EQ(kept.size, expected.size);
    // What is laid over the water is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << camera.x << ", " << camera.y;
  }
}

TEST_F(PixelTest, AKeptPictureLostWhileTheCameraPansIsDrawnAgainAndFollowsItUnderAWindowThatStays) {
  // Tiles of a town over drifting water, larger than the screen, with a sign among them drawn from a page of its own.
  // The kept picture is drawn while the camera rests. As the camera pans, the sign scrolls off and its page goes,
  // and with it the kept picture: that picture is drawn whole, and the kept picture is drawn again to follow the
  // camera from the next picture on. A window of many pieces opens over the town and stays while the camera goes on:
  // what repeats is the window, yet the kept picture follows the town. Once the camera rests, the kept picture is
  // drawn anew. Each picture looks as one drawn without a kept picture.
  constexpr Vec2i kSize{300, 200};
  const TextureId town = renderer.CreateTexture({.size = {32, 32}}, TileTexels());
  const TextureId sign = renderer.CreateTexture({.size = {64, 64}}, TownTexels());
  bool isFollowed = false;
  const auto draw = [&](Batcher& batcher, std::uint64_t stamp, Vec2 camera, float drift, bool isSignShown,
                        bool isWindowOpen) {
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    AddWater(batcher, town, kSize, drift);
    AddTownTiles(batcher, town, camera, [](int tile) { return tile % 4 != 0; });
    if (isSignShown) AddOnScreen(batcher, {.texture = sign}, {camera + Vec2(3, 20), camera + Vec2(33, 40)}, kWhite);
    batcher.EndView();
    if (isWindowOpen) {
      for (int piece = 0; piece < 12; ++piece) {
        const Vec2 corner(25.0f * static_cast<float>(piece), 0);
        AddOnScreen(batcher, {.texture = town}, {corner, corner + Vec2(26, 200)}, {240, 230, 200, 120});
      }
    }
    batcher.EndView();
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    isFollowed = FollowsTheCamera(list);
    return renderer.ReadPicture();
  };
  struct Step {
    Vec2 move;
    bool isSignShown = false;
    bool isWindowOpen = false;
    /// Whether the kept picture follows the camera in this picture.
    bool isFollowed = false;
  };
  Batcher keeping;
  Vec2 camera{0.37f, 0.61f};
  float drift = 0;
  bool isSignGone = false;
  for (const Step& step :
       {Step{{}, true}, Step{{}, true}, Step{{}, true}, Step{{-7, 0}, true, false, true}, Step{{-40, 2}},
        Step{{-6, 1}, false, false, true}, Step{{-5, 0}, false, true, true}, Step{{-6, 1}, false, true, true},
        Step{{-4, 0}, false, true, true}, Step{{}, false, true}, Step{{}, false, true}}) {
    camera += step.move;
    drift += 0.01f;
    if (!step.isSignShown && !isSignGone) {
      renderer.DestroyTexture(sign);
      isSignGone = true;
    }
    const Picture kept = draw(keeping, renderer.KeptPictureStamp(), camera, drift, step.isSignShown, step.isWindowOpen);
    EXPECT_EQ(isFollowed, step.isFollowed) << camera.x << ", " << camera.y;
    Batcher plain;
    const Picture expected = draw(plain, 0, camera, drift, step.isSignShown, step.isWindowOpen);
    ASSERT_EQ(kept.size, expected.size);
    // What is laid over the water is blended in another order, which rounds differently.
    EXPECT_LE(MostApart(kept, expected), 2) << camera.x << ", " << camera.y;
  }
}

TEST_F(PixelTest, ALayerLeftAsItIsLightsTheNightAsOneDrawnAgain) {
  // A lamp on the lights' layer over a screen of one colour, drawn by a batcher that may leave the layer as it is and
  // by one that draws it each time, on the same renderer.
  constexpr Vec2i kSize{200, 100};
  std::vector<std::uint8_t> texels(std::size_t{4} * 16 * 16);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 200 : at * 53 % 200;
  const TextureId lamp = renderer.CreateTexture({.size = {16, 16}}, texels);
  const auto night = [&](Batcher& batcher, std::uint64_t stamp, float lampAt) {
    const Rect whole{{0, 0}, Vec2(kSize)};
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0.2f, 0.6f, 1, 1});
    const Rgba background{0, 0, 0, 64 / 255.0f};
    batcher.BeginPass(PassTarget::Layer, background);
    const Rect glow{{lampAt, 20}, {lampAt + 80, 90}};
    const std::array<std::uint8_t, 4> warm{255, 200, 128, 255};
    batcher.Add({.texture = lamp},
                std::array{ScreenVertex{glow.min, {0, 0}, warm}, ScreenVertex{{glow.max.x, glow.min.y}, {1, 0}, warm},
                           ScreenVertex{glow.max, {1, 1}, warm}, ScreenVertex{{glow.min.x, glow.max.y}, {0, 1}, warm}},
                glow);
    batcher.BeginPass(PassTarget::Screen, std::nullopt);
    const std::vector<Rect> lit{whole};
    Painter(batcher, renderer, Mat4(1)).ApplyLight({0.1f, 0.1f, 0.3f, 1}, 0.9f, background, lit, {});
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    const auto layer = std::ranges::find(list.passes, PassTarget::Layer, &DrawPass::target);
    return std::pair(renderer.ReadPicture(), layer->calls.empty());
  };
  Batcher keeping;
  Batcher plain;
  const auto expectAlike = [&](float lampAt, bool isLeft) {
    const auto [held, wasLeft] = night(keeping, renderer.KeptPictureStamp(), lampAt);
    EXPECT_EQ(wasLeft, isLeft) << lampAt;
    const Picture drawn = night(plain, 0, lampAt).first;
    ASSERT_EQ(held.rgba.size(), drawn.rgba.size());
    EXPECT_EQ(held.rgba, drawn.rgba) << lampAt;
  };
  // The first picture makes the layer, which changes the stamp.
  night(keeping, renderer.KeptPictureStamp(), 20);
  night(keeping, renderer.KeptPictureStamp(), 20);
  expectAlike(20, true);
  // Another batcher's lamp in between: the layer no longer holds the first one's.
  night(plain, 0, 150);
  expectAlike(20, false);
  night(keeping, renderer.KeptPictureStamp(), 20);
  expectAlike(60, false);
  // A lamp whose texture changes while the layer is left as it was.
  night(keeping, renderer.KeptPictureStamp(), 60);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 200 : 200 - texels[at];
  renderer.UpdateTexture(lamp, 0, texels);
  expectAlike(60, false);
}

TEST_F(PixelTest, ALayerDrawnAgainOnlyInPartLightsTheNightAsOneDrawnAnew) {
  // Three overlapping lamps on the lights' layer; the middle one flickers, and only its part of the layer is drawn
  // again. Then night falls, and only the layer's daylight is set again.
  constexpr Vec2i kSize{400, 200};
  std::vector<std::uint8_t> texels(std::size_t{4} * 16 * 16);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 200 : at * 53 % 200;
  const TextureId lamp = renderer.CreateTexture({.size = {16, 16}}, texels);
  const DrawPass* layer = nullptr;
  float daylight = 64;
  const auto night = [&](Batcher& batcher, std::uint64_t stamp, std::uint8_t flicker) {
    const Rect whole{{0, 0}, Vec2(kSize)};
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0.2f, 0.6f, 1, 1});
    const Rgba background{0, 0, 0, daylight / 255};
    batcher.BeginPass(PassTarget::Layer, background);
    for (const float left : {100.0f, 130.5f, 160.0f}) {
      const Rect glow{{left, 60.25f}, {left + 45, 110.75f}};
      const std::array<std::uint8_t, 4> warm{255, left == 130.5f ? flicker : std::uint8_t{200}, 128, 255};
      batcher.Add(
          {.texture = lamp},
          std::array{ScreenVertex{glow.min, {0, 0}, warm}, ScreenVertex{{glow.max.x, glow.min.y}, {1, 0}, warm},
                     ScreenVertex{glow.max, {1, 1}, warm}, ScreenVertex{{glow.min.x, glow.max.y}, {0, 1}, warm}},
          glow);
    }
    batcher.BeginPass(PassTarget::Screen, std::nullopt);
    const std::vector<Rect> lit{whole};
    Painter(batcher, renderer, Mat4(1)).ApplyLight({0.1f, 0.1f, 0.3f, 1}, 0.9f, background, lit, {});
    const DrawList& list = batcher.Finish(stamp);
    renderer.Render(list);
    layer = &*std::ranges::find(list.passes, PassTarget::Layer, &DrawPass::target);
    return renderer.ReadPicture();
  };
  Batcher keeping;
  night(keeping, renderer.KeptPictureStamp(), 200);
  night(keeping, renderer.KeptPictureStamp(), 200);
  // Each flicker, and whether the layer is then left as it is rather than drawn on where the lamp is.
  for (const auto& [flicker, isLeft] :
       {std::pair<std::uint8_t, bool>{100, false}, {150, false}, {150, true}, {30, false}}) {
    const Picture held = night(keeping, renderer.KeptPictureStamp(), flicker);
    const bool wasPatched = !layer->clear && !layer->calls.empty();
    const bool wasLeft = layer->calls.empty();
    Batcher plain;
    const Picture drawn = night(plain, 0, flicker);
    EXPECT_EQ(held.rgba, drawn.rgba) << static_cast<int>(flicker);
    EXPECT_TRUE(isLeft ? wasLeft : wasPatched) << static_cast<int>(flicker);
    // What the plain batcher drew on the layer is for the keeping one to draw again.
    night(keeping, renderer.KeptPictureStamp(), flicker);
  }

  // Night falls: the layer's daylight changes under lamps that stay, and only its alpha is set again.
  for (const float alpha : {40.0f, 20.0f}) {
    daylight = alpha;
    const Picture held = night(keeping, renderer.KeptPictureStamp(), 30);
    EXPECT_TRUE(layer->keepsColours && layer->calls.empty()) << alpha;
    Batcher plain;
    EXPECT_EQ(held.rgba, night(plain, 0, 30).rgba) << alpha;
    night(keeping, renderer.KeptPictureStamp(), 30);
  }
  daylight = 10;
  night(keeping, renderer.KeptPictureStamp(), 30);
  const std::uint64_t stamp = renderer.KeptPictureStamp();
  renderer.UpdateTexture(lamp, 0, texels);
  EXPECT_NE(renderer.KeptPictureStamp(), stamp) << "the layer still holds the lamps";
}

TEST_F(PixelTest, MasksThatGoOnFromAnEarlierPassKeepWhatItDrew) {
  // The screen has no stencil: a pass with masks draws elsewhere, and must start from the screen when it does not
  // clear.
  DrawList list{.size = {40, 40}, .indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}};
  for (const Rect& area : {kScreen, Rect{{0, 0}, {20, 40}}}) {
    for (const Vec2& corner : {area.min, Vec2(area.max.x, area.min.y), area.max, Vec2(area.min.x, area.max.y)}) {
      list.vertices.push_back({.position = corner, .color = {0, 255, 0, 255}});
    }
  }
  const DrawState inside{.stencilBits = 1, .stencilValue = 1};
  list.passes = {{.clear = Rgba{1, 0, 0, 1}},
                 {.target = PassTarget::Layer, .clear = Rgba{0, 0, 0, 0}},
                 {.calls = {{.state = {.shading = Shading::Stencil, .stencilBits = 1, .stencilValue = 1},
                             .firstIndex = 6,
                             .indexCount = 6},
                            {.state = inside, .indexCount = 6}}}};
  for (int picture = 0; picture < 2; ++picture) {
    renderer.Render(list);
    const Picture drawn = renderer.ReadPicture();
    EXPECT_EQ(drawn.At({10, 20}), (std::array<std::uint8_t, 4>{0, 255, 0, 255}));
    EXPECT_EQ(drawn.At({30, 20}), (std::array<std::uint8_t, 4>{255, 0, 0, 255})) << picture;
  }
}

TEST_F(PixelTest, SpriteMaskCutsByItsSolidPartWithinItsReach) {
  Scene& scene = Load(R"(
    {"name": "Mask", "behaviours": {"SpriteMask": {"sprite": "t/top", "range": {"backOrder": 0, "frontOrder": 1}}}},
    {"name": "Group", "position": [30, 30, 0], "behaviours": {"SortingGroup": {}, "SpriteMask": {"size": [20, 20]}}},
    {"name": "Cloth", "behaviours": {"SpriteRenderer": {"sprite": "t/white", "fit": "Tiled", "size": [40, 40],
                                                        "sortingOrder": 1, "masking": "VisibleInsideMask"}}})");
  ExpectPixels({{{5, 15}, 0xffffff}, {{5, 5}, 0x0000ff}, {{30, 30}, 0x0000ff}});

  auto& cloth = scene.Find("Cloth")->Require<SpriteRenderer>();
  cloth.masking = Masking::VisibleOutsideMask;
  ExpectPixels({{{5, 15}, 0x0000ff}, {{5, 5}, 0xffffff}, {{30, 30}, 0xffffff}});
  cloth.sortingOrder = 2;
  ExpectPixels({{{5, 15}, 0xffffff}});
}

TEST_F(PixelTest, MeshShowsItsSecondSpriteWhereThatHasCoordinates) {
  Load(R"({"name": "Mesh", "behaviours": {"MeshRenderer": {
    "sprite": "t/top", "secondSprite": "t/white", "uvOffset": [0, 0.5], "color": "#ff0000", "mesh": {
      "vertices": [[0, 0], [40, 0], [0, 40], [40, 40], [40, 0], [0, 40]], "triangles": [0, 1, 2, 3, 4, 5],
      "uv": [[0, 0], [2, 0], [0, 2], [2, 2], [2, 0], [0, 2]],
      "secondUv": [[-1, 0], [-1, 0], [-1, 0], [1, 1], [1, 0], [0, 1]]}}}})");
  ExpectPixels({{{5, 5}, 0xff0000}, {{5, 15}, 0x0000ff}, {{5, 25}, 0xff0000}, {{35, 15}, 0xff0000}});
}

TEST_F(PixelTest, LightPassDarkensAllButTheLampsAtAnyScreenSize) {
  Scene& scene = Load(R"(
    {"name": "Night", "position": [20, 20, 0], "behaviours":
      {"OrthoCamera": {"size": 20, "isOffscreen": true, "layers": ["Lamps"], "background": "#00000000"}}},
    {"name": "Lamp", "layer": "Lamps", "behaviours": {"SpriteRenderer": {"sprite": "t/white", "blend": "Additive"}}})");
  auto& light = scene.Find("Camera")->Add<LightPass>();
  light.source = scene.Find("Night")->Get<OrthoCamera>();
  light.darkness = {0, 0, 0.25f, 1};
  ExpectPixels({{{5, 5}, 0x0000ff}, {{5, 35}, 0x000040}});

  platform.display.size = {80, 80};
  light.strength = 0.5f;
  ExpectPixels({{{15, 15}, 0x0000ff}, {{70, 70}, 0x00009f}});
  light.source->background.a = 1;
  ExpectPixels({{{70, 70}, 0x0000ff}});
}

TEST_F(PixelTest, ADarkShapeAmongTheLightsHidesTheLampUnderItAndKeepsTheNightAsDark) {
  // The lamp fills the left half; the shade lies over its lower half, and also over the dark on the right.
  Scene& scene = Load(R"(
    {"name": "Night", "position": [20, 20, 0], "behaviours":
      {"OrthoCamera": {"size": 20, "isOffscreen": true, "layers": ["Lamps"], "background": "#00000080"}}},
    {"name": "Lamp", "layer": "Lamps", "behaviours": {"SpriteRenderer": {"sprite": "t/white", "blend": "Additive",
                                                                          "fit": "Tiled", "size": [20, 40]}}},
    {"name": "Shade", "layer": "Lamps", "behaviours": {"SpriteRenderer": {"sprite": "t/white", "color": "#000000",
                                                                           "fit": "Tiled", "size": [40, 20],
                                                                           "sortingOrder": 1}}})");
  auto& light = scene.Find("Camera")->Add<LightPass>();
  light.source = scene.Find("Night")->Get<OrthoCamera>();
  light.darkness = {0, 0, 0, 1};
  // Half the day is left: blue at half where there is no lamp, in full under the lamp.
  ExpectPixels({{{5, 35}, 0x0000ff}, {{5, 5}, 0x000080}, {{35, 5}, 0x000080}, {{35, 35}, 0x000080}});
}

TEST_F(PixelTest, ADarkShapeClippedToTheLampsItFallsOnDarkensAsOneDrawnWhole) {
  // Two lamps and a shade over most of the screen that covers one of them in part. On a layer whose background has no
  // colour the shade is clipped to where the lamps are; on one with a trace of red it is drawn whole.
  constexpr Vec2i kSize{400, 300};
  const Rect whole{{0, 0}, Vec2(kSize)};
  const auto draw = [&](const Rgba& background) {
    Batcher batcher;
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0.3f, 0.7f, 1, 1});
    batcher.BeginPass(PassTarget::Layer, background);
    Painter painter(batcher, renderer, Mat4(1));
    painter.Fill({}, {{60, 50}, {140, 120}}, {1, 0.7f, 0.3f, 0.8f});
    painter.Fill({}, {{150, 200}, {180, 240}}, {1, 0.9f, 0.5f, 0.6f});
    painter.Fill({}, {{0, 80}, {390, 300}}, {0, 0, 0, 0.7f});
    std::vector<Rect> lit{whole};
    batcher.BeginPass(PassTarget::Screen, std::nullopt);
    Painter(batcher, renderer, Mat4(1)).ApplyLight({0.1f, 0.14f, 0.36f, 1}, 0.8f, background, lit, {});
    const DrawList& list = batcher.Finish();
    std::vector<bool> isClipped;
    for (const DrawCall& call : list.passes[1].calls) isClipped.push_back(call.state.clip.has_value());
    renderer.Render(list);
    return std::pair(renderer.ReadPicture(), isClipped);
  };
  const auto [clipped, clips] = draw({0, 0, 0, 64 / 255.0f});
  const auto [drawnWhole, noClips] = draw({1 / 255.0f, 0, 0, 64 / 255.0f});
  EXPECT_THAT(clips, ElementsAre(false, true));
  EXPECT_THAT(noClips, ElementsAre(false));
  ASSERT_EQ(clipped.rgba.size(), drawnWhole.rgba.size());
  for (std::size_t at = 0; at < clipped.rgba.size(); ++at) {
    ASSERT_NEAR(clipped.rgba[at], drawnWhole.rgba[at], 2) << at / 4 % kSize.x << ", " << at / 4 / kSize.x;
  }
}

TEST_F(PixelTest, TheNightIsAsDarkWhereTheLightIsWorkedOutInAdvance) {
  // Shades of every colour under the night, and a lamp in one corner of the layer; the light read from the whole
  // layer, and read only where the lamp was drawn.
  constexpr Vec2i kSize{300, 200};
  const Rect whole{{0, 0}, Vec2(kSize)};
  const std::array<PaintVertex, 4> shades{{{whole.min, {}, {1, 0, 0.5f, 1}},
                                           {{whole.max.x, whole.min.y}, {}, {0, 1, 1, 1}},
                                           {whole.max, {}, {0.3f, 0.2f, 0, 1}},
                                           {{whole.min.x, whole.max.y}, {}, {1, 1, 1, 1}}}};
  const auto draw = [&](bool isWorkedOut) {
    Batcher batcher;
    batcher.Begin(kSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    Painter painter(batcher, renderer, Mat4(1));
    painter.Quads({}, shades);
    const Rgba background{0, 0, 0, 64 / 255.0f};
    batcher.BeginPass(PassTarget::Layer, background);
    painter.Fill({}, {{20, 30}, {130, 90}}, {1, 0.6f, 0.2f, 0.5f});
    std::vector<Rect> lit{whole};
    std::vector<Rect> unlit;
    if (isWorkedOut) batcher.CutByDrawn(lit, unlit);
    batcher.BeginPass(PassTarget::Screen, std::nullopt);
    Painter(batcher, renderer, Mat4(1)).ApplyLight({0.1f, 0.14f, 0.36f, 1}, 0.8f, background, lit, unlit);
    renderer.Render(batcher.Finish());
    return renderer.ReadPicture();
  };
  const Picture workedOut = draw(true);
  const Picture read = draw(false);
  // The driver may round the light that it reads a step of a byte otherwise than the light that it is given.
  ASSERT_EQ(workedOut.rgba.size(), read.rgba.size());
  for (std::size_t at = 0; at < read.rgba.size(); ++at) {
    ASSERT_NEAR(workedOut.rgba[at], read.rgba[at], 1) << at / 4 % kSize.x << ", " << at / 4 / kSize.x;
  }
}

}  // namespace
}  // namespace ember
