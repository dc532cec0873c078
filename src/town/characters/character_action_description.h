/// The base of everything that a character can be asked to do. A description is authored data that never changes once
/// read; its exact class chooses the processor that plays it (`ActionFactory`).
#pragma once

#include <string>

#include "engine/data/record.h"

namespace ember {

class ICharacterActionDescription : public Record {
 public:
  /// For messages; the class's name unless overridden.
  virtual std::string ToString() const;
};

}  // namespace ember
