/// Every puzzle object alive in the running level (emitted from the pool and not yet killed), in the order it was
/// emitted, and three working sets that gravity consults: the contents that hold gravity while their destruction
/// plays, the cell contents being destroyed, and the falling chips. Features ask it for the live objects of a class
/// instead of walking the board. One per puzzle scene, owned by the hub; it refers to the contents, the pool owns them.
#pragma once

#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/cast_memo.h"
#include "engine/scene/node.h"
#include "puzzle/board/contents/alive_content.h"

namespace ember {

class AChip;
class ASlotContent;

class RuntimeContentManager final {
 public:
  template <class T>
  using Condition = std::function<bool(const T&)>;

  /// Initialises it, then adds it to `All`.
  void Add(ALiveContent& clone);
  /// Takes it out of `All` and raises `Project::ContentRemoved`.
  void Remove(ALiveContent& content);

  void AddContentToGravityLocker(ALiveContent& content);
  /// Called whenever a locker comes while there was none, for a sweeper that sleeps meanwhile.
  void OnFirstGravityLocker(std::function<void()> call) { _onFirstGravityLocker = std::move(call); }
  void RemoveContentFromGravityLocker(const ALiveContent& content);
  /// Drops the first locker whose node is gone or inactive, at most one a call, with a note in the log. False when
  /// there was none to drop.
  bool Update();
  /// Clears the lockers when none of them is alive, active and enabled.
  void CheckAndClearMissingGravityLocker();
  /// Kills every live content, latest first, and empties every list.
  void KillEverything();

  void AddDestroying(ASlotContent& content);
  void RemoveDestroying(const ASlotContent& content);
  void AddFalling(AChip& chip);
  void RemoveFalling(const AChip& chip);
  bool IsFalling(const AChip& chip) const;

  const std::vector<Ref<ALiveContent>>& GravityLockers() const { return _gravityLockers; }
  const std::vector<Ref<ALiveContent>>& All() const { return _all; }
  const std::vector<Ref<ASlotContent>>& DestroyingsList() const { return _destroyings; }
  const std::vector<Ref<AChip>>& FallingList() const { return _falling; }

  /// `original` (a template or an instance) matches contents of that template or of any template of its name.
  template <class T>
  std::vector<T*> GetAll(const Condition<T>& condition = {}, const Node* original = nullptr) const {
    std::vector<T*> found;
    ForEachMatch<T>(condition, original, [&](T& content) { found.push_back(&content); });
    return found;
  }
  template <class T>
  int Count(const Condition<T>& condition = {}, const Node* original = nullptr) const {
    int count = 0;
    ForEachMatch<T>(condition, original, [&](T&) { ++count; });
    return count;
  }
  template <class T>
  bool Contains(const Condition<T>& condition = {}, const Node* original = nullptr) const {
    for (const Ref<ALiveContent>& ref : _all) {
      ALiveContent* content = ref.Get();
      if (content && Search<T>(*content, original, condition)) return true;
    }
    return false;
  }
  template <class T>
  static bool Search(ALiveContent& content, const Node* original, const Condition<T>& condition) {
    if (original && !IsMadeFrom(content, *original)) return false;
    T* typed = CastMemo<T>::Cast(&content);
    return typed && (!condition || condition(*typed));
  }
  /// The first `T`, or null.
  template <class T>
  T* Find() const {
    for (const Ref<ALiveContent>& ref : _all) {
      if (T* typed = CastMemo<T>::Cast(ref.Get())) return typed;
    }
    return nullptr;
  }
  /// Empties `list` and fills it with every `T`, in order.
  template <class T>
  void FindAllNoAlloc(std::vector<T*>& list) const {
    list.clear();
    ForEachMatch<T>({}, nullptr, [&](T& content) { list.push_back(&content); });
  }

 private:
  static bool IsMadeFrom(const ALiveContent& content, const Node& original);

  template <class T, class Visit>
  void ForEachMatch(const Condition<T>& condition, const Node* original, Visit visit) const {
    for (const Ref<ALiveContent>& ref : _all) {
      ALiveContent* content = ref.Get();
      if (content && Search<T>(*content, original, condition)) visit(*CastMemo<T>::Cast(content));
    }
  }

  std::vector<Ref<ALiveContent>> _gravityLockers;
  std::function<void()> _onFirstGravityLocker;
  std::vector<Ref<ALiveContent>> _all;
  std::vector<Ref<ASlotContent>> _destroyings;
  std::vector<Ref<AChip>> _falling;
  /// Never walked: only for telling whether a chip falls.
  std::unordered_set<const AChip*> _fallingSet;
};

}  // namespace ember
