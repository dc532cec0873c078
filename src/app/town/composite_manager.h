/// Looks up ids across the managers of all loaded scenes, in the order in which those were added. A manager belongs to
/// its scene and is passed over once that is gone.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"

namespace ember {

template <class Manager>
class CompositeManager {
 public:
  /// Adds a manager once.
  void Add(Manager& manager) {
    if (std::ranges::find(_managers, Ref<Manager>(manager)) == _managers.end()) _managers.push_back(manager);
  }
  void Clear() { _managers.clear(); }

  bool HasWithId(std::string_view id) const { return FirstWith(id) != nullptr; }

  std::vector<Manager*> Managers() const {
    std::vector<Manager*> living;
    for (const Ref<Manager>& manager : _managers) {
      if (manager) living.push_back(manager.Get());
    }
    return living;
  }

 protected:
  Manager* FirstWith(std::string_view id) const {
    for (const Ref<Manager>& manager : _managers) {
      if (manager && manager->HasWithId(id)) return manager.Get();
    }
    return nullptr;
  }

 private:
  std::vector<Ref<Manager>> _managers;
};

}  // namespace ember
