/// What the characters do and say by themselves.
#pragma once

#include <memory>

#include "engine/assets/asset_pack.h"

namespace ember {

// TODO(#6): the collections of reactions, in both classes.
class ReactionManager final {};

class ReactionManagerAsset final : public DataAsset {
 public:
  /// A new one each time.
  std::shared_ptr<ReactionManager> Create() const { return std::make_shared<ReactionManager>(); }
};

}  // namespace ember
