/// Gathers the entities that entered or left some groups since it was last emptied: in order, each once.
///
/// An entity stays gathered when it changes again. One that is destroyed is forgotten, unless leaving is watched: then
/// it is handed over without components, because its going is the news.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/entities/group.h"

namespace ember {

/// What a collector waits for. A replacement inside the group counts as entering.
enum class When { Entered, Left, EnteredOrLeft };

class Collector final {
 public:
  Collector() = default;
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;
  ~Collector();

  void Watch(AnyGroup& group, When when);

  /// Has every gathering set bit `index` of `bits` (64 to a word), so that whoever waits for this collector can tell
  /// that it is due without looking at it. `bits` must outlive the collector.
  void MarkOnGather(std::vector<std::uint64_t>& bits, std::size_t index) {
    _marks = &bits;
    _markIndex = index;
  }

  /// A collector is active from the start. An inactive one holds and gathers nothing.
  void SetActive(bool isActive);

  /// Gathers the present members of the groups that are watched for entering, as if they had just entered.
  void GatherMembers();

  bool IsEmpty() const { return _gathered.empty(); }
  void Clear() { _gathered.clear(); }
  /// Empties the collector. The result keeps destroyed entities in memory.
  std::vector<std::shared_ptr<AnyEntity>> Take();

 private:
  friend class AnyGroup;

  struct Watched {
    Ref<AnyGroup> group;
    When when;
  };
  struct Gathered {
    std::shared_ptr<AnyEntity> entity;
    bool hasLeft = false;
  };

  void Notice(const AnyGroup& group, GroupChange change, AnyEntity& entity);
  void Gather(AnyEntity& entity, bool hasLeft);

  std::vector<Watched> _watched;
  std::vector<Gathered> _gathered;
  bool _isActive = true;
  std::vector<std::uint64_t>* _marks = nullptr;
  std::size_t _markIndex = 0;
};

}  // namespace ember
