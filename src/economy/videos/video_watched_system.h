/// Pays a watched rewarded video in the town, by the purpose that its caller set (`VideoType`), and clears the purpose
/// and the news so that the same video never pays twice. Purposes that only a level can pay (more moves, the doubled
/// win) and the offers' video pay nothing here.
#pragma once

#include "ecs/contexts/plugins_context.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;

class VideoWatchedSystem final : public ReactiveSystem<PluginsEntity> {
 public:
  explicit VideoWatchedSystem(Contexts& contexts);

 private:
  bool Accepts(const PluginsEntity& entity) const override;
  void React(const EntityList<PluginsEntity>& entities) override;
  void Pay(VideoType type);

  Contexts& _contexts;
};

}  // namespace ember
