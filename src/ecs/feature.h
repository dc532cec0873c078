/// A list of systems that belong together. The name is only there for the reader of the code that builds it.
#pragma once

#include <string_view>

#include "engine/entities/system.h"

namespace ember {

class Feature final : public SystemList {
 public:
  Feature() = default;
  explicit Feature(std::string_view /*name*/) {}
};

}  // namespace ember
