/// The records that more than one context uses.
#pragma once

#include <string>

#include "engine/core/ref.h"

namespace ember {

class ObjectView;

struct IdComponent {
  std::string value;

  std::string ToString() const { return "Id:" + value; }
};

struct ObjectViewComponent {
  Ref<ObjectView> value;
};

}  // namespace ember
