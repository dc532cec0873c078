// Sprites of one colour, and the one-colour middles of sliced sprites, are drawn as plain colour in place of sampling
// their page. This draws each sprite both ways over a ground that changes from pixel to pixel, at every alpha and in
// each blend, and compares the pictures.
#include <gmock/gmock.h>

#include "engine/core/run_local.h"
#include "engine/graphics/atlas.h"
#include "engine/graphics/batcher.h"
#include "engine/graphics/painter.h"
#include "engine/graphics/picture.h"
#include "platform/desktop/offscreen_renderer.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using Texel = std::array<std::uint8_t, 4>;

constexpr Vec2i kPageSize{48, 16};
constexpr Vec2i kScreenSize{320, 320};
constexpr Texel kVeil{12, 20, 48, 255};
constexpr Texel kGlass{56, 53, 42, 56};
constexpr Texel kWellMiddle{240, 215, 168, 255};

// Each sprite twice: as the bake marks it, and with no mark, so that it is sampled.
constexpr std::string_view kIndex = R"({
  "pages": [{"file": "plain.rgba", "width": 48, "height": 16}],
  "sprites": {
    "p/veil": {"page": 0, "rect": [2, 2, 12, 12], "size": [12, 12], "trim": [0, 0, 12, 12], "unit": 1, "opaque": true,
               "colour": [12, 20, 48, 255]},
    "p/veil_sampled": {"page": 0, "rect": [2, 2, 12, 12], "size": [12, 12], "trim": [0, 0, 12, 12], "unit": 1,
                       "opaque": true},
    "p/glass": {"page": 0, "rect": [18, 2, 12, 12], "size": [12, 12], "trim": [0, 0, 12, 12], "unit": 1,
                "colour": [56, 53, 42, 56]},
    "p/glass_sampled": {"page": 0, "rect": [18, 2, 12, 12], "size": [12, 12], "trim": [0, 0, 12, 12], "unit": 1},
    "p/well": {"page": 0, "rect": [32, 0, 16, 16], "size": [16, 16], "trim": [0, 0, 16, 16], "border": [4, 4, 4, 4],
               "unit": 1, "opaqueMiddle": true, "middleColour": [240, 215, 168, 255]},
    "p/well_sampled": {"page": 0, "rect": [32, 0, 16, 16], "size": [16, 16], "trim": [0, 0, 16, 16],
                       "border": [4, 4, 4, 4], "unit": 1, "opaqueMiddle": true}}})";

/// The veil's colour, then the glass's, then a well whose ring of three texels changes from texel to texel around a
/// middle of one colour.
std::string PageTexels() {
  std::string texels;
  for (int y = 0; y < kPageSize.y; ++y) {
    for (int x = 0; x < kPageSize.x; ++x) {
      const bool isRing = x < 35 || x > 44 || y < 3 || y > 12;
      const auto varied = static_cast<std::uint8_t>((x * 37 + y * 11) % 200);
      const Texel texel = x < 16 ? kVeil : x < 32 ? kGlass : isRing ? Texel{varied, 90, 200, 255} : kWellMiddle;
      texels.append(texel.begin(), texel.end());
    }
  }
  return texels;
}

/// Opaque texels that change from one to the next.
std::vector<std::uint8_t> GroundTexels() {
  std::vector<std::uint8_t> texels(std::size_t{4} * 64 * 64);
  for (std::size_t at = 0; at < texels.size(); ++at) texels[at] = at % 4 == 3 ? 255 : at * 37 % 255;
  return texels;
}

class PlainColourTest : public EngineTest {
 protected:
  PlainColourTest() {
    AddResource("art/plain.json", kIndex);
    AddResource("art/plain.rgba", PageTexels());
  }

  struct Drawn {
    Picture picture;
    int texturedCalls = 0;
    int plainCalls = 0;
  };

