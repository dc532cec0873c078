/// What the town's and the puzzle's payers of a watched rewarded video share. Each hears of a video that has paid,
/// clears its purpose and the news first, so that the same video never pays twice, and pays by the purpose
/// (`VideoType`). The purposes that both pay alike are paid here; each loop pays the others in its own way.
#pragma once

#include "ecs/contexts/plugins_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class VideoWatchedSystemBase : public ReactiveSystem<PluginsEntity> {
 protected:
  explicit VideoWatchedSystemBase(Contexts& contexts);

  /// The booster, the life, the video quest, more moves and the doubled win.
  virtual void PayOwn(VideoType type) = 0;

  Contexts& _contexts;

 private:
  bool Accepts(const PluginsEntity& entity) const final;
  void React(const EntityList<PluginsEntity>& entities) final;
  void Pay(VideoType type);
};

}  // namespace ember
