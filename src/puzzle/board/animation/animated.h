/// What an object declares it may be asked to play, so that the names can be checked against its clip and sound
/// tables.
#pragma once

#include <string>
#include <vector>

namespace ember {

class ISounded {
 public:
  virtual ~ISounded() = default;
  virtual std::vector<std::string> GetSoundNames() const = 0;
};

class IAnimated {
 public:
  virtual ~IAnimated() = default;
  virtual std::vector<std::string> GetAnimationNames() const = 0;
};

}  // namespace ember
