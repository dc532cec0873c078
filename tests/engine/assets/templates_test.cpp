/*
 * Writes templates and scenes as JSON resources, loads them through references, the asset pack or
 * the scene manager, and checks the resulting nodes and fields. The fixture registers two data
 * types and a chest template that later texts extend. Types are registered for one run, so a test
 * that restarts the engine has to add them again before it loads anything.
 */
#include "engine/assets/asset_ref.h"
#include "engine/core/run_local.h"
#include "engine/scene/action_call.h"
#include "engine/scene/scene_fields.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

struct Prices final : DataAsset {
  int lives = 0;
  void Describe(Fields& fields) override { fields("lives", lives); }
};

// Has a field for each kind of reference that data can hold: to a node, to an asset, to another
// template and to an action. The action is offered by name in Describe, which is how onOpen finds
// it.
struct Chest final : Behaviour {
  int coins = 0;
  int gems = 0;
  Ref<Node> lid;
  AssetRef<Prices> prices;
  TemplateRef<Chest> spare;
  ActionCall onOpen;
  bool wasCreated = false;

  void AddCoins(int count) { coins += count; }
  void OnCreate() override { wasCreated = true; }
  void Describe(Fields& fields) override {
    fields("coins", coins);
    fields("gems", gems);
    fields("lid", lid);
    fields("prices", prices);
    fields("spare", spare);
    fields("onOpen", onOpen);
    fields.Action("AddCoins", this, &Chest::AddCoins);
  }
};

class Templates : public EngineTest {
 public:
  Templates() {
    Service<TypeRegistry>().Add<Chest, Prices>();
    AddResource("config/prices.json", R"({"$type": "Prices", "lives": 900})");
    // The path of the lid starts at the root of the template, so each copy finds its own lid
    // wherever it is placed.
    AddResource("templates/chest.json", R"({
      "behaviours": {"Chest": {"coins": 1, "gems": 2, "lid": "/Body/Lid", "prices": "config/prices",
                               "onOpen": {"action": "AddCoins", "argument": 10}}},
      "children": [{"name": "Body", "children": [{"name": "Lid"}]}]})");
  }
};

TEST_F(Templates, ExtendNestAndOverrideAndCopiesReferToThemselves) {
  // Coins are set anew while gems keep the 2 of the chest. The override reaches into the inherited
  // Body and hangs a second, inactive chest there, whose prices are written in place instead of
  // named by path.
  AddResource("templates/hoard.json", R"({
    "extends": "chest",
    "behaviours": {"Chest": {"coins": 50}},
    "override": {"Body": {"children": [
      {"name": "Inner", "extends": "chest", "active": false, "behaviours": {"Chest": {"prices": {"lives": 5}}}}]}}})");
  const TemplateRef<Chest> hoard("hoard");
  EXPECT_EQ(std::pair(hoard->coins, hoard->gems), std::pair(50, 2));
  // Reading through the reference shows the template itself, on which OnCreate does not run.
  EXPECT_FALSE(hoard->wasCreated);

  Chest& outer = hoard.Instantiate();
  const Chest& inner = outer.GetNode().At("Body/Inner").Require<Chest>();
  // The inner chest is inactive, so it exists with its fields filled but OnCreate has not run on
  // it.
  EXPECT_TRUE(outer.wasCreated && !inner.wasCreated);
  EXPECT_EQ(outer.lid, outer.GetNode().Find("Body/Lid"));
  EXPECT_EQ(inner.lid->Path(), "/hoard/Body/Inner/Body/Lid");
  EXPECT_EQ(std::pair(outer.prices->lives, inner.prices->lives), std::pair(900, 5));

  // Adds 10 to the 50 of the copy. The template must keep its 50, or later copies would start with
  // changed values.
  outer.onOpen.Invoke();
  EXPECT_EQ(std::pair(outer.coins, hoard->coins), std::pair(60, 50));
}

