#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/node.h"
#include "support/game/game_test.h"
#include "town/characters/character_description_collection.h"
#include "town/characters/characters_helper.h"
#include "town/characters/render_sorting.h"

namespace ember {
namespace {

std::shared_ptr<CharacterDescription> Described(const std::string& id) {
  auto description = std::make_shared<CharacterDescription>();
  description->Id = id;
  description->Emotions = {{"happy", id + "_happy"}, {"sad", id + "_sad"}};
  return description;
}

TEST(CharacterDescriptions, AreFoundIgnoringCaseButKnownOnlyByTheirExactId) {
  CharacterDescriptionCollection cast;
  const auto nessa = Described("nessa");
  cast.Add(nessa);
  cast.Add(Described("nessa"));
  ASSERT_EQ(cast.Values().size(), 1u);

  EXPECT_EQ(cast.ById("Nessa"), nessa);
  EXPECT_FALSE(cast.HasId("Nessa"));
  EXPECT_TRUE(cast.HasId("nessa"));
  EXPECT_EQ(cast.ById("marla"), CharacterDescriptionCollection::Default());
  EXPECT_EQ(CharacterDescriptionCollection::Default()->Id, CharacterDescriptionCollection::ErrorID);

  EXPECT_EQ(nessa->GetEmotion("sad"), "nessa_sad");
  EXPECT_EQ(nessa->GetEmotion("Sad"), std::nullopt);
}

TEST(CharacterDirections, AreTheGroundsDiagonalsAndAxesAndNothingElse) {
  EXPECT_EQ(CharactersHelper::GetForwardVectorForDirection(Direction::NorthWest), Vec3(0, 0, 1));
  EXPECT_EQ(CharactersHelper::GetForwardVectorForDirection(Direction::West), Vec3(-1, 0, 1));
  for (const int number : {7, 8}) {
    EXPECT_THROW(CharactersHelper::GetForwardVectorForDirection(static_cast<Direction>(number)), std::out_of_range);
  }
}

class RenderSortings : public GameTest {};

TEST_F(RenderSortings, KeepTheirMeshOnTheirLayerAndOrder) {
  Node& root = *LoadSceneText(R"({"nodes": [
    {"name": "Lamp", "behaviours": {"MeshRenderer": {}, "RenderSorting": {"SortingLayer": "Foreground", "OrderInLayer": 3}}},
    {"name": "Bare", "behaviours": {"RenderSorting": {"OrderInLayer": 3}}}]})")
                    .Roots()[0];
  auto& mesh = root.Require<MeshRenderer>();
  EXPECT_EQ(mesh.sortingOrder, 3);
  mesh.sortingOrder = 0;
  Tick();
  EXPECT_EQ(mesh.sortingOrder, 3);
  EXPECT_EQ(mesh.sortingLayer.Name(), "Foreground");
}

}  // namespace
}  // namespace ember
