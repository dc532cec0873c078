/*
 * Draws frames into a renderer that records them, then checks the polygons, colours and textures
 * that arrive. Each `Draw` paints a complete picture, so it also counts as one where pages are
 * brought in or released by the number of pictures. Cases change a widget and draw again to see
 * the effect. Those about atlas pages make their own small atlases, so the textures in the
 * renderer tell exactly which pages were asked for.
 */
#include "canvas_fixture.h"
#include "engine/graphics/atlas.h"
#include "engine/graphics/frame.h"
#include "engine/text/glyph_cache.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/controls/ui_button.h"
#include "engine/widgets/ui_image.h"
#include "engine/widgets/ui_text.h"
#include "support/recording_renderer.h"

namespace ember {
namespace {

class Painting : public CanvasFixture {
 protected:
  std::vector<std::vector<ScreenVertex>> Draw() {
    DrawFrame(renderer);
    return renderer.Polygons();
  }

  /// Around all that is drawn, from the middle of the screen.
  Rect DrawnBounds() {
    // Starts inside out, with the minimum at the top right and the maximum at the bottom left, so
    // that the first vertex replaces both. With nothing drawn it stays that way.
    Rect bounds{kMiddle, -kMiddle};
    for (const auto& polygon : Draw()) {
      for (const ScreenVertex& vertex : polygon) {
        bounds = {glm::min(bounds.min, vertex.position - kMiddle), glm::max(bounds.max, vertex.position - kMiddle)};
      }
    }
    return bounds;
  }

  RecordingRenderer renderer;
};

TEST_F(Painting, ALiftedCanvasIsDrawnOnceOnTopAndStillFades) {
  Show(R"({"name": "Group", "behaviours": {"CanvasGroup": {"alpha": 0.5}}, "children": [
            {"name": "Lifted", "size": [50, 50], "behaviours": {"UiImage": {"color": "#ff000080"},
              "Canvas": {"overridesSorting": true, "sortingOrder": 1}}}]},
          {"name": "Cover", "size": [50, 50], "behaviours": {"UiImage": {"color": "#0000ff"}, "Canvas": {}}})");
  const auto polygons = Draw();
  // One polygon for each image: the lifted one must not be painted a second time at its place in
  // the tree.
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_THAT(polygons[0][0].color, testing::ElementsAre(0, 0, 255, 255));
  // Half of the image's alpha of 128 is 64, and red is multiplied by it too, as colours arrive
  // premultiplied. The group still fades a canvas that has left its order.
  EXPECT_THAT(polygons[1][0].color, testing::ElementsAre(64, 0, 0, 64));
}

TEST_F(Painting, AWhollyClearGroupPaintsNothingButBringsInThePagesOfItsImages) {
  AddResource("art/fading.json", R"({"pages": [{"file": "fading.rgba", "width": 4, "height": 4}], "sprites": {
    "f/icon": {"page": 0, "rect": [0, 0, 4, 4], "size": [4, 4], "trim": [0, 0, 4, 4], "pivot": [0.5, 0.5]}}})");
  // 4 by 4 texels of 4 bytes each.
  AddResource("art/fading.rgba", std::string(64, 'f'));
  Show(R"({"name": "Group", "behaviours": {"CanvasGroup": {"alpha": 0}}, "children": [
            {"name": "Icon", "size": [50, 50], "behaviours": {"UiImage": {"sprite": "f/icon"}}}]})");
  EXPECT_THAT(Draw(), testing::IsEmpty());
  ASSERT_THAT(renderer.textures, testing::SizeIs(1));
  // Kept to show that the visible icon later uses this same texture and does not bring in another.
  const TextureId texture = renderer.textures.begin()->first;
  EXPECT_EQ(renderer.textures.at(texture).texels, std::vector<std::uint8_t>(64, 'f'));

  // As it fades in, its first sight finds the page in.
  The<CanvasGroup>("Group").alpha = 0.1f;
  EXPECT_THAT(Draw(), testing::SizeIs(1));
  EXPECT_THAT(renderer.textures, testing::ElementsAre(testing::Key(texture)));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Painting, AnInactivePartBringsInAheadOnlyThePagesOfWhatItWouldShow) {
  AddResource("art/coming.json", R"({"pages": [{"file": "shown.rgba", "width": 4, "height": 4, "reduced": true},
                                                {"file": "unseen.rgba", "width": 4, "height": 4}], "sprites": {
    "c/shown": {"page": 0, "rect": [0, 0, 4, 4], "size": [4, 4], "trim": [0, 0, 4, 4], "pivot": [0.5, 0.5]},
    "c/unseen": {"page": 1, "rect": [0, 0, 4, 4], "size": [4, 4], "trim": [0, 0, 4, 4], "pivot": [0.5, 0.5]}}})");
  AddResource("art/shown.rgba", std::string(64, 's'));
  AddResource("art/unseen.rgba", std::string(64, 'u'));
  Show(R"({"name": "Display", "active": false, "children": [
            {"name": "Icon", "size": [50, 50], "behaviours": {"UiImage": {"sprite": "c/shown"}}},
            {"name": "Clear", "size": [50, 50], "behaviours": {"UiImage": {"sprite": "c/unseen", "color": "#ffffff00"}}},
            {"name": "Later", "active": false, "children": [
              {"name": "Badge", "size": [50, 50], "behaviours": {"UiImage": {"sprite": "c/unseen"}}}]}]})");
  // "Display" is looked into although it is inactive itself. Below it, the fully clear image and
  // the inactive "Later" would stay unseen even after it is switched on, and both use the second
  // page, so a second texture would give either of them away.
  ForeseeImagesUnder(At("Display"));
  EXPECT_THAT(Draw(), testing::IsEmpty());
  // The icon's page alone, at its size rather than as its smaller copies.
  ASSERT_THAT(renderer.textures, testing::SizeIs(1));
  const TextureId texture = renderer.textures.begin()->first;
  EXPECT_FALSE(renderer.textures.at(texture).layout.holdsOnlyCopies);

  // The first picture that shows the icon finds its texture there and adds none.
  At("Display").SetActive(true);
  EXPECT_THAT(Draw(), testing::SizeIs(1));
  EXPECT_THAT(renderer.textures, testing::ElementsAre(testing::Key(texture)));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

