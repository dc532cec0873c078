/*
 * Runs three editing tools on a small tree of sprite renderers, each added to the tree's root and
 * called directly, without a frame passing. The replacer works in two steps, gathering groups and
 * then writing a changed sprite back to a group's renderers; the fixer resets blend modes; the
 * generator computes the corners of an area through the scene's iso world.
 */
#include <gtest/gtest.h>

#include "debug/editor/sprite_generator.h"
#include "debug/editor/sprite_replacer.h"
#include "debug/editor/sprites_fixer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/iso/iso_world.h"
#include "support/engine_test.h"

namespace ember {
namespace {

/// A root with four renderers below it: two show the panel, one the card, one nothing.
class SpriteTools : public EngineTest {
 public:
  SpriteTools() : root(Node::Create("Root")) {
    panelA = &Renderer("PanelA", "kit/panel");
    card = &Renderer("Card", "kit/card");
    panelB = &Renderer("PanelB", "kit/panel");
    blank = &Renderer("Blank", nullptr);
  }

  // A null name leaves the renderer without a sprite, which is how the blank one is made.
  SpriteRenderer& Renderer(const char* name, const char* sprite) {
    SpriteRenderer& renderer = Node::Create(name, &root).Add<SpriteRenderer>();
    if (sprite) renderer.sprite = SpriteRef(sprite);
    return renderer;
  }

  Node& root;
  SpriteRenderer* panelA;
  SpriteRenderer* card;
  SpriteRenderer* panelB;
  SpriteRenderer* blank;
};

TEST_F(SpriteTools, TheReplacerGroupsBySpriteAndSwapsOneGroup) {
  SpriteReplacer& replacer = root.Add<SpriteReplacer>();
  replacer.GetSprite();
  ASSERT_EQ(replacer.SpriteRendererDict.size(), 3U);
  EXPECT_EQ(replacer.SpriteRendererDict[0].Sprite, SpriteRef("kit/panel"));
  EXPECT_EQ(replacer.SpriteRendererDict[0].SpriteRenderers.size(), 2U);
  EXPECT_FALSE(replacer.SpriteRendererDict[2].Sprite) << "a renderer without a sprite makes a pair of its own";

  // The group still holds the renderers found by GetSprite, so changing its sprite and calling
  // ReplaceSprite moves just those two. Gathering again in between would overwrite the change.
  replacer.SpriteRendererDict[0].Sprite = SpriteRef("kit/well");
  replacer.ReplaceSprite();
  EXPECT_EQ(panelA->sprite, SpriteRef("kit/well"));
  EXPECT_EQ(panelB->sprite, SpriteRef("kit/well"));
  EXPECT_EQ(card->sprite, SpriteRef("kit/card"));
  EXPECT_FALSE(blank->sprite);
}

TEST_F(SpriteTools, TheReplacerPassesOverInactiveObjectsUnlessAsked) {
  card->GetNode().SetActive(false);
  SpriteReplacer& replacer = root.Add<SpriteReplacer>();
  replacer.GetSprite();
  EXPECT_EQ(replacer.SpriteRendererDict.size(), 2U);
  replacer.IncludeInactive = true;
  // The groups are built anew, 3 and not 2 + 3.
  replacer.GetSprite();
  EXPECT_EQ(replacer.SpriteRendererDict.size(), 3U);
}

TEST_F(SpriteTools, TheFixerCountsOnlyWhatItChanged) {
  card->blend = BlendMode::Additive;
  blank->GetNode().SetActive(false);
  blank->blend = BlendMode::Additive;
  SpritesFixer& fixer = root.Add<SpritesFixer>();
  // The card and the blank one are counted; the two panels already have the normal blend and are
  // not.
  EXPECT_EQ(fixer.FixSprites(), 2) << "inactive renderers are fixed too";
  EXPECT_EQ(card->blend, BlendMode::Normal);
  EXPECT_EQ(fixer.FixSprites(), 0);
}

TEST_F(SpriteTools, TheGeneratorMarksItsAreaAsTheScenesWorldShowsIt) {
  ember::IsoWorld& world = Node::Create("World").Add<ember::IsoWorld>();
  // With tiles of 4 by 2, a step along the ground's x axis is (2, 1) in the world and one along y
  // is (-2, 1), so the ground's (2, 0) lands on (4, 2).
  world.projection.tileSize = {4, 2};
  SpriteGenerator& generator = root.Add<SpriteGenerator>();
  EXPECT_EQ(generator.SpriteSize, Vec2(1, 1));
  // Centre 1 and size 2 reach from 0 to 2 on each axis. The corners run through x first, then y,
  // then z, and the height goes unchanged into the third coordinate.
  generator.FillArea = {.center = {1, 1, 1}, .size = {2, 2, 2}};

  const SpriteGenerator::Corners corners = generator.MarkedArea();
  EXPECT_EQ(generator.IsoWorld.Get(), &world) << "the world is looked up once and kept";
  // The ground's square from (0, 0) to (2, 2) is a diamond of the world, twice as wide as it is high.
  const Vec3 expected[] = {{0, 0, 0}, {4, 2, 0}, {-4, 2, 0}, {0, 4, 0}, {0, 0, 2}, {4, 2, 2}, {-4, 2, 2}, {0, 4, 2}};
  for (std::size_t corner = 0; corner < corners.size(); ++corner) {
    EXPECT_NEAR(glm::distance(corners[corner], expected[corner]), 0, 1e-5) << "corner " << corner;
  }
}

}  // namespace
}  // namespace ember
