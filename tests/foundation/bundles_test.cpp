/*
 * Checks how version numbers are read and compared, and how a downloaded bundle takes the place of
 * built-in values. The fixture registers a small asset type whose built-in price is 1 and offers a
 * bundle in which it is 2, so the price shows which copy is in force. Applying a bundle and
 * switching to it are separate steps for an asset that is already loaded, so the tests take care
 * when they first read the price.
 */
#include "engine/assets/asset_ref.h"
#include "foundation/bundles/bundle_asset_wrapper.h"
#include "foundation/bundles/bundles_collection.h"
#include "foundation/bundles/version_xyz.h"
#include "support/game/game_test.h"
#include "support/game/memory_pack.h"

namespace ember {
namespace {

TEST(Version, ReadsThreeNumbersAndNothingElse) {
  const auto numbers = [](const char* text) {
    const VersionXYZ version(text);
    return std::array{version.x, version.y, version.z};
  };
  // Spaces and a plus sign before a number are accepted.
  EXPECT_THAT(numbers("0.10. +7"), testing::ElementsAre(0, 10, 7));
  // With fewer than three parts the last one is dropped, so 1.2 gives 1.0.0 and 12 gives 0.0.0.
  EXPECT_THAT(numbers("1.2"), testing::ElementsAre(1, 0, 0));
  EXPECT_THAT(numbers("12"), testing::ElementsAre(0, 0, 0));
  // A fourth part, a suffix, an empty part and a number too large for an int are errors, not
  // zeros.
  for (const char* bad : {"1.2.3.4", "1.2.3-beta", ".1.2", "1.99999999999.0"}) {
    EXPECT_THROW(numbers(bad), DataError) << bad;
  }
}

TEST(Version, OrEqualComparesEachNumber) {
  const VersionXYZ newer("1.10.0");
  const VersionXYZ older("1.9.5");
  EXPECT_TRUE(newer > older && older < newer);
  // These operators need every number to agree: 10 beats 9 but 0 is below 5, so neither version is
  // at least the other, although the strict comparison does order them.
  EXPECT_FALSE(newer >= older || older <= newer);
  EXPECT_TRUE(older <= VersionXYZ("1.9.5") && older <= VersionXYZ("1.10.5"));
  EXPECT_FALSE(older.IsDominates(older));
}

class Prices final : public BundleAssetWrapper<Prices> {
 public:
  // Ties the asset to one bundle: the same file in another bundle leaves it alone.
  BundleTypes GetBundleAssetType() const override { return BundleTypes::REWARDS_BUNDLE; }
  void Describe(Fields& fields) override { fields("bread", bread); }

  int bread = 0;
};

class Bundles : public GameTest {
 public:
  Bundles() {
    // The type must be known before the JSON that names it is loaded.
    Service<TypeRegistry>().Add<Prices>();
    AddResource("config/Prices.json", R"({"$type": "Prices", "bread": 1})");
  }

  static int Bread() { return AssetRef<Prices>("config/Prices")->GetInstance().bread; }

  static bool Apply(std::string id, std::string minVersionApp) {
    BundleVersionAsset version;
    version.Id = std::move(id);
    version.MinVersionApp = std::move(minVersionApp);
    version.VersionCode = 99;
    return BundlesCollection::SharedInstance().ApplyBundle(&version, MemoryPack(DearBread()));
  }

  static FilesByPath DearBread() { return {{"Prices.json", R"({"$type": "Prices", "bread": 2})"}}; }
};

TEST_F(Bundles, AnAssetLoadedBeforeTheUpdateSwitchesAtItsEnd) {
  // This read is what loads the asset, which makes the later switch wait for OverrideAll.
  EXPECT_EQ(Bread(), 1);
  // The id is matched without regard to case.
  ASSERT_TRUE(Apply("REWARDS", "1.0.0"));
  EXPECT_EQ(Bread(), 1);
  BundlesCollection::SharedInstance().OverrideAll();
  EXPECT_EQ(Bread(), 2);
  EXPECT_EQ(BundlesCollection::SharedInstance().GetVersion("rewards")->VersionCode, 99);
}

TEST_F(Bundles, AnAssetLoadedAfterTheUpdateSwitchesAtOnce) {
  ApplyBundleOf("rewards", DearBread());
  EXPECT_EQ(Bread(), 2);
}

TEST_F(Bundles, RefusesWhatIsUnknownOrTooNew) {
  BundlesCollection& bundles = BundlesCollection::SharedInstance();
  EXPECT_EQ(Bread(), 1);
  EXPECT_FALSE(Apply("rewards", "1.0.1"));
  EXPECT_FALSE(Apply("cakes", "1.0.0"));
  EXPECT_THROW(Apply("rewards", "1.x.0"), DataError);
  // Would bring in anything that the refused calls had left waiting.
  bundles.OverrideAll();
  EXPECT_EQ(Bread(), 1);
  EXPECT_NE(bundles.GetVersion("rewards")->VersionCode, 99);
}

TEST_F(Bundles, BuiltInValuesHoldUnlessTheirOwnBundleHasAGoodCopy) {
  EXPECT_EQ(Bread(), 1);
  ApplyBundleOf("products", DearBread());
  EXPECT_EQ(Bread(), 1);
  // Broken JSON, a text where a number belongs, and an asset of another type.
  for (const char* bad : {"{", R"({"$type": "Prices", "bread": "free"})", R"({"$type": "BundleVersionAsset"})"}) {
    ApplyBundleOf("rewards", {{"Prices.json", bad}});
    EXPECT_EQ(Bread(), 1) << bad;
  }
  // The failed attempts do not stop a later good copy.
  ApplyBundleOf("rewards", DearBread());
  EXPECT_EQ(Bread(), 2);
}

}  // namespace
}  // namespace ember
