/*
 * Publishes small builds from a source folder into a content folder, then lets the game's own
 * updater load the result. PublishBuild writes one version asset and hands the folder to Publish;
 * RunWith restarts the engine on a given content address. The files are first read by plain path
 * and then fetched by the updater through a file URL.
 */
#include "pack_bundle/publish.h"

#include "app/game_types.h"
#include "foundation/bundles/bundles_collection.h"
#include "foundation/content/companion_file.h"
#include "foundation/content/content_paths.h"
#include "foundation/content/content_updater.h"
#include "foundation/files.h"
#include "platform/host/locations.h"
#include "support/engine_test.h"

namespace ember::pack_bundle {
namespace {

class Publishing : public EngineTest {
 public:
  Publishing() { RunWith(content.Path()); }

  void RunWith(std::string contentUrl) {
    settings.contentUrl = std::move(contentUrl);
    // The address has to be set before the restart, and the game types registered after it, with
    // the registry of the restarted engine.
    Restart();
    RegisterGameTypes(Service<TypeRegistry>());
  }

  Published PublishBuild(int code, const std::string& target, const char* id = "rewards") {
    BundleVersionAsset version;
    version.Id = id;
    version.MinVersionApp = "1.0.0";
    version.VersionCode = code;
    Json json = WriteValue(version);
    json.Set("$type", "BundleVersionAsset");
    // Overwrites the asset of the previous call, so the source folder holds one build at a time.
    platform.files.Write(source.Path() + "/version.json", json.Dump());
    return Publish(source.Path(), target);
  }

  TemporaryFolder source;
  TemporaryFolder content;
};

TEST_F(Publishing, KeepsOneBuildForEachTargetInOrderAndTheGameTakesItsOwn) {
  PublishBuild(20, "1.10.0");
  PublishBuild(8, "");
  PublishBuild(10, "1.2.0");
  const Published latest = PublishBuild(9, "1.0.0");
  EXPECT_EQ(CompanionFile::ReadHashText(Extensions::Load(latest.path + ".manifest")), latest.build.hash);
  // Four builds leave three: 8 names no target and falls under the asset's MinVersionApp, 1.0.0,
  // where 9 then replaces it. The targets stand in the order 1.0.0, 1.2.0, 1.10.0; sorted as text,
  // 1.10.0 would come before 1.2.0.
  EXPECT_THAT(Extensions::Load(ContentPaths::GetPathToConfig(), BundlesConfig()).list.at(0).versions,
              testing::ElementsAre(testing::Field(&BundlePropertiesVersion::versionBundle, 9),
                                   testing::Field(&BundlePropertiesVersion::versionBundle, 10),
                                   testing::Field(&BundlePropertiesVersion::versionBundle, 20)));

  RunWith(FileUrl(content.Path()));
  bool isComplete = false;
  Node::Create("Updater").Add<ContentUpdater>().InitializeRequest([&] { isComplete = true; }, {});
  ASSERT_TRUE(WaitFor([&] { return isComplete; }));
  EXPECT_EQ(BundlesCollection::SharedInstance().FindAsset("rewards")->VersionCode, 9);
}

TEST_F(Publishing, WritesNothingThatTheGameWouldRefuse) {
  EXPECT_THROW(PublishBuild(8, "", "cakes"), DataError);
  // 0.9.0 lies below the MinVersionApp of 1.0.0, 2 does not have three parts, and ../.. used as a
  // path would lead out of the content folder.
  for (const char* target : {"0.9.0", "2", "../.."}) EXPECT_THROW(PublishBuild(8, target), DataError) << target;
  // Build 8 with an empty target is accepted in the test above, so the refusal that follows is due
  // to this broken file beside it.
  platform.files.Write(source.Path() + "/GameConfig.json", "{");
  EXPECT_THROW(PublishBuild(8, ""), DataError);
  EXPECT_THAT(platform.files.List(content.Path()), testing::IsEmpty());
}

}  // namespace
}  // namespace ember::pack_bundle
