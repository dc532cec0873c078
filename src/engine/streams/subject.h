/// A stream that is driven by hand. Subscribers hear what happens from then on; after the end they complete at once.
#pragma once

#include <memory>

#include "engine/streams/stream.h"

namespace ember {

class Subject final {
 public:
  void Next() const;
  void Complete() const;

  /// May outlive the subject, and then stays silent.
  Stream AsStream() const;

 private:
  struct State {
    Event<> ticked;
    Event<> completed;
    bool hasCompleted = false;
  };

  std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace ember
