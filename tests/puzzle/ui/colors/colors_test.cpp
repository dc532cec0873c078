/*
 * Checks how an ItemColor turns into something visible: a tint, another sprite, or the gradient of
 * a trail. Each component test loads one node from a piece of scene text, applies a colour, and
 * reads the renderer or ribbon on that same node. Colours without a tint, sprite or gradient of
 * their own are tried too, and must give an empty value or leave the picture alone.
 */
#include <gtest/gtest.h>

#include "engine/animation/particles/ribbons.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "puzzle/ui/colors/color_choosers.h"
#include "puzzle/ui/colors/real_colors.h"
#include "puzzle/ui/colors/repainters.h"
#include "puzzle/ui/colors/set_sprite_color.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

class PuzzleColors : public GameTest {
 public:
  // Doubled braces are fmt's escape for single ones. The behaviours go in as an argument, so their
  // own braces need no doubling.
  Node& Load(std::string_view behaviours) {
    return *LoadSceneText(fmt::format(R"({{"nodes": [{{"name": "Thing", "behaviours": {}}}]}})", behaviours))
                .Find("Thing");
  }
};

TEST_F(PuzzleColors, OnlyRealColoursHaveATint) {
  EXPECT_EQ(RealColors::Get(ItemColor::Red), (Rgba{1, 0.19f, 0.18f, 1}));
  EXPECT_EQ(RealColors::Get(ItemColor::DarkBlue), (Rgba{0.07f, 0.19f, 0.74f, 1}));
  // These are not real colours, so they give the default Rgba instead of a tint.
  for (const ItemColor other : {ItemColor::Unknown, ItemColor::Uncolored, ItemColor::Universal}) {
    EXPECT_EQ(RealColors::Get(other), Rgba{});
  }
  EXPECT_EQ(RealColors::GetColorsCount(), 7);

  // Called twice on purpose: the second call must leave the list at 8 entries, not append to it.
  RealColors::InitEffectColors();
  RealColors::InitEffectColors();
  const auto& effects = RealColors::RiddleBombEffectColors();
  ASSERT_EQ(effects.size(), 8u);
  EXPECT_EQ(effects[0].first, ItemColor::Unknown);
  EXPECT_EQ(effects[2].first, ItemColor::Blue);
  EXPECT_NEAR(effects[2].second.b, 1, 1e-6);
}

TEST_F(PuzzleColors, ATintKeepsThePicturesAlphaAndASwapNeedsAListedSprite) {
  Node& thing = Load(R"({"SpriteRenderer": {"sprite": "chips/red", "color": "#ffffff80"},
      "SetSpriteColor": {}, "SetSpriteColor#2": {"ActionType": "ChangeSprite",
                                                 "Sprites": [{"Color": "Blue", "Sprite": "chips/blue"}]}})");
  // In the order of the scene text: the first component tints, the second swaps sprites.
  auto colorers = thing.GetAll<SetSpriteColor>();
  colorers[0]->SetColor(ItemColor::Red, false);
  const Rgba tinted = thing.Require<SpriteRenderer>().color;
  EXPECT_EQ(tinted, RealColors::Get(ItemColor::Red).WithAlpha(tinted.a));
  // The alpha 80 in "#ffffff80" is 128 of 255, about 0.502, and the tint must not replace it.
  EXPECT_NEAR(tinted.a, 0.5, 0.01);

  // Green is not in the list, so the sprite stays "chips/red" and the lookup below gives an empty
  // one.
  colorers[1]->SetColor(ItemColor::Green, false);
  EXPECT_EQ(thing.Require<SpriteRenderer>().sprite.Name(), "chips/red");
  EXPECT_FALSE(colorers[1]->GetSprite(ItemColor::Green));
  colorers[1]->SetColor(ItemColor::Blue, false);
  EXPECT_EQ(thing.Require<SpriteRenderer>().sprite.Name(), "chips/blue");
}

TEST_F(PuzzleColors, ATrailTakesTheColourAtBothEnds) {
  Node& thing = Load(R"({"TrailRibbon": {"colors": ["#ffffff", "#ffffff00"]},
                        "SetSpriteColor": {"TargetType": "TrailRenderer"}})");
  thing.Require<SetSpriteColor>().SetColor(ItemColor::Yellow, true);
  const TrailRibbon& trail = thing.Require<TrailRibbon>();
  EXPECT_EQ(trail.colors.At(0), RealColors::Get(ItemColor::Yellow));
  // This end was fully transparent before. Equality with the tint means that its alpha is replaced
  // as well, unlike that of a tinted sprite.
  EXPECT_EQ(trail.colors.At(1), RealColors::Get(ItemColor::Yellow));
}

TEST_F(PuzzleColors, RepaintersPickByTheColoursNumberAndFallBackQuietly) {
  Node& thing = Load(R"({"SpriteRenderer": {"sprite": "chips/red"}, "TrailRibbon": {},
      "ColorToSpriteCollection": {"Sprites": ["chips/red", "chips/green"]},
      "ColorGradientChoser": {"Gradients": ["#ff0000", "#00ff00"]},
      "SpriteRendererRepainter": {"Renderer": ".", "SpriteCollection": "."},
      "TrailRendererRepainter": {"Trail": ".", "Gradients": "."},
      "CompositeRepainter": {"Repainters": [".", "."]}})");
  // In the scene text both entries are ".", the same node, so the two different repainters are put
  // in by hand.
  thing.Require<CompositeRepainter>().Repainters = {thing.Get<SpriteRendererRepainter>(),
                                                    thing.Get<TrailRendererRepainter>()};
  // One call reaches both repainters. Green picks index 1 in each list, hence "chips/green" and
  // the gradient "#00ff00".
  thing.Require<CompositeRepainter>().Repaint(ItemColor::Green);
  EXPECT_EQ(thing.Require<SpriteRenderer>().sprite.Name(), "chips/green");
  EXPECT_EQ(thing.Require<TrailRibbon>().colors.At(0), (Rgba{0, 1, 0, 1}));

  // Unknown has no gradient and Purple has no place among the two sprites; both lookups return an
  // empty value instead of failing.
  EXPECT_EQ(thing.Require<ColorGradientChoser>().Get(ItemColor::Unknown).At(0), Rgba{});
  EXPECT_FALSE(thing.Require<ColorToSpriteCollection>().Get(ItemColor::Purple));
}

}  // namespace
}  // namespace ember
