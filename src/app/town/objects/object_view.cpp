/*
 * Collects a town object's points and clickable parts from the nodes below it and finds points by
 * id. `Gather` fills in only what is absent, so a second call adds nothing twice. When the view is
 * replaced, the points of the old one have to leave the list before `RefreshPoints` adds those of
 * the new.
 */
#include "app/town/objects/object_view.h"

#include <algorithm>

#include "app/town/objects/object_click_view.h"
#include "app/town/objects/view_instance.h"
#include "engine/core/strings.h"
#include "engine/iso/iso_object.h"
#include "engine/scene/scene_fields.h"
#include "foundation/log.h"

namespace ember {
namespace {

template <class T, class Items>
void AddMissing(std::vector<Ref<T>>& list, const Items& items) {
  for (const Ref<T> item : items) {
    if (std::ranges::find(list, item) == list.end()) list.push_back(item);
  }
}

}  // namespace

bool LocalPoint::IsCalled(std::string_view id) const {
  return EqualsIgnoringCase(Id.empty() ? GetNode().name : Id, id);
}

IsoObject* LocalPoint::Placement() const { return GetNode().Get<IsoObject>(); }

void LocalPoint::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Id", Id);
}

IsoObject* ObjectView::Placement() const { return GetNode().Get<IsoObject>(); }

IsoObject* ObjectView::PointById(std::string_view id) const {
  for (const Ref<LocalPoint>& point : Points) {
    if (point && point->IsCalled(id)) return point->Placement();
  }
  Log::MessageFormat("Can't find localPoint with {0} in {1}", id, GetNode().name);
  return nullptr;
}

void ObjectView::RefreshPoints() {
  if (ViewInstance) AddMissing(Points, ViewInstance->LocalPoints);
}

void ObjectView::RemoveNullPoints() {
  std::erase_if(Points, [](const Ref<LocalPoint>& point) { return !point || !point->Placement(); });
  // The exchange empties the list before it is refilled from its old content, so repeated points
  // go as well and the first of each keeps its order: A, B, A becomes A, B.
  AddMissing(Points, std::exchange(Points, {}));
}

void ObjectView::Gather() {
  Node& node = GetNode();
  if (!Root) Root = node;
  if (!ViewInstance) ViewInstance = node.GetInChildren<ember::ViewInstance>(Among::All);
  // Added before the points are collected below, so that they can include the object's own place.
  if (Placement() && !node.Get<LocalPoint>()) node.Add<LocalPoint>(LocalPoint::kDefaultId);
  AddMissing(Points, node.GetAllInChildren<LocalPoint>(Among::All));
  AddMissing(Triggers, node.GetAllInChildren<ObjectClickView>(Among::All));
  RefreshPoints();
}

void ObjectView::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("Points", Points);
  fields("Triggers", Triggers);
  fields("ViewInstance", ViewInstance);
  fields("Root", Root);
}

}  // namespace ember
