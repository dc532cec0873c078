/*
 * The tests load a scene whose node extends the "configuration" template, inject one of its
 * behaviours with the test's contexts, and then look at what the contexts hold. ResourceRoot is
 * checked for the managers it publishes, ConfigurableRoot for the popup entities it makes and the
 * views it kills, and LocalizationWrapper for finding texts and filling in the player's name.
 * Bundles that a root is to see are applied before it is injected, because injection is the step
 * that reads them.
 */
#include "ecs/contexts/assets_context.h"
#include "ecs/contexts/game_ui_context.h"
#include "ecs/contexts/player_data_context.h"
#include "ecs/contexts/shared_context.h"
#include "engine/assets/localization.h"
#include "engine/text/localized_text.h"
#include "engine/widgets/ui_text.h"
#include "foundation/config/game_product_manager.h"
#include "foundation/registries/prefabs_manager.h"
#include "foundation/roots/configurable_root.h"
#include "foundation/roots/resource_root.h"
#include "foundation/text/localization_wrapper.h"
#include "support/game/game_test.h"
#include "support/game/memory_pack.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

// Adds nothing to BasePopup; what counts is its type, which the popupType checks compare.
class Notice final : public BasePopup {};

class Roots : public GameTest {
 public:
  // Notice is registered and the templates are added before the scene is loaded, so that both can
  // be found by name from then on.
  Roots() {
    Service<TypeRegistry>().Add<Notice>();
    AddResource("templates/popups/Notice.json", R"({"behaviours": {"Notice": {}}})");
    AddResource("templates/events/popups/FairNotice.json", R"({"extends": "popups/Notice"})");
    AddResource("text/greetings.json", R"({"Local/hail": {"en": "%n%! Oh, %n%!"}, "Shop/hail": {"en": "Welcome"}})");
    node = LoadSceneText(R"({"nodes": [{"extends": "configuration"}]})").Roots().front();
  }

  // The behaviour must already be on the node. Calling this twice injects the same behaviour
  // again, which is how a root is made to take up a newly applied bundle.
  template <class T>
  T& Injected() {
    T& behaviour = node->Require<T>();
    behaviour.Inject(contexts());
    return behaviour;
  }

  // The name must belong to an entity, since the pointer is followed unchecked; a test for absence
  // asks the context itself.
  static GameUIEntity& Popup(std::string_view name) { return *contexts().gameUI.GetEntityWithName(name); }

  Ref<Node> node;
};