// Nothing that an opaque picture over the whole screen hides asks for its page, from the first picture of a scene
// on and from the second picture of a cover that comes later; one held before lets its texture go once idle.
TEST_F(Painting, WhatAnOpaqueCoverOverTheWholeScreenHidesAsksForNoPage) {
  AddResource("art/under.json", R"({"pages": [{"file": "under.rgba", "width": 4, "height": 4}], "sprites": {
    "u/house": {"page": 0, "rect": [0, 0, 4, 4], "size": [100, 100], "trim": [0, 0, 100, 100], "pivot": [0.5, 0.5]}}})");
  AddResource("art/under.rgba", std::string(64, 'u'));
  Show(R"({"name": "Cover", "anchors": "stretch", "behaviours": {"UiImage": {"color": "#203040"}}})",
       R"({"name": "Camera", "tag": "MainCamera", "behaviours": {"OrthoCamera": {"size": 5.4}}},
          {"name": "House", "behaviours": {"SpriteRenderer": {"sprite": "u/house"}}})");
  // One polygon of four corners, the cover itself, with nothing of the house behind it.
  const auto coverOnly = testing::ElementsAre(testing::SizeIs(4));
  EXPECT_THAT(Draw(), coverOnly);
  EXPECT_THAT(renderer.textures, testing::IsEmpty());

  // Not quite opaque, it lets the house show.
  The<UiImage>("Cover").color.a = 0.9f;
  // Cover and house are both drawn, and the house brings in its page.
  EXPECT_THAT(Draw(), testing::SizeIs(2));
  ASSERT_THAT(renderer.textures, testing::SizeIs(1));

  // Opaque again, it is found in the picture that shows it, and the pictures after it leave the house out.
  The<UiImage>("Cover").color.a = 1;
  EXPECT_THAT(Draw(), coverOnly);
  // Counting from 0 up to and including the limit draws one picture more than the limit, enough
  // for the page to have been idle too long.
  for (int picture = 0; picture <= AtlasPage::kIdlePicturesBeforeRelease; ++picture) DrawFrame(renderer);
  EXPECT_THAT(Draw(), coverOnly);
  EXPECT_THAT(renderer.textures, testing::IsEmpty());
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Painting, FillsShowTheirShare) {
  Show(R"({"name": "Image", "size": [200, 100], "behaviours": {"UiImage": {"fillAmount": 0.25}}})");
  // Edges are left, bottom, right, top from the middle of an image of 200 by 100. A quarter is 50
  // of the width or 25 of the height. The round fills start at the top, so a quarter is the upper
  // right part clockwise and the upper left part the other way.
  const std::pair<ImageFill, Vec4> cases[] = {
      {ImageFill::Whole, {-100, -50, 100, 50}},       {ImageFill::FromLeft, {-100, -50, -50, 50}},
      {ImageFill::FromRight, {50, -50, 100, 50}},     {ImageFill::FromBottom, {-100, -50, 100, -25}},
      {ImageFill::FromTop, {-100, 25, 100, 50}},      {ImageFill::Clockwise, {0, 0, 100, 50}},
      {ImageFill::CounterClockwise, {-100, 0, 0, 50}}};
  for (const auto& [fill, edges] : cases) {
    The<UiImage>("Image").fill = fill;
    EXPECT_THAT(DrawnBounds(), IsRect(edges[0], edges[1], edges[2], edges[3])) << EnumName(fill);
  }
}

