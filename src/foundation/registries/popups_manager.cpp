/*
 * Finds out which popup class a listed template carries by reading its JSON instead of building
 * it. MakeSample looks at the template's own behaviours first and then climbs through "extends"
 * until PopupAmong recognises one.
 */
#include "foundation/registries/popups_manager.h"

#include "engine/core/run_local.h"
#include "ui/popups/base_popup.h"

namespace ember {
namespace {

/// Ends templates that extend each other in a circle.
constexpr int kMaxBases = 16;

std::unique_ptr<BasePopup> PopupAmong(const Json* behaviours) {
  if (!behaviours) return nullptr;
  for (const Json::Member& member : behaviours->AsObject()) {
    // The keys are type names. Each is tried by making a blank record, and the first one that is a
    // BasePopup wins.
    std::unique_ptr<Record> record = Service<TypeRegistry>().Make(member.key);
    if (dynamic_cast<BasePopup*>(record.get())) return detail::Downcast<BasePopup>(std::move(record));
  }
  return nullptr;
}

}  // namespace

void PopupProperty::Describe(Fields& fields) {
  fields("uniqueName", uniqueName);
  fields("popup", popup);
  fields("type", type);
}

std::unique_ptr<BasePopup> PopupsManager::MakeSample(const PopupProperty& property) const {
  std::string name = property.popup;
  // The template itself counts as the first of the 16 steps, so at most 15 bases are looked at.
  for (int depth = 0; depth < kMaxBases; ++depth) {
    const std::string file = AssetPack::TemplatePath(name);
    const Json& root = AssetsPopups.Provider(file).ReadJson(file);
    if (std::unique_ptr<BasePopup> popup = PopupAmong(root.Find("behaviours"))) return popup;
    const Json* base = root.Find("extends");
    if (!base) break;
    name = base->AsString();
  }
  // Reached when the chain ends or grows too long; the message names the listed template, not the
  // base where the search stopped.
  throw DataError(fmt::format("{}: its root carries no popup", AssetPack::TemplatePath(property.popup)));
}

void PopupsManager::Describe(Fields& fields) { fields("AssetsPopups", AssetsPopups); }

}  // namespace ember