TEST_F(Templates, AMistakeIsReportedWithFileAndPlace) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("behaviours": {"Chets": {}})", "templates/bad.json:3: children.Lid.behaviours.Chets: unknown type \"Chets\""},
      {R"("behaviours": {"Chest": {"cions": 1}})", "templates/bad.json:3: Chest on /bad/Lid.cions: unknown field"},
      {R"("postion": [1, 2])", "templates/bad.json:3: children.Lid.postion: unknown field"},
      {R"("behaviours": {"Chest": {"lid": "../Lip"}})", "bad.json:3: Chest on /bad/Lid.lid: /bad/Lid has no node"},
      {R"("behaviours": {"Chest": {"onOpen": {"action": "Add"}}})", "has no action \"Add\""},
      {R"("behaviours": {"Chest": {"spare": "../config/prices"}})", "there is no file"},
      {R"("extends": "chest", "override": {"Boby": {}})", "bad.json:3: children.Lid.override.Boby"},
      {R"("extends": "bad")", "nest without end"},
  };
  for (const auto& [line, message] : cases) {
    AddResource("templates/bad.json", "{\"children\": [\n{\"name\": \"Lid\",\n" + line + "}]}");
    // Each case reuses the same file name, so a new run is started to have the file read again.
    Restart();
    Service<TypeRegistry>().Add<Chest, Prices>();
    EXPECT_THAT([] { BuiltInAssets().LoadTemplate("bad"); }, ThrowsMessage<DataError>(HasSubstr(message)));
  }
}

TEST_F(Templates, AReferenceFollowedAgainAfterItsPackWentReadsTheNewOne) {
  const TemplateRef<Chest> chest("chest");
  EXPECT_EQ(chest->coins, 1);
  // Within a run the reference keeps leading to the same loaded template.
  EXPECT_EQ(&*chest, &*chest);

  // The reference outlives the run it was first followed in. It must not return the old template,
  // which went with that run, but load the changed file and find 7.
  Quit();
  AddResource("templates/chest.json", R"({"behaviours": {"Chest": {"coins": 7}}})");
  Restart();
  Service<TypeRegistry>().Add<Chest, Prices>();
  EXPECT_EQ(chest->coins, 7);
}

TEST_F(Templates, WhatIsLoadedLateIsCheckedOnRequest) {
  AddResource("templates/stone.json", "{}");
  AddResource("templates/bad.json", R"({"behaviours": {"Chest": {"spare": "stone"}}})");
  DataChecks checks;
  // Loading succeeds although the stone has no Chest. The mismatch is found by the checks, which
  // were set up before the load and run afterwards.
  BuiltInAssets().LoadTemplate("bad");
  EXPECT_THAT(checks.Run(), ElementsAre("templates/bad.json:1: Chest on /bad.spare: /stone has no Chest"));
}

TEST_F(Templates, ASceneReadAheadIsBuiltFromWhatWasReadThenWithTheTemplatesItExtendsAtAnyDepth) {
  AddResource("templates/hoard.json", R"({"extends": "chest", "behaviours": {"Chest": {"coins": 50}}})");
  AddResource("scenes/Cave.json",
              R"({"nodes": [{"name": "Hall", "children": [{"name": "Hoard", "extends": "hoard"}]}]})");
  Scenes().ReadAhead("cave");
  // Reading ahead a scene that does not exist reports nothing, as the empty list of errors at the
  // end shows.
  Scenes().ReadAhead("nowhere");
  // Both files change after the scene was read. Had either been read again, coins or gems would
  // differ from 50 and 2, the values that come through hoard and through chest below it.
  AddResource("templates/chest.json", R"({"behaviours": {"Chest": {"coins": 7}}})");
  AddResource("templates/hoard.json", R"({"extends": "chest"})");

  const Chest& hoard = LoadScene("Cave").Find("Hall/Hoard")->Require<Chest>();
  EXPECT_EQ(std::pair(hoard.coins, hoard.gems), std::pair(50, 2));
  EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(Templates, NoPathLeavesTheResources) {
  platform.files.Write(settings.dataFolder + "/secret.json", "{}");
  EXPECT_TRUE(BuiltInAssets().ReadFile("config/prices.json"));
  // The last path has 18 characters, a zero byte and an x. Its length of 20 is given because the
  // string would otherwise end at the zero byte and be the valid path.
  for (const std::string& path : {std::string("../data/secret.json"), std::string("config/../../data/secret.json"),
                                  settings.dataFolder + "/secret.json", std::string("config/prices.json\0x", 20)}) {
    EXPECT_FALSE(BuiltInAssets().ReadFile(path) || BuiltInAssets().HasFile(path)) << path;
  }
  EXPECT_THAT(BuiltInAssets().ListFiles(".."), testing::IsEmpty());
}

}  // namespace
}  // namespace ember