TEST_F(Roots, TheResourceRootReplacesWhatItPutIntoTheContexts) {
  EXPECT_FALSE(contexts().Localization());
  Injected<ResourceRoot>();
  EXPECT_EQ(contexts().Localization(), node->Get<LocalizationWrapper>());
  EXPECT_EQ(contexts().PrefabManager().ById("no such thing").Id, "_invalid");

  ApplyBundleOf("products", {{"Products.json", R"({"$type": "GameProductManagerAsset",
    "GameProductManager": {"ProductsDescs": [{"Id": "Pie", "CoinsAmount": 3}]}})"}});
  Injected<ResourceRoot>();
  const GameProductManager& products = *contexts().shared.gameProductManager().value;
  // Product ids match whatever their case: "pIE" finds "Pie".
  EXPECT_EQ(products.ById("pIE")->CoinsAmount, 3);
  EXPECT_EQ(products.ById("cake"), nullptr);
}

TEST_F(Roots, EachTemplateInAPopupFolderBecomesAnEntity) {
  Injected<ConfigurableRoot>();
  // The entity is named after the file alone, and its path is the one under templates/ without the
  // extension.
  EXPECT_EQ(Popup("Notice").path().value, "popups/Notice");
  EXPECT_EQ(Popup("FairNotice").path().value, "events/popups/FairNotice");
  // FairNotice names no behaviour of its own; its type comes through the template it extends.
  EXPECT_EQ(*Popup("FairNotice").popupType().value, typeid(Notice));
}

TEST_F(Roots, TheEventsBundleBringsItsOwnPopups) {
  ApplyBundleOf("events", {{"templates/race.json", R"({"extends": "popups/Notice"})"},
                           {"PopupsEventsDecompose.json", R"({"$type": "PopupsEventsDecompose", "Popups": [
    {"PopupUniqueName": "Notice", "PopupTypeName": "Notice", "PopupPrefabPath": "twin"},
    {"PopupUniqueName": "Race", "PopupTypeName": "Notice", "PopupPrefabPath": "old/race", "AssetPath": "race"},
    {"PopupUniqueName": "Feast", "PopupTypeName": "UiImage", "PopupPrefabPath": "old/feast", "AssetPath": "feast"}]})"}});
  Injected<ConfigurableRoot>();
  // A built-in popup wins over an event's entry of the same name, so the path is not "twin".
  EXPECT_EQ(Popup("Notice").path().value, "popups/Notice");
  // The bundle holds templates/race.json, so AssetPath is used, with the bundle's name in front.
  // Feast has no such template in the bundle and keeps its PopupPrefabPath.
  EXPECT_EQ(Popup("Race").path().value, "events:race");
  EXPECT_EQ(Popup("Feast").path().value, "old/feast");
  EXPECT_EQ(Popup("Feast").popupType().value, nullptr);
  // With the events bundle applied, the built-in templates under events/popups get no entities.
  EXPECT_FALSE(contexts().gameUI.GetEntityWithName("FairNotice"));
}

TEST_F(Roots, KillingPopupsPassesOverWhatIsAlreadyGone) {
  ConfigurableRoot& root = Injected<ConfigurableRoot>();
  std::vector<Ref<BasePopup>> views;
  // The order fixes the indexes below: 0 is an entity without a name, 1 is FairNotice, 2 is
  // Notice.
  for (GameUIEntity* entity : {&contexts().gameUI.CreateEntity(), &Popup("FairNotice"), &Popup("Notice")}) {
    Node& node = Node::Create("View");
    // Switched off before Notice is added, so that the view does not wake before its Entity is
    // set.
    node.SetActive(false);
    BasePopup& view = node.Add<Notice>();
    view.Entity = entity;
    entity->AddInstance(view);
    root.AddPopupToKill(view);
    views.emplace_back(view);
  }
  // The kill list now holds a view without its entity, a view whose node is destroyed, and an
  // untouched one. CheckKill must get past the first two to reach the third.
  views[0]->Entity->Destroy();
  views[1]->GetNode().Destroy();
  Tick();

  root.CheckKill();
  Tick();
  // The first view goes too, although its entity went before it.
  EXPECT_FALSE(views[0] || views[2]);
  EXPECT_FALSE(Popup("Notice").hasInstance() || Popup("Notice").hasPopupType());
}

TEST_F(Roots, TextsAreFoundByKeyAndCategory) {
  const LocalizationWrapper& texts = Injected<LocalizationWrapper>();
  EXPECT_EQ(texts.GetText("hail", "Shop"), "Welcome");
  // Without a category the key is looked up under "Local".
  EXPECT_EQ(texts.GetText("Local/hail"), texts.GetText("hail"));
  // A missing text comes back as its key.
  EXPECT_EQ(texts.GetText("farewell"), "farewell");
  EXPECT_TRUE(texts.HasKey("hail"));
  // A category that is given is the only one searched; there is no falling back to "Local".
  EXPECT_FALSE(texts.HasKey("hail", "GUI"));
}

TEST_F(Roots, TextsCarryThePlayersName) {
  LocalizationWrapper& texts = Injected<LocalizationWrapper>();
  EXPECT_EQ(texts.GetText("hail"), "Unknown! Oh, Unknown!");
  Tick();
  EXPECT_EQ(texts.GetText("hail"), "Friend! Oh, Friend!");
  // A name that is itself the placeholder must be put in once and not searched again, or the
  // replacing would never end.
  contexts().playerData.ReplacePlayerName("%n%");
  texts.PlayerNameColorHex = "#f00";
  // The colour tag goes around each occurrence of the name, not around the whole text.
  EXPECT_EQ(texts.GetText("hail"), "<color=#f00>%n%</color>! Oh, <color=#f00>%n%</color>!");
}

// A text that a template names and one that code asks for by key are made the same way, the player's name included;
// once the texts' keeper has gone, the placeholder is left as it is written.
TEST_F(Roots, TextsOfTemplatesAndOfCodeAreTheSame) {
  const LocalizationWrapper& texts = Injected<LocalizationWrapper>();
  contexts().playerData.ReplacePlayerName("Wren");
  Node& label = Node::Create("Label");
  label.Add<UiText>();
  label.Add<LocalizedText>().SetKey("Local/hail");
  Tick();
  EXPECT_EQ(label.Require<UiText>().text, "Wren! Oh, Wren!");
  EXPECT_EQ(TextKey{"Local/hail"}.Text(), texts.GetText("hail"));

  // The wrapper sits on this node, so the reference texts must not be used from here on.
  node->Destroy();
  Tick();
  EXPECT_EQ(TextKey{"Local/hail"}.Text(), "%n%! Oh, %n%!");
}

TEST_F(Roots, DownloadedTextsReplaceTheBuiltInOnesUnlessTheyAreBad) {
  const LocalizationWrapper& texts = Injected<LocalizationWrapper>();
  const auto download = [](std::string file) {
    ApplyBundleOf("localization", {{"Texts.json", R"({"$type": "TextSource"})"}, {"text/all.json", std::move(file)}});
  };
  // The first does not parse and the second parses but holds no texts; either way the built-in
  // table stays.
  for (const char* bad : {"{", "{}"}) {
    download(bad);
    EXPECT_EQ(texts.GetText("hail", "Shop"), "Welcome") << bad;
  }
  download(R"({"Shop/hail": {"en": "Come in"}})");
  // The same wrapper gives the new text without being injected again.
  EXPECT_EQ(texts.GetText("hail", "Shop"), "Come in");
}

}  // namespace
}  // namespace ember
