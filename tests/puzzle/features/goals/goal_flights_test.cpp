// The goals that ship, and the pictures that fly to their counters.
#include <gtest/gtest.h>

#include "engine/assets/asset_pack.h"
#include "engine/assets/asset_ref.h"
#include "engine/data/json.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/widgets/ui_image.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/features/goals/basket_goal.h"
#include "puzzle/features/goals/collection_goal.h"
#include "puzzle/features/goals/color_collection_goal.h"
#include "puzzle/features/goals/ingredients_goal.h"
#include "puzzle/ui/effects/collection_effect.h"
#include "puzzle/ui/hud/target_counter.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

constexpr std::string_view kTemplates = "templates/";
constexpr std::string_view kGoals = "templates/puzzle/features/goals";
constexpr std::string_view kJson = ".json";
constexpr std::string_view kPuzzleScene = "scenes/Match3.json";

/// The goal templates that ship, by name: those of the goals' folder itself, not of its counters.
std::vector<std::string> ShippedGoals() {
  std::vector<std::string> names;
  for (const std::string& path : BuiltInAssets().ListFiles(std::string(kGoals))) {
    const std::string_view file = std::string_view(path).substr(kGoals.size() + 1);
    if (file.find('/') != std::string_view::npos || !file.ends_with(kJson)) continue;
    names.emplace_back(path.substr(kTemplates.size(), path.size() - kTemplates.size() - kJson.size()));
  }
  return names;
}

/// The contents of the puzzle's catalogue, from which the board takes every content it makes.
std::vector<const ASlotContent*> CatalogueContents() {
  std::vector<const ASlotContent*> contents;
  for (const Json& node : BuiltInAssets().ReadJson(kPuzzleScene).At("nodes").AsArray()) {
    const Json* behaviours = node.Find("behaviours");
    const Json* catalogue = behaviours ? behaviours->Find("Content") : nullptr;
    if (!catalogue) continue;
    for (const Json& item : catalogue->At("AllItems").AsArray()) {
      if (const auto* content = TemplateRef<>(item.At("item").AsString()).Root().Get<ASlotContent>()) {
        contents.push_back(content);
      }
    }
  }
  return contents;
}

/// How a goal that flies an item's picture is made: the flight's template, the counter it flies to and the contents
/// whose pictures it carries. No flight for the goals that fly no picture, or copies of the items.
struct PictureFlight {
  const TemplateRef<>* effect = nullptr;
  const TemplateRef<TargetCounter>* counter = nullptr;
  std::vector<const ASlotContent*> items;
};

std::optional<PictureFlight> PictureFlightOf(const Node& goal, const std::vector<const ASlotContent*>& catalogue) {
  if (const auto* collection = goal.Get<CollectionGoal>(); collection && collection->target) {
    return PictureFlight{&collection->collectionEffect, &collection->counter, {&*collection->target}};
  }
  if (const auto* colors = goal.Get<ColorCollectionGoal>(); colors && colors->target) {
    return PictureFlight{&colors->CollectionEffect, nullptr, {&*colors->target}};
  }
  if (const auto* ingredients = goal.Get<IngredientsGoal>()) {
    PictureFlight flight{&ingredients->collectionEffect, &ingredients->counter, {}};
    for (const ASlotContent* content : catalogue) {
      if (ingredients->CanCollectIt(*content)) flight.items.push_back(content);
    }
    return flight;
  }
  return std::nullopt;
}

/// What a flight of that template shows for the item: empty when it shows no picture.
SpriteRef FlownPicture(const TemplateRef<>& effectTemplate, const ASlotContent& item) {
  auto& effect = effectTemplate.Root().Instantiate().Require<CollectionEffect>();
  effect.SetItem(&item, ItemColor::Unknown);
  const SpriteRenderer* icon = effect.Icon.Get();
  const bool isShown = icon && icon->GetNode().IsActive() && icon->sprite && icon->GetNode().WorldScale().x > 0;
  const SpriteRef sprite = isShown ? icon->sprite : SpriteRef();
  effect.GetNode().Destroy();
  return sprite;
}

class ShippedGoalFlights : public GameTest {};

// A content of several pieces has no one picture of its own: without a hidden icon its flight would carry only a
// trail. What flies should also be what the counter shows, except for the basket goal, whose counter shows the nails
// that fly themselves and whose baskets fly their own picture.
TEST_F(ShippedGoalFlights, CarryAPictureOfTheirItemThatTheCounterShows) {
  LoadSceneText(R"({"nodes": []})");
  const std::vector<const ASlotContent*> catalogue = CatalogueContents();
  int flights = 0;
  for (const std::string& name : ShippedGoals()) {
    const Node& goal = TemplateRef<>(name).Root();
    const std::optional<PictureFlight> flight = PictureFlightOf(goal, catalogue);
    // A goal without a flight counts its items where they go.
    if (!flight || !*flight->effect) continue;
    ASSERT_FALSE(flight->items.empty()) << name << " collects nothing";
    SpriteRef shown;
    if (flight->counter && *flight->counter) {
      const UiImage* picture = flight->counter->Root().Require<TargetCounter>().ImageOfTarget.Get();
      ASSERT_NE(picture, nullptr) << name;
      shown = picture->sprite;
    }
    for (const ASlotContent* item : flight->items) {
      SCOPED_TRACE(name + " flying " + item->GetNode().name);
      const SpriteRef flown = FlownPicture(*flight->effect, *item);
      EXPECT_TRUE(flown) << "only a trail flies";
      if (flown && shown && !goal.Get<BasketGoal>()) {
        EXPECT_EQ(flown.Name(), shown.Name());
      }
      ++flights;
    }
  }
  EXPECT_GT(flights, 0);
}

}  // namespace
}  // namespace ember
