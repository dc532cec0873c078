/*
 * Keeps the helper on a persistent node, so a change of scene does not end the routines it hosts.
 */
#include "foundation/coroutine_helper.h"

#include "engine/core/run_local.h"

namespace ember {

CoroutineHelper& CoroutineHelper::Instance() {
  static RunLocal<Ref<CoroutineHelper>> instance;
  if (!*instance) {
    Node& node = Node::Create("CoroutineHelper");
    node.MakePersistent();
    *instance = node.Add<CoroutineHelper>();
  }
  return **instance;
}

}  // namespace ember
