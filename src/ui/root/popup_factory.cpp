/*
 * Registers itself with the UI context when injected, and lists the type names out of its two
 * popup configs.
 */
#include "ui/root/popup_factory.h"

#include "ecs/contexts.h"
#include "ecs/contexts/game_ui_context.h"
#include "foundation/registries/popups_decompose.h"

namespace ember {

void PopupFactory::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("PopupsConfig", PopupsConfig);
  fields("PopupsEventsConfig", PopupsEventsConfig);
}

void PopupFactory::OnInject() { _contexts->gameUI.SetPopupFactory(this); }

std::vector<std::string> PopupFactory::GetNames() const {
  std::vector<std::string> names;
  // Each config's own order is kept, and a name that stands in both comes out twice.
  for (const auto* popups : {&PopupsConfig->GetPopups(), &PopupsEventsConfig->GetPopups()}) {
    for (const PopupsCollectionProps& popup : *popups) names.push_back(popup.PopupTypeName);
  }
  return names;
}

}  // namespace ember