  /// Bands of one-pixel strips of the veil and the glass, one strip for each alpha, plain and tinted, blended and
  /// added; wells large and small, faded and tinted; and the veil over the whole screen.
  Drawn Draw(std::string_view suffix) {
    const SpriteRef veil(fmt::format("p/veil{}", suffix));
    const SpriteRef glass(fmt::format("p/glass{}", suffix));
    const SpriteRef well(fmt::format("p/well{}", suffix));
    const Rect screen{{0, 0}, Vec2(kScreenSize)};
    Batcher batcher;
    batcher.Begin(kScreenSize);
    batcher.BeginPass(PassTarget::Screen, Rgba{0, 0, 1, 1});
    const std::array<ScreenVertex, 4> ground{ScreenVertex{screen.min, {0, 0}, {255, 255, 255, 255}},
                                             ScreenVertex{{screen.max.x, screen.min.y}, {3, 0}, {255, 255, 255, 255}},
                                             ScreenVertex{screen.max, {3, 3}, {255, 255, 255, 255}},
                                             ScreenVertex{{screen.min.x, screen.max.y}, {0, 3}, {255, 255, 255, 255}}};
    batcher.Add({.texture = _ground, .shading = Shading::Opaque}, ground, screen);

    Painter painter(batcher, _renderer, Mat4(1));
    constexpr std::array<Rgba, 2> kTints{Rgba{1, 1, 1, 1}, Rgba{1, 0.55f, 0.2f, 1}};
    for (int sprite = 0; sprite < 2; ++sprite) {
      for (int band = 0; band < 4; ++band) {
        const Brush brush{.sprite = sprite == 0 ? veil : glass,
                          .blend = band < 2 ? BlendMode::Normal : BlendMode::Additive};
        const float bottom = static_cast<float>(64 * sprite + 16 * band);
        for (int alpha = 0; alpha < 256; ++alpha) {
          const Rect strip{{static_cast<float>(alpha), bottom}, {static_cast<float>(alpha + 1), bottom + 16}};
          painter.Fill(brush, strip, kTints.at(band % 2).WithAlpha(static_cast<float>(alpha) / 255));
        }
      }
    }
    painter.FillSliced({.sprite = well}, {{0, 128}, {170, 320}}, 1);
    painter.FillSliced({.sprite = well}, {{180, 128}, {320, 220}}, 2, kTints[1].WithAlpha(0.6f));
    painter.FillSliced({.sprite = well, .blend = BlendMode::Additive}, {{180, 230}, {320, 320}}, 1,
                       kTints[0].WithAlpha(0.35f));
    painter.Fill({.sprite = veil}, screen, kTints[0].WithAlpha(0.6f));

    Drawn drawn;
    const DrawList& list = batcher.Finish();
    for (const DrawPass& pass : list.passes) {
      for (const DrawCall& call : pass.calls)
        ++(call.state.texture == TextureId::None ? drawn.plainCalls : drawn.texturedCalls);
    }
    _renderer.Render(list);
    Service<SpriteCatalog>().EndPicture(_renderer);
    drawn.picture = _renderer.ReadPicture();
    return drawn;
  }

  OffscreenRenderer _renderer;
  TextureId _ground = _renderer.CreateTexture({.size = {64, 64}}, GroundTexels());
};

TEST_F(PlainColourTest, LooksAsIfSampledFromThePage) {
  // The first pictures bring the page in.
  for (int picture = 0; picture < 5; ++picture) Draw("_sampled");
  const Drawn sampled = Draw("_sampled");
  const Drawn plain = Draw("");
  ASSERT_EQ(plain.picture.size, kScreenSize);
  EXPECT_EQ(sampled.plainCalls, 0);
  EXPECT_GT(plain.plainCalls, 0);
  // What is left to sample is the ground and the wells' borders.
  EXPECT_LT(plain.texturedCalls, sampled.texturedCalls);
  // The veil, in every band, and the large well, at full tint, come out the same to the byte, under the veil too.
  const auto isSame = [&](const Rect& area) {
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
      for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
        if (plain.picture.At({x, y}) != sampled.picture.At({x, y})) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(isSame({{0, 0}, {256, 64}}));
  EXPECT_TRUE(isSame({{0, 128}, {170, 320}}));
  // Elsewhere the driver rounds the product of a texel and a tint in its own way, and the plain colour is that
  // product rounded to the nearest: where it lies near a half, a channel can come out a level apart.
  int apart = 0;
  int most = 0;
  for (std::size_t at = 0; at < plain.picture.rgba.size(); ++at) {
    const int difference = std::abs(plain.picture.rgba[at] - sampled.picture.rgba[at]);
    apart += difference != 0 ? 1 : 0;
    most = std::max(most, difference);
  }
  EXPECT_LE(most, 1);
  EXPECT_LT(apart, std::ssize(plain.picture.rgba) / 100);
}

}  // namespace
}  // namespace ember
