// Loads everything that ships, so that a mistake in the data fails here, with its file and place, and not in play.
#include "engine/assets/asset_ref.h"
#include "engine/assets/localization.h"
#include "engine/scene/tree_builder.h"
#include "foundation/paths.h"
#include "foundation/registries/prefabs_events_manager.h"
#include "foundation/registries/prefabs_manager.h"
#include "platform/host/locations.h"
#include "support/game/game_test.h"

namespace ember {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;

constexpr std::string_view kExtension = ".json";
constexpr std::string_view kTemplates = "templates/";

/// Nothing wakes.
void LoadFile(const std::string& path) {
  AssetPack& pack = BuiltInAssets();
  // The path must end in the extension, which the caller checks. "templates/popups/Hollow.json"
  // becomes "templates/popups/Hollow" here and "popups/Hollow" for LoadTemplate.
  const std::string name = path.substr(0, path.size() - kExtension.size());
  if (path.starts_with("scenes/")) {
    Node& holder = Node::Create(name);
    holder.SetActive(false);
    TreeBuilder::BuildScene(pack, path, holder);
  } else if (path.starts_with(kTemplates)) {
    pack.LoadTemplate(name.substr(kTemplates.size()));
  } else if (path.starts_with("text/")) {
    // The path is not needed: asking for the service is what has the texts read.
    Service<Localization>();
  } else if (pack.ReadJson(path).Find("$type")) {
    // A file without "$type" has only been parsed by the condition above, which still finds broken
    // JSON.
    pack.LoadAsset(name);
  }
}

class ShippedData : public GameTest {
 public:
  ShippedData() {
    // What only tests have must not make up for something that does not ship.
    for (const std::string& folder : TestResourceFolders()) std::erase(settings.resourceFolders, folder);
    // The game has already started with the test folders, so it must start again without them.
    Restart();
  }

  // Gathers complaints from three places: exceptions thrown while loading, the checks run
  // afterwards, and the errors logged on the way. The set keeps a complaint that arrives twice
  // from being listed twice.
  std::set<std::string> Mistakes() {
    DataChecks checks;
    std::set<std::string> mistakes;
    for (const std::string& path : BuiltInAssets().ListFiles("")) {
      // Caught file by file, so that one bad file does not hide the mistakes in the rest.
      try {
        if (path.ends_with(kExtension)) LoadFile(path);
      } catch (const std::exception& error) {
        mistakes.insert(error.what());
      }
    }
    // Run only after every file has been loaded, since names in one file may refer to another.
    for (std::string& failure : checks.Run()) mistakes.insert(std::move(failure));
    for (std::string& error : TakeErrors()) mistakes.insert(std::move(error));
    return mistakes;
  }
};

TEST_F(ShippedData, NamesNothingUnknown) {
  // A failure for each mistake, so that one run shows them all.
  for (const std::string& mistake : Mistakes()) ADD_FAILURE() << mistake;
}

TEST_F(ShippedData, RegisteredViewsGoByTheirOwnIds) {
  AssetRef<PrefabsManager>(Paths::pathToPrefabsManager)->Validate();
  AssetRef<PrefabsEventsManager>(Paths::pathToPrefabsEventsManager)->Validate();
}

TEST_F(ShippedData, EachKindOfMistakeIsFoundWithItsPlace) {
  // Wraps one task in a collection with a single quest, so that a case spells out only the field
  // that is wrong.
  const auto dayWith = [](std::string_view task) {
    return R"({"$type": "QuestDescriptionCollectionAsset", "Quests": {"_quests": [{"Tasks": [)" + std::string(task) +
           "]}]}}";
  };
  const struct {
    std::string path;
    std::string text;
    std::string complaint;
  } cases[] = {
      {"scenes/odd_type.json", R"({"nodes": [{"behaviours": {"Teapot": {}}}]})", "Teapot"},
      {"templates/odd_field.json", R"({"behaviours": {"UiImage": {"spout": 1}}})", "spout"},
      {"templates/odd_sprite.json", R"({"behaviours": {"UiImage": {"sprite": "kit/teapot"}}})", "kit/teapot"},
      {"templates/odd_node.json", R"({"behaviours": {"ResourceRoot": {"Camera": "Lid"}}})", "Lid"},
      {"timelines/odd_sound.json", R"({"$type": "TimelineAsset", "sounds": [[0, "effects/tea"]]})", "effects/tea"},
      {"text/odd_language.json", R"({"Local/odd_language": {"en": "Tea"}})", "Russian"},
      {"config/odd_path.json", R"({"$type": "PrefabsManager", "_objects": ["teapot"]})", "teapot"},
      {"config/odd_twins.json", R"({"$type": "PrefabsManager", "_objects": ["kit/", "kit/"]})", "two entries"},
      {"Configuration/Quests/odd_text.json", dayWith(R"({"TitleId": "teapot"})"), "no text"},
      {"Configuration/Quests/odd_icon.json", dayWith(R"({"IconId": "teapot"})"), "no sprite"},
      {"Configuration/Quests/odd_task.json", dayWith(R"({"LinkedTasks": ["teapot"]})"), "no task"},
      {"config/odd_object.json",
       R"({"$type": "BuildingDescriptionCollectionAsset", "BuildingDescriptionCollection": {"Buildings": [{"Id": "pot"}]}})",
       "no town object"},
  };
  // The folder in each path decides which branch of LoadFile reads it, and all the files are in
  // place before the single call of Mistakes.
  for (const auto& mistake : cases) AddResource(mistake.path, mistake.text);
  // Kept out of the table because its complaint names the file without a line.
  AddResource("templates/popups/Hollow.json", "{}");

  const std::set<std::string> found = Mistakes();
  for (const auto& mistake : cases) {
    // Path and complaint must stand in the same message. Each text is written on one line, hence
    // ":1"; a case with line breaks could be reported further down.
    EXPECT_THAT(found, Contains(AllOf(HasSubstr(mistake.path + ":1"), HasSubstr(mistake.complaint))));
  }
  EXPECT_THAT(found, Contains(HasSubstr("popups/Hollow.json: its root carries no popup")));
}

}  // namespace
}  // namespace ember
