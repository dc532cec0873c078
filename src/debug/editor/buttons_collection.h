/// The names of the interface's buttons, gathered for whoever writes the story's steps that wait for a button or lock
/// all but some. Nothing in the running game calls it; it is a tool, like the sprite tools beside it.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace ember {

class ButtonsCollection final : public Behaviour {
 public:
  std::vector<std::string> Buttons;

  /// Adds the names of the buttons of the open scenes, then those of the buttons below this node, inactive ones
  /// included. A name that the list holds already is not added again.
  void Grab();

  /// Walking the collection walks its names.
  auto begin() const { return Buttons.begin(); }
  auto end() const { return Buttons.end(); }

  void Describe(Fields& fields) override;
};

}  // namespace ember
