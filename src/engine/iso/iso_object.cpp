#include "engine/iso/iso_object.h"

#include "engine/core/run_local.h"
#include "engine/iso/iso_world.h"
#include "engine/scene/scene_fields.h"

namespace ember {

Vec3 IsoObject::Position() const { return Origin() + _localPosition; }

void IsoObject::SetPosition(Vec3 position) {
  _localPosition = position - Origin();
  PlaceWithAllBelow();
}

void IsoObject::SetSize(Vec3 size) {
  _size = size;
  LookAgainLater();
}

int IsoObject::DepthRank() const { return _sortedAs ? Service<IsoSorter>().RankOf(*_sortedAs) : 0; }

void IsoObject::Describe(Fields& fields) {
  Behaviour::Describe(fields);
  fields("position", _localPosition);
  fields("size", _size);
  fields("IsUpdateDataGrid", IsUpdateDataGrid);
}

void IsoObject::OnCreate() {
  // Enabling places it; after that only a change of size or parent wakes it.
  SetWantsPhase(TickPhase::LateUpdate, false);
}

void IsoObject::OnEnable() {
  _sortedAs = Service<IsoSorter>().Add({});
  PlaceWithAllBelow();
}

void IsoObject::OnDisable() {
  if (_sortedAs) Service<IsoSorter>().Remove(*_sortedAs);
  _sortedAs.reset();
}

void IsoObject::OnParentChanged() { LookAgainLater(); }

void IsoObject::OnLateUpdate() {
  // A change may have been undone since it woke the object, and placing again is not free: the sorter relinks the box.
  if (CurrentPlacement() != _placed) PlaceWithAllBelow();
  SetWantsPhase(TickPhase::LateUpdate, false);
}

const IsoObject* IsoObject::Above() const {
  const Node* parent = GetNode().Parent();
  return parent ? parent->GetInParents<IsoObject>() : nullptr;
}

Vec3 IsoObject::Origin() const {
  const IsoObject* above = Above();
  return above ? above->Position() : Vec3(0);
}

void IsoObject::PlaceWithAllBelow() {
  for (IsoObject* object : GetNode().GetAllInChildren<IsoObject>(Among::All)) object->Place();
}

void IsoObject::Place() {
  Node& node = GetNode();
  const Vec2 seen = IsoWorld::ProjectionAt(node).ToWorld(_localPosition);
  if (Above()) {
    // A local place stays right while an animation squashes or bounces the object above.
    node.SetLocalPosition({seen, node.LocalPosition().z});
  } else {
    node.SetPosition({seen, node.Position().z});
  }

  _placed = CurrentPlacement();
  const Vec3 position = Position();
  if (_sortedAs) Service<IsoSorter>().Move(*_sortedAs, {position, position + _size});
}

}  // namespace ember
