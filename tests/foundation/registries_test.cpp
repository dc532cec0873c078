/*
 * Checks the registries that turn ids into templates, sprites and timelines. Each test writes its
 * registry as JSON through Registry, which stores it as a resource and loads it, and then looks
 * entries up by id. Lines may be a full record, a path or a folder that expands to its files. How
 * a miss is reported differs between the registries, so callers can't treat them alike.
 */
#include "engine/assets/asset_ref.h"
#include "foundation/registries/prefabs_events_manager.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/registries/sprite_manager_wrapper.h"
#include "foundation/registries/timelines_manager.h"
#include "support/game/game_test.h"
#include "support/game/memory_pack.h"

namespace ember {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::ThrowsMessage;

class Registries : public GameTest {
 public:
  Registries() {
    AddResource("templates/yard/well.json", "{}");
    AddResource("templates/yard/trees/oak.json", "{}");
    // The Id inside differs from the file name on purpose; the validation test relies on this
    // mismatch.
    AddResource("templates/shed/rake.json", R"({"behaviours": {"ViewInstance": {"Id": "hoe"}}})");
  }

  template <class T>
  T& Registry(std::string_view fields) {
    // The counter gives every registry a new name, so a test that builds several in a loop never
    // gets an earlier one back. The fields are the inner JSON members, without the outer braces.
    const std::string name = fmt::format("registry_{}", ++_count);
    AddResource(name + ".json", fmt::format(R"({{"$type": "{}", {}}})", TypeName<T>(), fields));
    return *AssetRef<T>(name);
  }

 private:
  int _count = 0;
};

TEST_F(Registries, AFolderStandsForItsFilesUnlessALineHasTheirId) {
  auto& prefabs = Registry<PrefabsManager>(R"("_objects": [
    {"GameObjectPath": "yard/", "Type": "WorldObject"}, {"Id": "well", "GameObjectPath": "shed/rake"}, "nowhere/"],
    "_effects": ["yard/well"])");
  // The folder yields well and oak, the latter from a subfolder, with the file name as id. The
  // explicit "well" line displaces the folder's one, and "nowhere/" adds nothing, which leaves two
  // objects.
  EXPECT_THAT(prefabs.ByType(PrefabObjectType::WorldObject), ElementsAre(Field(&PrefabObject::Id, "oak")));
  EXPECT_EQ(prefabs.ById("well").GameObject->name, "rake");
  EXPECT_EQ(prefabs.EffectById("well").GameObject->name, "well");
  EXPECT_EQ(prefabs.GetObjects().size(), 2);
}

TEST_F(Registries, TemplatesLoadOnFirstUseAndAMissGivesAnEmptyObject) {
  auto& prefabs = Registry<PrefabsManager>(R"("_objects": ["yard/well"])");
  // Must come before any ById, because the lookup is what loads the template.
  EXPECT_FALSE(prefabs.GetObjects().front().GameObject);
  EXPECT_EQ(prefabs.ById("WELL").GameObject->Instantiate().name, "well");
  // HasId compares the exact case while ById does not, so a false here does not mean that ById
  // would miss.
  EXPECT_FALSE(prefabs.HasId("WELL"));
  EXPECT_EQ(prefabs.ById("pond").GameObject->Instantiate().name, "_invalid");
  EXPECT_THROW(prefabs.RegisterPrefab({.Id = "well"}), EngineError);
}

TEST_F(Registries, ValidationNamesTheFirstFault) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("_objects": ["yard/well", {}])", "Id is null or empty! at index: 1"},
      {R"("_objects": ["yard/pond"])", "Gameobject is not set with id: pond at index: 0"},
      {R"("_objects": ["shed/"])", "rake!=hoe"}};
  for (const auto& [fields, message] : cases) {
    PrefabsManager& prefabs = Registry<PrefabsManager>(fields);
    // Indexes count from zero, and the id of a bare path is its last part, as with "pond". In the
    // last case the id from the file name disagrees with the Id in the template.
    EXPECT_THAT([&] { prefabs.Validate(); }, ThrowsMessage<EngineError>(HasSubstr(message)));
  }
}

TEST_F(Registries, EventTemplatesComeFromTheBundleButNeverFromOutsideTheResources) {
  auto& prefabs = Registry<PrefabsEventsManager>(R"("_objects": {"prefabs": []})");
  AddResource("../secret.json", "{}");
  ApplyBundleOf("events", {{"templates/well.json", R"({"name": "festive well"})"},
                           {"templates/oak.json", R"({"bark": 1})"},
                           {prefabs.AssetName() + ".json", R"({"$type": "PrefabsEventsManager",
                             "_objects": {"prefabs": ["yard/", "shed/rake", "../../secret", "../../"]}})"}});
  // The bundle's template wins over the resource, matched by file name without the "yard" folder.
  EXPECT_EQ(prefabs.ById("well").GameObject->name, "festive well");
  EXPECT_EQ(prefabs.ById("oak").GameObject->name, "oak");
  EXPECT_EQ(prefabs.ById("rake").GameObject->name, "rake");
  EXPECT_FALSE(prefabs.ById("secret").GameObject);
  // "yard/" gives two entries, "shed/rake" and "../../secret" one each, and "../../" none. The
  // secret entry keeps its place but gets no template.
  EXPECT_EQ(prefabs.GetObjects().size(), 4);
}

TEST_F(Registries, SpritesByIdWithAStandInForUnknownOnes) {
  auto& sprites = Registry<SpriteManagerWrapper>(
      R"("ErrorSprite": "kit/icon_cross", "_sprites": [{"Id": "lost", "SpritePath": "kit/lost"}, "chips/"])");
  EXPECT_EQ(sprites.ById("red").Name(), "chips/red");
  EXPECT_EQ(sprites.ById("RED").Name(), "kit/icon_cross");
  EXPECT_EQ(sprites.ById("").Name(), "kit/icon_cross");
  // The error sprite stands in only for unknown ids. A listed id whose sprite can't be found gives
  // an empty sprite instead.
  EXPECT_FALSE(sprites.ById("lost"));

  const std::size_t count = sprites.Values().size();
  // Registering a known id replaces its sprite, so the count stays the same; PrefabsManager throws
  // in this case. The entry is now last in Values, which the removal below depends on.
  sprites.RegisterSprite("lost", SpriteRef("kit/icon_star"));
  EXPECT_EQ(sprites.ById("lost").Name(), "kit/icon_star");
  EXPECT_EQ(sprites.Values().size(), count);
  sprites.RemoveSprite(sprites.Values().back());
  EXPECT_FALSE(sprites.HasId("lost"));
}

TEST_F(Registries, TimelinesById) {
  const auto& timelines = Registry<TimelinesManager>(R"("_objects": ["timelines/kit/"])");
  EXPECT_EQ(timelines.ById("Popup_Show").PlayableAsset.Name(), "timelines/kit/popup_show");
  // An unknown id throws nothing and gives an entry without an asset, so callers have to test
  // PlayableAsset before using it.
  EXPECT_FALSE(timelines.ById("waltz").PlayableAsset);
}

}  // namespace
}  // namespace ember
