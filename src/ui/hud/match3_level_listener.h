/// A view that wants to know the level that the player plays next.
#pragma once

namespace ember {

class IMatch3LevelListener {
 public:
  virtual void LevelChangedHandler(int newValue) = 0;

 protected:
  ~IMatch3LevelListener() = default;
};

}  // namespace ember
