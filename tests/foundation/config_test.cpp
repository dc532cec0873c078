/*
 * Tests the configuration assets: which values a bundle may change, and how fonts, loading hints,
 * premium gifts and booster packs are chosen or priced. The first test works on the shipped
 * assets, while the others fill small configurations by hand, so that each expected result follows
 * from the few values in the test.
 */
#include "ecs/contexts/player_data_context.h"
#include "engine/assets/localization.h"
#include "foundation/config/game_config_manager.h"
#include "foundation/config/loading_config.h"
#include "foundation/config/prebooster_config.h"
#include "foundation/config/premium_config.h"
#include "foundation/config/wheel_of_fortune_config.h"
#include "support/game/game_test.h"
#include "support/game/memory_pack.h"

namespace ember {
namespace {

using testing::ElementsAre;

class Configuration : public GameTest {};

TEST_F(Configuration, ABundleChangesThePricesButNotTheFontsOrTheWheelsSectors) {
  // The references are taken before the bundles are applied, so the new values must arrive in
  // these same objects.
  GameConfigManager& game = *AssetRef<GameConfigManager>("config/GameConfig");
  WheelOfFortuneConfig& wheel = *AssetRef<WheelOfFortuneConfig>("config/WheelOfFortune");
  // Each bundle names a single field. Whatever it leaves out, such as font materials or sectors,
  // has to keep its built-in value.
  ApplyBundleOf("rewards", {{"GameConfig.json", R"({"$type": "GameConfigManager", "_buyFiveLivesGold": 7})"}});
  ApplyBundleOf("products", {{"WheelOfFortune.json", R"({"$type": "WheelOfFortuneConfig", "AvailableFreeSpins": 9})"}});

  EXPECT_EQ(game.BuyFiveLivesGold(), 7);
  EXPECT_TRUE(game.GetFontMaterialByColor(OutlineColor::Green));
  EXPECT_EQ(wheel.GetAvailableFreeSpins(), 9);
  EXPECT_EQ(std::ssize(wheel.GetWheelRewards()), wheel.GetRewardsCount());
}

TEST_F(Configuration, ALanguageBorrowsTheMaterialsThatItLacks) {
  const AssetRef<TextStyle> latin("latin_green");
  const AssetRef<TextStyle> cyrillic("cyrillic_green");
  GameConfigManager game;
  game.FontConfiguration = {{"English", "", {{OutlineColor::Green, latin}}}};
  // The chosen language has no entry yet, so its green comes from the English one. Blue is in no
  // entry and gives an empty reference.
  Service<Localization>().SetLanguage(1);
  EXPECT_EQ(game.GetFontMaterialByColor(OutlineColor::Green).Name(), latin.Name());
  EXPECT_FALSE(game.GetFontMaterialByColor(OutlineColor::Blue));

  game.FontConfiguration.push_back({"Russian", "", {{OutlineColor::Green, cyrillic}}});
  EXPECT_EQ(game.GetFontMaterialByColor(OutlineColor::Green).Name(), cyrillic.Name());
  EXPECT_EQ(game.GetOutlineColorByFont(latin), OutlineColor::Green);
  // The way back from a material to its colour knows the English materials only, even with Russian
  // in use.
  EXPECT_EQ(game.GetOutlineColorByFont(cyrillic), OutlineColor::None);
}

TEST_F(Configuration, ALevelsHintShowsFirstAndThenJoinsTheCommonOnes) {
  // Clears the saved values, so that no record of earlier hints affects the draws.
  contexts().playerData.ReplaceKeyValueData({});
  Contexts::SetMatch3Level(3);
  LoadingConfig loading;
  EXPECT_FALSE(loading.GetSprite(true));

  loading.CommonPool = {SpriteRef("chips/red")};
  loading.LevelPool = {{3, {SpriteRef("chips/green")}}, {4, {SpriteRef("chips/blue")}}};
  EXPECT_EQ(loading.GetSprite(true).Name(), "chips/green");
  EXPECT_EQ(loading.GetSprite(false).Name(), "chips/red");

  // Until this call the hint of level 3 comes first. Afterwards it takes its turn with the common
  // one, and the hint of level 4 never appears.
  LoadingConfig::UpdateSaveInfo();
  std::vector<std::string_view> shown;
  for (int draw = 0; draw < 4; ++draw) shown.push_back(loading.GetSprite(true).Name());
  EXPECT_THAT(shown, ElementsAre("chips/red", "chips/green", "chips/red", "chips/green"));
}

TEST_F(Configuration, PremiumPaysByTheDayOfTheWeek) {
  StartClock();
  PremiumConfig premium;
  // Six items cover Sunday, index 0, to Friday, index 5. Saturday has none.
  premium.DailyBonusItems.resize(6);
  const auto daysLater = [&](int days) {
    platform.clocks.Advance(TimeSpan::FromDays(days).TotalSeconds());
    return premium.GetCurrentDailyItem();
  };
  // The test's clock starts on a Monday.
  EXPECT_EQ(daysLater(0), &premium.DailyBonusItems[1]);
  // The steps add up: Monday and five days is Saturday, and one more is Sunday.
  EXPECT_EQ(daysLater(5), nullptr);
  EXPECT_EQ(daysLater(1), &premium.DailyBonusItems[0]);
}

TEST_F(Configuration, APackOfBoostersIsCheaper) {
  const PreboosterConfig::PreboosterInfo info{.priceForOne = 100, .salePercentForMulti = 20, .multiAmount = 5};
  // Five at 100 make 500, less 20 percent.
  EXPECT_EQ(info.PackPrice(), 400);
}

}  // namespace
}  // namespace ember
