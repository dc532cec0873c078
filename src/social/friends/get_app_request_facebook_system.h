/// Reads the player's incoming requests when asked by a `RequestWhoAskHeart` flag: who asks for lives and who has sent
/// some, each on the friend's entity. The heart on the top panel shows while somebody's lives wait to be accepted and
/// no endless lives run.
#pragma once

#include "ecs/contexts/input_context.h"
#include "engine/core/object.h"
#include "engine/entities/reactive_system.h"

namespace ember {

class Contexts;
class SocialEntity;
struct SocialResult;
template <class E>
class EntityGroup;

class GetAppRequestFacebookSystem final : public ReactiveSystem<InputEntity> {
 public:
  static constexpr const char* kRequestsPath = "me/apprequests";

  explicit GetAppRequestFacebookSystem(Contexts& contexts);

  void Initialize() override;
  /// Shows or hides the heart, where there is a top panel, and lets an open lives popup show its accept button.
  void CheckAsk();

 private:
  bool Accepts(const InputEntity& entity) const override;
  void React(const EntityList<InputEntity>& entities) override;
  void OnGetAppRequests(const SocialResult& result);
  std::vector<Ref<SocialEntity>> Analyze(const SocialResult& result);

  Contexts& _contexts;
  EntityGroup<SocialEntity>& _friendsWhoSent;
  EntityGroup<SocialEntity>& _friendsToAsk;
  Lifetime _lifetime;
};

}  // namespace ember