TEST_F(Painting, AButtonSquashesUnderTheFingerAndBouncesBack) {
  Show(R"({"name": "Ok", "size": [200, 100], "behaviours": {"UiImage": {}, "UiButton": {}}})");
  // Game time stands still from here on; the button has to move all the same.
  GameTime::SetScale(0);
  Hold(kMiddle, 0.3);
  EXPECT_LT(DrawnBounds().Size().y, 95);
  // On its way back from below 95 the height passes its resting 100 before it settles, which tells
  // a bounce from a plain return.
  EXPECT_TRUE(WaitFor([&] { return DrawnBounds().Size().y > 101; }, 0.5));
  Wait(1);
  EXPECT_EQ(DrawnBounds().Size(), Vec2(200, 100));

  The<UiButton>("Ok").interactable = false;
  Draw();
  // The button is drawn last, so its state is in the last call of the last pass.
  EXPECT_EQ(renderer.last.passes.back().calls.back().state.shading, Shading::Grey);
}

TEST_F(Painting, ASpringingLabelKeepsItsGlyphsButALargerWindowGetsFinerOnes) {
  Show(R"({"name": "Title", "behaviours": {"UiText": {"text": "Level 12", "style": "text_styles/outline_red"}}})");
  // The texture coordinates tell which cached glyph is in use: equal ones mean that the same glyph
  // was drawn again.
  const auto firstGlyph = [&] { return Draw().at(0).at(0).uv; };
  const Vec2 resting = firstGlyph();
  for (const float scale : {0.75f, 0.9f, 1.2f}) {
    At("Title").SetLocalScale(scale);
    EXPECT_EQ(firstGlyph(), resting) << scale;
  }
  // One and a half times the usual window. Unlike the scales above, this has to fetch a glyph made
  // for the larger size.
  platform.display.size = {2880, 1620};
  Tick();
  EXPECT_NE(firstGlyph(), resting);

  The<UiText>("Title").visibleCharacters = 7;
  // Seven characters are "Level 1"; the blank paints nothing, which leaves six glyphs, and this
  // style draws two polygons for each.
  EXPECT_EQ(Draw().size(), 2u * 6);
}

TEST_F(Painting, BentTextRisesAndLeansWithItsCurve) {
  Show(R"({"name": "Title", "behaviours": {"UiText": {"text": "ooo"}}})");
  const auto straight = Draw();
  // Takes the share of the way along the text and gives the height there. In the middle that is 80
  // * 0.5 * 0.5 = 20, the rise expected of the second letter.
  The<UiText>("Title").baselineCurve = [](float share) { return 80 * share * (1 - share); };
  const auto bent = Draw();
  EXPECT_NEAR(bent.at(1)[0].position.y - straight.at(1)[0].position.y, 20, 0.1);
  // The first letter stands where the curve climbs and the last where it falls, so they lean
  // opposite ways.
  EXPECT_GT(bent.at(0)[1].position.y, bent.at(0)[0].position.y + 5);
  EXPECT_LT(bent.at(2)[1].position.y, bent.at(2)[0].position.y - 5);
}

TEST_F(Painting, AFullGlyphCacheStartsAfresh) {
  GlyphCache& cache = Service<GlyphCache>();
  // Held as a copy, so it can still be compared once the cache has dropped its entry.
  const CachedGlyph first = cache.Get(U'a', 40, 0);
  // Every step asks for a different glyph: the division is whole, so the size drops by one after
  // ten steps, from 256 to 237, and the last argument takes ten values at each size. That makes
  // 200 large glyphs, enough to fill the cache.
  for (int step = 0; step < 200; ++step) cache.Get(U'Ж', 256 - step / 10, 0.02f * static_cast<float>(step % 10));
  const CachedGlyph again = cache.Get(U'a', 40, 0);
  // A different page shows that "a" was made anew and not found again.
  EXPECT_NE(again.page, first.page);
  EXPECT_EQ(again.area, first.area);
}

}  // namespace
}  // namespace ember
