/*
 * Finds by `dynamic_cast` which contexts implement a hook and calls it, so a context takes part
 * simply by inheriting the interface.
 */
#include "ecs/context_hooks.h"

#include "ecs/contexts.h"
#include "engine/entities/context.h"

namespace ember {

void ContextsHelper::Init(Contexts& contexts) {
  for (AnyContext* context : contexts.allContexts()) {
    if (auto* hook = dynamic_cast<IInitialbleContext*>(context)) hook->Init();
  }
}

// Runs in the same order as `Init`, not in reverse.
void ContextsHelper::TearDown(Contexts& contexts) {
  for (AnyContext* context : contexts.allContexts()) {
    if (auto* hook = dynamic_cast<ITearDownContext*>(context)) hook->TearDown();
  }
}

}  // namespace ember
