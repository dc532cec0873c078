/// Lets a context take part in the start and the end of the town's loop.
#pragma once

namespace ember {

class Contexts;

class IInitialbleContext {
 public:
  virtual ~IInitialbleContext() = default;
  virtual void Init() = 0;
};

class ITearDownContext {
 public:
  virtual ~ITearDownContext() = default;
  virtual void TearDown() = 0;
};

/// Calls the hook of each context that has it, in the order of `Contexts::allContexts`.
class ContextsHelper final {
 public:
  static void Init(Contexts& contexts);
  static void TearDown(Contexts& contexts);
};

}  // namespace ember
