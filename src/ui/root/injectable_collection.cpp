/*
 * Gathers the views under a node once, hands the contexts to each in list order, and keeps a
 * second list of those that can register again.
 */
#include "ui/root/injectable_collection.h"

#include "engine/scene/scene_fields.h"

namespace ember {

void InjectableCollection::Describe(Fields& fields) {
  InjectableBehavour::Describe(fields);
  fields("_autoGrab", _autoGrab);
  fields("_injectableBehavours", _injectableBehavours);
}

void InjectableCollection::Gather() {
  if (std::exchange(_hasGathered, true)) return;
  if (_autoGrab) {
    const std::vector<InjectableBehavour*> found = GetNode().GetAllInChildren<InjectableBehavour>(Among::All);
    _injectableBehavours.assign(found.begin(), found.end());
  }
  // A search that includes its own node finds the collection too; left in, it would inject itself
  // without end.
  std::erase(_injectableBehavours, this);
  for (const Ref<InjectableBehavour>& view : _injectableBehavours) {
    if (IReinjectable* reinjectable = view.As<IReinjectable>()) _reInjectables.emplace_back(reinjectable);
  }
}

void InjectableCollection::OnInject() {
  Gather();
  for (const Ref<InjectableBehavour>& view : _injectableBehavours) {
    // A view may be gone since the gathering, so each reference is tested before use.
    if (view) Guard("injecting " + view->GetNode().name, [&] { view->Inject(*_contexts); });
  }
}

void InjectableCollection::Reinject() {
  for (const Ref<IReinjectable>& view : _reInjectables) {
    if (view) view->Reinject();
  }
}

}  // namespace ember
