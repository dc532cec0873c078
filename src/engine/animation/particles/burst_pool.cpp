#include "engine/animation/particles/burst_pool.h"

#include <algorithm>
#include <typeinfo>

#include "engine/animation/particles/particle_emitter.h"
#include "engine/core/run_local.h"
#include "engine/scene/behaviour_loop.h"

namespace ember {

bool BurstPool::Keeps(const Node& original) {
  const auto& behaviours = original.Behaviours();
  if (original.ChildCount() > 0 || behaviours.empty()) return false;
  return std::ranges::all_of(behaviours, [](const std::unique_ptr<Behaviour>& behaviour) {
    return typeid(*behaviour) == typeid(ParticleEmitter);
  });
}

BurstPool::Shelf& BurstPool::ShelfOf(const Node& kind) {
  std::erase_if(_shelves, [](const Shelf& shelf) { return !shelf.kind; });
  const auto found =
      std::ranges::find(_shelves, kind.Identity(), [](const Shelf& shelf) { return shelf.kind.Identity(); });
  if (found != _shelves.end()) return *found;
  return _shelves.emplace_back(Shelf{&kind, {}});
}

Node* BurstPool::TakeIdle(Shelf& shelf) {
  while (!shelf.idle.empty()) {
    Node* copy = shelf.idle.back().Get();
    shelf.idle.pop_back();
    if (copy) return copy;
  }
  return nullptr;
}

Node& BurstPool::Take(const Node& original, const Node& kind, Node& parent) {
  Node* copy = TakeIdle(ShelfOf(kind));
  if (!copy) return original.Instantiate(&parent);
  copy->SetParent(&parent, Keep::LocalPlace);
  // A new copy is adopted as the last child, and drawn after those that come before it.
  copy->SetAsLastSibling();
  copy->SetLocalPosition(original.LocalPosition());
  copy->SetLocalRotation(original.LocalRotation());
  copy->SetLocalScale(original.LocalScale());
  // New places in the turns of each phase, as a new copy's behaviours get once it is activated: the emitters then
  // draw their random numbers in the same order as fresh ones.
  auto& loop = Service<BehaviourLoop>();
  for (const std::unique_ptr<Behaviour>& behaviour : copy->Behaviours()) loop.Enrol(*behaviour);
  return *copy;
}

void BurstPool::PutBack(Node& copy, const Node& kind) {
  copy.SetActive(false);
  for (ParticleEmitter* emitter : copy.GetAll<ParticleEmitter>()) emitter->Rewind();
  ShelfOf(kind).idle.emplace_back(&copy);
}

}  // namespace ember
