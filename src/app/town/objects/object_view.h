/// The lasting part of a town object: its place, its named points and its clickable parts. What it looks like at the
/// moment is a `ViewInstance` below it, which is replaced as the story goes on.
///
/// Data may leave out every field: they are then gathered from the nodes below when the behaviour is created.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class IsoObject;
class ObjectClickView;
class ViewInstance;

/// A target for characters and the camera, at the `IsoObject` of its node.
class LocalPoint final : public Behaviour {
 public:
  /// The id of the point that every object has at its own place.
  static constexpr const char* kDefaultId = "Default";

  explicit LocalPoint(std::string id = {}) : Id(std::move(id)) {}

  /// The node's name stands in for an empty one.
  std::string Id;

  bool IsCalled(std::string_view id) const;
  IsoObject* Placement() const;

  void Describe(Fields& fields) override;
};

class ObjectView final : public Behaviour {
 public:
  std::vector<Ref<LocalPoint>> Points;
  std::vector<Ref<ObjectClickView>> Triggers;
  Ref<ember::ViewInstance> ViewInstance;
  /// The parent of new views.
  Ref<Node> Root;

  IsoObject* Placement() const;
  /// Ignores case; null for an unknown id.
  IsoObject* PointById(std::string_view id) const;

  /// Adds the points of the current view.
  void RefreshPoints();
  void RemoveNullPoints();
  /// Fills in what data left out. Creation does it; call it to use an object whose node has never been active.
  void Gather();

  void Describe(Fields& fields) override;

 private:
  void OnCreate() override { Gather(); }
};

}  // namespace ember
