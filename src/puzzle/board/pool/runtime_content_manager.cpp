/*
 * Tracks the live puzzle objects and the working sets for gravity lockers, destruction and falling
 * chips. `Add` and `Remove` maintain the main list, which the template queries walk in order. The
 * lists hold handles that turn empty when an object dies, so readers test each entry before use.
 */
#include "puzzle/board/pool/runtime_content_manager.h"

#include <algorithm>

#include "engine/core/engine_log.h"
#include "puzzle/board/contents/chip.h"
#include "puzzle/board/contents/slot_content.h"
#include "puzzle/board/project.h"

namespace ember {
namespace {

// Entries are matched by identity, which reads no object table: the board's lists are searched on every chip that
// dies or lands. A live item is an entry exactly when the entry has its identity; a dead one matches none, as every
// handle to it tests absent.
template <class T, class U>
void Erase(std::vector<Ref<T>>& list, const U& item) {
  // Takes out the first match only and keeps the order of the rest.
  if (!item.IsAlive()) return;
  const auto found = std::ranges::find(list, item.Identity(), &Ref<T>::Identity);
  if (found != list.end()) list.erase(found);
}

template <class T, class U>
bool Holds(const std::vector<Ref<T>>& list, const U& item) {
  return item.IsAlive() && std::ranges::find(list, item.Identity(), &Ref<T>::Identity) != list.end();
}

bool IsLiveAndRunning(const Ref<ALiveContent>& ref) {
  const ALiveContent* content = ref.Get();
  return content && content->GetNode().IsActive() && content->IsEnabled();
}

}  // namespace

void RuntimeContentManager::Add(ALiveContent& clone) {
  // Runs before the content is listed, so queries made during its initialisation do not find it
  // yet.
  clone.Initialize();
  _all.emplace_back(clone);
}

void RuntimeContentManager::Remove(ALiveContent& content) {
  Erase(_all, content);
  // Raised after the erasure, so a handler that queries the registry no longer sees the content.
  // It is raised even if the content was not listed.
  Project::ContentRemoved->Raise(content);
}

void RuntimeContentManager::AddContentToGravityLocker(ALiveContent& content) {
  if (Holds(_gravityLockers, content)) return;
  _gravityLockers.emplace_back(content);
  // The size is 1 only on the step from none to one, so a second locker does not call again. The
  // new locker is already listed by then.
  if (_gravityLockers.size() == 1 && _onFirstGravityLocker) _onFirstGravityLocker();
}

void RuntimeContentManager::RemoveContentFromGravityLocker(const ALiveContent& content) {
  Erase(_gravityLockers, content);
}

bool RuntimeContentManager::Update() {
  for (auto locker = _gravityLockers.begin(); locker != _gravityLockers.end(); ++locker) {
    const ALiveContent* content = locker->Get();
    if (content && content->GetNode().IsActive()) continue;
    EngineLog::Message("Kill Gravity blocker");
    // Erasing invalidates the iterator, hence the immediate return. Clearing three dead lockers
    // takes three calls that return true; a fourth returns false.
    _gravityLockers.erase(locker);
    return true;
  }
  return false;
}

void RuntimeContentManager::CheckAndClearMissingGravityLocker() {
  // One running locker keeps the whole list, dead entries included.
  if (std::ranges::none_of(_gravityLockers, IsLiveAndRunning)) _gravityLockers.clear();
}

void RuntimeContentManager::KillEverything() {
  // Walks by index from the end, since a kill may take entries out of `_all` and would break an
  // iterator.
  for (int i = static_cast<int>(_all.size()) - 1; i >= 0; --i) {
    // A kill can remove several entries: if the one at index 4 leaves only two, indexes 3 and 2
    // are skipped and the walk goes on at 1.
    if (i >= static_cast<int>(_all.size())) continue;
    if (ALiveContent* content = _all[static_cast<std::size_t>(i)].Get()) content->Kill();
  }
  // Emptied after the kills, so that anything added during them goes too.
  _gravityLockers.clear();
  _destroyings.clear();
  _falling.clear();
  _fallingSet.clear();
  _all.clear();
}

void RuntimeContentManager::AddDestroying(ASlotContent& content) {
  if (!Holds(_destroyings, content)) _destroyings.emplace_back(content);
}

void RuntimeContentManager::RemoveDestroying(const ASlotContent& content) { Erase(_destroyings, content); }

void RuntimeContentManager::AddFalling(AChip& chip) {
  // The set decides whether the chip is new, and the list keeps the order. Both must change
  // together.
  if (_fallingSet.insert(&chip).second) _falling.emplace_back(chip);
}

void RuntimeContentManager::RemoveFalling(const AChip& chip) {
  // The set holds plain addresses and does not notice a chip's death, so a chip has to be removed
  // before it is destroyed.
  if (_fallingSet.erase(&chip) > 0) Erase(_falling, chip);
}

bool RuntimeContentManager::IsFalling(const AChip& chip) const { return _fallingSet.contains(&chip); }

bool RuntimeContentManager::IsMadeFrom(const ALiveContent& content, const Node& original) {
  // An instance is traced back to its template; a node without an `Original` stands for itself.
  const Node* template_ = original.Get<ALiveContent>() && original.Get<ALiveContent>()->Original
                              ? original.Get<ALiveContent>()->Original.Get()
                              : &original;
  const Node* made = content.Original.Get();
  // A content without an `Original` matches nothing.
  return made && (made == template_ || made->name == template_->name);
}

}  // namespace ember
