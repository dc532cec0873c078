// The operations of `Contexts` that find popups and build their views.

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "engine/core/engine_log.h"
#include "engine/core/strings.h"
#include "foundation/bundles/bundles_collection.h"
#include "ui/popups/base_popup.h"
#include "ui/root/ui_canvas.h"

namespace ember {
namespace {

void Trace(std::string_view step) { EngineLog::Message(fmt::format("Entity Create Popup Log {}", step)); }

void ReportReplacement(std::string_view what, std::string_view step, const GameUIEntity& entity) {
  EngineLog::Error(fmt::format("ENTITY_POPUP_EXCEPTION_BUG REPLACE {} Entity: {}", what, entity.ToString()));
  EngineLog::Message(fmt::format("ENTITY_POPUP_EXCEPTION_BUG Entity Create Popup Log {}", step));
}

// The name is tried before the type, so an entity named like another popup's type wins. Null means
// that neither matched.
Ref<GameUIEntity> FindPopup(GameUIContext& ui, std::string_view nameOrType) {
  // Keeps what follows the last dot: "a.b.Shop" becomes "Shop". Without a dot `rfind` gives
  // `npos`, and adding 1 wraps it to 0, so the whole text is the key.
  const std::string_view key = nameOrType.substr(nameOrType.rfind('.') + 1);
  if (const Ref<GameUIEntity> named = ui.GetEntityWithName(key)) return named;
  for (GameUIEntity& popup :
       ui.Group(GameUIMatcher::AllOf(GameUIMatcher::Name(), GameUIMatcher::PopupType())).Entities()) {
    if (popup.popupType().value && TypeName(*popup.popupType().value) == key) return popup;
  }
  return nullptr;
}

// Covers both a template that wasn't found, when `root` is null, and one that has no `BasePopup`
// on its top node.
BasePopup& PopupOf(const Node* root, const GameUIEntity& entity) {
  if (BasePopup* popup = root ? root->Get<BasePopup>() : nullptr) return *popup;
  Trace("basePopup == null!!! (((");
  throw MissingError(fmt::format("there is no popup at \"{}\"", entity.path().value));
}

void RecordTemplate(GameUIEntity& entity, BasePopup& model, std::string_view addedStep, std::string_view replacedStep) {
  entity.hasPopupPrefab() ? ReportReplacement("POPUP PREFAB", replacedStep, entity) : Trace(addedStep);
  entity.ReplacePopupPrefab(model);
}

void LoadTemplate(GameUIEntity& entity) {
  // A path such as "shop:ui/offer" names a bundle and a template in it; "ui/offer" has one piece
  // and is looked up among the built-in assets.
  const std::vector<std::string> pieces = Split(entity.path().value, ':');
  if (pieces.size() > 1) {
    Trace("2_1");
    const BundleVersionAsset* version = BundlesCollection::SharedInstance().GetVersion(pieces[0]);
    // An unknown bundle gives a null root, which `PopupOf` turns into the same `MissingError` as
    // an absent template.
    BasePopup& model = PopupOf(version ? version->LoadTemplateFromBundle(pieces[1]) : nullptr, entity);
    Trace("2_2");
    RecordTemplate(entity, model, "2_3", "2_4");
  } else {
    Trace("3_1");
    BasePopup& model = PopupOf(BuiltInAssets().LoadTemplate(pieces[0]), entity);
    RecordTemplate(entity, model, "3_2", "3_3");
    model.InjectPrefab(entity);
  }
}

Node& RequireCanvas(const GameUIContext& ui) {
  if (ui.hasUICanvas() && ui.uICanvas().value) return ui.uICanvas().value->GetNode();
  Trace(ui.hasUICanvas() ? "gameUI.uICanvas.value is NULL" : "gameUI.uICanvas is NULL");
  throw MissingError("there is no canvas for popups");
}

}  // namespace

bool Contexts::HasPopup(std::string_view nameOrType) const { return static_cast<bool>(FindPopup(gameUI, nameOrType)); }

// An unknown popup throws, but a view that fails to build is only logged. The entity may then come
// back without an instance, so callers test `hasInstance` before they use it.
GameUIEntity& Contexts::FindOrCreatePopup(std::string_view nameOrType) {
  const Ref<GameUIEntity> entity = FindPopup(gameUI, nameOrType);
  if (!entity) throw MissingError(fmt::format("Entity popup was not created: {}", nameOrType));
  if (entity->hasInstance()) return *entity;
  try {
    CreatePopup(*entity);
  } catch (const std::exception& error) {
    EngineLog::Error(
        fmt::format("ENTITY_POPUP_EXCEPTION_BUG Create Entity EXCEPTION: {} e: {}", entity->ToString(), error.what()));
  }
  return *entity;
}

// The steps depend on their order: the template is loaded before it is copied, and the view is
// injected before it wakes, as `OnEnable` reports an error without `_contexts`. The traced numbers
// tell how far a failed build got.
void Contexts::CreatePopup(GameUIEntity& entity) {
  Trace("1");
  LoadTemplate(entity);
  Trace("4");
  Node& node = entity.popupPrefab().value->GetNode().Instantiate(&RequireCanvas(gameUI));
  BasePopup& view = node.Require<BasePopup>();
  Trace("5");
  entity.hasInstance() ? ReportReplacement("INSTANCE", "5_2", entity) : Trace("5_1");
  entity.ReplaceInstance(view);
  view.InjectInstance(*this, entity);
  Trace("6");
  // Wakes it, so that callers can fill it in before it shows.
  node.SetActive(true);
  // The view rests again until `Show`. Its `DoAwake`, `DoEnable` and `OnDisableAction` have run by
  // now, without an opening sound or event.
  node.SetActive(false);
  Trace("7");
}

Ref<BasePopup> Contexts::GetPopup(std::string_view name) {
  Ref<BasePopup> view;
  Guard("getting a popup", [&] {
    const GameUIEntity& entity = FindOrCreatePopup(name);
    // `view` stays empty when no view could be built, so a caller has to test the result.
    if (entity.hasInstance()) view = entity.instance().value;
  });
  return view;
}

// Unlike `GetPopup`, this looks without building anything; a popup that is unknown or not yet
// built gives an empty reference.
Ref<BasePopup> Contexts::BuiltPopup(std::string_view nameOrType) const {
  const Ref<GameUIEntity> entity = FindPopup(gameUI, nameOrType);
  return entity && entity->hasInstance() ? entity->instance().value : Ref<BasePopup>();
}

// A lookup here isn't free: it builds a view that doesn't exist yet, and throws for an unknown
// popup. `BuiltPopup` avoids both.
bool Contexts::IsPopupOpened(std::string_view nameOrType) {
  const GameUIEntity& entity = FindOrCreatePopup(nameOrType);
  return entity.hasInstance() && entity.isOpen();
}

}  // namespace ember
