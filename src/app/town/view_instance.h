/// One look of a town object or character, at the top of its template.
#pragma once

#include <string>

#include "engine/scene/behaviour.h"

namespace ember {

// TODO(#4): the local points, and the animations by which a view appears.
class ViewInstance : public Behaviour {
 public:
  /// The state of a building that has not been built yet.
  static constexpr const char* kDefaultId = "default";

  /// The id of the template that it was made from.
  std::string Id = kDefaultId;

  void Describe(Fields& fields) override;
};

}  // namespace ember
